#pragma once

#include "platform/audio/ClipHandle.hpp"

namespace yorunagi::platform {

// One voice of the sound output: holds a clip, plays it once or looping, can be muted.
class AudioSource {
 public:
  AudioSource() = default;
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  ClipHandle clip;
  bool loop = false;

  // Starts the clip from its beginning; does nothing without a clip.
  void Play();
  void Stop();
  bool IsPlaying() const;

  // A muted voice keeps playing unheard.
  void SetMute(bool mute);
  bool Mute() const { return mute_; }

 private:
  int Voice();

  int voice_ = -1;
  unsigned generation_ = 0;
  bool mute_ = false;
};

}  // namespace yorunagi::platform
