// MultiDropUI: the "SALES!" offer a merge machine makes now and then — a pack of items of one
// tier for a few gems or an advert — and, as its GOLDEN DROP! variant (GoldenDropUI), golden
// boxes. The items are given once per offer: the gem button is refused once they are given
// (so a second tap takes no second payment), an advert's reward arriving after that gives
// nothing, and a failed payment leaves the offer open with the cash-redirect pop-up over it.
// Owns: the pending offer. Relies on: the scene context (it provides itself there and finds its
// peers there), Currency, Adverts, RewardGrants (the machine's drops), GoldenBoxPopup,
// CashRedirectUI, UIMain (styles, top bar), ItemData, PanelOpener, EventQueue, the engine's tweens.
#pragma once
#include <string>

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Image;
class Text;
class Button;
class PanelOpener;

enum class DropOffer { Sales = 0, GoldenDrop = 1 };

class MultiDropUI : public ComponentT<MultiDropUI> {
 public:
  static constexpr float CLOSE_LOCK_SECONDS = 1.5f;
  static constexpr float TAP_TEXT_GROW_SECONDS = 0.3f;
  static constexpr int SFX_CLOSE = 2;

  Image* dropIcon = nullptr;
  Image* bgImage = nullptr;
  Text* headerText = nullptr;
  Text* multiplierText = nullptr;
  Text* gemPriceText = nullptr;
  Text* tapToCloseText = nullptr;
  Button* closeButton = nullptr;
  Button* gemButton = nullptr;
  Button* advertButton = nullptr;
  PanelOpener* panelOpener = nullptr;
  int mergeMachine = -1;  // the machine that made the offer, by index
  int itemIndex = 0;
  int dropAmount = 0;
  double gemAmount = 4;
  bool closeing = false;

  void SetupMultiDrop(int _dropAmount, int _machineIndex, int _itemIndex, bool _goldenDrop,
                      int _mergeMachine);
  void TriggerMultiDrop();
  void OpenPanel();
  void AdvertButton();
  void AdvertSeen();
  void GemButton();
  void GiveItems();
  void ClosePanel();

  DropOffer Variant() const { return variant_; }
  static const char* Header(DropOffer _variant);
  static std::string EventName(DropOffer _variant, const char* _what);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "MultiDropUI"; }

 protected:
  DropOffer variant_ = DropOffer::Sales;

 private:
  Routine CloseLock();
  bool showing_ = false;
  bool offered_ = false;  // an offer is set up and not yet closed
  TweenHandle tapTween_;
};

}  // namespace mm
