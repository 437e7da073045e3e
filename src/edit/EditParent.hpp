#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Text.hpp"

namespace yorunagi {

// The header over the edit panels: the character, character points and soul points, the share
// button (a screenshot into the data folder and the share text on the clipboard) and the
// rewarded-video button.
class EditParent : public platform::ComponentOf<EditParent> {
 public:
  static constexpr const char* kShareImageName = "image.png";
  static constexpr float kShareTimeLimit = 5.0f;  // seconds to wait for the capture
  static constexpr float kToastSeconds = 2.0f;

  int useCharacterNo = 1;
  int characterPoint = 0;
  int soulPoint = 0;
  bool isSharing = false;

  SCENE_REF(platform::Text, characterPointText);
  SCENE_REF(platform::Text, soulPointText);
  SCENE_OPTIONAL_REF(platform::Text, characterNameText);
  SCENE_OBJECT(movieAdObjects);
  SCENE_OBJECT(movieAdButton);
  SCENE_OBJECT(movieAdCheckMark);
  SCENE_OBJECT(shareToast);
  SCENE_REF(platform::Text, shareToastText);

  // The hosting scene's start: the three numbers from the save store.
  void LoadFromSave();
  void UpdateSoulPoint();
  void UpdateCharacterPoint();
  void CheckMovieAd();

  void OnShareButton();
  void OnMovieAdButton();
  void HideMovieAd();
  void CancelMovieAd();

  // The share text: the game's tags and its web page.
  static std::string ShareText();

  void Update(float deltaSeconds) override;
  static void Register();

 private:
  void FinishShare(bool ok);
  void ShowToast(const std::string& key, const std::string& detail = "");

  float shareWaited_ = 0.0f;
  float toastLeft_ = 0.0f;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace yorunagi
