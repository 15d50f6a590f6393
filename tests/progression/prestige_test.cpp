// Prestige: the costs and sale factors of each count, the first prestige's achievement, the
// line reset in its order, the confirmation's refusals (no cash, a machine below the prestige
// level, a second tap), saved counts that cannot be true, and a quit in the middle of a
// prestige, watched through a second look at the save file while the reset runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Currency.h"
#include "core/GameEvents.h"
#include "core/SceneContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/UI.h"
#include "progression/PrestigeLinks.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUI.h"
#include "progression/StatsFixture.h"

namespace mm {

namespace {
// Drives the prestige system and its panel in a bare scene, where small callbacks take the place
// of the production line and write down each reset and notice. SetupUI picks the machine,
// ChoosePrestige checks and pays, and the system then fires the four reset links, which end in the
// lists the tests compare. The machine callback also lowers the level, because the level check
// reads it again on the next tap. The last test leaves this fixture aside and builds its own
// engine on a real directory.
class PrestigeTest : public StatsTest {
 protected:
  PrestigeTest() {
    Scene& scene = NewScene("MainScene");
    system = scene.CreateObject("PrestigeSystem")->AddComponent<PrestigeSystem>();
    ui = scene.CreateObject("PrestigeUI")->AddComponent<PrestigeUI>();
    ui->names = {"Ironclad", "Copperhead", "Goldleaf", "Crystal"};
    ui->multiplierText = scene.CreateObject("Multiplier")->AddComponent<Text>();
    ui->costTexts[0] = scene.CreateObject("Cost")->AddComponent<Text>();
    // Handlers are joined to the links of this scene's context, the same place the system fires
    // them from. All four append to one list, so a changed order shows up as well as a missing
    // reset.
    PrestigeLinks& reset = SceneContext::Of(scene).Links<PrestigeLinks>();
    reset.resetMergeMachine.Connect([this](int) { ResetMachine(); });
    reset.resetExtractor.Connect([this](int) { ResetExtractor(); });
    reset.resetInserter.Connect([this](int) { ResetInserter(); });
    reset.resetExtractorBelt.Connect([this](int) { ResetBelt(); });
    RegisterLines(4);
    GameEvents::Of(scene).AddNotificationEvent(
        GameEvents::NotificationEvent::Of(this, &PrestigeTest::OnNotice));
  }
  // Ignores the index the link passes and lowers the line the panel has selected. A test that
  // relies on the new level must therefore call SetupUI for that machine first.
  void ResetMachine() {
    resets.push_back("machine");
    lines[ui->machineIndex].machineLevel = 0;
  }
  void ResetExtractor() { resets.push_back("extractor"); }
  void ResetInserter() { resets.push_back("inserter"); }
  void ResetBelt() { resets.push_back("belt"); }
  void OnNotice(Notification _n) { notices.push_back(_n.message); }

