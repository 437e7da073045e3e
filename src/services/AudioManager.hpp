#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/SingletonComponent.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/ClipHandle.hpp"
#include "platform/scene/SceneField.hpp"

namespace yorunagi {

// A call with a wrong argument (a sound name no clip list holds): a programming fault.
class ArgumentError : public std::invalid_argument {
 public:
  ArgumentError(const std::string& message, std::string paramName)
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}
  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};

// Plays the music (one looping voice) and the sound effects (voices grown on demand up to
// MaxSE) by clip name. The first instance lives for the whole run; it also receives the
// game's sound requests (GameUtility::RequestBGM / RequestSE).
class AudioManager : public SingletonComponent<AudioManager> {
 public:
  AudioManager() = default;
  // A copy takes the settings only; voices belong to the instance that made them.
  AudioManager(const AudioManager& other);
  AudioManager& operator=(const AudioManager&) = delete;
  ~AudioManager() override;

  // Set up in the scene; when a scene sets up neither list, every clip of the game is used.
  std::vector<platform::ClipHandle> BGMList;
  std::vector<platform::ClipHandle> SEList;
  SCENE_VALUE(int, MaxSE, 10);

  std::shared_ptr<platform::AudioSource> bgmSource;
  std::vector<std::shared_ptr<platform::AudioSource>> seSources;
  std::map<std::string, platform::ClipHandle> bgmDict;
  std::map<std::string, platform::ClipHandle> seDict;

  void PlayBGM(const std::string& bgmName);
  void StopBGM();
  void PlaySE(const std::string& seName);
  void StopSE();
  void MuteSound(bool isMute);

  void OnDestroy() override;

  // Makes "AudioManager" known to scene files: fields "BGMList", "SEList" (clip names), "MaxSE".
  static void RegisterComponent();

 protected:
  void OnSingletonAwake() override;

 private:
  void SetUp();
  platform::AudioSource* FreeEffectVoice();

  bool isSetUp_ = false;
};

}  // namespace yorunagi
