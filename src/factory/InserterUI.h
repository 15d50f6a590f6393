// InserterUI: the small panel of a loading arm, opened by tapping the arm. It shows the arm's
// level, its speed bonus and the price of the next level, and buys one level per press. One
// panel serves all four arms; its first child is the backdrop, its second the card, placed
// beside the arm that opened it.
// Owns: the panel's state (which arm it shows). Relies on: Inserter, Currency, TutorialGuide,
// the engine's camera and tweens, the floor services, the scene context (it provides itself;
// the purchase burst is a floor link).
#pragma once
#include <array>
#include <string>

#include "factory/InterfaceMark.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Button;
class GameObject;
class Image;
class Inserter;
class Text;

class InserterUI : public ComponentT<InserterUI> {
 public:
  static constexpr const char* FREE_TEXT = "Free";
  static constexpr const char* MAX_LEVEL_TEXT = "MAX";
  static constexpr const char* MAX_LEVEL_NOTICE = "This arm is at its highest level";
  static constexpr float SPEED_PER_LEVEL = 2.5f;  // percent shown per level

  Text* priceText = nullptr;
  Text* priceTextShadow = nullptr;
  Text* levelText = nullptr;
  Text* levelTextShadow = nullptr;
  Text* speedText = nullptr;
  Text* speedTextShadow = nullptr;
  Text* titleText = nullptr;  // optional: "Iron Loading Arm"
  Image* bgImage = nullptr;
  std::array<std::string, 4> sprites{};  // background picture by lane
  Button* button = nullptr;
  GameObject* priceIcon = nullptr;  // optional: the coin beside the price, hidden at the top
  Inserter* currInserter = nullptr;
  bool opened = false;
  Sequence textBumpSeq;

  void OpenInserterMenu(Inserter* _inserter);
  void CloseInserterUI();
  // Buys one level for the arm shown; true when it did.
  bool PressUpgrade();
  void RefreshUI();
  bool IsOpen() const { return opened; }

  // "SPEED: +" + 2.5 x level + "%", the number without trailing zeros.
  static std::string SpeedText(int _level);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "InserterUI"; }

  // Child 0, the backdrop, and child 1, the card.
  GameObject* Backdrop() const;
  GameObject* Card() const;

 private:
  void PlaceCard();
  void Hide();
  InterfaceMark mark_;
  bool closing_ = false;  // the card is shrinking away: no more purchases
  int64_t lastPurchaseFrame_ = -2;
  Sequence popSeq_;
};

}  // namespace mm
