// The shipped sound effects, decoded as the game plays them: the wheel of fortune's ticking lasts
// the spin it goes with.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "screens/WheelOfFortune.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(MORVIL_SOURCE_DIR) / "res" / "sounds";

// The decoded length of a sound file in seconds; negative when it cannot be decoded.
double secondsOf(const std::string& file) {
  Mix_Chunk* chunk = Mix_LoadWAV((kSounds / file).c_str());
  if (!chunk) return -1;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  const double bytesPerSecond = double(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  const double seconds = chunk->alen / bytesPerSecond;
  Mix_FreeChunk(chunk);
  return seconds;
}

class SoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Decoding needs an open mixer, not a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

TEST_F(SoundsTest, TheWheelTicksForTheWholeSpin) {
  const double spin = WheelOfFortune::kTurnSeconds + WheelOfFortune::kStopSeconds;
  const double sound = secondsOf("wheel_of_fortune.mp3");
  ASSERT_GT(sound, 0) << Mix_GetError();
  // Within a tenth of a second of the stop: the last tick falls as the wheel settles.
  EXPECT_NEAR(sound, spin, 0.1);
}

}  // namespace
