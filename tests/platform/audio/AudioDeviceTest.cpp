/*
 * Tests audio sources on two back ends: a silent device that measures playing time in game time,
 * and SDL_mixer on SDL's disk driver, whose written samples are read back and measured. Silent
 * tests move time forward with FrameSystems::TickAll instead of waiting, while the mixer tests
 * must sleep as well. Both kinds use the one shared AudioDevice, so the fixture and the mixer
 * helper select the device and restore its mute flag around their work.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioTestClips.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/scene/FrameSystems.hpp"
#include "support/TempFolder.hpp"

using namespace yorunagi::platform;

namespace {

class SilentDevice : public testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::Shared().UseSilentDevice();
    AudioDevice::Shared().SetMuted(false);
    // History is kept by the shared device, so it is emptied to let tests index entries from zero.
    AudioDevice::Shared().ClearHistory();
  }
  void TearDown() override { AudioDevice::Shared().SetMuted(false); }
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv runs, since that call may invalidate the pointer
    // returned by getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // The optional tells a variable that was unset from one set to an empty string; the first is
    // removed again, the second restored.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is stored, so the name must outlive this object, as string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

// RMS of a raw 16-bit file as SDL's disk driver writes it.
double RawRms(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  double sum = 0;
  std::size_t count = 0;
  std::int16_t sample = 0;
  // Reads one sample at a time and stops at the end of the file or at an incomplete last sample.
  while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
    sum += double(sample) * sample;
    ++count;
  }
  // Scaled so that full level is 1: a constant sample of 8192 gives 0.25. A missing or empty file
  // gives 0, the same as silence, so callers must check the file size separately.
  return count ? std::sqrt(sum / count) / 32768.0 : 0.0;
}

enum class Sound { Music, Effect };

// Plays music or an effect through SDL_mixer on the disk driver; returns the RMS written.
// The music is not rendered yet when asked for: it starts once ready, a few frames later.
double PlayThroughMixerToFile(const std::filesystem::path& path, Sound sound, bool muted) {
  // Both variables have to be set before OpenMixer, because SDL picks its driver and output file
  // when audio is opened.
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", path.string());
  auto& device = AudioDevice::Shared();
  // Failures are reported as negative numbers, which no RMS can be: -1 for no mixer, -2 for
  // nothing playing, -3 for a Play that waited for rendering or did not count as playing.
  if (!device.OpenMixer()) return -1;
  device.SetMuted(muted);
  const LightRecipes recipes("yorunagi-mixer-recipes");
  // A library of its own starts with nothing rendered, which the check for a blocking Play relies
  // on.
  ClipLibrary library(recipes.folder());
  AudioSource voice;
  voice.clip =
      ClipHandle::Named(sound == Sound::Music ? "a" : "lvup", sound == Sound::Music ? library : ClipLibrary::Shared());
  voice.loop = sound == Sound::Music;
  voice.Play();
  // If the track is already rendered right after Play, the call must have waited for it.
  const bool callerWaited = sound == Sound::Music && library.IsRendered("a");
  const bool counted = voice.IsPlaying();
  // Waits at least 10 seconds before giving up, ticking as a game loop would so that the pending
  // track can start.
  for (int frame = 0; frame < 1000 && sound == Sound::Music && !library.IsRendered("a"); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    FrameSystems::TickAll(0.01f);
  }
  // Rendering may finish between the last tick and the loop's check, so one more tick gives the
  // voice its chance to start.
  FrameSystems::TickAll(0.01f);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the disk driver runs in real time
  // Has to be read before the device is replaced, because that ends the voices playing on it.
  const bool stillPlaying = voice.IsPlaying();
  // Comes before RawRms so that the output file is complete when it is read.
  device.UseSilentDevice();  // closes the mixer and its file
  device.SetMuted(false);
  if (callerWaited || !counted) return -3;
  return stillPlaying ? RawRms(path) : -2;
}

}  // namespace

TEST_F(SilentDevice, AnEffectKeepsItsVoiceBusyForItsLengthOnGameTime) {
  AudioSource voice;
  voice.clip = ClipHandle::Of(ToneClip("blip", 0.5));
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  // After 0.3 of 0.5 seconds the voice is still busy; the next tick brings the total to 0.6 and
  // frees it.
  FrameSystems::TickAll(0.3f);
  EXPECT_TRUE(voice.IsPlaying());
  FrameSystems::TickAll(0.3f);
  EXPECT_FALSE(voice.IsPlaying());

  AudioSource loop;
  loop.clip = ClipHandle::Of(ToneClip("drone", 0.5));
  loop.loop = true;
  loop.Play();
  // About 1.67 seconds, more than three times the clip's length, so only looping can keep it
  // playing.
  for (int frame = 0; frame < 100; ++frame) FrameSystems::TickAll(1.0f / 60);
  EXPECT_TRUE(loop.IsPlaying());
  loop.Stop();
  EXPECT_FALSE(loop.IsPlaying());
}

// Headless scenes start music all the time; rendering a track nobody hears would only cost time.
TEST_F(SilentDevice, LoopingMusicIsNotRenderedJustToBeSilent) {
  // A separate library, so a track rendered by another test cannot affect IsRendered here.
  ClipLibrary library(std::filesystem::path(YORUNAGI_SOURCE_ASSETS) / "Audio");
  AudioSource music;
  music.clip = ClipHandle::Named("boss1", library);
  music.loop = true;
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(library.IsRendered("boss1"));

  AudioSource effect;
  effect.clip = ClipHandle::Named("tap1", library);
  effect.Play();  // an effect's length decides when its voice is free again
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_TRUE(library.IsRendered("tap1"));
}

TEST_F(SilentDevice, RecordsWhatWouldHaveBeenHeard) {
  AudioSource voice, muted;
  voice.clip = ClipHandle::Of(ToneClip("blip", 0.2));
  muted.clip = ClipHandle::Of(ToneClip("hush", 0.2));
  // Mutes just this source, while the device switch further down silences all of them. Both kinds
  // of play are still recorded, marked as not audible.
  muted.SetMute(true);
  voice.Play();
  muted.Play();
  AudioDevice::Shared().SetMuted(true);  // the --mute switch
  voice.Play();
  AudioSource empty;
  empty.Play();  // no clip: nothing happens

  const auto& history = AudioDevice::Shared().History();
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].clip, "blip");
  EXPECT_TRUE(history[0].audible);
  EXPECT_EQ(history[1].clip, "hush");
  EXPECT_FALSE(history[1].audible);
  EXPECT_FALSE(history[2].audible);
  EXPECT_NE(history[0].voice, history[1].voice);
}

TEST_F(SilentDevice, VoicesSurviveTheDeviceBeingReplaced) {
  AudioSource voice;
  voice.clip = ClipHandle::Of(ToneClip("blip", 1.0));
  voice.Play();
  // Replacing the device ends what was playing. The source must notice that its old voice is gone
  // and get a new one on the next Play.
  AudioDevice::Shared().UseSilentDevice();
  EXPECT_FALSE(voice.IsPlaying());
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
}

// The window build's path: SDL_mixer opens, mixes our clips and writes sound; --mute writes silence.
TEST(MixerDevice, MusicAndEffectsAreAudibleThroughSdlMixerAndMuteSilencesThem) {
  const yorunagi::test_support::TempFolder temp("yorunagi-disk-audio");
  const auto& folder = temp.Path();
  struct Case {
    Sound sound;
    bool muted;
    // A separate file for each case, so no run can measure what an earlier one wrote.
    const char* file;
  };
  for (const Case c : {Case{Sound::Music, false, "music.raw"}, Case{Sound::Effect, false, "effect.raw"},
                       Case{Sound::Music, true, "music-muted.raw"}, Case{Sound::Effect, true, "effect-muted.raw"}}) {
    const double rms = PlayThroughMixerToFile(folder / c.file, c.sound, c.muted);
    ASSERT_NE(rms, -1) << "SDL_mixer did not open on the disk driver";
    ASSERT_NE(rms, -2) << c.file << ": nothing was playing";
    ASSERT_NE(rms, -3) << c.file << ": music not yet rendered froze the caller or did not count as playing";
    // Without this an empty file would pass the muted cases, as its RMS is also 0.
    ASSERT_GT(std::filesystem::file_size(folder / c.file), 0u) << c.file;
    if (c.muted) {
      // An exact comparison is fine here: the result is 0 only if each sample is 0.
      EXPECT_EQ(rms, 0.0) << c.file;
    } else {
      EXPECT_GT(rms, 0.02) << c.file;
    }
  }
}

TEST(MixerDevice, NoSoundDeviceFallsBackToTheSilentOne) {
  // SDL cannot open a driver with an unknown name, which stands for a machine without sound.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  auto& device = AudioDevice::Shared();
  EXPECT_FALSE(device.OpenMixer());
  EXPECT_TRUE(device.IsSilentDevice());
  AudioSource voice;
  voice.clip = ClipHandle::Of(ToneClip("blip", 0.2));
  voice.Play();
  // Game code needs no special case after the fallback, since voices still count as playing.
  EXPECT_TRUE(voice.IsPlaying());
}
