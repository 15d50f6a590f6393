// Currencies: balances move and are written to the save, cash earned counts for the quests and
// the all-time total, listeners hear every change, refusals change nothing, and amounts are
// shortened the way the top bar shows them.
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "core/NumberFormat.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "support/CoreFixture.h"

namespace mm {
namespace {

// Drives the static Currency balances and judges each call by its traces: the balance fields, the
// saved rows, the error messages, and the two vectors filled by the listeners. The constructor
// first writes a new save, then loads the balances from it, since a missing row reads as 0 and
// logs an error. It then hooks up both listeners, so every fixture test starts with them attached
// and both vectors empty. The plain tests at the end check only how numbers become text and need
// none of this setup.
class CurrencyTest : public CoreTest {
 public:
  CurrencyTest() {
    SaveData::FirstTimeSetup();
    Currency::LoadSaveData();
    Currency::AddCashEditListener(Currency::OnCashEdit::Of(this, &CurrencyTest::OnCashEdit));
    QuestManager::ListenForCashEarned();
    // Cash earned is reported to the running scene's quests: the test listens in its scene.
    Scene& scene = engine().CreateScene("MainScene");
    QuestManager::AddQuestEvent(SceneContext::Of(scene),
                                QuestManager::QuestProgressEvent::Of(this, &CurrencyTest::OnQuest));
  }
  void OnCashEdit(double _amount) { cashEdits.push_back(_amount); }
  void OnQuest(int _type, int _questID, double _amount) {
    quests.emplace_back(_type, _questID, _amount);
  }

