/*
 * Turns resource paths into pictures and pictures into textures. SpriteCatalog reads recipes from
 * JSON, then Get answers a path with a PNG, a recipe or a remembered miss. A Sprite composes its
 * surface on the CPU at the first draw, uploads it, and makes it again after the shared byte
 * budget has taken it back, the renderer has changed, or a vector picture is drawn larger. The
 * budget holds raw Sprite pointers, so a sprite has to leave it before it dies.
 */
#include "platform/render/Sprite.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/render/Graphics.hpp"
#include "platform/render/IconLibrary.hpp"
#include "platform/render/ShapeRaster.hpp"
#include "platform/render/WarmUp.hpp"
#include "platform/resources/JsonReader.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/Styles.hpp"
#include "platform/text/Fonts.hpp"

namespace yorunagi::platform {

// --- Sprite ----------------------------------------------------------------------------------

Sprite::Sprite(std::string path, SpriteRecipe recipe, std::string pngFile)
    : path_(std::move(path)), recipe_(std::move(recipe)), pngFile_(std::move(pngFile)) {}

Sprite::~Sprite() { ReleaseTexture(); }

// Each entry has the sprite as both key and value, and giving one back calls DestroyTexture on it.
// The sprite itself lives on and makes its texture again at the next draw.
Sprite::TextureBudget& Sprite::Budget() {
  // Never destroyed: pictures may outlive it in the order statics go at exit.
  static auto* budget = new TextureBudget(kTextureBudgetBytes, [](Sprite*& sprite) { sprite->DestroyTexture(); });
  return *budget;
}

CacheFigures Sprite::TextureBudgetFigures() { return Budget().Figures(); }

void Sprite::SetTextureBudget(std::size_t bytes) { Budget().SetBudget(bytes); }

// Runs as the budget's release callback, so it must not call the budget itself. It leaves
// textureRenderer_ alone, as the renderer has not changed, and resets the rest so that the next
// draw starts afresh.
void Sprite::DestroyTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureFailed_ = false;
  textureSide_ = textureHeight_ = 0;
}

// Leaves the budget as well as dropping the texture, so no entry keeps pointing at this sprite. It
// also clears the failure mark, which gives a picture that could not be made another try.
void Sprite::ReleaseTexture() {
  Budget().Erase(this);
  DestroyTexture();
  textureRenderer_ = nullptr;
}

std::size_t Sprite::TextureBytes() const {
  return texture_ == nullptr ? 0
                             : static_cast<std::size_t>(textureSide_) * static_cast<std::size_t>(textureHeight_) * 4;
}

// A PNG's size is known only after its first load. Until then the recipe's size stands in, which
// is the default 128 for PNGs made by the catalogue.
Vector2 Sprite::size() const {
  if (IsPng() && pngSize_.x > 0) return pngSize_;
  return {recipe_.size, recipe_.size};
}

// A rounded backing 128 pixels wide gets a radius of about 23. Square takes the default case and
// keeps sharp corners.
float Sprite::BackingRadius(float side) const {
  switch (recipe_.backing) {
    case SpriteRecipe::Backing::Circle: return side * 0.5f;
    case SpriteRecipe::Backing::Rounded: return side * 0.18f;
    default: return 0.0f;
  }
}

// Rendered in white so that the recipe's tint can be multiplied in later. The caller frees the
// surface; nullptr means no text, no font or a failed render.
SDL_Surface* Sprite::ComposeGlyph() const {
  if (recipe_.emoji.empty()) return nullptr;
  TTF_Font* font = Fonts::Emoji();
  return font != nullptr ? TTF_RenderUTF8_Blended(font, recipe_.emoji.c_str(), {255, 255, 255, 255}) : nullptr;
}

