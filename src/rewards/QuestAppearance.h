// QuestAppearance: the view of one quest card — its title (twice, the second a shadow), the
// progress bar and its text, the reward icon and amount, and the claim button.
// Owns: nothing (it writes into the card's texts and images). Relies on: Currency (short
// amounts).
#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace mm {

class Text;
class Image;
class Button;
class RectTransform;

class QuestAppearance : public ComponentT<QuestAppearance> {
 public:
  // The bar's full width in canvas units, and the most it is ever pulled in: an empty bar
  // still shows a stub of its fill, so the player sees where it grows from.
  static constexpr float BAR_WIDTH = 540;
  static constexpr float BAR_MAX_INSET = 410;

  Text* questText1 = nullptr;
  Text* questText2 = nullptr;
  Text* questBarText = nullptr;
  Text* questButtonText = nullptr;
  Image* questRewardImage = nullptr;
  RectTransform* fillBarRect = nullptr;
  Button* rewardButton = nullptr;

  void SetupCard(const std::string& _title, double _rewardAmount);
  void SetupCard(const std::string& _title, double _rewardAmount, const std::string& _rewardSprite);
  void UpdateProgression(double _curr, double _total);
  void SetButtonState(bool _flag);

  // How far the fill is pulled in from the right for a progress.
  static float FillInset(double _curr, double _total);

  const char* TypeName() const override { return "QuestAppearance"; }
};

}  // namespace mm
