// The settings cog: in the top bar's band, clear of the bar's pills, and shown only while it
// can act (not under an open menu or pop-up, not while the merge view is up).
#include <gtest/gtest.h>

#include "platform/ui/UI.h"
#include "scenes/TopBarScene.h"
#include "support/InterfaceFixture.h"

namespace mm {
namespace {

class SettingsCog : public InterfaceTest {
 protected:
  void AddToScene(Scene& _scene) override {
    BuildTopBar(_scene);
    // The merge view's canvas stands in for the view: shown while it is open.
    mergeView = _scene.CreateObject("MergeView");
    mergeView->SetActive(false);
  }
  GameObject* Cog() { return scene().Find("TopBarCanvas/TopBar/SettingsHolder/SettingsButton"); }
  bool Shown() { return Cog() && Cog()->activeInHierarchy(); }
  GameObject* mergeView = nullptr;
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(SettingsCog, SitsInTheBandClearOfTheBarsPills) {
  ASSERT_NE(Cog(), nullptr) << "the top bar takes the cog into its band";
  const Rect cog = ScreenRectOf(*Cog());
  const Rect band = ScreenRectOf(*scene().Find("TopBarCanvas/TopBar/Band"));
  EXPECT_GE(cog.y, band.y) << "inside the band, not over the world under it";
  EXPECT_LE(cog.y + cog.height, band.y + band.height);
  for (const char* pill : {"Income", "Gems", "Cash", "XPBar"})
    EXPECT_FALSE(
        Overlap(cog, ScreenRectOf(*scene().Find(std::string("TopBarCanvas/TopBar/") + pill))))
        << pill;
}

TEST_F(SettingsCog, ShowsOnlyWhileNoScreenIsOpenAndTheMergeViewIsDown) {
  EXPECT_TRUE(Shown());
  ASSERT_TRUE(Tap("NavButton 0"));  // the quests menu
  Frames(2);
  EXPECT_FALSE(Shown()) << "under an open menu, where the settings are refused";
  ui().CloseAllMenus();
  Seconds(0.5);
  EXPECT_TRUE(Shown());
  ASSERT_TRUE(Tap("SettingsButton"));
  Seconds(1.0);  // a close is refused while the pop-up is still opening
  EXPECT_FALSE(Shown()) << "the settings pop-up itself is open";
  ui().CloseAllPopups();
  Seconds(0.5);
  EXPECT_TRUE(Shown());
  mergeView->SetActive(true);
  Frames(1);
  EXPECT_FALSE(Shown()) << "while the merge view is up";
  mergeView->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace mm
