#pragma once

#include <gtest/gtest.h>

#include "platform/core/GameTime.hpp"
#include "platform/motion/Animator.hpp"
#include "platform/motion/Timers.hpp"
#include "platform/motion/Tweens.hpp"
#include "platform/scene/SceneManager.hpp"
#include "support/ResetGlobals.hpp"

namespace yorunagi::platform {

// A bare component to own timers and sequences.
class Owner : public ComponentOf<Owner> {};

// A clean scene and clock; frames run the real frame loop at the headless step.
class MotionFixture : public ::testing::Test {
 protected:
  void SetUp() override { test_support::ResetGlobals(); }
  void TearDown() override { test_support::ResetGlobals(); }

  static void Frame(float step = GameTime::kFixedStep) { SceneManager::Instance().RunFrame(step); }
  // Plays a sequence owned by a fresh object of the scene (as an effect's own component would).
  static Tweens::Handle Play(Sequence sequence) {
    return Tweens::Play(std::move(sequence), *GameObject::Create("SequenceOwner")->AddComponent<Owner>());
  }
  static void RunFor(double seconds, float step = GameTime::kFixedStep) {
    const double end = GameTime::Time() + seconds - 1e-9;
    while (GameTime::Time() < end) Frame(step);
  }
};

}  // namespace yorunagi::platform
