// IAPShopFreeGems: the gem shop at the top of the shop menu. Card 0 gives 3 gems for a
// rewarded advert (from level 3, a few times a day through its AdvertDailyLimit); cards 1 to 4
// sell battery packs for gems. A pack's gems and its batteries are saved in one commit, and a
// full battery store takes nothing. The screen also keeps the "last_vipcash_given" daily
// stamp; the 10 gems that check prepares are not handed out, because the daily login gift
// already gives the day's 10 gems.
// Owns: the save keys "FreeGemGiven", "FreeGemIndex" and "last_vipcash_given".
// Relies on: Currency, PlayerStats (the level), Adverts and the card's AdvertDailyLimit,
// Reward (the gem shower), GemShopLinks (the battery store), InfoMessageUI, the notification
// event, the tutorial queries, the engine clock.
#pragma once
#include <array>
#include <string>

#include "platform/scene/Component.h"

namespace mm {

class AdvertDailyLimit;
class Button;
class GameObject;
class Text;

enum class GemShopCardState {
  Locked,         // the advert card below its level
  Available,      // can be taken now
  SpentToday,     // the advert card's uses of the day are spent
  AdvertLoading,  // the advert card waits for an advert to load
  NotEnoughGems,  // a pack the balance cannot pay for
};

const char* GemShopCardStateName(GemShopCardState _state);

class IAPShopFreeGems : public ComponentT<IAPShopFreeGems> {
 public:
  static constexpr int CARD_COUNT = 5;  // the advert card, then the four packs
  static constexpr int PACK_COUNT = 4;
  static constexpr std::array<int, PACK_COUNT> PACK_BATTERIES = {1, 4, 10, 30};
  static constexpr std::array<int, PACK_COUNT> PACK_GEMS = {3, 10, 20, 50};
  static constexpr int ADVERT_GEMS = 3;
  static constexpr int ADVERT_FROM_LEVEL = 3;
  static constexpr int ADVERT_PRESSES_PER_DAY = 5;
  static constexpr const char* ADVERT_SAVE_ID = "4_";
  static constexpr int TUTORIAL_COMPONENT = 0;
  static constexpr double DAILY_CHECK_DELAY = 2.0;
  static constexpr int DAILY_CHECK_GEMS = 10;  // prepared, not handed out (see the banner)
  static inline const char* GIVEN_KEY = "FreeGemGiven";
  static inline const char* INDEX_KEY = "FreeGemIndex";
  static inline const char* DAILY_KEY = "last_vipcash_given";
  static inline const char* STORE_FULL_TEXT = "Boost machine is full!";
  static inline const char* NOT_ENOUGH_TEXT = "Not enough Gems";

  // Scene settings.
  Button* gemButton = nullptr;  // the advert card's button
  Text* buttonText = nullptr;   // its label
  GameObject* freeGemPanel = nullptr;
  Text* freeCashTextx2 = nullptr;
  AdvertDailyLimit* rvTimer = nullptr;
  std::array<Button*, PACK_COUNT> packButtons{};
  std::array<Text*, CARD_COUNT> stateTexts{};  // each card's line under its title

  // State.
  std::string lastGemReceived;
  int freeGemsIndex = 0;
  float gradientT = 0;

  void TapFreeGems();
  void AdvertIAPShop();
  void BuyBatteries(int _buttonIndex);
  GemShopCardState CardState(int _card) const;
  static std::string CardStateText(int _card, GemShopCardState _state);
  // Whether the daily check found a new day the last time it ran.
  bool dailyCheckFoundNewDay = false;
  void DailyCheck();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "IAPShopFreeGems"; }

 private:
  bool Restricted() const;
  double dailyCheckIn_ = -1;
};

}  // namespace mm
