// TimeWarp: the shop's time-warp offers. Gems (45, 225, 400) buy the cash of 4, 24 or 48 hours
// of play, a rewarded advert the cash of 10 minutes; each is handed over on the claim panel.
// The warp is paid for and recorded as owed in one commit, and the claim clears what is owed
// in the commit that credits the cash, so a quit in between hands it over at the next start
// instead of losing it, and while a warp waits for its claim no second one is sold.
// Owns: the "timewarp_owed" key (cash bought and not yet claimed). Relies on: Currency,
// PlayerStats (the level), Reward and ClaimPanelUI, Adverts and the button's AdvertDailyLimit, the
// offline-earnings price (RewardGrants), the tutorial queries, the analytics service.
#pragma once
#include <array>

#include "platform/scene/Component.h"
#include "tutorial/TutorialIds.h"

namespace mm {

class Button;
class GameObject;
class AdvertDailyLimit;
class ScrollRect;
class Text;

class TimeWarp : public ComponentT<TimeWarp> {
 public:
  static constexpr const char* OWED_KEY = "timewarp_owed";
  static constexpr int OFFER_COUNT = 3;
  static constexpr std::array<int, OFFER_COUNT> GEM_PRICES = {45, 225, 400};
  static constexpr std::array<double, OFFER_COUNT> WARP_SECONDS = {4 * 3600.0, 24 * 3600.0,
                                                                   48 * 3600.0};
  static constexpr double ADVERT_SECONDS = 10 * 60.0;
  static constexpr int HIDDEN_UP_TO_LEVEL = 10;
  static constexpr int WARP_TUTORIAL = tutorial::TIME_WARP;
  static constexpr float TUTORIAL_SCROLL_Y = 3045;
  static constexpr int TUTORIAL_COMPONENT = 0;
  static inline const char* NOT_ENOUGH_TEXT = "Not enough Gems";

  // Scene settings.
  Text* mins10 = nullptr;
  Text* hour4 = nullptr;
  Text* day1 = nullptr;
  Text* day2 = nullptr;
  Button* hour4button = nullptr;
  Button* day1button = nullptr;
  Button* day2button = nullptr;
  ScrollRect* scrollView = nullptr;
  GameObject* timewarpBox = nullptr;
  Button* advertButton = nullptr;
  AdvertDailyLimit* rvTimer = nullptr;
  GameObject* lockedNotice = nullptr;  // shown instead of the offers below their level

  void GemButton(int _index);
  void AdvertButton();
  void AdvertAwardTimeWarp();
  // Fills the offers' amounts (or hides them below the warp's level); runs whenever shown.
  void Refresh();

  // Cash bought and not yet claimed; 0 for a missing, negative or unreadable value.
  static double OwedCash();
  static double WarpAmount(double _seconds);

  void Start() override;
  void OnEnable() override;
  void Update() override;
  const char* TypeName() const override { return "TimeWarp"; }

 private:
  void Offer(double _amount);
  bool Restricted() const;
  std::array<Button*, OFFER_COUNT> GemButtons() const {
    return {hour4button, day1button, day2button};
  }
};

}  // namespace mm
