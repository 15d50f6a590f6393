// TutorialGuide: runs the guided tutorials and answers the gating queries every interactive
// component asks before it acts. This first version holds no step lists and never starts a
// tutorial by itself, so the game behaves as if no tutorial is running; the queries and the
// fields the boot and lifecycle code read are already the real ones.
// Owns: the running tutorial's state. Relies on: the scene context (the guide provides itself
// there; the queries ask the asker's scene).
#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace mm {

class SceneContext;

// One step of a tutorial: the one component the player may use during it.
struct TutorialSteps {
  int ComponentID = -1;
};

class TutorialGuide : public ComponentT<TutorialGuide> {
 public:
  static constexpr int NO_TUTORIAL_YET = -1000;
  static constexpr int TUTORIAL_ENDED = -10000;

  std::vector<TutorialSteps> currentTutorial;
  int currentStep = 0;
  bool isTutorialActive = false;
  int tutorialID = NO_TUTORIAL_YET;

  // True while tutorial `_valueCheck` runs in the asker's scene; -1 asks whether any tutorial
  // runs. Without a TutorialGuide in the scene (or without a scene) no tutorial runs.
  static bool IsTutorialActive(const Component& _asker, int _valueCheck);
  static bool IsTutorialActive(const SceneContext* _context, int _valueCheck);
  // False when no tutorial runs; otherwise true unless the current step names component `_id`.
  // Ordinary controls pass -1.
  static bool IsTutorialComponentDisabled(const Component& _asker, int _id);
  static bool IsTutorialComponentDisabled(const SceneContext* _context, int _id);

  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "TutorialGuide"; }
};

}  // namespace mm
