#include "home/HomeComponents.hpp"

#include "home/GameEndScene.hpp"
#include "home/HomeScene.hpp"
#include "home/OptionController.hpp"
#include "home/WorldMap.hpp"

namespace yorunagi {

void RegisterHomeComponents() {
  GameEndScene::Register();
  RegisterWorldMapComponents();
  HomeScene::Register();
  OptionController::Register();
}

}  // namespace yorunagi
