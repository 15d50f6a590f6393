// Rewarded adverts: load retries and their reset, the reward paid once, closing early, the
// "Advert loading" answer, and the daily limit of an advert button over days, levels and a
// clock set back. The SDK is the scripted double, so every event comes when the test says.
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdvertCard.h"
#include "ads/AdvertDailyLimit.h"
#include "ads/AdvertLoader.h"
#include "ads/Adverts.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "support/ClockMoves.h"
#include "support/CoreFixture.h"

namespace mm {
namespace {

constexpr double FRAME = 1.0 / 30;

// Each test starts in a scene holding the loader, Adverts and one advert button, with the scripted
// SDK already reported ready and the first load asked for but not answered. A test then plays the
// SDK's part itself through MakeReady, FailLoad and the FinishShow calls, and compares payments,
// counters and notices.
class AdvertsTest : public CoreTest {
 protected:
  void SetUp() override {
    // The counter is static, so it outlives the fixture object of one test and must be cleared
    // before the next.
    questReports = 0;
    Build();
  }
  // The quest link and the notice listener are connected before the advert components exist, so
  // nothing those components report can be missed. A frame then passes before the SDK says it is
  // ready.
  void Build() {
    Scene& scene = engine().CreateScene("Main", 1);
    SceneContext::Of(scene).Links<AdvertLinks>().questProgress.Connect(&AdvertsTest::OnQuest);
    GameEvents::Of(scene).AddNotificationEvent(
        GameEvents::NotificationEvent::Of(this, &AdvertsTest::OnNotice));
    GameObject* host = scene.CreateObject("Adverts");
    sdkManager = host->AddComponent<AdvertLoader>();
    adverts = host->AddComponent<Adverts>();
    button = scene.CreateObject("AdvertButton")->AddComponent<Button>();
    Frame();
    sdk().FireInitialised();  // the SDK reports that it is ready: the first load starts
  }
  ScriptedAdverts& sdk() { return *doubles().adverts; }
  void Frame() { engine().Frame(FRAME); }
  void Seconds(double _s) { engine().RunFor(_s); }
  void OnNotice(Notification _n) { notices.push_back(_n.message); }
  // A plain function behind the quest link, hence the static counter. A report with another type,
  // id or amount is not counted, so a wrong one shows up as a missing report.
  static void OnQuest(int _type, int _id, double _amount) {
    if (_type == 0 && _id == 1 && _amount == 1) ++questReports;
  }

