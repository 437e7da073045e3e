/*
 * Builds small object trees, steps the scene manager by fixed frames and checks hook order,
 * activation, lookup, copying, scene loading and layout. Probe components append each hook they
 * receive to the shared gLog, and many tests compare that log with an exact sequence, clearing it
 * between phases so that only the hooks of the step under test remain. Objects, scene builders and
 * game time are reached through static functions and a singleton, so the fixture resets global
 * state around each test. Calls such as LoadScene act at the end of a frame, which is why checks
 * often follow Frame().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameTime.hpp"
#include "platform/scene/FrameSystems.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "support/ResetGlobals.hpp"

namespace yorunagi::platform {
namespace {

// Shared by all probes in the process, so entries from different objects interleave in the order
// in which their hooks really ran.
std::vector<std::string> gLog;

// Records every hook so tests can check order and count.
class Probe : public ComponentOf<Probe> {
 public:
  // Read at the moment a hook runs. A label set after AddComponent on an active object comes too
  // late for Awake and OnEnable, which have already been logged as "probe".
  std::string label = "probe";
  bool removeSelfOnUpdate = false;
  int updates = 0;
  void Awake() override { gLog.push_back(label + ":Awake"); }
  void OnEnable() override { gLog.push_back(label + ":OnEnable"); }
  void OnDisable() override { gLog.push_back(label + ":OnDisable"); }
  void Start() override { gLog.push_back(label + ":Start"); }
  void Update(float) override {
    ++updates;
    gLog.push_back(label + ":Update");
    // Destroys the component from inside its own Update, so the instance has to stay alive until
    // this call returns. Logging comes first, so the last Update is still counted.
    if (removeSelfOnUpdate) GameObject::Destroy(this);
  }
  void OnDestroy() override { gLog.push_back(label + ":OnDestroy"); }
};

// A component pointing at another object, to check references inside a copied tree.
class Pointer : public ComponentOf<Pointer> {
 public:
  GameObject* target = nullptr;
  Probe* probe = nullptr;
  int value = 0;
  // Called on the copy while a tree is cloned. Map turns a pointer into the copied tree's
  // counterpart and returns pointers to objects outside the tree unchanged; value needs no mapping
  // because it refers to nothing.
  void RemapReferences(const CloneContext& context) override {
    target = context.Map(target);
    probe = context.Map(probe);
  }
};

class SceneTreeTest : public ::testing::Test {
 protected:
  // The reset comes before the clear, so any hooks it triggers on leftover objects do not end up
  // in the next test's log.
  void SetUp() override {
    test_support::ResetGlobals();
    gLog.clear();
  }
  void TearDown() override { test_support::ResetGlobals(); }
  // Advances exactly one fixed step, which lets tests treat a number of frames as a known amount
  // of game time.
  static void Frame() { SceneManager::Instance().RunFrame(GameTime::kFixedStep); }
};

TEST_F(SceneTreeTest, HooksRunInOrderAndFollowActiveState) {
  GameObject* object = GameObject::Create("A");
  auto* probe = object->AddComponent<Probe>();
  EXPECT_EQ(gLog, (std::vector<std::string>{"probe:Awake", "probe:OnEnable"}));
  gLog.clear();

  Frame();
  Frame();
  // Start runs once, just before the first Update; the second frame adds only an Update.
  EXPECT_EQ(gLog, (std::vector<std::string>{"probe:Start", "probe:Update", "probe:Update"}));
  gLog.clear();

  // From here the log must show that reactivation brings back OnEnable but neither Awake nor
  // Start, as those run once per component. Setting enabled to true, both while the object is
  // inactive and just before it is destroyed, adds no OnEnable of its own.
  object->SetActive(false);
  Frame();
  probe->enabled = true;
  object->SetActive(true);
  probe->enabled = false;
  Frame();  // disabled: no Update
  probe->enabled = true;
  GameObject::Destroy(object);
  // The object is marked at once but must still be readable here. After the next frame the pointer
  // may dangle, so the later checks look at the log and the root list instead.
  EXPECT_TRUE(object->IsDestroyed());
  Frame();
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"probe:OnDisable", "probe:OnEnable", "probe:OnDisable", "probe:OnDestroy"}));
  EXPECT_TRUE(SceneManager::Instance().SceneRoots().empty());
}

TEST_F(SceneTreeTest, InactiveObjectWakesOnlyWhenActivated) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent);
  parent->SetActive(false);
  // The child is active itself but lies under an inactive parent, so even Awake is held back until
  // the parent is switched on.
  child->AddComponent<Probe>();
  Frame();
  EXPECT_TRUE(gLog.empty());
  parent->SetActive(true);
  Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"probe:Awake", "probe:OnEnable", "probe:Start", "probe:Update"}));
}

TEST_F(SceneTreeTest, ComponentCanRemoveItselfWhileObjectStays) {
  GameObject* object = GameObject::Create("A");
  auto* probe = object->AddComponent<Probe>();
  probe->removeSelfOnUpdate = true;
  // A weak reference taken before the removal, so the test can ask whether the component is gone
  // without touching freed memory.
  auto ref = RefTo(probe);
  Frame();
  // The second frame would log another Update if the component were still scheduled, which the
  // count of one below rules out.
  Frame();
  EXPECT_TRUE(ref.expired());
  EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
  EXPECT_FALSE(object->IsDestroyed());
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "probe:Update"), 1);
  EXPECT_EQ(gLog.back(), "probe:OnDestroy");
}

TEST_F(SceneTreeTest, ActiveInHierarchyFollowsEveryAncestor) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  GameObject* c = GameObject::Create("C", b);
  struct Case {
    bool a, b, c, expected;
  };
  // Each row sets all three flags, so no state carries over from the row before. After the
  // all-active row, each one switches off a single level.
  for (const Case& k : {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, false, true, false},
                        Case{true, true, false, false}}) {
    a->SetActive(k.a);
    b->SetActive(k.b);
    c->SetActive(k.c);
    EXPECT_EQ(c->activeInHierarchy(), k.expected) << k.a << k.b << k.c;
    // An ancestor never changes the object's own flag: in the row {false, true, true}, c is
    // inactive in the hierarchy while activeSelf stays true.
    EXPECT_EQ(c->activeSelf(), k.c);
  }
}

TEST_F(SceneTreeTest, FindsByTagNameAndPath) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", canvas);
  GameObject* ok = GameObject::Create("OkButton", panel);
  GameObject* hidden = GameObject::Create("Hidden", canvas);
  GameObject* gone = GameObject::Create("Gone", canvas);
  ok->tag = "BattlePart";
  hidden->tag = "BattlePart";
  gone->tag = "BattlePart";
  hidden->SetActive(false);
  // No frame runs after this, so the lookups below must skip a destroyed object immediately, not
  // only once it has been freed.
  GameObject::Destroy(gone);

  // Three objects carry the tag, but one is inactive and one destroyed, which leaves only ok.
  EXPECT_EQ(GameObject::FindWithTag("BattlePart"), ok);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("BattlePart"), std::vector<GameObject*>{ok});
  EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/OkButton"), ok);
  EXPECT_EQ(GameObject::Find("Hidden"), hidden);  // names find inactive objects too
  EXPECT_EQ(GameObject::Find("Gone"), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas/Missing"), nullptr);
  // OkButton is a grandchild, so FindDescendant has to search below the direct children. FindChild
  // reaches it through a path relative to the canvas.
  EXPECT_EQ(canvas->FindDescendant("OkButton"), ok);
  EXPECT_EQ(canvas->FindChild("Panel/OkButton"), ok);
  EXPECT_EQ(ok->Path(), "Canvas/Panel/OkButton");

  ok->AddComponent<Probe>();
  EXPECT_NE(canvas->GetComponentInChildren<Probe>(), nullptr);
  // Hides the probe through its parent, while its own object keeps activeSelf. Searches now miss
  // it unless inactive objects are asked for with true.
  panel->SetActive(false);
  EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(GameObject::FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(SceneTreeTest, InstantiateCopiesTreeAndRemapsInnerReferences) {
  auto outside = GameObject::Create("Outside");
  // A detached tree belongs to this smart pointer rather than to the scene, so its components get
  // no hooks and tag searches do not see it.
  auto tmpl = GameObject::CreateDetached("Enemy");
  tmpl->tag = "Enemy";
  tmpl->transform().localPosition = {1, 2, 0};
  GameObject* bar = GameObject::Create("HpBar", tmpl.get());
  bar->SetActive(false);
  auto* barProbe = bar->AddComponent<Probe>();
  barProbe->label = "bar";
  auto* pointer = tmpl->AddComponent<Pointer>();
  pointer->target = bar;
  pointer->probe = barProbe;
  pointer->value = 7;
  // The second pointer refers to an object outside the template. Copying must leave it alone
  // instead of clearing it or redirecting it.
  auto* toOutside = tmpl->AddComponent<Pointer>();
  toOutside->target = outside;
  EXPECT_TRUE(gLog.empty());  // templates never wake

  GameObject* copy = GameObject::Instantiate(*tmpl, outside);
  ASSERT_NE(copy, tmpl.get());
  EXPECT_EQ(copy->parent(), outside);
  EXPECT_EQ(copy->tag, "Enemy");
  EXPECT_EQ(copy->transform().localPosition, (Vector3{1, 2, 0}));
  GameObject* copiedBar = copy->FindChild("HpBar");
  ASSERT_NE(copiedBar, nullptr);
  EXPECT_FALSE(copiedBar->activeSelf());
  // The components come back in the order they were added: index 0 is the one with inner
  // references, index 1 the one pointing outside.
  const auto pointers = copy->GetComponents<Pointer>();
  ASSERT_EQ(pointers.size(), 2u);
  EXPECT_EQ(pointers[0]->target, copiedBar);
  // Must be the probe on the copied bar. Keeping barProbe would tie the copy to the template's
  // lifetime.
  EXPECT_EQ(pointers[0]->probe, copiedBar->GetComponent<Probe>());
  EXPECT_EQ(pointers[0]->value, 7);
  EXPECT_EQ(pointers[1]->target, outside);
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), copy);
  // Changing the copy leaves the template alone.
  pointers[0]->value = 9;
  EXPECT_EQ(pointer->value, 7);
  EXPECT_TRUE(gLog.empty());  // the bar is inactive, so nothing woke yet
  copiedBar->SetActive(true);
  // The label was copied with the component before it woke, so even its first hook is logged as
  // "bar".
  EXPECT_EQ(gLog, (std::vector<std::string>{"bar:Awake", "bar:OnEnable"}));
}

TEST_F(SceneTreeTest, RefsExpireWhenDestroyedIncludingDelayedAndChildren) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent);
  ObjectRef parentRef = parent->Ref();
  ObjectRef childRef = child->Ref();
  GameObject* effect = GameObject::Create("Effect");
  ObjectRef effectRef = effect->Ref();
  // The delay runs on game time. With the frame below and the 30 in the loop, 31 fixed steps must
  // cover 0.5 seconds, so a step shorter than about 0.0162 seconds would make the last check fail.
  GameObject::Destroy(effect, 0.5f);
  GameObject::Destroy(parent);
  GameObject::Destroy(child);  // already going with its parent: harmless
  Frame();
  EXPECT_TRUE(parentRef.expired());
  EXPECT_TRUE(childRef.expired());
  EXPECT_FALSE(effectRef.expired());
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(effectRef.expired());
}

TEST_F(SceneTreeTest, SceneLoadKeepsDontDestroyOnLoadObjects) {
  auto& scenes = SceneManager::Instance();
  // A builder creates its objects and returns true, or fills the error string and returns false to
  // have the load rejected.
  scenes.RegisterBuilder("First", [](std::string&) {
    GameObject::Create("Service")->AddComponent<Probe>()->label = "service";
    GameObject::Create("FirstOnly")->AddComponent<Probe>()->label = "first";
    return true;
  });
  scenes.RegisterBuilder("Second", [](std::string&) {
    EXPECT_EQ(GameObject::Find("FirstOnly"), nullptr);  // the old scene is out of sight
    GameObject::Create("SecondOnly");
    return true;
  });
  scenes.RegisterBuilder("Broken", [](std::string& error) {
    GameObject::Create("Partial");
    error = "Broken.json: field \"objects\": missing";
    return false;
  });
  ASSERT_TRUE(scenes.LoadSceneNow("First"));
  // Has to happen before the next load, since it takes the object out of the set that goes away
  // with the scene.
  GameObject::DontDestroyOnLoad(GameObject::Find("Service"));
  Frame();
  gLog.clear();

  scenes.LoadScene("Second");
  EXPECT_EQ(scenes.ActiveSceneName(), "First");  // takes effect at the end of the frame
  Frame();
  EXPECT_EQ(scenes.ActiveSceneName(), "Second");
  EXPECT_NE(GameObject::Find("Service"), nullptr);
  EXPECT_NE(GameObject::Find("SecondOnly"), nullptr);
  EXPECT_EQ(GameObject::Find("FirstOnly"), nullptr);
  // Checks membership rather than an exact sequence, because the surviving service also logs its
  // Update in the same frame.
  EXPECT_NE(std::find(gLog.begin(), gLog.end(), "first:OnDestroy"), gLog.end());
  EXPECT_EQ(std::find(gLog.begin(), gLog.end(), "service:OnDestroy"), gLog.end());

  // A failed load leaves everything as it was: the active name and the objects of Second stay, the
  // half-built Partial is dropped, and LastError carries the builder's text.
  EXPECT_FALSE(scenes.LoadSceneNow("Broken"));
  EXPECT_EQ(scenes.LastError(), "Broken.json: field \"objects\": missing");
  EXPECT_EQ(scenes.ActiveSceneName(), "Second");
  EXPECT_NE(GameObject::Find("SecondOnly"), nullptr);
  EXPECT_EQ(GameObject::Find("Partial"), nullptr);
  EXPECT_FALSE(scenes.LoadSceneNow("NoSuchScene"));
  EXPECT_NE(scenes.LastError().find("NoSuchScene"), std::string::npos);
}

// OnDestroy may reach any object that goes in the same load or reset (a service tidying
// its overlay, which is another root).
TEST_F(SceneTreeTest, DestroyHooksOfOneBatchRunBeforeAnythingIsFreed) {
  // Reads the other component through a raw pointer, which works only if all hooks of the batch
  // run before the first object is freed.
  struct Watcher : ComponentOf<Watcher> {
    Probe* other = nullptr;
    void OnDestroy() override { gLog.push_back("watcher saw " + other->label); }
  };
  // The first round destroys two scene roots, the second two kept roots, so both lists are
  // covered. The overlay is created first, so freeing roots one by one in that order would leave
  // the watcher with a dangling pointer.
  for (bool kept : {false, true}) {
    gLog.clear();
    GameObject* overlay = GameObject::Create("Overlay");
    auto* probe = overlay->AddComponent<Probe>();
    probe->label = "overlay";
    GameObject* service = GameObject::Create("Service");
    service->AddComponent<Watcher>()->other = probe;
    if (kept) {
      GameObject::DontDestroyOnLoad(overlay);
      GameObject::DontDestroyOnLoad(service);
    }
    SceneManager::Instance().Reset();
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "watcher saw overlay"), gLog.end()) << kept;
  }
}

TEST_F(SceneTreeTest, EveryRootWakesWhenOneMovesItselfToTheKeptObjects) {
  struct Service : ComponentOf<Service> {
    // Moves its own root to another list while the load is still waking the roots. A plain walk
    // over the changing list could skip the next one, "Second".
    void Awake() override { GameObject::DontDestroyOnLoad(&gameObject()); }
  };
  SceneManager::Instance().RegisterBuilder("Services", [](std::string&) {
    GameObject::Create("Service")->AddComponent<Service>();
    GameObject::Create("Second")->AddComponent<Probe>()->label = "second";
    GameObject::Create("Third")->AddComponent<Probe>()->label = "third";
    return true;
  });
  ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Services"));
  // The labels are set after AddComponent and still show up in Awake, so objects made by a builder
  // wake only after it has returned.
  EXPECT_EQ(gLog, (std::vector<std::string>{"second:Awake", "second:OnEnable", "third:Awake", "third:OnEnable"}));
  EXPECT_EQ(SceneManager::Instance().KeptRoots().size(), 1u);
}

TEST_F(SceneTreeTest, FrameSystemsTickAfterUpdatesOnGameTime) {
  static std::vector<std::string>* log = &gLog;
  // The comparison becomes "1" or "0" in the text, so "tick:1" means that the system received a
  // positive step.
  FrameSystems::Add("scene-tree-test", [](float dt) { log->push_back("tick:" + std::to_string(dt > 0)); });
  GameObject::Create("A")->AddComponent<Probe>();
  gLog.clear();
  Frame();
  // Start, Update and the tick make three entries. Asserting the size first keeps the indexing
  // below within bounds.
  ASSERT_GE(gLog.size(), 3u);
  EXPECT_EQ(gLog[1], "probe:Update");
  EXPECT_EQ(gLog[2], "tick:1");
  // A stall counts as at most kMaxStep.
  EXPECT_FLOAT_EQ(SceneManager::Instance().RunFrame(5.0f), GameTime::kMaxStep);
  EXPECT_EQ(GameTime::FrameCount(), 2);
  // The time is the sum of the steps really used, one fixed and one capped, and not the 5 seconds
  // passed in.
  EXPECT_NEAR(GameTime::Time(), GameTime::kFixedStep + GameTime::kMaxStep, 1e-6);
}

TEST_F(SceneTreeTest, WorldTransformComposesParentScaleAndRotation) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().localPosition = {1, 1, 0};
  parent->transform().localScale = {2, 2, 1};
  parent->transform().localRotation = 90;
  GameObject* child = GameObject::Create("Child", parent);
  child->transform().localPosition = {1, 0, 0};
  // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
  // degrees to (0, 2) and moves by (1, 1) to (1, 3).
  const Vector3 world = child->transform().position();
  EXPECT_NEAR(world.x, 1.0f, 1e-5);
  EXPECT_NEAR(world.y, 3.0f, 1e-5);
  // The inverse path: (5, 1) minus (1, 1) is (4, 0), turned back it is (0, -4), and halved it
  // gives a local position of (0, -2).
  child->transform().SetPosition({5, 1, 0});
  EXPECT_NEAR(child->transform().position().x, 5.0f, 1e-5);
  EXPECT_NEAR(child->transform().position().y, 1.0f, 1e-5);
  // Passing true keeps the world position, so without a parent the local position becomes the
  // world one, x = 5.
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().localPosition.x, 5.0f, 1e-5);
  EXPECT_EQ(SceneManager::Instance().SceneRoots().size(), 2u);
}

TEST_F(SceneTreeTest, RectLayoutFollowsAnchorsPivotAndParentScale) {
  GameObject* panel = GameObject::Create("Panel");
  auto& panelRect = panel->EnsureRectTransform();
  panelRect.sizeDelta = {400, 200};  // centred on the canvas
  GameObject* child = GameObject::Create("Child", panel);
  auto& rect = *child->rectTransform();
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expected;  // canvas bounds
  };
  // The canvas centre is (667, 375), so the 400 by 200 panel has its lower left corner at (467,
  // 275). Y grows upwards.
  const float left = 667 - 200, bottom = 375 - 100;
  // Size is the anchor span times the parent size plus sizeDelta. Row two stretches over the
  // panel: 400 - 20 = 380 wide, inset by 10 on each side. Row three hangs from the top left
  // corner: its top edge is at 475 - 10 = 465, so with height 40 its bottom is at 425. Row four
  // spans the bottom edge, raised by 5.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {667 - 50, 375 - 25, 100, 50}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {left + 10, bottom + 10, 380, 180}},
      {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 40}, {left + 10, bottom + 200 - 50, 50, 40}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {left, bottom + 5, 400, 30}},
  };
  for (const Case& k : cases) {
    rect.anchorMin = k.anchorMin;
    rect.anchorMax = k.anchorMax;
    rect.pivot = k.pivot;
    rect.anchoredPosition = k.anchored;
    rect.sizeDelta = k.sizeDelta;
    const Rect b = rect.CanvasBounds();
    EXPECT_NEAR(b.x, k.expected.x, 1e-3);
    EXPECT_NEAR(b.y, k.expected.y, 1e-3);
    EXPECT_NEAR(b.width, k.expected.width, 1e-3);
    EXPECT_NEAR(b.height, k.expected.height, 1e-3);
  }
  // A popup scaled to half shrinks its children about its pivot.
  panel->transform().localScale = {0.5f, 0.5f, 1};
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {100, 0};
  rect.sizeDelta = {100, 100};
  const Rect b = rect.CanvasBounds();
  // The offset of 100 halves to 50, which puts the centre at x = 717. The width halves to 50 as
  // well, so the left edge is at 692 and the point at 667 misses.
  EXPECT_NEAR(b.x, 667 + 50 - 25, 1e-3);
  EXPECT_NEAR(b.width, 50, 1e-3);
  EXPECT_TRUE(rect.ContainsCanvasPoint({717, 375}));
  EXPECT_FALSE(rect.ContainsCanvasPoint({667, 375}));
  // Placing a widget over a canvas point lands its pivot there.
  child->transform().SetPosition({300, 200, 0});
  // The parent's half scale has to be undone: the child's offset from the panel centre becomes
  // (300 - 667) / 0.5 = -734 in local units.
  EXPECT_NEAR(child->transform().position().x, 300, 1e-3);
  EXPECT_NEAR(child->transform().position().y, 200, 1e-3);
}

}  // namespace
}  // namespace yorunagi::platform
