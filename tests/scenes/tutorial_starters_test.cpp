// The game's tutorial starters in the real main scene: the level-up panel's, the claim panel's,
// the full board's and the prestige tab's requests all reach the guide, which takes them only
// while its switch is on (the main scene turns it on); a tutorial that clears the screen closes the
// open menu through the interface's own close.
#include <gtest/gtest.h>

#include "core/SceneContext.h"
#include "merge/MergeLinks.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/LevelUpLinks.h"
#include "progression/PrestigeUILinks.h"
#include "rewards/ClaimPanelUI.h"
#include "support/CoreFixture.h"
#include "support/MainSceneBoot.h"
#include "tutorial/TutorialGuide.h"
#include "ui/UIMain.h"

namespace mm {
namespace {

class TutorialStartersTest : public CoreTest {
 protected:
  SceneContext& Context() { return SceneContext::Of(*engine().activeScene()); }
  TutorialGuide& Guide() { return *Context().Find<TutorialGuide>(); }
  bool Running(int _id) { return TutorialGuide::IsTutorialActive(&Context(), _id); }
};

TEST_F(TutorialStartersTest, EachStarterReachesTheGuideOnlyWhileItsSwitchIsOn) {
  ASSERT_NO_FATAL_FAILURE(test::BootToMainScene(engine()));
  // The steps the game shipped with (the test's data folder has none of its own).
  Guide().tutorialData.lists.fill({TutorialSteps{0}});
  EXPECT_TRUE(Guide().startTutorialsFromGame) << "the game teaches itself";
  Guide().startTutorialsFromGame = false;
  EXPECT_FALSE(Running(-1));  // no steps had loaded at the first frame: no intro
  Context().Links<LevelUpLinks>().activateTutorial(5);
  EXPECT_FALSE(Running(-1));
  EXPECT_EQ(PlayerPrefs::GetInt("introTutorial2"), 0);

  Guide().startTutorialsFromGame = true;
  struct Case {
    const char* starter;
    int id;
    void (*ask)(SceneContext&, int);
  };
  const Case cases[] = {
      {"level-up panel", 5,
       [](SceneContext& _c, int _id) { _c.Links<LevelUpLinks>().activateTutorial(_id); }},
      {"claim panel", 1,
       [](SceneContext& _c, int _id) {
         _c.Find<ClaimPanelUI>()->activateTutorialEvent.Invoke(_id);
       }},
      {"full board", 6,
       [](SceneContext& _c, int _id) { _c.Links<MergeLinks>().activateTutorial(_id); }},
      {"prestige tab", 8,
       [](SceneContext& _c, int _id) { _c.Links<PrestigeUILinks>().activateTutorial(_id); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starter);
    c.ask(Context(), c.id);
    EXPECT_TRUE(Running(c.id));
    Guide().CloseTutorial();
  }
}

TEST_F(TutorialStartersTest, ATutorialThatClearsTheScreenClosesTheOpenMenu) {
  ASSERT_NO_FATAL_FAILURE(test::BootToMainScene(engine()));
  Guide().tutorialData.lists.fill({TutorialSteps{0}});
  UIMain& ui = *Context().Find<UIMain>();
  ui.OpenMenu(static_cast<int>(MenuIndex::Quests));
  engine().RunFor(0.5);
  ASSERT_TRUE(ui.IsMenuOpen(static_cast<int>(MenuIndex::Quests)));
  Guide().ActivateTutorial(0);
  engine().RunFor(0.5);
  EXPECT_FALSE(ui.IsMenuOpen(static_cast<int>(MenuIndex::Quests)));
}

}  // namespace
}  // namespace mm
