#pragma once

namespace yorunagi {

void RegisterOnlineComponents();

}  // namespace yorunagi
