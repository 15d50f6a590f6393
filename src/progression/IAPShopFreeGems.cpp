// IAPShopFreeGems: the gem shop's cards, their payments and the daily stamp. See the header.
#include "progression/IAPShopFreeGems.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ads/AdvertDailyLimit.h"
#include "ads/Adverts.h"
#include "core/Currency.h"
#include "core/DesignEvents.h"
#include "core/GameEvents.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/time/DateTime.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "progression/GemShopLinks.h"
#include "progression/PlayerStats.h"
#include "rewards/InfoMessageUI.h"
#include "rewards/Reward.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

// Shows the state of the advert card and the battery packs, and takes the taps on them. Update
// works the states out afresh each frame through CardState, while the tap handlers make their own
// checks before anything is paid. An advert pays later, when its callback reaches AdvertIAPShop; a
// pack is settled at once in BuyBatteries through the store's link. Both payments change several
// saved values between HoldCommits and ReleaseCommits, so the values go into the save together,
// and then call Save. Apart from the cards, Update runs one daily check shortly after Start.
MM_LINK_TABLE(GemShopLinks);

namespace {
// The advert card's label runs through these while it can be taken.
const Color kLabelFrom = Color::Hex(0xFFE15A);
const Color kLabelTo = Color::Hex(0x7CF0FF);
const Color kLabelSpent = Color::Hex(0x000000);

// Goes through the save's own time stamp text, so the result is in the same form as the stored
// stamps it is compared with. Empty when that text does not parse.
std::optional<DateTime> Now() { return SaveData::ParseTimeStamp(SaveData::TimeStampNow()); }

Color Mix(Color _a, Color _b, float _t) {
  return {_a.r + (_b.r - _a.r) * _t, _a.g + (_b.g - _a.g) * _t, _a.b + (_b.b - _a.b) * _t,
          _a.a + (_b.a - _a.a) * _t};
}
}  // namespace

const char* GemShopCardStateName(GemShopCardState _state) {
  switch (_state) {
    case GemShopCardState::Locked: return "locked";
    case GemShopCardState::Available: return "available";
    case GemShopCardState::SpentToday: return "spent-today";
    case GemShopCardState::AdvertLoading: return "advert-loading";
    case GemShopCardState::NotEnoughGems: return "not-enough-gems";
  }
  return "?";
}

bool IAPShopFreeGems::Restricted() const {
  return TutorialGuide::IsTutorialComponentDisabled(*this, TUTORIAL_COMPONENT);
}

void IAPShopFreeGems::Awake() {
  SceneContext::Of(*this).Provide(this);
  // The gift date starts one day back, so the first visit already counts as a new day.
  if (PlayerPrefs::GetString(GIVEN_KEY).empty())
    if (const std::optional<DateTime> now = Now()) {
      // Without a readable clock nothing is written, the date stays empty and the next Awake tries
      // again.
      PlayerPrefs::HoldCommits();
      SaveData::SaveSet(GIVEN_KEY, SaveData::TimeStampText(now->AddSeconds(-86400)));
      // Writing the counter back as it was read makes sure its key exists beside the date.
      SaveData::SaveSet(INDEX_KEY, SaveData::SaveGetInt(INDEX_KEY));
      PlayerPrefs::ReleaseCommits();
    }
}

// Undoes the Provide in Awake, so the context does not go on offering a destroyed shop.
void IAPShopFreeGems::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

void IAPShopFreeGems::Start() {
  if (buttonText) buttonText->text = "Ad";
  // Arms the countdown in Update. Its default of -1 means off, and it stays at or below zero once
  // it has run out, so each Start leads to one check.
  dailyCheckIn_ = DAILY_CHECK_DELAY;
}

void IAPShopFreeGems::DailyCheck() {
  const std::optional<DateTime> now = Now();
  // With no clock the flag keeps the answer of the check before.
  if (!now) return;
  const std::optional<DateTime> last = SaveData::SaveGetTimeStamp(DAILY_KEY);
  // A damaged stamp is replaced by today's; a clock set back is never a new day.
  dailyCheckFoundNewDay = !last || IsLaterCalendarDay(*last, *now);
  if (!dailyCheckFoundNewDay) return;
  SaveData::SaveSetTimeStamp(DAILY_KEY);
  PlayerPrefs::Save();
}

