// TapBonusUI: the pop-up a visitor opens — its picture, what it offers and three ways to take
// it: 4 gems, a rewarded advert, or, on every sixteenth opening (the first ever included), for
// free. The award goes to the claim panel and ends the visitor.
// Faults it is built against: the gems and the claimed award land in one commit; the award is
// given once per opening, whatever is pressed twice or reported late (each action checks it
// in its own code); every way out — its close, the back key, the home button, a tutorial
// closing the pop-ups — ends in ClosePanel, which tells the pop-up queue; a free opening
// closed without taking the award stays free for the next opening; the saved opening count is
// read as untrusted (a damaged value is reported and reads as 0).
// Owns: the offer on show and the opening count. Relies on: the scene context (it provides
// itself there; finds the pop-up queue, the adverts, the audio, TapEventsManager), Currency,
// Reward (the claim panel), CashRedirectUI, RewardGrants (the cash value of play time),
// PanelOpener, SaveData, the analytics service, Tweens.
#pragma once
#include <string>

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"
#include "rewards/TapEventsPrompt.h"

namespace mm {

class Image;
class Text;
class Button;
class PanelOpener;

class TapBonusUI : public ComponentT<TapBonusUI> {
 public:
  static constexpr const char* COUNT_KEY = "overworld_rv_triggers";
  static constexpr int FREE_EVERY = 16;
  static constexpr double GEM_PRICE = 4;
  static constexpr double COINS_SECONDS = 20 * 60;  // a cash visitor's worth in play time
  static constexpr double INCOME_SECONDS = 1;       // the income visitor's shown amount
  static constexpr float CLOSE_LOCK_SECONDS = 1.5f;
  static constexpr float TAP_TEXT_GROW_SECONDS = 0.3f;
  static constexpr float BOUNCE_SCALE = 1.07f;
  static constexpr float BOUNCE_HALF_SECONDS = 0.75f;
  static constexpr int SFX_OPEN = 7;
  static constexpr int SFX_CLOSE = 2;
  static constexpr const char* INCOME_LINE = "in 120 Seconds!";

  // Scene settings.
  Image* rewardIcon = nullptr;
  Image* visitorIcon = nullptr;
  Text* titleText = nullptr;
  Text* multiplierText = nullptr;
  GameObject* multiplierHolder = nullptr;
  Text* gemPriceText = nullptr;
  Text* tapToCloseText = nullptr;
  Text* amountText = nullptr;
  Text* infoText = nullptr;
  Button* closeButton = nullptr;
  Button* gemButton = nullptr;
  Button* advertButton = nullptr;
  Button* freeButton = nullptr;
  GameObject* paidButtons = nullptr;  // optional: parts shown with the gem and advert buttons
  GameObject* freeButtons = nullptr;  // optional: parts shown with the free button
  GameObject* x5Badge = nullptr;
  PanelOpener* panelOpener = nullptr;

  Prompt currPrompt;

  // Counts the opening, prices the reward and queues the pop-up; `_visitor` is the number of
  // the visitor it was opened for (TapEventsManager::VisitorNumber).
  void SetupTapBonus(const Prompt& _prompt, int _visitor);
  void TriggerTapBonus();  // the queued opening
  void OpenPanel();
  void ClosePanel();
  void PressGem();
  void PressRV();
  void PressAVFinished();
  void PressFree();
  void GiveAward();

  // The count saved after an opening that follows `_saved` (0 means that opening is free).
  static int NextOpeningCount(int _saved) { return _saved + 1 >= FREE_EVERY ? 0 : _saved + 1; }
  // The saved count, checked: -1 .. 15; anything else is reported and reads as 0.
  static int ReadOpeningCount();

  // An offer is set up and not yet closed (shown, or waiting in the queue).
  bool Busy() const { return offering_; }
  bool IsShowing() const { return showing_; }
  bool FreeOffer() const { return free_; }
  bool Awarded() const { return awarded_; }
  double OfferedAmount() const { return currPrompt.rewardAmount; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "TapBonusUI"; }

 private:
  Routine CloseLock();
  bool offering_ = false;     // set up, not yet closed
  bool showing_ = false;      // on screen
  bool free_ = false;         // this opening is the free one
  bool awarded_ = false;      // the award of this opening is given
  bool advertAsked_ = false;  // an advert was asked for this opening
  int countBefore_ = -1;      // the saved count before this opening
  int visitor_ = 0;
  Sequence bounce_;
  TweenHandle tapTween_;
};

}  // namespace mm
