/*
 * Turns the game's style file into three lookup tables: colours, text styles and picture frames.
 * EnsureLoaded reads the file on first use and hands its text to LoadFromText, which parses into
 * local tables and replaces the members only when the whole document is good. Colours are read
 * first, because the other two sections may refer to them by name. The Find methods return
 * pointers into the tables, or null for an unknown name.
 */
#include "platform/scene/Styles.hpp"

#include <nlohmann/json.hpp>

#include "platform/resources/JsonReader.hpp"
#include "platform/resources/Resources.hpp"

namespace yorunagi::platform {
namespace {

// A colour of the file: a name defined under "colors" or a literal colour.
bool ReadColor(JsonReader& reader, const std::string& key, const std::map<std::string, Color, std::less<>>& colors,
               std::optional<Color>& out) {
  // A missing key counts as success and leaves `out` empty; the caller decides whether the colour
  // was required.
  if (!reader.Has(key)) return true;
  const auto& value = reader.node()[key];
  if (value.is_string()) {
    // A defined name wins; a string that names no colour falls through and is tried as a literal.
    const auto it = colors.find(value.get<std::string>());
    if (it != colors.end()) {
      out = it->second;
      return true;
    }
  }
  Color color;
  if (!reader.Read(key, color)) return false;
  out = color;
  return true;
}

}  // namespace

Styles& Styles::Shared() {
  static Styles styles;
  return styles;
}

bool Styles::EnsureLoaded(std::string& error) {
  if (loaded_) return true;
  const auto file = Resources::Resolve(kPath);
  const auto text = file ? Resources::ReadFile(*file) : std::nullopt;
  if (!text) {
    loaded_ = true;  // no style file: scenes may still use literal colours
    return true;
  }
  // A failed load leaves loaded_ false, so the next call reads the file again and reports the
  // problem again.
  return LoadFromText(*text, kPath, error);
}

bool Styles::LoadFromText(const std::string& jsonText, const std::string& displayName, std::string& error) {
  const auto document = nlohmann::json::parse(jsonText, nullptr, false);
  if (document.is_discarded()) {
    error = displayName + ": not valid JSON";
    return false;
  }
  JsonReader root(document, displayName);
  root.RejectUnknown({"colors", "textStyles", "pictureFrames", "comment"});
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, NamedTextStyle, std::less<>> textStyles;
  std::map<std::string, PictureFrame, std::less<>> pictureFrames;
  if (root.ok() && root.Has("colors")) {
    JsonReader reader = root.Child("colors");
    for (const auto& [name, value] : reader.node().items()) {
      (void)value;
      Color color;
      // Read directly and not through ReadColor, so a colour in this section must be a literal and
      // cannot name another one.
      if (!reader.Read(name, color)) break;
      colors[name] = color;
    }
  }
  if (root.ok() && root.Has("textStyles")) {
    JsonReader all = root.Child("textStyles");
    for (const auto& [name, value] : all.node().items()) {
      (void)value;
      JsonReader reader = all.Child(name);
      reader.RejectUnknown({"fontSize", "color", "outlineWidth", "outlineColor"});
      NamedTextStyle style;
      int number = 0;
      if (reader.Read("fontSize", number)) style.fontSize = number;
      if (reader.Read("outlineWidth", number)) style.outlineWidth = number;
      ReadColor(reader, "color", colors, style.color);
      ReadColor(reader, "outlineColor", colors, style.outlineColor);
      if (!reader.ok()) break;
      // Both ends are allowed: 4 passes, 3 fails. A style without a size skips the check.
      if (style.fontSize && (*style.fontSize < 4 || *style.fontSize > 400)) {
        reader.Fail("fontSize", "must be between 4 and 400");
        break;
      }
      textStyles[name] = style;
    }
  }
  if (root.ok() && root.Has("pictureFrames")) {
    JsonReader all = root.Child("pictureFrames");
    for (const auto& [name, value] : all.node().items()) {
      (void)value;
      JsonReader reader = all.Child(name);
      reader.RejectUnknown({"backingTop", "backingBottom", "frame", "frameWidth"});
      std::optional<Color> top, bottom, frame;
      PictureFrame style;
      ReadColor(reader, "backingTop", colors, top);
      ReadColor(reader, "backingBottom", colors, bottom);
      ReadColor(reader, "frame", colors, frame);
      reader.Read("frameWidth", style.frameWidth, true);
      // ok() is asked first because a colour that failed to read also leaves its optional empty
      // and would otherwise be reported as missing.
      if (reader.ok() && (!top || !frame)) reader.Fail(!top ? "backingTop" : "frame", "missing");
      if (reader.ok() && (style.frameWidth < 0.0f || style.frameWidth > 64.0f))
        reader.Fail("frameWidth", "must be between 0 and 64");
      if (!reader.ok()) break;
      style.backingTop = *top;
      // Without a bottom colour the top one serves for both ends, so the gradient becomes a plain
      // area.
      style.backingBottom = bottom.value_or(*top);
      style.frame = *frame;
      pictureFrames[name] = style;
    }
  }
  if (!root.ok()) {
    error = root.error();
    return false;
  }
  // The new tables replace the old ones without merging, so pointers obtained earlier from the
  // Find methods must not be used after this.
  colors_ = std::move(colors);
  textStyles_ = std::move(textStyles);
  pictureFrames_ = std::move(pictureFrames);
  loaded_ = true;
  return true;
}

void Styles::Reset() {
  loaded_ = false;
  colors_.clear();
  textStyles_.clear();
  pictureFrames_.clear();
}

const Color* Styles::FindColor(std::string_view name) const {
  const auto it = colors_.find(name);
  return it == colors_.end() ? nullptr : &it->second;
}

const PictureFrame* Styles::FindPictureFrame(std::string_view name) const {
  const auto it = pictureFrames_.find(name);
  return it == pictureFrames_.end() ? nullptr : &it->second;
}

const NamedTextStyle* Styles::FindTextStyle(std::string_view name) const {
  const auto it = textStyles_.find(name);
  return it == textStyles_.end() ? nullptr : &it->second;
}

}  // namespace yorunagi::platform
