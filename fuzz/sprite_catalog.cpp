// Sprite catalogue files, then a look-up of every path kind a catalogue can name.
#include "platform/render/Sprite.hpp"
#include "support/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yorunagi::platform::SpriteCatalog catalog;
  std::string error;
  if (catalog.LoadCatalog(yorunagi::fuzz::Text(data, size), "fuzz.json", error)) {
    for (const char* path : {"ItemIcons/item1", "ItemIcons/item20", "Title/Moon", "x", ""}) {
      if (auto sprite = catalog.Get(path)) sprite->size();
    }
  }
  return 0;
}
