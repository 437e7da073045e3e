#include "platform/audio/AudioDevice.hpp"

#include "platform/scene/FrameSystems.hpp"

namespace yorunagi::platform {

AudioDevice& AudioDevice::Shared() {
  // Never destroyed: voices held by long-lived objects may outlive any static teardown order.
  static AudioDevice* device = new AudioDevice();
  // Here rather than once in the constructor: the frame systems can be cleared (tests).
  FrameSystems::Add("audio", [](float deltaSeconds) { Shared().Backend().Advance(deltaSeconds); });
  return *device;
}

AudioDevice::AudioDevice() : backend_(MakeNullAudioBackend()) {}

void AudioDevice::Replace(std::unique_ptr<AudioBackend> backend, bool silent) {
  backend_.reset();  // the old device closes before the new one takes the voices
  backend_ = std::move(backend);
  silent_ = silent;
  ++generation_;
  backend_->SetMasterMuted(muted_);
}

bool AudioDevice::OpenMixer() {
  backend_ = MakeNullAudioBackend();  // close a mixer already open before reopening it
  auto mixer = MakeMixerAudioBackend();
  if (!mixer) {
    Replace(MakeNullAudioBackend(), true);
    return false;
  }
  Replace(std::move(mixer), false);
  return true;
}

void AudioDevice::UseSilentDevice() { Replace(MakeNullAudioBackend(), true); }

void AudioDevice::SetMuted(bool muted) {
  muted_ = muted;
  backend_->SetMasterMuted(muted);
}

void AudioDevice::Record(PlayRecord record) {
  history_.push_back(std::move(record));
  if (history_.size() > kHistoryLimit) history_.pop_front();
}

}  // namespace yorunagi::platform
