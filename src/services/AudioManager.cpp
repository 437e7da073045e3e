#include "services/AudioManager.hpp"

#include "foundation/GameUtility.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace yorunagi {
namespace {

std::map<std::string, platform::ClipHandle> NameMap(const std::vector<platform::ClipHandle>& clips) {
  std::map<std::string, platform::ClipHandle> byName;
  for (const auto& clip : clips) {
    if (clip) byName.emplace(clip.name(), clip);  // emplace keeps the first of two equal names
  }
  return byName;
}

std::vector<platform::ClipHandle> Handles(const std::vector<std::string>& names) {
  std::vector<platform::ClipHandle> handles;
  handles.reserve(names.size());
  for (const auto& name : names) handles.push_back(platform::ClipHandle::Named(name));
  return handles;
}

// Sound requests reach the live instance. A name missing from a scene's clip lists is a
// fault of that scene's data: the request plays nothing rather than ending the game.
void RouteSoundRequests() {
  const auto toLiveInstance = [](void (AudioManager::*play)(const std::string&)) {
    return [play](std::string_view name) {
      auto* audio = AudioManager::Instance();
      try {
        if (audio) (audio->*play)(std::string(name));
      } catch (const ArgumentError&) {
      }
    };
  };
  GameUtility::SetSoundPlayers(toLiveInstance(&AudioManager::PlayBGM), toLiveInstance(&AudioManager::PlaySE));
}

}  // namespace

AudioManager::AudioManager(const AudioManager& other)
    : SingletonComponent<AudioManager>(other), BGMList(other.BGMList), SEList(other.SEList), MaxSE(other.MaxSE) {}

AudioManager::~AudioManager() = default;

void AudioManager::OnSingletonAwake() {
  SetUp();
  RouteSoundRequests();
  // Music takes a moment to synthesise; render it ahead while a real device can be heard.
  if (!platform::AudioDevice::Shared().IsSilentDevice()) platform::ClipLibrary::Shared().RenderMusicInBackground();
}

void AudioManager::SetUp() {
  if (isSetUp_) return;
  isSetUp_ = true;
  if (BGMList.empty() && SEList.empty()) {
    BGMList = Handles(platform::ClipLibrary::Shared().MusicNames());
    SEList = Handles(platform::ClipLibrary::Shared().EffectNames());
  }
  bgmSource = std::make_shared<platform::AudioSource>();
  bgmDict = NameMap(BGMList);
  seDict = NameMap(SEList);
}

void AudioManager::OnDestroy() {
  if (!isSetUp_) return;
  // The sound request hooks stay: they look up the live instance and find none.
  StopBGM();
  StopSE();
}

void AudioManager::PlayBGM(const std::string& bgmName) {
  SetUp();
  const auto found = bgmDict.find(bgmName);
  if (found == bgmDict.end()) throw ArgumentError(bgmName + " not found", "bgmName");
  if (bgmSource->clip == found->second) return;  // the track keeps playing, no restart
  bgmSource->Stop();
  bgmSource->clip = found->second;
  bgmSource->loop = true;
  bgmSource->Play();
}

void AudioManager::StopBGM() {
  SetUp();
  bgmSource->Stop();
  bgmSource->clip = {};
}

platform::AudioSource* AudioManager::FreeEffectVoice() {
  for (const auto& voice : seSources) {
    if (!voice->IsPlaying()) return voice.get();
  }
  if (static_cast<int>(seSources.size()) >= MaxSE) return nullptr;
  seSources.push_back(std::make_shared<platform::AudioSource>());
  return seSources.back().get();
}

void AudioManager::PlaySE(const std::string& seName) {
  SetUp();
  const auto found = seDict.find(seName);
  if (found == seDict.end()) throw ArgumentError(seName + " not found", "seName");
  platform::AudioSource* voice = FreeEffectVoice();
  if (voice == nullptr) return;  // every voice busy: the effect is dropped
  voice->clip = found->second;
  if (!bgmSource->Mute()) voice->Play();  // the music voice's mute silences effects too
}

void AudioManager::StopSE() {
  for (const auto& voice : seSources) voice->Stop();
}

void AudioManager::MuteSound(bool isMute) {
  SetUp();
  bgmSource->SetMute(isMute);
}

void AudioManager::RegisterComponent() {
  platform::ComponentRegistry::Register<AudioManager>(
      "AudioManager", [](AudioManager& audio, platform::SceneFields& fields) {
        auto& library = platform::ClipLibrary::Shared();
        auto readList = [&](const std::string& key, std::vector<platform::ClipHandle>& out) {
          std::vector<std::string> names;
          fields.Mark(key);
          if (!fields.reader().Read(key, names)) return;
          for (const auto& name : names) {
            if (!library.Has(name)) fields.reader().Fail(key, "no clip named '" + name + "'");
          }
          out = Handles(names);
        };
        readList("BGMList", audio.BGMList);
        readList("SEList", audio.SEList);
        if (audio.MaxSE < 0) fields.reader().Fail("MaxSE", "must not be negative");
      });
}

}  // namespace yorunagi
