#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/GamePlayManager.hpp"
#include "platform/motion/TypewriterText.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/CanvasGroup.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

// Plays the prologue before the first run and the ending after the last Disaster: passages
// typed one character at a time over illustrations that change at fixed passages. A tap
// finishes the passage being typed or goes on to the next one; the skip button ends the story.
class StoryScene : public platform::ComponentOf<StoryScene> {
 public:
  using StoryType = GamePlayManager::StoryType;

  SCENE_REFS(platform::CanvasGroup, prologueImages);
  SCENE_REFS(platform::CanvasGroup, endingImages);
  SCENE_REF(platform::TypewriterText, typewriterText);
  SCENE_REF(platform::Text, showText);
  SCENE_OPTIONAL_OBJECT(tapHint);

  // The passages still to type; empty optional = no story loaded.
  std::optional<std::vector<std::string>> textList;
  StoryType storyType = StoryType::Prologue;
  int phaseCount = 0;
  float textSpeed = 0.1f;
  bool isEnd = false;  // the story is ending; taps and skip do nothing more

  static constexpr float kPassagePause = 1.25f;
  static constexpr float kSlideOutX = -300.0f;

  void Start() override;

  void OnSkipButton();
  void OnPageButton();

  static void Register();

 private:
  void LoadStory(StoryType type);
  void TypeFirstPassage();
  void OnTextEnd();
  void NextPassage();
  void NextProloguePassage();
  void NextEndingPassage();
  void TypePassage(std::string passage);
  void ShowFirstImage();
  // The illustration `from` gives way to `to`; `then` runs when the new one has arrived.
  void ChangeImage(int from, int to, std::function<void()> then = {});
  platform::CanvasGroup* Image(int index) const;
  void EndStory();

  std::string currentPassage_;
  int shownImage_ = 0;
  bool isPausing_ = false;
};

}  // namespace yorunagi
