// MachineAnimation: what the four machines' animation components share. A machine shows its
// construction site until the player reaches its line's level, then the working machine; its
// moving parts run only while something is in production, at the statistics sheet's
// animation rate, and stop when the production slots empty.
// Owns: nothing (the parts and looks are scene objects). Relies on: the production line
// directory (the merge machine on the same object), PlayerStats (level, animation rate).
#pragma once
#include <array>
#include <vector>

#include "platform/scene/Component.h"

namespace mm {

class Animator;
class GameObject;
class ProductionLine;

class MachineAnimation : public Component {
 public:
  ProductionLine* machine = nullptr;  // found on the same object at creation when not set
  bool animating = true;
  bool unlocked = false;
  GameObject* constructionObject = nullptr;
  GameObject* graphicObject = nullptr;

  void Awake() override;
  void Update() override;

 protected:
  // The part animations, in the order of the component's fields; the places a machine does
  // not use, and parts it lacks, are null. A fixed array, so the every-frame walk allocates
  // nothing.
  static constexpr size_t MAX_PARTS = 4;
  using PartList = std::array<Animator*, MAX_PARTS>;
  virtual PartList Parts() const = 0;
  // Whether the machine stands as a construction site while its line is locked.
  virtual bool HasConstructionLook() const { return true; }
  // Whether starting work also swaps the construction site for the machine.
  virtual bool ShowsGraphicOnWork() const { return false; }
  virtual void OnWorkStarted() {}
  virtual void OnWorkStopped() {}

 private:
  // Reused by Producing every frame, so asking the line allocates nothing.
  std::vector<int> tiersInProduction_;

  bool Producing();
  void SetParts(bool _enabled) const;
  void ShowGraphic(bool _graphic) const;
};

}  // namespace mm
