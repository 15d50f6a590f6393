// The main scene's advert parts: the advert owner (Adverts with its SDK manager) and the
// full-screen advert card, on a canvas above every other interface.
// Owns: nothing after building. Relies on: SceneKit, the ads subsystem.
#pragma once

namespace mm {

class Scene;

void BuildAdverts(Scene& _scene);

}  // namespace mm
