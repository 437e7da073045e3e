/*
 * Keeps textures already stretched to the size they are drawn at, and hands them out in place of a
 * scaled draw. Find looks a request up by source id, rectangle, size and flip; a miss is noted as
 * a candidate, and a repeat soon after is rendered by Make and stored by Keep. A list in order of
 * use and a map into that list describe the same copies and must change together, along with the
 * pixel total. BeginFrame has to be called once a frame for candidates to age.
 */
#include "platform/render/ScaledCopies.hpp"

#include <functional>

namespace yorunagi::platform {

namespace {

// A copy larger than this share of the budget would push out too much else.
constexpr std::size_t kLargestShare = 4;
// Candidates are dropped when a caller never starts frames.
constexpr std::size_t kMaxCandidates = 8192;

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // Copies are rendered into target textures, so a software renderer without target support does
  // not qualify.
  return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE) != 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

// Restores the renderer's target and clip after a copy is made.
class TargetScope {
 public:
  explicit TargetScope(SDL_Renderer* renderer)
      : renderer_(renderer), target_(SDL_GetRenderTarget(renderer)), clipped_(SDL_RenderIsClipEnabled(renderer)) {
    SDL_RenderGetClipRect(renderer, &clip_);
  }
  ~TargetScope() {
    // The target goes back before the clip, because the clip rectangle is applied to whichever
    // target is current.
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
  }
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* target_;
  SDL_bool clipped_;
  SDL_Rect clip_{};
};

// Restores a texture's blend mode and modulation after it was copied plainly.
class TextureStateScope {
 public:
  explicit TextureStateScope(SDL_Texture* texture) : texture_(texture) {
    SDL_GetTextureBlendMode(texture, &blend_);
    SDL_GetTextureColorMod(texture, &r_, &g_, &b_);
    SDL_GetTextureAlphaMod(texture, &a_);
    // No blending and neutral modulation put the source's raw pixels into the copy. Otherwise its
    // current tint and alpha would be baked in and reused for later draws with other values.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  ~TextureStateScope() {
    SDL_SetTextureBlendMode(texture_, blend_);
    SDL_SetTextureColorMod(texture_, r_, g_, b_);
    SDL_SetTextureAlphaMod(texture_, a_);
  }
  TextureStateScope(const TextureStateScope&) = delete;
  TextureStateScope& operator=(const TextureStateScope&) = delete;

 private:
  SDL_Texture* texture_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
};

}  // namespace

std::size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::uintptr_t>{}(k.source);
  for (const int part : {k.x, k.y, k.w, k.h, k.width, k.height, k.flip})
    h = h * 1099511628211ull ^ static_cast<std::size_t>(static_cast<unsigned>(part));
  return h;
}

ScaledCopies::ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer), enabled_(IsSoftware(renderer)) {}

ScaledCopies::~ScaledCopies() { Clear(); }

void ScaledCopies::Clear() {
  // The list entries hold plain pointers, so the textures must be destroyed before the list is
  // emptied. The made and dropped counters keep running.
  for (const Copy& copy : recent_) SDL_DestroyTexture(copy.found.texture);
  recent_.clear();
  copies_.clear();
  askedNow_.clear();
  askedBefore_.clear();
  pixels_ = 0;
}

void ScaledCopies::SetLimits(Limits limits) {
  // Lowered limits take effect at once, oldest copies first, without waiting for the next Keep.
  limits_ = limits;
  while (!recent_.empty() && (pixels_ > limits_.maxPixels || copies_.size() > limits_.maxCopies)) DropOldest();
}

void ScaledCopies::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) Clear();
}

void ScaledCopies::BeginFrame() {
  // A key first asked for in frame 1 sits in askedBefore_ during frame 2 and is forgotten when
  // frame 3 begins, unless it was asked for again.
  askedBefore_.swap(askedNow_);
  askedNow_.clear();
}

std::uintptr_t ScaledCopies::SourceId(SDL_Texture* source) {
  // Tagged on first use; a texture made later at the same address starts untagged.
  static std::uintptr_t nextId = 0;
  auto id = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(source));
  // SDL starts a texture's user data at null, so 0 means untagged and ids start at 1. The slot
  // must not be used for anything else on textures passed to Find.
  if (id == 0) {
    id = ++nextId;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the tag is a number kept in SDL's pointer slot, never dereferenced
    SDL_SetTextureUserData(source, reinterpret_cast<void*>(id));
  }
  return id;
}

