// StoreUpgrade: the factory shop's store levels and the panel that sells them. Each level
// adds percIncrease (0.5 %) to every sale through upgradeHigherEarnings of the statistics
// sheet, which nothing else writes; every five levels the shop building takes its next look.
// The level is saved under "storeLevel" with the payment that bought it. At the top level
// (index 39) the panel's buy button is off and a purchase is refused without taking cash.
// Owns: the store level, the panel's state. Relies on: Balancing (prices), Currency,
// SaveData, PlayerStats, FactoryShop (the building), TutorialGuide, the floor services, the
// scene context (it provides itself and finds the shop there).
#pragma once
#include <string>

#include "factory/InterfaceMark.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Button;
class GameObject;
class Image;
class Text;

class StoreUpgrade : public ComponentT<StoreUpgrade> {
 public:
  static constexpr int MAX_STORE_INDEX = 39;
  static constexpr int LEVELS_PER_LOOK = 5;
  static constexpr int LOOK_COUNT = 8;
  static constexpr const char* SAVE_KEY = "storeLevel";
  static constexpr const char* MAX_LEVEL_TEXT = "MAX";
  static constexpr const char* MAX_LEVEL_NOTICE = "The store is at its highest level";

  int currStoreIndex = 0;
  double currPrice = 0;
  float percIncrease = 0.5f;
  float sellBonus = 0;
  int graphicIndex = 0;

  // Panel (set by the scene).
  GameObject* panelRoot = nullptr;  // shown while open
  GameObject* card = nullptr;       // pops open
  float cardScale = 1;              // the card's size when open: below 1 on a short screen
  Text* levelText = nullptr;
  Text* statText = nullptr;
  Text* priceText = nullptr;
  Text* nextLookText = nullptr;  // optional: "Next look at Lv. 10"
  Image* fillerImage = nullptr;
  GameObject* storeGraphicsParent = nullptr;
  Button* buyButton = nullptr;
  GameObject* priceIcon = nullptr;  // optional: the coin beside the price, hidden at the top

  void Open();
  void Close();
  bool IsOpen() const { return mark_.held(); }
  // Buys one store level; true when it did.
  bool PressUpgrade();
  double CurrPrice() const;
  void UpdateUI(bool _animate);
  void ActivateRightGraphic(bool _animate);
  int CurrStoreIndex() const { return currStoreIndex; }
  int CurrGraphicIndex() const { return graphicIndex; }
  bool AtMaxLevel() const { return currStoreIndex >= MAX_STORE_INDEX; }

  // The saved store level clamped to 0 .. 39; a missing key writes and reads 0.
  static int LoadStoreIndex();
  // The look of store index `_index`: 0 for 0..3, then one more every five levels, at most 7.
  static int GraphicIndexFor(int _index);
  // The bar toward the next look: 0.2, 0.4, 0.6, 0.8, then empty on the level of a new look.
  static float FillFor(int _index);
  // "0.5", "1", "19.5": a percentage without trailing zeros.
  static std::string PercentText(float _value);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "StoreUpgrade"; }

 private:
  void ApplyIndex();
  void Hide();
  InterfaceMark mark_;
  int64_t lastPurchaseFrame_ = -2;
  Sequence popSeq_;
};

}  // namespace mm
