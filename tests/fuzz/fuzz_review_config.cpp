// review_config.json: the rating policy's thresholds and store page.
#include "services/IncentivizedReview.h"
#include "tests/fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_env::setUp();
  IncentivizedReview::getInstance()->applyConfig(fuzz_env::text(data, size));
  return 0;
}
