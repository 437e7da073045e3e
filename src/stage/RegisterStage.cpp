#include "stage/RegisterStage.hpp"

#include "services/LocalizeComponents.hpp"
#include "stage/EventPartController.hpp"
#include "stage/StageLayouts.hpp"
#include "stage/StageScene.hpp"
#include "stage/StageScenery.hpp"

namespace yorunagi {

void RegisterStageComponents() {
  RegisterLocalizeComponents();  // the stage scene's labels show by key
  RegisterStageLayoutComponents();
  StageScenery::Register();
  EventPartController::Register();
  StageScene::Register();
}

}  // namespace yorunagi
