// The panel rules: one menu at a time (even while one is still zooming in), closes refused
// while a panel opens, the back key and the back button closing the top panel, the navigation
// buttons under a tutorial, the highlight, the go-to request through the event queue and the
// safe area.
#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "support/InterfaceFixture.h"
#include "tutorial/TutorialGuide.h"
#include "ui/BotNavBar.h"
#include "ui/InterfaceLinks.h"
#include "ui/NotchSupport.h"
#include "ui/SettingsPopup.h"

namespace mm {
namespace {

class PanelRules : public InterfaceTest {
 protected:
  int closedEvents = 0;
  void OnPanelClosed() { ++closedEvents; }
  void SetUp() override {
    InterfaceTest::SetUp();
    GameEvents::Of(scene()).AddPanelEvent(Action::Of(this, &PanelRules::OnPanelClosed));
  }
  BotNavBar& Nav() { return *scene().Find("NavBar")->GetComponent<BotNavBar>(); }
};

TEST_F(PanelRules, NavigationOpensOneMenuAtATime) {
  ASSERT_TRUE(Tap("NavButton 4"));
  Seconds(0.5);
  EXPECT_EQ(OpenMenus(), std::vector<std::string>{"Shop"});
  ASSERT_TRUE(Tap("NavButton 0"));
  Seconds(0.5);
  EXPECT_EQ(OpenMenus(), std::vector<std::string>{"Quests"});
  EXPECT_TRUE(ui().questOpened);
  EXPECT_TRUE(ui().IsAnyInterfaceOpen());
  EXPECT_FALSE(ui().IsPopupOpen());
  // The shop's body went back to the folder hidden; only the quest book is on screen.
  EXPECT_FALSE(Menu(MenuIndex::Shop)->gameObject()->GetChild(0)->activeSelf());
  EXPECT_EQ(closedEvents, 1);
}

TEST_F(PanelRules, ASecondMenuWhileTheFirstStillZoomsInClosesTheFirst) {
  ui().OpenMenu(int(MenuIndex::Quests));
  ASSERT_TRUE(Menu(MenuIndex::Quests)->opening);
  ui().OpenMenu(int(MenuIndex::Shop));
  Seconds(0.5);
  EXPECT_EQ(OpenMenus(), std::vector<std::string>{"Shop"});
}

TEST_F(PanelRules, OpeningTheOpenMenuClosesTheMenusBeforeItAndLeavesItAlone) {
  // Two menus up at once can only come from outside the rule; the rule then tidies up.
  Menu(MenuIndex::Profile)->OpenPanel();
  Menu(MenuIndex::Shop)->OpenPanel();
  Seconds(0.5);
  ui().OpenMenu(int(MenuIndex::Shop));
  EXPECT_FALSE(Menu(MenuIndex::Profile)->IsOpen());
  EXPECT_TRUE(Menu(MenuIndex::Shop)->IsOpen());
  EXPECT_FALSE(Menu(MenuIndex::Shop)->opening);  // not replayed
}

TEST_F(PanelRules, ACloseWhileOpeningIsIgnoredAndAClosedPanelClosesOnce) {
  PanelOpener* settings = Popup("Settings");
  settings->OpenPanel();
  settings->ClosePanel();
  EXPECT_TRUE(settings->IsOpen());
  Seconds(1.0);
  EXPECT_FALSE(settings->opening);
  settings->ClosePanel();
  settings->ClosePanel();
  EXPECT_FALSE(settings->IsOpen());
  Seconds(1.0);
  EXPECT_FALSE(settings->gameObject()->GetChild(0)->activeSelf());
  EXPECT_EQ(closedEvents, 1);
}

TEST_F(PanelRules, ASecondTapDuringTheOpenAnimationDoesNotReplayIt) {
  ASSERT_TRUE(Tap("SettingsButton"));
  PanelOpener* settings = Popup("Settings");
  ASSERT_TRUE(settings->opening);
  settings->OpenPanel();  // as a second tap on the cog would, if it could reach it
  int effects = int(doubles().sound->effects.size());
  Seconds(0.3);
  EXPECT_FALSE(settings->opening);  // the first animation ran to its end, undisturbed
  EXPECT_EQ(int(doubles().sound->effects.size()), effects);
  EXPECT_FLOAT_EQ(settings->panelTransform->transform.localScale.x, 1);
}

TEST_F(PanelRules, BackKeyClosesThePopupFirstThenTheMenuThenQuits) {
  ASSERT_TRUE(Tap("NavButton 1"));
  Seconds(0.5);
  Popup("InfoMessage")->OpenPanel();  // a queued pop-up over the menu
  Seconds(0.5);
  Back();
  Seconds(0.5);
  EXPECT_FALSE(ui().IsPopupOpen());
  EXPECT_EQ(OpenMenus(), std::vector<std::string>{"Profile"});
  Back();
  Seconds(0.5);
  EXPECT_FALSE(ui().IsAnyInterfaceOpen());
  EXPECT_FALSE(engine().services().application->QuitRequested());
  Back();
  EXPECT_TRUE(engine().services().application->QuitRequested());
}

TEST_F(PanelRules, BackButtonShowsWithAMenuAndHidesOnTheWorld) {
  GameObject* back = ui().backButton->gameObject();
  EXPECT_FALSE(back->activeSelf());
  ASSERT_TRUE(Tap("NavButton 3"));
  Seconds(0.5);
  ASSERT_TRUE(back->activeSelf());
  EXPECT_FLOAT_EQ(ui().backButton->anchoredPosition.y, UIMain::BACK_BUTTON_SHOWN_Y);
  // Two panels up (the pop-up covers the button; the back key reaches it): the back button
  // stays for the menu left below.
  Popup("InfoMessage")->OpenPanel();
  Seconds(0.5);
  Back();
  Seconds(0.5);
  EXPECT_FALSE(ui().IsPopupOpen());
  EXPECT_TRUE(back->activeSelf());
  ASSERT_TRUE(Tap("BackButton"));
  Seconds(0.5);
  EXPECT_FALSE(ui().IsAnyInterfaceOpen());
  EXPECT_FALSE(back->activeSelf());
}

struct NavCase {
  int button;
  bool opensUnderTutorial;
};

TEST_F(PanelRules, UnderATutorialOnlyTheBoostButtonStillOpens) {
  // A tutorial whose step allows only component 5: the other buttons are held back.
  auto* ftue = scene().CreateObject("FTUE")->AddComponent<TutorialGuide>();
  ftue->isTutorialActive = true;
  ftue->tutorialID = 1;
  ftue->currentTutorial = {TutorialSteps{5}};
  const NavCase cases[] = {{0, false}, {1, false}, {3, true}, {4, false}, {5, false}, {6, false}};
  for (const NavCase& c : cases) {
    ui().CloseAllMenus();
    Seconds(0.5);
    ui().PressNavBar(c.button);
    EXPECT_EQ(ui().IsAnyInterfaceOpen(), c.opensUnderTutorial) << "button " << c.button;
  }
}

TEST_F(PanelRules, NavigationEventsReachTheSubsystemsAbove) {
  std::vector<int> pressed;
  int mergeCloses = 0;
  std::vector<bool> cameraSizes;
  struct Probe {
    std::vector<int>* pressed;
    int* merges;
    std::vector<bool>* sizes;
    void Nav(int _b) { pressed->push_back(_b); }
    void Merge() { ++*merges; }
    void Size(bool _in) { sizes->push_back(_in); }
  } probe{&pressed, &mergeCloses, &cameraSizes};
  InterfaceLinks& links = context().Links<InterfaceLinks>();
  links.navBarPressed.Add(Listener<int>::Of(&probe, &Probe::Nav));
  links.closeMergeInterface.Connect([&probe] { probe.Merge(); });
  links.cameraSize.Add(Listener<bool>::Of(&probe, &Probe::Size));
  ui().PressNavBar(5);
  ui().PressNavBar(2);
  EXPECT_EQ(pressed, (std::vector<int>{5, 2}));
  EXPECT_GE(mergeCloses, 2);
  ASSERT_FALSE(cameraSizes.empty());
  EXPECT_FALSE(cameraSizes.back());  // home: the world's camera size
  EXPECT_FALSE(ui().IsAnyInterfaceOpen());
}

TEST_F(PanelRules, HighlightFollowsTheButtonAndComesHomeWhenMenusClose) {
  ASSERT_TRUE(Tap("NavButton 4"));
  Seconds(0.5);
  auto* highlight = Nav().highlight->GetComponent<RectTransform>();
  auto* shop = Nav().buttons[4]->GetComponent<RectTransform>();
  EXPECT_EQ(Nav().currSelection, 4);
  EXPECT_FLOAT_EQ(highlight->anchoredPosition.x, shop->anchoredPosition.x);
  EXPECT_FLOAT_EQ(Nav().highlight->transform.localScale.x, 1);
  Back();
  Seconds(0.5);
  EXPECT_EQ(Nav().currSelection, BotNavBar::HOME_BUTTON);
}

class GoToProbe {
 public:
  GameObject* target = nullptr;
  void Move(GameObject* _target) { target = _target; }
};

TEST_F(PanelRules, GoToClosesMenusAndHoldsTheQueueUntilTheMoveEnds) {
  GameObject* landmark = scene().CreateObject("Landmark");
  ui().OpenMenu(int(MenuIndex::Shop));
  Seconds(0.5);
  // Nothing to move the camera: the request finishes at once and blocks nothing.
  ui().SetupCloseAndGoto(landmark);
  EXPECT_FALSE(ui().IsAnyInterfaceOpen());
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 0);

