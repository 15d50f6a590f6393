// The visitors and their tap-bonus pop-up in the real main scene, booted as a launch does:
// when a visitor comes (level, advert, the pause between visitors, the sun first), what the
// pop-up offers (the free opening, the prices counted at opening), how each way of paying
// and each way out behaves (the cash redirect, a second tap, a late advert, the back key and
// the home button, a visitor flying off under an open pop-up), and that the gems and the
// claimed award land in one commit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneIndex.h"
#include "core/Currency.h"
#include "core/EventQueue.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeController.h"
#include "merge/MergeMachine.h"
#include "merge/MergePrompts.h"
#include "merge/PromptTrigger.h"
#include "platform/camera/Camera.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "progression/OfflineEarnings.h"
#include "progression/PlayerStats.h"
#include "rewards/CashRedirectUI.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/SavedClaims.h"
#include "rewards/TapBonusUI.h"
#include "rewards/TapEventsManager.h"
#include "support/CommitWatch.h"
#include "support/CoreFixture.h"
#include "support/MainSceneBoot.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"

namespace mm {
namespace {

constexpr double FRAME = 1.0 / 30;

class Visitors : public CoreTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::BootToMainScene(engine()));
    SaveData::SaveSet("introTutorial", 1);
  }
  // The main scene once more, with the player at `_level` and an advert ready or not: the
  // manager's first look for a visitor is at the scene's first frame.
  void Restart(int _level, bool _advertReady) {
    PlayerStats::playerLevel = _level;
    SaveData::SaveSet("player_level", _level);
    if (_advertReady) {
      doubles().adverts->FireInitialised();
      doubles().adverts->MakeReady();
    }
    engine().LoadScene(kMainSceneIndex);
    engine().Frame(0);
    engine().Frame(FRAME);
  }
  void Seconds(double _s) { engine().RunFor(_s); }
  template <class T>
  T* Find() {
    return SceneContext::Of(*engine().activeScene()).Find<T>();
  }
  TapEventsManager* Manager() { return Find<TapEventsManager>(); }
  TapBonusUI* Popup() { return Find<TapBonusUI>(); }
  bool VisitorOnScreen() { return Manager()->TapBonusActive(); }

  // Down and up over the named object, a frame apart, as a finger taps.
  void Tap(const std::string& _name) {
    GameObject* o = engine().activeScene()->Find(_name);
    ASSERT_NE(o, nullptr) << _name;
    Vec2 at = Camera::WorldToScreenPoint(o->position().xy());
    if (o->GetComponent<RectTransform>()) {
      const Rect r = ScreenRectOf(*o);
      at = {r.x + r.width / 2, r.y + r.height / 2};
    }
    engine().inputQueue().Push({InputEvent::Type::PointerDown, at});
    engine().Frame(FRAME);
    engine().inputQueue().Push({InputEvent::Type::PointerUp, at});
    engine().Frame(FRAME);
  }
  // A visitor on screen and its pop-up open, past the close button's lock.
  void OpenPopup() {
    if (!VisitorOnScreen()) Restart(3, true);
    ASSERT_TRUE(VisitorOnScreen());
    Manager()->PromptPressed(true);
    Seconds(1.8);
    ASSERT_TRUE(Popup()->IsShowing());
  }
  void SetGems(double _gems) {
    Currency::AddCurrency(CurrencyType::Gems, _gems - Currency::currentGems);
  }
  int QueueSize() { return Find<EventQueue>()->CurrentSize(); }
  std::vector<Reward> Claims() { return Find<ClaimPanelUI>()->PendingRewards(); }
};

TEST_F(Visitors, ComeFromLevelThreeWhileAnAdvertIsReadyAndTheFirstIsTheSun) {
  struct Case {
    int level;
    bool advert;
    bool comes;
  };
  for (const Case c : {Case{3, false, false}, Case{2, true, false}, Case{3, true, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.advert ? ", advert" : ", no advert"));
    Restart(c.level, c.advert);
    // At once, or not even after the pause.
    EXPECT_EQ(VisitorOnScreen(), c.comes);
    if (c.comes) {
      EXPECT_EQ(Manager()->CurrPrompt().theType, PromptType::Sun);
    }
    if (!c.comes) {
      Seconds(40);
      EXPECT_FALSE(VisitorOnScreen());
    }
  }
}

