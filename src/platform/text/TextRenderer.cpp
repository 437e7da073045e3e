#include "platform/text/TextRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/motion/Utf8Text.hpp"
#include "platform/render/WarmUp.hpp"
#include "platform/text/Fonts.hpp"
#include "platform/text/RichText.hpp"

namespace yorunagi::platform {
namespace {

struct Run {
  std::string text;
  Color color;
};

// One output line; each run is a stretch of one colour. The width is 64-bit so that a very long
// line can be summed and then refused by the size check instead of overflowing.
struct LaidOutLine {
  std::vector<Run> runs;
  std::int64_t width = 0;
};

// Beyond these a style is broken data: lines ten line heights apart, or a wrap width wider
// than any screen, would only overflow the pixel sizes.
constexpr float kMaxLineSpacing = 10.0f;
constexpr float kMaxWrapWidth = 1 << 20;
// No renderer takes a texture larger than this on a side; a larger text is not drawn.
constexpr std::int64_t kMaxSurfaceSide = 8192;

int WrapLimit(const TextStyle& style) {
  // 0 stands for no wrapping. The negated test also sends NaN here, and the cap below keeps the
  // cast to int in range even for infinity.
  if (!(style.wrapWidth > 0)) return 0;
  return static_cast<int>(std::floor(std::min(style.wrapWidth, kMaxWrapWidth)));
}

// Pixels from one line to the next: at least one, at most ten line heights.
int LineSkip(TTF_Font* font, float lineSpacing) {
  // NaN would pass through the clamp, so a non-finite spacing counts as 1. A font skip of 30 with
  // spacing 1.2 gives 36 pixels.
  const float spacing = std::isfinite(lineSpacing) ? std::clamp(lineSpacing, 0.0f, kMaxLineSpacing) : 1.0f;
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * spacing)));
}

// Next code point of UTF-8 text; bad bytes come out as U+FFFD, one byte at a time.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i) {
  const std::size_t length = Utf8Text::SequenceLength(s, i);
  if (length == 0) {
    // Stepping over the bad byte keeps the caller's loop moving forward.
    ++i;
    return 0xfffd;
  }
  const auto lead = static_cast<unsigned char>(s[i]);
  // The mask keeps the payload bits of the lead byte: for length 3 it is 0x0f. Bytes E3 81 82 give
  // 3, then 0xC1, then 0x3042.
  std::uint32_t cp = length == 1 ? lead : lead & (0x7fu >> length);
  for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3fu);
  i += length;
  return cp;
}

int Advance(TTF_Font* font, std::uint32_t cp) {
  int advance = 0;
  // A glyph without metrics counts as zero wide, so it never causes a line break.
  if (TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0) return 0;
  return advance;
}

// Measures the run as a whole, as it will be drawn, so kerning counts; the result can differ from
// the sum of the single advances.
int RunWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Japanese line breaking: a closing mark, a small kana or a long-vowel mark never begins a line
// and an opening bracket never ends one.
bool NoLineStart(std::uint32_t cp) {
  static constexpr std::u32string_view kMarks =
      U"。、，．・：；？！ー…‥〜）」』】〕〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
  return kMarks.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}

bool NoLineEnd(std::uint32_t cp) {
  static constexpr std::u32string_view kMarks = U"（「『【〔〈《";
  return kMarks.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}

// A break between characters may not separate these marks from the character beside them.
template <class Glyphs>
bool BreaksMarks(const Glyphs& glyphs, std::size_t at) {
  return NoLineStart(glyphs[at].cp) || NoLineEnd(glyphs[at - 1].cp);
}

// A paragraph's last line of one or two letters (marks not counted) reads as an orphan, e.g. a
// lone "す。"; it is given this many letters from the line before, when that line keeps as many.
constexpr std::size_t kOrphanLetters = 2;
constexpr std::size_t kTailLetters = 4;

template <class Glyphs>
std::size_t LettersFrom(const Glyphs& glyphs, std::size_t at) {
  std::size_t letters = 0;
  for (std::size_t g = at; g < glyphs.size(); ++g)
    if (!NoLineStart(glyphs[g].cp)) ++letters;
  return letters;
}

