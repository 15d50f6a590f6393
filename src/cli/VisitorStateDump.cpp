// The visitors and the perk in the state dump. See the header.
#include "cli/VisitorStateDump.h"

#include <string>

#include "cli/StateDump.h"
#include "core/SceneContext.h"
#include "merge/PromptTrigger.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "rewards/PerkGiver.h"
#include "rewards/TapBonusUI.h"
#include "rewards/TapEventsManager.h"

namespace mm {

namespace {
// Builds two separate sections, "visitors" and "perk", from whichever of their objects are active
// when the dump asks. Each starts with "present" and leaves out the fields of a missing manager.
// The pop-up is looked up separately from the visitors, so its fields are written even when there
// is no TapEventsManager.
nlohmann::json VisitorsSection() {
  const TapEventsManager* visitors = SceneContext::FindActive<TapEventsManager>();
  const TapBonusUI* popup = SceneContext::FindActive<TapBonusUI>();
  nlohmann::json out{{"present", visitors != nullptr}};
  if (visitors) {
    const bool on = visitors->TapBonusActive();
    int presses = 0;
    // The press count lives on the prompt sprite's PromptTrigger; without the sprite or that
    // component it is reported as 0.
    if (visitors->promptSprite)
      if (const auto* trigger = visitors->promptSprite->GetComponent<PromptTrigger>())
        presses = trigger->presses;
    out["onScreen"] = on;
    // The current prompt is read only while a visitor is on screen; otherwise the kind is empty.
    out["kind"] = on ? PromptTypeName(visitors->CurrPrompt().theType) : "";
    out["secondsLeft"] = visitors->FlightSecondsLeft();
    out["visitorsSoFar"] = visitors->VisitorNumber();
    out["noticeShown"] = visitors->mergePromptActive;
    out["taps"] = presses;
    if (on && visitors->promptSprite) {
      const Vec3 at = visitors->promptSprite->position();
      out["at"] = {at.x, at.y};
    }
  }
  // The count comes from the preferences and needs no scene object; -1 is the fallback for a count
  // that was never saved.
  out["openingCount"] = PlayerPrefs::GetInt(TapBonusUI::COUNT_KEY, -1);
  out["popupOpen"] = popup && popup->IsShowing();
  // Busy but not yet showing counts as waiting, so popupOpen and popupWaiting are not both true.
  out["popupWaiting"] = popup && popup->Busy() && !popup->IsShowing();
  out["freeOffer"] = popup && popup->Busy() && popup->FreeOffer();
  out["offeredAmount"] = popup && popup->Busy() ? popup->OfferedAmount() : 0.0;
  return out;
}

nlohmann::json PerkSection() {
  const PerkGiver* perk = SceneContext::FindActive<PerkGiver>();
  nlohmann::json out{{"present", perk != nullptr}};
  if (!perk) return out;
  out["dropped"] = perk->perkGiven;
  out["onGround"] = perk->PerkOnGround();
  out["tapped"] = perk->perkTapped;
  out["credited"] = perk->Credited();
  // The reward and its amount are read only once a perk has been given; before that they are empty
  // and 0.
  out["reward"] = perk->perkGiven ? perk->currPerk.RewardName() : "";
  out["amount"] = perk->perkGiven ? perk->currPerk.Amount() : 0.0;
  return out;
}
}  // namespace

void RegisterVisitorStateDump() {
  StateDump::Register("visitors", VisitorsSection);
  StateDump::Register("perk", PerkSection);
}

}  // namespace mm
