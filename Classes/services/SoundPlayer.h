// The one player of the game's sound effects and its on/off switch, kept in the store as "sound".
#pragma once

#include <string>
#include <vector>

#include "services/SoundNames.h"

class SoundPlayer {
 public:
  // True while effects are audible.
  bool soundOn = true;

  // The single player; the first call reads the switch and sets the effects volume.
  static SoundPlayer* getInstance();
  // Fills the effect table once, preloads every effect and applies the stored switch.
  static void preloadSounds();
  // Plays an effect once unless sound is off.
  static void playSound(SoundNames name);
  // Flips the switch, stores it as 1 or 0, sets the volume; returns the new state.
  static bool toggleSound();

  // The effect files, entry n for value n; filled by preloadSounds.
  static std::vector<std::string> soundFiles;

 private:
  SoundPlayer();
};
