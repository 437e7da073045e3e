#pragma once

#include <memory>
#include <utility>

namespace yorunagi {

// Backend answers may arrive after the controller that asked has gone with its scene. A
// controller keeps one of these and wraps its callbacks: once the scope dies they do nothing.
class CallbackScope {
 public:
  template <typename Callback>
  auto Wrap(Callback callback) const {
    return [alive = std::weak_ptr<int>(token), callback = std::move(callback)](auto&&... args) {
      if (alive.lock()) callback(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<int> token = std::make_shared<int>(0);
};

}  // namespace yorunagi
