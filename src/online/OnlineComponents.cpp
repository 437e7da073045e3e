#include "online/OnlineComponents.hpp"

#include "edit/EditComponents.hpp"
#include "online/OnlineScene.hpp"

namespace yorunagi {

void RegisterOnlineComponents() {
  RegisterEditComponents();  // the edit area's header and panels
  OnlineScene::Register();
}

}  // namespace yorunagi