// The break of a line [begin, end) moved back so the rest, when it is the paragraph's last line,
// is no orphan; `end` itself when it is not one or no better break fits.
template <class Glyphs>
std::size_t BreakBeforeOrphan(const Glyphs& glyphs, std::size_t begin, std::size_t end, int limit) {
  std::int64_t rest = 0;
  for (std::size_t g = end; g < glyphs.size(); ++g) rest += glyphs[g].advance;
  if (rest > limit || LettersFrom(glyphs, end) > kOrphanLetters) return end;
  std::size_t at = end;
  while (at > begin && LettersFrom(glyphs, at) < kTailLetters) --at;
  while (at > begin + 1 && BreaksMarks(glyphs, at)) --at;
  if (at < begin + kTailLetters || BreaksMarks(glyphs, at)) return end;
  for (std::size_t g = at; g < end; ++g) rest += glyphs[g].advance;
  return rest <= limit ? at : end;
}

// Splits rich-text lines into lines no wider than wrapWidth: at the last space when the line
// has one, else between characters (Japanese has no spaces), moving the break back past marks
// that may not stand at a line's start or end, and before a last line that would be an orphan.
std::vector<LaidOutLine> Layout(TTF_Font* font, const std::string& text, const TextStyle& style) {
  std::vector<RichText::Line> parsed;
  if (style.richText) {
    parsed = RichText::Parse(text, style.color);
  } else {
    parsed.emplace_back();
    std::size_t start = 0;
    while (true) {
      const std::size_t nl = text.find('\n', start);
      const std::string piece = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      if (!piece.empty()) parsed.back().push_back({piece, style.color});
      if (nl == std::string::npos) break;
      parsed.emplace_back();
      start = nl + 1;
    }
  }
  std::vector<LaidOutLine> out;
  const int limit = WrapLimit(style);
  for (const auto& line : parsed) {
    struct Glyph {
      std::string bytes;
      Color color;
      int advance;
      std::uint32_t cp;
    };
    std::vector<Glyph> glyphs;
    for (const auto& span : line) {
      for (std::size_t i = 0; i < span.text.size();) {
        const std::size_t start = i;
        const std::uint32_t cp = NextCodePoint(span.text, i);
        glyphs.push_back({span.text.substr(start, i - start), span.color, Advance(font, cp), cp});
      }
    }
    std::size_t begin = 0;
    do {
      std::size_t end = begin;
      std::int64_t width = 0;
      std::size_t lastSpace = std::string::npos;
      while (end < glyphs.size()) {
        if (limit > 0 && width + glyphs[end].advance > limit && end > begin) break;
        if (glyphs[end].cp == ' ') lastSpace = end;
        width += glyphs[end].advance;
        ++end;
      }
      std::size_t next = end;
      if (end < glyphs.size() && lastSpace != std::string::npos && lastSpace > begin) {
        end = lastSpace;
        next = lastSpace + 1;
      } else if (end < glyphs.size()) {
        std::size_t kept = end;
        while (kept > begin + 1 && BreaksMarks(glyphs, kept)) --kept;
        if (!BreaksMarks(glyphs, kept)) end = next = kept;
        end = next = BreakBeforeOrphan(glyphs, begin, end, limit);
      }
      LaidOutLine laid;
      for (std::size_t g = begin; g < end; ++g) {
        if (laid.runs.empty() || !(laid.runs.back().color == glyphs[g].color))
          laid.runs.push_back({"", glyphs[g].color});
        laid.runs.back().text += glyphs[g].bytes;
      }
      for (const auto& run : laid.runs) laid.width += RunWidth(font, run.text);
      out.push_back(std::move(laid));
      begin = next;
    } while (begin < glyphs.size());
  }
  return out;
}

