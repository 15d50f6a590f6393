// InGameFTUE: the tutorial gating queries. See InGameFTUE.h.
#include "tutorial/InGameFTUE.h"
#include "platform/runtime/StaticState.h"

namespace mm {

// Answers from the one registered instance whether a tutorial runs and which component it leaves
// usable; until Awake has set that instance, both queries return false.
MM_STATIC_STATE(InGameFTUE::ResetForTests);

InGameFTUE* InGameFTUE::instance = nullptr;

bool InGameFTUE::IsTutorialActive(int _valueCheck) {
  if (!instance) return false;
  if (_valueCheck == -1 || _valueCheck == instance->tutorialID) return instance->isTutorialActive;
  return false;
}

bool InGameFTUE::IsTutorialComponentDisabled(int _id) {
  if (!instance || !instance->isTutorialActive) return false;
  const auto& steps = instance->currentTutorial;
  int step = instance->currentStep;
  // An active tutorial without a valid step blocks every component: with an empty list, step 0 is
  // already past the end.
  if (step < 0 || step >= static_cast<int>(steps.size())) return true;
  return steps[static_cast<std::size_t>(step)].ComponentID != _id;
}

void InGameFTUE::Awake() {
  if (!instance) instance = this;
}

void InGameFTUE::OnDestroy() {
  if (instance == this) instance = nullptr;
}

InGameFTUE::~InGameFTUE() {
  if (instance == this) instance = nullptr;
}

}  // namespace mm
