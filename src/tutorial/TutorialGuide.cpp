// TutorialGuide: the tutorial gating queries. See TutorialGuide.h.
#include "tutorial/TutorialGuide.h"
#include "platform/runtime/StaticState.h"

namespace mm {

MM_STATIC_STATE(TutorialGuide::ResetForTests);

TutorialGuide* TutorialGuide::instance = nullptr;

bool TutorialGuide::IsTutorialActive(int _valueCheck) {
  if (!instance) return false;
  if (_valueCheck == -1 || _valueCheck == instance->tutorialID) return instance->isTutorialActive;
  return false;
}

bool TutorialGuide::IsTutorialComponentDisabled(int _id) {
  if (!instance || !instance->isTutorialActive) return false;
  const auto& steps = instance->currentTutorial;
  int step = instance->currentStep;
  if (step < 0 || step >= static_cast<int>(steps.size())) return true;
  return steps[static_cast<std::size_t>(step)].ComponentID != _id;
}

void TutorialGuide::Awake() {
  if (!instance) instance = this;
}

void TutorialGuide::OnDestroy() {
  if (instance == this) instance = nullptr;
}

TutorialGuide::~TutorialGuide() {
  if (instance == this) instance = nullptr;
}

}  // namespace mm
