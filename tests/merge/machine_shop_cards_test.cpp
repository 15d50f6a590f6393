// The machine item shop as the player meets it: the merge view's shop pop-up opened on a
// machine, its cards built from the machine's catalogue, and purchases made with the cards' buy
// buttons. The cards show the state of their tier for the machine level, the advert card is
// "Free" and pays once, a full board refuses before any cash is taken, a purchase saves its
// payment, its count and its item together, and the fifteenth opens the multi-drop offer.
#include <cmath>
#include <string>
#include <vector>

#include "MachineFixture.h"
#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/GameEvents.h"
#include "core/SceneContext.h"
#include "merge/ControllerLinks.h"
#include "merge/MachineShopRules.h"
#include "merge/MergeController.h"
#include "merge/ShopInterface.h"
#include "merge/ShopItem.h"
#include "platform/ui/UI.h"
#include "scenes/MainSceneLinks.h"
#include "scenes/MergeViewScene.h"

namespace mm {

namespace {
class MachineShopCardsTest : public MachineTest {
 protected:
  MachineShopCardsTest() {
    BuildMergeView(scene());
    ConnectMergeViewLinks(SceneContext::Of(scene()));
    GameEvents::Of(scene()).AddNotificationEvent(
        GameEvents::NotificationEvent::Of(this, &MachineShopCardsTest::OnNote));
  }
  ~MachineShopCardsTest() override {
    GameEvents::Of(scene()).RemoveNotificationEvent(
        GameEvents::NotificationEvent::Of(this, &MachineShopCardsTest::OnNote));
  }
  void OnNote(Notification _n) { notes.push_back(_n.message); }

  // Opens the Iron machine at `_level` and its item shop.
  MergeMachine* OpenShop(int _level) {
    SaveData::SaveSet("player_merge_0_level", _level);
    MergeMachine* m = Start(0);
    m->OpenFromWorld();
    Step(2);
    controller()->OpenItemShop();
    Step();
    EXPECT_TRUE(controller()->shop.itemShopOpen);
    return m;
  }
  MergeController* controller() { return Find<MergeController>(); }
  ShopItem* Card(int _tier) {
    GameObject* o = scene().Find("MergeView/ItemShop/Shop/Body/Frame/List/Content/Card " +
                                 std::to_string(_tier) + "/Background");
    EXPECT_NE(o, nullptr) << "card " << _tier;
    return o ? o->GetComponent<ShopItem>() : nullptr;
  }
  // The card's buy button as the player taps it (it asks the open shop first).
  void Buy(int _tier) {
    Card(_tier)->itemBuyButton->Click();
    Step();
  }
  static double Price(int _tier, int _count) {
    return MachineShopRules::ItemPrice(0, _tier, ItemData::GetItem(0, _tier).basePrice, _count);
  }
  // Fills every available cell of the board.
  void Fill(MergeMachine* _m) {
    for (int i = _m->ReturnFreeSlot(); i >= 0; i = _m->ReturnFreeSlot()) Put(_m, i, 0);
    _m->RefreshSaveData();
  }