TEST_F(Visitors, TheNextComesThirtySecondsOfGameTimeAfterTheLastLeft) {
  Restart(3, true);
  ASSERT_TRUE(VisitorOnScreen());
  const float flight = Manager()->Flight().Length();
  Seconds(flight + 0.2);
  EXPECT_FALSE(VisitorOnScreen()) << "the sun's flight ended";
  Seconds(29);
  EXPECT_FALSE(VisitorOnScreen());
  Seconds(1.2);
  EXPECT_TRUE(VisitorOnScreen());
  EXPECT_EQ(Manager()->VisitorNumber(), 2);
}

TEST_F(Visitors, EverySixteenthOpeningIsFreeAndReopeningTheSameVisitorCounts) {
  // The saved count before an opening, and whether that opening is free.
  struct Case {
    int saved;
    bool free;
    int after;
  };
  for (const Case c : {Case{-1, true, 0}, Case{0, false, 1}, Case{7, false, 8}, Case{14, false, 15},
                       Case{15, true, 0}}) {
    SCOPED_TRACE("saved " + std::to_string(c.saved));
    SaveData::SaveSet(TapBonusUI::COUNT_KEY, c.saved);
    OpenPopup();
    EXPECT_EQ(Popup()->FreeOffer(), c.free);
    EXPECT_EQ(Popup()->freeButton->gameObject()->activeSelf(), c.free);
    EXPECT_EQ(Popup()->gemButton->gameObject()->activeSelf(), !c.free);
    EXPECT_EQ(Popup()->advertButton->gameObject()->activeSelf(), !c.free);
    EXPECT_EQ(SaveData::SaveGetInt(TapBonusUI::COUNT_KEY), c.after);
    Popup()->ClosePanel();
    Seconds(0.5);
  }
  // Reopened for the same visitor, a paid opening counts on, up to the free one.
  SaveData::SaveSet(TapBonusUI::COUNT_KEY, 14);
  OpenPopup();
  Popup()->ClosePanel();
  Seconds(0.5);
  Manager()->PromptPressed(true);
  Seconds(1.8);
  EXPECT_TRUE(Popup()->FreeOffer());
  // A free opening left without the award stays free for the next one.
  Popup()->ClosePanel();
  Seconds(0.5);
  EXPECT_EQ(SaveData::SaveGetInt(TapBonusUI::COUNT_KEY), 15);
  Manager()->PromptPressed(true);
  Seconds(1.8);
  EXPECT_TRUE(Popup()->FreeOffer());
  Popup()->PressFree();
  EXPECT_EQ(SaveData::SaveGetInt(TapBonusUI::COUNT_KEY), 0);
}

TEST_F(Visitors, ADamagedOpeningCountIsReportedAndReadsAsAPaidOpening) {
  for (const char* bad : {"text", "99", "-7"}) {
    SCOPED_TRACE(bad);
    if (std::string(bad) == "text")
      PlayerPrefs::SetString(TapBonusUI::COUNT_KEY, bad);
    else
      PlayerPrefs::SetInt(TapBonusUI::COUNT_KEY, std::stoi(bad));
    const size_t errors = ErrorMessages().size();
    OpenPopup();
    EXPECT_FALSE(Popup()->FreeOffer());
    EXPECT_EQ(SaveData::SaveGetInt(TapBonusUI::COUNT_KEY), 1);
    ASSERT_EQ(ErrorMessages().size(), errors + 1);
    EXPECT_NE(ErrorMessages().back().find(TapBonusUI::COUNT_KEY), std::string::npos);
    Popup()->ClosePanel();
    Seconds(0.5);
  }
}

TEST_F(Visitors, ACashVisitorOffersTwentyMinutesOfPlayCountedWhenThePopupOpens) {
  Restart(3, true);
  SaveData::SaveSet(TapBonusUI::COUNT_KEY, 3);
  const Prompt crate = Manager()->prompts[static_cast<size_t>(PromptType::Parachute)];
  ASSERT_EQ(crate.rewardType, RewardType::Coins);
  // The price draws its spread from the seeded generator: the same draw both times.
  engine().random().Seed(99);
  Popup()->SetupTapBonus(crate, Manager()->VisitorNumber());
  engine().random().Seed(99);
  const double worth = OfflineEarnings::GrabOfflineEarningsSeconds(20 * 60);
  EXPECT_GT(worth, 0);
  EXPECT_DOUBLE_EQ(Popup()->OfferedAmount(), worth);
  EXPECT_EQ(Popup()->amountText->text, "+" + Currency::ReturnCurrencySuffix(worth));
  EXPECT_FALSE(Popup()->multiplierHolder->activeSelf());
  EXPECT_FALSE(Popup()->x5Badge->activeSelf());
}

