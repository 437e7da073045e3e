#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <set>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/WavFile.hpp"

namespace yorunagi::platform {
namespace {

class MixerAudioBackend final : public AudioBackend {
 public:
  MixerAudioBackend() { Mix_AllocateChannels(kInitialChannels); }

  ~MixerAudioBackend() override {
    // Playback stops before any chunk is freed, since a chunk may point straight into a clip's
    // samples. The clips themselves are released after this body, when chunks_ is destroyed.
    Mix_HaltChannel(-1);
    for (auto& [_, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int OpenVoice() override {
    for (std::size_t i = 0; i < open_.size(); ++i) {
      if (!open_[i]) {
        open_[i] = true;
        return static_cast<int>(i);
      }
    }
    open_.push_back(true);
    // Passing -1 only asks for the current channel count. With 16 channels, opening a 17th voice
    // grows the mixer to 34.
    if (static_cast<int>(open_.size()) > Mix_AllocateChannels(-1))
      Mix_AllocateChannels(static_cast<int>(open_.size()) * 2);
    return static_cast<int>(open_.size() - 1);
  }

  void CloseVoice(int voice) override {
    pending_.erase(voice);
    if (!IsOpen(voice)) return;
    Mix_HaltChannel(voice);
    open_[static_cast<std::size_t>(voice)] = false;
  }

  void Start(int voice, const ClipHandle& handle, bool loop, bool silent) override {
    if (!IsOpen(voice)) return;
    pending_.erase(voice);
    if (loop && !handle.IsReady()) {
      // Music still being synthesised starts a few frames late instead of freezing the game.
      handle.Prepare();
      pending_[voice] = Pending{handle, silent};
      return;
    }
    const AudioClipPtr clip = handle.Load();
    if (!clip) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    Mix_Volume(voice, silent ? 0 : MIX_MAX_VOLUME);
    Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
    if (loop) {
      loopClips_.insert(clip.get());
      ReleaseIdleLoops();
    }
  }

  // Music is large: a track no voice plays any more is let go (the library keeps its own
  // within a budget), instead of every track ever played staying here.
  void ReleaseIdleLoops() {
    for (auto it = loopClips_.begin(); it != loopClips_.end();) {
      const auto cached = chunks_.find(*it);
      if (cached != chunks_.end() && IsPlaying(cached->second.chunk)) {
        ++it;
        continue;
      }
      if (cached != chunks_.end()) {
        Mix_FreeChunk(cached->second.chunk);
        chunks_.erase(cached);
      }
      it = loopClips_.erase(it);
    }
  }

  static bool IsPlaying(const Mix_Chunk* chunk) {
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel)
      if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) return true;
    return false;
  }

  void Stop(int voice) override {
    pending_.erase(voice);
    if (IsOpen(voice)) Mix_HaltChannel(voice);
  }

  bool IsPlaying(int voice) const override {
    return IsOpen(voice) && (pending_.count(voice) > 0 || Mix_Playing(voice) != 0);
  }

  void SetSilent(int voice, bool silent) override {
    // A waiting loop has to remember the change, because Start sets the volume again from this
    // flag when the music is ready.
    if (const auto found = pending_.find(voice); found != pending_.end()) found->second.silent = silent;
    if (IsOpen(voice)) Mix_Volume(voice, silent ? 0 : MIX_MAX_VOLUME);
  }

  void Advance(double /*seconds*/) override {
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (!it->second.clip.IsReady()) {
        ++it;
        continue;
      }
      // Copies the entry before erasing it, as Start needs the handle afterwards. Start also
      // erases by voice, which does nothing by then, and std::map keeps the advanced iterator
      // valid.
      const auto [voice, pending] = *it;
      it = pending_.erase(it);
      Start(voice, pending.clip, true, pending.silent);
    }
  }

  void SetMasterMuted(bool muted) override { Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME); }

 private:
  static constexpr int kInitialChannels = 16;

  struct Cached {
    AudioClipPtr clip;  // keeps the clip's address from being reused while cached
    Mix_Chunk* chunk = nullptr;
  };

  bool IsOpen(int voice) const {
    return voice >= 0 && static_cast<std::size_t>(voice) < open_.size() && open_[static_cast<std::size_t>(voice)];
  }

  // A clip already in the device's format plays from our own samples (music is large);
  // otherwise the mixer converts a WAV copy once per clip.
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
    if (const auto found = chunks_.find(clip.get()); found != chunks_.end()) return found->second.chunk;
    Mix_Chunk* chunk = nullptr;
    if (DeviceMatches(*clip) && !clip->samples.empty()) {
      // The mixer only reads the buffer; the cache keeps the clip alive as long as the chunk.
      auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples.data()));
      // The length is in bytes, not samples: one second of 44.1 kHz stereo is 88200 samples, or
      // 176400 bytes.
      chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
    } else {
      const auto wav = WavFile::Encode(*clip);
      SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
      // The 1 makes the mixer close the source. It decodes into memory of its own, so wav may go
      // away afterwards.
      chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    }
    // Failures aren't cached, so the next Start tries again.
    if (chunk) chunks_.emplace(clip.get(), Cached{clip, chunk});
    return chunk;
  }

  static bool DeviceMatches(const AudioClip& clip) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Asks for the format actually in use, since the device may have opened with another rate or
    // channel count than requested.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return false;
    return frequency == clip.sampleRate && format == AUDIO_S16SYS && channels == AudioClip::kChannels;
  }

  struct Pending {
    ClipHandle clip;
    bool silent = false;
  };

  std::vector<bool> open_;
  std::map<int, Pending> pending_;  // looping voices waiting for their music
  std::map<const AudioClip*, Cached> chunks_;
  std::set<const AudioClip*> loopClips_;  // chunks started looping (music)
};

}  // namespace

std::unique_ptr<AudioBackend> MakeMixerAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<MixerAudioBackend>();
}

}  // namespace yorunagi::platform