  std::vector<double> cashEdits;
  std::vector<std::tuple<int, int, double>> quests;
};

TEST_F(CurrencyTest, ANewSaveStartsWithTwentyThousandCash) {
  EXPECT_EQ(Currency::currentCash, 20000);
  EXPECT_EQ(Currency::currentGems, 0);
  EXPECT_EQ(Currency::currentCogs, 0);
  EXPECT_EQ(Currency::allTimeEarnings, 0);
}

TEST_F(CurrencyTest, ABalanceThatIsNotAFiniteNumberOfZeroOrMoreReadsAsZero) {
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {"missing", [this] { store().DeleteKey("currency_money"); }},
      {"a string", [] { SaveData::SaveSet("currency_money", "12"); }},
      {"negative", [] { SaveData::SaveSet("currency_money", -1.0); }},
      {"not a number", [nan] { SaveData::SaveSet("currency_money", nan); }},
      {"infinite", [inf] { SaveData::SaveSet("currency_money", inf); }},
      {"minus infinity", [inf] { SaveData::SaveSet("currency_money", -inf); }},
  };
  // A second, valid row shows that one damaged balance is replaced alone and the load goes on.
  SaveData::SaveSet("currency_gems", 7.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::SaveSet("currency_money", 20000.0);
    c.damage();
    const size_t events = ErrorMessages().size();
    Currency::LoadSaveData();
    EXPECT_EQ(Currency::currentCash, 0);
    EXPECT_EQ(Currency::currentGems, 7);  // the others read as they are
    EXPECT_EQ(Currency::allTimeEarnings, 0);
    // Stops here if nothing was logged, because back() on an empty list is undefined.
    ASSERT_EQ(ErrorMessages().size(), events + 1);
    EXPECT_NE(ErrorMessages().back().find("currency_money"), std::string::npos);
  }
}

// The store keeps ints and floats for other keys; a balance row tagged with either is a
// number all the same, and reading it as 0 would let the next earning overwrite it.
TEST_F(CurrencyTest, ABalanceRowOfAnyNumberKindReadsAsItsValue) {
  struct Case {
    const char* what;
    std::function<void()> write;
    double expected;
  };
  // 1234.5 has an exact float form, so the float row can be compared for equality after widening
  // to double.
  const std::vector<Case> cases = {
      {"a double", [] { SaveData::SaveSet("currency_money", 1234.5); }, 1234.5},
      {"a float", [] { SaveData::SaveSet("currency_money", 1234.5f); }, 1234.5},
      {"an int", [] { SaveData::SaveSet("currency_money", 5); }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.write();
    const size_t events = ErrorMessages().size();
    Currency::LoadSaveData();
    EXPECT_EQ(Currency::currentCash, c.expected);
    EXPECT_EQ(ErrorMessages().size(), events);
    // The next earning adds to it instead of starting from nothing.
    Currency::AddCurrency(CurrencyType::Money, 10);
    EXPECT_EQ(SaveData::SaveGetDouble("currency_money"), c.expected + 10);
  }
}

TEST_F(CurrencyTest, AmountsThatAreNotFiniteAndNegativeTakesAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Currency::AddCurrency(CurrencyType::Gems, 5);
  // The 20000 already held is far below the rounding step at this size, so the sum stays exactly
  // the largest double and finite. The last case adds the same amount again, which would overflow
  // to infinity.
  Currency::AddCurrency(CurrencyType::Money, std::numeric_limits<double>::max());  // lands
  cashEdits.clear();
  struct Case {
    const char* what;
    std::function<bool()> act;  // true when the call reported success
  };
  const std::vector<Case> cases = {
      {"take NaN gems", [nan] { return Currency::TakeCurrency(CurrencyType::Gems, nan); }},
      {"take infinite cash", [inf] { return Currency::TakeCurrency(CurrencyType::Money, inf); }},
      {"take negative cash", [] { return Currency::TakeCurrency(CurrencyType::Money, -50); }},
      {"take negative cogs", [] { return Currency::TakeCurrency(CurrencyType::Cogs, -1); }},
      {"add NaN cash",
       [nan] {
         // AddCurrency gives no verdict here, so the lambda returns false to fit the table; the
         // refusal is judged by the unchanged state below.
         Currency::AddCurrency(CurrencyType::Money, nan);
         return false;
       }},
      {"add infinite gems",
       [inf] {
         Currency::AddCurrency(CurrencyType::Gems, inf);
         return false;
       }},
      {"add cash past the largest number",
       [] {
         Currency::AddCurrency(CurrencyType::Money, std::numeric_limits<double>::max());
         return false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double cash = Currency::currentCash, gems = Currency::currentGems,
                 earned = Currency::allTimeEarnings;
    const auto before = Snapshot();
    const size_t events = ErrorMessages().size(), edits = cashEdits.size();
    EXPECT_FALSE(c.act());
    // Each of these refusals logs exactly one message and leaves the snapshot, the balances, the
    // earnings total and the listener untouched.
    EXPECT_EQ(ErrorMessages().size(), events + 1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Currency::currentCash, cash);
    EXPECT_EQ(Currency::currentGems, gems);
    EXPECT_EQ(Currency::allTimeEarnings, earned);
    EXPECT_EQ(cashEdits.size(), edits);
  }
  EXPECT_TRUE(std::isfinite(Currency::currentCash));
  EXPECT_TRUE(std::isfinite(Currency::allTimeEarnings));
  // Nothing was poisoned: a take larger than the balance is still refused.
  EXPECT_EQ(Currency::currentGems, 5);
  // A NaN balance would compare false with any amount, so a check such as balance < amount would
  // let this take through.
  EXPECT_FALSE(Currency::TakeCurrency(CurrencyType::Gems, 6));
}

TEST_F(CurrencyTest, EarningCashCountsForQuestsAndTheAllTimeTotal) {
  Currency::AddCurrency(CurrencyType::Money, 100);
  EXPECT_EQ(Currency::currentCash, 20100);
  EXPECT_EQ(Currency::allTimeEarnings, 100);
  EXPECT_EQ(SaveData::SaveGetDouble("currency_money"), 20100);
  EXPECT_EQ(SaveData::SaveGetDouble("all_time_earnings"), 100);
  using Q = std::tuple<int, int, double>;
  // One earning raises four events of type 1, for quests 25 to 28 in that order, each with the
  // full amount.
  EXPECT_EQ(quests, (std::vector<Q>{{1, 25, 100}, {1, 26, 100}, {1, 27, 100}, {1, 28, 100}}));
  EXPECT_EQ(cashEdits, std::vector<double>{100});

  // Spending lowers only the balance, and the listener hears the positive amount taken.
  EXPECT_TRUE(Currency::TakeCurrency(CurrencyType::Money, 100));
  EXPECT_EQ(Currency::currentCash, 20000);
  EXPECT_EQ(Currency::allTimeEarnings, 100);
  EXPECT_EQ(SaveData::SaveGetDouble("currency_money"), 20000);
  EXPECT_EQ(cashEdits, (std::vector<double>{100, 100}));
  EXPECT_EQ(quests.size(), 4u);
}

TEST_F(CurrencyTest, GemsAndCogsHaveTheirOwnKeys) {
  Currency::AddCurrency(CurrencyType::Gems, 10);
  Currency::AddCurrency(CurrencyType::Cogs, 3);
  EXPECT_EQ(SaveData::SaveGetDouble("currency_gems"), 10);
  EXPECT_EQ(SaveData::SaveGetDouble("currency_gears"), 3);
  EXPECT_TRUE(Currency::TakeCurrency(CurrencyType::Gems, 4));
  EXPECT_EQ(SaveData::SaveGetDouble("currency_gems"), 6);
  EXPECT_EQ(SaveData::SaveGetDouble("currency_money"), 20000);
  EXPECT_EQ(Currency::allTimeEarnings, 0);
  EXPECT_TRUE(quests.empty());
  // Despite its name the cash listener hears gems and cogs too. The event carries no currency, and
  // the 4 is gems taken, reported as a positive amount.
  EXPECT_EQ(cashEdits, (std::vector<double>{10, 3, 4}));
}

TEST_F(CurrencyTest, TakingTheWholeBalanceWorksAndMoreIsRefused) {
  EXPECT_TRUE(Currency::CanAfford(CurrencyType::Money, 20000));
  EXPECT_FALSE(Currency::CanAfford(CurrencyType::Money, 20000.5));
  EXPECT_FALSE(Currency::TakeCurrency(CurrencyType::Money, 20000.5));
  EXPECT_EQ(Currency::currentCash, 20000);
  EXPECT_TRUE(cashEdits.empty());

  EXPECT_TRUE(Currency::TakeCurrency(CurrencyType::Money, 20000));
  EXPECT_EQ(Currency::currentCash, 0);
  EXPECT_FALSE(Currency::TakeCurrency(CurrencyType::Gems, 1));
  EXPECT_EQ(cashEdits, std::vector<double>{20000});
}

TEST_F(CurrencyTest, AValueThatIsNoCurrency) {
  const auto bogus = static_cast<CurrencyType>(7);
  EXPECT_FALSE(Currency::CanAfford(bogus, 0));
  EXPECT_FALSE(Currency::TakeCurrency(bogus, 0));
  auto before = Snapshot();
  Currency::AddCurrency(bogus, 5);  // changes no balance, still tells the listeners
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(cashEdits, std::vector<double>{5});
  EXPECT_EQ(Currency::ReturnCurrencyGraphic(bogus), "");
}

TEST_F(CurrencyTest, AListenerRemovesItselfByBuildingTheSameListener) {
  // Listeners are matched by object and method, not by identity, so the one built here equals the
  // one added in the constructor. Without that match the removal would leave it attached.
  Currency::RemoveCashEditListener(Currency::OnCashEdit::Of(this, &CurrencyTest::OnCashEdit));
  Currency::AddCurrency(CurrencyType::Money, 1);
  EXPECT_TRUE(cashEdits.empty());
}

TEST_F(CurrencyTest, TheComponentReloadsTheBalancesWhenItWakes) {
  // Written straight to the save, so currentGems keeps its old 0 until something loads the
  // balances.
  SaveData::SaveSet("currency_gems", 42.0);
  Scene& scene = engine().CreateScene("MainScene");
  scene.CreateObject("Currency")->AddComponent<Currency>();
  EXPECT_EQ(Currency::currentGems, 42);
}

TEST_F(CurrencyTest, BalanceTextsAndPictures) {
  Currency::currentCash = 1234567;
  Currency::currentGems = 50;
  Currency::currentCogs = 7;
  EXPECT_EQ(Currency::ReturnCurrencySuffix(CurrencyType::Money), "1,235k");
  EXPECT_EQ(Currency::ReturnCurrencySuffix(CurrencyType::Gems), "50");
  EXPECT_EQ(Currency::ReturnCurrencySuffix(CurrencyType::Cogs), "7");
  // The picture lookup has no such fallback: it answers an unknown type with an empty string.
  EXPECT_EQ(Currency::ReturnCurrencySuffix(static_cast<CurrencyType>(9)),
            "7");  // anything else: cogs
  EXPECT_EQ(Currency::ReturnCurrencyGraphic(CurrencyType::Money), "icon/cash");
  EXPECT_EQ(Currency::ReturnCurrencyGraphic(CurrencyType::Gems), "icon/gem");
  EXPECT_EQ(Currency::ReturnCurrencyGraphic(CurrencyType::Cogs), "icon/cog");
}

// The unit is picked from the value before rounding, so that about 1,000 or more of it are shown:
// 5e9 becomes 5,000M, not 5B, and amounts under a million stay in full. Because rounding comes
// later, 999,999,999 is still counted in k; 999,999.999 then rounds up to 1,000,000k instead of
// moving on to 1,000M.
TEST(CurrencySuffixTest, ShortTexts) {
  const double inf = std::numeric_limits<double>::infinity();
  // Halves go away from zero in both directions, so 0.5 gives 1 and -2.5 gives -3. The long row
  // for -1e30 is the exact value of the nearest double, not a rounding slip.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},
      {950, "950"},
      {999'999, "999,999"},
      {999'999.4, "999,999"},
      {12'345.5, "12,346"},  // halves away from zero
      {0.5, "1"},
      {999'999.5, "1,000,000"},  // still below a million: no suffix, one digit more
      {1'000'000, "1,000k"},
      {12'345'678, "12,346k"},
      {999'999'999, "1,000,000k"},  // rounding adds the seventh digit
      {5e9, "5,000M"},
      {1.5e12, "1,500B"},
      {1e15, "1,000T"},
      {1e21, "1,000E"},
      {2.5e23, "250,000E"},
      {1e24, "1.00e+024"},  // past the last suffix: scientific
      {1.234e30, "1.23e+030"},
      {1e300, "1.00e+300"},
      {-0.4, "0"},  // never "-0"
      {-2.5, "-3"},
      {-950, "-950"},
      {-1'234'567.8, "-1,234,568"},  // negatives are always shown in full
      {-1e30, "-1,000,000,000,000,000,019,884,624,838,656"},
      {std::nan(""), "NaN"},
      {inf, "\u221E"},
      {-inf, "-\u221E"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Currency::ReturnCurrencySuffix(value), text);
  }
}

TEST(NumberFormatTest, ScientificAcrossTheRange) {
  // Exponents have at least three digits. A mantissa that rounds up to 10 must carry into the
  // exponent: 9.9951e25 would read 10.00e+025 and becomes 1.00e+026, while 9.994e25 stays at 9.99.
  // The ends of the range are covered too, from the smallest subnormal, 4.94e-324, to the largest
  // double.
  const std::pair<double, const char*> cases[] = {
      {-1.234e24, "-1.23e+024"}, {9.9951e25, "1.00e+026"},
      {9.994e25, "9.99e+025"},   {1.7976931348623157e308, "1.80e+308"},
      {5e-7, "5.00e-007"},       {0, "0.00e+000"},
      {4.9e-324, "4.94e-324"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatScientific(value), text) << value;

  // Across the whole range of huge balances, the same three digits as exact formatting.
  double value = 1e24;
  // Each step multiplies by 1.0353, about 66 steps per power of ten, so the mantissas are spread
  // widely and 1e300 is reached after some 18,300 of the 20,000 rounds.
  for (int i = 0; i < 20000; ++i, value *= 1.0353) {
    char exact[40];
    std::snprintf(exact, sizeof(exact), "%.2e", value);
    std::string expected(exact);
    // snprintf writes at least two exponent digits and FormatScientific three, so a zero is
    // inserted after the sign when only two follow it: 1.00e+24 has 8 characters with e at 4, and
    // 8 - 4 - 2 = 2 gives 1.00e+024. From 1e100 on nothing is inserted.
    expected.insert(expected.find('e') + 2, expected.size() - expected.find('e') - 2 < 3 ? 1 : 0,
                    '0');
    ASSERT_EQ(FormatScientific(value), expected) << value;
    // Restarts well before the largest double, so value cannot reach infinity. The new start
    // depends on i, so the second pass runs over other mantissas than the first.
    if (value > 1e300) value = 1e24 * (1 + i * 1e-4);
  }
}

}  // namespace
}  // namespace mm
