// Sound effects through SDL2_mixer: an effects volume, preloading, and playing without blocking.
// Headless runs use SDL's dummy audio driver. Every played effect is written to the event log.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class Audio {
 public:
  // The process-wide audio service.
  static Audio& get();
  // The effects volume, 0..1 (clamped); applies to effects playing now and later.
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return volume_; }
  // Starts decoding an effect file (on the search paths) on a worker thread, so that neither the
  // launch nor playing it later waits for the decoder.
  void preloadEffect(const std::string& file);
  // Starts an effect and returns its id (0 when it cannot play: no device, missing file). pitch
  // is accepted for callers that pass it; only 1.0 is played. pan runs -1 (left) to 1 (right).
  int playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
  // Number of effects decoded so far, once the preloads asked for are done (tests use it).
  size_t getPreloadedCount();

 private:
  Audio() = default;
  bool openDevice();
  void* chunkFor(const std::string& file);
  void decodeQueued();
  // Waits for the effects being decoded; chunks_ is the main thread's again afterwards.
  void finishDecoding();

  float volume_ = 1;
  int device_ = 0;                       // 0 not tried, 1 open, -1 unavailable
  std::map<std::string, void*> chunks_;  // Mix_Chunk*, nullptr when the file could not be decoded
  std::mutex queueMutex_;
  // Effects (name, full path) the decoder has still to read, and what it could not decode.
  std::vector<std::pair<std::string, std::string>> queue_;
  std::vector<std::string> decodeErrors_;
  bool decoding_ = false;  // the decoder thread takes from queue_ until it is empty
  std::thread decoder_;
};

}  // namespace engine
