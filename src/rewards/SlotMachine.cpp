// SlotMachine: the cycle, the pull, the prize and the consolation. See SlotMachine.h.
#include "rewards/SlotMachine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/Currency.h"
#include "core/ErrorEvents.h"
#include "core/GameEvents.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/RewardGrants.h"
#include "rewards/SlotReel.h"
#include "rewards/SpinManager.h"
#include "rewards/UIParticleBurst.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

namespace {
constexpr double SECONDS_PER_MINUTE = 60;
constexpr double AMOUNT_LIMIT = 1e300;  // the rewards' own bound for a usable amount

void Play(UIParticleBurst* _burst, bool _on) {
  if (!_burst) return;
  if (_on)
    _burst->Play();
  else
    _burst->Stop();
}
}  // namespace

void SlotMachine::Awake() { SceneContext::Of(*this).Provide(this); }

void SlotMachine::OnDestroy() {
  for (Sequence& s : iconsSeqs) s.Kill();
  SceneContext::Of(*this).Withdraw(this);
}

void SlotMachine::Start() {
  // The reels show their filler icons in list order until the first pull shuffles them: a
  // start-up that draws nothing leaves every other random draw of the session as it was.
  for (int r = 0; r < REEL_COUNT; ++r)
    if (SlotReel* reel = reels[size_t(r)]) {
      std::vector<SlotItemData> rotated = slotItemsDummy;
      if (!rotated.empty())
        std::rotate(rotated.begin(), rotated.begin() + (r * 2) % int(rotated.size()),
                    rotated.end());
      reel->SetupReel(this, r, rotated, false);
    }
  ReadCounter();
  RestoreOwedPull();
}

void SlotMachine::SetupReels() {
  if (reelsShuffled_) return;
  reelsShuffled_ = true;
  for (int r = 0; r < REEL_COUNT; ++r)
    if (SlotReel* reel = reels[size_t(r)]) reel->SetupReel(this, r, slotItemsDummy, true);
}

void SlotMachine::ReadCounter() {
  // Read from the save, so untrusted: anything but 0, 1 or 2 starts the cycle again.
  const std::optional<PrefKind> kind = PlayerPrefs::KindOf(COUNTER_KEY);
  const int value = kind == PrefKind::Int ? SaveData::SaveGetInt(COUNTER_KEY) : -1;
  if (kind && value >= 0 && value < CYCLE_LENGTH) {
    spinCounter = value;
    return;
  }
  spinCounter = 0;
  if (kind)
    SendErrorEvent(ErrorSeverity::Error, std::string("Slot machine - ") + COUNTER_KEY +
                                             " is not 0, 1 or 2; the cycle starts again");
}

std::string SlotMachine::EncodePull(int _id, double _amount) {
  char text[48];
  std::snprintf(text, sizeof text, "%d:%.17g", _id, _amount);
  return text;
}

bool SlotMachine::DecodePull(const std::string& _text, int& _id, double& _amount) {
  const size_t colon = _text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= _text.size()) return false;
  const std::string id = _text.substr(0, colon), amount = _text.substr(colon + 1);
  if (id == "-1") {
    _id = NO_PRIZE;
  } else if (id.size() == 1 && id[0] >= '0' && id[0] < '0' + PRIZE_COUNT) {
    _id = id[0] - '0';
  } else {
    return false;
  }
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(amount.c_str(), &end);
  if (errno != 0 || end != amount.c_str() + amount.size() || !std::isfinite(value) || value < 0 ||
      value >= AMOUNT_LIMIT)
    return false;
  _amount = value;
  return true;
}

void SlotMachine::RestoreOwedPull() {
  if (!PlayerPrefs::HasKey(PRIZE_KEY)) return;
  const std::string saved = SaveData::SaveGetString(PRIZE_KEY);
  if (saved.empty()) return;
  int id = NO_PRIZE;
  double amount = 0;
  if (!DecodePull(saved, id, amount)) {
    SendErrorEvent(ErrorSeverity::Error,
                   std::string("Slot machine - ") + PRIZE_KEY + " is unreadable; it is dropped");
    SaveData::SaveSet(PRIZE_KEY, "");
    SaveData::SaveGame();
    return;
  }
  rewardID = id;
  prizeAmount = amount;
  if (id == NO_PRIZE) {
    // The consolation of a pull the game stopped in: paid now, in the commit that clears it.
    coinSent = false;
    isSpinning = true;
    GiveFlyingCoins();
    isSpinning = false;
    return;
  }
  // A prize not claimed yet: the reels show it and the claim panel offers it again.
  for (SlotReel* reel : reels)
    if (reel && size_t(id) < slotItems.size()) reel->ShowAtRest(slotItems[size_t(id)]);
  isSpinning = true;
  HandOutPrize();
}

