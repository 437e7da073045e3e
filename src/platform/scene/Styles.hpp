#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Color.hpp"

namespace yorunagi::platform {

// A named look for texts; what it leaves out stays as the text has it.
struct NamedTextStyle {
  std::optional<int> fontSize;
  std::optional<Color> color;
  std::optional<int> outlineWidth;
  std::optional<Color> outlineColor;
};

// A frame a picture is drawn in ("ItemRank3"): its backing (a vertical gradient, top to bottom)
// and its rim. Pictures name it in the sprite catalogue ("frameStyle").
struct PictureFrame {
  Color backingTop;
  Color backingBottom;
  Color frame;
  float frameWidth = 0.0f;  // canvas pixels at the picture's natural size
};

// The one style file of the game (UI/Styles.json): named colours and text styles that scene
// and template files use by name ("color": "Gold", "style": "Heading"), so a colour changes
// everywhere at once.
//   {"colors": {"Gold": "#f0c45cff"},
//    "textStyles": {"Heading": {"fontSize": 76, "color": "Gold", "outlineWidth": 3, "outlineColor": "#000000cc"}},
//    "pictureFrames": {"ItemRank4": {"backingTop": "#4a5a12ff", "backingBottom": "#1e2608ff",
//                                    "frame": "Lime", "frameWidth": 8}}}
class Styles {
 public:
  static constexpr const char* kPath = "UI/Styles.json";

  static Styles& Shared();

  // Reads the style file once (later calls return at once). A missing file means no styles;
  // a broken one fails with `UI/Styles.json: field "<path>": <problem>`.
  bool EnsureLoaded(std::string& error);
  // Replaces every style with those of `jsonText` (tests); nothing changes when it is broken.
  bool LoadFromText(const std::string& jsonText, const std::string& displayName, std::string& error);
  // Forgets the loaded styles; the next scene load reads the file again.
  void Reset();

  const Color* FindColor(std::string_view name) const;
  const NamedTextStyle* FindTextStyle(std::string_view name) const;
  const PictureFrame* FindPictureFrame(std::string_view name) const;

 private:
  bool loaded_ = false;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, NamedTextStyle, std::less<>> textStyles_;
  std::map<std::string, PictureFrame, std::less<>> pictureFrames_;
};

}  // namespace yorunagi::platform
