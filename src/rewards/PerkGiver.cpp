// PerkGiver: the hidden gift's drop, tap and credit. See PerkGiver.h.
#include "rewards/PerkGiver.h"

#include <algorithm>
#include <cmath>

#include "core/Currency.h"
#include "core/SceneContext.h"
#include "platform/camera/Camera.h"
#include "platform/draw/Sprite.h"
#include "platform/time/Random.h"
#include "platform/ui/UI.h"
#include "rewards/RewardGrants.h"
#include "ui/UIMain.h"

namespace mm {

// Runs a hidden gift through drop, tap, flight and credit. TriggerPerk lets one drop through,
// SpawnPerk picks a coin or gem, fixes its worth and starts the fall, and TapPerk sends it to its
// counter, where Credit pays it out. The flags perkGiven, spawned_, perkTapped and credited_ each
// close one of these stages behind it, so repeated calls do nothing. Until the drop, the gift is
// parked far outside the view.
void PerkGiver::Awake() {
  SceneContext::Of(*this).Provide(this);
  if (perkSprite) perkSprite->transform.localPosition = {0, OUT_OF_VIEW, 0};
}

void PerkGiver::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

// With 5000 in cash and 1200 for the half hour the coin gives 500; a base of 95 gives 9, and one
// below 10 gives 0. An infinite base gives 0 as well.
double PerkGiver::CoinAmount(double _cash, double _halfHour) {
  const double base = std::max(_cash, _halfHour);
  if (!std::isfinite(base) || base <= 0) return 0;
  return std::floor(base / CASH_SHARE);
}

void PerkGiver::TriggerPerk() {
  // A pull with a menu or pop-up up does nothing, and the chance stays for later.
  if (const UIMain* ui = SceneContext::Of(*this).Find<UIMain>(); ui && ui->IsAnyInterfaceOpen())
    return;
  if (perkGiven) return;
  perkGiven = true;
  SpawnPerk();
}

void PerkGiver::SpawnPerk() {
  perkTapped = false;
  credited_ = false;
  // Must stay 0 or 1: it indexes the two pictures and also selects the reward type and the target
  // counter.
  kind_ = Random::Range(0, 2);
  double amount = 1;
  if (kind_ == 0) {
    const Link<double(double)>& worth =
        SceneContext::Of(*this).Links<RewardGrants>().grabOfflineEarningsAmount;
    amount = CoinAmount(Currency::currentCash, worth(HALF_HOUR_SECONDS));
  }
  // The amount is fixed at the drop, so cash earned or spent before the tap does not change it.
  currPerk.SetupReward(kind_ == 0 ? RewardType::Coins : RewardType::Gems, amount, false);
  // Without a gift object spawned_ stays false, and TapPerk then ignores taps.
  if (!perkSprite) return;
  spawned_ = true;
  if (perkPicture) perkPicture->picture = perkSprites[static_cast<size_t>(kind_)];
  const float dropY = spawnPoint ? spawnPoint->position().y : perkSprite->position().y;
  const float x = Random::Range(-SPREAD_X, SPREAD_X);
  // The drift is added to the starting point, so a gift can land up to 2.25 units from the centre,
  // 1.5 plus 0.75.
  const float landX = x + Random::Range(-DRIFT_X, DRIFT_X);
  const float landY = dropY - Random::Range(FALL_MIN, FALL_MAX);
  perkSprite->SetPosition({x, dropY, 0});
  perkSprite->transform.localScale = {0, 0, 1};
  perkSprite->transform.localRotation = 0;
  drop_.Kill();
  drop_ = Tweens::NewSequence(perkSprite);
  // The gift grows during the first 0.2 s of the fall and shrinks to half size from 0.8 s,
  // reaching it as the one-second bounce ends.
  drop_.Append(Tweens::Move(perkSprite, {landX, landY, 0}, DROP_SECONDS).SetEase(Ease::OutBounce))
      .Join(Tweens::Scale(perkSprite, GROW_SCALE, 0.2f))
      .Insert(0.8f, Tweens::Scale(perkSprite, REST_SCALE, 0.2f));
}

// A counter on a canvas is placed in screen space, so its centre is converted to a world point the
// gift can fly to. A counter without a canvas gives its own position, and with no counter the gift
// flies 6 units up.
Vec3 PerkGiver::TargetInWorld(const ObjectRef& _counter) const {
  GameObject* counter = _counter.get();
  if (!counter) return perkSprite->position() + Vec3{0, 6, 0};
  if (auto* rect = counter->GetComponent<RectTransform>(); rect && rect->canvas()) {
    const Rect r = rect->ScreenRect();
    const Vec2 w = Camera::ScreenToWorldPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    return {w.x, w.y, 0};
  }
  return counter->position();
}

void PerkGiver::TapPerk() {
  // Guarded here: a second tap, or a tap on a gift that is not there, gives nothing more.
  if (!spawned_ || perkTapped) return;
  perkTapped = true;
  // A tap can come while the gift is still falling; the fall must stop, or it would pull against
  // the flight.
  drop_.Kill();
  const Vec3 target = TargetInWorld(kind_ == 0 ? coinIconTransform : gemIconTransform);
  fly_ = Tweens::NewSequence(perkSprite);
  fly_.Append(Tweens::ShakeRotation(perkSprite, FLY_SECONDS, 80, 40, 30, false))
      .Join(Tweens::Scale(perkSprite, FLY_SCALE, FLY_SECONDS))
      .Join(Tweens::Move(perkSprite, target, FLY_SECONDS).SetEase(Ease::InQuint))
      .AppendCallback([this] {
        perkSprite->transform.localPosition = {0, OUT_OF_VIEW, 0};
        Credit();
      });
  // A gift with nowhere to fly (no animation service) is credited at once.
  if (!fly_.IsActive()) Credit();
}

// Reached from the end of the flight or directly from TapPerk; the flag is set before the reward
// is given, so the two together pay once.
void PerkGiver::Credit() {
  if (credited_) return;
  credited_ = true;
  currPerk.GiveReward(SceneContext::Of(*this));
}

}  // namespace mm