  std::vector<std::string> notes;
};
}  // namespace

TEST_F(MachineShopCardsTest, CardsOfALevelSixMachineShowTheirTierState) {
  Currency::AddCurrency(CurrencyType::Money, 1e15);
  Currency::AddCurrency(CurrencyType::Gems, 1e6);
  OpenShop(6);
  enum class Shows { Cash, Gems, NotYet, Locked };
  const Shows table[] = {Shows::Cash,   Shows::Cash,   Shows::Cash,   Shows::Gems,  Shows::Gems,
                         Shows::NotYet, Shows::NotYet, Shows::Locked, Shows::Locked};
  for (int t = 0; t < 9; ++t) {
    SCOPED_TRACE("tier " + std::to_string(t));
    ShopItem* card = Card(t);
    ASSERT_NE(card, nullptr);
    const ItemCard item = ItemData::GetItem(0, t);
    switch (table[t]) {
      case Shows::Cash:
        EXPECT_EQ(card->itemCost->text, Currency::ReturnCurrencySuffix(Price(t, 0)));
        EXPECT_EQ(card->currencyGraphic->picture, "icon/cash");
        EXPECT_TRUE(card->itemBuyButton->interactable);
        break;
      case Shows::Gems:
        EXPECT_EQ(card->itemCost->text, std::to_string(Balancing::GetShopGemPrice(t)));
        EXPECT_EQ(card->currencyGraphic->picture, "icon/gem");
        EXPECT_TRUE(card->itemBuyButton->interactable);
        break;
      case Shows::NotYet:
      case Shows::Locked:
        EXPECT_EQ(card->itemCost->text, "lv." + std::to_string(t + 4));
        EXPECT_FALSE(card->itemBuyButton->interactable);
        EXPECT_EQ(card->itemName->text, table[t] == Shows::Locked ? "?????" : item.displayName);
        break;
    }
    if (table[t] == Shows::Cash || table[t] == Shows::Gems) {
      EXPECT_EQ(card->itemName->text, item.displayName);
      EXPECT_EQ(card->itemDiscription->text,
                Currency::ReturnCurrencySuffix(item.sellPrice) + "/sale");
    }
    EXPECT_FALSE(card->rvImage->gameObject()->activeSelf());
  }
  // Too little cash for a card: its button is off until the cash is there.
  Currency::currentCash = Price(1, 0) - 1;
  Step();
  EXPECT_FALSE(Card(1)->itemBuyButton->interactable);
}

TEST_F(MachineShopCardsTest, TheAdvertCardIsFreeAndItsWatchedAdvertDeliversOnce) {
  PlayerStats::showAdvertButtonShop = true;
  Currency::currentCash = ItemData::GetItem(0, 2).basePrice - 1;  // tier 2 is out of reach
  MergeMachine* m = OpenShop(6);
  ShopItem* card = Card(2);
  EXPECT_EQ(card->itemCost->text, "Free");
  EXPECT_TRUE(card->rvImage->gameObject()->activeSelf());
  EXPECT_EQ(card->itemBuyButtonGraphic->picture, card->green);
  EXPECT_EQ(Card(1)->itemCost->text, Currency::ReturnCurrencySuffix(Price(1, 0)))
      << "only the tier four below the level";
  const double cash = Currency::currentCash;
  Buy(2);
  EXPECT_TRUE(card->AdvertPending());
  EXPECT_TRUE(m->drops.multiQueue.empty()) << "nothing until the advert has been watched";
  card->AdvertFinished();
  card->AdvertFinished();  // a reward reported twice
  EXPECT_FALSE(PlayerStats::showAdvertButtonShop) << "the offer is used up";
  EXPECT_FALSE(m->itemBoughtFromAd);
  ASSERT_EQ(m->drops.multiQueue.size(), 1u);
  EXPECT_EQ(m->drops.multiQueue[0].tier, 2);
  EXPECT_FALSE(controller()->shop.itemShopOpen) << "the drop closes the shop";
  RunSeconds(0.5);
  ASSERT_TRUE(m->slots[0]->slotItem);
  EXPECT_EQ(m->slots[0]->slotItem->tier, 2);
  EXPECT_TRUE(m->drops.multiQueue.empty());
  EXPECT_EQ(SavedField(0, 0), 3);
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash);
  EXPECT_EQ(MachineShopRules::PurchaseCount(0, 2), 0) << "an advert purchase is not counted";
}

TEST_F(MachineShopCardsTest, AFullBoardRefusesBothKindsOfPurchaseBeforeAnyCashIsTaken) {
  Currency::AddCurrency(CurrencyType::Money, 1e15);
  MergeMachine* m = OpenShop(6);
  Fill(m);
  const std::string board = SaveData::SaveGetString("player_merge_0");
  const double cash = Currency::currentCash;
  Buy(1);
  controller()->BuySingleItemButton();
  EXPECT_EQ(notes, (std::vector<std::string>{"Not enough space", "Not enough space"}));
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash);
  ASSERT_EQ(controller()->GetDirectBuyIndex(), 1);  // the direct buy sells tier 1 too
  EXPECT_EQ(MachineShopRules::PurchaseCount(0, 1), 0);
  EXPECT_TRUE(m->drops.multiQueue.empty());
  EXPECT_EQ(SaveData::SaveGetString("player_merge_0"), board);
}

