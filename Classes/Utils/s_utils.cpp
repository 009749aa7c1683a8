// Byte-multiset inclusion: counting bytes gives the same answer as striking each byte of sub
// from base one by one, in linear time.
#include "Utils/s_utils.h"

#include <array>
#include <cstddef>

namespace s_utils {

bool doesBaseIncludeSub(std::string sub, std::string base) {
  if (base.size() < sub.size()) return false;
  std::array<size_t, 256> available{};
  for (unsigned char c : base) ++available[c];
  for (unsigned char c : sub) {
    if (available[c] == 0) return false;
    --available[c];
  }
  return true;
}

}  // namespace s_utils