// Builds the picture from back to front, as each blend goes over what is already there. The caller
// frees the result. A bare glyph ignores `side` and comes at the font's own size.
SDL_Surface* Sprite::Compose(int side) const {
  const float s = static_cast<float>(side);
  if (recipe_.backing == SpriteRecipe::Backing::None)  // the picture as it is, tinted when drawn
    return IsVector() ? IconLibrary::Rasterise(recipe_.icon, side) : ComposeGlyph();
  // Backing, rim and picture made once into one texture: one texture to draw each frame.
  const bool gradient = recipe_.backingBottom.a > 0.0f;
  // Paint expects a white shape, so a gradient backing starts white and a flat one gets its colour
  // straight away.
  SDL_Surface* picture =
      ShapeRaster::RoundedRect(side, side, BackingRadius(s), 0.0f, gradient ? Color::White() : recipe_.backingColor);
  if (picture == nullptr) return nullptr;
  if (gradient) ShapeRaster::Paint(picture, recipe_.backingColor, recipe_.backingBottom);
  // A size 128 recipe made at 256 pixels has a factor of 2, so a rim of width 3 becomes 6 pixels
  // and keeps its proportion.
  const float toPixels = s / std::max(1.0f, recipe_.size);  // the recipe speaks in canvas pixels
  if (recipe_.frameWidth > 0.0f && recipe_.frameColor.a > 0.0f)
    ShapeRaster::BlendRoundedRect(picture, 0, 0, s, s, BackingRadius(s), recipe_.frameWidth * toPixels,
                                  recipe_.frameColor);
  if (IsVector()) {
    // At side 128 and scale 0.78 the icon is 100 pixels wide and starts at 14, centred on the
    // backing.
    const int iconSide = std::max(1, static_cast<int>(std::lround(s * recipe_.emojiScale)));
    if (SDL_Surface* icon = IconLibrary::Rasterise(recipe_.icon, iconSide)) {
      const float at = (s - static_cast<float>(iconSide)) * 0.5f;
      ShapeRaster::BlendScaled(icon, picture, at, at, static_cast<float>(iconSide), static_cast<float>(iconSide),
                               recipe_.tint);
      SDL_FreeSurface(icon);
    }
    // An icon wins over an emoji even when it could not be rasterised; the backing is then
    // returned without a picture on it.
    return picture;
  }
  if (SDL_Surface* glyph = ComposeGlyph()) {
    // The tighter axis decides, so the glyph keeps its aspect. A 136 x 128 glyph on side 128
    // scales by about 0.734 to roughly 99.8 x 94.
    const float fit = std::min(s / static_cast<float>(glyph->w), s / static_cast<float>(glyph->h)) * recipe_.emojiScale;
    const float w = static_cast<float>(glyph->w) * fit, h = static_cast<float>(glyph->h) * fit;
    ShapeRaster::BlendScaled(glyph, picture, (s - w) * 0.5f, (s - h) * 0.5f, w, h, recipe_.tint);
    SDL_FreeSurface(glyph);
  }
  return picture;
}

namespace {

// A vector picture is first made at its natural size (or the size drawn, when larger), so
// pop-in tweens below it never make it again; beyond that it grows in steps.
int VectorSide(float naturalPixels, int drawnPixels, int current) {
  constexpr int kStep = 32, kMax = 2048;
  int wanted = std::max(drawnPixels, static_cast<int>(std::ceil(naturalPixels)));
  // Shrinking never remakes the texture; the larger one is scaled down when drawn.
  if (current > 0 && drawnPixels <= current) return current;
  // Rounding up to a step keeps a slowly growing picture from being made again at every size: 300
  // drawn pixels over a current 256 give 320, which lasts until more than 320 are needed.
  if (current > 0) wanted = (drawnPixels + kStep - 1) / kStep * kStep;
  // At the 2048 cap the result equals the current side, so Texture sees no growth and does not
  // remake it.
  return std::clamp(wanted, 8, kMax);
}

}  // namespace

