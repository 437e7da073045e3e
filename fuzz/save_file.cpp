// The save file as it lies on disk: byte-order mark, Base64, cipher, JSON, stored values.
#include "foundation/save/SaveFormat.hpp"
#include "support/FuzzInput.hpp"
#include "support/SaveReading.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parsed = yorunagi::SaveFormat::ParseFileText(yorunagi::fuzz::Text(data, size));
  if (parsed.dictionary) yorunagi::fuzz::ReadEveryValue(*parsed.dictionary);
  return 0;
}
