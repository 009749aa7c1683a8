// Strict number parsing for flags and script arguments: the whole text must be the number.
#pragma once

#include <string>

namespace engine {

// Parses a finite decimal number; false when it is not one.
bool parseFloat(const std::string& text, float& out);
// Parses a whole decimal number (the whole text, in range); false when it is not one.
bool parseInteger(const std::string& text, long long& out);

}  // namespace engine