// Returns the texture to draw with, making it when needed. nullptr means nothing can be drawn this
// time, either after a failure or because the work was put off.
SDL_Texture* Sprite::Texture(SDL_Renderer* renderer, int pixelSide) {
  if (textureRenderer_ != renderer) {
    ReleaseTexture();
    textureRenderer_ = renderer;
  }
  // Pictures that are not vectors have one fixed side from the recipe, whatever size they are
  // drawn at. A PNG keeps its file's size and ignores it.
  int side = std::clamp(static_cast<int>(std::lround(recipe_.size)), 8, 512);
  if (IsVector()) {
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    side = VectorSide(recipe_.size * std::max(scaleX, scaleY), pixelSide, texture_ != nullptr ? textureSide_ : 0);
    // Only growth gets here. The budget entry goes first, since it was booked with the smaller
    // texture's bytes.
    if (texture_ != nullptr && side > textureSide_) {
      Budget().Erase(this);
      DestroyTexture();
    }
  }
  if (texture_ != nullptr) {
    Budget().Find(this);  // drawn now: the last to give its texture back
    return texture_;
  }
  // Without this mark a broken picture would be loaded or composed again on every draw.
  if (textureFailed_) return nullptr;
  return MakeTexture(renderer, side);
}

SDL_Texture* Sprite::MakeTexture(SDL_Renderer* renderer, int side) {
  // Not marked as failed, so a later draw tries again.
  if (!WarmUp::HasTime()) return nullptr;  // warming the next screen: made in a later frame
  SDL_Surface* surface = nullptr;
  if (IsPng()) {
    surface = IMG_Load(pngFile_.c_str());
    // Kept when the texture is given back, so size() does not jump back to the recipe's size.
    if (surface != nullptr) pngSize_ = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
  } else {
    surface = Compose(side);
  }
  if (surface == nullptr) {
    // Marks pictures that have a source to load or render. A recipe with only a backing shape is
    // left unmarked and tried again at the next draw.
    textureFailed_ = !recipe_.emoji.empty() || IsVector() || IsPng();
    return nullptr;
  }
  texture_ = SDL_CreateTextureFromSurface(renderer, surface);
  textureSide_ = surface->w;
  textureHeight_ = surface->h;
  SDL_FreeSurface(surface);
  if (texture_ == nullptr) {
    textureFailed_ = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  // Must follow the texture and its side and height, which TextureBytes reads. The return reads
  // the field again, because DestroyTexture clears it if this very picture is given back.
  Budget().Put(this, this, TextureBytes());  // may give back the least recently drawn pictures'
  return texture_;
}

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The part of `rect` that `uv` selects.
Rect SubRect(Rect rect, Rect uv) {
  return {rect.x + rect.width * uv.x, rect.y + rect.height * uv.y, rect.width * uv.width, rect.height * uv.height};
}

// The side in renderer pixels that `rect` covers once drawn (its larger side).
int DrawnPixels(Graphics& graphics, Rect rect, const Affine2D& toCanvas) {
  // A rectangle 100 wide under a transform scale of 1.5 and a renderer scale of 2 covers 300
  // pixels. Absolute sizes handle mirrored rectangles, and the 4096 limit is applied before the
  // conversion so that a huge scale cannot overflow the int.
  float scaleX = 1.0f, scaleY = 1.0f;
  SDL_RenderGetScale(graphics.Renderer(), &scaleX, &scaleY);
  const float w = std::fabs(rect.width) * toCanvas.ScaleX() * scaleX;
  const float h = std::fabs(rect.height) * toCanvas.ScaleY() * scaleY;
  return static_cast<int>(std::ceil(std::min(std::max(w, h), 4096.0f)));
}

}  // namespace