  AdvertLoader* sdkManager = nullptr;
  Adverts* adverts = nullptr;
  Button* button = nullptr;
  std::vector<std::string> notices;
  static inline int questReports = 0;
};

// The wait doubles with each failure in a row: 2 s after the first, 32 s after the fifth. Each
// wait is checked on both sides of its end; for 8 s, there is no reload at 7.8 s and exactly one
// by 8.1 s.
TEST_F(AdvertsTest, FailedLoadsRetryAfterDoublingDelaysAndASuccessStartsAgainAtTwo) {
  ASSERT_EQ(sdk().loadCalls, 1);
  const double expected[5] = {2, 4, 8, 16, 32};
  for (int i = 0; i < 5; ++i) {
    sdk().FailLoad();
    EXPECT_EQ(sdkManager->retryAttempt, i + 1);
    EXPECT_DOUBLE_EQ(sdkManager->RetryIn(), expected[i]);
    const int loads = sdk().loadCalls;
    Seconds(expected[i] - 0.2);
    EXPECT_EQ(sdk().loadCalls, loads) << "reloaded early on failure " << i + 1;
    Seconds(0.3);
    EXPECT_EQ(sdk().loadCalls, loads + 1) << "no reload after failure " << i + 1;
  }
  // A successful load clears the attempt count, so the next failure waits 2 s again instead of
  // carrying on from 32.
  sdk().MakeReady();
  EXPECT_EQ(sdkManager->retryAttempt, 0);
  sdk().FailLoad();
  EXPECT_DOUBLE_EQ(sdkManager->RetryIn(), 2);
}

TEST_F(AdvertsTest, NoAdvertReadySaysAdvertLoadingAndPaysNothing) {
  int paid = 0;
  // With nothing loaded the request ends in a notice: the SDK is not asked to show and the reward
  // callback is not run.
  adverts->StartAdvert([&] { ++paid; }, button);
  EXPECT_EQ(notices, std::vector<std::string>{"Advert loading"});
  EXPECT_EQ(sdk().showCalls, 0);
  EXPECT_EQ(paid, 0);
  // The button comes back as soon as an advert is there.
  button->interactable = false;
  // AdvertReady leaves the button off while no advert is loaded; the same call after MakeReady
  // switches it on.
  adverts->AdvertReady(button);
  EXPECT_FALSE(button->interactable);
  sdk().MakeReady();
  adverts->AdvertReady(button);
  EXPECT_TRUE(button->interactable);
}

TEST_F(AdvertsTest, AWatchedAdvertPaysOnceEvenWhenItsRewardIsReportedTwice) {
  sdk().MakeReady();
  int paid = 0;
  adverts->StartAdvert([&] { ++paid; }, button);
  ASSERT_TRUE(sdk().IsShowing());
  // Shown counts when the advert goes up, finished when its reward arrives, so the two differ
  // while an advert plays.
  EXPECT_EQ(adverts->AdvertsShown(), 1);
  sdk().FinishShow(true);
  sdk().FinishShow(true);  // the SDK says it again
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(questReports, 1);
  EXPECT_EQ(adverts->AdvertsFinished(), 1);
  EXPECT_EQ(adverts->AdvertsAborted(), 0);
  EXPECT_FALSE(button->interactable);  // until the next advert is ready
  EXPECT_FALSE(adverts->HasPendingRequest());
}

// SDKs do not agree on the order of the reward and hidden events: the reward decides.
TEST_F(AdvertsTest, AWatchedAdvertPaysOnceInEitherOrderOfItsRewardAndHiddenEvents) {
  struct Case {
    const char* what;
    std::function<void(ScriptedAdverts&)> finish;
  };
  const Case cases[] = {
      {"reward, then hidden", [](ScriptedAdverts& _s) { _s.FinishShow(true); }},
      {"hidden, then reward", [](ScriptedAdverts& _s) { _s.FinishShowHiddenFirst(); }},
  };
  // Both orders run on the same Adverts object, whose counters keep growing, so each pass compares
  // against values taken at its start. MakeReady is needed in each pass because the previous show
  // used up its advert.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int finished = adverts->AdvertsFinished();
    const int aborted = adverts->AdvertsAborted();
    const int quests = questReports;
    sdk().MakeReady();
    int paid = 0;
    adverts->StartAdvert([&] { ++paid; }, button);
    ASSERT_TRUE(sdk().IsShowing());
    c.finish(sdk());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(questReports, quests + 1);
    EXPECT_EQ(adverts->AdvertsFinished(), finished + 1);
    EXPECT_EQ(adverts->AdvertsAborted(), aborted);
    EXPECT_FALSE(adverts->HasPendingRequest());
    EXPECT_FALSE(adverts->AdvertOnScreen());
    sdk().FinishShow(true);  // reported again: still once
    EXPECT_EQ(paid, 1);
  }
}

// Hidden with no reward ever coming (the SDK's own close): nothing is paid, and the next
// request counts the old one as aborted and takes its place.
TEST_F(AdvertsTest, AnAdvertHiddenWithoutItsRewardPaysNothingAndTheNextRequestReplacesIt) {
  sdk().MakeReady();
  int first = 0, second = 0;
  adverts->StartAdvert([&] { ++first; }, button);
  // Hidden without a reward does not settle the request, since the reward may still follow in the
  // hidden-first order. It is counted as aborted when the next StartAdvert replaces it, and the
  // later reward goes to the second callback alone.
  sdk().FinishShow(false);
  EXPECT_EQ(first, 0);
  EXPECT_FALSE(adverts->AdvertOnScreen());
  sdk().MakeReady();
  adverts->StartAdvert([&] { ++second; }, button);
  EXPECT_EQ(adverts->AdvertsAborted(), 1);
  sdk().FinishShowHiddenFirst();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdvertsTest, AnAdvertClosedEarlyPaysNothingAndCountsAsAborted) {
  sdk().MakeReady();
  int paid = 0;
  adverts->StartAdvert([&] { ++paid; }, button);
  // Closing through the loader settles the request at once: aborted goes to 1 and nothing stays
  // pending, without waiting for another request.
  sdkManager->CloseAdvert();
  EXPECT_EQ(sdk().closeEarlyCalls, 1);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(questReports, 0);
  EXPECT_EQ(adverts->AdvertsAborted(), 1);
  EXPECT_FALSE(adverts->HasPendingRequest());
  // A late reward for the closed advert pays nothing either.
  sdk().FinishShow(true);
  EXPECT_EQ(paid, 0);
  // The hidden report loaded the next advert.
  EXPECT_GE(sdk().loadCalls, 2);
}

TEST_F(AdvertsTest, ASecondRequestWhileAnAdvertPlaysCannotTakeItsReward) {
  sdk().MakeReady();
  int first = 0, second = 0;
  adverts->StartAdvert([&] { ++first; }, button);
  // The second request arrives while the first is on screen and must not replace its callback, or
  // the reward would go to the wrong button.
  adverts->StartAdvert([&] { ++second; }, button);
  sdk().FinishShow(true);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(AdvertsTest, TheCardShowsTheCountdownWhileAnAdvertPlaysAndItsCloseAborts) {
  GameObject* host = engine().activeScene()->CreateObject("AdvertCanvas");
  // The component sits on the canvas object and shows or hides the child card, so the card's
  // active state tells whether an advert is up.
  auto* cardOwner = host->AddComponent<AdvertCard>();
  cardOwner->card = engine().activeScene()->CreateObject("Advert", host);
  cardOwner->countdownText =
      engine().activeScene()->CreateObject("Countdown", cardOwner->card)->AddComponent<Text>();
  cardOwner->closeButton =
      engine().activeScene()->CreateObject("Close", cardOwner->card)->AddComponent<Button>();
  engine().services().settings.advertDurationSeconds = 5;
  Frame();
  EXPECT_FALSE(cardOwner->card->activeSelf());
  sdk().MakeReady();
  int paid = 0;
  adverts->StartAdvert([&] { ++paid; }, button);
  Frame();
  EXPECT_TRUE(cardOwner->card->activeSelf());
  // The scripted SDK stands half-way: 2.5 s of 5 left, shown rounded up.
  EXPECT_EQ(cardOwner->countdownText->text, "Reward in 3 s");
  // The card's button takes the early-close path, so the callback stays unpaid; a frame passes
  // before the card is checked again.
  cardOwner->closeButton->Click();
  Frame();
  EXPECT_FALSE(cardOwner->card->activeSelf());
  EXPECT_EQ(paid, 0);
}

// ---- daily limits ----

class AdvertDailyLimitTest : public AdvertsTest {
 protected:
  // Builds the button with the timer below it and the overlay and countdown below that; the tests
  // never hand the timer its button. The limits and saveId are set before the first frame, and
  // saveId ends the save keys the tests read.
  AdvertDailyLimit* MakeTimer(int _pressBeforeLock, int _levelLock) {
    Scene& scene = *engine().activeScene();
    GameObject* owner = scene.CreateObject("GemsButton");
    owner->AddComponent<Button>();
    GameObject* timerObject = scene.CreateObject("AdvertDailyLimit", owner);
    GameObject* overlay = scene.CreateObject("Overlay", timerObject);
    scene.CreateObject("Countdown", overlay)->AddComponent<Text>();
    auto* timer = timerObject->AddComponent<AdvertDailyLimit>();
    timer->pressBeforeLock = _pressBeforeLock;
    timer->levelLock = _levelLock;
    timer->saveId = "9_";
    Frame();
    return timer;
  }
  // Stands in for a restart of the game: destroying the button takes the timer with it, so the
  // next MakeTimer can know earlier uses only from the save.
  void Restart() {
    engine().activeScene()->Destroy(engine().activeScene()->Find("GemsButton"));
    Frame();
  }
  static inline int level = 5;
  static int Level() { return level; }
  void SetUp() override {
    // The base set-up comes first because it creates the scene whose playerLevel link is connected
    // here.
    AdvertsTest::SetUp();
    level = 5;
    SceneContext::Of(*engine().activeScene())
        .Links<AdvertLinks>()
        .playerLevel.Connect(&AdvertDailyLimitTest::Level);
  }
};

TEST_F(AdvertDailyLimitTest, LocksAfterTheDaysUsesAndOpensOnALaterDayOnly) {
  AdvertDailyLimit* timer = MakeTimer(3, 0);
  EXPECT_FALSE(timer->locked);
  for (int i = 0; i < 3; ++i) timer->AddPress();
  EXPECT_TRUE(timer->locked);
  // The locked flag changes within AddPress; the button is checked after a frame has passed.
  Frame();
  EXPECT_FALSE(timer->button->interactable);
  EXPECT_EQ(SaveData::SaveGetInt("press_rv_timer_2_9_"), 3);

  struct Case {
    const char* what;
    double advanceSeconds;
    bool locked;
    int pressToday;
  } cases[] = {
      {"the same day, later", 3600, true, 3},
      {"the clock set back two days", -3 * 86400.0, true, 3},
      {"the day after, the clock put right again", 4 * 86400.0, false, 0},
  };
  // The clock moves add up: one hour on, then three days back, then four days forward, which ends
  // one day and one hour after the start. Only that last position is later than the day of the
  // presses, so only it clears the count.
  for (const Case& c : cases) {
    Restart();
    clock().Set(clock().Now().AddSeconds(c.advanceSeconds));
    AdvertDailyLimit* again = MakeTimer(3, 0);
    EXPECT_EQ(again->locked, c.locked) << c.what;
    EXPECT_EQ(again->pressToday, c.pressToday) << c.what;
  }
}

TEST_F(AdvertDailyLimitTest, AMonthLaterOnTheSameDayOfTheMonthIsANewDay) {
  AdvertDailyLimit* timer = MakeTimer(1, 0);
  timer->AddPress();
  ASSERT_TRUE(timer->locked);
  Restart();
  // Comparing the day of the month alone would keep the lock here; the month has to count too.
  clock().Set(DateTime::FromCivil(2026, 4, 14, 10, 0, 0));
  EXPECT_FALSE(MakeTimer(1, 0)->locked);
}

TEST_F(AdvertDailyLimitTest, TheDaysUsesComeBackOnANewCalendarDayOnlyOverEveryClockMove) {
  for (const ClockMove& move : ClockMoves()) {
    SCOPED_TRACE(move.what);
    Restart();
    // Both the count and its day are removed, so each clock move starts with no uses and the
    // single press is what locks.
    PlayerPrefs::DeleteKey("press_rv_timer_2_9_");
    PlayerPrefs::DeleteKey("press_rv_day_2_9_");
    clock().Set(move.from);
    MakeTimer(1, 0)->AddPress();
    Restart();
    clock().Set(move.to);
    EXPECT_EQ(MakeTimer(1, 0)->locked, !move.newDay);
    // Back where it was: a used day stays used, and a reset is not given again.
    Restart();
    clock().Set(move.from);
    // The expectation is the same as at the moved time: once a new day has cleared the use, going
    // back does not bring the lock back.
    EXPECT_EQ(MakeTimer(1, 0)->locked, !move.newDay);
  }
}

TEST_F(AdvertDailyLimitTest, BelowItsLevelTheTimerLocksAndReadsNothingFromTheSave) {
  // Level 2 is under the required 4, so the timer locks although no use was made, SetUp returns
  // false and no count is created. Reaching exactly 4 is enough to open it.
  level = 2;
  AdvertDailyLimit* timer = MakeTimer(3, 4);
  EXPECT_TRUE(timer->locked);
  EXPECT_FALSE(timer->SetUp());
  EXPECT_FALSE(PlayerPrefs::HasKey("press_rv_timer_2_9_"));
  level = 4;
  Frame();
  EXPECT_TRUE(timer->SetUp());
  EXPECT_FALSE(timer->locked);
}

TEST_F(AdvertDailyLimitTest, ACountSavedAsGarbageOrNegativeReadsAsNoUses) {
  SaveData::SaveSet("press_rv_timer_2_9_", -40);
  // Today's stamp keeps a new-day reset from hiding the bad count. Taken as it stands, -40 would
  // allow 43 presses before a limit of 3.
  SaveData::SaveSetTimeStamp("press_rv_day_2_9_");
  AdvertDailyLimit* timer = MakeTimer(3, 0);
  EXPECT_EQ(timer->pressToday, 0);
  EXPECT_FALSE(timer->locked);
}

// The arguments are the current hour, minute and second. At 12:00:01, 43201 of the day's 86400
// seconds are gone, leaving 43199, or 11:59:59; exactly at midnight the text is zero, not 24
// hours.
TEST(AdvertDailyLimitCountdown, ReadsTheTimeToMidnight) {
  EXPECT_EQ(AdvertDailyLimit::CountdownText(23, 59, 30), "00:00:30");
  EXPECT_EQ(AdvertDailyLimit::CountdownText(0, 0, 0), "00:00:00");
  EXPECT_EQ(AdvertDailyLimit::CountdownText(12, 0, 1), "11:59:59");
}

}  // namespace
}  // namespace mm
