#pragma once

#include "foundation/SaveNotices.hpp"
#include "foundation/SingletonComponent.hpp"
#include "platform/scene/GameObject.hpp"

namespace yorunagi {

namespace platform {
class Text;
}

// Shows what SaveNotices has to tell the player, on top of whatever scene is playing: a strip
// at the top of the screen for a few seconds that never catches a tap, so play goes on.
class SaveNoticeView : public SingletonComponent<SaveNoticeView> {
 public:
  SaveNoticeView() = default;
  // A copy builds its own strip.
  SaveNoticeView(const SaveNoticeView& other) : SingletonComponent<SaveNoticeView>(other) {}
  SaveNoticeView& operator=(const SaveNoticeView&) = delete;

  static constexpr float kShownSeconds = 6.0f;
  static constexpr float kFadeSeconds = 0.4f;
  // Over the fade overlay, so a notice given as a scene changes is still read.
  static constexpr int kLayerOrder = 30001;

  void Update(float deltaSeconds) override;
  void OnDestroy() override;

  // The line the player reads, localised.
  static std::string TextOf(const SaveNotices::Notice& notice);

  // The strip (nullptr once gone) and its text, for tests.
  platform::GameObject* strip() const;
  platform::Text* label() const;
  bool IsShowing() const { return shownFor_ >= 0.0f; }

 protected:
  void OnSingletonAwake() override;

 private:
  void Show(const SaveNotices::Notice& notice);
  void Hide();
  void SyncAlpha();

  platform::ObjectRef layer_;
  float shownFor_ = -1.0f;  // seconds since the notice came, negative while nothing shows
};

}  // namespace yorunagi
