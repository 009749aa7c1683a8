// SDL2_mixer backend. The device opens on first use; when it cannot (no audio hardware, a broken
// driver) effects are still logged as played, so headless runs show what the game asked for.
#include "engine/platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

// The sound library of the system writes several lines to stderr of its own when there is no
// device; the game says it once, in its own words. Holds stderr on /dev/null while it lives.
class QuietStderr {
 public:
  QuietStderr() : saved_(platform::silenceStderr()) {}
  ~QuietStderr() { platform::restoreStderr(saved_); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// Opens the subsystem and the mixer; "" or why not.
std::string openMixer() {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return Mix_GetError();
  return "";
}

}  // namespace

Audio& Audio::get() {
  static Audio* audio = new Audio();  // never destroyed: effects may be asked for during teardown
  return *audio;
}

bool Audio::openDevice() {
  if (device_ != 0) return device_ > 0;
  device_ = -1;
  if (std::string why = openMixer(); !why.empty()) {
    logOnce(format("audio: no sound device (%s); the game plays without sound", why.c_str()));
    return false;
  }
  Mix_AllocateChannels(16);
  device_ = 1;
  Mix_Volume(-1, static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f));
  return true;
}

void Audio::setEffectsVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (device_ > 0) Mix_Volume(-1, static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f));
}

void* Audio::chunkFor(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  std::string path = Files::get().fullPathFor(file);
  if (path.empty()) {
    logOnce(format("audio: missing effect %s", file.c_str()));
  } else if (!(chunk = Mix_LoadWAV(path.c_str()))) {
    logOnce(format("audio: cannot decode effect %s (%s)", file.c_str(), Mix_GetError()));
  }
  chunks_[file] = chunk;
  return chunk;
}

void Audio::preloadEffect(const std::string& file) {
  if (openDevice()) chunkFor(file);
}

int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  (void)pitch;
  events::emit("sound", {{"file", file}});
  if (!openDevice()) return 0;
  auto* chunk = static_cast<Mix_Chunk*>(chunkFor(file));
  if (!chunk) return 0;
  Mix_VolumeChunk(chunk, static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);  // returns at once; mixing runs on SDL's thread
  if (channel < 0) return 0;
  float p = std::clamp(pan, -1.f, 1.f);
  auto left = static_cast<Uint8>(255 * std::min(1.f, 1 - p)),
       right = static_cast<Uint8>(255 * std::min(1.f, 1 + p));
  Mix_SetPanning(channel, left, right);
  return channel + 1;
}

void Audio::shutdown() {
  if (device_ > 0) {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    Mix_CloseAudio();
    Mix_Quit();
  }
  chunks_.clear();
  device_ = 0;
}

}  // namespace engine
