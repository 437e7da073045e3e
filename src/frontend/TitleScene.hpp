#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/ScrollView.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

// The first scene: the start button resumes the run wherever the save stands; the title menu
// holds the sound switch, help pages, credits, links out and the quit window.
class TitleScene : public platform::ComponentOf<TitleScene> {
 public:
  bool isDone = false;
  bool isOpenWindow = false;
  bool isOpenSubWindow = false;
  bool isHelpDetailWindow = false;
  bool isHelpLoaded = false;
  int soundSetting = 0;

  SCENE_OBJECT(chara1);
  SCENE_OBJECT(chara2);
  SCENE_OBJECT(chara3);
  SCENE_REF(platform::Text, versionText);
  SCENE_REF(platform::Button, soundOnButton);
  SCENE_REF(platform::Button, soundOffButton);
  SCENE_OPTIONAL_REF(platform::Text, linkNoticeText);
  SCENE_OBJECT(helpPanel);
  SCENE_OBJECT(helpDetailPanel);
  SCENE_OBJECT(helpStateDetailWindow);
  SCENE_OBJECT(helpDetailWindow);
  SCENE_REFS(platform::Text, helpItemTitles);
  SCENE_REF(platform::Text, helpDetailText1);
  SCENE_REF(platform::Text, helpDetailText2);
  SCENE_REF(platform::ScrollView, helpDetailScroll1);
  SCENE_REF(platform::ScrollView, helpDetailScroll2);
  SCENE_OBJECT(creditInfoPanel);
  SCENE_OBJECT(appEndPanel);
  SCENE_OBJECT(titleOptionPanel);
  // Tells the player when the save could not be read as it was.
  SCENE_OBJECT(saveNoticePanel);
  SCENE_REF(platform::Text, saveNoticeText);

  void Start() override;
  void Update(float deltaSeconds) override;

  void OnStartButton();
  void OnTitleOptionButton();
  void OnTitleOptionCloseButton();
  void OnReviewButton();
  void OnPrivacyPolicyButton();
  void OnMoreAppsButton();
  void OpenLink(const std::string& url);
  void OnSoundOnButton();
  void OnSoundOffButton();
  void OnHelpButton();
  void OnHelpCloseButton();
  void OnHelpDetailButton(int no);
  void OnHelpDetailCloseButton();
  void OnHelpStateDetailCloseButton();
  void OnCreditButton();
  void OnCreditCloseButton();
  void OnAppEndButton();
  void OnAppEndCancelButton();
  void OnSaveNoticeCloseButton();

  // The help topic whose page explains the battle states has a window of its own.
  static constexpr int kStateHelpId = 2;

  static void Register();

 private:
  void ApplySoundSetting();
  void SetSound(int setting);
  void FillHelpTitles();
  void CloseHelpDetail(platform::GameObject* window);
  void ShowSaveNotice();
};

}  // namespace yorunagi
