#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.hpp"

namespace yorunagi::platform {

// One sound started, as a listener would have heard it (kept for tests and diagnostics).
struct PlayRecord {
  int voice = -1;
  std::string clip;
  bool loop = false;
  bool audible = true;
};

// The process-wide sound output. Starts silent (no sound card needed: headless runs and tests);
// the window build opens SDL_mixer and falls back to silence when no device opens.
class AudioDevice {
 public:
  static AudioDevice& Shared();

  // True when SDL_mixer opened; otherwise the silent device stays in place.
  bool OpenMixer();
  void UseSilentDevice();
  bool IsSilentDevice() const { return silent_; }

  // The --mute switch: everything keeps running, nothing is heard.
  void SetMuted(bool muted);
  bool IsMuted() const { return muted_; }

  AudioBackend& Backend() { return *backend_; }
  // Changes whenever the device is replaced, so voices know to reopen.
  unsigned Generation() const { return generation_; }

  void Record(PlayRecord record);
  const std::deque<PlayRecord>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

 private:
  AudioDevice();
  void Replace(std::unique_ptr<AudioBackend> backend, bool silent);

  static constexpr std::size_t kHistoryLimit = 512;

  std::unique_ptr<AudioBackend> backend_;
  bool silent_ = true;
  bool muted_ = false;
  unsigned generation_ = 0;
  std::deque<PlayRecord> history_;
};

}  // namespace yorunagi::platform