TEST_F(Visitors, ThreeGemsOpenTheCashRedirectAndTheVisitorStays) {
  SaveData::SaveSet(TapBonusUI::COUNT_KEY, 3);
  OpenPopup();
  SetGems(3);
  Popup()->PressGem();
  Seconds(0.5);
  EXPECT_DOUBLE_EQ(Currency::currentGems, 3);
  EXPECT_TRUE(Find<CashRedirectUI>()->panelOpener->IsOpen());
  EXPECT_TRUE(Popup()->IsShowing()) << "the offer stays under the redirect";
  EXPECT_TRUE(VisitorOnScreen());
  EXPECT_TRUE(Claims().empty());
}

TEST_F(Visitors, EachWayOfPayingGivesTheAwardOnceAndTheVisitorLeaves) {
  enum class Way { Gems, Advert, Free };
  for (const Way way : {Way::Gems, Way::Advert, Way::Free}) {
    SCOPED_TRACE(static_cast<int>(way));
    SaveData::SaveSet(TapBonusUI::COUNT_KEY, way == Way::Free ? 15 : 3);
    OpenPopup();
    SetGems(10);
    const size_t events = analytics().events.size();
    switch (way) {
      case Way::Gems:
        Popup()->PressGem();
        Popup()->PressGem();
        break;
      case Way::Advert:
        Popup()->PressRV();
        Seconds(0.1);
        doubles().adverts->FinishShow(true);
        Popup()->PressAVFinished();  // a second report of the same reward
        break;
      case Way::Free:
        Popup()->PressFree();
        Popup()->PressFree();
        break;
    }
    EXPECT_DOUBLE_EQ(Currency::currentGems, way == Way::Gems ? 6 : 10);
    ASSERT_EQ(Claims().size(), 1u);
    EXPECT_EQ(Claims()[0].Type(), RewardType::IncomeMultiplier);
    EXPECT_FALSE(VisitorOnScreen());
    EXPECT_FALSE(Popup()->Busy());
    // One payment event for a paid way, and nothing for a second tap.
    int payments = 0;
    for (size_t i = events; i < analytics().events.size(); ++i)
      if (analytics().events[i].name == "Monetisation:Sun:Gem" ||
          analytics().events[i].name == "Monetisation:Sun:Ad")
        ++payments;
    EXPECT_EQ(payments, way == Way::Free ? 0 : 1);
    // The claim panel shows it when the pop-up has made way, and grants it once.
    Seconds(0.5);
    ASSERT_TRUE(Find<ClaimPanelUI>()->IsShowing());
    Find<ClaimPanelUI>()->ClaimReward();
    Seconds(1);
    EXPECT_EQ(QueueSize(), 0);
    Restart(3, true);
  }
}

TEST_F(Visitors, TheGemsAndTheClaimedAwardAreSavedInOneCommit) {
  SaveData::SaveSet(TapBonusUI::COUNT_KEY, 3);
  OpenPopup();
  SetGems(4);
  CommitWatch watch(store());
  Popup()->PressGem();
  Seconds(0.5);
  bool paid = false;
  for (const PrefMap& state : watch.States()) {
    const double gems = CommitWatch::Number(state, "currency_gems");
    const bool claimed = !CommitWatch::Text(state, SavedClaims::KEY).empty();
    EXPECT_EQ(gems == 0, claimed) << "gems " << gems << " with the claim saved: " << claimed;
    paid = paid || gems == 0;
  }
  EXPECT_TRUE(paid);
}

TEST_F(Visitors, EveryWayOutOfThePopupLetsTheQueueGoOn) {
  enum class Out { CloseButton, BackKey, Home, Tutorial };
  for (const Out out : {Out::CloseButton, Out::BackKey, Out::Home, Out::Tutorial}) {
    SCOPED_TRACE(static_cast<int>(out));
    SaveData::SaveSet(TapBonusUI::COUNT_KEY, 3);
    OpenPopup();
    // A claim waiting behind the pop-up must get its turn.
    Reward behind;
    behind.SetupReward(RewardType::Gems, 2, true);
    behind.GiveReward(SceneContext::Of(*engine().activeScene()));
    ASSERT_EQ(QueueSize(), 2);
    switch (out) {
      case Out::CloseButton: Tap("TapBonus/Close"); break;
      case Out::BackKey: Find<UIMain>()->CloseTopPanel(); break;
      case Out::Home: Find<UIMain>()->PressNavBar(2); break;
      case Out::Tutorial: Find<UIMain>()->CloseAllPopups(); break;
    }
    Seconds(0.5);
    EXPECT_FALSE(Popup()->Busy());
    EXPECT_TRUE(Find<ClaimPanelUI>()->IsShowing()) << "the claim behind it opened";
    EXPECT_TRUE(VisitorOnScreen()) << "closing leaves the visitor";
    Find<ClaimPanelUI>()->ClaimReward();
    Seconds(1);
    EXPECT_EQ(QueueSize(), 0);
  }
}

