// TutorialGuide: starting, stepping and ending tutorials, and the gating queries. See
// TutorialGuide.h.
#include "tutorial/TutorialGuide.h"

#include <algorithm>

#include "core/DesignEvents.h"
#include "core/ErrorEvents.h"
#include "core/GameEvents.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "tutorial/FactoryName.h"
#include "tutorial/NameInput.h"
#include "tutorial/SpeechBubble.h"
#include "tutorial/TutorialHand.h"
#include "tutorial/TutorialIds.h"
#include "tutorial/TutorialLinks.h"
#include "tutorial/TutorialMask.h"
#include "tutorial/TutorialTargets.h"

namespace mm {

namespace {
// Runs one tutorial at a time by walking a copied step list. ActivateTutorial checks and sets the
// saved key, fills the running state, presents step 0 and subscribes NextStep to the tutorial
// event; each event then moves to the next shown step, until CloseTutorial ends the run. The
// static queries find the guide through the scene context and read the same state, so gating
// follows currentStep directly. Present hands a step to the bubble, blocker, hands, masks and name
// entry, and skips whichever of them is not plugged in.
std::string StageEvent(int _stage, const char* _what) {
  return "Tutorial:Stage" + std::to_string(_stage) + " " + _what;
}
}  // namespace

bool TutorialGuide::IsTutorialActive(const Component& _asker, int _valueCheck) {
  return IsTutorialActive(&SceneContext::Of(_asker), _valueCheck);
}

bool TutorialGuide::IsTutorialActive(const SceneContext* _context, int _valueCheck) {
  const TutorialGuide* guide = _context ? _context->Find<TutorialGuide>() : nullptr;
  if (!guide) return false;
  // -1 matches whatever tutorialID holds, so the flag alone decides. Asking for 2 while tutorial 4
  // runs gives false.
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
  // While a tutorial runs, a step index outside the list blocks every component rather than
  // freeing them all.
  if (step < 0 || step >= static_cast<int>(steps.size())) return true;
  // A step with component -1 leaves the controls that pass -1 usable; a step with component 3
  // blocks them and lets only 3 through.
  return steps[static_cast<std::size_t>(step)].ComponentID != _id;
}

int TutorialGuide::ReadTutorialKey(const std::string& _key) {
  // The kind is tested first, so a text stored under the key goes to the repair below instead of
  // being read as a number.
  if (PlayerPrefs::KindOf(_key) == PrefKind::Int) {
    const int value = PlayerPrefs::GetInt(_key);
    if (value == 0 || value == 1) return value;
  }
  // A damaged key reads as shown: a lesson the player may have had is not forced on them.
  SendErrorEvent(ErrorSeverity::Error, "Tutorial key " + _key + " was damaged: set to shown");
  SaveData::SaveSet(_key, 1);
  return 1;
}

void TutorialGuide::ActivateTutorial(int _id) {
  // A pop-up closed by this start may ask for its own tutorial: this start goes first.
  if (isTutorialActive || starting_) return;
  const TutorialInfo* info = TutorialData::Info(_id);
  if (!info) {
    SendErrorEvent(ErrorSeverity::Error, "No tutorial " + std::to_string(_id) + " to start");
    return;
  }
  // Steps that did not load (a bad tutorials.json, already reported) teach nothing; the key
  // stays as it was, so a mended file shows the tutorial later.
  const std::vector<TutorialSteps>& steps = tutorialData.ReturnTutorial(_id);
  if (steps.empty()) return;
  // Comes after the id and step checks because reading can itself write: a damaged key is repaired
  // to 1, and the tutorial then counts as shown.
  if (ReadTutorialKey(info->saveKey) == 1) return;
  // Set at the start, not at the end, so a tutorial broken off halfway does not start again by
  // itself.
  SaveData::SaveSet(info->saveKey, 1);
  if (info->clearsScreen) {
    // isTutorialActive is still false during this call, so only starting_ can turn away a start
    // requested from inside it.
    starting_ = true;
    SceneContext::Of(*this).Links<TutorialLinks>().closeAllMenusAndPopups();
    starting_ = false;
  }
  tutorialEventID = info->stage;
  tutorialID = _id;
  SaveData::SaveGame();
  SendDesignEvent(StageEvent(tutorialEventID, "Start"));
  currentTutorial = steps;
  currentStep = 0;
  // The state must be complete before Present: it reads tutorialID for the next button, and the
  // Update it ends with places the bubble only while a tutorial is active.
  isTutorialActive = true;
  Present(currentTutorial.front(), false, true);
  Subscribe(true);
}

void TutorialGuide::RequestTutorial(int _id) {
  if (startTutorialsFromGame) ActivateTutorial(_id);
}

void TutorialGuide::NextStepTrigger(int _id) {
  // Null when no tutorial runs, so a component can report its action without asking first.
  const TutorialSteps* step = CurrentStep();
  if (step && step->ComponentID == _id) GameEvents::Of(*this).TutorialEventTrigger();
}

void TutorialGuide::NextStepButton() {
  const TutorialSteps* step = CurrentStep();
  if (!step) return;
  if (tutorialID == tutorial::INTRO_SECOND || step->ComponentID == tutorial::NEXT_STEP_BUTTON)
    GameEvents::Of(*this).TutorialEventTrigger();
}

void TutorialGuide::NextStep() {
  if (!isTutorialActive) {
    // The event came after the end.
    tutorialID = TUTORIAL_ENDED;
    Subscribe(false);
    return;
  }
  // Read before currentStep moves, since it describes the step being left.
  const bool oldBubble = CurrentStep() && CurrentStep()->speechBubble;
  // Steps marked doNotDisplay are passed over in one go. With steps 4 and 5 marked, an event on
  // step 3 leads to step 6; if step 5 is the last, the tutorial ends instead.
  for (;;) {
    const int n = currentStep + 1;
    if (n >= static_cast<int>(currentTutorial.size())) {
      CloseTutorial();
      return;
    }
    currentStep = n;
    if (!currentTutorial[static_cast<size_t>(n)].doNotDisplay) break;
  }
  // A copy: clearing the screen may close a pop-up whose close raises the event again.
  const TutorialSteps step = currentTutorial[static_cast<size_t>(currentStep)];
  if (step.returnToOverworld)
    SceneContext::Of(*this).Links<TutorialLinks>().closeAllMenusAndPopups();
  Present(step, oldBubble, false);
}

void TutorialGuide::CloseTutorial() {
  // Keeps a second call from sending the "Complete" event again.
  if (!isTutorialActive) return;
  isTutorialActive = false;
  tutorialID = TUTORIAL_ENDED;
  // The stage number is held in tutorialEventID, because tutorialID no longer names the tutorial
  // at this point.
  SendDesignEvent(StageEvent(tutorialEventID, "Complete"));
  HidePresentation();
  Subscribe(false);
}

void TutorialGuide::MarkIntroFinished(const std::string& _name) {
  // Info is used without a null test, so tutorial::INTRO has to stay a valid id.
  SaveData::SaveSet(TutorialData::Info(tutorial::INTRO)->saveKey, 1);
  SaveData::SaveSet(NameInput::NAME_KEY, factory_name::Clean(_name));
  SaveData::SaveGame();
}

void TutorialGuide::DebugStart(int _id) {
  const TutorialInfo* info = TutorialData::Info(_id);
  // Refused before the key is touched. Otherwise a call during a running tutorial would reset the
  // key to 0 without starting anything, and the tutorial could come up again later.
  if (!info || isTutorialActive) return;
  SaveData::SaveSet(info->saveKey, 0);
  ActivateTutorial(_id);
}

// The pointer leads into currentTutorial, so do not keep it across a start, which replaces that
// list.
const TutorialSteps* TutorialGuide::CurrentStep() const {
  if (!isTutorialActive || currentStep < 0 ||
      currentStep >= static_cast<int>(currentTutorial.size()))
    return nullptr;
  return &currentTutorial[static_cast<size_t>(currentStep)];
}

void TutorialGuide::Present(const TutorialSteps& _step, bool _oldBubble, bool _first) {
  if (SpeechBubble* bubble = speechBubble.get()) {
    // Must precede ShowNext, which shows the button only if the bubble is already active.
    bubble->DisplaySpeechBubble(_oldBubble, _step.speechBubble);
    bubble->SetText(_step.speechBubbleText);
    bubble->ShowNext(_step.ComponentID == tutorial::NEXT_STEP_BUTTON ||
                     tutorialID == tutorial::INTRO_SECOND);
  }
  if (GameObject* blocker = UIMask.get()) blocker->SetActive(!_step.disableUIMask);
  auto hand = [](const ComponentRef<TutorialHand>& _ref, const TutorialTarget& _start,
                 const TutorialTarget& _end) {
    if (TutorialHand* h = _ref.get()) {
      h->SetGameobject(_start);
      h->SetTween(_start, _end);
    }
  };
  // Both hands and both masks are set on every step, including those the step leaves out: an empty
  // start makes SetTween hide the hand left over from the step before.
  hand(tutorialHandScene, _step.handStartPos, _step.handEndPos);
  hand(tutorialHandUI, _step.handStartPosUI, _step.handEndPosUI);
  auto mask = [](const ComponentRef<TutorialMask>& _ref, const TutorialTarget& _start,
                 const TutorialTarget& _end) {
    if (TutorialMask* m = _ref.get()) {
      m->SetGameobject(_start);
      m->SetTween(_start, _end);
    }
  };
  mask(tutorialMaskScene, _step.maskStartPos, _step.maskEndPos);
  mask(tutorialMaskUI, _step.maskStartPosUI, _step.maskEndPosUI);
  // The first step leaves the name entry as it is; from the second shown step on, the step's own
  // flag opens or closes it.
  if (!_first)
    if (NameInput* entry = nameInput.get()) entry->gameObject()->SetActive(_step.nameInput);
  // Places the bubble at once, now that the hands and masks have their new targets, instead of
  // leaving it at the old spot until the next frame.
  Update();
}

void TutorialGuide::HidePresentation() {
  if (SpeechBubble* bubble = speechBubble.get()) bubble->DisplaySpeechBubble(true, false);
  if (GameObject* blocker = UIMask.get()) blocker->SetActive(false);
  for (const auto* ref : {&tutorialHandScene, &tutorialHandUI})
    if (TutorialHand* h = ref->get()) h->Hide();
  for (const auto* ref : {&tutorialMaskScene, &tutorialMaskUI})
    if (TutorialMask* m = ref->get()) m->Hide();
  if (NameInput* entry = nameInput.get()) entry->gameObject()->SetActive(false);
}

void TutorialGuide::Subscribe(bool _on) {
  GameEvents& events = GameEvents::Of(*this);
  const auto listener = GameEvents::TutorialNextStepEvent::Of(this, &TutorialGuide::NextStep);
  // One listener at most: subscribed twice, NextStep would run twice for one event and jump over a
  // step.
  if (_on && !events.tutorialNextStepEvent.Contains(listener)) events.AddTutorialEvent(listener);
  if (!_on) events.RemoveTutorialEvent(listener);
}

void TutorialGuide::Awake() {
  // The first one created is the scene's guide.
  SceneContext& context = SceneContext::Of(*this);
  if (!context.Find<TutorialGuide>()) context.Provide(this);
}

void TutorialGuide::Start() {
  // The switch is tested first, so a guide with it off neither reads nor repairs the intro's key
  // here. The intro needs a stored 0; a missing key is repaired to 1 and does not start it.
  if (startTutorialsFromGame && ReadTutorialKey("introTutorial") == 0)
    ActivateTutorial(tutorial::INTRO);
}

void TutorialGuide::Update() {
  // The bubble keeps clear of what the step points at, wherever that is this frame: the
  // masks' windows and the hands' paths.
  if (SpeechBubble* bubble = speechBubble.get(); bubble && isTutorialActive) {
    std::optional<Rect> focus;
    // Grows focus to the smallest rectangle around everything added. {10, 10, 20, 20} joined with
    // {50, 0, 10, 10} gives {10, 0, 50, 30}.
    auto add = [&focus](const Rect& _r) {
      if (!focus) {
        focus = _r;
        return;
      }
      const float x0 = std::min(focus->x, _r.x), y0 = std::min(focus->y, _r.y);
      const float x1 = std::max(focus->x + focus->width, _r.x + _r.width);
      const float y1 = std::max(focus->y + focus->height, _r.y + _r.height);
      focus = Rect{x0, y0, x1 - x0, y1 - y0};
    };
    for (const auto* ref : {&tutorialMaskUI, &tutorialMaskScene})
      if (const TutorialMask* m = ref->get(); m && m->window()) add(*m->window());
    for (const auto* ref : {&tutorialHandUI, &tutorialHandScene})
      if (const TutorialHand* h = ref->get(); h && h->path()) add(*h->path());
    // When no mask or hand has a place this frame, focus is empty and the bubble goes to the
    // bottom.
    bubble->PlaceAwayFrom(focus);
  }
#if defined(MM_DEVELOPER) && MM_DEVELOPER
  // Developer keys 1 to 8: the debug starters, in the order of their buttons.
  static constexpr int STARTERS[] = {0, 1, 2, 3, 4, 5, 7, 8};
  for (int k = 0; k < 8; ++k)
    if (Input::GetKeyDown(static_cast<char>('1' + k))) DebugStart(STARTERS[k]);
#endif
}

void TutorialGuide::OnDestroy() {
  // The state is reset directly rather than through CloseTutorial, so a scene torn down in
  // mid-tutorial sends no "Complete" event and leaves the presentation objects alone.
  isTutorialActive = false;
  tutorialID = TUTORIAL_ENDED;
  Subscribe(false);
  SceneContext::Of(*this).Withdraw(this);
}

}  // namespace mm
