// The sound switch, its stored integer, the effects volume and the played effects in the event log.
#include "services/SoundPlayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/audio.h"
#include "engine/platform/key_value_store.h"

namespace {

std::vector<std::string> soundEvents(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> files;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"type\":\"sound\"") == std::string::npos) continue;
    size_t at = line.find("\"file\":\"");
    files.push_back(line.substr(at + 8, line.find('"', at + 8) - at - 8));
  }
  return files;
}

TEST(SoundPlayerTest, SwitchVolumeStoreAndPlayedEffects) {
  engine::setLogToStderr(false);
  engine::KeyValueStore::get().remove("sound");  // first start: nothing stored
  std::string log = ::testing::TempDir() + "sound_events.jsonl";
  ASSERT_TRUE(engine::events::open(log));

  SoundPlayer::preloadSounds();
  SoundPlayer::preloadSounds();  // a second call adds no entries
  ASSERT_EQ(SoundPlayer::soundFiles.size(), 7u);
  EXPECT_EQ(SoundPlayer::soundFiles[SUCCESS], "sounds/success.mp3");
  EXPECT_EQ(SoundPlayer::soundFiles[WHEEL_OF_FORTUNE], "sounds/wheel_of_fortune.mp3");
  EXPECT_TRUE(SoundPlayer::getInstance()->soundOn);
  EXPECT_FLOAT_EQ(engine::Audio::get().getEffectsVolume(), 0.65f);
  SoundPlayer::playSound(SUCCESS);
  SoundPlayer::playSound(TOUCH);

  EXPECT_FALSE(SoundPlayer::toggleSound());
  EXPECT_EQ(engine::KeyValueStore::get().getInt("sound", -1), 0);
  EXPECT_FLOAT_EQ(engine::Audio::get().getEffectsVolume(), 0.0f);
  SoundPlayer::playSound(SUCCESS);  // muted: nothing is played

  EXPECT_TRUE(SoundPlayer::toggleSound());
  EXPECT_EQ(engine::KeyValueStore::get().getInt("sound", -1), 1);
  EXPECT_FLOAT_EQ(engine::Audio::get().getEffectsVolume(), 0.65f);
  SoundPlayer::playSound(static_cast<SoundNames>(7));  // outside the table: ignored
  SoundPlayer::playSound(WIN);

  engine::events::close();
  engine::setLogToStderr(true);
  EXPECT_EQ(soundEvents(log),
            (std::vector<std::string>{"sounds/success.mp3", "sounds/touch.mp3", "sounds/win.mp3"}));
  std::remove(log.c_str());
}

// A fresh process stands in for a restart: the stored 0 starts the player muted.
TEST(SoundPlayerDeathTest, RestartWithStoredZeroStartsMuted) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        engine::KeyValueStore::get().setInt("sound", 0);
        bool on = SoundPlayer::getInstance()->soundOn;
        float volume = engine::Audio::get().getEffectsVolume();
        std::exit(!on && volume == 0.0f ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
