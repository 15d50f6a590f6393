// QuestAppearance: the view of one quest card — its title (twice, the second a shadow), the
// progress bar and its text, the reward icon and amount, and the claim button.
// Owns: nothing (it writes into the card's texts and images). Relies on: Currency (short
// amounts), Reward (the kind and its icon).
#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "rewards/Reward.h"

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
  // A card whose goal cannot be reached yet: "Coming soon" on an empty bar, no claim.
  bool comingSoon = false;
  static constexpr const char* COMING_SOON_TEXT = "Coming soon";

  // Titles, the reward's icon and its line on the claim button.
  void SetupCard(const std::string& _title, const Reward& _shown);

  // The claim button's line for a reward: a currency reads as an amount of it, in the short
  // form every balance and price uses ("500", "1.2K"); a kind that comes in pieces reads as
  // the count it grants ("x4" golden boxes, "x3" spins, "x5" income).
  static std::string ButtonText(RewardType _type, double _amount);
  void UpdateProgression(double _curr, double _total);
  void SetButtonState(bool _flag);

  // How far the fill is pulled in from the right for a progress.
  static float FillInset(double _curr, double _total);

  const char* TypeName() const override { return "QuestAppearance"; }
};

}  // namespace mm
