// The scene table: the game's two scenes registered with their builders under their indices.
// Owns: nothing. Relies on: the scene indices of app/SceneIndex.h and the engine.
#pragma once
#include "app/SceneIndex.h"

namespace mm {
class Engine;
// Registers the splash scene and the main scene with their builders.
void RegisterGameScenes(Engine& engine);
}  // namespace mm
