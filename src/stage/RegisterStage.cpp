#include "stage/RegisterStage.hpp"

#include "stage/StageLayouts.hpp"
#include "stage/StageScenery.hpp"

namespace yorunagi {

void RegisterStageComponents() {
  RegisterStageLayoutComponents();
  StageScenery::Register();
}

}  // namespace yorunagi
