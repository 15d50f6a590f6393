// QuestAppearance: writing a quest card. See QuestAppearance.h.
#include "rewards/QuestAppearance.h"

#include "core/SceneContext.h"

#include <algorithm>

#include "core/Currency.h"
#include "platform/ui/UI.h"

namespace mm {

std::string QuestAppearance::ButtonText(RewardType _type, double _amount) {
  switch (_type) {
    // A cash prize with an "x" before it read as a count of coins ("x11"); amounts of a
    // currency read as they do on the balances and prices beside them.
    case RewardType::Coins:
    case RewardType::Gems:
    case RewardType::Cogs: return Currency::ReturnCurrencySuffix(_amount);
    // These grant a fixed number whatever the card's amount says: show what is granted.
    case RewardType::GoldenBoxes: return "x4";
    case RewardType::Spin: return "x3";
    case RewardType::Battery: return "x1";
    // One boost: sales are worth five times as much for two minutes.
    case RewardType::IncomeMultiplier: return "x5";
    case RewardType::TimeWarp:
    case RewardType::mergeTile:
    case RewardType::productionSlot: break;
  }
  return "x" + Currency::ReturnCurrencySuffix(_amount);
}

void QuestAppearance::SetupCard(const std::string& _title, const Reward& _shown) {
  if (questText1) questText1->text = _title;
  if (questText2) questText2->text = _title;
  if (questButtonText) questButtonText->text = ButtonText(_shown.Type(), _shown.Amount());
  if (questRewardImage) questRewardImage->picture = _shown.RewardGraphic(SceneContext::Of(*this));
}

float QuestAppearance::FillInset(double _curr, double _total) {
  // A goal of 0 or less counts as reached, so the bar never divides by it.
  const float share = _total > 0 ? static_cast<float>(_curr / _total) : 1.0f;
  return std::min(BAR_WIDTH - share * BAR_WIDTH, BAR_MAX_INSET);
}

void QuestAppearance::UpdateProgression(double _curr, double _total) {
  if (questBarText)
    questBarText->text = comingSoon ? COMING_SOON_TEXT
                                    : Currency::ReturnCurrencySuffix(_curr) + "/" +
                                          Currency::ReturnCurrencySuffix(_total);
  if (!fillBarRect) return;
  const float inset = comingSoon ? FillInset(0, 1) : FillInset(_curr, _total);
  fillBarRect->anchorMin = {0, 0};
  fillBarRect->anchorMax = {1, 1};
  fillBarRect->anchoredPosition = {-inset / 2, fillBarRect->anchoredPosition.y};
  fillBarRect->sizeDelta = {-inset, fillBarRect->sizeDelta.y};
}

void QuestAppearance::SetButtonState(bool _flag) {
  if (rewardButton) rewardButton->interactable = _flag && !comingSoon;
}

}  // namespace mm
