/*
 * Checks the audio service through what the shared audio device records: which clips were started,
 * in what order and whether they could be heard. The fixture puts the device in silent mode and
 * clears its history, then MakeAudio builds a service with two music clips and two effects. Tests
 * either call the service directly, where an unknown name throws, or go through GameUtility
 * requests, where it is ignored. Effects play on a pool of voices that grows on demand up to a
 * limit, and music has a single source.
 */
#include <gtest/gtest.h>

#include "foundation/GameUtility.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioTestClips.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "services/AudioManager.hpp"
#include "support/ResetGlobals.hpp"

using namespace yorunagi;
using platform::AudioDevice;
using platform::ClipHandle;
using platform::GameObject;
using platform::SceneManager;

namespace {

ClipHandle Tone(const std::string& name, double seconds) { return ClipHandle::Of(ToneClip(name, seconds)); }

class AudioManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetGlobals();
    // The device is shared by all tests, so mute state and history left by an earlier one would
    // change what Heard returns.
    AudioDevice::Shared().UseSilentDevice();
    AudioDevice::Shared().SetMuted(false);
    AudioDevice::Shared().ClearHistory();
  }
  void TearDown() override { test_support::ResetGlobals(); }

  // A service with short clips of our own, as a scene would set it up.
  AudioManager& MakeAudio() {
    auto* object = GameObject::Create("AudioManager");
    object->SetActive(false);  // fill the lists before it wakes up, like a scene file
    auto* audio = object->AddComponent<AudioManager>();
    audio->BGMList = {Tone("home", 2.0), Tone("boss1", 2.0)};
    audio->SEList = {Tone("tap1", 0.1), Tone("slash1", 0.4)};
    object->SetActive(true);
    // The scene object owns the component, so the reference is good only until the scene is reset.
    return *audio;
  }

  // Lists clip names in the order they were started. Muted music is included, with its record
  // marked inaudible, while muted effects leave no record.
  static std::vector<std::string> Heard() {
    std::vector<std::string> names;
    for (const auto& record : AudioDevice::Shared().History()) names.push_back(record.clip);
    return names;
  }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(AudioManagerTest, PlayingTheSameMusicAgainDoesNotRestartItButAfterStopItDoes) {
  auto& audio = MakeAudio();
  audio.PlayBGM("home");
  audio.PlayBGM("home");
  // Two calls give one record: asking for the music that is already playing leaves it running.
  EXPECT_EQ(Heard(), (Names{"home"}));
  EXPECT_TRUE(audio.bgmSource->IsPlaying());
  EXPECT_TRUE(audio.bgmSource->loop);

  audio.StopBGM();
  EXPECT_FALSE(audio.bgmSource->IsPlaying());
  EXPECT_FALSE(audio.bgmSource->clip) << "StopBGM removes the clip";
  audio.PlayBGM("home");
  // Changing to another clip needs no StopBGM in between; the new clip starts at once, which gives
  // the third record.
  audio.PlayBGM("boss1");
  EXPECT_EQ(Heard(), (Names{"home", "home", "boss1"}));
}

TEST_F(AudioManagerTest, UnknownNamesAreArgumentErrorsNamingTheParameter) {
  auto& audio = MakeAudio();
  struct Case {
    std::function<void()> call;
    std::string message;
    std::string parameter;
  };
  const std::vector<Case> cases{
      {[&] { audio.PlayBGM("boss9"); }, "boss9 not found", "bgmName"},
      {[&] { audio.PlaySE("tap9"); }, "tap9 not found", "seName"},
      {[&] { audio.PlaySE("home"); }, "home not found", "seName"},  // music is not an effect
      {[&] { audio.PlayBGM(""); }, " not found", "bgmName"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Reached only when the call returned without throwing. ADD_FAILURE does not leave the test,
      // so the remaining cases still run.
      ADD_FAILURE() << c.message << ": no error";
    } catch (const ArgumentError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
      EXPECT_EQ(error.paramName(), c.parameter);
    }
  }
  // A refused name must not have started anything before the error was thrown.
  EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioManagerTest, TheFirstOfTwoClipsWithTheSameNameWins) {
  auto* object = GameObject::Create("AudioManager");
  object->SetActive(false);
  auto* audio = object->AddComponent<AudioManager>();
  // Same name but different clips, 0.1 s and 0.3 s long, so the comparison below can tell which
  // one was kept.
  const ClipHandle first = Tone("tap1", 0.1), second = Tone("tap1", 0.3);
  audio->SEList = {first, second};
  audio->BGMList = {Tone("home", 1.0)};
  object->SetActive(true);
  ASSERT_EQ(audio->seDict.size(), 1u);
  EXPECT_TRUE(audio->seDict.at("tap1") == first);
}

TEST_F(AudioManagerTest, MutedEffectsTakeAVoiceButAreNotHeardNorReplayedOnUnmute) {
  auto& audio = MakeAudio();
  audio.MuteSound(true);
  audio.PlaySE("slash1");
  // The pool starts empty and this call adds its first voice, even though nothing is heard.
  ASSERT_EQ(audio.seSources.size(), 1u);
  EXPECT_EQ(audio.seSources[0]->clip.name(), "slash1");
  EXPECT_FALSE(audio.seSources[0]->IsPlaying());
  audio.PlayBGM("home");
  // Only the music is recorded; the muted effect before it never reached the device.
  ASSERT_EQ(Heard(), (Names{"home"}));
  EXPECT_FALSE(AudioDevice::Shared().History().back().audible) << "muted music plays unheard";

  audio.MuteSound(false);
  // Unmuting must not start the effect that was asked for while muted, so its voice is still idle
  // and free for the next one.
  EXPECT_FALSE(audio.seSources[0]->IsPlaying());
  audio.PlaySE("tap1");
  EXPECT_EQ(audio.seSources.size(), 1u) << "the idle voice is reused";
  EXPECT_EQ(Heard(), (Names{"home", "tap1"}));
}

