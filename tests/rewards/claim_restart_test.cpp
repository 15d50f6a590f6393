// A reward on the claim panel when the game stops is given exactly once: offered again at the
// next start when it was not claimed, never again when it was. The saved list read back entry
// by entry; claims kept by the panel against claims whose giver keeps its own record; the
// orderly quit that pays the level-up gems; and cash and gems in the balance (and the save)
// from the moment of the claim while their shower is still in the air.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/SpriteGun.h"
#include "factory/VFXManager.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/CoinBoxUI.h"
#include "rewards/RewardGrants.h"
#include "rewards/SavedClaims.h"
#include "support/InterfaceFixture.h"

namespace mm {
namespace {

TEST(SavedClaimText, ReadsWhatItWroteAndLeavesOutWhatIsNotAClaim) {
  struct Case {
    const char* text;
    size_t claims;
    int skipped;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"0:1250:1;1:3:2", 2, 0},
      {"0:0.1:1", 1, 0},
      {"3:1:0;9:1:0", 2, 0},      // golden boxes, spins
      {"1:3:77", 1, 0},           // an unknown source reads as Unknown
      {"8:1:0", 0, 1},            // a production slot only informs
      {"12:5:0", 0, 1},           // no such kind
      {"0:-5:1", 0, 1},           // a negative amount
      {"0:nan:1;0:inf:1", 0, 2},  // amounts that are not numbers
      {"0:1e301:1", 0, 1},        // past any usable amount
      {"0:12x:1;1:3", 0, 2},      // garbage, a missing field
      {"0:5:1;;1:3:2", 2, 1},     // an empty entry between two good ones
      {"-1:5:1", 0, 1},
  };
  for (const Case& c : cases) {
    int skipped = -1;
    const std::vector<SavedClaim> claims = SavedClaims::Decode(c.text, skipped);
    EXPECT_EQ(claims.size(), c.claims) << c.text;
    EXPECT_EQ(skipped, c.skipped) << c.text;
  }
  int skipped = -1;
  const std::vector<SavedClaim> in = {
      {RewardType::Coins, 1234.5678901234567, ClaimSource::MoneyBox},
      {RewardType::Gems, 3, ClaimSource::LevelUp}};
  const std::vector<SavedClaim> out = SavedClaims::Decode(SavedClaims::Encode(in), skipped);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(skipped, 0);
  EXPECT_EQ(out[0].amount, in[0].amount) << "the amount in full";
  EXPECT_EQ(out[0].source, ClaimSource::MoneyBox);
  EXPECT_EQ(out[1].kind, RewardType::Gems);
  EXPECT_EQ(SavedClaims::Decode("1:3:77", skipped)[0].source, ClaimSource::Unknown);
}

class ClaimRestart : public InterfaceTest {
 protected:
  void SetUp() override {
    SaveData::FirstTimeSetup();
    Currency::LoadSaveData();
    InterfaceTest::SetUp();
    SetOfflinePrice([](double _seconds) { return _seconds * 2; });
  }
  // The game dies (no quit path) and starts again on the same save: the balances are read
  // back from it, as the boot does.
  void Kill() {
    Build();
    Currency::LoadSaveData();
    Seconds(0.5);
  }
  ClaimPanelUI& Panel() { return *context().Find<ClaimPanelUI>(); }
  void Claim() {
    Panel().ClaimReward();
    Seconds(1.5);
  }
  void Hand(RewardType _type, double _amount, ClaimSource _source) {
    Reward r;
    r.SetupReward(_type, _amount, Vec3{}, true);
    r.source = _source;
    r.GiveReward(context());
  }
};

TEST_F(ClaimRestart, AWaitingClaimIsOfferedAgainAfterAKillAndPaidOnce) {
  struct Case {
    RewardType type;
    double amount;
    ClaimSource source;
    const char* line;
  };
  const Case cases[] = {
      {RewardType::Coins, 1200, ClaimSource::MoneyBox, "+1,200"},
      {RewardType::Gems, 3, ClaimSource::LevelUp, "x3"},
      {RewardType::Cogs, 4, ClaimSource::Unknown, "+4"},
  };
  for (const Case& c : cases) {
    const double cash = Currency::currentCash, gems = Currency::currentGems,
                 cogs = Currency::currentCogs;
    Hand(c.type, c.amount, c.source);
    Seconds(0.5);
    Kill();
    ASSERT_EQ(Panel().PendingCount(), 1) << c.line;
    EXPECT_TRUE(Panel().IsShowing());
    EXPECT_EQ(Panel().amountText->text, c.line);
    EXPECT_EQ(Panel().PendingRewards()[0].source, c.source);
    Claim();
    EXPECT_DOUBLE_EQ(Currency::currentCash + Currency::currentGems + Currency::currentCogs,
                     cash + gems + cogs + c.amount)
        << c.line;
    Kill();
    EXPECT_EQ(Panel().PendingCount(), 0) << "claimed: never offered again";
    EXPECT_DOUBLE_EQ(Currency::currentCash + Currency::currentGems + Currency::currentCogs,
                     cash + gems + cogs + c.amount);
  }
}

TEST_F(ClaimRestart, TheMoneyBoxsAdvertCashWaitsThroughAKill) {
  const double cash = Currency::currentCash;
  context().Find<CoinBoxUI>()->TriggerCoinBoxPanel();
  Seconds(0.5);
  context().Find<CoinBoxUI>()->OnRvFinished();  // watched; the claim panel is next
  Kill();
  ASSERT_EQ(Panel().PendingCount(), 1);
  EXPECT_DOUBLE_EQ(Panel().toGive.Amount(), 1200);
  Claim();
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 1200);
}

