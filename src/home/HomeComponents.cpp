#include "home/HomeComponents.hpp"

#include "home/GameEndScene.hpp"
#include "home/KeyedText.hpp"

namespace yorunagi {

void RegisterHomeComponents() {
  KeyedText::Register();
  GameEndScene::Register();
}

}  // namespace yorunagi