// An empty result tells the caller to draw the source scaled. A returned texture still belongs to
// this cache, and a later Find, Clear or SetLimits may destroy it, so it should be used straight
// away and not stored.
ScaledCopies::Found ScaledCopies::Find(SDL_Texture* source, const SDL_Rect& sourceRect, int width, int height,
                                       int flip) {
  if (!enabled_ || source == nullptr || width <= 0 || height <= 0) return {};
  // Nearest-pixel stretches blend in the same pass, with other rounding than a 1:1 blend.
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(source, &mode) != 0 || mode != SDL_ScaleModeLinear) return {};
  const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // With the default 4194304 pixels the largest copy is 1048576: 1024 x 1024 is accepted, 1025 x
  // 1024 is not.
  if (pixels > limits_.maxPixels / kLargestShare) return {};
  const Key key{SourceId(source), sourceRect.x, sourceRect.y, sourceRect.w, sourceRect.h, width, height, flip};
  if (auto it = copies_.find(key); it != copies_.end()) {
    // Splicing moves the node to the front without invalidating the iterator held in the map.
    recent_.splice(recent_.begin(), recent_, it->second);
    return it->second->found;
  }
  if (!askedNow_.contains(key) && !askedBefore_.contains(key)) {
    // A full set is emptied rather than trimmed; sizes forgotten this way just need one more
    // request.
    if (askedNow_.size() >= kMaxCandidates) askedNow_.clear();
    askedNow_.insert(key);
    return {};  // first sight: maybe a passing size
  }
  const Found found = Make(source, sourceRect, width, height, flip);
  if (found.texture == nullptr) {
    // Disabling also clears the cache, so textures handed out earlier are gone after this.
    SetEnabled(false);  // this renderer cannot make copies: draw everything scaled
    return {};
  }
  Keep(key, found, pixels);
  return found;
}

ScaledCopies::Found ScaledCopies::Make(SDL_Texture* source, const SDL_Rect& sourceRect, int width, int height,
                                       int flip) {
  Found found;
  found.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (found.texture == nullptr) return {};
  bool ok = false;
  {
    // The renderer's own stretch, written unblended: the same pixels a scaled copy blends.
    TargetScope target(renderer_);
    TextureStateScope plain(source);
    if (SDL_SetRenderTarget(renderer_, found.texture) == 0) {
      ok = (flip == 0 ? SDL_RenderCopy(renderer_, source, &sourceRect, nullptr)
                      : SDL_RenderCopyEx(renderer_, source, &sourceRect, nullptr, 0.0, nullptr,
                                         static_cast<SDL_RendererFlip>(flip))) == 0;
      // The read-back takes its pixels from the current target, so it has to happen while the copy
      // is still bound.
      found.opaque = ok && IsOpaque(width, height);
    }
  }
  if (!ok) {
    SDL_DestroyTexture(found.texture);
    return {};
  }
  SDL_SetTextureBlendMode(found.texture, SDL_BLENDMODE_BLEND);
  ++made_;
  return found;
}

bool ScaledCopies::IsOpaque(int width, int height) {
  // The buffer is a member so that its memory is reused from one copy to the next.
  readBack_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // A failed read counts as not opaque, which only costs the caller a blended draw. The pitch is
  // four bytes per pixel.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), width * 4) != 0)
    return false;
  for (const std::uint32_t pixel : readBack_)
    if ((pixel >> 24) != 0xff) return false;
  return true;
}

void ScaledCopies::Keep(const Key& key, Found found, std::size_t pixels) {
  // Room is made before inserting, hence >= for the count here where SetLimits uses >. The key
  // must not be in the map yet; Find calls this only after a miss.
  while (!recent_.empty() && (pixels_ + pixels > limits_.maxPixels || copies_.size() >= limits_.maxCopies))
    DropOldest();
  recent_.push_front({key, found, pixels});
  copies_[key] = recent_.begin();
  pixels_ += pixels;
}

void ScaledCopies::DropOldest() {
  ++dropped_;
  // This refers into the list node, so the node is popped last, after its texture, pixel count and
  // key have been used. The list must not be empty.
  const Copy& oldest = recent_.back();
  SDL_DestroyTexture(oldest.found.texture);
  pixels_ -= oldest.pixels;
  copies_.erase(oldest.key);
  recent_.pop_back();
}

}  // namespace yorunagi::platform
