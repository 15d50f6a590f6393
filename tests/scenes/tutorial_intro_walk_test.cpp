// Every tutorial through the real main scene, played by following only what the state dump
// says of it: the next button when it shows, else the hand (a tap where it presses, a drag from
// where it starts to where it ends), and the name entry when it opens. From a fresh save the
// intro reaches its end and stores the name; from the save past the intro, moved to each
// lesson's trigger, every other tutorial reaches its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/StateDump.h"
#include "cli/TutorialStateDump.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "merge/MergeLinks.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/LevelUpLinks.h"
#include "progression/LevelUpPanel.h"
#include "progression/PrestigeUILinks.h"
#include "scenes/GameScenes.h"
#include "scenes/MainScene.h"
#include "support/MainSceneBoot.h"
#include "support/PlayerInputFixture.h"
#include "tutorial/TutorialGuide.h"

namespace mm {
namespace {

class TutorialIntroWalkTest : public PlayerInputTest {
 protected:
  TutorialIntroWalkTest() {
    // The game's own data files, as the player's build reads them.
    const auto assets = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "assets";
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      doubles().files->files[entry.path().filename().string()] = text.str();
    }
    RegisterTutorialStateDump();
  }
  ~TutorialIntroWalkTest() override { StateDump::Unregister("tutorial"); }

  // The main scene with the game starting its own tutorials, booted as a launch does.
  void Boot() {
    engine().RegisterScene(kMainSceneIndex, kMainSceneName, [](Scene& _scene) {
      BuildMainScene(_scene);
      _scene.Find("Tutorial")->GetComponent<TutorialGuide>()->startTutorialsFromGame = true;
    });
    test::BootToMainScene(engine());
  }
  // Follows the running tutorial to its end (or for sixty actions).
  void Walk() {
    for (int actions = 0; actions < 60 && Dumped()["running"].get<bool>(); ++actions) {
      const nlohmann::json t = Dumped();
      if (!t["nameInput"].is_null()) {
        InputEvent typed{InputEvent::Type::Text, {}};
        typed.text = "Walker Works";
        engine().inputQueue().Push(typed);
        Frames(2);
        TapNamed("NameInput/Confirm");
      } else if (t["next"].get<bool>() && t["component"] != 2 && t["component"] != 9) {
        TapNamed("Tutorial/Next");
      } else if (const nlohmann::json& hand =
                     t["interfaceHand"].is_null() ? t["worldHand"] : t["interfaceHand"];
                 !hand.is_null()) {
        const Vec2 from = Point(hand["from"]), to = Point(hand["to"]);
        if (from == to)
          TapAt(from);
        else
          DragAlong(from, to);
      } else if (t["next"].get<bool>()) {
        TapNamed("Tutorial/Next");
      }
      // A player takes a moment; the view's camera, a card's entrance and the items settle.
      Seconds(1.0);
    }
  }
  // The save a player has right after the intro (the writer's held first start, then the
  // intro marked finished), moved up to `_level` with the lessons below it shown, and the
  // game started on it.
  void BootPastIntroAt(int _level) {
    PlayerPrefs::DeleteAll();  // a new player: the first start sets the save up
    hold_ = true;
    RegisterPastIntroMainScene(engine(), &hold_);
    test::BootToMainScene(engine());
    TutorialGuide::MarkIntroFinished(TutorialGuide::PAST_INTRO_NAME);
    hold_ = false;
    SaveData::SaveSet("player_level", _level);
    for (int l = 2; l < _level; ++l)
      if (const TutorialInfo* info = TutorialData::Info(LevelUpPanel::TutorialForLevel(l)))
        SaveData::SaveSet(info->saveKey, 1);
    SaveData::SaveGame();
    // The game started again on it, from its loading screen.
    engine().LoadScene(kSplashSceneIndex);
    engine().Frame(0);
    engine().RunFor(0.5);
    ASSERT_EQ(engine().activeScene()->name(), kMainSceneName);
    Seconds(1.0);
  }
  SceneContext& Context() { return SceneContext::Of(*engine().activeScene()); }
  bool hold_ = true;
  nlohmann::json Dumped() { return StateDump::Build(engine())["tutorial"]; }
  // A dumped point (top-left pixels) as the input queue takes it.
  Vec2 Point(const nlohmann::json& _p) {
    return {_p[0].get<float>(), float(Screen::height()) - _p[1].get<float>()};
  }
  void TapAt(Vec2 _p) {
    engine().inputQueue().Push({InputEvent::Type::PointerDown, _p});
    Frames(1);
    engine().inputQueue().Push({InputEvent::Type::PointerUp, _p});
    Frames(1);
  }
  void DragAlong(Vec2 _from, Vec2 _to) {
    engine().inputQueue().Push({InputEvent::Type::PointerDown, _from});
    Frames(2);
    for (int k = 1; k <= 6; ++k) {
      engine().inputQueue().Push(
          {InputEvent::Type::PointerMove, _from + (_to - _from) * (k / 6.0f)});
      Frames(1);
    }
    engine().inputQueue().Push({InputEvent::Type::PointerUp, _to});
    Frames(2);
  }
  void TapNamed(const std::string& _name) {
    Vec2 p;
    ASSERT_TRUE(ScreenPositionOf(engine(), _name, p)) << _name;
    TapAt(p);
  }
};

TEST_F(TutorialIntroWalkTest, FollowingTheHandFromAFreshSaveReachesTheEndAndStoresTheName) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  nlohmann::json t = Dumped();
  ASSERT_TRUE(t["running"].get<bool>());
  ASSERT_EQ(t["id"], 4);
  Walk();
  t = Dumped();
  EXPECT_FALSE(t["running"].get<bool>()) << "stuck at step " << t["step"] << ": " << t["bubble"];
  EXPECT_EQ(t["id"], TutorialGuide::TUTORIAL_ENDED);
  EXPECT_EQ(t["keys"]["introTutorial"], 1);
  EXPECT_EQ(t["playerName"], "Walker Works");
  bool completed = false;
  for (const auto& e : analytics().events) completed |= e.name == "Tutorial:Stage1 Complete";
  EXPECT_TRUE(completed);
}

