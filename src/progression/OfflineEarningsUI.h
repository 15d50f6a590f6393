// OfflineEarningsUI: the welcome-back popup. It shows what the factory earned while away, the
// advert's multiple and the multiplied amount, and a note when the two-hour cap was reached;
// the advert button sways for attention, the beam behind the cash turns, and the collect
// button appears after two seconds. It counts as an open pop-up while it shows, so the back
// key collects the plain amount as the collect button does.
// Owns: its animations. Relies on: OfflineEarnings (the offer and its payment), Adverts,
// Currency (amount texts), PanelOpener, UIMain (open-interface queries), AudioManager, the scene
// context (it provides itself there).
#pragma once
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"
#include "ui/OpenInterfaceQuery.h"

namespace mm {

class Text;
class Button;
class PanelOpener;

class OfflineEarningsUI : public ComponentT<OfflineEarningsUI>, public OpenInterfaceQuery {
 public:
  static constexpr float BEAM_DEGREES_PER_SECOND = 30;
  static constexpr float EXIT_DELAY = 2.0f;
  static constexpr float ATTENTION_DELAY = 1.5f;
  static constexpr int SFX_CLOSE = 2;
  static constexpr const char* MAX_TEXT = "Maximum reached: offline earnings count up to 2 hours";

  // Scene settings.
  PanelOpener* panelOpener = nullptr;
  Button* advertButton = nullptr;
  GameObject* beam = nullptr;
  Text* earningText = nullptr;
  Text* buttonMultText = nullptr;
  Text* buttonMultTextUnder = nullptr;
  Text* advertEarningText = nullptr;
  GameObject* maxOfflineText = nullptr;
  Button* exitButton = nullptr;

  double amountToGive = 0;
  double amountWithRv = 0;

  void TriggerOfflineEarnings(double _amountToGive, int _multAmount, double _amountWithRv,
                              bool _maxValue);
  void ExitWithoutMult();
  void PressRVMult();
  void AdvertFinished();
  bool IsShowing() const { return showing_; }

  bool IsInterfaceOpen() const override { return showing_; }
  void CloseInterface() override { backRequested_ = true; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "OfflineEarningsUI"; }

 private:
  void Close();
  void BuildAttention();
  Sequence pinchSeq;
  Sequence exitSeq_;
  TweenHandle textPulse_;
  bool showing_ = false;
  bool backRequested_ = false;
};

}  // namespace mm
