// Byte-string helpers of the level finder.
#pragma once

#include <string>

namespace s_utils {

// True when every byte of sub, counted with multiplicity, is found in base (bytes, not letters).
bool doesBaseIncludeSub(std::string sub, std::string base);

}  // namespace s_utils
