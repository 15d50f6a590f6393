// The gem shop: the packs' prices and what a full store or a short balance refuses, the card
// states from locked to spent for the day, three gems per watched advert paid once however
// often the card is tapped or the reward reported, the payment and its goods on disk together
// at every commit, and the daily stamp that a clock set back never renews.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdvertDailyLimit.h"
#include "ads/AdvertLoader.h"
#include "ads/Adverts.h"
#include "core/Currency.h"
#include "core/GameEvents.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/UI.h"
#include "progression/GemShopLinks.h"
#include "progression/IAPShopFreeGems.h"
#include "progression/PlayerStats.h"
#include "progression/StatsFixture.h"
#include "support/ClockMoves.h"
#include "support/CommitWatch.h"

namespace mm {

namespace {
constexpr double FRAME = 1.0 / 30;
// Where the fake battery store keeps its count, so a commit can be seen to carry it.
constexpr const char* STORE_KEY = "test_battery_store";

class GemShopTest : public StatsTest {
 protected:
  GemShopTest() {
    PlayerStats::playerLevel = 3;
    Build();
  }
  void Build() {
    Scene& scene = NewScene("MainScene");
    SceneContext& context = SceneContext::Of(scene);
    context.Links<GemShopLinks>().addBatteries.Connect([this](int _count) {
      ++storeCalls;
      const int stored = PlayerPrefs::GetInt(STORE_KEY);
      if (stored >= storeMax) return false;
      PlayerPrefs::SetInt(STORE_KEY, std::min(storeMax, stored + _count));
      return true;
    });
    GameEvents::Of(scene).AddNotificationEvent(
        GameEvents::NotificationEvent::Of(this, &GemShopTest::OnNotice));
    GameObject* host = scene.CreateObject("Adverts");
    host->AddComponent<AdvertLoader>();
    adverts = host->AddComponent<Adverts>();

    GameObject* o = scene.CreateObject("GemShop");
    shop = o->AddComponent<IAPShopFreeGems>();
    shop->gemButton = scene.CreateObject("Card 0", o)->AddComponent<Button>();
    GameObject* timerObject = scene.CreateObject("AdvertDailyLimit", shop->gemButton->gameObject());
    GameObject* overlay = scene.CreateObject("Lock", timerObject);
    scene.CreateObject("Countdown", overlay)->AddComponent<Text>();
    shop->rvTimer = timerObject->AddComponent<AdvertDailyLimit>();
    shop->rvTimer->pressBeforeLock = IAPShopFreeGems::ADVERT_PRESSES_PER_DAY;
    shop->rvTimer->saveId = IAPShopFreeGems::ADVERT_SAVE_ID;
    shop->freeGemPanel = shop->gemButton->gameObject();
    for (size_t i = 0; i < shop->packButtons.size(); ++i)
      shop->packButtons[i] =
          scene.CreateObject("Card " + std::to_string(i + 1), o)->AddComponent<Button>();
    engine().Frame(FRAME);
    sdk().FireInitialised();
    sdk().MakeReady();
    engine().Frame(FRAME);
  }
  ScriptedAdverts& sdk() { return *doubles().adverts; }
  void OnNotice(Notification _n) { notices.push_back(_n.message); }
  std::vector<GemShopCardState> States() const {
    std::vector<GemShopCardState> out;
    for (int k = 0; k < IAPShopFreeGems::CARD_COUNT; ++k) out.push_back(shop->CardState(k));
    return out;
  }
  // Taps the advert card and watches the advert to its reward.
  void WatchOne() {
    shop->TapFreeGems();
    sdk().FinishShow(true);
    sdk().MakeReady();
    engine().Frame(FRAME);
  }

