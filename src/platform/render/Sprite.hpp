#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ByteBudgetLru.hpp"
#include "platform/core/CacheFigures.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace yorunagi::platform {

class Graphics;

// How a picture is made when no PNG replaces it: a vector icon ("set:name", see IconLibrary)
// or a colour-emoji glyph on an optional backing shape drawn by code, or a plain shape.
struct SpriteRecipe {
  enum class Backing { None, Circle, Rounded, Square };
  std::string icon;             // vector source, rasterised at the size drawn; wins over emoji
  std::string emoji;            // UTF-8 glyph(s); empty = shape only
  float size = 128.0f;          // natural size in canvas pixels (square)
  float emojiScale = 0.78f;     // icon or glyph size relative to the picture when there is a backing
  Color tint = Color::White();  // multiplies the icon or glyph
  Backing backing = Backing::None;
  Color backingColor = Color::FromBytes(40, 44, 70);
  Color backingBottom = Color::Clear();  // with a frame style: the backing's gradient to the bottom
  std::string frameStyle;                // a picture frame of UI/Styles.json ("ItemRank3"): backing and rim
  Color frameColor = Color::Clear();     // rim around the backing
  float frameWidth = 0.0f;
};

// A picture by resource path. Textures are made on first draw, so headless runs that never
// draw pay nothing.
class Sprite {
 public:
  Sprite(std::string path, SpriteRecipe recipe, std::string pngFile = "");
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::string& path() const { return path_; }
  const SpriteRecipe& recipe() const { return recipe_; }
  bool IsPng() const { return !pngFile_.empty(); }
  // Natural size in canvas pixels (a PNG's own size once known, else the recipe's size).
  Vector2 size() const;

  // Draws the picture stretched over `rect` (local coordinates of `toCanvas`); `uv` picks the
  // visible part (0..1, v up) for fill amounts.
  void Draw(Graphics& graphics, Rect rect, Color tint, const Affine2D& toCanvas, Rect uv = {0, 0, 1, 1});
  // Releases textures (the renderer is going away).
  void ReleaseTexture();
  // Pixel side of the texture made last (0 before the first draw); a vector picture is made
  // again, larger, when drawn larger than this.
  int TextureSide() const { return textureSide_; }
  // Bytes the texture holds (ARGB), 0 when there is none.
  std::size_t TextureBytes() const;

  // Every picture's texture shares this byte budget: the pictures drawn least recently give
  // theirs back first and make them again when next drawn.
  static constexpr std::size_t kTextureBudgetBytes = std::size_t{32} << 20;
  static CacheFigures TextureBudgetFigures();
  // For tests: a smaller budget gives textures back at once.
  static void SetTextureBudget(std::size_t bytes);

 private:
  using TextureBudget = ByteBudgetLru<Sprite*, Sprite*>;
  static TextureBudget& Budget();
  SDL_Texture* Texture(SDL_Renderer* renderer, int pixelSide);
  SDL_Texture* MakeTexture(SDL_Renderer* renderer, int side);
  void DestroyTexture();
  bool IsVector() const { return !recipe_.icon.empty(); }
  SDL_Surface* Compose(int side) const;
  SDL_Surface* ComposeGlyph() const;
  float BackingRadius(float side) const;

  std::string path_;
  SpriteRecipe recipe_;
  std::string pngFile_;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* textureRenderer_ = nullptr;
  bool textureFailed_ = false;
  int textureSide_ = 0;
  int textureHeight_ = 0;
  Vector2 pngSize_{};
};

// Maps resource paths to pictures: a PNG under assets/ at the same path wins; otherwise a
// recipe from the catalogue files (assets/Sprites/*.json): exact paths first, then prefix
// patterns with a number range ("ItemIcons/item" + 1..20 -> sword).
class SpriteCatalog {
 public:
  static SpriteCatalog& Shared();

  // Reads every catalogue file under assets/Sprites/. False (with `error` naming file and
  // field) when one is broken; the good ones stay loaded.
  bool LoadAll(std::string& error);
  // Reads one catalogue file (JSON text) under a display name.
  bool LoadCatalog(const std::string& jsonText, const std::string& displayName, std::string& error);

  // The picture for a resource path, or nullptr when neither a PNG nor a recipe exists.
  std::shared_ptr<Sprite> Get(const std::string& resourcePath);
  bool Has(const std::string& resourcePath);
  void ReleaseTextures();
  // The pictures' textures as one cache (for --stats and the memory log).
  CacheFigures Figures() const;
  void Clear();

 private:
  struct Pattern {
    std::string prefix;
    int from = 0;
    int to = 0;
    SpriteRecipe recipe;
    // The prefix followed by a number in from..to ("ItemIcons/item7").
    bool Matches(const std::string& resourcePath) const;
  };
  bool EnsureLoaded();
  const SpriteRecipe* FindRecipe(const std::string& resourcePath) const;

  std::map<std::string, SpriteRecipe> exact_;
  std::vector<Pattern> patterns_;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  bool loaded_ = false;
};

}  // namespace yorunagi::platform
