/*
 * Feeds scene, template and style JSON to the loader and checks the object trees, references,
 * handlers and error messages that result. The fixture registers the test controllers, the
 * template texts and a small style set before each test, and drops the templates and styles
 * afterwards because they are held in shared state. Scene() builds the common scene and leaves
 * places where a test can splice in extra or wrong fields. Loads through the driver report
 * failures in SceneManager's LastError, while direct SceneFile, Styles and SpriteCatalog calls
 * fill an error string. A component type has to be registered before its handlers, and styles have
 * to be loaded before a scene that names them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Styles.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/LayoutGroup.hpp"
#include "platform/widgets/ScrollView.hpp"
#include "platform/widgets/Text.hpp"
#include "support/SceneDriver.hpp"

namespace yorunagi::platform {
namespace {

// A value written in a form of its own ("3-7"), read by the ReadSceneValue beside it.
struct Span {
  int low = 0;
  int high = 0;
};
// Leaves the span at its initial 0 and 0 when Read yields no text, so a scene may omit the field;
// the template in the instantiation test does.
void ReadSceneValue(SceneFields& fields, const char* key, Span& span) {
  fields.Mark(key);
  std::string text;
  if (!fields.reader().Read(key, text)) return;
  // sscanf returns the number of conversions: "3-7" gives 2, with low 3 and high 7, while "three"
  // gives 0 and fails the load with this message against the field's path.
  if (std::sscanf(text.c_str(), "%d-%d", &span.low, &span.high) != 2) fields.reader().Fail(key, "expected low-high");
}

// A controller with values and references set up in the scene, and a button handler.
class Controller : public ComponentOf<Controller> {
 public:
  // Required: a null label fails the load as "missing", which the broken-file table checks.
  SCENE_REF(Text, label);
  // May stay null, as in the "Enemy" template, so OnOpen tests it before use.
  SCENE_OPTIONAL_OBJECT(window);
  // Keeps the order of the names in the file, and an empty list is accepted.
  SCENE_REFS(Image, icons);
  SCENE_VALUE(int, capacity);
  SCENE_VALUE(std::vector<int>, rates);
  SCENE_VALUE(Span, span);
  // Starts at -1, which no test passes as an argument, so a handler that did not run cannot be
  // mistaken for one that got 3 or 1.
  int lastArgument = -1;
  // Reached through a button's onClick entry, whose "arg" becomes the argument. It leaves three
  // traces for the tests to read: the stored number, the shown window and the label text, for
  // example "opened 3".
  void OnOpen(int argument) {
    lastArgument = argument;
    if (window) window->SetActive(true);
    if (label) label->text = "opened " + std::to_string(argument);
  }
};

// The same fields read by a reader function, the form a registration's own checks take.
class ListedController : public ComponentOf<ListedController> {
 public:
  // ComponentRef is given no Need in the registration below, and a scene that leaves the label out
  // is refused as "missing".
  Text* label = nullptr;
  GameObject* window = nullptr;
};

// Runs before each test, so the same types and handler are registered repeatedly in one process.
// Register comes before SCENE_HANDLER because naming a handler of an unregistered type throws
// std::logic_error. The handler is then found under the registered name "TestController", not
// under the class name.
void RegisterController() {
  ComponentRegistry::Register<Controller>("TestController");
  SCENE_HANDLER(Controller, OnOpen);
  // The lambda lists the fields by key and member pointer in place of SCENE_ macros in the class.
  // Need::Optional lets the cell template leave "window" out.
  ComponentRegistry::Register<ListedController>("ListedController", [](ListedController&, SceneFields& f) {
    f.ComponentRef("label", &ListedController::label);
    f.Object("window", &ListedController::window, Need::Optional);
  });
}

// The first two arguments are pasted behind the last field of the TestController and Text entries,
// so each must start with a comma. They may repeat a key already there: with ", \"capacity\":
// \"forty\"" the entry holds capacity twice, and the tests count on the later value being the one
// read. The handler argument replaces the object and method pair of the button's onClick entry.
std::string Scene(const std::string& controllerExtra = "", const std::string& labelExtra = "",
                  const std::string& handler = R"("object": "Controller", "method": "OnOpen")") {
  // The error paths in the tests depend on this order: Canvas is objects[0], Controller
  // objects[1], OpenButton children[4] and its Button components[1]. Moving or inserting an entry
  // changes the expected messages. The button also names Controller, which comes later in the
  // file, so references must resolve without regard to order.
  return R"({"objects": [
    {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
      {"name": "Label", "rect": {"sizeDelta": [400, 60]}, "components": [{"type": "Text", "text": "closed")" +
         labelExtra + R"(}]},
      {"name": "Icon1", "rect": {}, "components": [{"type": "Image", "sprite": "Title/Moon"}]},
      {"name": "Icon2", "rect": {}, "components": [{"type": "Image"}]},
      {"name": "Window", "active": false, "rect": {}},
      {"name": "OpenButton", "rect": {"anchoredPosition": [0, -200], "sizeDelta": [200, 80]}, "components": [
        {"type": "Image"},
        {"type": "Button", "onClick": [{)" +
         handler + R"(, "arg": 3}]}]}
    ]},
    {"name": "Controller", "components": [{"type": "TestController", "label": "Label", "window": "Canvas/Window",
      "icons": ["Icon1", "Icon2"], "capacity": 40, "rates": [10, 20], "span": "3-7")" +
         controllerExtra + R"(}]}
  ]})";
}

// Must stay out of the registry, since two tests of missing registration depend on that.
class Unregistered : public ComponentOf<Unregistered> {
 public:
  // Exists so that SCENE_HANDLER compiles for this class and the failure shows up at run time.
  void OnOpen() {}
};

// Refers to a component type no registration knows.
class Pointing : public ComponentOf<Pointing> {
 public:
  SCENE_REF(Unregistered, other);
};

// Fields and a handler several controllers share, declared once in a base of theirs.
class SharedPart : public Component {
 public:
  using SceneSelf = SharedPart;
  // Required like a label declared in the class itself. OnShared dereferences it without a check
  // and relies on the load failing when it is missing.
  SCENE_REF(Text, sharedLabel);
  void OnShared() { sharedLabel->text = "shared"; }
};
// Passing SharedPart as the second argument puts it between Hosting and the component base, so a
// scene entry of type "Hosting" sets sharedLabel as well as own.
class Hosting : public ComponentOf<Hosting, SharedPart> {
 public:
  SCENE_VALUE(int, own);
};

// A small cell template, and one that places itself.
void RegisterTestTemplates() {
  // The root refers to its child by the plain name "Label", which lets the tests check that each
  // use binds to its own copy. Gold and Body come from kStyles, so a scene using this template
  // needs those styles loaded.
  SceneFile::RegisterTemplateText("Test/Cell", R"({"objects": [{"name": "Cell", "rect": {"sizeDelta": [100, 40]},
    "components": [{"type": "Image", "color": "Gold"}, {"type": "ListedController", "label": "Label"}],
    "children": [
      {"name": "Label", "rect": {}, "components": [{"type": "Text", "text": "cell", "style": "Body"}]},
      {"name": "Icon", "rect": {}, "components": [{"type": "Image"}]}]}]})");
  // Contains itself. Registering the text succeeds; the cycle is reported when a scene uses the
  // template, as "Test/Loop -> Test/Loop".
  SceneFile::RegisterTemplateText("Test/Loop",
                                  R"({"objects": [{"name": "Loop", "children": [{"template": "Test/Loop"}]}]})");
}

// The restyling test finds "#f0c040ff" in this text and replaces its nine characters, so that
// value should appear here once and keep its length.
constexpr const char* kStyles = R"({"colors": {"Gold": "#f0c040ff", "Ink": "#101010ff"},
  "textStyles": {"Body": {"fontSize": 20, "color": "Ink"}, "Heading": {"fontSize": 48, "color": "Gold", "outlineWidth": 2}}})";

class SceneFileTest : public ::testing::Test {
 protected:
  // An ASSERT that fails here keeps the test body from running, so a broken style text shows up as
  // itself and not as a series of missing colours.
  void SetUp() override {
    RegisterController();
    RegisterTestTemplates();
    std::string error;
    ASSERT_TRUE(Styles::Shared().LoadFromText(kStyles, "TestStyles.json", error)) << error;
  }
  // Clears what would otherwise carry over into the next test through shared state. Component
  // registrations are left in place, and a test that fills the sprite catalogue clears that
  // itself.
  void TearDown() override {
    SceneFile::ClearTemplateTexts();
    Styles::Shared().Reset();
  }
  // GoogleTest constructs a new fixture for each test, so each one starts with its own driver.
  test_support::SceneDriver driver;
};

TEST_F(SceneFileTest, BuildsTreeBindsFieldsAndHandlers) {
  ASSERT_TRUE(driver.LoadFromText(Scene()));
  auto* controller = driver.Get<Controller>("Controller");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->label, driver.Get<Text>("Label"));
  // The scene gives the path "Canvas/Window" while the driver looks up the bare name. Both must
  // lead to the same object, even though it is inactive.
  EXPECT_EQ(controller->window, driver.Find("Window"));
  // ASSERT rather than EXPECT, because the next lines index into the list.
  ASSERT_EQ(controller->icons.size(), 2u);
  EXPECT_EQ(controller->icons[1], driver.Get<Image>("Icon2"));
  EXPECT_EQ(controller->icons[0]->spritePath(), "Title/Moon");
  EXPECT_EQ(controller->capacity, 40);
  EXPECT_EQ(controller->rates, (std::vector<int>{10, 20}));
  EXPECT_EQ(controller->span.high, 7);
  EXPECT_FALSE(driver.IsVisible("Window"));

  // The click runs the whole chain: the button's onClick entry, the handler found on Controller,
  // then OnOpen with 3. The window starts inactive, so its becoming visible proves that the
  // handler reached the bound object.
  ASSERT_TRUE(driver.Click("OpenButton"));
  EXPECT_EQ(controller->lastArgument, 3);
  EXPECT_EQ(driver.TextOf("Label"), "opened 3");
  EXPECT_TRUE(driver.IsVisible("Window"));
}

// A good scene is loaded first, and each later load must fail without disturbing it.
TEST_F(SceneFileTest, BrokenFilesNameFileAndFieldAndKeepTheLoadedScene) {
  ASSERT_TRUE(driver.LoadFromText(Scene(), "good.json"));
  // The expected text is searched for inside the message, so a row may give just the part that
  // matters, without the file name or the start of the path.
  struct Case {
    std::string json;
    std::string expected;
  };
  // Rows built with Scene() change one detail of a scene known to load, so the error can come from
  // that detail alone. Rows with their own JSON hold the smallest tree that shows the mistake.
  // Misspellings such as "capacty" or "Gld" are deliberate and must stay wrong.
  const Case cases[] = {
      {"{\"objects\": [", "bad.json: not valid JSON"},
      {"{}", "bad.json: field \"objects\": missing"},
      {"{\"objects\": [{\"tag\": \"x\"}]}", "bad.json: field \"objects[0].name\": missing"},
      {"{\"objects\": [{\"name\": \"A\", \"colour\": 1}]}", "bad.json: field \"objects[0].colour\": unknown field"},
      {Scene(", \"capacity\": \"forty\""), "field \"objects[1].components[0].capacity\": expected a whole number"},
      {Scene(", \"capacty\": 4"), "field \"objects[1].components[0].capacty\": unknown field of TestController"},
      {Scene(", \"window\": \"Nowhere\""), "field \"objects[1].components[0].window\": no object named \"Nowhere\""},
      // References are required unless declared optional; handlers must exist when the file loads.
      {Scene(", \"label\": null"), "bad.json: field \"objects[1].components[0].label\": missing"},
      {R"({"objects": [{"name": "A", "components": [{"type": "ListedController", "window": "A"}]}]})",
       "bad.json: field \"objects[0].components[0].label\": missing"},
      {Scene("", "", R"("object": "Controller", "method": "OnOpne")"),
       "bad.json: field \"objects[0].children[4].components[1].onClick[0].method\": \"Controller\" has no handler "
       "OnOpne"},
      {Scene("", "", R"("object": "Controler", "method": "OnOpen")"),
       "bad.json: field \"objects[0].children[4].components[1].onClick[0].object\": no object named \"Controler\""},
      {Scene("", "", R"("object": "Controller", "component": "Text", "method": "OnOpen")"),
       "onClick[0].method\": \"Controller\" has no handler Text.OnOpen"},
      {R"({"objects": [{"template": "UI/NoSuchPanel"}]})",
       "bad.json: field \"objects[0].template\": no template \"UI/NoSuchPanel\""},
      {R"({"objects": [{"template": "Test/Loop"}]})",
       "Test/Loop.json: field \"objects[0].children[0].template\": template cycle Test/Loop -> Test/Loop"},
      {R"({"objects": [{"template": "Test/Cell", "overrides": {"Icn": {"active": false}}}]})",
       "bad.json: field \"objects[0].overrides.Icn\": the template has no object \"Icn\""},
      {R"({"objects": [{"template": "Test/Cell", "overrides": {"Label": {"components": {"Text": {"txt": "x"}}}}}]})",
       "bad.json: field \"objects[0].overrides.Label.components.Text.txt\": unknown field of Text"},
      {R"({"objects": [{"template": "Test/Cell", "components": {"Text": {"text": "x"}}}]})",
       "bad.json: field \"objects[0].components.Text\": \"Cell\" has no Text to change"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Text", "color": "Gld"}]}]})",
       "bad.json: field \"objects[0].components[0].color\": no colour \"Gld\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Text", "style": "Headng"}]}]})",
       "bad.json: field \"objects[0].components[0].style\": no text style \"Headng\""},
      {Scene("", ", \"alignment\": \"Middle\""), "children[0].components[0].alignment\": unknown alignment \"Middle\""},
      {Scene("", ", \"fontSize\": 0"), "components[0].fontSize\": must be between 4 and 400"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "field \"objects[0].components[0].type\": unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A", "rect": {"sizeDelta": [1]}}]})",
       "field \"objects[0].rect.sizeDelta\": expected [x, y]"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "Nothing/Here"}]}]})",
       "no picture \"Nothing/Here\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "../../etc/passwd"}]}]})",
       "no picture \"../../etc/passwd\""},
      {Scene(", \"span\": \"three\""), "field \"objects[1].components[0].span\": expected low-high"},
      // The engine's widgets declare their fields like any controller, enums by name.
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "imageType": "Fill"}]}]})",
       "field \"objects[0].components[0].imageType\": unknown value \"Fill\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "LayoutGroup", "direction": 7}]}]})",
       "field \"objects[0].components[0].direction\": unknown value 7"},
      {R"({"objects": [{"name": "A", "components": [{"type": "ScrollView", "vertical": true}]}]})",
       "field \"objects[0].components[0].content\": missing"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Button", "interactble": false}]}]})",
       "field \"objects[0].components[0].interactble\": unknown field of Button"},
  };
  for (const Case& k : cases) {
    EXPECT_FALSE(driver.LoadFromText(k.json, "bad.json")) << k.json;
    EXPECT_NE(SceneManager::Instance().LastError().find(k.expected), std::string::npos)
        << "got: " << SceneManager::Instance().LastError() << "\nwanted: " << k.expected;
    // The scene name and an object from it show that the refused file replaced neither.
    EXPECT_EQ(SceneManager::Instance().ActiveSceneName(), "(text) good.json");
    EXPECT_NE(driver.Find("OpenButton"), nullptr);
  }
  // A tree nested thousands deep is refused, not followed until the stack runs out.
  std::string deep = "{\"objects\": [";
  // Builds 5000 objects, each the single child of the one before, and then closes them in the same
  // number. The JSON itself is well formed, so the refusal has to come from the depth limit of 64
  // and not from a syntax error.
  for (int i = 0; i < 5000; ++i) deep += "{\"name\": \"n\", \"children\": [";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  deep += "]}";
  EXPECT_FALSE(driver.LoadFromText(deep, "deep.json"));
  EXPECT_NE(SceneManager::Instance().LastError().find("nested deeper than 64"), std::string::npos)
      << SceneManager::Instance().LastError();
}

// Enums are given both ways here: "Filled" and "Grid" by name, fillMethod by the number 1. The
// broken-file table covers the opposite case, a name or number that matches no value.
TEST_F(SceneFileTest, EngineWidgetsReadTheirDeclaredFields) {
  ASSERT_TRUE(driver.LoadFromText(R"({"objects": [{"name": "Canvas", "rect": {}, "children": [
    {"name": "Bar", "rect": {}, "components": [{"type": "Image", "imageType": "Filled", "fillMethod": 1,
      "fillAmount": 0.25, "borderColor": "Gold"}]},
    {"name": "Grid", "rect": {}, "components": [{"type": "LayoutGroup", "direction": "Grid", "cellSize": [40, 50]}]},
    {"name": "List", "rect": {}, "components": [{"type": "ScrollView", "content": "Canvas/Grid", "wheelSpeed": 9}]},
    {"name": "Ok", "rect": {}, "components": [{"type": "Image"}, {"type": "Button", "interactable": false,
      "pressedColor": "Ink"}]}]}]})"));
  const auto* bar = driver.Get<Image>("Bar");
  EXPECT_EQ(bar->imageType, Image::Type::Filled);
  // The file says 1, which has to arrive as Vertical.
  EXPECT_EQ(bar->fillMethod, Image::FillMethod::Vertical);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
  // FindColor returns a pointer, and the dereference relies on SetUp having loaded Gold.
  EXPECT_EQ(bar->borderColor, *Styles::Shared().FindColor("Gold"));
  const auto* grid = driver.Get<LayoutGroup>("Grid");
  EXPECT_EQ(grid->direction, LayoutGroup::Direction::Grid);
  EXPECT_EQ(grid->cellSize, (Vector2{40, 50}));
  // The content is named by path and lies in a sibling of the list, not below it.
  EXPECT_EQ(driver.Get<ScrollView>("List")->content, driver.Find("Grid"));
  EXPECT_FLOAT_EQ(driver.Get<ScrollView>("List")->wheelSpeed, 9.0f);
  EXPECT_FALSE(driver.Get<Button>("Ok")->interactable);
  EXPECT_EQ(driver.Get<Button>("Ok")->pressedColor, *Styles::Shared().FindColor("Ink"));
}

// A handler is named once; naming one of a type the registry does not know is a mistake
// the first start shows, not a button that silently does nothing.
TEST_F(SceneFileTest, HandlersAndReferencesNeedTheirTypeRegistered) {
  EXPECT_TRUE(ComponentRegistry::HasHandler("TestController", "OnOpen"));
  // The method exists, so the exception is due to the class not being registered.
  EXPECT_THROW(SCENE_HANDLER(Unregistered, OnOpen), std::logic_error);
  // The failed attempt must not have registered the type as a side effect.
  EXPECT_FALSE(ComponentRegistry::Has("Unregistered"));
  // References are found through the registered types: one to an unknown type fails the load there.
  ComponentRegistry::Register<Pointing>("Pointing");
  // Object "A" exists, so the name lookup is not what fails: Pointing is registered, but the type
  // its field refers to is not.
  EXPECT_FALSE(driver.LoadFromText(
      R"({"objects": [{"name": "A", "components": [{"type": "Pointing", "other": "A"}]}]})", "bad.json"));
  EXPECT_NE(SceneManager::Instance().LastError().find("bad.json: field \"objects[0].components[0].other\""),
            std::string::npos)
      << SceneManager::Instance().LastError();
}

// Checks the shared base in three steps: its field binds, its handler runs from a button, and
// leaving its required field out fails the load.
TEST_F(SceneFileTest, FieldsAndHandlersOfASharedBaseBindLikeTheClassOwn) {
  ComponentRegistry::Register<Hosting>("Hosting");
  SCENE_HANDLER(Hosting, OnShared);
  // The fields go directly behind the type of the Hosting entry, so the text passed in has to
  // start with a comma.
  const auto scene = [](const std::string& fields) {
    return R"({"objects": [{"name": "Label", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "Tap", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"},
        {"type": "Button", "onClick": [{"object": "Host", "method": "OnShared"}]}]},
      {"name": "Host", "components": [{"type": "Hosting")" +
           fields + "}]}]}";
  };
  ASSERT_TRUE(driver.LoadFromText(scene(R"(, "sharedLabel": "Label", "own": 4)")));
  const auto* host = driver.Get<Hosting>("Host");
  EXPECT_EQ(host->sharedLabel, driver.Get<Text>("Label"));
  EXPECT_EQ(host->own, 4);
  ASSERT_TRUE(driver.Click("Tap"));
  EXPECT_EQ(driver.TextOf("Label"), "shared");
  // The same scene without sharedLabel. Host is the third root, hence objects[2] in the message.
  EXPECT_FALSE(driver.LoadFromText(scene(R"(, "own": 4)"), "bad.json"));
  EXPECT_NE(SceneManager::Instance().LastError().find("field \"objects[2].components[0].sharedLabel\": missing"),
            std::string::npos)
      << SceneManager::Instance().LastError();
}

// The template's button names "Enemy", the template's own root, and its controller names "Label".
// After copying, both must lead into the same copy, although two objects called "Enemy" then stand
// under one canvas.
TEST_F(SceneFileTest, TemplatesInstantiateWithReferencesAndHandlersInsideTheCopy) {
  ASSERT_TRUE(driver.LoadFromText(R"({"objects": [{"name": "Canvas", "rect": {}}]})"));
  std::string error;
  auto tmpl = SceneFile::TemplateFromText(R"({"objects": [{"name": "Enemy", "rect": {}, "children": [
      {"name": "Label", "rect": {"sizeDelta": [200, 40]}, "components": [{"type": "Text"}]},
      {"name": "Hit", "rect": {"sizeDelta": [80, 80]}, "components": [{"type": "Image"},
        {"type": "Button", "onClick": [{"object": "Enemy", "method": "OnOpen", "arg": 1}]}]}],
      "components": [{"type": "TestController", "label": "Label", "icons": []}]}]})",
                                          "EnemyObjects/Test.json", error);
  ASSERT_NE(tmpl, nullptr) << error;
  GameObject* canvas = driver.Find("Canvas");
  GameObject* first = GameObject::Instantiate(*tmpl, canvas);
  GameObject* second = GameObject::Instantiate(*tmpl, canvas);
  // Without this the two copies would share one place and their 80 by 80 Hit buttons would cover
  // each other. A shift of 200 keeps them apart.
  second->rectTransform()->anchoredPosition = {0, 200};
  driver.Frames(1);
  EXPECT_EQ(first->GetComponent<Controller>()->label, first->FindChild("Label")->GetComponent<Text>());
  EXPECT_EQ(second->GetComponent<Controller>()->label, second->FindChild("Label")->GetComponent<Text>());
  // Both copies are named "Enemy": each button still calls its own copy.
  ASSERT_TRUE(driver.Click("Canvas/Enemy/Hit"));
  // Pressed directly, because the path "Canvas/Enemy/Hit" fits both copies and cannot single out
  // the second.
  second->FindChild("Hit")->GetComponent<Button>()->Click();
  EXPECT_EQ(first->FindChild("Label")->GetComponent<Text>()->text, "opened 1");
  EXPECT_EQ(second->FindChild("Label")->GetComponent<Text>()->text, "opened 1");
  EXPECT_EQ(first->GetComponent<Controller>()->lastArgument, 1);
  EXPECT_EQ(second->GetComponent<Controller>()->lastArgument, 1);
  // A template must have exactly one root, so an empty object list is refused even though it is
  // valid JSON.
  EXPECT_EQ(SceneFile::TemplateFromText(R"({"objects": []})", "Empty.json", error), nullptr);
  EXPECT_NE(error.find("exactly one root"), std::string::npos);
  EXPECT_EQ(SceneFile::LoadTemplate("../outside", error), nullptr);
}

// One cell template placed twice, each use with its own name, place, texts and picture.
TEST_F(SceneFileTest, TemplateUsedTwiceWithOverrides) {
  // At the place of use, "components" changes the template's root by component type, "overrides"
  // changes inner objects by their name in the template, and "children" adds new ones. Sword
  // changes colour, text and visibility. Bow changes just names and gains a child, so it also
  // shows that Sword's changes do not leak into the other use.
  ASSERT_TRUE(driver.LoadFromText(R"({"objects": [{"name": "Canvas", "rect": {}, "children": [
    {"template": "Test/Cell", "name": "Sword", "rect": {"anchoredPosition": [0, 50]},
     "components": {"Image": {"color": "Ink"}},
     "overrides": {"Label": {"components": {"Text": {"text": "Sword"}}}, "Icon": {"active": false}}},
    {"template": "Test/Cell", "name": "Bow", "overrides": {"Label": {"name": "Caption"}},
     "children": [{"name": "Badge", "rect": {}}]}]}]})"));
  GameObject* sword = driver.Find("Sword");
  GameObject* bow = driver.Find("Bow");
  ASSERT_NE(sword, nullptr);
  ASSERT_NE(bow, nullptr);
  EXPECT_EQ(sword->rectTransform()->anchoredPosition, (Vector2{0, 50}));
  EXPECT_EQ(sword->GetComponent<Image>()->color, *Styles::Shared().FindColor("Ink"));
  EXPECT_EQ(sword->FindChild("Label")->GetComponent<Text>()->text, "Sword");
  EXPECT_FALSE(driver.IsVisible("Canvas/Sword/Icon"));
  // Bow does not mention the colour, so the template's Gold remains.
  EXPECT_EQ(bow->GetComponent<Image>()->color, *Styles::Shared().FindColor("Gold"));
  EXPECT_EQ(bow->FindChild("Caption")->GetComponent<Text>()->text, "cell");
  EXPECT_TRUE(driver.IsVisible("Canvas/Bow/Icon"));
  EXPECT_NE(bow->FindChild("Badge"), nullptr);
  // References inside each use point into that use, even after a rename.
  EXPECT_EQ(sword->GetComponent<ListedController>()->label, sword->FindChild("Label")->GetComponent<Text>());
  // The template's controller refers to "Label", which is called "Caption" here. The reference has
  // to follow the object through the rename.
  EXPECT_EQ(bow->GetComponent<ListedController>()->label, bow->FindChild("Caption")->GetComponent<Text>());
}

// Scenes name colours and text styles; the style file decides what they are, everywhere.
TEST_F(SceneFileTest, StyleFileChangesAColourEverywhere) {
  const std::string scene = R"({"objects": [{"name": "Canvas", "rect": {}, "children": [
    {"name": "Title", "rect": {}, "components": [{"type": "Text", "style": "Heading"}]},
    {"name": "Small", "rect": {}, "components": [{"type": "Text", "style": "Heading", "fontSize": 20}]},
    {"name": "Frame", "rect": {}, "components": [{"type": "Image", "color": "Gold", "borderColor": "Gold"}]},
    {"template": "Test/Cell", "name": "Cell"}]}]})";
  // Looks the components up anew on each call, since the scene is loaded a second time and then
  // consists of new objects. The five values cover a text style, a style with one field
  // overridden, an image's fill and border, and a template.
  const auto colours = [&] {
    return std::vector<Color>{driver.Get<Text>("Title")->color, driver.Get<Text>("Small")->color,
                              driver.Get<Image>("Frame")->color, driver.Get<Image>("Frame")->borderColor,
                              driver.Get<Image>("Cell")->color};
  };
  ASSERT_TRUE(driver.LoadFromText(scene));
  const Color gold = *Styles::Shared().FindColor("Gold");
  EXPECT_EQ(colours(), std::vector<Color>(5, gold));
  EXPECT_EQ(driver.Get<Text>("Title")->fontSize, 48);
  EXPECT_EQ(driver.Get<Text>("Title")->outlineWidth, 2);
  EXPECT_EQ(driver.Get<Text>("Small")->fontSize, 20);  // the entry's own field wins over its style

  std::string error;
  // Swaps the nine characters of Gold's value and leaves the rest of the style text alone, so a
  // difference in the scene can only come from that one colour.
  const std::string restyled = std::string(kStyles).replace(std::string(kStyles).find("#f0c040ff"), 9, "#20a0ffff");
  ASSERT_TRUE(Styles::Shared().LoadFromText(restyled, "TestStyles.json", error)) << error;
  // The same scene text is loaded again, so the new colour is read from the style set during the
  // load.
  ASSERT_TRUE(driver.LoadFromText(scene));
  EXPECT_EQ(colours(), std::vector<Color>(5, *Color::Parse("#20a0ffff")));

  // A broken style file is refused whole: the styles in use stay.
  EXPECT_FALSE(Styles::Shared().LoadFromText(R"({"colors": {"Gold": "shiny"}})", "Styles.json", error));
  EXPECT_NE(error.find("Styles.json: field \"colors.Gold\": expected a colour"), std::string::npos) << error;
  // The refused text did not define Ink, so finding it shows that the earlier set was kept.
  EXPECT_NE(Styles::Shared().FindColor("Ink"), nullptr);
  EXPECT_FALSE(Styles::Shared().LoadFromText(R"({"pictureFrames": {"Rank1": {"backingTop": "#000000ff"}}})",
                                             "Styles.json", error));
  // The quoted path is left open on purpose: it matches a complaint about any field of Rank1 whose
  // name starts with "frame".
  EXPECT_NE(error.find("field \"pictureFrames.Rank1.frame"), std::string::npos) << error;
}

// A picture naming a frame style takes its backing and rim from the style file, colours by name.
TEST_F(SceneFileTest, PictureFramesComeFromTheStyleFile) {
  std::string error;
  ASSERT_TRUE(Styles::Shared().LoadFromText(R"({"colors": {"Lime": "#c4ff4aff"}, "pictureFrames": {
      "ItemRank4": {"backingTop": "#4e6614ff", "backingBottom": "#1a2506ff", "frame": "Lime", "frameWidth": 8}}})",
                                            "TestStyles.json", error))
      << error;
  // The catalogue is shared, so it is emptied before the test's own entries go in and again at the
  // end.
  auto& catalog = SpriteCatalog::Shared();
  catalog.Clear();
  ASSERT_TRUE(catalog.LoadCatalog(R"({"sprites": {"Test/Framed": {"emoji": "⭕", "frameStyle": "ItemRank4"},
      "Test/Unknown": {"emoji": "⭕", "frameStyle": "NoSuchFrame", "backingColor": "#102030ff"}}})",
                                  "Sprites/test.json", error))
      << error;
  const SpriteRecipe& framed = catalog.Get("Test/Framed")->recipe();
  // The entry asks for no backing itself, so Rounded must come with the frame style.
  EXPECT_EQ(framed.backing, SpriteRecipe::Backing::Rounded);
  EXPECT_EQ(framed.frameColor, *Color::Parse("#c4ff4aff"));
  // The style's backingTop ends up in the recipe's backingColor, the upper of the two backing
  // colours.
  EXPECT_EQ(framed.backingColor, *Color::Parse("#4e6614ff"));
  EXPECT_EQ(framed.backingBottom, *Color::Parse("#1a2506ff"));
  EXPECT_FLOAT_EQ(framed.frameWidth, 8.0f);
  // An unknown frame style does not fail the catalogue, unlike an unknown colour or text style in
  // a scene. The entry's own backingColor stays in effect.
  EXPECT_EQ(catalog.Get("Test/Unknown")->recipe().backingColor, *Color::Parse("#102030ff"))
      << "an unknown style keeps the recipe";
  catalog.Clear();
}

// Works on the shipped data, so the expected positions change when the gallery scene's sizes,
// spacing or padding do.
TEST_F(SceneFileTest, ShippedCataloguesAndGalleryLoadAndLayoutGroupsArrange) {
  Styles::Shared().Reset();  // the shipped style file
  std::string error;
  SpriteCatalog::Shared().Clear();
  EXPECT_TRUE(SpriteCatalog::Shared().LoadAll(error)) << error;
  // Game scenes name game components, which the app's tests load; the gallery has engine ones only.
  ASSERT_TRUE(driver.Load("WidgetGalleryScene"));
  // Twelve 56 px rows, 8 px apart, 10 px padding: the list content grows to hold them.
  auto* content = driver.Find("ListContent")->rectTransform();
  // 672 for the rows, 88 for the eleven gaps and 20 for the padding at both ends make 780.
  EXPECT_FLOAT_EQ(content->Size().y, 12 * 56 + 11 * 8 + 2 * 10);
  // The range is what does not fit into the 560 px high view: 780 - 560 = 220.
  EXPECT_FLOAT_EQ(driver.Get<ScrollView>("List")->ScrollRange().y, content->Size().y - 560);
  // Rows count from 1, so two rows with their gaps lie above Row3: 10 + 2 * 64 = 138, negative
  // because y points up and the list runs down.
  EXPECT_EQ(driver.Find("Row3")->rectTransform()->anchoredPosition, (Vector2{10, -(10 + 2 * (56 + 8))}));
  // A 380 px wide grid of 110 px cells, 10 px apart, 15 px padding: three columns.
  EXPECT_EQ(driver.Find("Cell3")->rectTransform()->anchoredPosition, (Vector2{15, -(15 + 110 + 10)}));
  // Cells count from 0 and fill a row first, so Cell3 starts the second row and Cell5 ends it, two
  // steps of 120 to the right: x is 255 and y is -135. Three columns fill the width exactly: 3 *
  // 110 + 2 * 10 + 2 * 15 = 380.
  EXPECT_EQ(driver.Find("Cell5")->rectTransform()->anchoredPosition, (Vector2{15 + 2 * 120, -(15 + 120)}));
  // A hidden row leaves no gap.
  driver.Find("Row2")->SetActive(false);
  // Gives the layout group a frame to arrange its children again after the change.
  driver.Frames(1);
  // With Row2 hidden just one row lies above, so Row3 moves up from -138 to -74, the place Row2
  // had.
  EXPECT_EQ(driver.Find("Row3")->rectTransform()->anchoredPosition, (Vector2{10, -(10 + 56 + 8)}));
}

}  // namespace
}  // namespace yorunagi::platform
