/*
 * Runs the header: figures from the save store, the rewarded video's button and check mark, and
 * sharing. OnShareButton requests a capture and returns at once; the capture's callback or the
 * time limit in Update then ends the share through FinishShare, whose toast Update hides later.
 * isSharing marks the wait between the two. The item panel writes its soul points into soulPoint
 * and calls UpdateSoulPoint to show them.
 */
#include "edit/EditParent.hpp"

#include <filesystem>
#include <system_error>

#include "BuildSettings.hpp"
#include "foundation/GamePlayManager.hpp"
#include "foundation/GameUtility.hpp"
#include "foundation/SaveData.hpp"
#include "foundation/SaveKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Clipboard.hpp"
#include "platform/system/DataFolder.hpp"
#include "services/AdManager.hpp"

namespace yorunagi {

using SE = GameUtility::SEType;

void EditParent::LoadFromSave() {
  useCharacterNo = SaveData::Get(SaveKeys::SelectCharacter);
  characterPoint = SaveData::Get(SaveKeys::CharacterPoint);
  soulPoint = SaveData::Get(SaveKeys::SoulPoint);
  if (characterNameText != nullptr) {
    // The number is part of the key: character 2 is looked up as "Character2".
    characterNameText->text = GamePlayManager::LocalizeName("Character" + std::to_string(useCharacterNo));
  }
  UpdateCharacterPoint();
  UpdateSoulPoint();
}

void EditParent::UpdateSoulPoint() { soulPointText->text = std::to_string(soulPoint); }

// With its unit: the tree items are priced in CP, and the coin beside the figure does not say so.
void EditParent::UpdateCharacterPoint() { characterPointText->text = std::to_string(characterPoint) + " CP"; }

void EditParent::CheckMovieAd() {
  GamePlayManager* manager = GamePlayManager::Instance();
  // With equal flags the objects stay as they are. Otherwise one flag is set, and it decides
  // between the button (loaded) and the check mark (rewarded).
  if (manager == nullptr || manager->isMovieAdLoad == manager->isMovieAdReward) return;
  movieAdObjects->SetActive(true);
  movieAdButton->SetActive(manager->isMovieAdLoad);
  movieAdCheckMark->SetActive(manager->isMovieAdReward);
}

void EditParent::OnMovieAdButton() {
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) return;
  // The ad may outlast this component. alive_ is destroyed with it and the weak pointer expires,
  // so the callbacks test that before they touch this.
  std::weak_ptr<bool> alive = alive_;
  ads->ShowRewardedAd(
      [this, alive] {
        if (!alive.expired()) HideMovieAd();
      },
      [this, alive] {
        if (!alive.expired()) CancelMovieAd();
      });
}

void EditParent::HideMovieAd() {
  if (GamePlayManager* manager = GamePlayManager::Instance()) {
    // With the two flags swapped, a later CheckMovieAd shows the check mark instead of the button.
    manager->isMovieAdLoad = false;
    manager->isMovieAdReward = true;
  }
  movieAdObjects->SetActive(true);
  movieAdButton->SetActive(false);
  movieAdCheckMark->SetActive(true);
}

void EditParent::CancelMovieAd() {
  if (GamePlayManager* manager = GamePlayManager::Instance()) manager->isMovieAdLoad = false;
  movieAdObjects->SetActive(false);
}

std::string EditParent::ShareText() { return std::string("#夜凪奇譚\n#Yorunagi\n") + build_settings::kWebPageUrl; }

void EditParent::OnShareButton() {
  // One share at a time; the text goes out only once the picture is on disk.
  if (isSharing) return;
  isSharing = true;
  shareWaited_ = 0.0f;
  GameUtility::RequestSE(SE::Tap1);
  const std::filesystem::path image = platform::DataFolder::FilePath(kShareImageName);
  std::error_code ignored;
  // The callback tests whether the file exists, so a picture left from an earlier share would pass
  // for a new one. A missing file is no problem, and this overload reports errors without
  // throwing.
  std::filesystem::remove(image, ignored);
  std::weak_ptr<bool> alive = alive_;
  platform::Engine::Instance().RequestCapture(image.string(), [this, alive, image](bool ok, const std::string&) {
    // A capture that arrives after Update has given up, with no new share begun, finds isSharing
    // false and is dropped.
    if (alive.expired() || !isSharing) return;
    std::error_code error;
    FinishShare(ok && std::filesystem::exists(image, error));
  });
}

void EditParent::FinishShare(bool ok) {
  isSharing = false;
  if (ok) platform::Clipboard::SetText(ShareText());
  // Says where the picture went: the player has to find it to share it.
  ShowToast(ok ? "Word_ShareDone" : "Word_ShareError",
            ok ? platform::DataFolder::FilePath(kShareImageName).string() : std::string());
}

void EditParent::ShowToast(const std::string& key, const std::string& detail) {
  shareToastText->text = GamePlayManager::LocalizeFormat(key, detail);
  shareToast->SetActive(true);
  // A new toast restarts the full time even if the last one is still up.
  toastLeft_ = kToastSeconds;
}

void EditParent::Update(float deltaSeconds) {
  const float step = deltaSeconds;
  if (isSharing) {
    shareWaited_ += step;
    // Frees the share button when the capture does not report back in time, since OnShareButton
    // refuses taps while isSharing is set.
    if (shareWaited_ >= kShareTimeLimit) FinishShare(false);
  }
  if (toastLeft_ > 0.0f) {
    toastLeft_ -= step;
    // Runs once per toast: from here on the outer test fails until ShowToast sets the time again.
    if (toastLeft_ <= 0.0f) shareToast->SetActive(false);
  }
}

void EditParent::Register() {
  using platform::ComponentRegistry;
  const std::string type = "EditParent";
  ComponentRegistry::Register<EditParent>(type);
  SCENE_HANDLER(EditParent, OnShareButton);
  SCENE_HANDLER(EditParent, OnMovieAdButton);
}

}  // namespace yorunagi
