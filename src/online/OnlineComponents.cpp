#include "online/OnlineComponents.hpp"

#include "online/OnlineScene.hpp"

namespace yorunagi {

void RegisterOnlineComponents() { OnlineScene::Register(); }

}  // namespace yorunagi
