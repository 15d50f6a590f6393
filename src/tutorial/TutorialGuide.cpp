// TutorialGuide: the tutorial gating queries. See TutorialGuide.h.
#include "tutorial/TutorialGuide.h"

#include "core/SceneContext.h"

namespace mm {

bool TutorialGuide::IsTutorialActive(const Component& _asker, int _valueCheck) {
  return IsTutorialActive(&SceneContext::Of(_asker), _valueCheck);
}

bool TutorialGuide::IsTutorialActive(const SceneContext* _context, int _valueCheck) {
  const TutorialGuide* guide = _context ? _context->Find<TutorialGuide>() : nullptr;
  if (!guide) return false;
  if (_valueCheck == -1 || _valueCheck == guide->tutorialID) return guide->isTutorialActive;
  return false;
}

bool TutorialGuide::IsTutorialComponentDisabled(const Component& _asker, int _id) {
  return IsTutorialComponentDisabled(&SceneContext::Of(_asker), _id);
}

bool TutorialGuide::IsTutorialComponentDisabled(const SceneContext* _context, int _id) {
  const TutorialGuide* guide = _context ? _context->Find<TutorialGuide>() : nullptr;
  if (!guide || !guide->isTutorialActive) return false;
  const auto& steps = guide->currentTutorial;
  int step = guide->currentStep;
  if (step < 0 || step >= static_cast<int>(steps.size())) return true;
  return steps[static_cast<std::size_t>(step)].ComponentID != _id;
}

void TutorialGuide::Awake() {
  // The first one created is the scene's guide.
  SceneContext& context = SceneContext::Of(*this);
  if (!context.Find<TutorialGuide>()) context.Provide(this);
}

void TutorialGuide::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

}  // namespace mm
