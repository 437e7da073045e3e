// Text layout and drawing. The first line sets the style, the rest is the text:
//   "<size> <line spacing> <wrap width> <align 0-2> <rich 0/1> <outline>\n<text>"
#include <SDL.h>

#include <cstdlib>
#include <sstream>

#include "platform/text/TextRenderer.hpp"
#include "support/FuzzInput.hpp"

namespace {

using yorunagi::platform::TextStyle;

TextStyle ReadStyle(const std::string& header) {
  std::istringstream in(header);
  int size = 28, align = 0, rich = 1, outline = 0;
  float spacing = 1.0f, wrap = 0.0f;
  in >> size >> spacing >> wrap >> align >> rich >> outline;
  TextStyle style;
  // A few sizes only: every size opens a font of its own, which is not what is tested here.
  static constexpr int kSizes[] = {4, 12, 28, 60, 400};
  style.fontSize = kSizes[static_cast<unsigned>(size) % 5];
  style.lineSpacing = spacing;
  style.wrapWidth = wrap;
  style.align = static_cast<TextStyle::HorizontalAlign>(static_cast<unsigned>(align) % 3);
  style.richText = rich != 0;
  style.outlineWidth = outline % 3 == 0 ? 0 : outline;
  return style;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using yorunagi::platform::TextRenderer;
  const std::string input = yorunagi::fuzz::Text(data, size);
  const std::size_t lineEnd = input.find('\n');
  if (lineEnd == std::string::npos) return 0;
  const TextStyle style = ReadStyle(input.substr(0, lineEnd));
  const std::string text = input.substr(lineEnd + 1);
  const auto measured = TextRenderer::Shared().Measure(text, style);
  if (!(measured.x >= 0 && measured.y >= 0)) std::abort();
  // Layout groups place text by its measure: it must be the size that is drawn.
  if (SDL_Surface* surface = TextRenderer::RenderSurface(text, style)) {
    const bool same = measured.x == static_cast<float>(surface->w) && measured.y == static_cast<float>(surface->h);
    SDL_FreeSurface(surface);
    if (!same) std::abort();
  }
  return 0;
}
