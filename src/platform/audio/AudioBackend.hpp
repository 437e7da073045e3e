#pragma once

#include <memory>

#include "platform/audio/ClipHandle.hpp"

namespace yorunagi::platform {

// What a sound output must do: voices that play one clip each, once or looping.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual int OpenVoice() = 0;
  virtual void CloseVoice(int voice) = 0;
  virtual void Start(int voice, const ClipHandle& clip, bool loop, bool silent) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // Silences or restores a voice while it plays.
  virtual void SetSilent(int voice, bool silent) = 0;
  virtual void SetMasterMuted(bool muted) = 0;
  // Game time passing; only a device without a sound card needs it.
  virtual void Advance(double /*seconds*/) {}
};

// Plays nothing; keeps each voice "playing" for its clip's length on game time, so that the
// game behaves as with a sound card (voices stay busy, then free up).
std::unique_ptr<AudioBackend> MakeNullAudioBackend();

// SDL_mixer on the current SDL audio driver; nullptr when no device can be opened.
std::unique_ptr<AudioBackend> MakeMixerAudioBackend();

}  // namespace yorunagi::platform
