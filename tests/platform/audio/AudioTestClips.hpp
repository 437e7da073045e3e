#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "support/TempFolder.hpp"

// A plain sine clip of the given length: voices and services tested without any synthesis.
inline yorunagi::platform::AudioClipPtr ToneClip(const std::string& name, double seconds) {
  auto clip = std::make_shared<yorunagi::platform::AudioClip>();
  clip->name = name;
  const auto frames = static_cast<std::size_t>(seconds * clip->sampleRate);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto value = static_cast<std::int16_t>(8000 * std::sin(0.0627 * static_cast<double>(i)));
    clip->samples.insert(clip->samples.end(), {value, value});
  }
  return clip;
}

// A recipe folder with two light music tracks ("a", "b") and one effect ("tap"), quick to
// render even in a debug build. Removed with the object.
class LightRecipes {
 public:
  explicit LightRecipes(const std::string& name) : temp_(name), folder_(temp_.Path()) {
    const std::string track = R"("scale": "yo", "tempo": 60, "bars": 5, "reverb": 0.2, "chords": [0, 3],
        "voices": [{"type": "pluck", "rhythm": "x...x...x.x.....", "decay": 1.0}]})";
    std::ofstream(folder_ / "music.json")
        << R"({"tracks": [{"name": "a", )" << track << R"(, {"name": "b", )" << track << "]}";
    std::ofstream(folder_ / "effects.json") << R"({"effects": [{"name": "tap", "layers": [{"type": "tone"}]}]})";
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  yorunagi::test_support::TempFolder temp_;
  std::filesystem::path folder_;
};
