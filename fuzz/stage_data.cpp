// Stage data as the stage scene reads it: one input is tried as a route-set file and as a
// template (battle, event and end-point layouts, yokai templates), with every component the
// game registers.
#include <nlohmann/json.hpp>

#include "app/Registration.hpp"
#include "platform/scene/SceneFile.hpp"
#include "stage/StageLayouts.hpp"
#include "support/FuzzInput.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  yorunagi::RegisterAllComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = yorunagi::fuzz::Text(data, size);
  std::string error;
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_discarded()) yorunagi::RootChoiceEvent::FromJson(json, "fuzz.json", error);
  yorunagi::platform::SceneFile::TemplateFromText(text, "fuzz.json", error);
  return 0;
}
