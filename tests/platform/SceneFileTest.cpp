#include <gtest/gtest.h>

#include <string>

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/ScrollView.hpp"
#include "platform/widgets/Text.hpp"
#include "support/SceneDriver.hpp"

namespace yorunagi::platform {
namespace {

// A controller with values and references set up in the scene, and a button handler.
class Controller : public ComponentOf<Controller> {
 public:
  Text* label = nullptr;
  GameObject* window = nullptr;
  std::vector<Image*> icons;
  int capacity = 0;
  std::vector<int> rates;
  int lastArgument = -1;
  void OnOpen(int argument) {
    lastArgument = argument;
    if (window) window->SetActive(true);
    if (label) label->text = "opened " + std::to_string(argument);
  }
};

void RegisterController() {
  ComponentRegistry::Register<Controller>("TestController", [](Controller& c, SceneFields& f) {
    f.ComponentRef("label", &Controller::label);
    f.Object("window", &Controller::window);
    f.ComponentRefs("icons", &Controller::icons);
    f.Value("capacity", c.capacity);
    f.Value("rates", c.rates);
  });
  ComponentRegistry::Handler<Controller>("TestController", "OnOpen", &Controller::OnOpen);
}

std::string Scene(const std::string& controllerExtra = "", const std::string& labelExtra = "") {
  return R"({"objects": [
    {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
      {"name": "Label", "rect": {"sizeDelta": [400, 60]}, "components": [{"type": "Text", "text": "closed")" +
         labelExtra + R"(}]},
      {"name": "Icon1", "rect": {}, "components": [{"type": "Image", "sprite": "Title/Moon"}]},
      {"name": "Icon2", "rect": {}, "components": [{"type": "Image"}]},
      {"name": "Window", "active": false, "rect": {}},
      {"name": "OpenButton", "rect": {"anchoredPosition": [0, -200], "sizeDelta": [200, 80]}, "components": [
        {"type": "Image"},
        {"type": "Button", "onClick": [{"object": "Controller", "method": "OnOpen", "arg": 3}]}]}
    ]},
    {"name": "Controller", "components": [{"type": "TestController", "label": "Label", "window": "Canvas/Window",
      "icons": ["Icon1", "Icon2"], "capacity": 40, "rates": [10, 20])" +
         controllerExtra + R"(}]}
  ]})";
}

TEST(SceneFileTest, BuildsTreeBindsFieldsAndHandlers) {
  test_support::SceneDriver driver;
  RegisterController();
  ASSERT_TRUE(driver.LoadFromText(Scene()));
  auto* controller = driver.Get<Controller>("Controller");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->label, driver.Get<Text>("Label"));
  EXPECT_EQ(controller->window, driver.Find("Window"));
  ASSERT_EQ(controller->icons.size(), 2u);
  EXPECT_EQ(controller->icons[1], driver.Get<Image>("Icon2"));
  EXPECT_EQ(controller->icons[0]->spritePath(), "Title/Moon");
  EXPECT_EQ(controller->capacity, 40);
  EXPECT_EQ(controller->rates, (std::vector<int>{10, 20}));
  EXPECT_FALSE(driver.IsVisible("Window"));

