// The scene table: the game's two scenes registered with their builders under their indices.
// Owns: nothing. Relies on: the scene indices of app/SceneIndex.h and the engine.
#pragma once
#include "app/SceneIndex.h"

namespace mm {
class Engine;
// Registers the splash scene and the main scene with their builders.
void RegisterGameScenes(Engine& engine);
// Registers, ahead of RegisterGameScenes, the main scene of a first start that writes the save a
// player has right after the intro: the game's own, with its tutorial starts held back while
// `*_holdTutorials` is true, so the intro does not begin before the writer marks it finished
// (TutorialGuide::MarkIntroFinished). Used by `--new-save-past-intro` and the tests' support.
void RegisterPastIntroMainScene(Engine& engine, const bool* _holdTutorials);
}  // namespace mm
