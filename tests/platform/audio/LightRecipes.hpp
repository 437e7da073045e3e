#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// A recipe folder with two light music tracks ("a", "b") and one effect ("tap"), quick to
// render even in a debug build. Removed with the object.
class LightRecipes {
 public:
  explicit LightRecipes(const std::string& name) : folder_(std::filesystem::temp_directory_path() / name) {
    std::filesystem::create_directories(folder_);
    const std::string track = R"("scale": "yo", "tempo": 60, "bars": 5, "reverb": 0.2, "chords": [0, 3],
        "voices": [{"type": "pluck", "rhythm": "x...x...x.x.....", "decay": 1.0}]})";
    std::ofstream(folder_ / "music.json") << R"({"tracks": [{"name": "a", )" << track << R"(, {"name": "b", )" << track
                                          << "]}";
    std::ofstream(folder_ / "effects.json") << R"({"effects": [{"name": "tap", "layers": [{"type": "tone"}]}]})";
  }
  ~LightRecipes() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};
