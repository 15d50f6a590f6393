// The road of one good through the main scene, headless, from a fresh save: the Iron drill
// mines, the extractor belt carries the goods to the line's machine, the player merges two and
// puts the result into production, the copies ride the shop belt, the loading arm swings them
// into the shop and the cash rises by the sale value. Every frame checks that no good has two
// holders. Then the player buys a drill level, an arm level and a store level through the
// panels with scripted taps, and a rebuilt scene reads all three back from the save.
// The merge and the move into production are the player's drags on the real Iron machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ItemData.h"
#include "factory/Extractor.h"
#include "factory/MainSceneFixture.h"
#include "merge/Item.h"
#include "merge/MergeSlot.h"

namespace mm {
namespace {

class MineToCashTest : public MainSceneTest {
 protected:
  MineToCashTest() { NewMainScene(); }

  template <class T>
  T* Component(const std::string& _name) {
    return Named<T>(_name);
  }
};

TEST_F(MineToCashTest, AGoodTravelsFromTheMineToCashAndTheLevelsSurviveAReload) {
  Inserter* arm = Component<Inserter>("InserterIron");
  ASSERT_NE(arm, nullptr);
  ASSERT_NE(Find<FactoryShop>(), nullptr);
  MergeMachine* iron = Find<MachineAccessPoint>()->machines[0];
  ASSERT_NE(iron, nullptr);
  // The income estimate reads the arm's speed.
  EXPECT_EQ(Component<PlayerStats>("GameManager")->inserterAnimators[0], arm->armAnimation);

  // The player opens the Iron machine; two goods are mined, carried into it and open from
  // their boxes while the player watches.
  Play("0.0 tap MergeIron\n", 0.5);
  ASSERT_TRUE(iron->interfaceOpen);
  auto open = [](const MergeSlot* _cell) {
    return _cell->slotItem && _cell->slotItem->WrapperCode() == 0;
  };
  for (int f = 0; f < 30 * 120 && !(open(iron->slots[0]) && open(iron->slots[1])); ++f) Step();
  ASSERT_TRUE(open(iron->slots[0]) && open(iron->slots[1]));
  ASSERT_EQ(iron->slots[0]->slotItem->tier, 0);

  // The player merges the pair, closes the new tier's panel, drags the result into production
  // and closes the machine.
  Play(
      "0.0 press MergeIron/Slot 0\n0.2 move MergeIron/Slot 1\n0.4 release MergeIron/Slot 1\n"
      "4.5 tap NewItem/Close\n"
      "5.5 press MergeIron/Slot 1\n5.7 move MergeIron/Production 0\n"
      "5.9 release MergeIron/Production 0\n"
      "6.5 tap MergeView/Close\n",
      7.0);
  ASSERT_NE(iron->ProductionSlot(0)->slotItem, nullptr);
  EXPECT_EQ(iron->ProductionSlot(0)->slotItem->tier, 1);

  // The copies ride the shop belt; the arm takes the first and swings it into the shop.
  const double before = Currency::currentCash;
  for (int f = 0; f < 30 * 120 && earned.empty(); ++f) {
    Step();
    if (HasFailure()) return;
  }
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0].machine, 0);
  const double value = FactoryShop::SaleValue(0, 1);
  EXPECT_DOUBLE_EQ(earned[0].value, value);
  EXPECT_DOUBLE_EQ(Currency::currentCash, before + value);
  EXPECT_EQ(arm->State(), InserterState::Backward);

  // Purchases through the panels, tapped on screen.
  Currency::AddCurrency(CurrencyType::Money, 1e6);
  Play(
      "0.0 tap ExtractorIron\n0.5 tap ExtractorUpgradeUI/Buy\n1.0 tap ExtractorUpgradeUI/Close\n"
      "1.5 tap InserterIron\n2.0 tap InserterUI/Buy\n2.5 tap InserterUI/Close\n"
      "3.0 tap FactoryShop\n3.5 tap StoreUpgradeUI/Buy\n4.0 tap StoreUpgradeUI/Close\n",
      5.0);
  EXPECT_EQ(Component<Extractor>("ExtractorIron")->extractorLevel, 2);
  EXPECT_EQ(arm->level, 1);
  EXPECT_EQ(Find<StoreUpgrade>()->currStoreIndex, 1);
  EXPECT_FALSE(ui->IsPopupOpen());

  // A new scene over the same save.
  NewMainScene();
  EXPECT_EQ(Component<Extractor>("ExtractorIron")->extractorLevel, 2);
  EXPECT_EQ(Component<Inserter>("InserterIron")->level, 1);
  EXPECT_EQ(Find<StoreUpgrade>()->currStoreIndex, 1);
  EXPECT_FLOAT_EQ(PlayerStats::upgradeHigherEarnings, 1.005f);
}

}  // namespace
}  // namespace mm
