/*
 * Binds a clip to one backend voice, opened when Play first needs it. A voice number is valid only
 * for the device generation that issued it, so after a device swap Play opens a new voice, while
 * the other methods leave the stale number alone.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioDevice.hpp"

namespace yorunagi::platform {

AudioSource::~AudioSource() {
  auto& device = AudioDevice::Shared();
  if (voice_ >= 0 && generation_ == device.Generation()) device.Backend().CloseVoice(voice_);
}

int AudioSource::Voice() {
  auto& device = AudioDevice::Shared();
  if (voice_ < 0 || generation_ != device.Generation()) {
    voice_ = device.Backend().OpenVoice();
    generation_ = device.Generation();
  }
  return voice_;
}

void AudioSource::Play() {
  if (!clip) return;
  auto& device = AudioDevice::Shared();
  const int voice = Voice();
  device.Backend().Start(voice, clip, loop, mute_);
  device.Record({voice, clip.name(), loop, !mute_ && !device.IsMuted()});
}

void AudioSource::Stop() {
  auto& device = AudioDevice::Shared();
  if (voice_ >= 0 && generation_ == device.Generation()) device.Backend().Stop(voice_);
}

bool AudioSource::IsPlaying() const {
  auto& device = AudioDevice::Shared();
  return voice_ >= 0 && generation_ == device.Generation() && device.Backend().IsPlaying(voice_);
}

void AudioSource::SetMute(bool mute) {
  // Kept even when no voice is open, because Play hands it to Start.
  mute_ = mute;
  auto& device = AudioDevice::Shared();
  if (voice_ >= 0 && generation_ == device.Generation()) device.Backend().SetSilent(voice_, mute);
}

}  // namespace yorunagi::platform