  Adverts* adverts = nullptr;
  IAPShopFreeGems* shop = nullptr;
  std::vector<std::string> notices;
  int storeMax = 30;
  int storeCalls = 0;
};
}  // namespace

TEST_F(GemShopTest, PacksTakeTheirGemsOnlyWhenTheStoreTakesTheirBatteries) {
  struct Case {
    const char* what;
    int button, gems, stored;
    int gemsAfter, storedAfter;
    std::vector<std::string> notices;
  } cases[] = {
      {"one battery", 0, 40, 0, 37, 1, {}},
      {"four", 1, 40, 0, 30, 4, {}},
      {"ten", 2, 40, 5, 20, 15, {}},
      {"thirty into twenty: the store keeps thirty", 3, 50, 20, 0, 30, {}},
      {"not enough gems", 3, 49, 0, 49, 0, {"Not enough Gems"}},
      {"the store is full", 0, 40, 30, 40, 30, {"Boost machine is full!"}},
      {"no such pack", 4, 40, 0, 40, 0, {}},
      {"no such pack below", -1, 40, 0, 40, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notices.clear();
    Currency::currentGems = c.gems;
    PlayerPrefs::SetInt(STORE_KEY, c.stored);
    shop->BuyBatteries(c.button);
    EXPECT_DOUBLE_EQ(Currency::currentGems, c.gemsAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(STORE_KEY), c.storedAfter);
    EXPECT_EQ(notices, c.notices);
  }
}

TEST_F(GemShopTest, CardStatesFollowTheLevelTheBalanceTheAdvertAndTheDay) {
  using S = GemShopCardState;
  PlayerStats::playerLevel = 2;
  Currency::currentGems = 12;
  engine().Frame(FRAME);
  EXPECT_EQ(States(), (std::vector<S>{S::Locked, S::Available, S::Available, S::NotEnoughGems,
                                      S::NotEnoughGems}));
  EXPECT_FALSE(shop->freeGemPanel->activeSelf());
  EXPECT_FALSE(shop->packButtons[2]->interactable);
  EXPECT_TRUE(shop->packButtons[1]->interactable);
  // Below level 3 a tap, from the button or not, starts nothing.
  shop->TapFreeGems();
  EXPECT_EQ(sdk().showCalls, 0);

  PlayerStats::playerLevel = 3;
  engine().Frame(FRAME);
  EXPECT_TRUE(shop->freeGemPanel->activeSelf());
  EXPECT_EQ(shop->CardState(0), S::Available);
  shop->TapFreeGems();
  sdk().FinishShow(true);  // the next advert has not loaded yet
  EXPECT_EQ(shop->CardState(0), S::AdvertLoading);
  sdk().MakeReady();
  for (int i = 1; i < IAPShopFreeGems::ADVERT_PRESSES_PER_DAY; ++i) WatchOne();
  EXPECT_EQ(shop->CardState(0), S::SpentToday);
  const int shows = sdk().showCalls;
  shop->TapFreeGems();
  EXPECT_EQ(sdk().showCalls, shows);
  EXPECT_EQ(SaveData::SaveGetInt(IAPShopFreeGems::INDEX_KEY),
            IAPShopFreeGems::ADVERT_PRESSES_PER_DAY);
  EXPECT_EQ(IAPShopFreeGems::CardStateText(0, S::SpentToday), "Come back tomorrow");
  EXPECT_EQ(IAPShopFreeGems::CardStateText(0, S::Locked), "Opens at level 3");
}

TEST_F(GemShopTest, AWatchedAdvertPaysThreeGemsOnceAcrossADoubleTapAndARepeatedReward) {
  Currency::currentGems = 5;
  shop->TapFreeGems();
  shop->TapFreeGems();  // a second tap while the advert plays
  sdk().FinishShow(true);
  sdk().FinishShow(true);  // the reward reported again
  EXPECT_DOUBLE_EQ(Currency::currentGems, 8);
  EXPECT_EQ(SaveData::SaveGetInt(IAPShopFreeGems::INDEX_KEY), 1);
  EXPECT_EQ(shop->rvTimer->pressToday, 1);
  // An advert closed early pays nothing and spends no use of the day.
  sdk().MakeReady();
  shop->TapFreeGems();
  sdk().FinishShow(false);
  EXPECT_DOUBLE_EQ(Currency::currentGems, 8);
  EXPECT_EQ(shop->rvTimer->pressToday, 1);
}

TEST_F(GemShopTest, EveryCommitHoldsThePaymentWithItsGoods) {
  Currency::currentGems = 60;
  Currency::UpdateSaveData(CurrencyType::Gems);
  PlayerPrefs::SetInt(STORE_KEY, 0);
  PlayerPrefs::Save();
  {
    CommitWatch watch(store());
    shop->BuyBatteries(1);
    shop->BuyBatteries(1);
    WatchOne();
    // What a start after any of these commits would find: the gems spent are exactly the
    // packs stored, less the advert's gems counted by its uses.
    for (const PrefMap& state : watch.States()) {
      const double gems = CommitWatch::Number(state, "currency_gems");
      const double stored = CommitWatch::Number(state, STORE_KEY);
      const double uses = CommitWatch::Number(state, IAPShopFreeGems::INDEX_KEY);
      EXPECT_DOUBLE_EQ(gems, 60 - 10 * (stored / 4) + 3 * uses);
      EXPECT_EQ(CommitWatch::Number(state, "press_rv_timer_2_4_"), uses);
    }
    const PrefMap& last = watch.States().back();
    EXPECT_EQ(CommitWatch::Number(last, STORE_KEY), 8);
    EXPECT_EQ(CommitWatch::Number(last, IAPShopFreeGems::INDEX_KEY), 1);
  }
}

TEST_F(GemShopTest, TheDailyStampIsRenewedOnALaterDayOnlyAndHandsOutNothing) {
  for (const ClockMove& move : ClockMoves()) {
    SCOPED_TRACE(move.what);
    clock().Set(move.from);
    SaveData::SaveSetTimeStamp(IAPShopFreeGems::DAILY_KEY);
    const std::string before = PlayerPrefs::GetString(IAPShopFreeGems::DAILY_KEY);
    clock().Set(move.to);
    Currency::currentGems = 0;
    Build();
    engine().RunFor(IAPShopFreeGems::DAILY_CHECK_DELAY - 0.5);
    EXPECT_EQ(PlayerPrefs::GetString(IAPShopFreeGems::DAILY_KEY), before) << "checked early";
    engine().RunFor(1);
    EXPECT_EQ(shop->dailyCheckFoundNewDay, move.newDay);
    EXPECT_EQ(PlayerPrefs::GetString(IAPShopFreeGems::DAILY_KEY) != before, move.newDay);
    EXPECT_DOUBLE_EQ(Currency::currentGems, 0);
  }
  // A damaged stamp reads as a new day and is replaced.
  PlayerPrefs::SetString(IAPShopFreeGems::DAILY_KEY, "yesterday");
  Build();
  engine().RunFor(IAPShopFreeGems::DAILY_CHECK_DELAY + 0.5);
  EXPECT_TRUE(shop->dailyCheckFoundNewDay);
  EXPECT_TRUE(SaveData::SaveGetTimeStamp(IAPShopFreeGems::DAILY_KEY).has_value());
}

TEST_F(GemShopTest, TheGiftDateIsWrittenOnceADayBackAndKeptAfter) {
  const auto given = SaveData::ParseTimeStamp(PlayerPrefs::GetString(IAPShopFreeGems::GIVEN_KEY));
  const auto now = SaveData::ParseTimeStamp(SaveData::TimeStampNow());
  ASSERT_TRUE(given && now);
  EXPECT_NEAR(now->SecondsSince(*given), 86400, 1);  // two frames have run since
  const std::string first = PlayerPrefs::GetString(IAPShopFreeGems::GIVEN_KEY);
  clock().Set(now->AddSeconds(3 * 86400));
  Build();
  EXPECT_EQ(PlayerPrefs::GetString(IAPShopFreeGems::GIVEN_KEY), first);
}

}  // namespace mm
