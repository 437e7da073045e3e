#include "app/Registration.hpp"

#include "app/TitlePlaceholder.hpp"
#include "platform/ComponentRegistry.hpp"
#include "services/ServiceHost.hpp"

namespace yorunagi {

void RegisterAllComponents() {
  platform::RegisterEngineComponents();
  TitlePlaceholder::Register();
  RegisterServiceComponents();
}

}  // namespace yorunagi