// Only vector pictures need the drawn size, so the others pass 0.
void Sprite::Draw(Graphics& graphics, Rect rect, Color tint, const Affine2D& toCanvas, Rect uv) {
  SDL_Texture* texture = Texture(graphics.Renderer(), IsVector() ? DrawnPixels(graphics, rect, toCanvas) : 0);
  if (texture == nullptr) return;
  if (IsPng() || recipe_.backing != SpriteRecipe::Backing::None) {
    // The recipe's tint is already blended into a picture with a backing, so only the caller's
    // tint is passed on. Multiplying both here would tint it twice.
    graphics.DrawTexture(texture, SubRect(rect, uv), tint, toCanvas, uv);
    return;
  }
  // A bare glyph keeps its aspect inside the rectangle.
  int w = 1, h = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const float fit = std::min(rect.width / static_cast<float>(w), rect.height / static_cast<float>(h));
  // A 136 x 128 glyph in a 200 x 100 rectangle scales by 0.78125 to 106.25 x 100 and starts 46.875
  // from the left.
  const Rect glyph{rect.x + (rect.width - w * fit) * 0.5f, rect.y + (rect.height - h * fit) * 0.5f, w * fit, h * fit};
  // Clip the glyph to the visible part and pick the matching texture part.
  const Rect visible = SubRect(rect, uv);
  const float x0 = std::max(glyph.x, visible.x), x1 = std::min(glyph.x + glyph.width, visible.x + visible.width);
  const float y0 = std::max(glyph.y, visible.y), y1 = std::min(glyph.y + glyph.height, visible.y + visible.height);
  // Also catches a glyph with no width or height, which the divisions below could not take.
  if (x1 <= x0 || y1 <= y0) return;
  // With the left half of that 200 wide rectangle visible, the glyph shows from 46.875 to 100,
  // which is 53.125 / 106.25 = 0.5 of its texture.
  const Rect glyphUv{(x0 - glyph.x) / glyph.width, (y0 - glyph.y) / glyph.height, (x1 - x0) / glyph.width,
                     (y1 - y0) / glyph.height};
  graphics.DrawTexture(texture, {x0, y0, x1 - x0, y1 - y0}, Multiply(recipe_.tint, tint), toCanvas, glyphUv);
}

// --- SpriteCatalog -----------------------------------------------------------------------------

SpriteCatalog& SpriteCatalog::Shared() {
  static SpriteCatalog catalog;
  return catalog;
}

namespace {

// Fills `recipe` from one catalogue entry and checks it. The checks on values run only while the
// reader is still ok, so they never judge a recipe that has already failed to read.
bool ReadRecipe(JsonReader& reader, SpriteRecipe& recipe) {
  reader.Read("icon", recipe.icon);
  if (reader.ok() && !recipe.icon.empty() && !IconLibrary::IsValidSource(recipe.icon))
    reader.Fail("icon", "expected \"set:name\" of game-icons or fluent-emoji-flat");
  reader.Read("emoji", recipe.emoji);
  reader.Read("size", recipe.size);
  reader.Read("emojiScale", recipe.emojiScale);
  reader.Read("tint", recipe.tint);
  reader.Read("backingColor", recipe.backingColor);
  reader.Read("frameColor", recipe.frameColor);
  reader.Read("frameWidth", recipe.frameWidth);
  reader.Read("frameStyle", recipe.frameStyle);
  std::string backing = "none";
  if (reader.Read("backing", backing)) {
    if (backing == "none") recipe.backing = SpriteRecipe::Backing::None;
    else if (backing == "circle") recipe.backing = SpriteRecipe::Backing::Circle;
    else if (backing == "rounded") recipe.backing = SpriteRecipe::Backing::Rounded;
    else if (backing == "square") recipe.backing = SpriteRecipe::Backing::Square;
    else reader.Fail("backing", "expected none, circle, rounded or square");
  }
  if (reader.ok() && (recipe.size <= 0.0f || recipe.size > 4096.0f)) reader.Fail("size", "must be between 0 and 4096");
  // A frameStyle alone does not count, although Framed would later give the picture a backing.
  if (reader.ok() && recipe.icon.empty() && recipe.emoji.empty() && recipe.backing == SpriteRecipe::Backing::None)
    reader.Fail("icon", "a picture needs an icon, an emoji or a backing shape");
  return reader.ok();
}

// Has to list every field ReadRecipe reads, because LoadCatalog rejects the names that are not in
// it. Patterns add their own three to a copy.
const std::vector<std::string> kRecipeFields{"icon",    "emoji",        "size",       "emojiScale", "tint",
                                             "backing", "backingColor", "frameColor", "frameWidth", "frameStyle"};

// A recipe in its frame style: the style's backing and rim replace the recipe's own.
SpriteRecipe Framed(SpriteRecipe recipe) {
  // Works on a copy, so the catalogue's recipe stays as it was read.
  if (recipe.frameStyle.empty()) return recipe;
  std::string error;
  Styles& styles = Styles::Shared();
  // A load error is printed, but the lookup still goes on with whatever styles there are.
  if (!styles.EnsureLoaded(error)) std::fprintf(stderr, "yorunagi: %s\n", error.c_str());
  const PictureFrame* frame = styles.FindPictureFrame(recipe.frameStyle);
  if (frame == nullptr) {
    static bool said = false;
    // Said once per run, for the first unknown style only; later ones silently keep their own
    // backing and rim.
    if (!std::exchange(said, true))
      std::fprintf(stderr, "yorunagi: %s has no picture frame \"%s\"\n", Styles::kPath, recipe.frameStyle.c_str());
    return recipe;
  }
  // The rim is drawn around a backing, so a bare picture gets a rounded one for the style to show
  // on.
  if (recipe.backing == SpriteRecipe::Backing::None) recipe.backing = SpriteRecipe::Backing::Rounded;
  recipe.backingColor = frame->backingTop;
  // A style without a bottom colour uses its top colour at both ends, which gives a flat backing.
  recipe.backingBottom = frame->backingBottom.a > 0.0f ? frame->backingBottom : frame->backingTop;
  recipe.frameColor = frame->frame;
  recipe.frameWidth = frame->frameWidth;
  return recipe;
}

}  // namespace

