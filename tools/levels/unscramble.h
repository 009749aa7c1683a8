// `morvil-levels unscramble`: turns a level file saved by the in-game design tool (scrambled, like
// every file the game writes) back into the plain JSON that ships under res/levels.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace levels {

// The plain text of scrambled bytes, when it is a JSON object; nothing otherwise (the file was not
// scrambled, or was scrambled with another key).
std::optional<std::string> unscrambleLevel(std::string_view scrambled);

}  // namespace levels
