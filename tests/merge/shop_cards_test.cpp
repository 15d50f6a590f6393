// Shop cards: the machine shop catalogue file, the upgrade catalogue's chains, and a card's
// purchase in its two halves (validation by the open shop, then payment and the buy event).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fstream>
#include <sstream>
#include "core/Balancing.h"
#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "merge/MachineShopCatalogue.h"
#include "merge/ShopItem.h"
#include "merge/ShopManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "support/CoreFixture.h"

using namespace mm;

namespace {
// Builds a small shop by hand: a content object, a card template and a ShopManager joined to both.
// The tests fill shopItemData, call SetupShop, and then act on the cards under the content object.
// Purchases and notifications arrive through the scene's events and are recorded in order, so a
// test can check both what was bought and what was refused.
class ShopCards : public CoreTest {
 protected:
  void SetUp() override {
    Scene& scene = engine().CreateScene();
    GameObject* root = scene.CreateObject("Shop");
    content = scene.CreateObject("Content", root);
    content->AddComponent<RectTransform>();
    GameObject* card = scene.CreateObject("CardTemplate", root);
    // The card's first child is both its background and its ShopItem.
    GameObject* body = scene.CreateObject("Background", card);
    body->AddComponent<Image>();
    auto* item = body->AddComponent<ShopItem>();
    item->itemName = scene.CreateObject("Name", body)->AddComponent<Text>();
    item->itemCost = scene.CreateObject("Cost", body)->AddComponent<Text>();
    item->itemBuyButton = scene.CreateObject("Buy", body)->AddComponent<Button>();
    // The template stays inactive, so it is not itself a card on show; it also sits beside the
    // content object and not under it, which keeps it out of ShownNames and Card.
    card->SetActive(false);
    manager = root->AddComponent<ShopManager>();
    manager->cardTemplate = card;
    manager->scrollViewContent = content;
    GameEvents::Of(scene).AddShopEvent(GameEvents::ShopBuyEvent::Of(this, &ShopCards::OnBuy));
    GameEvents::Of(scene).AddNotificationEvent(
        GameEvents::NotificationEvent::Of(this, &ShopCards::OnNote));
  }
  void OnBuy(int _index) { bought.push_back(_index); }
  void OnNote(Notification _n) { notes.push_back(_n.message); }
  // Destroyed cards remain among the children until the frame ends, so they are skipped here;
  // otherwise a rebuilt shop would list old and new cards together.
  std::vector<std::string> ShownNames() const {
    std::vector<std::string> out;
    for (const auto& c : content->children())
      if (!c->destroyed()) out.push_back(c->GetChild(0)->GetComponent<ShopItem>()->itemName->text);
    return out;
  }
  // Counts only live cards, so after a rebuild index 0 is the first new card. Past the last card
  // the result is null.
  ShopItem* Card(int _k) const {
    int k = 0;
    for (const auto& c : content->children())
      if (!c->destroyed() && k++ == _k) return c->GetChild(0)->GetComponent<ShopItem>();
    return nullptr;
  }

  GameObject* content = nullptr;
  ShopManager* manager = nullptr;
  std::vector<int> bought;
  std::vector<std::string> notes;
};

// A card for 100 cogs. With _chained set it depends on the card before it in the list, so the
// order of shopItemData forms the chain.
ShopItemData Upgrade(const std::string& _name, bool _chained) {
  ShopItemData d;
  d.itemName = _name;
  d.itemCost = 100;
  d.currencyType = CurrencyType::Cogs;
  d.RequiresPreviousBought = _chained;
  return d;
}
}  // namespace

TEST_F(ShopCards, ShippedMachineCatalogueHasOneCardPerTierInLineWithTheItemCatalogue) {
  std::ifstream file(std::string(MM_ASSETS_DIR) + "/machineShop.json");
  ASSERT_TRUE(file.good());
  std::stringstream buffer;
  buffer << file.rdbuf();
  const std::string text = buffer.str();
  MachineShopCatalogue::Cards cards;
  std::string error;
  ASSERT_TRUE(MachineShopCatalogue::Parse(text, cards, error)) << error;
  for (int m = 0; m < 4; ++m) {
    // Every discoverable tier has a card of its own, Diamond's last one included.
    ASSERT_GE(static_cast<int>(cards[m].size()), ItemData::GetLastItemIndex(m)) << m;
    for (int t = 0; t <= ItemData::GetLastTierIndex(m); ++t) {
      const ShopItemData& c = cards[m][static_cast<size_t>(t)];
      const ItemCard item = ItemData::GetItem(m, t);
      EXPECT_EQ(c.itemName, item.displayName) << m << "/" << t;
      EXPECT_EQ(c.itemSprite, item.graphic) << m << "/" << t;
      EXPECT_DOUBLE_EQ(c.itemCost, item.basePrice) << m << "/" << t;
      // The gem price depends on the tier alone, so the same tier costs the same gems in all four
      // machines.
      EXPECT_EQ(c.itemCostGems, Balancing::GetShopGemPrice(t)) << m << "/" << t;
    }
  }
}

