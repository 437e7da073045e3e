/*
 * Shows a localized prompt, then overwrites that same text on a back key press or a start tap, so
 * the latest event wins.
 */
#include "app/TitlePlaceholder.hpp"

#include <fmt/format.h>

#include "foundation/GamePlayManager.hpp"
#include "foundation/GameUtility.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace yorunagi {

using namespace platform;

void TitlePlaceholder::Start() {
  statusText->text = GamePlayManager::LocalizeText("Title_Prompt");
  GameUtility::RequestBGM(GameUtility::BGMType::Opening);
}

void TitlePlaceholder::Update(float) {
  if (Input::GetBackKeyDown()) statusText->text = GamePlayManager::LocalizeText("Title_BackKey");
}

void TitlePlaceholder::OnStartButton() {
  // Counted before formatting, so the first tap shows 1.
  ++taps;
  GameUtility::RequestSE(GameUtility::SEType::Tap1);
  // The pattern comes from a data table: a bad one shows as it stands instead of failing.
  const std::string pattern = GamePlayManager::LocalizeText("Title_Tapped");
  try {
    // The pattern is known only at run time, so fmt::runtime skips the compile-time check and
    // mistakes throw format_error.
    statusText->text = fmt::format(fmt::runtime(pattern), taps);
  } catch (const fmt::format_error&) {
    statusText->text = pattern;
  }
}

void TitlePlaceholder::Register() {
  ComponentRegistry::Register<TitlePlaceholder>("TitlePlaceholder");
  // The quoted names are plain strings: renaming the C++ method leaves them unchanged.
  ComponentRegistry::Handler<TitlePlaceholder>("TitlePlaceholder", "OnStartButton", &TitlePlaceholder::OnStartButton);
}

}  // namespace yorunagi
