// OfflineEarningsUI: the welcome-back popup. See OfflineEarningsUI.h.
#include "progression/OfflineEarningsUI.h"

#include <string>

#include "ads/Adverts.h"
#include "core/Currency.h"
#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "progression/OfflineEarnings.h"
#include "ui/AudioManager.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
// Shows one offline offer and brings it to a single payment. TriggerOfflineEarnings fills the
// texts, prepares the tweens, marks the popup as showing and opens its panel; Update then keeps
// the advert button current and turns the beam. The collect button, the back key and a watched
// advert each ask OfflineEarnings to pay and then run Close. showing_ gates these paths, so a tap
// or reward that comes after Close does nothing. ClaimOffer is told only which way to pay, not how
// much.
void ScaleTo(GameObject* _o, float _s) {
  if (_o) _o->transform.localScale = {_s, _s, 1};
}

// The advert reports back with no object at hand: the popup is found again in the scene
// that is running when the reward comes.
void AdvertWatched() {
  SceneContext* context = SceneContext::Active();
  if (auto* ui = context ? context->Find<OfflineEarningsUI>() : nullptr) ui->AdvertFinished();
}
}  // namespace

void OfflineEarningsUI::Awake() { SceneContext::Of(*this).Provide(this); }

void OfflineEarningsUI::OnDestroy() {
  // Leaves UIMain's list before the object goes, so that no pointer to a destroyed popup stays
  // there.
  if (SceneContext::Of(*this).Find<UIMain>())
    SceneContext::Of(*this).Find<UIMain>()->RemoveOpenInterface(this);
  SceneContext::Of(*this).Withdraw(this);
}

void OfflineEarningsUI::Update() {
  // CloseInterface only raises this flag, and the collect runs here. The flag drops even when
  // nothing shows, so an old request cannot collect a later offer.
  if (backRequested_) {
    backRequested_ = false;
    if (showing_) ExitWithoutMult();
  }
  if (!showing_) return;
  if (SceneContext::Of(*this).Find<Adverts>() && advertButton)
    SceneContext::Of(*this).Find<Adverts>()->AdvertReady(advertButton);
  if (beam) beam->transform.localRotation -= BEAM_DEGREES_PER_SECOND * Time::deltaTime();
}

void OfflineEarningsUI::TriggerOfflineEarnings(double _amountToGive, int _multAmount,
                                               double _amountWithRv, bool _maxValue) {
  amountToGive = _amountToGive;
  amountWithRv = _amountWithRv;
  if (earningText) earningText->text = "+" + Currency::ReturnCurrencySuffix(_amountToGive);
  const std::string mult = "x" + std::to_string(_multAmount);
  if (buttonMultText) buttonMultText->text = mult;
  if (buttonMultTextUnder) buttonMultTextUnder->text = mult;
  if (advertEarningText) {
    advertEarningText->text = "+" + Currency::ReturnCurrencySuffix(_amountWithRv);
    // The old pulse ends before the scale is reset; otherwise a second offer would run two pulses
    // on one text.
    textPulse_.Kill();
    GameObject* o = advertEarningText->gameObject();
    ScaleTo(o, 1);
    textPulse_ = Tweens::Scale(o, 1.05f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  }
  if (maxOfflineText) maxOfflineText->SetActive(_maxValue);

  BuildAttention();

  // The button starts at scale 0 and is full size after 2.1 s (2.0 s wait, 0.1 s growth). The
  // callback at 1.5 s starts the sway that BuildAttention left paused, so that call has to come
  // first.
  if (exitButton) {
    GameObject* exit = exitButton->gameObject();
    ScaleTo(exit, 0);
    exitSeq_.Kill();
    exitSeq_ = Tweens::NewSequence(gameObject());
    exitSeq_.AppendInterval(EXIT_DELAY)
        .Append(Tweens::Scale(exit, 1.0f, 0.1f))
        .InsertCallback(ATTENTION_DELAY, [this] { pinchSeq.Play(); });
  }

  showing_ = true;
  if (SceneContext::Of(*this).Find<UIMain>())
    SceneContext::Of(*this).Find<UIMain>()->AddOpenInterface(this);
  if (panelOpener) panelOpener->OpenPanel();
}

void OfflineEarningsUI::BuildAttention() {
  // Rewinding before the kill returns a sway still running to its start pose, so the scale read
  // below is not a half-squashed one.
  pinchSeq.Rewind();
  pinchSeq.Kill();
  if (!advertButton) return;
  GameObject* holder = advertButton->gameObject()->parent();
  GameObject* shaken = buttonMultText ? buttonMultText->gameObject()->parent() : nullptr;
  if (!holder) return;
  const Vec3 s = holder->transform.localScale;
  pinchSeq = Tweens::NewSequence(gameObject());
  // From a scale of 1 the holder goes to 1.025 by 0.975, then 0.975 by 1.025, then back, in 0.3 s.
  // With the 0.45 s shake and the 1 s rest, a loop lasts 1.75 s. Ending on `s` lets the loop
  // restart without a jump.
  pinchSeq.Append(Tweens::Scale(holder, Vec3{1.025f * s.x, 0.975f * s.y, s.z}, 0.1f))
      .Append(Tweens::Scale(holder, Vec3{0.975f * s.x, 1.025f * s.y, s.z}, 0.1f))
      .Append(Tweens::Scale(holder, s, 0.1f));
  if (shaken) pinchSeq.Append(Tweens::ShakeRotation(shaken, 0.45f, 60, 5, 20));
  pinchSeq.AppendInterval(1.0f).SetLoops(-1, LoopType::Restart);
  pinchSeq.Pause();
}

void OfflineEarningsUI::ExitWithoutMult() {
  if (!showing_) return;
  if (auto* offline = SceneContext::Of(*this).Find<OfflineEarnings>())
    offline->ClaimOffer(OfflineClaim::Plain);
  Close();
  if (SceneContext::Of(*this).Find<AudioManager>())
    SceneContext::Of(*this).Find<AudioManager>()->PlaySFX(SFX_CLOSE);
}

void OfflineEarningsUI::PressRVMult() {
  if (!showing_ || !SceneContext::Of(*this).Find<Adverts>()) return;
  SceneContext::Of(*this).Find<Adverts>()->StartAdvert(&AdvertWatched, advertButton);
}

void OfflineEarningsUI::AdvertFinished() {
  // The reward event may come twice, or after the player collected: only an offer still on
  // show is paid, and only once (OfflineEarnings guards the payment as well).
  if (!showing_) return;
  if (auto* offline = SceneContext::Of(*this).Find<OfflineEarnings>())
    offline->ClaimOffer(OfflineClaim::Advert);
  Close();
}

void OfflineEarningsUI::Close() {
  showing_ = false;
  pinchSeq.Kill();
  // A back key within the first 1.5 s gets here before the sway's callback has fired; the kill
  // keeps it from firing on a closed popup.
  exitSeq_.Kill();
  textPulse_.Kill();
  if (SceneContext::Of(*this).Find<UIMain>())
    SceneContext::Of(*this).Find<UIMain>()->RemoveOpenInterface(this);
  if (panelOpener) {
    if (panelOpener->opening) panelOpener->FinishOpening();
    panelOpener->ClosePanel();
  }
}

}  // namespace mm