GemShopCardState IAPShopFreeGems::CardState(int _card) const {
  // The order of the tests decides which reason is shown: a card whose uses are spent says so even
  // when no advert is loaded either.
  if (_card == 0) {
    if (PlayerStats::playerLevel < ADVERT_FROM_LEVEL) return GemShopCardState::Locked;
    if (rvTimer && rvTimer->locked) return GemShopCardState::SpentToday;
    const Adverts* adverts = SceneContext::Of(*this).Find<Adverts>();
    if (!adverts || !adverts->IsRVAvailable()) return GemShopCardState::AdvertLoading;
    return GemShopCardState::Available;
  }
  // Keeps the index below inside the table: card 4 reads PACK_GEMS[3], 50 gems. Packs have no
  // level of their own, so Locked here means there is no such card.
  if (_card < 1 || _card > PACK_COUNT) return GemShopCardState::Locked;
  return Currency::CanAfford(CurrencyType::Gems, PACK_GEMS[static_cast<size_t>(_card - 1)])
             ? GemShopCardState::Available
             : GemShopCardState::NotEnoughGems;
}

std::string IAPShopFreeGems::CardStateText(int _card, GemShopCardState _state) {
  switch (_state) {
    case GemShopCardState::Locked: return "Opens at level " + std::to_string(ADVERT_FROM_LEVEL);
    case GemShopCardState::SpentToday: return "Come back tomorrow";
    case GemShopCardState::AdvertLoading: return "Advert loading...";
    case GemShopCardState::NotEnoughGems: return "Not enough gems";
    case GemShopCardState::Available: break;
  }
  if (_card == 0) return "Watch a short advert";
  // Each battery runs the boost for two minutes.
  const int minutes = 2 * PACK_BATTERIES[static_cast<size_t>(std::clamp(_card, 1, PACK_COUNT) - 1)];
  // The pack of 10 batteries gives 20 and reads "20 min of boost"; the pack of 30 gives 60 and
  // reads "1 hour of boost". The division keeps whole hours only.
  return minutes < 60 ? std::to_string(minutes) + " min of boost"
                      : std::to_string(minutes / 60) + " hour of boost";
}

void IAPShopFreeGems::Update() {
  const bool advertOpen = PlayerStats::playerLevel >= ADVERT_FROM_LEVEL;
  if (freeGemPanel && freeGemPanel->activeSelf() != advertOpen) freeGemPanel->SetActive(advertOpen);
  // The saved counter is the truth: reload it while shown.
  lastGemReceived = PlayerPrefs::GetString(GIVEN_KEY);
  freeGemsIndex = std::max(0, SaveData::SaveGetInt(INDEX_KEY));

  if (freeCashTextx2) {
    if ((rvTimer && rvTimer->locked) || !advertOpen) {
      freeCashTextx2->color = kLabelSpent;
    } else {
      gradientT += static_cast<float>(Time::deltaTime());
      if (gradientT > 1) gradientT = 0;
      // Turns the one-second ramp into a there-and-back: gradientT 0.25 gives 0.5, 0.5 gives 1 and
      // 0.75 gives 0.5 again, so the colour does not jump when the ramp restarts.
      const float t = gradientT < 0.5f ? gradientT * 2 : (1 - gradientT) * 2;
      freeCashTextx2->color = Mix(kLabelFrom, kLabelTo, t);
    }
  }
  if (gemButton) {
    if (!advertOpen) {
      gemButton->interactable = false;
    } else if (!(rvTimer && rvTimer->locked)) {
      if (Adverts* adverts = SceneContext::Of(*this).Find<Adverts>())
        adverts->AdvertReady(gemButton);
    }
  }
  // Button i belongs to card i + 1, because card 0 is the advert.
  for (int i = 0; i < PACK_COUNT; ++i)
    if (Button* b = packButtons[static_cast<size_t>(i)])
      b->interactable = CardState(i + 1) == GemShopCardState::Available;
  for (int k = 0; k < CARD_COUNT; ++k)
    if (Text* t = stateTexts[static_cast<size_t>(k)]) {
      std::string line = CardStateText(k, CardState(k));
      if (t->text != line) t->text = std::move(line);
    }

  if (dailyCheckIn_ > 0) {
    dailyCheckIn_ -= Time::deltaTime();
    if (dailyCheckIn_ <= 0) DailyCheck();
  }
}

