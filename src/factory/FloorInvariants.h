// FloorInvariants: the one-owner check of the factory floor. Every good on the floor has
// exactly one holder at every moment — a drill's flight, a belt waypoint or the queue at a
// belt's head, a loading arm, the shop for the length of a sale — and every holder's good still
// exists; no belt hop ever landed on a good. Goods on the merge boards are the machines' own:
// the machines report them through the floor's `machineHeld` link (while their index is in
// the scene), and the check then also proves that no good lies in the scene unheld. The
// headless tests run it after every frame; debug builds run it every frame through
// FloorInvariantCheck. Owns: nothing. Relies on: the belt ports' holder list, Belt, the scene's
// components, the floor links (FloorLinks.h).
#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace mm {

class Scene;

class FloorInvariants {
 public:
  // Empty when sound; otherwise the first thing wrong.
  static std::string Check(Scene& _scene);
};

// Runs the check every frame in debug builds and writes the first fault to the error log.
class FloorInvariantCheck : public ComponentT<FloorInvariantCheck> {
 public:
  std::string lastFault;
  void Update() override;
  const char* TypeName() const override { return "FloorInvariantCheck"; }
};

}  // namespace mm