int SlotMachine::DeterminReward() {
  return DeterminReward(spinCounter, [](int _n) { return Random::Range(0, _n); });
}

double SlotMachine::PrizeSeconds(int _id) {
  switch (_id) {
    case 1: return 4 * 3600.0;
    case 2: return 3600.0;
    default: return 0;
  }
}

Reward SlotMachine::PrizeReward(int _id, double _amount) {
  Reward reward;
  switch (_id) {
    case 0: reward.SetupReward(RewardType::Gems, 20, true, this); break;
    case 1:
    case 2: reward.SetupReward(RewardType::Coins, _amount, true, this); break;
    case 3: reward.SetupReward(RewardType::Gems, 5, true, this); break;
    case 4: reward.SetupReward(RewardType::Battery, 1, true, this); break;
    case 5: reward.SetupReward(RewardType::GoldenBoxes, 1, true, this); break;
    case 6: reward.SetupReward(RewardType::IncomeMultiplier, 1, true, this); break;
    default: break;
  }
  return reward;
}

void SlotMachine::SlotButtonPressed() {
  if (isSpinning) return;
  isSpinning = true;
  StopAllCoroutines();
  for (Sequence& s : iconsSeqs) s.Kill();
  SetupReels();
  ++pulls;

  rewardID = DeterminReward();
  coinSent = false;
  spinCounter = (spinCounter + 1) % CYCLE_LENGTH;
  SaveData::SaveSet(COUNTER_KEY, spinCounter);

  std::optional<SlotItemData> target;
  std::array<std::optional<SlotItemData>, REEL_COUNT> wrong;
  if (TutorialGuide::IsTutorialActive(*this, -1)) {
    rewardID = TUTORIAL_PRIZE;
    GameEvents::Of(*this).TutorialEventTrigger();
  }
  if (rewardID >= 0 && size_t(rewardID) < slotItems.size()) {
    target = slotItems[size_t(rewardID)];
  } else if (rewardID == NO_PRIZE && slotItems.size() >= 2 + REEL_COUNT) {
    // Three different icons, none of them the two prizes most often won (0 and 2), so a
    // losing line never looks like a win.
    std::vector<SlotItemData> pool = slotItems;
    pool.erase(pool.begin());
    pool.erase(pool.begin() + 1);
    SlotReel::Shuffle(pool, [](int _lo, int _hi) { return Random::Range(_lo, _hi); });
    for (auto& w : wrong) {
      const int at = Random::Range(0, static_cast<int>(pool.size()));
      w = pool[size_t(at)];
      pool.erase(pool.begin() + at);
    }
  }

  // The pull's cash is counted now, with its outcome, and saved with them.
  RewardGrants& grants = SceneContext::Of(*this).Links<RewardGrants>();
  consolationMinutes = 0;
  prizeAmount = 0;
  if (rewardID == NO_PRIZE) {
    consolationMinutes = Random::Range(CONSOLATION_MIN_MINUTES, CONSOLATION_MAX_MINUTES + 1);
    prizeAmount = grants.grabOfflineEarningsAmount(consolationMinutes * SECONDS_PER_MINUTE);
  } else if (PrizeSeconds(rewardID) > 0) {
    prizeAmount = grants.grabOfflineEarningsAmount(PrizeSeconds(rewardID));
  }
  if (!std::isfinite(prizeAmount) || prizeAmount < 0) prizeAmount = 0;
  SaveData::SaveSet(PRIZE_KEY, EncodePull(rewardID, prizeAmount));

  for (int r = 0; r < REEL_COUNT; ++r) {
    iconsToScale[size_t(r)] = nullptr;
    if (SlotReel* reel = reels[size_t(r)]) {
      reel->endNudge = false;
      reel->StartReel(REEL_WRAPS[size_t(r)], target, wrong[size_t(r)]);
    }
  }
  Play(starPS, true);
  for (UIParticleBurst* s : sparklePS) Play(s, true);
}

