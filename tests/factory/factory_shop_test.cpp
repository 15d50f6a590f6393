// The factory shop: the sale value with the store bonus, the earning boost and prestige in
// single-precision factors; a sale pays, tells the money-earned event and the merge view,
// shows the amount and destroys the good; goods of two lines each at its own line's prestige;
// the building's looks; the tap.
#include <gtest/gtest.h>

#include "core/ItemData.h"
#include "factory/FloorServices.h"
#include "factory/ShopFixture.h"
#include "platform/draw/Sprite.h"
#include "progression/EarningBoostManager.h"
#include "progression/PrestigeSystem.h"
#include "ui/OpenInterfaceQuery.h"

namespace mm {
namespace {

// Another screen up, as far as the main interface knows.
struct OtherPanelUp : OpenInterfaceQuery {
  // A fixed true stands for a panel that is up; the tap test controls it by registering and
  // removing the object.
  bool IsInterfaceOpen() const override { return true; }
};

class FactoryShopTest : public ShopTest {
 protected:
  FactoryShopTest() {
    // Fixed prices keep the expected sums independent of the item tables: 10 for Iron tier 4 and
    // 30 for Copper tier 2.
    ItemData::ironItems[4].sellPrice = 10;
    ItemData::copperItems[2].sellPrice = 30;
  }
  // One prestige on Iron (a factor of 1 + 3.1), none elsewhere; false: none at all.
  void OnePrestigeOnIron(bool _on) {
    // The system is created on the first call and reused after that. Passing false sets the
    // counter to 0 but leaves the system in the scene, so table rows can switch the prestige on
    // and off.
    if (!prestige_)
      prestige_ = scene().CreateObject("PrestigeSystem")->AddComponent<PrestigeSystem>();
    prestige_->ironPrestigeCounter = _on ? 1 : 0;
  }
  PrestigeSystem* prestige_ = nullptr;
};

// Keeps the addresses of sold goods in order of sale. The sale destroys the good, so the stored
// pointers serve for comparing identity and not for reading the good.
struct Watcher : ShopSaleWatcher {
  std::vector<BeltGood*> seen;
  void ShopSoldMachineCheck(BeltGood* _item) override { seen.push_back(_item); }
};

TEST_F(FactoryShopTest, SaleValueCarriesTheStoreBoostAndPrestigeFactorsInSinglePrecision) {
  struct Case {
    const char* name;
    int storeIndex;
    bool boost;
    bool prestige;
    double value;
  } cases[] = {
      {"plain", 0, false, false, 10.0},
      {"store index 10", 10, false, false, 10.0 * static_cast<double>(1.05f)},
      {"one prestige", 0, false, true, 10.0 * static_cast<double>(4.1f)},
      {"earning boost", 0, true, false, 50.0},
  };
  for (const Case& c : cases) {
    // Index 10 gives 1 + 0.5 × 10 / 100 = 1.05. Each row sets the store factor, the boost and the
    // prestige anew, so none carries over from the row before.
    PlayerStats::upgradeHigherEarnings = 1.0f + 0.5f * static_cast<float>(c.storeIndex) / 100.0f;
    EarningBoostManager::boostOn = c.boost;
    OnePrestigeOnIron(c.prestige);
    EXPECT_DOUBLE_EQ(FactoryShop::SaleValue(0, 4), c.value) << c.name;
  }
  // Shows that the table can tell the precisions apart: the float factor falls short of 10.5 by
  // about 5e-7, far more than the double comparison tolerates.
  EXPECT_NE(10.0 * static_cast<double>(1.05f), 10.5);  // 10.4999995...
}

TEST_F(FactoryShopTest, ASalePaysTellsEveryoneShowsTheAmountAndDestroysTheGood) {
  FactoryShop* shop = AddShop({0, 4, 0});
  Watcher watcher;
  shop->mergeController = &watcher;
  EarningBoostManager::boostOn = true;
  const double cash = Currency::currentCash;
  TestGood* good = MakeGood(0, 4, {2, 0, 0});
  // The id is taken while the good still exists, so its destruction can be checked after the sale.
  const uint64_t id = good->gameObject()->id();
  EXPECT_TRUE(shop->PassItem(good));

  EXPECT_EQ(watcher.seen, std::vector<BeltGood*>{good});
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0].machine, 0);
  // The base price of 10 times the boost factor of 5. The event, the cash and the shop's own total
  // must all carry this same 50.
  EXPECT_DOUBLE_EQ(earned[0].value, 50);
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 50);
  EXPECT_DOUBLE_EQ(shop->cashEarned, 50);
  EXPECT_TRUE(Gone(id));

  // The amount floats up from halfway between the shop and the good.
  std::vector<WorldText*> texts;
  shop->gameObject()->GetComponentsInChildren<WorldText>(texts);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "+" + Currency::ReturnCurrencySuffix(50.0));
  // The shop is at x 0 and the good at x 2, so halfway is 1.
  EXPECT_NEAR(texts[0]->gameObject()->position().x, 1.0f, 1e-4f);
  engine().RunFor(FactoryShop::AMOUNT_SECONDS + 0.1);
  // The vector is emptied first, so that only labels still present after the display time are
  // counted.
  texts.clear();
  shop->gameObject()->GetComponentsInChildren<WorldText>(texts);
  EXPECT_TRUE(texts.empty());
}

