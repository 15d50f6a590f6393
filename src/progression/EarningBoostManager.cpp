// EarningBoostManager: the earning boost's countdown, badge and save. See the header.
#include "progression/EarningBoostManager.h"

#include <algorithm>
#include <cmath>

#include "core/ErrorEvents.h"
#include "core/NumberFormat.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/StaticState.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "progression/EarningBoostLinks.h"
#include "progression/PlayerStats.h"
#include "tutorial/TutorialGuide.h"
#include "ui/UIMain.h"

namespace mm {

// Counts the boost's time left down on the fixed step and switches the income badge and the
// effects when that time begins or runs out. The count is static, so a grant needs no component:
// AddBoost only raises and saves it, and the next FixedUpdate finds time left and does the
// switching. Start and a return from pause replace the count with the saved one less the time
// away; pause and quit write it back.
MM_STATIC_STATE(EarningBoostManager::ResetForTests);
MM_LINK_TABLE(EarningBoostLinks);

bool EarningBoostManager::boostOn = false;
float EarningBoostManager::boostTotalTimer = 120;
double EarningBoostManager::boostCurrTimer = 0;
std::string EarningBoostManager::earningTimerText;

void EarningBoostManager::ResetForTests() {
  boostOn = false;
  boostTotalTimer = 120;
  boostCurrTimer = 0;
  earningTimerText.clear();
}

std::string EarningBoostManager::TimerText(double _seconds) {
  return FormatClock(static_cast<double>(_seconds));
}

double EarningBoostManager::ReadSavedBoost() {
  if (!PlayerPrefs::HasKey(SAVE_KEY)) return 0;
  const double saved = SaveData::SaveGetFloat(SAVE_KEY);
  // NaN has to be caught here: it compares false with everything, so it would pass both range
  // tests and reach the countdown.
  if (!std::isfinite(saved) || saved < 0) {
    // -1 is the missing-key default (and what a value of another kind reads as).
    if (saved != -1.0)
      SendErrorEvent(ErrorSeverity::Error,
                     "Earning boost saved as " + std::to_string(saved) + ", read as none");
    return 0;
  }
  if (saved > MAX_BOOST_SECONDS) {
    SendErrorEvent(ErrorSeverity::Error, "Earning boost saved beyond a day, read as a day");
    return MAX_BOOST_SECONDS;
  }
  return saved;
}

void EarningBoostManager::AddBoost() {
  // The cap can swallow part of a grant: with 86350 s left, 120 more would make 86470, so only 50
  // s are added.
  boostCurrTimer = std::min(boostCurrTimer + boostTotalTimer, MAX_BOOST_SECONDS);
  // Written with whatever paid for it (a claimed quest, a reward): the caller's commit
  // carries both.
  SaveData::SaveSet(SAVE_KEY, static_cast<float>(boostCurrTimer));
}

void EarningBoostManager::LoadBoost() {
  // The time away is never negative (a clock set back counts as no time away), so the
  // boost can only shrink across an absence.
  const double left = ReadSavedBoost() - std::max(0, PlayerStats::secondsSinceLogin);
  // A saved 300 s after 120 s away leaves 180; after 400 s away it leaves 0, not -100.
  boostCurrTimer = left > 0 ? left : 0;
}

void EarningBoostManager::SaveBoost() {
  SaveData::SaveSet(SAVE_KEY, static_cast<float>(std::max(0.0, boostCurrTimer)));
  SaveData::SaveGame();
}

void EarningBoostManager::SwitchBoost(bool _on) {
  boostOn = _on;
  SceneContext& context = SceneContext::Of(*this);
  if (UIMain* ui = context.Find<UIMain>()) ui->TurnPerkOn(INCOME_PERK, _on);
  context.Links<EarningBoostLinks>().triggerEarningPS(_on);
}

void EarningBoostManager::Awake() {}

// The flag is static and outlives the component: left true, it would keep the next instance from
// switching its own badge and effects on.
void EarningBoostManager::OnDestroy() { boostOn = false; }

void EarningBoostManager::Start() { LoadBoost(); }

void EarningBoostManager::FixedUpdate() {
  if (boostCurrTimer > 0) {
    if (!boostOn) SwitchBoost(true);
    // The step that reaches zero still shows 00:00:00 with the boost on; the next step takes the
    // branch below and switches it off.
    boostCurrTimer = std::max(0.0, boostCurrTimer - Time::fixedDeltaTime());
    earningTimerText = TimerText(boostCurrTimer);
    if (UIMain* ui = SceneContext::Of(*this).Find<UIMain>()) {
      if (ui->earningTimerText) ui->earningTimerText->text = earningTimerText;
      if (ui->earningTimerTextUnder) ui->earningTimerTextUnder->text = earningTimerText;
    }
  } else if (boostOn) {
    SwitchBoost(false);
  }
}

void EarningBoostManager::OnApplicationPause(bool _paused) {
  // During the intro tutorial nothing is saved or reloaded here, so the count in memory carries
  // on.
  if (TutorialGuide::IsTutorialActive(*this, INTRO_TUTORIAL)) return;
  if (_paused)
    SaveBoost();
  else
    LoadBoost();
}

void EarningBoostManager::OnApplicationQuit() {
  if (TutorialGuide::IsTutorialActive(*this, INTRO_TUTORIAL)) return;
  SaveBoost();
}

}  // namespace mm