TEST_F(ShopCards, BrokenCatalogueTextIsRefusedWithAReasonAndChangesNothing) {
  struct Case {
    std::string text, reason;
  };
  const std::string iron =
      R"({"material": "Iron", "cards": [{"name": "A", "cashCost": 1, "gemCost": 2, "picture": "p"}]})";
  // Puts the given Iron entry before three valid machines, so a refusal can only come from that
  // first entry.
  auto four = [&](const std::string& first) {
    return R"({"machines": [)" + first + "," +
           R"({"material": "Copper", "cards": [{"name": "A", "cashCost": 1, "gemCost": 2, "picture": "p"}]},)" +
           R"({"material": "Gold", "cards": [{"name": "A", "cashCost": 1, "gemCost": 2, "picture": "p"}]},)" +
           R"({"material": "Diamond", "cards": [{"name": "A", "cashCost": 1, "gemCost": 2, "picture": "p"}]}]})";
  };
  // Each reason is a fragment the error text must contain. The Gold entry also has no cards, yet
  // the message has to name the wrong material. A gemCost of 2.5 is refused because gem prices are
  // whole numbers.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {R"({"machines": []})", "four machines"},
      {four(R"({"material": "Gold", "cards": []})"), "is not \"Iron\""},
      {four(R"({"material": "Iron", "cards": []})"), "Iron has no cards"},
      {four(
           R"({"material": "Iron", "cards": [{"name": "A", "cashCost": -1, "gemCost": 2, "picture": "p"}]})"),
       "Iron card 0 has a negative"},
      {four(
           R"({"material": "Iron", "cards": [{"name": "A", "cashCost": 1, "gemCost": 2.5, "picture": "p"}]})"),
       "gemCost"},
      {four(R"({"material": "Iron", "cards": [{"cashCost": 1, "gemCost": 2, "picture": "p"}]})"),
       "\"name\""},
  };
  // The wrapper with a valid Iron entry must parse; without this check a mistake in the shared
  // text could make the cases below pass for the wrong reason.
  ASSERT_TRUE([&] {
    MachineShopCatalogue::Cards ok;
    std::string e;
    return MachineShopCatalogue::Parse(four(iron), ok, e);
  }());
  for (const Case& c : cases) {
    // The output starts filled, so a parser that cleared or replaced Iron's cards before finding
    // the error would show up as a changed size.
    MachineShopCatalogue::Cards out = MachineShopCatalogue::BuiltIn();
    const auto before = out[0].size();
    std::string error;
    EXPECT_FALSE(MachineShopCatalogue::Parse(c.text, out, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error << " / " << c.text;
    EXPECT_EQ(out[0].size(), before);
  }
}

TEST_F(ShopCards, UpgradeChainShowsOnlyTheNextCardToBuy) {
  // One digit per card, all 0: nothing has been bought when the shop is set up.
  SaveData::SaveSet(ShopManager::ShopUnlocksKey(ShopManager::Shop::ShopUpgrades),
                    std::string(87, '0'));
  manager->shopType = ShopManager::Shop::ShopUpgrades;
  manager->boostShop = true;
  manager->shopItemData = {Upgrade("A", false), Upgrade("B", true), Upgrade("C", true)};
  Currency::AddCurrency(CurrencyType::Cogs, 1000);
  manager->SetupShop(content);
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"A"});
  for (const char* next : {"B", "C"}) {
    // Calls the paying half directly, as if the shop had approved the purchase. The bought card
    // leaves, so the next one in the chain is again at index 0.
    Card(0)->PassedValidation();
    engine().Frame(0.02);  // the old cards leave at the end of the frame
    EXPECT_EQ(ShownNames(), std::vector<std::string>{next});
  }
  Card(0)->PassedValidation();
  engine().Frame(0.02);
  // With C bought no card is left, and the shop shows an empty list.
  EXPECT_TRUE(ShownNames().empty());
  // The event carries the place in shopItemData, not the place on screen, which was 0 for all
  // three purchases.
  EXPECT_EQ(bought, (std::vector<int>{0, 1, 2}));
  // Three cards at 100 each: 1000 - 300 = 700.
  EXPECT_DOUBLE_EQ(Currency::currentCogs, 700);
}

TEST_F(ShopCards, ACardIsPaidOnceAndARefusalChangesNothing) {
  ShopItemData gems;
  gems.itemName = "Gem pack";
  gems.itemCostGems = 50;
  gems.currencyType = CurrencyType::Gems;
  manager->shopType = ShopManager::Shop::ShopUpgrades;
  manager->shopItemData = {gems};
  manager->SetupShop(content);
  ShopItem* card = Card(0);
  ASSERT_NE(card, nullptr);
  Currency::AddCurrency(CurrencyType::Gems, 40);
  // The button's state follows the balance only when Update runs, so the test calls it by hand
  // after each change of gems.
  card->Update();
  EXPECT_FALSE(card->itemBuyButton->interactable);  // 50 gems cannot be afforded
  // The payment checks the balance again for itself and does not rely on the disabled button: 40
  // gems against 50 give a note, no buy event and no charge.
  card->PassedValidation();
  EXPECT_EQ(notes, std::vector<std::string>{"Not enough Gems"});
  EXPECT_TRUE(bought.empty());
  EXPECT_DOUBLE_EQ(Currency::currentGems, 40);

  // 40 + 20 = 60 gems, enough for one pack but not for two.
  Currency::AddCurrency(CurrencyType::Gems, 20);
  card->Update();
  EXPECT_TRUE(card->itemBuyButton->interactable);
  // The buy button only asks for validation; with no shop listening nothing is paid.
  card->itemBuyButton->Click();
  EXPECT_TRUE(bought.empty());
  card->PassedValidation();
  EXPECT_EQ(bought, std::vector<int>{0});
  // 60 - 50 = 10, so the click before took nothing and the validated purchase was charged once.
  EXPECT_DOUBLE_EQ(Currency::currentGems, 10);
  EXPECT_EQ(card->itemCost->text, "50");
}