  PrestigeSystem* system = nullptr;
  PrestigeUI* ui = nullptr;
  std::vector<std::string> resets;
  std::vector<std::string> notices;
};
}  // namespace

TEST_F(PrestigeTest, CostsAndSaleFactorsFollowTheCount) {
  // Each cost is the line's base times count + 1, plus 1: gold at count 2 gives 1e16 x 3 + 1. The
  // factor grows by 3.1 a prestige, so count 2 gives 1 + 2 x 3.1 = 7.2 and the next is 10.3. From
  // 3e16 upward a double can no longer hold the extra 1, so only the iron and copper rows really
  // test it.
  struct Case {
    int machine, count;
    double cost;
    float mod, next;
  } cases[] = {
      {0, 0, 50000000001.0, 1.0f, 4.1f}, {0, 1, 100000000001.0, 4.1f, 7.2f},
      {1, 0, 1e13 + 1, 1.0f, 4.1f},      {2, 2, 3e16 + 1, 7.2f, 10.3f},
      {3, 1, 2e19 + 1, 4.1f, 7.2f},      {7, 1, 2e19 + 1, 4.1f, 7.2f},  // any other: Diamond
  };
  for (const Case& c : cases) {
    // One system serves all the rows, so a count left from the row before must not linger.
    system->ironPrestigeCounter = system->copperPrestigeCounter = 0;
    system->goldPrestigeCounter = system->diamondPrestigeCounter = 0;
    (c.machine == 0   ? system->ironPrestigeCounter
     : c.machine == 1 ? system->copperPrestigeCounter
     : c.machine == 2 ? system->goldPrestigeCounter
                      : system->diamondPrestigeCounter) = c.count;
    EXPECT_EQ(system->GetPrestige(c.machine), c.count) << c.machine;
    EXPECT_DOUBLE_EQ(system->ReturnPrestigeCost(c.machine), c.cost) << c.machine;
    EXPECT_FLOAT_EQ(system->ReturnPrestigeSellMod(c.machine), c.mod) << c.machine;
    EXPECT_FLOAT_EQ(system->ReturnNextPrestigeSellMod(c.machine), c.next) << c.machine;
    // The statistics read the same factor through the scene's context.
    ASSERT_EQ(SceneContext::Of(*system).Find<PrestigeSystem>(), system);
    EXPECT_FLOAT_EQ(PrestigeSystem::SellModOrNeutral(SceneContext::Of(*system), c.machine), c.mod);
  }
  // The text keeps one decimal and drops it when it is zero, so 1.0 reads 1x and not 1.0x.
  EXPECT_EQ(PrestigeUI::MultiplierText(4.1f), "4.1x");
  EXPECT_EQ(PrestigeUI::MultiplierText(1.0f), "1x");
  EXPECT_EQ(PrestigeUI::MultiplierText(10.3f), "10.3x");
}

TEST_F(PrestigeTest, APrestigeResetsTheLineInOrderAndOnlyTheFirstReportsItsAchievement) {
  // Calls the system directly, past the panel's confirmation, so the same machine can be prestiged
  // twice in a row.
  system->PrestigeMachine(1);
  system->PrestigeMachine(1);
  EXPECT_EQ(resets, (std::vector<std::string>{"machine", "extractor", "inserter", "belt", "machine",
                                              "extractor", "inserter", "belt"}));
  EXPECT_EQ(quests, (std::vector<QuestReport>{{1, 33, 1}}));
  EXPECT_EQ(SaveData::SaveGetInt("copper_prestige"), 2);
  // Machine 1 counts under its own key; iron's count must stay untouched.
  EXPECT_EQ(SaveData::SaveGetInt("iron_prestige"), 0);
  // Unlike the achievement, analytics hear of both prestiges: two event names, twice each, make 4.
  int prestigeEvents = 0;
  for (const auto& e : analytics().events)
    if (e.name == "Prestige: player prestige copper" || e.name == "Prestige: copper")
      ++prestigeEvents;
  EXPECT_EQ(prestigeEvents, 4);
}

TEST_F(PrestigeTest, TheTabShowsFromLevelTwentyFourWithTheNextFactorAndPrice) {
  Scene& scene = *engine().activeScene();
  ui->tab = scene.CreateObject("Tab")->AddComponent<RectTransform>();
  lines[0].machineLevel = 23;
  ui->SetupUI(0);
  EXPECT_FALSE(ui->tab->gameObject()->activeSelf());
  // The new level reaches the tab only through another SetupUI call.
  lines[0].machineLevel = 24;
  ui->SetupUI(0);
  EXPECT_TRUE(ui->tab->gameObject()->activeSelf());
  EXPECT_EQ(ui->multiplierText->text, "4.1x");
  EXPECT_EQ(ui->costTexts[0]->text, Currency::ReturnCurrencySuffix(50000000001.0));
}

TEST_F(PrestigeTest, ConfirmationRefusesWithoutCashOrBelowTheLevelAndPaysOnce) {
  lines[0].machineLevel = 24;
  ui->SetupUI(0);
  Currency::currentCash = 50000000000.0;  // one short
  ui->ChoosePrestige();
  EXPECT_EQ(notices, (std::vector<std::string>{"Not enough Money"}));
  EXPECT_DOUBLE_EQ(Currency::currentCash, 50000000000.0);
  EXPECT_EQ(system->GetPrestige(0), 0);
  EXPECT_TRUE(resets.empty());

  // Enough for the second prestige too: after paying 50000000001 there is still more than the
  // 100000000001 it would cost. Cash can therefore not be what refuses the second tap; only the
  // level can.
  Currency::currentCash = 3e11;
  lines[0].machineLevel = 23;
  ui->ChoosePrestige();
  EXPECT_DOUBLE_EQ(Currency::currentCash, 3e11);
  EXPECT_EQ(system->GetPrestige(0), 0);

  lines[0].machineLevel = 24;
  ui->ChoosePrestige();
  ui->ChoosePrestige();  // a second tap: the machine is now below the prestige level
  EXPECT_DOUBLE_EQ(Currency::currentCash, 3e11 - 50000000001.0);
  EXPECT_EQ(system->GetPrestige(0), 1);
  EXPECT_EQ(SaveData::SaveGetInt("iron_prestige"), 1);
  EXPECT_EQ(resets.size(), 4u);
  // No SetupUI call follows the prestige, so the panel must have refreshed itself: at count 1 the
  // next factor is 7.2.
  EXPECT_EQ(ui->multiplierText->text, "7.2x");
}

TEST_F(PrestigeTest, SavedCountsThatCannotBeTrueAreClamped) {
  // Whole numbers are held within 0 to 999, while a value of another type reads as 0; 2.5 is not
  // cut down to 2.
  struct Case {
    PrefValue saved;
    int read;
  } cases[] = {{PrefValue{3}, 3},
               {PrefValue{-5}, 0},
               {PrefValue{2000000000}, 999},
               {PrefValue{std::string("lots")}, 0},
               {PrefValue{2.5f}, 0}};
  for (const Case& c : cases) {
    // Stores each value under its own type, as a damaged save might hold it. The branches need if
    // constexpr, since a string would not compile as an argument to SetInt.
    std::visit(
        [](const auto& _v) {
          using T = std::decay_t<decltype(_v)>;
          if constexpr (std::is_same_v<T, int>) PlayerPrefs::SetInt("gold_prestige", _v);
          if constexpr (std::is_same_v<T, float>) PlayerPrefs::SetFloat("gold_prestige", _v);
          if constexpr (std::is_same_v<T, double>) PlayerPrefs::SetDouble("gold_prestige", _v);
          if constexpr (std::is_same_v<T, std::string>) PlayerPrefs::SetString("gold_prestige", _v);
        },
        c.saved);
    EXPECT_EQ(PrestigeSystem::ReadSavedCount(2), c.read);
  }
  PlayerPrefs::DeleteKey("gold_prestige");
  EXPECT_EQ(PrestigeSystem::ReadSavedCount(2), 0);
}

// A quit in the middle of a prestige: a second store opened on the same file while the reset
// runs must see the save as it was (not paid, not counted); after it, everything at once.
TEST(PrestigeSaveTest, APrestigeLandsInOneCommitWithItsPrice) {
  // This test has no fixture, so the static game state is cleared by hand here and again after the
  // engine has gone.
  StaticState::ResetAll();
  const std::string dir = [] {
    // mkdtemp writes the unique name over the X's, so it needs a buffer it may change.
    std::string pattern = (std::filesystem::temp_directory_path() / "mm-prestige-XXXXXX").string();
    return std::string(mkdtemp(pattern.data()));
  }();
  {
    EngineConfig config;
    config.prefs = PreferencesStore::Open(dir);
    config.services = MakeTestServices();
    Engine engine(std::move(config));
    SaveData::FirstTimeSetup();
    Currency::AddCurrency(CurrencyType::Money, 6e10);
    // Flushes the starting balance to the file; the look during the reset is compared with this
    // state.
    PlayerPrefs::Save();
    struct Line : ProductionLine {
      int level = 24;
      int LineLevelRequirement() const override { return 1; }
      int LineMachineLevel() const override { return level; }
      void LineTiersInProduction(std::vector<int>&) const override {}
      int LineDirectBuyIndex() const override { return 0; }
    } line;
    Scene& scene = engine.CreateScene("MainScene");
    ProductionLine::Register(SceneContext::Of(scene), 0, &line);
    auto* system = scene.CreateObject("PrestigeSystem")->AddComponent<PrestigeSystem>();
    auto* ui = scene.CreateObject("PrestigeUI")->AddComponent<PrestigeUI>();
    // Starts at -2 because a missing key reads as -1: a reset that never ran can thus be told from
    // a save without the key.
    struct Watch {
      std::string dir;
      Line* line;
      int seenCount = -2;
      double seenCash = -2;
      void Reset() {
        // The machine's own reset saves and flushes; neither may reach the file yet.
        SaveData::SaveSet("player_merge_0_level", 0);
        SaveData::SaveGame();
        // The panel reads the level from this line, not from the save, so both have to drop.
        line->level = 0;
        // A separate store sees what the file holds, not what the running game still keeps in
        // memory.
        auto look = PreferencesStore::Open(dir);
        seenCount = look->GetInt("iron_prestige", -1);
        seenCash = look->GetDouble("currency_money", -1);
      }
    } watch{dir, &line};
    SceneContext::Of(*system).Links<PrestigeLinks>().resetMergeMachine.Connect(
        [&watch](int) { watch.Reset(); });
    ui->SetupUI(0);
    ui->ChoosePrestige();
    EXPECT_EQ(watch.seenCount, 0);
    EXPECT_DOUBLE_EQ(watch.seenCash, 6e10);
    EXPECT_EQ(system->GetPrestige(0), 1);
  }
  StaticState::ResetAll();
  // Opened after the engine's scope has ended, so count, price and level must all come from the
  // file.
  auto after = PreferencesStore::Open(dir);
  EXPECT_EQ(after->GetInt("iron_prestige", -1), 1);
  EXPECT_DOUBLE_EQ(after->GetDouble("currency_money", -1), 6e10 - 50000000001.0);
  EXPECT_EQ(after->GetInt("player_merge_0_level", -1), 0);
  // Closes the store before its directory is deleted.
  after.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace mm
