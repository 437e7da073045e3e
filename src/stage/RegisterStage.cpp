#include "stage/RegisterStage.hpp"

#include "stage/EventPartController.hpp"
#include "stage/StageLayouts.hpp"
#include "stage/StageScene.hpp"
#include "stage/StageScenery.hpp"

namespace yorunagi {

void RegisterStageComponents() {
  RegisterStageLayoutComponents();
  StageScenery::Register();
  EventPartController::Register();
  StageScene::Register();
}

}  // namespace yorunagi
