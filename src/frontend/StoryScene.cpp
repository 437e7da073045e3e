/*
 * Tells the prologue or the ending passage by passage, with pictures changing along the way, then
 * stores that it has been told and loads the next scene. A loop drives it: TypePassage types, the
 * end of typing calls OnTextEnd, which starts a pause, and NextPassage takes the next text from
 * the front of textList until none is left. A tap shortens the typing or the pause, and a skip
 * goes straight to EndStory. isEnd is set before the closing delay or the skip, so later taps
 * cannot advance the story again.
 */
#include "frontend/StoryScene.hpp"

#include "foundation/DataTables.hpp"
#include "foundation/Localize.hpp"
#include "foundation/SaveData.hpp"
#include "home/SceneFlow.hpp"
#include "platform/motion/Timers.hpp"
#include "platform/motion/Tweens.hpp"
#include "platform/motion/TypewriterText.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace yorunagi {

using namespace platform;

namespace {

// An empty text gives one empty passage, and a closing bar adds one: "a|b|" splits into "a", "b"
// and "".
std::vector<std::string> SplitPassages(const std::string& text) {
  std::vector<std::string> passages;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    passages.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return passages;
    start = bar + 1;
  }
}

}  // namespace

void StoryScene::Start() {
  if (typewriterText != nullptr) {
    typewriterText->OnPrintCompleted([this] { OnTextEnd(); });
    typewriterText->OnCharacterPrinted([](const std::string&) {});
  }
  if (tapHint != nullptr) tapHint->SetActive(false);
  const GamePlayManager* manager = GamePlayManager::Instance();
  // Must be set before LoadStory, since Image picks its list by storyType and not by LoadStory's
  // argument. Without a manager the prologue is told.
  storyType = manager != nullptr ? manager->loadStoryType : StoryType::Prologue;
  LoadStory(storyType);
}

CanvasGroup* StoryScene::Image(int index) const {
  const auto& images = storyType == StoryType::Ending ? endingImages : prologueImages;
  return index >= 0 && index < static_cast<int>(images.size()) ? images[index] : nullptr;
}

void StoryScene::LoadStory(StoryType type) {
  GameUtility::RequestBGM(type == StoryType::Ending ? GameUtility::BGMType::Ending : GameUtility::BGMType::Opening);
  phaseCount = 0;
  // Starts as an empty list and stays so when the row is not found; TypeFirstPassage then ends the
  // story.
  textList.emplace();
  textSpeed = 0.1f;
  const int row = type == StoryType::Ending ? Entity_EventTextData::kEndingRow : Entity_EventTextData::kPrologueRow;
  if (const auto* story = DataTables::Shared().eventTextData.FindRow(row)) {
    // English players read the English column; an empty one falls back to the Japanese text.
    const bool english = GamePlayManager::LocalizeCode() == Localize::kEnglishCode && !story->Eng.empty();
    *textList = SplitPassages(english ? story->Eng : story->Jpn);
  }
  for (int i = 0; i < 3; ++i)
    if (CanvasGroup* image = Image(i)) image->alpha = 0.0f;
  ShowFirstImage();
  Timers::Invoke(*this, "TypeFirstPassage", 1.0f, [this] { TypeFirstPassage(); });
}

void StoryScene::ShowFirstImage() {
  shownImage_ = 0;
  CanvasGroup* image = Image(0);
  if (image == nullptr) return;
  Sequence show;
  show.Append(Tweens::Fade(*image, 1.0f, 0.5f)).Join(Tweens::MoveAnchoredX(image->gameObject(), 0.0f, 0.5f));
  Tweens::Play(std::move(show), *this);
}

void StoryScene::TypeFirstPassage() {
  // Nothing to tell: the story ends as if it had been told.
  if (!textList || textList->empty()) {
    NextPassage();
    return;
  }
  std::string passage = textList->front();
  textList->erase(textList->begin());
  TypePassage(std::move(passage));
}

void StoryScene::TypePassage(std::string passage) {
  currentPassage_ = std::move(passage);
  isPausing_ = false;
  if (tapHint != nullptr) tapHint->SetActive(false);
  if (typewriterText != nullptr) {
    typewriterText->TypeText(currentPassage_, textSpeed);
  } else {
    if (showText != nullptr) showText->text = currentPassage_;
    // Without a typewriter no completion callback comes, so the pause is started from here.
    OnTextEnd();
  }
}

void StoryScene::OnTextEnd() {
  if (isEnd) return;
  isPausing_ = true;
  if (tapHint != nullptr) tapHint->SetActive(true);
  // Named so that a tap can cancel it and move on at once.
  Timers::Invoke(*this, "NextPassage", kPassagePause, [this] { NextPassage(); });
}

