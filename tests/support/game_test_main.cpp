// The main of the game's test programs: the stand-in services are put in place as the game's own
// programs put them, then the tests run.
#include <gtest/gtest.h>

#include "services/install.h"

int main(int argc, char** argv) {
  services::install();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