// Reads everything into local containers first and adds it to the catalogue only when the whole
// file is good, so a broken file changes nothing.
bool SpriteCatalog::LoadCatalog(const std::string& jsonText, const std::string& displayName, std::string& error) {
  // The last argument turns exceptions off; bad text comes back as a discarded value instead.
  const auto parsed = nlohmann::json::parse(jsonText, nullptr, false);
  if (parsed.is_discarded()) {
    error = displayName + ": not valid JSON";
    return false;
  }
  JsonReader root(parsed, displayName);
  root.RejectUnknown({"sprites", "patterns"});
  std::map<std::string, SpriteRecipe> exact;
  std::vector<Pattern> patterns;
  if (root.ok() && root.Has("sprites")) {
    JsonReader sprites = root.Child("sprites");
    if (sprites.ok()) {
      for (const auto& [path, value] : parsed["sprites"].items()) {
        (void)value;
        JsonReader entry = sprites.Child(path);
        entry.RejectUnknown(kRecipeFields);
        SpriteRecipe recipe;
        if (!ReadRecipe(entry, recipe)) break;
        exact[path] = recipe;
      }
    }
  }
  for (std::size_t i = 0; root.ok() && i < root.ArraySize("patterns"); ++i) {
    JsonReader entry = root.Element("patterns", i);
    auto fields = kRecipeFields;
    fields.insert(fields.end(), {"prefix", "from", "to"});
    entry.RejectUnknown(fields);
    Pattern pattern;
    entry.Read("prefix", pattern.prefix, true);
    entry.Read("from", pattern.from, true);
    entry.Read("to", pattern.to, true);
    // Both ends belong to the range, so from equal to to is allowed and matches one number.
    if (entry.ok() && pattern.to < pattern.from) entry.Fail("to", "must not be below \"from\"");
    if (!ReadRecipe(entry, pattern.recipe)) break;
    patterns.push_back(pattern);
  }
  if (root.ok() && root.Has("patterns") && !parsed["patterns"].is_array()) root.Fail("patterns", "expected a list");
  if (!root.ok()) {
    error = root.error();
    return false;
  }
  // A path named again by a later file replaces the earlier recipe. Patterns work the other way:
  // they are appended and FindRecipe takes the first match, so the earlier one wins.
  for (auto& [path, recipe] : exact) exact_[path] = recipe;
  patterns_.insert(patterns_.end(), patterns.begin(), patterns.end());
  // Forget only the pictures (and misses) the new recipes may change; the rest keep their textures.
  std::erase_if(sprites_, [&](const auto& cached) {
    // Erasing drops only the catalogue's reference. Code still holding the old sprite keeps
    // drawing it until it calls Get again.
    return exact.count(cached.first) > 0 ||
           std::any_of(patterns.begin(), patterns.end(), [&](const Pattern& p) { return p.Matches(cached.first); });
  });
  return true;
}

