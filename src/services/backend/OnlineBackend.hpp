#pragma once

#include <memory>
#include <string>

#include "services/backend/Backend.hpp"

namespace yorunagi {

// The one backend the game's scenes talk to. Made on first use: the address from `--backend`
// or the build setting, or else the embedded backend in the data folder.
class OnlineBackend {
 public:
  static Backend& Shared();
  // Tests put their own backend in (nullptr = make the default again on next use).
  static void Replace(std::unique_ptr<Backend> backend);
  static void Reset() { Replace(nullptr); }
  // The configured address; empty = embedded.
  static std::string ConfiguredUrl();

 private:
  static std::unique_ptr<Backend>& Slot();
};

}  // namespace yorunagi