TEST_F(ClaimRestart, ClaimsWaitingBehindEachOtherComeBackInOrderAndInformingOnesDoNot) {
  Hand(RewardType::Gems, 3, ClaimSource::LevelUp);
  Hand(RewardType::productionSlot, 1, ClaimSource::Unknown);  // only informs
  Hand(RewardType::Coins, 50, ClaimSource::MoneyBox);
  // A giver with a record of its own (a quest's claimed flag) offers it again itself.
  Reward quest;
  quest.SetupReward(RewardType::Coins, 7, Vec3{}, false);
  Panel().SetupClaimPanel(quest, Action(), [] {});
  Seconds(0.5);
  Claim();  // the gems
  Kill();
  const std::vector<Reward> back = Panel().PendingRewards();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Type(), RewardType::Coins);
  EXPECT_DOUBLE_EQ(back[0].Amount(), 50);
}

TEST_F(ClaimRestart, AnOrderlyQuitPaysTheLevelUpGemsOnceAndKeepsTheOtherClaims) {
  const double gems = Currency::currentGems, cash = Currency::currentCash;
  Hand(RewardType::Gems, 3, ClaimSource::LevelUp);
  Hand(RewardType::Coins, 50, ClaimSource::MoneyBox);
  Seconds(0.5);
  EXPECT_DOUBLE_EQ(Panel().SettleAtQuit(ClaimSource::LevelUp), 3);
  EXPECT_DOUBLE_EQ(Panel().SettleAtQuit(ClaimSource::LevelUp), 0) << "settled once";
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_gems", 0), gems + 3);
  Panel().ClaimReward();  // the gems on show were settled: pressing claim pays nothing more
  Kill();
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 3);
  ASSERT_EQ(Panel().PendingCount(), 1);
  EXPECT_EQ(Panel().toGive.Type(), RewardType::Coins);
  Claim();
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 50);
}

TEST_F(ClaimRestart, AnUnreadableSavedListKeepsWhatReadsAndSaysSo) {
  SaveData::SaveSet(SavedClaims::KEY, "1:5:2;zz;0:-1:1");
  Kill();
  ASSERT_EQ(Panel().PendingCount(), 1);
  EXPECT_DOUBLE_EQ(Panel().toGive.Amount(), 5);
  EXPECT_FALSE(ErrorMessages().empty());
  EXPECT_EQ(SaveData::SaveGetString(SavedClaims::KEY), "1:5:2");
}

// Cash and gems claimed while their shower flies: in the balance and the save at the claim,
// never credited again when the sprites land, kept by a kill before they do.
TEST_F(ClaimRestart, ClaimedCurrencyIsSavedBeforeItsShowerLands) {
  struct Case {
    RewardType type;
    double amount;
    double* balance;
    const char* key;
  };
  const Case cases[] = {{RewardType::Coins, 500, &Currency::currentCash, "currency_money"},
                        {RewardType::Gems, 3, &Currency::currentGems, "currency_gems"}};
  for (const Case& c : cases) {
    VFXManager* vfx = scene().CreateObject("VFXManager")->AddComponent<VFXManager>();
    GameObject* counter = scene().CreateObject("Counter");
    counter->transform.localPosition = {0, 6, 0};
    vfx->coinGun->targetTransform = counter;
    vfx->gemGun->targetTransform = counter;
    Frames(1);
    const double before = *c.balance;
    Hand(c.type, c.amount, ClaimSource::Unknown);
    Seconds(0.5);
    Panel().ClaimReward();
    Frames(2);
    SpriteGun* gun = c.type == RewardType::Coins ? vfx->coinGun : vfx->gemGun;
    ASSERT_GT(gun->travelTime, 0.3f);
    EXPECT_DOUBLE_EQ(*c.balance, before + c.amount) << c.key;
    EXPECT_DOUBLE_EQ(store().GetDouble(c.key, 0), before + c.amount) << c.key;
    Seconds(3);  // the sprites land
    EXPECT_DOUBLE_EQ(*c.balance, before + c.amount) << c.key << ": credited once";

    Hand(c.type, c.amount, ClaimSource::Unknown);
    Seconds(0.5);
    Panel().ClaimReward();
    Frames(2);
    Kill();  // the sprites never land
    EXPECT_DOUBLE_EQ(*c.balance, before + 2 * c.amount) << c.key;
    EXPECT_EQ(Panel().PendingCount(), 0);
  }
}

}  // namespace
}  // namespace mm
