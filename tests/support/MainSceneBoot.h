// BootToMainScene: starts the game as a launch does, from the loading screen, and runs until
// the main scene is on show (half a second of game time on a fresh save).
// Owns: nothing. Relies on: the game's scene list and the headless engine.
#pragma once
#include <gtest/gtest.h>

#include "app/SceneIndex.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "scenes/GameScenes.h"

namespace mm::test {

inline void BootToMainScene(Engine& _engine) {
  RegisterGameScenes(_engine);
  _engine.LoadScene(kSplashSceneIndex);
  _engine.Frame(0);
  _engine.RunFor(0.5);
  ASSERT_EQ(_engine.activeScene()->name(), "MainScene");
}

}  // namespace mm::test
