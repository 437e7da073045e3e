#pragma once

namespace yorunagi {

// The game's long-lived services. A scene that can come first carries them; whatever a
// loaded scene lacks is created here, on one kept "Services" object, before its first frame.
class ServiceHost {
 public:
  // Creates each of GamePlayManager, AudioManager, FadeManager, AdManager and SaveNoticeView
  // that has no live instance. Returns how many it created.
  static int EnsureServices();
  // Runs EnsureServices after every scene load (adds one scene-loaded listener).
  static void Install();
};

// Makes the services' components known to scene files: "FadeManager" (fadeColor), "AdManager",
// "PixelOutline" (effectColor, effectDistance, useGraphicAlpha, EightDirection), "SafeAreaBounds".
void RegisterServiceComponents();

}  // namespace yorunagi
