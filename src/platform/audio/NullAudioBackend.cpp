/*
 * Stands in for a real device by keeping time instead of making sound. Start gives a one-shot its
 * clip's length as remaining time, and Advance counts that down until the voice stops playing.
 * Loops have no countdown and play until they are stopped, closed or started again.
 */
#include <vector>

#include "platform/audio/AudioBackend.hpp"

namespace yorunagi::platform {
namespace {

class NullAudioBackend final : public AudioBackend {
 public:
  int OpenVoice() override {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
      if (!voices_[i].open) {
        voices_[i] = Voice{};
        voices_[i].open = true;
        return static_cast<int>(i);
      }
    }
    voices_.push_back(Voice{});
    voices_.back().open = true;
    return static_cast<int>(voices_.size() - 1);
  }

  void CloseVoice(int voice) override {
    if (auto* v = Find(voice)) *v = Voice{};
  }

  void Start(int voice, const ClipHandle& clip, bool loop, bool /*silent*/) override {
    auto* v = Find(voice);
    if (!v) return;
    v->loop = loop;
    if (loop) {
      v->playing = static_cast<bool>(clip);  // never ends: no need to render it just to know its length
      return;
    }
    const AudioClipPtr sound = clip.Load();
    // A null or zero-length clip leaves nothing to count down, so the voice never reports itself
    // as playing.
    v->remaining = sound ? sound->DurationSeconds() : 0.0;
    v->playing = v->remaining > 0;
  }

  void Stop(int voice) override {
    if (auto* v = Find(voice)) v->playing = false;
  }

  bool IsPlaying(int voice) const override {
    const auto index = static_cast<std::size_t>(voice);
    // Needs no check of open, because closing a voice resets its playing flag too.
    return voice >= 0 && index < voices_.size() && voices_[index].playing;
  }

  void SetSilent(int, bool) override {}
  void SetMasterMuted(bool) override {}

  void Advance(double seconds) override {
    for (auto& voice : voices_) {
      if (!voice.playing || voice.loop) continue;
      // With 0.5 s left, steps of 0.2 s leave 0.3, 0.1 and then -0.1, so the third step ends the
      // sound.
      voice.remaining -= seconds;
      if (voice.remaining <= 0) voice.playing = false;
    }
  }

 private:
  struct Voice {
    bool open = false;
    bool playing = false;
    bool loop = false;
    double remaining = 0;
  };

  // The pointer is good only until OpenVoice grows the vector.
  Voice* Find(int voice) {
    const auto index = static_cast<std::size_t>(voice);
    return voice >= 0 && index < voices_.size() && voices_[index].open ? &voices_[index] : nullptr;
  }

  std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace yorunagi::platform
