// reminders.json: the pending reminders of the notification stand-in.
#include "services/host_classes.h"
#include "tests/fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_env::setUp();
  services::host_classes::parseReminders(fuzz_env::text(data, size));
  return 0;
}