void IAPShopFreeGems::TapFreeGems() {
  // Guarded here, not only by the button: the level, the day's uses and the tutorial.
  if (Restricted() || PlayerStats::playerLevel < ADVERT_FROM_LEVEL) return;
  if (rvTimer && rvTimer->locked) return;
  Adverts* adverts = SceneContext::Of(*this).Find<Adverts>();
  if (!adverts) return;
  // The advert ends seconds later: a shop gone by then pays nothing.
  ObjectRef self(gameObject());
  // The callback captures the reference instead of this, and looks the component up again when the
  // advert ends.
  adverts->StartAdvert(
      [self] {
        GameObject* o = self.get();
        if (auto* shop = o ? o->GetComponent<IAPShopFreeGems>() : nullptr) shop->AdvertIAPShop();
      },
      gemButton);
}

// Pays without checking the level or the day's uses again: TapFreeGems did that before the advert
// started, so any other caller has to do it first.
void IAPShopFreeGems::AdvertIAPShop() {
  SendDesignEvent("Monetisation:GemShop:Ad", 1);
  Reward reward;
  const Vec3 from = gemButton ? gemButton->gameObject()->position() : Vec3{};
  reward.SetupReward(RewardType::Gems, ADVERT_GEMS, from, false);
  reward.animate = true;
  // The gems, the counter and the day's use of the card are saved together.
  PlayerPrefs::HoldCommits();
  reward.GiveReward(SceneContext::Of(*this));
  // Counts on from the saved value, since the member is only as fresh as the last Update. A
  // negative saved counter is taken as 0 and becomes 1.
  freeGemsIndex = std::max(0, SaveData::SaveGetInt(INDEX_KEY)) + 1;
  SaveData::SaveSet(INDEX_KEY, freeGemsIndex);
  if (rvTimer) rvTimer->AddPress();
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
}

void IAPShopFreeGems::BuyBatteries(int _buttonIndex) {
  if (Restricted() || _buttonIndex < 0 || _buttonIndex >= PACK_COUNT) return;
  const int batteries = PACK_BATTERIES[static_cast<size_t>(_buttonIndex)];
  const int gems = PACK_GEMS[static_cast<size_t>(_buttonIndex)];
  // Asked before the store is touched, so a balance that is too small adds no batteries. Index 2,
  // for example, needs 20 gems for 10 batteries.
  if (!Currency::CanAfford(CurrencyType::Gems, gems)) {
    GameEvents::Of(*this).NotificationEventTrigger(Notification(NOT_ENOUGH_TEXT, 0));
    return;
  }
  SceneContext& context = SceneContext::Of(*this);
  // The batteries and their gems land in one commit; a full store takes nothing.
  PlayerPrefs::HoldCommits();
  const bool added = context.Links<GemShopLinks>().addBatteries(batteries);
  // The store goes first because only its answer tells whether there is room; on false the &&
  // skips TakeCurrency and the gems stay.
  const bool paid = added && Currency::TakeCurrency(CurrencyType::Gems, gems);
  // Released before any of the returns below, so a refused sale does not leave commits held.
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
  if (!added) {
    GameEvents::Of(*this).NotificationEventTrigger(Notification(STORE_FULL_TEXT, 0));
    return;
  }
  if (!paid) return;
  SendDesignEvent("Monetisation:GemShop:Batteries", batteries);
  if (InfoMessageUI* message = context.Find<InfoMessageUI>())
    message->SetupInfoText("You've added " + std::to_string(batteries) + " to your battery stock!");
}

}  // namespace mm
