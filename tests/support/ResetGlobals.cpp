/*
 * Returns engine-wide state to its starting values in an order that matters: scenes first, then
 * timers and tweens, then one frame of zero length, and only then the per-frame systems and the
 * other shared state.
 */
#include "ResetGlobals.hpp"

#include "platform/core/AppOptions.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/core/RandomSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/motion/Timers.hpp"
#include "platform/motion/Tweens.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/FrameSystems.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Styles.hpp"
#include "platform/system/DataFolder.hpp"

namespace yorunagi::test_support {

using namespace platform;

void ResetGlobals() {
  SceneManager& scenes = SceneManager::Instance();
  scenes.Reset();
  scenes.ForgetBuildersAndListeners();
  Timers::Clear();
  Tweens::Clear();
  scenes.RunFrame(0.0f);  // lets the motion systems drop what they held
  // Cleared only after the frame above, which still needs these systems to run so they can let go
  // of what they held.
  FrameSystems::Clear();
  RandomSource::Shared().Reset();
  GameTime::Reset();
  Input::Reset();
  PointerInput::Shared().Reset();
  DataFolder::ClearOverride();
  AppOptions::Current() = AppOptions{};
  Resources::UseDefaultRoot();
  Styles::Shared().Reset();  // read again from the shipped style file
  SceneFile::ClearTemplateTexts();
}

}  // namespace yorunagi::test_support
