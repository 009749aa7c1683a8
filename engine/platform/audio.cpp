// SDL2_mixer backend. The device opens on first use; when it cannot (no audio hardware, a broken
// driver) effects are still logged as played, so headless runs show what the game asked for.
// Preloaded effects are decoded on a thread of their own while the launch goes on.
#include "engine/platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/main_thread.h"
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
  // When the last effect ends the output may rest (see platform::setSoundOutputRunning); the
  // report comes on the mixer's thread, the check runs on the main thread.
  Mix_ChannelFinished([](int) {
    main_thread::post([] {
      if (Mix_Playing(-1) == 0) platform::setSoundOutputRunning(false);
    });
  });
  platform::setSoundOutputRunning(false);
  device_ = 1;
  Mix_Volume(-1, static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f));
  return true;
}

void Audio::setEffectsVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (device_ > 0) Mix_Volume(-1, static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f));
}

void* Audio::chunkFor(const std::string& file) {
  finishDecoding();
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

// The decoder reads only the mixer's output format, fixed once the device is open, so it may run
// beside the main thread's playing. It logs nothing itself: the log's sinks belong to the main thread.
void Audio::decodeQueued() {
  for (;;) {
    std::pair<std::string, std::string> next;
    {
      std::lock_guard lock(queueMutex_);
      if (queue_.empty()) {
        decoding_ = false;
        return;
      }
      next = std::move(queue_.front());
      queue_.erase(queue_.begin());
      if (chunks_.count(next.first)) continue;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(next.second.c_str());
    std::lock_guard lock(queueMutex_);
    if (!chunk)
      decodeErrors_.push_back(
          format("audio: cannot decode effect %s (%s)", next.first.c_str(), Mix_GetError()));
    chunks_[next.first] = chunk;
  }
}

void Audio::finishDecoding() {
  if (!decoder_.joinable()) return;
  decoder_.join();
  for (const std::string& error : std::exchange(decodeErrors_, {})) logOnce(error);
}

size_t Audio::getPreloadedCount() {
  finishDecoding();
  return chunks_.size();
}

void Audio::preloadEffect(const std::string& file) {
  if (!openDevice()) return;
  std::string path = Files::get().fullPathFor(file);
  if (path.empty() || !platform::decodesOnThreads()) {
    chunkFor(file);  // a missing file is reported here, on the main thread
    return;
  }
  std::lock_guard lock(queueMutex_);
  queue_.emplace_back(file, std::move(path));
  if (decoding_) return;
  // The thread of an earlier batch has let the queue go and is about to end.
  if (decoder_.joinable()) decoder_.join();
  // The decoders read SDL's table of CPU features, which must not be filled by two threads at once.
  SDL_HasSSE2();
  decoding_ = true;
  decoder_ = std::thread([this] { decodeQueued(); });
}

int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  (void)pitch;
  events::emit("sound", {{"file", file}});
  if (!openDevice()) return 0;
  auto* chunk = static_cast<Mix_Chunk*>(chunkFor(file));
  if (!chunk) return 0;
  platform::setSoundOutputRunning(true);
  Mix_VolumeChunk(chunk, static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);  // returns at once; mixing runs on SDL's thread
  if (channel < 0) return 0;
  float p = std::clamp(pan, -1.f, 1.f);
  auto left = static_cast<Uint8>(255 * std::min(1.f, 1 - p)),
       right = static_cast<Uint8>(255 * std::min(1.f, 1 + p));
  Mix_SetPanning(channel, left, right);
  return channel + 1;
}

}  // namespace engine
