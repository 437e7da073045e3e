/*
 * Registers the front-end scene controllers after the home components, so that one call covers
 * both groups.
 */
#include "frontend/FrontendComponents.hpp"

#include "frontend/PlayerSelectScene.hpp"
#include "frontend/StoryScene.hpp"
#include "frontend/TitleScene.hpp"
#include "home/HomeComponents.hpp"

namespace yorunagi {

void RegisterFrontendComponents() {
  RegisterHomeComponents();
  PlayerSelectScene::Register();
  StoryScene::Register();
  TitleScene::Register();
}

}  // namespace yorunagi
