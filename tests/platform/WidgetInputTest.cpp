/*
 * Drives buttons, a modal and a scroll view with simulated pointer and key input on a scene loaded
 * from JSON text. A listener on each button appends its name to one string, so a single comparison
 * shows which buttons fired, how often and in what order. Input goes in by object name through the
 * driver, which answers with a result and a message when it refuses, or as raw canvas points
 * through the shared pointer, where a press and a release together make a click.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "platform/widgets/ScrollView.hpp"
#include "support/SceneDriver.hpp"

namespace yorunagi::platform {
namespace {

// Two overlapping buttons, a modal that can cover both, and a scroll view with a button in it.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
    {"name": "Lower", "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [200, 100]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Upper", "rect": {"anchoredPosition": [-150, 0], "sizeDelta": [200, 100]},
     "components": [{"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "UpperLabel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "Text", "text": "up"}]}]},
    {"name": "List", "rect": {"anchoredPosition": [300, 0], "sizeDelta": [300, 300]},
     "components": [{"type": "Image"}, {"type": "ScrollView", "content": "Content"}], "children": [
      {"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 900]}, "children": [
        {"name": "Row", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -100], "sizeDelta": [280, 80]},
         "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
    {"name": "Modal", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Image", "color": "#00000080"}], "children": [
      {"name": "ModalOk", "rect": {"anchoredPosition": [0, -250], "sizeDelta": [200, 80]},
       "components": [{"type": "Image"}, {"type": "Button"}]}]}
  ]}
]})";

class WidgetInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a scene
    // that did not load.
    ASSERT_TRUE(driver.LoadFromText(kScene));
    // The lambda copies name, a pointer to a string literal, so it stays valid after the loop.
    // ModalOk sits under an inactive parent, so the lookup has to find inactive objects too.
    for (const char* name : {"Lower", "Upper", "Row", "ModalOk"})
      driver.Get<Button>(name)->onClick.AddListener([this, name] { clicks += std::string(name) + ";"; });
  }
  Vector2 Centre(const std::string& name) { return driver.Find(name)->rectTransform()->CanvasBounds().Center(); }

  test_support::SceneDriver driver;
  std::string clicks;
};

TEST_F(WidgetInputTest, ClickGoesToTopmostActiveInteractableButton) {
  // Where the two overlap, the later (upper) one is hit, also through its label.
  EXPECT_TRUE(driver.Click("Upper"));
  auto& pointer = PointerInput::Shared();
  // Lower covers x from 267 to 467 and Upper from 417 to 617, so x = 442 lies in both.
  const Vector2 overlap{667 - 225, 375};
  pointer.Press(overlap);
  pointer.Release(overlap);
  EXPECT_EQ(clicks, "Upper;Upper;");
  // Lower is still reachable where it is uncovered.
  EXPECT_TRUE(driver.Click("Lower"));

  driver.Get<Button>("Upper")->interactable = false;
  EXPECT_FALSE(driver.IsInteractable("Upper"));
  // The refusal is kept in a variable because both its truth value and its message are checked.
  const auto refused = driver.Click("Upper");
  EXPECT_FALSE(refused);
  EXPECT_NE(std::string(refused.message()).find("not interactable"), std::string::npos);
  pointer.Press(overlap);  // a disabled button still covers what lies below
  pointer.Release(overlap);
  EXPECT_EQ(clicks, "Upper;Upper;Lower;");

  driver.Find("Upper")->SetActive(false);
  pointer.Press(overlap);  // gone: the lower one gets it
  pointer.Release(overlap);
  EXPECT_EQ(clicks, "Upper;Upper;Lower;Lower;");
  EXPECT_FALSE(driver.Click("NoSuchButton"));
}

TEST_F(WidgetInputTest, PressAndReleaseMustBothLandOnTheButton) {
  auto& pointer = PointerInput::Shared();
  // Two incomplete clicks: pressed on the button but released elsewhere, then the reverse. The
  // first press must not be remembered and completed by the second release.
  pointer.Press(Centre("Lower"));
  pointer.Release({20, 20});
  pointer.Press({20, 20});
  pointer.Release(Centre("Lower"));
  EXPECT_EQ(clicks, "");
}

TEST_F(WidgetInputTest, OpenModalBlocksEverythingBeneath) {
  driver.Find("Modal")->SetActive(true);
  const auto blocked = driver.Click("Lower");
  EXPECT_FALSE(blocked);
  // The message gives the path of the covering object, so a failing scene test shows what was in
  // the way.
  EXPECT_NE(std::string(blocked.message()).find("covered by \"Canvas/Modal\""), std::string::npos) << blocked.message();
  EXPECT_TRUE(driver.Click("ModalOk"));
  EXPECT_EQ(clicks, "ModalOk;");
  // A transparency group that lets the pointer through un-blocks, one that is not interactable disables.
  auto* group = driver.Find("Modal")->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_TRUE(driver.Click("Lower"));
  // Blocking is restored before interactable is cleared, so the refusal below can only come from
  // the second flag.
  group->blocksRaycasts = true;
  group->interactable = false;
  EXPECT_FALSE(driver.Click("ModalOk"));
}

TEST_F(WidgetInputTest, DragAndWheelScrollAndDragIsNoClick) {
  auto* scroll = driver.Get<ScrollView>("List");
  // 1 is the top of the list and 0 the bottom.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  // Content height 900 minus viewport height 300.
  EXPECT_EQ(scroll->ScrollRange().y, 600.0f);
  // The drag starts on a button inside the list, yet the scroll view has to receive it. Dragging
  // up by 150 moves the content up by the same amount.
  ASSERT_TRUE(driver.Drag("Row", {0, 150}));
  EXPECT_EQ(clicks, "");  // the press became a drag
  EXPECT_NEAR(driver.Find("Content")->rectTransform()->anchoredPosition.y, 150.0f, 0.01f);
  // The offset stops at the scroll range of 600 instead of following the pointer.
  ASSERT_TRUE(driver.Drag("List", {0, 5000}));  // held at the end
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  PointerInput::Shared().Wheel(Centre("List"), 2.0f);  // wheel up goes back towards the top
  EXPECT_NEAR(driver.Find("Content")->rectTransform()->anchoredPosition.y, 600.0f - 2 * scroll->wheelSpeed, 0.01f);
  scroll->ScrollToTop();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  // Outside the viewport the clipped row cannot be hit.
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FALSE(driver.Click("Row"));
  scroll->ScrollToTop();
  EXPECT_TRUE(driver.Click("Row"));
  // A single entry also shows that the refused click on the clipped row fired nothing.
  EXPECT_EQ(clicks, "Row;");
}

TEST_F(WidgetInputTest, BackKeyIsSeenForOneFrame) {
  struct BackWatcher : ComponentOf<BackWatcher> {
    int seen = 0;
    // Counts the frames in which the key is reported as down, not the number of presses.
    void Update(float) override { seen += Input::GetBackKeyDown() ? 1 : 0; }
  };
  auto* watcher = driver.Find("Canvas")->AddComponent<BackWatcher>();
  driver.Frames(1);
  driver.PressBack();
  // Several frames run after one press, so a flag that was not cleared would count more than once.
  driver.Frames(3);
  EXPECT_EQ(watcher->seen, 1);
}

}  // namespace
}  // namespace yorunagi::platform
