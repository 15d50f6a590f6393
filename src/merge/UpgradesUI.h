// UpgradesUI: the upgrades screen. Its first drawer is the upgrade shop (a shop-card list over
// the upgrade catalogue: permanent upgrades for cogs or gems, each chain showing only its next
// card); its second is the cog exchange, where cash buys cogs at 10,000 a cog. A bought
// upgrade sets its multiplier of the statistics sheet through UpgradesBuyEvent, which the
// start-up also calls for every upgrade bought before. It lives beside the shop cards because
// it validates them (ShopItem); the statistics sheet reaches it through its StatsLinks.
// Owns: the exchange amount and its animations. Relies on: ShopInterface/ShopManager/ShopItem,
// Currency, GameEvents, PlayerStats, UIMain, TutorialGuide.
#pragma once
#include <array>

#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class GameObject;
class Text;
class Button;
class ShopInterface;
class ShopItem;
class PanelOpener;

class UpgradesUI : public ComponentT<UpgradesUI> {
 public:
  static constexpr double EXCHANGE_RATE = 10000;
  static inline const char* NO_CASH_TEXT = "You do not have enough cash";
  // The multiplier each bought position sets (a step replaces, it does not multiply).
  static constexpr float DISCOUNTS[10] = {0.95f, 0.85f, 0.75f, 0.65f, 0.5f,
                                          0.45f, 0.4f,  0.35f, 0.25f, 0.15f};

  std::array<GameObject*, 2> drawers{};
  std::array<Text*, 2> cogTexts{};
  Text* requestedConversionText = nullptr;
  Text* goldCostText = nullptr;
  Button* exchangeButton = nullptr;
  GameObject* flyingCog = nullptr;
  GameObject* target1 = nullptr;
  GameObject* target2 = nullptr;
  ShopInterface* shopInterface = nullptr;
  PanelOpener* panelOpener = nullptr;
  double numberOfExchanges = 0;
  double exchangeRate = EXCHANGE_RATE;
  double maxNumber = 0;
  float cogFlyingSize = 3.674444f;

  // Sets the multiplier of bought position `_index`; positions outside 0..39 set nothing.
  static void UpgradesBuyEvent(int _index);
  void ShopValidationEvent(int _index, ShopItem* _manager);

  void Open();
  void Close();
  void SwitchDrawer(int _which);
  void PressMax();
  void PressMin();
  void PressPlusMinus(int _dir);
  void Exchange();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "UpgradesUI"; }

 private:
  bool OwnsCard(const ShopItem* _card) const;
  void OnShopBuy(int _index);
  void Pulse();
  void FlyCog();
  void RefreshMax();
  bool subscribed_ = false;
  TweenHandle pulse_;
  Sequence cogFlight_;
};

}  // namespace mm
