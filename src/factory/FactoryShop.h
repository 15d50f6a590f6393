// FactoryShop: the one shop where every line's goods are sold. Whatever reaches it — a good
// swung over by a loading arm or handed on by a shop belt without arm — is turned into cash in
// the same call: the good's sale value (core/SaleValue) at the earning multiplier and the
// line's prestige multiplier. The shop bounces, shows the amount over itself, raises the
// money-earned event and destroys the good. Tapping it opens the store upgrade panel. Its
// building shows one of eight looks, picked by the store level.
// Owns: the goods handed to it (for the length of the call), its floating amount texts.
// Relies on: BeltGood (and the good maker to destroy goods), SaleValue, PlayerStats,
// Currency, the event bus, the progression hooks (prestige), StoreUpgrade, the floor links (the
// world scroller), the floor services, the scene context (it provides itself; it finds the
// good maker and the store there).
#pragma once
#include <array>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class BeltGood;
class GameObject;
class WorldText;

// Told of every single sale, so the open merge view can show it. The merge controller
// implements it and sets itself as the shop's `mergeController`.
class ShopSaleWatcher {
 public:
  virtual ~ShopSaleWatcher() = default;
  virtual void ShopSoldMachineCheck(BeltGood* _item) = 0;
};

class FactoryShop : public ComponentT<FactoryShop> {
 public:
  static constexpr int AMOUNT_TEXTS = 8;  // floating amounts shown at once, reused in turn
  static constexpr float AMOUNT_RISE = 0.6f;
  static constexpr float AMOUNT_SECONDS = 0.9f;
  static constexpr int AMOUNT_ORDER = 120;
  static constexpr float BOUNCE_SECONDS = 0.1f;

  ShopSaleWatcher* mergeController = nullptr;  // optional
  std::vector<GameObject*> storeSprites;       // the looks: children of the first child
  std::vector<int> ShopUpgradeIds;             // player levels that announce a new look
  Sequence cashInSeq;                          // the bounce of the last sale

  // Sells one good; always true (the shop takes everything).
  bool PassItem(BeltGood* _item);
  // Sells `_count` goods of one line and tier brought in together (the drone's load) as one
  // sale: one payment, one money-earned event, one amount shown. Returns the cash paid.
  double PassBatch(int _material, int _tier, int _count);
  void ChangeAppearance();
  static int GetSpriteIndex(int _playerLevel);
  // What the shop pays for a good now: its sale value (core/SaleValue) at the earning
  // multiplier and the line's prestige multiplier.
  static double SaleValue(int _material, int _tier);

  // Cash paid by this shop since the scene started.
  double cashEarned = 0;
  int itemsSold = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnMouseUpAsButton() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "FactoryShop"; }

 private:
  void OnStatsLoaded();
  void Bounce();
  void DisplayCash(double _value, Vec3 _at);
  void Destroy(BeltGood* _item);
  std::array<WorldText*, AMOUNT_TEXTS> amountTexts_{};
  int nextAmount_ = 0;
};

}  // namespace mm
