#pragma once

#include <functional>
#include <vector>

namespace yorunagi::platform {

// A list of callbacks, e.g. a button's onClick. Listeners added while it runs wait for the next call.
class UiEvent {
 public:
  using Listener = std::function<void()>;
  int AddListener(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }
  void Invoke() const {
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) entry.listener();
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace yorunagi::platform
