#include "app/TitlePlaceholder.hpp"

#include <fmt/format.h>

#include "foundation/GameUtility.hpp"
#include "foundation/Localize.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/input/Input.hpp"

namespace yorunagi {

using namespace platform;

const std::string& TitlePlaceholder::ByLanguage(const std::string& ja, const std::string& en) const {
  return Localize::CurrentCode() == Localize::kJapaneseCode ? ja : en;
}

void TitlePlaceholder::Start() {
  if (titleText != nullptr) titleText->text = ByLanguage(titleJa, titleEn);
  if (statusText != nullptr) statusText->text = ByLanguage(promptJa, promptEn);
  GameUtility::RequestBGM(GameUtility::BGMType::Opening);
}

void TitlePlaceholder::Update(float) {
  if (Input::GetBackKeyDown() && statusText != nullptr) statusText->text = ByLanguage(backJa, backEn);
}

void TitlePlaceholder::OnStartButton() {
  ++taps;
  GameUtility::RequestSE(GameUtility::SEType::Tap1);
  if (statusText == nullptr) return;
  // The texts come from the scene file: a bad pattern shows as it stands instead of failing.
  const std::string& pattern = ByLanguage(pressedJa, pressedEn);
  try {
    statusText->text = fmt::format(fmt::runtime(pattern), taps);
  } catch (const fmt::format_error&) {
    statusText->text = pattern;
  }
}

void TitlePlaceholder::Register() {
  ComponentRegistry::Register<TitlePlaceholder>("TitlePlaceholder", [](TitlePlaceholder& c, SceneFields& f) {
    f.Value("titleJa", c.titleJa);
    f.Value("titleEn", c.titleEn);
    f.Value("promptJa", c.promptJa);
    f.Value("promptEn", c.promptEn);
    f.Value("pressedJa", c.pressedJa);
    f.Value("pressedEn", c.pressedEn);
    f.Value("backJa", c.backJa);
    f.Value("backEn", c.backEn);
  });
  ComponentRegistry::Handler<TitlePlaceholder>("TitlePlaceholder", "OnStartButton", &TitlePlaceholder::OnStartButton);
}

}  // namespace yorunagi
