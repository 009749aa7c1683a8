// Sound effects: a muted player starts nothing, and the effects volume follows the switch.
#include "services/SoundPlayer.h"

#include "engine/platform/audio.h"
#include "engine/platform/key_value_store.h"

namespace {

constexpr float kVolumeOn = 0.65f;

void applyVolume(bool on) { engine::Audio::get().setEffectsVolume(on ? kVolumeOn : 0.0f); }

}  // namespace

std::vector<std::string> SoundPlayer::soundFiles;

SoundPlayer::SoundPlayer() : soundOn(engine::KeyValueStore::get().getBool("sound", true)) {
  applyVolume(soundOn);
}

SoundPlayer* SoundPlayer::getInstance() {
  static SoundPlayer instance;  // constructed once, safely, on the first call
  return &instance;
}

void SoundPlayer::preloadSounds() {
  if (soundFiles.empty()) {
    soundFiles = {"sounds/touch.mp3",           "sounds/shuffle.mp3", "sounds/win.mp3",
                  "sounds/failure.mp3",         "sounds/already.mp3", "sounds/success.mp3",
                  "sounds/wheel_of_fortune.mp3"};
  }
  for (const std::string& file : soundFiles) engine::Audio::get().preloadEffect(file);
  getInstance();
}

void SoundPlayer::playSound(SoundNames name) {
  if (!getInstance()->soundOn) return;
  // A value outside the table (or a call before preloadSounds) would read past the list.
  auto index = static_cast<size_t>(name);
  if (index >= soundFiles.size()) return;
  engine::Audio::get().playEffect(soundFiles[index], false, 1.0f, 0.0f, 1.0f);
}

bool SoundPlayer::toggleSound() {
  SoundPlayer* player = getInstance();
  player->soundOn = !player->soundOn;
  engine::KeyValueStore::get().setInt("sound", player->soundOn ? 1 : 0);
  applyVolume(player->soundOn);
  return player->soundOn;
}
