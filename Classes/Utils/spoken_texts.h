// The texts of the announcements and of the accessibility panel, in English and Turkish. They join
// the localization tables beside the game's own texts; {1}, {2}, ... stand for what the announcer
// fills in.
#pragma once

#include <span>

namespace spoken_texts {

struct Entry {
  const char* key;
  const char* english;
  const char* turkish;
};

// Every spoken text, once per key.
std::span<const Entry> entries();

}  // namespace spoken_texts
