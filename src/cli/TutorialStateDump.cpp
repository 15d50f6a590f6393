// The tutorial in the state dump. See the header.
#include "cli/TutorialStateDump.h"

#include "cli/StateDump.h"
#include "core/SceneContext.h"
#include "platform/camera/Camera.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

namespace {
// Builds the "tutorial" section from the active guide and the saved preferences. TutorialSection
// collects the values and passes both hands and both masks through Hand and Mask, which give null
// for one that is not showing. Null is used for missing values in general, so step 0 can be told
// from no step at all. The keys and the player name come from the preferences, which is why they
// are reported even in a scene without a guide.
nlohmann::json Hand(const TutorialHand* _hand) {
  if (!_hand || !_hand->shownAt()) return nullptr;
  const TutorialTarget& t = _hand->start();
  // A hand can be shown without a named object; its target is then null while the positions are
  // still written.
  nlohmann::json target = t.object.empty() ? nlohmann::json(nullptr) : nlohmann::json(t.object);
  // Only shownAt() is tested above, so this relies on a shown hand having its start and end set as
  // well.
  const Vec2 at = *_hand->shownAt(), from = *_hand->startAt(), to = *_hand->endAt();
  return {{"target", target},
          {"screen", {at.x, at.y}},
          {"from", {from.x, from.y}},
          {"to", {to.x, to.y}}};
}

// The mask's clear window in top-left pixels: [x, y, width, height].
nlohmann::json Mask(const TutorialMask* _mask) {
  if (!_mask || !_mask->window() || !_mask->gameObject()->activeInHierarchy()) return nullptr;
  const Rect w = *_mask->window();
  // The window is measured from the bottom, so its top edge is y + height. On a screen 960 high, a
  // window with y 100 and height 200 is written with a top of 660.
  return {w.x, static_cast<float>(Screen::height()) - (w.y + w.height), w.width, w.height};
}

nlohmann::json TutorialSection() {
  const TutorialGuide* guide = SceneContext::FindActive<TutorialGuide>();
  nlohmann::json keys = nlohmann::json::object();
  for (int id = 0; id < TutorialData::TUTORIAL_COUNT; ++id) {
    const char* key = TutorialData::Info(id)->saveKey;
    // A key that was never saved is written as null, which keeps it apart from a saved 0.
    keys[key] = PlayerPrefs::HasKey(key) ? nlohmann::json(PlayerPrefs::GetInt(key, -1)) : nullptr;
  }
  const nlohmann::json name = PlayerPrefs::GetString("player_name");
  // Without a guide the section stops here, so readers must test "present" before using the other
  // fields.
  if (!guide) return {{"present", false}, {"keys", keys}, {"playerName", name}};
  // This may be null while a guide exists, so "step" and "component" depend on it and not on
  // isTutorialActive.
  const TutorialSteps* step = guide->CurrentStep();
  const SpeechBubble* bubble = guide->speechBubble.get();
  const NameInput* entry = guide->nameInput.get();
  return {{"present", true},
          {"running", guide->isTutorialActive},
          {"id", guide->tutorialID},
          {"stage", guide->tutorialEventID},
          {"step", step ? nlohmann::json(guide->currentStep) : nullptr},
          {"steps", guide->currentTutorial.size()},
          {"component", step ? nlohmann::json(step->ComponentID) : nullptr},
          {"bubble", bubble && bubble->shown() ? nlohmann::json(bubble->text()) : nullptr},
          {"next", bubble && bubble->shown() && bubble->nextButton &&
                       bubble->nextButton->activeInHierarchy()},
          {"worldHand", Hand(guide->tutorialHandScene.get())},
          {"interfaceHand", Hand(guide->tutorialHandUI.get())},
          {"worldMask", Mask(guide->tutorialMaskScene.get())},
          {"interfaceMask", Mask(guide->tutorialMaskUI.get())},
          {"nameInput", entry && entry->gameObject()->activeInHierarchy()
                            ? nlohmann::json(entry->factoryName)
                            : nullptr},
          {"keys", keys},
          {"playerName", name}};
}
}  // namespace

void RegisterTutorialStateDump() { StateDump::Register("tutorial", TutorialSection); }

}  // namespace mm
