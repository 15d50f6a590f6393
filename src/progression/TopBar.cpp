// TopBar: cash count, balances, level, experience bar, income and the alert. See the header.
#include "progression/TopBar.h"

#include <algorithm>

#include "core/Currency.h"
#include "core/GameConstants.h"
#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"

namespace mm {

// Keeps the top bar in step with the player's cash, gems, level, experience and income. Cash and
// experience changes arrive through listeners and start a count or a bar tween, while gems and
// level are compared in each fixed step and income, boost look and alert in each frame. Awake
// stores the income text's normal colour, which UpdateBoostLook later restores. Start does the
// first fill and subscribes, and from then on OnEnable and OnDisable switch the listeners.
void TopBar::Awake() {
  SceneContext::Of(*this).Provide(this);
  if (prodText) prodTextColor = prodText->color;
}

void TopBar::OnDestroy() {
  Subscribe(false);
  SceneContext::Of(*this).Withdraw(this);
}

void TopBar::Subscribe(bool _on) {
  // Makes repeated calls harmless, such as OnDestroy after OnDisable, and keeps a listener from
  // being added twice.
  if (_on == subscribed_) return;
  subscribed_ = _on;
  // Both delegates are rebuilt on each call from the same object and method, so removal matches by
  // equality and not by a stored handle.
  const auto xp = PlayerStats::OnXpGiven::Of(this, &TopBar::UpdateBarXP);
  const auto cash = Currency::OnCashEdit::Of(this, &TopBar::UpdateValue);
  if (_on) {
    PlayerStats::AddXpGivenListener(xp);
    Currency::AddCashEditListener(cash);
  } else {
    PlayerStats::RemoveXpGivenListener(xp);
    Currency::RemoveCashEditListener(cash);
  }
}

// Disabled, the bar hears nothing; enabled again after its first frame, it listens again and
// catches up with what changed meanwhile.
void TopBar::OnEnable() {
  // The first enable leaves the work to Start, which shows the cash outright instead of counting
  // up to it.
  if (!started_) return;
  Subscribe(true);
  UpdateValue(0);
  UpdateBarXP();
}

void TopBar::OnDisable() { Subscribe(false); }

void TopBar::Start() {
  started_ = true;
  Subscribe(true);
  ShowCash(Currency::currentCash);
  UpdateBarXP();
  ToggleAlert(false);
  UpdatePlayerBadge();
  for (AdvertLock* lock : rvLocksForAlert)
    if (lock) lock->RunSetup();
  RefreshStatic();
  if (prodText && prodText->text.empty()) SetText(prodText, "+0/s");
}

void TopBar::SetText(Text* _text, const std::string& _value) {
  if (_text && _text->text != _value) _text->text = _value;
}

double TopBar::LerpDouble(double _a, double _b, float _t) {
  const double t = std::clamp(static_cast<double>(_t), 0.0, 1.0);
  return _a + (_b - _a) * t;
}

void TopBar::ShowCash(double _value) {
  // curValue is the amount on screen, and CountTo starts from it, so cash text should be written
  // through here.
  curValue = _value;
  SetText(moneyText, Currency::ReturnCurrencySuffix(_value));
}

// The change itself is ignored and the full balance is read, which is why OnEnable can pass 0.
void TopBar::UpdateValue(double /*_amount*/) { CountTo(Currency::currentCash); }

void TopBar::CountTo(double _target) {
  // A change during a count starts a new count from the value shown at that moment.
  countFrom_ = curValue;
  countTarget_ = _target;
  countTimer_ = 0;
  counting_ = true;
}

void TopBar::UpdateBarXP() {
  // The level turns once the experience passes the need (GiveXP), so the bar spans one point
  // more: at exactly the need it still shows the last step to go, never a full bar that waits.
  const double span = double(PlayerStats::ReturnXPLevel()) + 1;
  // With a need of 100 the span is 101, so 100 experience fills about 0.99 of the bar. A need of
  // zero or less shows a full bar.
  const float fill = span > 1 ? std::clamp(float(PlayerStats::playerXP / span), 0.0f, 1.0f) : 1.0f;
  if (barTween_.IsActive()) {
    // Puts the fill bar back where the interrupted tween began, so the new tween covers the whole
    // gain since then.
    barTween_.Rewind();
    barTween_.Kill();
  }
  // The anchors stretch the bar over its parent, so a negative size delta trims it, and half of
  // that as an offset holds the left edge for a centred pivot. Were BAR_WIDTH 200, a fill of 0.75
  // would give a size of -50 and an offset of -25.
  barEmpty_ = BAR_WIDTH * (1 - fill);
  const Vec2 pos{-barEmpty_ / 2, 0};
  const Vec2 size{-barEmpty_, 0};
  // The white bar jumps to the new value at once while the fill bar tweens after it.
  if (whiteBarRect) {
    whiteBarRect->SetAnchors({0, 0}, {1, 1});
    whiteBarRect->anchoredPosition = pos;
    whiteBarRect->sizeDelta = size;
  }
  if (!fillBarRect) return;
  fillBarRect->SetAnchors({0, 0}, {1, 1});
  RectTransform* bar = fillBarRect;
  barTween_ = Tweens::To(
      bar->gameObject(),
      [bar] {
        // Offset and size travel as x and y of one tween, so they stay in step and the left edge
        // does not drift.
        return Vec3{bar->anchoredPosition.x, bar->sizeDelta.x, 0};
      },
      [bar](Vec3 _v) {
        bar->anchoredPosition = {_v.x, 0};
        bar->sizeDelta = {_v.y, 0};
      },
      Vec3{pos.x, size.x, 0}, BAR_SECONDS);
}

void TopBar::UpdatePlayerBadge() {
  if (badgeImage) badgeImage->picture = ItemData::GetPlayerBadge(PlayerStats::playerLevel);
}

void TopBar::ToggleAlert(bool _flag) {
  // Set even without an alert object, so that UpdateAlert sees the state as settled.
  alertOn = _flag;
  if (!alertTransform) return;
  if (!_flag) {
    // Rewinding first restores the resting scale. Hidden in mid-squash, the object would otherwise
    // pass a distorted scale to the next start.
    alertSeq_.Rewind();
    alertSeq_.Kill();
    alertTransform->SetActive(false);
    return;
  }
  alertTransform->SetActive(true);
  alertSeq_.Kill();
  // Taken as the resting size: each loop goes wide, then tall, and back to s, so repeats do not
  // add up.
  const Vec3 s = alertTransform->transform.localScale;
  alertSeq_ = Tweens::NewSequence(alertTransform);
  alertSeq_
      .Append(
          Tweens::Scale(alertTransform, Vec3{1.2f * s.x, 0.8f * s.y, s.z}, ALERT_SQUASH_SECONDS))
      .Append(
          Tweens::Scale(alertTransform, Vec3{0.8f * s.x, 1.2f * s.y, s.z}, ALERT_SQUASH_SECONDS))
      .Append(Tweens::Scale(alertTransform, s, ALERT_SQUASH_SECONDS))
      .AppendInterval(ALERT_REST_SECONDS)
      .SetLoops(-1);
}

void TopBar::ChangeProdText(double _newValue) {
  // Update calls this each frame, and without this exit the bump would restart every time.
  if (_newValue == lastProdTextValue) return;
  lastProdTextValue = _newValue;
  SetText(prodText, "+" + Currency::ReturnCurrencySuffix(_newValue) + "/s");
  if (!prodText) return;
  GameObject* o = prodText->gameObject();
  bump_.Kill();
  // A killed bump can leave the text partly enlarged, so the scale is reset, except while the
  // boost pulse is running.
  if (!boostAnimOn) o->transform.localScale = {1, 1, 1};
  bump_ = Tweens::NewSequence(o);
  bump_.Append(Tweens::Scale(o, BUMP_SCALE, BUMP_UP_SECONDS))
      .Append(Tweens::Scale(o, 1.0f, BUMP_DOWN_SECONDS));
}

// Gems, title and level: read every step, written only when they change.
void TopBar::RefreshStatic() {
  if (Currency::currentGems != shownGems_) {
    shownGems_ = Currency::currentGems;
    SetText(gemText, Currency::ReturnCurrencySuffix(CurrencyType::Gems));
  }
  if (PlayerStats::playerLevel != shownLevel_) {
    shownLevel_ = PlayerStats::playerLevel;
    SetText(playerTitle, GameConstants::ReturnLevelTitle(shownLevel_));
    const std::string number = std::to_string(shownLevel_);
    SetText(levelNumber, number);
    SetText(levelNumberUnder, number);
  }
}

void TopBar::FixedUpdate() { RefreshStatic(); }

void TopBar::Update() {
  const float dt = Time::deltaTime();
  if (counting_) {
    countTimer_ += dt;
    // A duration of zero fails this test, so nothing is divided by it. The other branch shows the
    // exact target.
    if (countTimer_ < countDuration) {
      ShowCash(LerpDouble(countFrom_, countTarget_, countTimer_ / countDuration));
    } else {
      ShowCash(countTarget_);
      counting_ = false;
    }
  }
  ChangeProdText(PlayerStats::earningsPerSecond);
  UpdateBoostLook(dt);
  UpdateAlert();
}

void TopBar::UpdateBoostLook(float _dt) {
  const bool boost =
      PlayerStats::EarningBoostOn() || PlayerStats::BatteryBoostOn(SceneContext::Of(*this));
  if (!prodText) return;
  GameObject* o = prodText->gameObject();
  if (boost) {
    // The pulse is built only when the boost begins, while the colour below advances every frame.
    if (!boostAnimOn) {
      boostAnimOn = true;
      pulse_.Kill();
      pulse_ = Tweens::NewSequence(o);
      pulse_.Append(Tweens::Scale(o, BUMP_SCALE, PULSE_SECONDS))
          .Append(Tweens::Scale(o, 1.0f, PULSE_SECONDS))
          .SetLoops(-1);
    }
    gradientT += _dt;
    if (gradientT > 1) gradientT = 0;
    prodText->color = turboProdGradient.Evaluate(gradientT);
    return;
  }
  if (boostAnimOn) {
    boostAnimOn = false;
    // Ends the pulse once, on the frame the boost is found to be over, and returns the text to
    // normal size.
    pulse_.Rewind();
    pulse_.Kill();
    o->transform.localScale = {1, 1, 1};
  }
  prodText->color = prodTextColor;
}

void TopBar::UpdateAlert() {
  if (PlayerStats::playerLevel < ALERT_LEVEL) {
    if (alertOn) ToggleAlert(false);
    return;
  }
  bool available = false;
  for (AdvertLock* lock : rvLocksForAlert) {
    if (!lock) continue;
    // The loop does not stop at the first available advert, so each lock that is set gets its
    // RunSetup before it is asked.
    lock->RunSetup();
    if (!lock->IsLocked() && lock->LevelLock() <= PlayerStats::playerLevel) available = true;
  }
  // Acts only on a change, since a repeated ToggleAlert(true) would restart the squash from a
  // half-scaled size.
  if (available != alertOn) ToggleAlert(available);
}

}  // namespace mm
