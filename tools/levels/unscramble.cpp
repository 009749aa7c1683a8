// Unscrambling goes through the game's own rwfile::encryptDecrypt, so it always uses the key the
// game was built with (the CMake setting MORVIL_SCRAMBLE_KEY).
#include "unscramble.h"

#include <rapidjson/document.h>

#include "Utils/rwfile.h"

namespace levels {

std::optional<std::string> unscrambleLevel(std::string_view scrambled) {
  std::string plain = rwfile::encryptDecrypt(std::string(scrambled));
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(plain.data(),
                                                                                    plain.size());
  if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
  return plain;
}

}  // namespace levels
