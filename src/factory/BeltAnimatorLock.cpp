// The belt animations of one line. See BeltAnimatorLock.h.
#include "factory/BeltAnimatorLock.h"

#include "core/Balancing.h"
#include "core/SceneContext.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "progression/PlayerStats.h"
#include "progression/ProductionLine.h"

namespace mm {

// An animator that joins after the line has opened runs at once, because it takes on the present
// state instead of waiting for the switch in Update.
void BeltAnimatorLock::Add(Animator* _animator) {
  if (!_animator) return;
  _animator->SetEnabled(animating);
  animators.push_back(_animator);
}

int BeltAnimatorLock::LevelRequirement() const {
  if (const ProductionLine* line = ProductionLine::Get(SceneContext::Of(*this), machine))
    return line->LineLevelRequirement();
  return Balancing::GetMachineLevelRequirement(machine);
}

void BeltAnimatorLock::Update() {
  if (animators.empty()) return;
  // The lock opens one way: once animating is set, the level is not looked at again here.
  if (!animating) {
    if (PlayerStats::playerLevel < LevelRequirement()) return;
    animating = true;
    for (Animator* a : animators) a->SetEnabled(true);
  }
  const float rate = PlayerStats::ReturnBeltRate();
  // The exact comparison works because the loop below stores this very float, so an unchanged rate
  // ends here.
  if (animators.front()->speed == rate) return;
  for (Animator* a : animators) a->speed = rate;
}

void BeltAnimatorLock::OnCloned(const CloneMap& _map) {
  for (Animator*& a : animators) a = _map.Remap(a);
}

}  // namespace mm
