// MergeBeltsAnimator: belt speed in the merge view. See MergeBeltsAnimator.h.
#include "merge/MergeBeltsAnimator.h"

#include "platform/draw/Animator.h"
#include "platform/scene/GameObject.h"
#include "progression/PlayerStats.h"

namespace mm {

void MergeBeltsAnimator::Start() {
  if (!belts.empty()) return;
  for (const auto& child : gameObject()->children())
    if (auto* a = child->GetComponent<Animator>()) belts.push_back(a);
}

void MergeBeltsAnimator::Update() {
  const float rate = PlayerStats::ReturnBeltRate();
  for (Animator* a : belts)
    if (a && a->speed != rate) a->speed = rate;
}

}  // namespace mm