void SlotMachine::ReelStopped(int _reelIndex, GameObject* _cell) {
  if (!isSpinning) return;
  const bool paying = rewardID >= 0;
  if (paying) {
    AddToAnimate(_cell, _reelIndex);
    if (_reelIndex == REEL_COUNT - 1) PlayFinalSeq();
    return;
  }
  if (_reelIndex < 0 || size_t(_reelIndex) >= sparklePS.size()) return;
  Play(sparklePS[size_t(_reelIndex)], false);
  if (_reelIndex == REEL_COUNT - 1) {
    GiveFlyingCoins();
    GiveFinalItem();
  }
}

void SlotMachine::AddToAnimate(GameObject* _slotTransform, int _reelID) {
  if (_reelID < 0 || _reelID >= REEL_COUNT) return;
  iconsToScale[size_t(_reelID)] = _slotTransform;
  if (_reelID == 0) Play(starPS, false);
  Play(sparklePS[size_t(_reelID)], false);
}

void SlotMachine::PlayFinalSeq() {
  // The three pulses start together and run one after another by their delays; the last one
  // ends the pull.
  for (int r = 0; r < REEL_COUNT; ++r) {
    iconsSeqs[size_t(r)].Kill();
    GameObject* cell = iconsToScale[size_t(r)];
    if (!cell) continue;
    const float rest = reels[size_t(r)] ? reels[size_t(r)]->scale : 1.2f;
    Sequence seq = Tweens::NewSequence(gameObject());
    seq.AppendInterval(PULSE_STEP_DELAY * static_cast<float>(r))
        .Append(Tweens::Scale(cell, PULSE_SCALE, PULSE_TIME))
        .Append(Tweens::Scale(cell, rest, PULSE_TIME));
    if (r == REEL_COUNT - 1) seq.AppendCallback([this] { GiveFinalItem(); });
    iconsSeqs[size_t(r)] = seq;
  }
  if (!iconsToScale[REEL_COUNT - 1]) GiveFinalItem();
}

bool SlotMachine::AreSpinAnimationsPlaying() const {
  for (const Sequence& s : iconsSeqs)
    if (s.IsActive()) return true;
  return false;
}

void SlotMachine::GiveFlyingCoins() {
  if (coinSent) return;
  coinSent = true;
  Play(coinPS, true);
  // The cash arrives in the commit that clears it from the owed pull: paid once, never lost.
  PlayerPrefs::HoldCommits();
  if (prizeAmount > 0) Currency::AddCurrency(CurrencyType::Money, prizeAmount);
  SaveData::SaveSet(PRIZE_KEY, "");
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
  if (SpinManager* spins = SceneContext::Of(*this).Find<SpinManager>())
    spins->ShowRewardInHeader("+" + Currency::ReturnCurrencySuffix(prizeAmount), true);
}

void SlotMachine::GiveFinalItem() {
  if (!isSpinning) return;
  StopEffects();
  if (rewardID < 0) {
    isSpinning = false;
    return;
  }
  HandOutPrize();
}

void SlotMachine::HandOutPrize() {
  Reward reward = PrizeReward(rewardID, prizeAmount);
  SceneContext& context = SceneContext::Of(*this);
  // The claim panel grants it; the owed pull is cleared in that same commit. This machine
  // keeps the record, so the panel keeps no second copy of it.
  auto clearOwed = [] { SaveData::SaveSet(PRIZE_KEY, ""); };
  if (ClaimPanelUI* panel = context.Find<ClaimPanelUI>()) {
    reward.claim = false;
    reward.animate = true;
    panel->SetupClaimPanel(reward, Action(), clearOwed);
    return;
  }
  // No claim panel in this scene: granted at once rather than lost.
  PlayerPrefs::HoldCommits();
  reward.claim = false;
  reward.GiveReward2(context);
  clearOwed();
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
}

void SlotMachine::StopEffects() {
  Play(starPS, false);
  for (UIParticleBurst* s : sparklePS) Play(s, false);
}

void SlotMachine::ClearSpinning() { isSpinning = false; }

}  // namespace mm