void StoryScene::NextPassage() {
  if (isEnd) return;
  isPausing_ = false;
  if (tapHint != nullptr) tapHint->SetActive(false);
  if (storyType == StoryType::Ending) {
    NextEndingPassage();
  } else {
    NextProloguePassage();
  }
}

void StoryScene::NextProloguePassage() {
  if (!textList) return;
  if (textList->empty()) {
    isEnd = true;
    Timers::Invoke(*this, "EndStory", 1.0f, [this] { EndStory(); });
    return;
  }
  std::string passage = textList->front();
  textList->erase(textList->begin());
  ++phaseCount;
  // The passage typed by TypeFirstPassage is not counted, so 2 is the third passage and 5 the
  // sixth.
  if (phaseCount == 2) ChangeImage(0, 1);
  if (phaseCount == 5) ChangeImage(1, 2);
  TypePassage(std::move(passage));
}

void StoryScene::NextEndingPassage() {
  if (!textList) return;
  if (!textList->empty()) {
    std::string passage = textList->front();
    textList->erase(textList->begin());
    ++phaseCount;
    if (phaseCount == 2) ChangeImage(0, 1);
    TypePassage(std::move(passage));
    return;
  }
  isEnd = true;
  // A short ending may still show its first picture: that one gives way to the last.
  ChangeImage(shownImage_, 2, [this] { Timers::Invoke(*this, "EndStory", 1.5f, [this] { EndStory(); }); });
}

// Takes 0.75 seconds whichever pictures exist: an interval stands in for a missing one, or for the
// fade-out when from and to are equal, so `then` keeps its timing. After the ending's last pause,
// EndStory thus comes 0.75 + 1.5 = 2.25 seconds later.
void StoryScene::ChangeImage(int from, int to, std::function<void()> then) {
  CanvasGroup* oldImage = Image(from);
  CanvasGroup* newImage = Image(to);
  shownImage_ = to;
  Sequence change;
  if (oldImage != nullptr && from != to) {
    change.Append(Tweens::Fade(*oldImage, 0.0f, 0.25f))
        .Join(Tweens::MoveAnchoredX(oldImage->gameObject(), kSlideOutX, 0.25f));
  } else {
    change.AppendInterval(0.25f);
  }
  if (newImage != nullptr) {
    change.Append(Tweens::Fade(*newImage, 1.0f, 0.5f)).Join(Tweens::MoveAnchoredX(newImage->gameObject(), 0.0f, 0.5f));
  } else {
    change.AppendInterval(0.5f);
  }
  if (then) change.OnComplete(std::move(then));
  Tweens::Play(std::move(change), *this);
}

// The first tap completes the passage, and one during the pause goes on to the next. Before the
// first passage there is neither typing nor pause, so a tap does nothing.
void StoryScene::OnPageButton() {
  if (isEnd || !textList) return;
  if (typewriterText != nullptr && typewriterText->IsTyping()) {
    GameUtility::RequestSE(GameUtility::SEType::Tap1);
    typewriterText->TypeText(currentPassage_, 0.0f);  // the whole passage at once
    return;
  }
  if (!isPausing_) return;
  GameUtility::RequestSE(GameUtility::SEType::Tap1);
  // Left running, the timer would fire during the next passage and cut it short.
  Timers::CancelInvoke(*this, "NextPassage");
  NextPassage();
}

void StoryScene::OnSkipButton() {
  if (isEnd) return;
  isEnd = true;
  GameUtility::RequestSE(GameUtility::SEType::Tap1);
  // A pending TypeFirstPassage does not check isEnd and would start typing after the skip.
  Timers::CancelInvoke(*this);
  EndStory();
}

// Status and flag are set before the save, and the save comes before the load, so the finished
// story is part of what is saved.
void StoryScene::EndStory() {
  using Status = GamePlayManager::GamePlayStatus;
  if (storyType == StoryType::Ending) {
    SaveData::Set(SaveKeys::GamePlayStatus, static_cast<int>(Status::GameClear));
    SaveData::Set(SaveKeys::EndingFlg, 1);
    SceneFlow::Save();
    SceneFlow::LoadScene(SceneNames::GameEnd, 0.5f);
    return;
  }
  SaveData::Set(SaveKeys::GamePlayStatus, static_cast<int>(Status::PlayerSelect));
  SaveData::Set(SaveKeys::PrologueFlg, 1);
  SceneFlow::Save();
  SceneFlow::LoadScene(SceneNames::PlayerSelect, 0.5f);
}

void StoryScene::Register() {
  const std::string type = "StoryScene";
  ComponentRegistry::Register<StoryScene>(type);
  SCENE_HANDLER(StoryScene, OnSkipButton);
  SCENE_HANDLER(StoryScene, OnPageButton);
}

}  // namespace yorunagi
