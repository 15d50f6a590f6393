// A machine whose three production slots make copies faster than its loading arm can sell
// them, on the main scene: the shop belt backs up to its head and production waits, so the
// copies alive at any moment never exceed what the belt, its head queue, the arm and the
// short flights from the machine can hold — however long the factory runs.
#include <gtest/gtest.h>

#include <string>

#include "core/SaveData.h"
#include "factory/Belt.h"
#include "factory/MainSceneFixture.h"
#include "merge/BoardLayout.h"
#include "merge/Item.h"

namespace mm {
namespace {

bool Boosted() { return true; }

class ShopBeltPaceTest : public MainSceneTest {
 protected:
  // Copies made by production that are still in the game.
  int ProducedAlive() {
    int n = 0;
    main().ForEachComponent([&](Component& _c) {
      auto* item = dynamic_cast<Item*>(&_c);
      if (item && !item->destroyed() && !item->gameObject()->destroyed() &&
          item->gameObject()->name.ends_with("(produced)"))
        ++n;
    });
    return n;
  }
};

TEST_F(ShopBeltPaceTest, CopiesNeverPileUpAtTheHeadOfAFullShopBelt) {
  // Three tier-0 items producing on Iron at machine level 12 (every production slot open),
  // at the battery boost: 2.4 copies a second against an arm that sells 0.9.
  const size_t cells = BoardLayout::Current().cells.size();
  std::string board(SaveData::BOARD_STRING_LENGTH, '0');
  for (size_t i = 0; i < 3; ++i) board.replace(i * 2, 2, "01");
  for (size_t k = 0; k < 3; ++k) board.replace((cells + k) * 2, 2, "01");
  SaveData::SaveSet("player_merge_0", board);
  SaveData::SaveSet("player_merge_0_level", 12);
  batteryBoost = &Boosted;
  NewMainScene();
  ASSERT_EQ(Machine(0)->AmountInProduction(), 3);
  const Belt* belt = Named<Belt>("ShopBeltIron");
  const int W = static_cast<int>(belt->waypoints.size());

  int most = 0;
  for (int second = 0; second < 600 && !HasFatalFailure(); ++second) {
    Run(1.0);
    most = std::max(most, ProducedAlive());
  }
  EXPECT_TRUE(belt->IsBeltFull()) << "the belt never backed up: the test shows nothing";
  // The belt's waypoints, a copy or two queued at its head, one on the arm, three in flight.
  EXPECT_LE(most, W + 2 + 1 + 3);
  EXPECT_LE(belt->WaitingAtHead(), 3);
}

}  // namespace
}  // namespace mm
