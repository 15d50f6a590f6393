// TutorialGuide: runs the nine guided tutorials and answers the gating queries every
// interactive component asks before it acts. A tutorial is a list of steps (TutorialData,
// from assets/tutorials.json); each step names the one component the player may use, and the
// component that sees the expected action raises the scene's tutorial event, which moves the
// guide to its next step. Each tutorial shows at most once per save: its key is set as it
// starts. The presentation (bubble, hands, masks, blocker, name entry) is built by the scene
// and plugged in here; without it the guide still runs and gates.
//
// The game's own starts (the intro at the first frame; the level rule, a full board and the
// prestige tab through RequestTutorial) go through one switch, startTutorialsFromGame, which
// the main scene turns on. A direct ActivateTutorial always starts.
// Owns: the running tutorial's state and the step lists. Relies on: the scene context (the
// guide provides itself there; the queries ask the asker's scene), GameEvents (the step
// event), SaveData (the keys), analytics, TutorialLinks (clearing the screen).
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Scene.h"
#include "tutorial/NameInput.h"
#include "tutorial/SpeechBubble.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialHand.h"
#include "tutorial/TutorialMask.h"
#include "tutorial/TutorialSteps.h"

namespace mm {

class SceneContext;

class TutorialGuide : public ComponentT<TutorialGuide> {
 public:
  static constexpr int NO_TUTORIAL_YET = -1000;
  static constexpr int TUTORIAL_ENDED = -10000;

  // The main scene turns it on: the game starts its tutorials by itself, the intro on a fresh
  // save first. Off, a guide built on its own only starts what ActivateTutorial asks for.
  bool startTutorialsFromGame = false;

  TutorialData tutorialData;
  ComponentRef<SpeechBubble> speechBubble;
  ObjectRef UIMask;  // the full-screen blocker over the interface
  ComponentRef<NameInput> nameInput;
  ComponentRef<TutorialHand> tutorialHandScene, tutorialHandUI;
  ComponentRef<TutorialMask> tutorialMaskScene, tutorialMaskUI;

  std::vector<TutorialSteps> currentTutorial;
  int currentStep = 0;
  bool isTutorialActive = false;
  int tutorialID = NO_TUTORIAL_YET;
  int tutorialEventID = 0;

  // True while tutorial `_valueCheck` runs in the asker's scene; -1 asks whether any tutorial
  // runs. Without a TutorialGuide in the scene (or without a scene) no tutorial runs.
  static bool IsTutorialActive(const Component& _asker, int _valueCheck);
  static bool IsTutorialActive(const SceneContext* _context, int _valueCheck);
  // False when no tutorial runs; otherwise true unless the current step names component `_id`.
  // Ordinary controls pass -1.
  static bool IsTutorialComponentDisabled(const Component& _asker, int _id);
  static bool IsTutorialComponentDisabled(const SceneContext* _context, int _id);

  // Starts tutorial `_id` unless one runs or it has been shown; an id outside 0 to 8 starts
  // nothing and is reported.
  void ActivateTutorial(int _id);
  // A game situation asks for tutorial `_id`: started only while startTutorialsFromGame is on.
  void RequestTutorial(int _id);
  // Advances when `_id` is the current step's component.
  void NextStepTrigger(int _id);
  // The bubble's next button: advances on a step of component 0, and on any step of the
  // intro's second part.
  void NextStepButton();
  // The tutorial event's subscriber: the next shown step, or the end after the last.
  void NextStep();
  void CloseTutorial();
  // What a finished intro leaves in the save: its key set and the factory named `_name`.
  static constexpr const char* PAST_INTRO_NAME = "Riverside";
  static void MarkIntroFinished(const std::string& _name);
  // Developer builds: shows tutorial `_id` again (its key back to 0, then started).
  void DebugStart(int _id);

  // The current step while a tutorial runs, else nullptr.
  const TutorialSteps* CurrentStep() const;
  // A tutorial key as 0 or 1; anything else in the save (a text, a stray number, nothing) is
  // repaired to 1, "shown", with an error event.
  static int ReadTutorialKey(const std::string& _key);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "TutorialGuide"; }

 private:
  void Present(const TutorialSteps& _step, bool _oldBubble, bool _first);
  void HidePresentation();
  void Subscribe(bool _on);
  bool starting_ = false;  // clearing the screen for a start
};

}  // namespace mm
