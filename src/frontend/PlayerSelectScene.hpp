#pragma once

#include "foundation/SaveRecords.hpp"
#include "platform/motion/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

// Starts a new run: the player cycles through the three characters, picks the game level
// once Hard has been earned, and confirms; the run's values are reset and saved.
class PlayerSelectScene : public platform::ComponentOf<PlayerSelectScene> {
 public:
  static constexpr int MaxCharacterNo = 3;
  static constexpr int EquipSearchCount = 5;
  // Clearing this Disaster on Normal opens the Hard level.
  static constexpr int kHardOpeningStageId = 103;

  WorldStageData worldStageData;
  int selectCharacterNo = 1;
  int lastCharacterNo = 0;
  int selectGameLv = 0;
  bool isFade = false;

  SCENE_OBJECT(gameLvSelects);
  SCENE_REF(platform::Button, gameLvNormalButton);
  SCENE_REF(platform::Button, gameLvHardButton);
  SCENE_REF(platform::Animator, playerSelectAnimations);  // the character's picture and its states
  SCENE_REF(platform::Text, characterName);
  SCENE_REF(platform::Image, paramImage1);
  SCENE_REF(platform::Image, paramImage2);
  SCENE_REF(platform::Image, paramImage3);
  SCENE_REF(platform::Image, paramImage4);

  void Start() override;
  void Update(float deltaSeconds) override;

  void OnSelectLeftButton();
  void OnSelectRightButton();
  void OnGameLvSelectButton(int lv);
  void OnSelectOkButton();
  // Back to the title without starting a run (the button or the device back key).
  void OnBackButton();

  void ApplyCharacterChange(int selectNo);
  void CheckOpenGameLvSelect();

  static void Register();

 private:
  void ShowGameLv(int lv);
  void PlayCharacterDisplay(int selectNo);
  // Takes the first equipped item of every slot off when the character changes.
  void UnequipForNewCharacter();
};

}  // namespace yorunagi