TEST_F(MachineShopCardsTest, APurchaseSavesItsPaymentCountAndItemTogether) {
  Currency::AddCurrency(CurrencyType::Money, 1e15);
  MergeMachine* m = OpenShop(6);
  Put(m, 0, 3);
  m->RefreshSaveData();
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    const double cash = Currency::currentCash;
    Buy(1);
    EXPECT_DOUBLE_EQ(Currency::currentCash, cash - Price(1, n));
    EXPECT_EQ(MachineShopRules::PurchaseCount(0, 1), n + 1);
    // The boxed item lands in the first free cell and is in the save already.
    const int cell = 1 + n;
    ASSERT_TRUE(m->slots[static_cast<size_t>(cell)]->slotItem);
    EXPECT_EQ(SavedField(0, cell), 2);
    EXPECT_EQ(SavedWrapper(0, cell), 1);
    EXPECT_EQ(SaveData::SaveGetDouble("currency_money"), Currency::currentCash);
    // The card now asks the next price.
    EXPECT_EQ(Card(1)->itemCost->text, Currency::ReturnCurrencySuffix(Price(1, n + 1)));
  }
  // A gem card takes its gems and leaves the count alone.
  Currency::AddCurrency(CurrencyType::Gems, 1000);
  const double gems = Currency::currentGems;
  Buy(3);
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems - Balancing::GetShopGemPrice(3));
  EXPECT_EQ(MachineShopRules::PurchaseCount(0, 3), 0);
  EXPECT_EQ(SavedField(0, 3), 4);
  // Cards not yet for sale and locked cards sell nothing, even pressed past their disabled
  // buttons.
  const double left = Currency::currentCash;
  const std::string board = SaveData::SaveGetString("player_merge_0");
  for (int tier : {5, 6, 7}) Buy(tier);
  EXPECT_EQ(notes, std::vector<std::string>{"You have not discovered this item"});
  EXPECT_DOUBLE_EQ(Currency::currentCash, left);
  EXPECT_EQ(SaveData::SaveGetString("player_merge_0"), board);
  EXPECT_EQ(MachineShopRules::PurchaseCount(0, 5), 0);
}

TEST_F(MachineShopCardsTest, TheFifteenthPurchaseOpensTheMultiDropOfferFromPlayerLevelFive) {
  struct Offer {
    int amount, machine, tier;
  };
  static std::vector<Offer> offers;
  offers.clear();
  Links<ControllerLinks>().setupMultiDrop.Connect(
      [](int _amount, int _machine, int _tier, bool, MergeMachine*) {
        offers.push_back({_amount, _machine, _tier});
      });
  Currency::AddCurrency(CurrencyType::Money, 1e15);
  PlayerStats::playerLevel = 4;
  SaveData::SaveSet("player_merge_bought_index", 13);
  OpenShop(6);
  Buy(1);
  Buy(1);  // the fifteenth, below level 5: the counter goes on
  EXPECT_TRUE(offers.empty());
  EXPECT_EQ(SaveData::SaveGetInt("player_merge_bought_index"), 15);
  PlayerStats::playerLevel = 5;
  Buy(1);
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].amount, 8);  // five levels above the tier
  EXPECT_EQ(offers[0].machine, 0);
  EXPECT_EQ(offers[0].tier, 1);
  EXPECT_EQ(SaveData::SaveGetInt("player_merge_bought_index"), 0);
  Buy(2);
  EXPECT_EQ(offers.size(), 1u);
  EXPECT_EQ(SaveData::SaveGetInt("player_merge_bought_index"), 1);
}

TEST_F(MachineShopCardsTest, EveryThirdPurchasePutsTheAdvertOfferUp) {
  Currency::AddCurrency(CurrencyType::Money, 1e15);
  OpenShop(6);
  Buy(1);
  Buy(1);
  EXPECT_FALSE(PlayerStats::showAdvertButtonShop);
  Buy(0);
  EXPECT_TRUE(PlayerStats::showAdvertButtonShop);
  EXPECT_EQ(PlayerStats::showAdvertButtonCounter, 0);
  Buy(0);
  EXPECT_EQ(PlayerStats::showAdvertButtonCounter, 0) << "no counting while the offer is up";
}

}  // namespace mm
