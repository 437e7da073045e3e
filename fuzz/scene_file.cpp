// Scene and template files through the public loader, with every component the game registers.
#include "app/Registration.hpp"
#include "platform/scene/SceneFile.hpp"
#include "support/FuzzInput.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  yorunagi::RegisterAllComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  yorunagi::platform::SceneFile::TemplateFromText(yorunagi::fuzz::Text(data, size), "fuzz.json", error);
  return 0;
}
