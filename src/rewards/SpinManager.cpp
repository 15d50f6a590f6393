// SpinManager: the count, the buttons and the header. See SpinManager.h.
#include "rewards/SpinManager.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "ads/AdvertDailyLimit.h"
#include "ads/Adverts.h"
#include "core/Currency.h"
#include "core/DesignEvents.h"
#include "core/ErrorEvents.h"
#include "core/GameEvents.h"
#include "core/Notification.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "rewards/CashRedirectUI.h"
#include "rewards/QuestManager.h"
#include "rewards/Reward.h"
#include "rewards/SlotMachine.h"
#include "tutorial/TutorialGuide.h"
#include "ui/UIMain.h"

namespace mm {

void SpinManager::Awake() { SceneContext::Of(*this).Provide(this); }

void SpinManager::Start() {
  spinsLeft = ReadSavedSpins();
  if (UIMain* ui = SceneContext::Of(*this).Find<UIMain>())
    ui->SetMenuCloseGuard(static_cast<int>(MenuIndex::SlotMachine), this);
  ShowCount();
}

void SpinManager::OnDestroy() {
  headerSeq_.Kill();
  SceneContext& context = SceneContext::Of(*this);
  if (UIMain* ui = context.Find<UIMain>())
    ui->SetMenuCloseGuard(static_cast<int>(MenuIndex::SlotMachine), nullptr);
  context.Withdraw(this);
}

int SpinManager::ReadSavedSpins() {
  const std::optional<PrefKind> kind = PlayerPrefs::KindOf(SPINS_KEY);
  if (!kind) return 0;
  const int value = kind == PrefKind::Int ? SaveData::SaveGetInt(SPINS_KEY) : -1;
  if (value >= 0 && value <= MAX_SPINS) return value;
  SendErrorEvent(ErrorSeverity::Error, std::string("Spins - ") + SPINS_KEY +
                                           " is not a whole number from 0 to " +
                                           std::to_string(MAX_SPINS) + "; it reads as 0");
  return 0;
}

void SpinManager::AddSpins(int _spins) {
  const int64_t next = static_cast<int64_t>(spinsLeft) + _spins;
  spinsLeft = static_cast<int>(std::clamp<int64_t>(next, 0, MAX_SPINS));
  // Written, not committed: each caller commits it with what it pays or gains.
  SaveData::SaveSet(SPINS_KEY, spinsLeft);
  ShowCount();
}

void SpinManager::ShowCount() {
  if (!spinsLeftText || shownCount_ == spinsLeft) return;
  shownCount_ = spinsLeft;
  spinsLeftText->text = std::to_string(spinsLeft) + SPINS_LEFT_TEXT;
}

void SpinManager::Update() {
  if (advertButton)
    if (Adverts* adverts = SceneContext::Of(*this).Find<Adverts>())
      adverts->AdvertReady(advertButton);
  // During a tutorial the player always has the one spin the lesson needs (never saved); once
  // it ends the count is the saved one again, so the lesson's spin is not a free one after it.
  if (TutorialGuide::IsTutorialActive(*this, -1)) {
    if (!lessonSpin_) {
      lessonSpin_ = true;
      lessonSpinUsed_ = false;
    }
    spinsLeft = lessonSpinUsed_ ? 0 : 1;
  } else if (lessonSpin_) {
    lessonSpin_ = false;
    spinsLeft = ReadSavedSpins();
  }
  ShowCount();
  if (gemButtonText && gemButtonText->text != GEM_BUTTON_TEXT)
    gemButtonText->text = GEM_BUTTON_TEXT;
  if (spinCounter >= 0) spinCounter -= Time::deltaTime();
}

void SpinManager::SpinSlotMachine() {
  if (!slotMachine || slotMachine->isSpinning) return;
  if (spinsLeft <= 0) {
    GameEvents::Of(*this).NotificationEventTrigger(Notification(NO_SPINS_TEXT, 0));
    return;
  }
  if (spinCounter >= 0) return;  // a pull started less than 4 s ago
  spinCounter = PULL_GUARD_SECONDS;
  // The spin, the cycle's step, the outcome and the quest's count land in one commit before
  // the reels move: a quit at any moment keeps all of them or none.
  PlayerPrefs::HoldCommits();
  // The lesson's pull spends the lesson's spin, not one the player holds.
  if (lessonSpin_) {
    lessonSpinUsed_ = true;
    spinsLeft = 0;
    ShowCount();
  } else {
    AddSpins(-1);
  }
  slotMachine->SlotButtonPressed();
  QuestManager::QuestProgressEventTrigger(*this, 0, SPIN_QUEST, 1);
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
}

void SpinManager::PressGem() {
  if (TutorialGuide::IsTutorialActive(*this, -1)) return;
  if (!Currency::CanAfford(CurrencyType::Gems, SPINS_GEM_PRICE)) {
    CashRedirectUI::Redirect(*this);
    return;
  }
  PlayerPrefs::HoldCommits();
  const bool paid = Currency::TakeCurrency(CurrencyType::Gems, SPINS_GEM_PRICE);
  if (paid) AddSpins(SPINS_PER_PURCHASE);
  PlayerPrefs::ReleaseCommits();
  if (!paid) return;
  PlayerPrefs::Save();
  SendDesignEvent(GEM_EVENT, 1);
}

void SpinManager::PressRV() {
  if (!slotMachine || slotMachine->isSpinning) return;
  if (TutorialGuide::IsTutorialComponentDisabled(*this, -1)) return;
  // The day's uses are checked here too, not only by the lock over the button.
  if (rvTimer && rvTimer->locked) return;
  if (Adverts* adverts = SceneContext::Of(*this).Find<Adverts>())
    adverts->StartAdvert([this] { OnRVWatched(); }, advertButton);
}

void SpinManager::OnRVWatched() {
  SendDesignEvent(ADVERT_EVENT, 1);
  // The claim panel keeps the spins in the save until they are claimed; the day's use is
  // counted in the same commit.
  PlayerPrefs::HoldCommits();
  Reward reward;
  reward.SetupReward(RewardType::Spin, 1, true);
  reward.GiveReward(SceneContext::Of(*this));
  if (rvTimer) rvTimer->AddPress();
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
}

bool SpinManager::MayCloseMenu() const {
  return !slotMachine || (!slotMachine->isSpinning && !slotMachine->AreSpinAnimationsPlaying());
}

void SpinManager::CloseUI() {
  if (!MayCloseMenu()) return;
  if (UIMain* ui = SceneContext::Of(*this).Find<UIMain>()) ui->PressNavBar(HOME_NAV_BUTTON);
}

void SpinManager::ShowRewardInHeader(const std::string& _text, bool _showImage) {
  if (!headerText) return;
  GameObject* header = headerText->gameObject();
  headerSeq_.Kill();
  headerSeq_ = Tweens::NewSequence(header);
  headerSeq_.Append(Tweens::Scale(header, 0.0f, HEADER_SHRINK_TIME))
      .AppendCallback([this, _text, _showImage] {
        headerText->text = _text;
        if (headerImage) headerImage->SetActive(_showImage);
      })
      .Append(Tweens::Scale(header, 1.2f, HEADER_GROW_TIME))
      .Append(Tweens::Scale(header, 1.0f, HEADER_SETTLE_TIME));
}

}  // namespace mm