TEST_F(FactoryShopTest, GoodsOfTwoLinesSellEachAtItsOwnLinesPrestige) {
  FactoryShop* shop = AddShop();
  Watcher watcher;
  shop->mergeController = &watcher;
  OnePrestigeOnIron(true);
  // Only Iron has a prestige, and the Copper good is sold first. A factor shared by the shop, or
  // kept from one sale to the next, would spoil one of the two amounts: 30 for Copper and about 41
  // for Iron.
  TestGood* copper = MakeGood(1, 2);
  TestGood* iron = MakeGood(0, 4);
  const double cash = Currency::currentCash;
  const double ironValue = 10.0 * static_cast<double>(4.1f);
  EXPECT_TRUE(shop->PassItem(copper));
  EXPECT_TRUE(shop->PassItem(iron));
  ASSERT_EQ(earned.size(), 2u);
  EXPECT_EQ(earned[0].machine, 1);
  EXPECT_DOUBLE_EQ(earned[0].value, 30);  // Copper has no prestige
  EXPECT_EQ(earned[1].machine, 0);
  EXPECT_DOUBLE_EQ(earned[1].value, ironValue);
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 30 + ironValue);
  EXPECT_EQ(watcher.seen, (std::vector<BeltGood*>{copper, iron}));
  EXPECT_TRUE(Gone(copper->gameObject()->id()));
  EXPECT_EQ(shop->itemsSold, 2);
}

TEST_F(FactoryShopTest, TheBuildingShowsExactlyTheLookOfTheStoreLevel) {
  // The level is saved before the shop is created so that the building starts with it. Level 12
  // divided by 5 gives look 2, and the other seven must be off.
  SaveData::SaveSet("storeLevel", 12);
  FactoryShop* shop = AddShop();
  engine().Frame(0);
  ASSERT_EQ(shop->storeSprites.size(), 8u);
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(shop->storeSprites[static_cast<size_t>(k)]->activeSelf(), k == 2) << k;

  // The index is the level divided by 5, rounded down, so it changes at 5 and at 10. Level 40
  // gives 8, while the looks run from 0 to 7: the result is not limited to the number of looks.
  const std::pair<int, int> levels[] = {{1, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {14, 2}, {40, 8}};
  for (const auto& [level, index] : levels) EXPECT_EQ(FactoryShop::GetSpriteIndex(level), index);
}

TEST_F(FactoryShopTest, TappingTheShopOpensTheStorePanelUnlessAnotherIsUp) {
  FactoryShop* shop = AddShop();
  StoreUpgrade* store = AddStore();
  engine().Frame(0);
  OtherPanelUp other;
  // The first tap happens with another panel registered and must leave the store closed. After its
  // removal the same tap opens the store and plays the opening sound.
  ui->AddOpenInterface(&other);
  shop->OnMouseUpAsButton();
  EXPECT_FALSE(store->IsOpen());
  ui->RemoveOpenInterface(&other);
  shop->OnMouseUpAsButton();
  EXPECT_TRUE(store->IsOpen());
  EXPECT_EQ(doubles().sound->effects.back().clip, floor::SOUND_OPEN);
}

}  // namespace
}  // namespace mm