TEST_F(AudioManagerTest, TheEleventhSimultaneousEffectIsDroppedUntilAVoiceIsFree) {
  auto& audio = MakeAudio();
  // All eleven calls happen before any frame runs, so no voice can become free: ten start, and the
  // last one adds neither a voice nor a record.
  for (int i = 0; i < 11; ++i) audio.PlaySE("slash1");
  EXPECT_EQ(audio.seSources.size(), 10u);
  EXPECT_EQ(Heard().size(), 10u);

  // Thirty frames at 1/60 s make 0.5 s, just past the 0.4 s length of slash1.
  for (int frame = 0; frame < 30; ++frame) SceneManager::Instance().RunFrame(1.0f / 60);  // 0.4 s effects ended
  audio.PlaySE("tap1");
  EXPECT_EQ(audio.seSources.size(), 10u);
  EXPECT_EQ(Heard().back(), "tap1");
  // With all ten voices idle again, the first in the list is the one reused.
  EXPECT_TRUE(audio.seSources[0]->IsPlaying());

  audio.StopSE();
  for (const auto& voice : audio.seSources) EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(AudioManagerTest, AnotherInstanceRemovesItselfAndRequestsReachTheFirst) {
  // No lists set up: the service knows every clip of the game.
  auto* first = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
  // These counts are the full built-in clip lists, so adding a clip to the game means changing
  // them here.
  ASSERT_EQ(first->bgmDict.size(), 13u);
  ASSERT_EQ(first->seDict.size(), 38u);
  GameObject* secondObject = GameObject::Create("AudioManager (2)");
  secondObject->AddComponent<AudioManager>();
  // The duplicate is looked up only after a frame, which gives its removal time to take effect.
  SceneManager::Instance().RunFrame(1.0f / 60);
  // The copy's component is gone (and freed); its object stays.
  EXPECT_EQ(secondObject->GetComponent<AudioManager>(), nullptr);
  EXPECT_EQ(AudioManager::Instance(), first);

  GameUtility::RequestBGM(GameUtility::BGMType::DisasterBoss2);
  GameUtility::RequestSE(GameUtility::SEType::RareItemGet);
  // The clip names need not resemble the enum names: DisasterBoss2 plays "hyakkiboss2".
  EXPECT_EQ(Heard(), (Names{"hyakkiboss2", "rareitemget"}));

  SceneManager::Instance().Reset();  // the service is gone: requests play nothing
  GameUtility::RequestSE(GameUtility::SEType::Tap1);
  EXPECT_EQ(Heard().size(), 2u);
}

// A scene whose lists miss a name the game asks for must not end the game on a tap.
TEST_F(AudioManagerTest, ARequestForANameMissingFromTheScenesListsPlaysNothing) {
  MakeAudio();
  // MakeAudio lists neither this clip nor the ending music. PlaySE and PlayBGM would throw for
  // them, but the request functions must not. The last request shows that the service still works
  // afterwards.
  GameUtility::RequestSE(GameUtility::SEType::Cancel);
  GameUtility::RequestBGM(GameUtility::BGMType::Ending);
  GameUtility::RequestSE(GameUtility::SEType::Tap1);
  EXPECT_EQ(Heard(), (Names{"tap1"}));
}

TEST_F(AudioManagerTest, SceneFilesSetUpTheListsByClipName) {
  // The registry creates components by type name, so the type has to be registered before Create.
  AudioManager::RegisterComponent();
  auto* owner = GameObject::Create("AudioManager");
  const auto good = nlohmann::json::parse(R"({"BGMList": ["home"], "SEList": ["tap1", "tap1", "cancel"], "MaxSE": 4})");
  platform::SceneFields fields(platform::JsonReader(good, "TitleScene.json"), *owner);
  const auto component = platform::ComponentRegistry::Create("AudioManager", fields);
  ASSERT_TRUE(fields.ok()) << fields.reader().error();
  const auto& audio = static_cast<const AudioManager&>(*component);
  // The repeated "tap1" stays in the list; names are made unique only in seDict.
  ASSERT_EQ(audio.SEList.size(), 3u);
  EXPECT_EQ(audio.SEList[2].name(), "cancel");
  EXPECT_EQ(audio.MaxSE, 4);

  const auto bad = nlohmann::json::parse(R"({"SEList": ["tap1", "tap6"]})");
  platform::SceneFields badFields(platform::JsonReader(bad, "TitleScene.json"), *owner);
  platform::ComponentRegistry::Create("AudioManager", badFields);
  EXPECT_FALSE(badFields.ok());
  // The error must name both the file and the unknown clip, so that a scene's author can find the
  // entry.
  EXPECT_NE(badFields.reader().error().find("TitleScene.json"), std::string::npos);
  EXPECT_NE(badFields.reader().error().find("tap6"), std::string::npos);
}
