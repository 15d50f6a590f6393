// ExtractorUpgradeUI: the mining drill's upgrade panel, one shared by the four drills. It
// shows the drill's level, the chance of a tier higher, the next tier's picture and a strip
// of the goods the drill yields, and sells 1, 10, 50 or as many levels as the cash pays for.
// Prices grow by 1.5 % a level from the line's base price, raised after a prestige. A
// selection never prices more levels than remain below the top; at the top nothing is sold.
// Owns: the panel's state (which drill, how many levels, the price). Relies on: Extractor,
// Currency, ItemData, Balancing, TutorialGuide, the engine's random numbers and tweens, the floor
// services, the scene context (it provides itself; a drill reaches it through a floor link).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "factory/InterfaceMark.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"
#include "tutorial/TutorialIds.h"

namespace mm {

class Button;
class Extractor;
class GameObject;
class Image;
class Text;

class ExtractorUpgradeUI : public ComponentT<ExtractorUpgradeUI> {
 public:
  static constexpr int AMOUNT_BUTTONS = 4;  // x1, x10, x50, max
  static constexpr int DRILL_TUTORIAL = tutorial::INTRO_SECOND;
  static constexpr float PREVIEW_STEP = 150;     // between preview pictures
  static constexpr float PREVIEW_EDGE = 300;     // the first picture starts at -300
  static constexpr float PREVIEW_SPEED = 0.85f;  // per frame
  static constexpr float SELECTED_SCALE = 1.1f;  // the amount button chosen stands out
  static constexpr const char* FREE_TEXT = "FREE";
  static constexpr const char* MAX_LEVEL_TEXT = "MAX";
  static constexpr const char* MAX_LEVEL_NOTICE = "This drill is at its highest level";

  Extractor* extractor = nullptr;
  int numberOfLevels = 1;
  int lastAmountButtonPressed = 0;
  bool interfaceOpen = false;
  double amount = 0;

  // Panel (set by the scene).
  GameObject* panelRoot = nullptr;  // shown while open
  GameObject* card = nullptr;       // pops open
  float cardScale = 1;              // the card's size when open: below 1 on a short screen
  Text* titleText = nullptr;
  Text* titleTextShadow = nullptr;
  Text* levelText = nullptr;
  Text* levelTextShadow = nullptr;
  Text* chanceText = nullptr;
  Text* chanceTextShadow = nullptr;
  Image* progressBar = nullptr;
  Image* nextItemImage = nullptr;
  Image* currentItemImage = nullptr;  // optional: the base tier beside the next one
  Button* upgradeButton = nullptr;
  Text* amountText = nullptr;
  Text* costText = nullptr;
  GameObject* costIcon = nullptr;  // optional: the coin beside the cost, hidden when none is due
  std::array<GameObject*, AMOUNT_BUTTONS> buttons{};
  std::string enabledSprite, disabledSprite;  // amount button looks
  GameObject* movingImagesContainer = nullptr;
  std::vector<Image*> movingImages;  // the container's children, collected at creation
  Image* background = nullptr;
  Image* background2 = nullptr;

  void OpenInterface(Extractor* _extractor);
  void CloseInterface();
  void UpdateData();
  void AmountButtonPressed(int _buttonIndex);
  // Buys the selected levels; true when it did.
  bool UpgradeButtonPressed();
  void SetNextItemImage();
  void CheckButtonValues();
  bool IsOpen() const { return interfaceOpen; }

  // The price of the next `_levels` levels of the drill shown.
  double GetCostUpgrades(int _levels) const;
  // The levels the cash pays for: at least 1, at most what remains below the top.
  int ReturnMaxUpgradeAmount() const;
  // The price of reaching `_level` on the drill shown.
  double ReturnCostPerUpgrade(int _level) const;
  // The same for any line and prestige count.
  static double CostPerUpgrade(int _material, int _level, int _prestige);
  // Levels left below the top for the drill shown.
  int LevelsRemaining() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "ExtractorUpgradeUI"; }

 private:
  int Selection(int _buttonIndex) const;
  std::string PreviewPicture() const;
  void LayOutPreview();
  void MovePreview();
  void Hide();
  InterfaceMark mark_;
  int64_t lastPurchaseFrame_ = -2;
  Sequence popSeq_;
};

}  // namespace mm
