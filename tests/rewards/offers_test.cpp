// The offers the claim panel serves: the money box's cash for an advert and the machines'
// sale offer for gems or an advert, each given once (a repeated or late advert reward, a
// second gem tap), and a failed gem payment sent to the cash-redirect pop-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Currency.h"
#include "platform/ui/UI.h"
#include "rewards/CashRedirectUI.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/CoinBoxUI.h"
#include "rewards/MultiDropUI.h"
#include "rewards/NotificationSystem.h"
#include "rewards/RewardGrants.h"
#include "support/InterfaceFixture.h"

namespace mm {
namespace {

std::vector<std::vector<int>> drops;

class Offers : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    drops.clear();
    SetOfflinePrice([](double _seconds) { return _seconds * 2; });
    context().Links<RewardGrants>().giveMultiDrop.Connect([](int _m, int _tier, int _count) {
      drops.push_back({_m, _tier, _count});
    });
  }
  CoinBoxUI& CoinBox() { return *context().Find<CoinBoxUI>(); }
  MultiDropUI& Sale() { return *context().Find<MultiDropUI>(); }
  ClaimPanelUI& Claim() { return *context().Find<ClaimPanelUI>(); }
};

TEST_F(Offers, TheMoneyBoxPaysTenMinutesOnceThroughTheClaimPanel) {
  const double cash = Currency::currentCash;
  CoinBox().TriggerCoinBoxPanel();
  EXPECT_EQ(CoinBox().coinAmount->text, Currency::ReturnCurrencySuffix(1200));
  EXPECT_TRUE(CoinBox().panelOpener->IsOpen() || CoinBox().panelOpener->opening);
  CoinBox().OnRvFinished();
  CoinBox().OnRvFinished();  // the reward reported twice
  EXPECT_EQ(Claim().PendingCount(), 1);
  Seconds(0.5);
  Claim().ClaimReward();
  Seconds(1.5);
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 1200);
  // Closed without watching: a reward arriving afterwards gives nothing.
  CoinBox().TriggerCoinBoxPanel();
  Seconds(0.5);
  CoinBox().PressClose();
  CoinBox().OnRvFinished();
  Seconds(1.5);
  EXPECT_EQ(Claim().PendingCount(), 0);
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 1200);
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 0);
}

TEST_F(Offers, ASaleIsPaidAndGivenOnce) {
  Currency::AddCurrency(CurrencyType::Gems, 10 - Currency::currentGems);
  Sale().SetupMultiDrop(8, 1, 3, false, 1);
  EXPECT_EQ(Sale().multiplierText->text, "x8");
  EXPECT_EQ(Sale().headerText->text, "SALES!");
  EXPECT_FALSE(Sale().closeButton->interactable);
  Seconds(1.7);
  EXPECT_TRUE(Sale().closeButton->interactable);
  Sale().GemButton();
  Sale().GemButton();
  Sale().AdvertSeen();
  EXPECT_DOUBLE_EQ(Currency::currentGems, 6);
  EXPECT_EQ(drops, (std::vector<std::vector<int>>{{1, 3, 8}}));
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 0);
  EXPECT_TRUE(analytics().HasDesign("Monetisation:ItemsOnSale:Gem"));
}

TEST_F(Offers, TooFewGemsOpenTheCashRedirectAndKeepTheOffer) {
  Currency::AddCurrency(CurrencyType::Gems, 3 - Currency::currentGems);
  Sale().SetupMultiDrop(8, 0, 2, false, 0);
  Seconds(0.5);
  Sale().GemButton();
  Seconds(0.5);
  EXPECT_DOUBLE_EQ(Currency::currentGems, 3);
  EXPECT_TRUE(drops.empty());
  EXPECT_TRUE(context().Find<CashRedirectUI>()->panelOpener->IsOpen());
  EXPECT_TRUE(Sale().panelOpener->IsOpen());
  context().Find<CashRedirectUI>()->ClickNo();
  Seconds(0.2);
  const auto& shown = context().Find<NotificationSystem>()->shownMessages;
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "Not enough gems");
}

TEST_F(Offers, TheBackKeyDeclinesAnOfferAndTheQueueMovesOn) {
  Sale().SetupMultiDrop(8, 0, 2, false, 0);
  CoinBox().TriggerCoinBoxPanel();  // waits behind the sale
  Seconds(2);
  Back();
  Seconds(0.5);
  EXPECT_TRUE(drops.empty());
  EXPECT_TRUE(CoinBox().panelOpener->IsOpen());  // the next in the queue
  Back();
  Seconds(0.5);
  EXPECT_FALSE(CoinBox().Offering());
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 0);
}

}  // namespace
}  // namespace mm
