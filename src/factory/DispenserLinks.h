// DispenserLinks: what the battery dispenser asks of parts it may not include — the rewarded
// advert that pays for a battery, the advert button's readiness, the daily quest report for a
// loaded battery, and the gem shop's redirect when the gems run short. The main scene connects
// them; open, the dispenser sells no battery for an advert and reports no quest progress.
// Owns: the links. Relies on: SceneContext.
#pragma once
#include <functional>

#include "core/SceneContext.h"

namespace mm {

class Button;

struct DispenserLinks : LinkTable {
  // Adverts::StartAdvert: the callback runs once, when the advert's reward is earned.
  Link<void(std::function<void()>, Button*)> startAdvert{this, "dispenser.startAdvert"};
  // Adverts::AdvertReady: the advert button is enabled exactly when an advert is ready.
  Link<void(Button*)> advertReady{this, "dispenser.advertReady"};
  // QuestManager's progress report (type, quest, amount).
  Link<void(int, int, double)> questProgress{this, "dispenser.questProgress"};
  // CashRedirectUI::Redirect: the pop-up that points at the gem shop.
  Link<void()> cashRedirect{this, "dispenser.cashRedirect"};
};

}  // namespace mm
