/*
 * Registers the host classes and the harness commands on the first call; later calls return early.
 */
#include "services/install.h"

#include "services/harness_commands.h"
#include "services/host_classes.h"

namespace services {

void install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  host_classes::install();
  registerHarnessCommands();
}

}  // namespace services
