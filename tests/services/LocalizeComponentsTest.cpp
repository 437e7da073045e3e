/*
 * Checks that texts and pictures authored in Japanese are swapped for their English forms when the
 * device language is not Japanese. Text tests load a small scene file, while the image test builds
 * its objects in code. In both, the language override must be set before the objects are created,
 * and one frame runs before the result is read.
 */
#include <gtest/gtest.h>

#include "foundation/Localize.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"
#include "services/LocalizeComponents.hpp"

namespace yorunagi {
namespace {

using platform::GameObject;
using platform::SceneManager;

// A title label and a logo authored in Japanese, with their English forms.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {}, "children": [
    {"name": "Label", "rect": {}, "components": [
      {"type": "Text", "text": "はじめる", "fontSize": 30},
      {"type": "LocalizeText", "englishText": "Start", "englishFontSize": 24}]},
    {"name": "Note", "rect": {}, "components": [
      {"type": "Text", "text": "注意", "fontSize": 30},
      {"type": "LocalizeText", "englishText": "Note"}]}
  ]}
]})";

class LocalizeComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::Instance().Reset();
    platform::GameTime::Reset();
    // The scene file names its component types as strings, so both sets must be registered before
    // a scene is built.
    platform::RegisterEngineComponents();
    RegisterLocalizeComponents();
  }
  void TearDown() override {
    // The override is global and would carry over into other tests.
    Localize::SetLanguageOverride(std::nullopt);
    SceneManager::Instance().Reset();
  }
  // The lookup is used unchecked, so the name must exist in the loaded scene.
  static platform::Text* TextOf(const char* name) { return GameObject::Find(name)->GetComponent<platform::Text>(); }
  static void LoadScene() {
    SceneManager::Instance().RegisterBuilder("LocalizeScene", [](std::string& error) {
      return platform::SceneFile::BuildFromText(kScene, "LocalizeScene.json", error);
    });
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("LocalizeScene")) << SceneManager::Instance().LastError();
    SceneManager::Instance().RunFrame(1.0f / 60.0f);
  }
};

TEST_F(LocalizeComponentsTest, EnglishDevicesGetTheEnglishTextAndSize) {
  // French and Chinese stand for languages with no text of their own: they get English too, with
  // or without a region suffix.
  for (const char* language : {"en", "fr_FR", "zh_CN"}) {
    SCOPED_TRACE(language);
    Localize::SetLanguageOverride(language);
    LoadScene();
    EXPECT_EQ(TextOf("Label")->text, "Start");
    EXPECT_EQ(TextOf("Label")->fontSize, 24);
    EXPECT_EQ(TextOf("Note")->text, "Note");
    EXPECT_EQ(TextOf("Note")->fontSize, 30);  // no English size: the authored one stays
    // Clears the swapped scene so that the next language starts again from the authored text.
    SceneManager::Instance().Reset();
  }
}

TEST_F(LocalizeComponentsTest, JapaneseDevicesKeepTheAuthoredText) {
  Localize::SetLanguageOverride("ja");
  LoadScene();
  EXPECT_EQ(TextOf("Label")->text, "はじめる");
  EXPECT_EQ(TextOf("Label")->fontSize, 30);
}

TEST_F(LocalizeComponentsTest, ImageShowsTheEnglishPictureOnlyOnEnglishDevices) {
  // Both sprites have empty recipes, so only their identity differs; the checks below compare the
  // pointers, not the contents.
  const auto japanese = std::make_shared<platform::Sprite>("Title/logo", platform::SpriteRecipe{});
  const auto english = std::make_shared<platform::Sprite>("Title/logo_en", platform::SpriteRecipe{});
  for (const auto& [language, expected] : {std::pair{"ja", japanese}, std::pair{"en", english}}) {
    Localize::SetLanguageOverride(language);
    GameObject* logo = GameObject::Create("Logo");
    logo->EnsureRectTransform();
    logo->AddComponent<platform::Image>()->sprite = japanese;
    logo->AddComponent<LocalizeImage>()->englishSprite = english;
    GameObject* plain = GameObject::Create("Plain");
    plain->EnsureRectTransform();
    plain->AddComponent<platform::Image>()->sprite = japanese;
    // Without an English sprite the authored one must stay, rather than being replaced by null.
    plain->AddComponent<LocalizeImage>();  // no English picture set
    SceneManager::Instance().RunFrame(1.0f / 60.0f);
    EXPECT_EQ(logo->GetComponent<platform::Image>()->sprite, expected) << language;
    EXPECT_EQ(plain->GetComponent<platform::Image>()->sprite, japanese) << language;
    SceneManager::Instance().Reset();
  }
}

}  // namespace
}  // namespace yorunagi