TEST_F(Visitors, AVisitorFlyingOffUnderItsOpenPopupLeavesTheOfferToBeAnswered) {
  SaveData::SaveSet(TapBonusUI::COUNT_KEY, 3);
  OpenPopup();
  Seconds(Manager()->FlightSecondsLeft() + 0.2);
  EXPECT_FALSE(VisitorOnScreen());
  EXPECT_TRUE(Popup()->IsShowing());
  // No new visitor under it, however long it stays open.
  Seconds(40);
  EXPECT_FALSE(VisitorOnScreen());
  SetGems(4);
  Popup()->PressGem();
  EXPECT_EQ(Claims().size(), 1u);
  Seconds(0.5);
  Find<ClaimPanelUI>()->ClaimReward();
  Seconds(1);
  // The pause before the next counts from when the visitor left, which is long past.
  Seconds(0.5);
  EXPECT_TRUE(VisitorOnScreen());
}

TEST_F(Visitors, TheMergeViewShowsTheNoticeAndItsPressOpensThePopup) {
  Restart(3, true);
  ASSERT_TRUE(VisitorOnScreen());
  Find<MachineAccessPoint>()->machines[0]->OpenFromWorld();
  Seconds(0.5);
  MergePrompts* notice = Find<MergePrompts>();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->notifActive);
  EXPECT_TRUE(notice->prompt->activeInHierarchy());
  EXPECT_EQ(notice->promptImage->picture, Manager()->CurrPrompt().graphic);
  // The visitor itself keeps off the close-up's board.
  GameObject* visitor = engine().activeScene()->Find("Visitor");
  EXPECT_LT(visitor->position().y, TapEventsManager::OUT_OF_VIEW + 1);
  Tap("VisitorNotice/Prompt");
  Seconds(1.8);
  EXPECT_TRUE(Popup()->IsShowing());
  // The notice times out after 15 s while the visitor flies on.
  Popup()->ClosePanel();
  Seconds(15);
  EXPECT_FALSE(notice->notifActive);
  EXPECT_TRUE(VisitorOnScreen());
  Find<MergeController>()->CloseMergeInterface();
  Seconds(1);
  EXPECT_NEAR(visitor->position().y, Manager()->Flight().start.y, 0.01f) << "back in the sky";
}

TEST_F(Visitors, ATapOnTheVisitorInTheWorldOpensThePopupAndSendsItsSeenEvent) {
  Restart(3, true);
  ASSERT_TRUE(VisitorOnScreen());
  Seconds(1);
  const size_t events = analytics().events.size();
  Tap("Visitor");
  Seconds(0.2);
  EXPECT_TRUE(Popup()->Busy());
  ASSERT_GT(analytics().events.size(), events);
  EXPECT_EQ(analytics().events[events].name, "Monetisation:Sun:Seen");
  // A drag of the world that starts on the visitor carries it under the finger: the release
  // over it ends a drag, not a tap.
  Popup()->ClosePanel();
  Seconds(2);
  const Vec2 at =
      Camera::WorldToScreenPoint(engine().activeScene()->Find("Visitor")->position().xy());
  engine().inputQueue().Push({InputEvent::Type::PointerDown, at});
  engine().Frame(FRAME);
  for (float dy : {-100.0f, -200.0f}) {
    engine().inputQueue().Push({InputEvent::Type::PointerMove, at + Vec2{0, dy}});
    engine().Frame(FRAME);
  }
  engine().inputQueue().Push({InputEvent::Type::PointerUp, at + Vec2{0, -200}});
  engine().Frame(FRAME);
  EXPECT_EQ(engine().activeScene()->Find("Visitor")->GetComponent<PromptTrigger>()->presses, 1);
  EXPECT_FALSE(Popup()->Busy());
  // With a menu up the world's visitor takes no tap.
  Find<UIMain>()->OpenMenu(static_cast<int>(MenuIndex::Quests));
  Seconds(0.5);
  Manager()->PromptPressed(true);
  Seconds(0.2);
  EXPECT_FALSE(Popup()->Busy());
}

}  // namespace
}  // namespace mm
