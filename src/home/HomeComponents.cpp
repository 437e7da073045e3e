#include "home/HomeComponents.hpp"

#include "edit/EditComponents.hpp"
#include "home/GameEndScene.hpp"
#include "home/HomeScene.hpp"
#include "home/OptionController.hpp"
#include "home/WorldMap.hpp"
#include "services/LoadingIcon.hpp"
#include "stage/StageLayouts.hpp"

namespace yorunagi {

void RegisterHomeComponents() {
  GameEndScene::Register();
  RegisterStageLayoutComponents();  // the home scene draws its random stages with them
  RegisterWorldMapComponents();
  RegisterEditComponents();  // the edit area's header and panels
  RegisterLoadingIcon();     // the online panel's
  HomeScene::Register();
  OptionController::Register();
}

}  // namespace yorunagi
