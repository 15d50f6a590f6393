// The intro through the real main scene, played by following only what the state dump says
// of it: the next button when it shows, else the hand (a tap where it presses, a drag from
// where it starts to where it ends), and the name entry when it opens. From a fresh save,
// with the game starting its own tutorials, that reaches the intro's end and stores the name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/StateDump.h"
#include "cli/TutorialStateDump.h"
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
  int actions = 0;
  for (; actions < 60 && Dumped()["running"].get<bool>(); ++actions) {
    t = Dumped();
    if (!t["nameInput"].is_null()) {
      InputEvent typed{InputEvent::Type::Text, {}};
      typed.text = "Walker Works";
      engine().inputQueue().Push(typed);
      Frames(2);
      TapNamed("NameInput/Confirm");
    } else if (t["next"].get<bool>()) {
      TapNamed("Tutorial/Next");
    } else if (const nlohmann::json& hand =
                   t["interfaceHand"].is_null() ? t["worldHand"] : t["interfaceHand"];
               !hand.is_null()) {
      const Vec2 from = Point(hand["from"]), to = Point(hand["to"]);
      if (from == to)
        TapAt(from);
      else
        DragAlong(from, to);
    }
    // A player takes a moment; the view's camera, a card's entrance and the items settle.
    Seconds(1.0);
  }
  t = Dumped();
  EXPECT_FALSE(t["running"].get<bool>()) << "stuck at step " << t["step"] << ": " << t["bubble"];
  EXPECT_EQ(t["id"], TutorialGuide::TUTORIAL_ENDED);
  EXPECT_EQ(t["keys"]["introTutorial"], 1);
  EXPECT_EQ(t["playerName"], "Walker Works");
  bool completed = false;
  for (const auto& e : analytics().events) completed |= e.name == "Tutorial:Stage1 Complete";
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace mm
