/*
 * Checks how a clip library keeps rendered music inside a byte budget, using a folder of four
 * equally long tracks. Each test first measures one track with a throwaway library, then sets the
 * budget of a second library as a multiple of that size. Finding a track plays its part twice: it
 * renders the clip if needed and also tells the library what was played and in which order. Tests
 * that rely on background rendering wait for it before looking at the result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/audio/ClipLibrary.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi::platform {
namespace {

// Four light tracks of one length ("a" to "d"), quick to render.
class FourTracks {
 public:
  FourTracks() : temp_("four-tracks") {
    const std::string track = R"("scale": "yo", "tempo": 60, "bars": 5, "reverb": 0.1, "chords": [0],
        "voices": [{"type": "pluck", "rhythm": "x...x...x.x.....", "decay": 0.5}]})";
    std::ofstream music(temp_.Path() / "music.json");
    music << R"({"tracks": [)";
    // Each pass opens one track object and the shared text closes it. Only "a" goes without a
    // leading comma, which keeps the list valid JSON.
    for (const char* name : {"a", "b", "c", "d"})
      music << (name[0] == 'a' ? "" : ", ") << R"({"name": ")" << name << R"(", )" << track;
    music << "]}";
    std::ofstream(temp_.Path() / "effects.json") << R"({"effects": [{"name": "tap", "layers": [{"type": "tone"}]}]})";
  }
  std::filesystem::path folder() const { return temp_.Path(); }

 private:
  test_support::TempFolder temp_;
};

// Size of one rendered track in bytes, two for each sample. The library is local, so nothing it
// rendered is already held by the one under test.
std::size_t TrackBytes(const std::filesystem::path& folder) {
  ClipLibrary library(folder);
  const AudioClipPtr clip = library.Find("a");
  EXPECT_NE(clip, nullptr) << library.LoadError();
  return clip ? clip->samples.size() * sizeof(std::int16_t) : 0;
}

TEST(ClipLibraryMusicTest, MusicStaysWithinItsBudgetAndThePlayingTrackStays) {
  FourTracks tracks;
  const std::size_t track = TrackBytes(tracks.folder());
  ClipLibrary library(tracks.folder());
  // Room for exactly two tracks: "c" pushes out "a", then "d" pushes out "b", which leaves "c" and
  // "d".
  library.SetMusicBudget(2 * track);
  for (const char* name : {"a", "b", "c", "d"}) {
    ASSERT_NE(library.Find(name), nullptr) << name;
    EXPECT_LE(library.MusicBytes(), 2 * track) << name;
    EXPECT_TRUE(library.IsRendered(name)) << name;
  }
  EXPECT_FALSE(library.IsRendered("a")) << "the least recently played track goes first";
  EXPECT_TRUE(library.IsRendered("c"));
  ASSERT_NE(library.Find("a"), nullptr) << "a track let go is rendered again when asked for";
}

TEST(ClipLibraryMusicTest, TheTrackThatFollowedLastTimeIsRenderedAheadWhileOnePlays) {
  FourTracks tracks;
  const std::size_t track = TrackBytes(tracks.folder());
  ClipLibrary library(tracks.folder());
  library.SetMusicBudget(2 * track);
  library.Find("a");
  library.Find("c");  // c followed a
  library.Find("b");
  library.Find("d");  // a and c have gone for the budget
  ASSERT_FALSE(library.IsRendered("c"));
  // Before this call "b" and "d" are held. Both must make way, since "a" and "c" together fill the
  // two-track budget.
  library.Find("a");  // a plays again: c comes next, rendered ahead
  library.WaitForBackground();
  EXPECT_TRUE(library.IsRendered("c"));
  EXPECT_TRUE(library.IsRendered("a"));
  EXPECT_LE(library.MusicBytes(), 2 * track);
}

TEST(ClipLibraryMusicTest, RenderingAheadAtStartStopsAtTheBudget) {
  FourTracks tracks;
  const std::size_t track = TrackBytes(tracks.folder());
  ClipLibrary library(tracks.folder());
  // Two and a half tracks: "a" and "b" take two, and a third would need three.
  library.SetMusicBudget(2 * track + track / 2);
  library.RenderMusicInBackground(2);
  library.WaitForBackground();
  EXPECT_TRUE(library.IsRendered("a"));
  EXPECT_TRUE(library.IsRendered("b"));
  EXPECT_FALSE(library.IsRendered("c"));
  EXPECT_FALSE(library.IsRendered("d"));
}

}  // namespace
}  // namespace yorunagi::platform
