#pragma once

#include <string>

#include "platform/audio/AudioClip.hpp"

namespace yorunagi::platform {

class ClipLibrary;

// A clip known by its asset name. Its sound is synthesised only when first needed, so lists
// of clips set up in a scene cost nothing until something plays (and nothing on a silent device
// for looping music).
class ClipHandle {
 public:
  ClipHandle() = default;
  static ClipHandle Named(std::string name);  // from the game's clip library
  static ClipHandle Named(std::string name, ClipLibrary& library);
  static ClipHandle Of(AudioClipPtr clip);  // an already rendered clip

  const std::string& name() const { return name_; }
  explicit operator bool() const { return library_ != nullptr || clip_ != nullptr; }
  // The rendered sound (kept by the library); nullptr when it has no such clip.
  AudioClipPtr Load() const;
  // True when Load would not have to synthesise first.
  bool IsReady() const;
  // Synthesises on a worker thread, so a later Load does not wait.
  void Prepare() const;

  friend bool operator==(const ClipHandle& a, const ClipHandle& b) {
    return a.name_ == b.name_ && a.library_ == b.library_ && a.clip_ == b.clip_;
  }

 private:
  std::string name_;
  ClipLibrary* library_ = nullptr;
  AudioClipPtr clip_;
};

}  // namespace yorunagi::platform
