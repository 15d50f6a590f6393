// The drone screen in the main scene: every way out (its close button, the backdrop, the back
// key, the home button) ends in the same close, after which the screen opens again; a machine
// not yet open is refused and one that is open sends the drone and is saved.
#include <gtest/gtest.h>

#include <string>

#include "factory/Drone.h"
#include "factory/DroneUI.h"
#include "factory/MainSceneFixture.h"
#include "factory/VFXManager.h"
#include "ui/InterfaceLinks.h"

namespace mm {
namespace {

class DroneScreenTest : public MainSceneTest {
 protected:
  DroneScreenTest() {
    PlayerStats::playerLevel = Drone::UNLOCK_LEVEL;
    NewMainScene();
    screen = Find<DroneUI>();
  }
  void OpenFromLandmark() {
    SceneContext::Of(main()).Links<InterfaceLinks>().openDroneScreen();
    Run(0.2);
  }
  DroneUI* screen = nullptr;
};

enum class WayOut { CloseButton, Backdrop, BackKey, Home };

class DroneScreenWayOut : public DroneScreenTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(DroneScreenWayOut, EveryWayOutClosesTheScreenSoThatItOpensAgain) {
  ASSERT_NE(screen, nullptr);
  for (int round = 0; round < 2; ++round) {
    OpenFromLandmark();
    ASSERT_TRUE(screen->IsOpen());
    ASSERT_TRUE(ui->IsAnyInterfaceOpen());
    switch (GetParam()) {
      case WayOut::CloseButton: Play("0.0 tap Drone/Close\n", 0.2); break;
      case WayOut::Backdrop: Play("0.0 tap 30 480\n", 0.2); break;
      case WayOut::BackKey:
        engine().inputQueue().Push({InputEvent::Type::BackKey, {}});
        Run(0.2);
        break;
      case WayOut::Home: Play("0.0 tap NavButton 2\n", 0.2); break;
    }
    EXPECT_FALSE(screen->IsOpen()) << "round " << round;
    EXPECT_FALSE(ui->IsAnyInterfaceOpen()) << "round " << round;
    EXPECT_FALSE(engine().services().application->QuitRequested());
  }
}

std::string WayOutName(const ::testing::TestParamInfo<WayOut>& _info) {
  static const char* const NAMES[] = {"CloseButton", "Backdrop", "BackKey", "Home"};
  return NAMES[static_cast<int>(_info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, DroneScreenWayOut,
                         ::testing::Values(WayOut::CloseButton, WayOut::Backdrop, WayOut::BackKey,
                                           WayOut::Home),
                         WayOutName);

TEST_F(DroneScreenTest, AMachineNotYetOpenIsRefusedAndAnOpenOneSendsTheDroneAndIsSaved) {
  ASSERT_NE(screen, nullptr);
  const int highest = VFXManager::HighestMachineIndex();
  ASSERT_GE(highest, 1);
  ASSERT_LT(highest, 3);
  OpenFromLandmark();
  Play("0.0 tap Drone/Machine " + std::to_string(highest + 1) + "\n", 0.2);
  EXPECT_EQ(SaveData::SaveGetInt(Drone::SAVE_KEY), -1);
  EXPECT_EQ(screen->Assigned(), 0);
  EXPECT_EQ(Find<Drone>()->QueuedIndex(), 0);
  Play("0.0 tap Drone/Machine 1\n", 0.2);
  EXPECT_EQ(SaveData::SaveGetInt(Drone::SAVE_KEY), 1);
  EXPECT_EQ(screen->Assigned(), 1);
  EXPECT_EQ(Find<Drone>()->QueuedIndex(), 1);
  // Closed, the screen's buttons do nothing even when called.
  screen->Close();
  screen->Select(0);
  EXPECT_EQ(SaveData::SaveGetInt(Drone::SAVE_KEY), 1);
}

}  // namespace
}  // namespace mm
