// QuestAppearance: writing a quest card. See QuestAppearance.h.
#include "rewards/QuestAppearance.h"

#include <algorithm>

#include "core/Currency.h"
#include "platform/ui/UI.h"

namespace mm {

void QuestAppearance::SetupCard(const std::string& _title, double _rewardAmount) {
  if (questText1) questText1->text = _title;
  if (questText2) questText2->text = _title;
  if (questButtonText) questButtonText->text = "x" + Currency::ReturnCurrencySuffix(_rewardAmount);
}

void QuestAppearance::SetupCard(const std::string& _title, double _rewardAmount,
                                const std::string& _rewardSprite) {
  SetupCard(_title, _rewardAmount);
  if (questRewardImage) questRewardImage->picture = _rewardSprite;
}

float QuestAppearance::FillInset(double _curr, double _total) {
  // A goal of 0 or less counts as reached, so the bar never divides by it.
  const float share = _total > 0 ? static_cast<float>(_curr / _total) : 1.0f;
  return std::min(BAR_WIDTH - share * BAR_WIDTH, BAR_MAX_INSET);
}

void QuestAppearance::UpdateProgression(double _curr, double _total) {
  if (questBarText)
    questBarText->text =
        Currency::ReturnCurrencySuffix(_curr) + "/" + Currency::ReturnCurrencySuffix(_total);
  if (!fillBarRect) return;
  const float inset = FillInset(_curr, _total);
  fillBarRect->anchorMin = {0, 0};
  fillBarRect->anchorMax = {1, 1};
  fillBarRect->anchoredPosition = {-inset / 2, fillBarRect->anchoredPosition.y};
  fillBarRect->sizeDelta = {-inset, fillBarRect->sizeDelta.y};
}

void QuestAppearance::SetButtonState(bool _flag) {
  if (rewardButton) rewardButton->interactable = _flag;
}

}  // namespace mm