bool SpriteCatalog::LoadAll(std::string& error) {
  // Set before reading, so a broken catalogue is not read again at every Get.
  loaded_ = true;
  std::error_code ec;
  const std::filesystem::path folder = Resources::Root() + "/Sprites";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting makes it predictable which file overrides which.
  std::sort(files.begin(), files.end());
  bool allGood = true;
  for (const auto& file : files) {
    const std::string displayName = "Sprites/" + file.filename().string();
    const auto text = Resources::ReadFile(file.string());
    std::string fileError;
    if (!text) fileError = displayName + ": cannot be read";
    if (!text || !LoadCatalog(*text, displayName, fileError)) {
      // Only the first broken file is reported, and the files after it are still loaded.
      if (allGood) error = fileError;
      allGood = false;
    }
  }
  return allGood;
}

bool SpriteCatalog::EnsureLoaded() {
  if (loaded_) return true;
  std::string error;
  if (!LoadAll(error)) std::fprintf(stderr, "yorunagi: %s\n", error.c_str());
  return true;
}

// The pointer leads into the catalogue's own containers, so it must not be kept across a load or
// Clear. Get copies the recipe at once.
const SpriteRecipe* SpriteCatalog::FindRecipe(const std::string& resourcePath) const {
  if (auto it = exact_.find(resourcePath); it != exact_.end()) return &it->second;
  for (const auto& pattern : patterns_)
    if (pattern.Matches(resourcePath)) return &pattern.recipe;
  return nullptr;
}

bool SpriteCatalog::Pattern::Matches(const std::string& resourcePath) const {
  if (resourcePath.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string digits = resourcePath.substr(prefix.size());
  // Nine digits at most, so the largest value, 999999999, fits an int and stoi cannot throw.
  // Leading zeros pass: "007" counts as 7.
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return false;
  const int number = std::stoi(digits);
  return number >= from && number <= to;
}

std::shared_ptr<Sprite> SpriteCatalog::Get(const std::string& resourcePath) {
  // Refused before the cache is touched, so such paths are not remembered as misses.
  if (!Resources::IsSafePath(resourcePath)) return nullptr;
  EnsureLoaded();
  if (auto it = sprites_.find(resourcePath); it != sprites_.end()) return it->second;
  std::shared_ptr<Sprite> sprite;
  if (Resources::Exists(resourcePath, ".png")) {
    // A PNG gets a default recipe: any catalogue recipe for the same path, with its tint and frame
    // style, is ignored.
    sprite = std::make_shared<Sprite>(resourcePath, SpriteRecipe{}, *Resources::Resolve(resourcePath, ".png"));
  } else if (const SpriteRecipe* recipe = FindRecipe(resourcePath)) {
    sprite = std::make_shared<Sprite>(resourcePath, Framed(*recipe));
  }
  sprites_[resourcePath] = sprite;  // remembers misses too
  return sprite;
}

bool SpriteCatalog::Has(const std::string& resourcePath) { return Get(resourcePath) != nullptr; }

// Counts the budget all sprites share, including those made outside this catalogue.
CacheFigures SpriteCatalog::Figures() const { return Sprite::TextureBudgetFigures(); }

// Keeps the sprites themselves, so pointers held elsewhere stay good and draw again with the next
// renderer. Remembered misses are null and skipped.
void SpriteCatalog::ReleaseTextures() {
  for (auto& [path, sprite] : sprites_)
    if (sprite) sprite->ReleaseTexture();
}

void SpriteCatalog::Clear() {
  exact_.clear();
  patterns_.clear();
  sprites_.clear();
  // Makes the next Get read the catalogue files again.
  loaded_ = false;
}

}  // namespace yorunagi::platform
