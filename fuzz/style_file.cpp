// The style file: named colours and text styles.
#include "platform/scene/Styles.hpp"
#include "support/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yorunagi::platform::Styles styles;
  std::string error;
  if (styles.LoadFromText(yorunagi::fuzz::Text(data, size), "Styles.json", error)) {
    styles.FindColor("Gold");
    styles.FindTextStyle("Heading");
  }
  return 0;
}