// Straight-alpha "over" of src onto dst at (x, y); both ARGB8888.
void BlendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  SDL_LockSurface(src);
  SDL_LockSurface(dst);
  for (int sy = 0; sy < src->h; ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= dst->h) continue;
    const auto* srow =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + sy * src->pitch);
    auto* drow = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + dy * dst->pitch);
    for (int sx = 0; sx < src->w; ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= dst->w) continue;
      const std::uint32_t s = srow[sx];
      const float sa = static_cast<float>(s >> 24) / 255.0f;
      // Skipping clear pixels also keeps oa above zero for the division below.
      if (sa <= 0.0f) continue;
      const std::uint32_t d = drow[dx];
      const float da = static_cast<float>(d >> 24) / 255.0f;
      // Source alpha 51 (0.2) over an opaque pixel gives oa 1, and a channel of 255 over 0 becomes
      // 51. Over a fully clear pixel the division by oa returns the source colour unchanged, so
      // soft glyph edges do not darken.
      const float oa = sa + da * (1.0f - sa);
      auto channel = [&](int shift) {
        const float sc = static_cast<float>((s >> shift) & 0xff), dc = static_cast<float>((d >> shift) & 0xff);
        return static_cast<std::uint32_t>(std::lround((sc * sa + dc * da * (1.0f - sa)) / oa)) & 0xff;
      };
      drow[dx] = (static_cast<std::uint32_t>(std::lround(oa * 255.0f)) << 24) | (channel(16) << 16) |
                 (channel(8) << 8) | channel(0);
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(src);
}

// Draws the glyphs at alpha 255 whatever color.a holds. When rendering or conversion fails, the
// target stays as it was.
void BlitRun(TTF_Font* font, const std::string& text, Color color, SDL_Surface* target, int x, int y) {
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), {color.R8(), color.G8(), color.B8(), 255});
  if (glyphs == nullptr) return;
  // BlendOver reads whole 32-bit pixels with alpha in the top byte, so the glyphs must be in this
  // format.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(glyphs);
  if (argb == nullptr) return;
  BlendOver(argb, target, x, y);
  SDL_FreeSurface(argb);
}

// The pixel size a laid-out text takes, outline included.
struct Extent {
  std::int64_t width = 0;
  std::int64_t height = 0;
  int lineSkip = 1;
};

// Needs at least one line, which Layout guarantees; with none, size() - 1 would wrap around. Three
// lines with skip 36, font height 40 and outline 2 are 2 * 36 + 40 + 4 = 116 pixels high.
Extent Measured(TTF_Font* font, const std::vector<LaidOutLine>& lines, const TextStyle& style, int outline) {
  Extent extent;
  for (const auto& line : lines) extent.width = std::max(extent.width, line.width);
  extent.width += 2 * outline;
  extent.lineSkip = LineSkip(font, style.lineSpacing);
  extent.height = static_cast<std::int64_t>(extent.lineSkip) * static_cast<std::int64_t>(lines.size() - 1) +
                  TTF_FontHeight(font) + 2 * outline;
  return extent;
}

}  // namespace

TextRenderer::TextRenderer()
    : cache_(kDefaultBudget,
             [](Entry& entry) {
               if (entry.rendered.texture != nullptr) SDL_DestroyTexture(entry.rendered.texture);
             }),
      registration_(CacheRegistry::Register("texts", [this] { return cache_.Figures(); })) {}

TextRenderer& TextRenderer::Shared() {
  static TextRenderer renderer;
  return renderer;
}

// The text comes last, after the style fields, so a '|' inside it cannot be mistaken for a field
// separator.
std::string TextRenderer::Key(const std::string& text, const TextStyle& s) {
  char style[160];
  std::snprintf(style, sizeof style, "%d|%02x%02x%02x|%d|%.3f|%.1f|%d|%d|%02x%02x%02x%02x|", s.fontSize, s.color.R8(),
                s.color.G8(), s.color.B8(), static_cast<int>(s.align), s.lineSpacing, s.wrapWidth, s.richText ? 1 : 0,
                s.outlineWidth, s.outlineColor.R8(), s.outlineColor.G8(), s.outlineColor.B8(), s.outlineColor.A8());
  return style + text;
}