TEST_F(TutorialIntroWalkTest, EveryOtherTutorialWalksFromItsTriggerToItsEnd) {
  struct Case {
    const char* name;
    int id;
    int level;
    // The game's own start of the tutorial, at its trigger.
    void (*start)(SceneContext&, int);
  };
  auto levelRule = [](SceneContext& _c, int _id) {
    _c.Links<LevelUpLinks>().activateTutorial(_id);
  };
  const Case cases[] = {
      {"cog boost", 7, 8,
       [](SceneContext& _c, int _id) { _c.Find<TutorialGuide>()->DebugStart(_id); }},
      {"second intro", 5, 2, levelRule},
      {"boost", 1, 3, levelRule},
      {"loading arm", 0, 4, levelRule},
      {"slot machine", 2, 6, levelRule},
      {"time warp", 3, 11, levelRule},
      {"rubbish bin", 6, 8,
       [](SceneContext& _c, int _id) { _c.Links<MergeLinks>().activateTutorial(_id); }},
      {"prestige", 8, 24,
       [](SceneContext& _c, int _id) { _c.Links<PrestigeUILinks>().activateTutorial(_id); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetStatics();
    ASSERT_NO_FATAL_FAILURE(BootPastIntroAt(c.level));
    c.start(Context(), c.id);
    nlohmann::json t = Dumped();
    ASSERT_TRUE(t["running"].get<bool>());
    ASSERT_EQ(t["id"], c.id);
    Walk();
    t = Dumped();
    EXPECT_FALSE(t["running"].get<bool>()) << "stuck at step " << t["step"] << ": " << t.dump();
    EXPECT_EQ(t["id"], TutorialGuide::TUTORIAL_ENDED);
    EXPECT_EQ(PlayerPrefs::GetInt(TutorialData::Info(c.id)->saveKey), 1);
  }
}

}  // namespace
}  // namespace mm
