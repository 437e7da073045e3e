#include <gtest/gtest.h>

#include <string>

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneFile.hpp"

namespace yorunagi::platform {
namespace {

// A value nested thousands deep in a field is refused with the field named, not written out
// recursively until the stack runs out.
TEST(SceneFileLimitsTest, DeeplyNestedEnumValueFailsTheLoadWithItsField) {
  RegisterEngineComponents();
  for (int depth : {10000, 200000}) {
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    const std::string json =
        R"({"objects": [{"name": "A", "rect": {}, "components": [{"type": "Image", "imageType": )" + nested + "}]}]}";
    std::string error;
    EXPECT_EQ(SceneFile::TemplateFromText(json, "deep.json", error), nullptr);
    EXPECT_NE(error.find("deep.json: field \"objects[0].components[0].imageType\": unknown value a list"),
              std::string::npos)
        << error.substr(0, 300);
  }
}

}  // namespace
}  // namespace yorunagi::platform
