// TopBar: the strip always on screen at the top — the cash balance counting up to each new
// value, the gems, the player's level, title, badge and experience bar (a white lead that
// jumps ahead and the coloured fill that follows it), the income per second (a bump when it
// changes, a pulse and a colour cycle while a boost runs) and the alert marker for an advert
// offer. Texts are written only when what they show changes: composing a text costs far more
// than comparing it.
// The balances shown are the running Currency's, loaded once by the start-up sequence and kept
// by Currency from then on: the bar never reads them from the save.
// Owns: the count, the bar and income animations, the alert's state. Relies on: Currency
// (balances, the cash-changed list), PlayerStats (level, experience, the income estimate, the
// experience list, the boosts), GameConstants (titles), ItemData (badges), the scene context
// (it provides itself there).
#pragma once
#include <string>
#include <vector>

#include "platform/draw/Curves.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Text;
class Image;
class RectTransform;
class GameObject;

// An advert timer as the alert sees it (the rewarded adverts implement it): its daily lock and
// the level it opens at.
class AdvertLock {
 public:
  virtual ~AdvertLock() = default;
  virtual void RunSetup() = 0;
  virtual bool IsLocked() const = 0;
  virtual int LevelLock() const = 0;
};

class TopBar : public ComponentT<TopBar> {
 public:
  static constexpr float COUNT_SECONDS = 0.75f;
  static constexpr float BAR_WIDTH = 501;  // canvas units of the full experience bar
  static constexpr float BAR_SECONDS = 0.5f;
  static constexpr float BUMP_SCALE = 1.15f;
  static constexpr float BUMP_UP_SECONDS = 0.1f;
  static constexpr float BUMP_DOWN_SECONDS = 0.05f;
  static constexpr float PULSE_SECONDS = 0.15f;
  static constexpr int ALERT_LEVEL = 3;
  static constexpr float ALERT_SQUASH_SECONDS = 0.1f;
  static constexpr float ALERT_REST_SECONDS = 2;

  // Scene references.
  Text* moneyText = nullptr;
  Text* gemText = nullptr;
  Text* levelNumber = nullptr;
  Text* levelNumberUnder = nullptr;
  Image* badgeImage = nullptr;
  Text* playerTitle = nullptr;
  RectTransform* fillBarRect = nullptr;   // the coloured fill
  RectTransform* whiteBarRect = nullptr;  // the white lead, drawn under the fill
  GameObject* alertTransform = nullptr;
  std::vector<AdvertLock*> rvLocksForAlert;
  Text* prodText = nullptr;
  Gradient turboProdGradient;

  // State.
  float countDuration = COUNT_SECONDS;
  double curValue = 0;
  bool alertOn = false;
  double lastProdTextValue = 0;
  bool boostAnimOn = false;
  float gradientT = 0;
  Color prodTextColor = Color::White();

  // The cash changed: count the display to the balance now (the amount itself is not used).
  void UpdateValue(double _amount);
  void UpdateBarXP();
  void UpdatePlayerBadge();
  void ToggleAlert(bool _flag);
  void ChangeProdText(double _newValue);
  // Starts the count from the value shown now to `target`.
  void CountTo(double _target);
  static double LerpDouble(double _a, double _b, float _t);

  bool counting() const { return counting_; }
  // The empty part of the bar the lead jumped to, in canvas units (501 empty, 0 full).
  float barEmptyWidth() const { return barEmpty_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;
  const char* TypeName() const override { return "TopBar"; }

 private:
  void Subscribe(bool _on);
  void ShowCash(double _value);
  void RefreshStatic();
  void UpdateBoostLook(float _dt);
  void UpdateAlert();
  static void SetText(Text* _text, const std::string& _value);

  bool started_ = false;
  bool subscribed_ = false;
  bool counting_ = false;
  double countFrom_ = 0;
  double countTarget_ = 0;
  float countTimer_ = 0;
  float barEmpty_ = BAR_WIDTH;
  int shownLevel_ = -1;
  double shownGems_ = -1;
  TweenHandle barTween_;
  Sequence bump_;
  Sequence pulse_;
  Sequence alertSeq_;
  Vec3 alertScale_{1, 1, 1};
};

}  // namespace mm
