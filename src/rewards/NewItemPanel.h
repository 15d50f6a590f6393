// NewItemPanel: the celebration of a merge that made a tier the player had never made. The
// two parent items fly together and burst into the new one, with its name, sale price and
// production time, and a look at the next tier still to find. It waits its turn in the event
// queue like every full-screen pop-up.
// Calls that reach the merge board and the effects (cancel the board's pending release, clear
// the machine's new-item guard, strike the electric beam) go out through NewItemLinks, which the
// scene connects. The guard is handed back however a showing ends (the close button, the back
// key or the home button closing every pop-up, or a set-up that shows nothing), so one panel
// never blocks the next.
// Owns: the panel's animation. Relies on: the scene context (it provides itself there and finds
// its peers there), ItemData, Currency, SaveData (prestige counters), UIMain (styles),
// PanelOpener, EventQueue, AudioManager, Vibration, QuestManager, the tutorial.
#pragma once
#include "core/Listener.h"
#include "core/SceneContext.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Image;
class Text;
class Button;
class PanelOpener;
class UIParticleBurst;

// The panel's calls to the merge board and the effects.
struct NewItemLinks : LinkTable {
  // The board drops its pending pointer release.
  Link<void()> cancelUp{this, "newItem.cancelUp"};
  // The machine on screen may show a new item again.
  Link<void()> resetNewItemSafety{this, "newItem.resetNewItemSafety"};
  // Strike the beam at this object. Optional: no effect answers it yet.
  Link<void(GameObject*)> electricityBeam{this, "newItem.electricityBeam", LinkNeed::Optional};
};

class NewItemPanel : public ComponentT<NewItemPanel> {
 public:
  static constexpr float PRESTIGED_PRICE_FACTOR = 3.1f;
  static constexpr float PARENT_OFFSET = 300;
  static constexpr int SFX_DISCOVERY = 5;
  static constexpr int SFX_CLOSE = 2;
  static constexpr int ACHIEVEMENT_COUNT = 4;

  Image* oldItemImage1 = nullptr;
  Image* oldItemImage2 = nullptr;
  Image* newItemImage = nullptr;
  Image* nextUnknownItemImage = nullptr;
  Image* bgImage = nullptr;
  Text* newItemNameText = nullptr;
  Text* newItemNameTextUnder = nullptr;
  Text* newItemSellPriceText = nullptr;
  Text* newItemSellPriceTextUnder = nullptr;
  Text* tapToOpenText = nullptr;
  GameObject* tapToOpenBlock = nullptr;  // the text with its shadow; default: the text's object
  Text* speedText = nullptr;
  Text* speedTextUnder = nullptr;
  GameObject* nameBlock = nullptr;  // the name, price and speed, grown in together
  Button* tapToCloseButton = nullptr;
  GameObject* beam = nullptr;
  UIParticleBurst* balloonPS = nullptr;
  UIParticleBurst* sparklePS = nullptr;
  PanelOpener* panelOpener = nullptr;
  int itemToDiscoverIndexTut = -1;
  int machineIndex = 0;

  // Hooks to the merge board and the effects.

  void SetupNewItem(int _machineIndex, int _itemToDiscoverIndex);
  void TriggerNewItemPopup();
  void OpenPanel();
  void ClosePanel();
  // The developer button. The name in brackets keeps test frameworks' TEST macro off it.
  void(TEST)() { SetupNewItem(0, 1); }

  // The sale price shown for a tier: its catalogue price, times 3.1 once the machine has
  // been prestiged.
  static double ShownSellPrice(int _machineIndex, int _itemIndex);
  // A production time as shown: "2.5 sec", "12 sec".
  static std::string SpeedText(float _seconds);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "NewItemPanel"; }

 private:
  GameObject* TapBlock() const;
  void SetPair(Text* _text, Text* _under, const std::string& _value);
  // Ends the showing: the guard handed back, the panel closed and the queue told.
  void EndShowing();
  Sequence mainSeq_;
  TweenHandle beamTurn_;
  bool closing_ = false;
  bool showing_ = false;  // opened by the queue and not yet ended
};

}  // namespace mm