  ASSERT_TRUE(driver.Click("OpenButton"));
  EXPECT_EQ(controller->lastArgument, 3);
  EXPECT_EQ(driver.TextOf("Label"), "opened 3");
  EXPECT_TRUE(driver.IsVisible("Window"));
}

TEST(SceneFileTest, BrokenFilesNameFileAndFieldAndKeepTheLoadedScene) {
  test_support::SceneDriver driver;
  RegisterController();
  ASSERT_TRUE(driver.LoadFromText(Scene(), "good.json"));
  struct Case {
    std::string json;
    std::string expected;
  };
  const Case cases[] = {
      {"{\"objects\": [", "bad.json: not valid JSON"},
      {"{}", "bad.json: field \"objects\": missing"},
      {"{\"objects\": [{\"tag\": \"x\"}]}", "bad.json: field \"objects[0].name\": missing"},
      {"{\"objects\": [{\"name\": \"A\", \"colour\": 1}]}", "bad.json: field \"objects[0].colour\": unknown field"},
      {Scene(", \"capacity\": \"forty\""), "field \"objects[1].components[0].capacity\": expected a whole number"},
      {Scene(", \"capacty\": 4"), "field \"objects[1].components[0].capacty\": unknown field of TestController"},
      {Scene(", \"window\": \"Nowhere\""), "field \"objects[1].components[0].window\": no object named \"Nowhere\""},
      {Scene("", ", \"alignment\": \"Middle\""), "children[0].components[0].alignment\": unknown alignment \"Middle\""},
      {Scene("", ", \"fontSize\": 0"), "components[0].fontSize\": must be between 4 and 400"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "field \"objects[0].components[0].type\": unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A", "rect": {"sizeDelta": [1]}}]})", "field \"objects[0].rect.sizeDelta\": expected [x, y]"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "Nothing/Here"}]}]})",
       "no picture \"Nothing/Here\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "../../etc/passwd"}]}]})",
       "no picture \"../../etc/passwd\""},
  };
  for (const Case& k : cases) {
    EXPECT_FALSE(driver.LoadFromText(k.json, "bad.json")) << k.json;
    EXPECT_NE(SceneManager::Instance().LastError().find(k.expected), std::string::npos)
        << "got: " << SceneManager::Instance().LastError() << "\nwanted: " << k.expected;
    EXPECT_EQ(SceneManager::Instance().ActiveSceneName(), "(text) good.json");
    EXPECT_NE(driver.Find("OpenButton"), nullptr);
  }
  // A tree nested thousands deep is refused, not followed until the stack runs out.
  std::string deep = "{\"objects\": [";
  for (int i = 0; i < 5000; ++i) deep += "{\"name\": \"n\", \"children\": [";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  deep += "]}";
  EXPECT_FALSE(driver.LoadFromText(deep, "deep.json"));
  EXPECT_NE(SceneManager::Instance().LastError().find("nested deeper than 64"), std::string::npos)
      << SceneManager::Instance().LastError();
}

TEST(SceneFileTest, TemplatesInstantiateWithReferencesInsideTheCopy) {
  test_support::SceneDriver driver;
  RegisterController();
  std::string error;
  auto tmpl = SceneFile::TemplateFromText(R"({"objects": [{"name": "Enemy", "rect": {}, "children": [
      {"name": "Label", "rect": {}, "components": [{"type": "Text"}]}],
      "components": [{"type": "TestController", "label": "Label"}]}]})",
                                          "EnemyObjects/Test.json", error);
  ASSERT_NE(tmpl, nullptr) << error;
  GameObject* first = GameObject::Instantiate(*tmpl);
  GameObject* second = GameObject::Instantiate(*tmpl);
  EXPECT_EQ(first->GetComponent<Controller>()->label, first->FindChild("Label")->GetComponent<Text>());
  EXPECT_EQ(second->GetComponent<Controller>()->label, second->FindChild("Label")->GetComponent<Text>());
  EXPECT_EQ(SceneFile::TemplateFromText(R"({"objects": []})", "Empty.json", error), nullptr);
  EXPECT_NE(error.find("exactly one root"), std::string::npos);
  EXPECT_EQ(SceneFile::LoadTemplate("../outside", error), nullptr);
}

TEST(SceneFileTest, ShippedCataloguesAndGalleryLoadAndLayoutGroupsArrange) {
  test_support::SceneDriver driver;
  std::string error;
  SpriteCatalog::Shared().Clear();
  EXPECT_TRUE(SpriteCatalog::Shared().LoadAll(error)) << error;
  // Game scenes name game components, which the app's tests load; the gallery has engine ones only.
  ASSERT_TRUE(driver.Load("WidgetGalleryScene"));
  // Twelve 56 px rows, 8 px apart, 10 px padding: the list content grows to hold them.
  auto* content = driver.Find("ListContent")->rectTransform();
  EXPECT_FLOAT_EQ(content->Size().y, 12 * 56 + 11 * 8 + 2 * 10);
  EXPECT_FLOAT_EQ(driver.Get<ScrollView>("List")->ScrollRange().y, content->Size().y - 560);
  EXPECT_EQ(driver.Find("Row3")->rectTransform()->anchoredPosition, (Vector2{10, -(10 + 2 * (56 + 8))}));
  // A 380 px wide grid of 110 px cells, 10 px apart, 15 px padding: three columns.
  EXPECT_EQ(driver.Find("Cell3")->rectTransform()->anchoredPosition, (Vector2{15, -(15 + 110 + 10)}));
  EXPECT_EQ(driver.Find("Cell5")->rectTransform()->anchoredPosition, (Vector2{15 + 2 * 120, -(15 + 120)}));
  // A hidden row leaves no gap.
  driver.Find("Row2")->SetActive(false);
  driver.Frames(1);
  EXPECT_EQ(driver.Find("Row3")->rectTransform()->anchoredPosition, (Vector2{10, -(10 + 56 + 8)}));
}

}  // namespace
}  // namespace yorunagi::platform
