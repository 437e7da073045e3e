#include "online/OnlineComponents.hpp"

#include "edit/EditComponents.hpp"
#include "online/OnlineScene.hpp"
#include "services/LoadingIcon.hpp"

namespace yorunagi {

void RegisterOnlineComponents() {
  RegisterEditComponents();  // the edit area's header and panels
  RegisterLoadingIcon();
  OnlineScene::Register();
}

}  // namespace yorunagi
