/*
 * Renders the game's real clips and small test recipes, then measures the samples themselves:
 * names, length, loop seam, silence at the end, repeatability and pitch. Most checks go through
 * ClipLibrary, either the shared one or fresh instances where a cached clip would hide a
 * difference. The pitch test skips the library, parsing a one-note recipe and passing it straight
 * to ClipSynth. Channel splits a clip into single channels for the loop and pitch measurements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/AudioTestClips.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/ClipSynth.hpp"
#include "platform/core/RandomSource.hpp"

using yorunagi::platform::AudioClip;
using yorunagi::platform::ClipLibrary;

namespace {

// Both name lists must stay in sorted order, because they are compared element by element with
// sorted library names. These names also become test name suffixes, so they may hold only letters,
// digits and underscores.
const std::vector<std::string> kMusicNames{"boss1",       "boss2",       "boss3",      "ending",       "home",
                                           "hyakkiboss1", "hyakkiboss2", "hyakkihome", "hyakkistage1", "online",
                                           "opening",     "stage1",      "stage2"};

const std::vector<std::string> kEffectNames{
    "attack1", "attack2",  "attack3",    "attack4",       "attack5",  "attack6", "cancel", "eventcome",
    "finish",  "fire1",    "fire2",      "gameclear",     "gameend",  "ice1",    "ice2",   "itemget",
    "lvup",    "poison",   "powerup",    "rareitemget",   "recovery", "slash1",  "slash2", "slash3",
    "slash4",  "slash5",   "stageclear", "stagegameover", "tap1",     "tap2",    "tap3",   "tap4",
    "tap5",    "thunder1", "water1",     "water2",        "wind1",    "wind2"};

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<int> Channel(const AudioClip& clip, int channel) {
  std::vector<int> out;
  // Samples are interleaved: with two channels, channel 1 takes indices 1, 3, 5 and so on.
  for (std::size_t i = static_cast<std::size_t>(channel); i < clip.samples.size(); i += AudioClip::kChannels) {
    out.push_back(clip.samples[i]);
  }
  return out;
}

// Picks a value by rank, without interpolation: for five values and 0.5 the index is 0.5 * 4 = 2,
// the middle one. The list must not be empty, since size() - 1 is unsigned and would wrap.
int Percentile(std::vector<int> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * (values.size() - 1))];
}

}  // namespace

TEST(GameClips, EveryMusicAndEffectNameOfTheSoundTablesHasARecipe) {
  auto& library = ClipLibrary::Shared();
  ASSERT_EQ(library.LoadError(), "");
  EXPECT_EQ(Sorted(library.MusicNames()), kMusicNames);
  EXPECT_EQ(Sorted(library.EffectNames()), kEffectNames);
  for (const auto& name : kMusicNames) EXPECT_TRUE(library.IsMusic(name)) << name;
  for (const auto& name : kEffectNames) EXPECT_FALSE(library.IsMusic(name)) << name;
  EXPECT_EQ(library.Find("boss4"), nullptr);
}

class MusicLoop : public testing::TestWithParam<std::string> {};

// Played on repeat, the last sample must run into the first as any two neighbours do: the jump
// no larger than the track's ordinary sample-to-sample changes, and no kink in the slope either.
TEST_P(MusicLoop, LastsTwentySecondsAndJoinsItsStartWithoutAClick) {
  const auto clip = ClipLibrary::Shared().Find(GetParam());
  ASSERT_NE(clip, nullptr);
  EXPECT_GE(clip->DurationSeconds(), 20.0);
  for (int channel = 0; channel < AudioClip::kChannels; ++channel) {
    const auto x = Channel(*clip, channel);
    const std::size_t n = x.size();
    std::vector<int> steps, bends;
    for (std::size_t i = 0; i + 2 < n; ++i) {
      steps.push_back(std::abs(x[i + 1] - x[i]));
      // The second difference measures change of slope: 10, 20, 30 bends by 0, while 10, 20, 10
      // bends by 20.
      bends.push_back(std::abs(x[i + 2] - 2 * x[i + 1] + x[i]));
    }
    // On repeat x[0] follows x[n - 1], so the seam is measured with the same two formulas as the
    // inside of the clip.
    const int seamStep = std::abs(x[0] - x[n - 1]);
    const int seamBend = std::abs(x[0] - 2 * x[n - 1] + x[n - 2]);
    EXPECT_LE(seamStep, Percentile(steps, 0.99)) << GetParam() << " channel " << channel;
    EXPECT_LE(seamBend, Percentile(bends, 0.95)) << GetParam() << " channel " << channel;
    // A silent clip would pass both seam checks with 0 <= 0, so the median step must show real
    // movement.
    EXPECT_GT(Percentile(steps, 0.5), 10) << GetParam() << " is nearly silent";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, MusicLoop, testing::ValuesIn(kMusicNames),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(GameClips, EffectsAreShortAndEndInSilence) {
  auto& library = ClipLibrary::Shared();
  for (const auto& name : kEffectNames) {
    const auto clip = library.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->DurationSeconds(), 0.05) << name;
    EXPECT_LT(clip->DurationSeconds(), 1.5) << name;
    EXPECT_LE(std::abs(clip->samples.back()), 64) << name << " is cut while sounding";
  }
}

TEST(GameClips, RenderingIsTheSameEveryTimeAndLeavesGameplayDrawsAlone) {
  auto& random = yorunagi::platform::RandomSource::Shared();
  // The first draw after the seed is noted and the seed set again. If rendering took even one
  // number from the shared source, the draw at the end would very likely differ.
  random.Seed(77);
  const int expected = random.Range(1, 1000000);
  random.Seed(77);

  // Two separate libraries make both render for themselves; one library would hand back its kept
  // clip and prove nothing.
  ClipLibrary first(std::filesystem::path(YORUNAGI_SOURCE_ASSETS) / "Audio");
  ClipLibrary second(std::filesystem::path(YORUNAGI_SOURCE_ASSETS) / "Audio");
  for (const std::string name : {"slash3", "rareitemget", "hyakkihome"}) {
    const auto a = first.Find(name);
    const auto b = second.Find(name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples, b->samples) << name;
  }
  EXPECT_EQ(random.Range(1, 1000000), expected);
}

TEST(GameClips, MusicRenderedOnWorkersIsTheSameAsOnDemand) {
  const LightRecipes recipes("yorunagi-worker-recipes");
  ClipLibrary ahead(recipes.folder());
  ahead.RenderMusicInBackground(2);
  const auto early = ahead.Find("b");  // waits for, or takes over, a worker's track
  ahead.WaitForBackground();
  ClipLibrary onDemand(recipes.folder());
  ASSERT_TRUE(early);
  EXPECT_EQ(early->samples, onDemand.Find("b")->samples);
  // This compares pointers, not samples, so an equal clip rendered anew would fail.
  EXPECT_EQ(ahead.Find("b"), early) << "a rendered clip is kept, not rendered again";
  EXPECT_EQ(ahead.Find("a")->samples, onDemand.Find("a")->samples);
}

namespace {

// Fundamental of a steady tone by autocorrelation, refined between lags.
double Fundamental(const AudioClip& clip) {
  const auto x = Channel(clip, 0);
  // Starts an eighth of the way in, past the pluck's attack. The clip must reach at least 1200
  // samples beyond the window, the largest lag read below.
  const std::size_t start = x.size() / 8, length = 8192;
  auto correlation = [&](std::size_t lag) {
    double sum = 0;
    for (std::size_t i = start; i < start + length; ++i) sum += double(x[i]) * x[i + lag];
    return sum;
  };
  std::size_t best = 40;
  for (std::size_t lag = 40; lag < 1200; ++lag) {
    // Strictly greater keeps the shortest lag on a tie, since a periodic tone also matches itself
    // at multiples of its period, which would read as a lower pitch.
    if (correlation(lag) > correlation(best)) best = lag;
  }
  const double before = correlation(best - 1), at = correlation(best), after = correlation(best + 1);
  // Fits a parabola through the three values around the peak. With 8, 10 and 9 the shift is 0.5 *
  // (8 - 9) / (8 - 20 + 9) = 0.17 of a lag towards the larger neighbour. Whole lags are too coarse
  // here: near lag 50 one step is already 2 %.
  const double shift = 0.5 * (before - after) / (before - 2 * at + after);
  return clip.sampleRate / (static_cast<double>(best) + shift);
}

}  // namespace

// A koto note must sound at the pitch of its scale degree, or every melody is out of tune.
TEST(GameClips, PluckedNotesSoundAtTheirScaleDegreesPitch) {
  struct Note {
    const char* scale;
    int degree;
    int semitonesAboveA4;
  };
  // These scales have five degrees to the octave, so "in" degree 5 is the root 12 semitones up,
  // and "yo" degree -1 is degree 4 an octave down: 9 - 12 = -3.
  const std::vector<Note> notes{{"in", 0, 0},  {"in", 1, 1},   {"in", 2, 5},     {"in", 4, 8},
                                {"yo", 1, 2},  {"yo", 4, 9},   {"ryukyu", 1, 4}, {"ryukyu", 4, 11},
                                {"in", 5, 12}, {"yo", -1, -3}, {"iwato", 3, 6}};
  for (const auto& note : notes) {
    const std::string recipe =
        std::string(R"({"effects": [{"name": "n", "length": 1.0, "layers": [{"type": "pluck", "scale": ")") +
        note.scale + R"(", "root": "A4", "decay": 1.4, "notes": [)" + std::to_string(note.degree) + "]}]}]}";
    const auto effect = yorunagi::platform::ClipRecipes::ParseEffects(recipe, "test.json").front();
    const double expected = 440.0 * std::pow(2.0, note.semitonesAboveA4 / 12.0);
    const double measured = Fundamental(yorunagi::platform::ClipSynth::RenderEffect(effect));
    // A semitone is about 6 % in frequency, so 0.6 % allows roughly a tenth of one.
    EXPECT_NEAR(measured / expected, 1.0, 0.006)
        << note.scale << " degree " << note.degree << ": " << measured << " Hz";
  }
}
