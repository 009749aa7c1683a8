// products.json: the purchase service's product list.
#include "services/purchases.h"
#include "tests/fuzz/fuzz_env.h"

// Parses the input as a product list and traps when a returned product has an empty name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_env::setUp();
  for (const auto& product : services::parseProducts(fuzz_env::text(data, size)))
    if (product.name.empty()) __builtin_trap();
  return 0;
}