  GoToProbe scroller;
  context().Links<InterfaceLinks>().autoMove.Connect([&scroller](GameObject* _target) {
    scroller.Move(_target);
    return true;
  });
  ui().SetupCloseAndGoto(landmark);
  EXPECT_EQ(scroller.target, landmark);
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 1);
  context().Find<EventQueue>()->SignalFinish(Action::Of(&ui(), &UIMain::TriggerGoTo));
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 0);
}

TEST_F(PanelRules, SafeAreaSetsTheAnchorsOfTheTopRectangle) {
  engine().screen().safeArea = {0, 60, 1080, 1800};
  Frames(1);
  auto* rect = scene().Find("NavCanvas/SafeArea")->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(rect->anchorMin.y, 60.0f / 1920);
  EXPECT_FLOAT_EQ(rect->anchorMax.y, 1860.0f / 1920);
  EXPECT_FLOAT_EQ(rect->anchorMax.x, 1);
}

TEST_F(PanelRules, PerksAndTopBarLayer) {
  ui().TurnPerkOn(0, true);
  EXPECT_TRUE(ui().speedBoostPerk->activeSelf());
  EXPECT_FALSE(ui().incomeMultiplierPerk->activeSelf());
  ui().TurnPerkOn(3, true);
  EXPECT_TRUE(ui().incomeMultiplierPerk->activeSelf());
  ui().TurnPerkOn(0, false);
  EXPECT_FALSE(ui().speedBoostPerk->activeSelf());

  GameObject* bar = scene().CreateObject("TopBarCanvas");
  ui().topBarCanvas = bar->AddComponent<Canvas>();
  ui().BringTopBarForward(true);
  EXPECT_EQ(ui().topBarCanvas->sortingOrder, 260);
  ui().BringTopBarForward(false);
  EXPECT_EQ(ui().topBarCanvas->sortingOrder, 211);
}

}  // namespace
}  // namespace mm
