// Builds the main scene ("MainScene"): the game's services, the factory world and the
// interface.
#pragma once

namespace mm {
class Scene;
void BuildMainScene(Scene& scene);
}  // namespace mm