// The caller owns the returned surface and must free it. Null means there is nothing to draw:
// empty text, no font, no visible width, a side over the limit or a failed allocation.
SDL_Surface* TextRenderer::RenderSurface(const std::string& text, const TextStyle& style) {
  if (text.empty()) return nullptr;
  TTF_Font* font = Fonts::Text(style.fontSize);
  if (font == nullptr) return nullptr;
  const int outline = std::clamp(style.outlineWidth, 0, 16);
  TTF_Font* outlineFont = outline > 0 ? Fonts::Text(style.fontSize, outline) : nullptr;
  const auto lines = Layout(font, text, style);
  const Extent extent = Measured(font, lines, style, outline);
  // Checked while the sizes are still 64-bit, so the casts to int below cannot lose anything.
  if (extent.width <= 2 * outline || extent.width > kMaxSurfaceSide || extent.height > kMaxSurfaceSide) return nullptr;
  const int width = static_cast<int>(extent.width);
  const int height = static_cast<int>(extent.height);
  const int lineSkip = extent.lineSkip;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  SDL_FillRect(surface, nullptr, 0);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const auto& line = lines[l];
    const int lineWidth = static_cast<int>(line.width);
    int x = 0;
    // Lines are aligned inside the outline margins: width 104, outline 2 and a line of 60 give x =
    // (104 - 4 - 60) / 2 = 20.
    if (style.align == TextStyle::HorizontalAlign::Center) x = (width - 2 * outline - lineWidth) / 2;
    if (style.align == TextStyle::HorizontalAlign::Right) x = width - 2 * outline - lineWidth;
    const int y = static_cast<int>(l) * lineSkip;
    // The outline of the whole line is drawn before any fill, so one run's outline cannot cover
    // the fill of its neighbour.
    if (outlineFont != nullptr) {
      int ox = x;
      for (const auto& run : line.runs) {
        if (run.color.a > 0.0f) BlitRun(outlineFont, run.text, style.outlineColor, surface, ox, y);
        // Advances by the width in the plain font, not the outlined one, so that outline and fill
        // stay in step.
        ox += RunWidth(font, run.text);
      }
    }
    // The fill is shifted by the outline width because an outlined glyph reaches that far beyond
    // the plain one on each side.
    for (const auto& run : line.runs) {
      // A fully transparent run keeps its place in the layout and draws nothing.
      if (run.color.a > 0.0f) BlitRun(font, run.text, run.color, surface, x + outline, y + outline);
      x += RunWidth(font, run.text);
    }
  }
  return surface;
}

const TextRenderer::Rendered& TextRenderer::Get(SDL_Renderer* renderer, const std::string& text,
                                                const TextStyle& style) {
  static const Rendered kEmpty;
  if (text.empty() || renderer == nullptr) return kEmpty;
  const std::string key = Key(text, style);
  if (Entry* kept = cache_.Find(key)) {
    if (kept->renderer == renderer) {
      kept->lastUsedFrame = frame_;
      return kept->rendered;
    }
    cache_.Erase(key);
  }
  if (!WarmUp::HasTime()) return kEmpty;  // warming the next screen: the rest waits for the next frame
  Entry entry;
  entry.renderer = renderer;
  entry.lastUsedFrame = frame_;
  if (SDL_Surface* surface = RenderSurface(text, style)) {
    entry.rendered.texture = SDL_CreateTextureFromSurface(renderer, surface);
    entry.rendered.width = surface->w;
    entry.rendered.height = surface->h;
    if (entry.rendered.texture != nullptr) SDL_SetTextureBlendMode(entry.rendered.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
  }
  ++builds_;
  const std::size_t bytes = entry.rendered.texture != nullptr ? static_cast<std::size_t>(entry.rendered.width) *
                                                                    static_cast<std::size_t>(entry.rendered.height) * 4
                                                              : 0;
  const Entry* kept = cache_.Put(key, entry, bytes);
  return kept != nullptr ? kept->rendered : kEmpty;  // larger than the whole budget: not drawn
}

// Uses the same layout and extent as RenderSurface, so the size matches the drawn surface, outline
// included. The surface size limit is not applied here.
Vector2 TextRenderer::Measure(const std::string& text, const TextStyle& style) {
  TTF_Font* font = text.empty() ? nullptr : Fonts::Text(style.fontSize);
  if (font == nullptr) return {};
  const int outline = std::clamp(style.outlineWidth, 0, 16);
  const Extent extent = Measured(font, Layout(font, text, style), style, outline);
  return {static_cast<float>(extent.width), static_cast<float>(extent.height)};
}

void TextRenderer::EndFrame(int maxIdleFrames) {
  ++frame_;
  if (frame_ % 60 != 0) return;
  cache_.EraseIf([this, maxIdleFrames](const std::string&, const Entry& entry) {
    return frame_ - entry.lastUsedFrame > maxIdleFrames;
  });
}

void TextRenderer::Clear() { cache_.Clear(); }

}  // namespace yorunagi::platform
