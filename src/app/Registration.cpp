#include "app/Registration.hpp"

#include "app/TitlePlaceholder.hpp"
#include "platform/ComponentRegistry.hpp"

namespace yorunagi {

void RegisterAllComponents() {
  platform::RegisterEngineComponents();
  TitlePlaceholder::Register();
}

}  // namespace yorunagi
