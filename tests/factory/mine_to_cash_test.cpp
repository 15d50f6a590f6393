// The road of one good through the main scene, headless, from a fresh save: the Iron drill
// mines, the extractor belt carries the goods to the line's machine, the player merges two and
// puts the result into production, the copies ride the shop belt, the loading arm swings them
// into the shop and the cash rises by the sale value. Every frame checks that no good has two
// holders. Then the player buys a drill level, an arm level and a store level through the
// panels with scripted taps, and a rebuilt scene reads all three back from the save.
//
// The merge machines are not on this branch yet: a stand-in machine takes the goods at the end
// of the extractor belt, merges the first pair and produces copies of the result at the
// catalogue's pace. The real machine replaces it through the same belt ports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Script.h"
#include "core/ItemData.h"
#include "factory/Extractor.h"
#include "factory/FloorInvariants.h"
#include "factory/ShopFixture.h"
#include "platform/time/Time.h"
#include "scenes/MainScene.h"

namespace mm {
namespace {

// Takes the line's goods, merges the first two of one tier and produces copies of the result.
class StandInMachine : public MachineIntake {
 public:
  explicit StandInMachine(int _line) : line_(_line) { BeltPorts::SetIntake(_line, this); }
  ~StandInMachine() override { BeltPorts::ClearIntake(line_, this); }

  bool IntakeOpen() const override { return true; }
  bool OfferGood(BeltGood* _good) override {
    if (board_.size() >= 8) return false;
    _good->GoodObject()->SetActive(false);
    board_.push_back(_good);
    ++taken;
    return true;
  }
  Vec3 IntakePoint() const override { return {}; }

  // The player's drag: two goods of the same tier become one of the next, which goes into a
  // production slot.
  bool MergeAndProduce() {
    for (size_t a = 0; a < board_.size(); ++a)
      for (size_t b = a + 1; b < board_.size(); ++b)
        if (board_[a]->GoodTier() == board_[b]->GoodTier()) {
          producing = board_[a]->GoodTier() + 1;
          BeltPorts::Maker()->DestroyGood(board_[b]);
          BeltPorts::Maker()->DestroyGood(board_[a]);
          board_.erase(board_.begin() + static_cast<long>(b));
          board_.erase(board_.begin() + static_cast<long>(a));
          return true;
        }
    return false;
  }

  // One frame of the production slot.
  void Produce(float _dt) {
    if (producing < 0) return;
    ShopBeltPort* belt = BeltPorts::ShopBelt(line_);
    if (!belt || belt->IsBeltFull()) return;
    timer_ += _dt * PlayerStats::ReturnProductionRate();
    if (timer_ < ItemData::ReturnItemProductionTime(line_, producing)) return;
    timer_ = 0;
    belt->AttachItem(BeltPorts::Maker()->MakeGood(line_, producing, false, {}));
    ++copies;
  }

  int producing = -1;
  int taken = 0;
  int copies = 0;

 private:
  int line_;
  std::vector<BeltGood*> board_;
  float timer_ = 0;
};

class MineToCashTest : public ShopTest {
 protected:
  MineToCashTest() {
    PlayerStats::SetupPlayerStats();
    scene_ = &NewMainScene();
  }

  Scene& NewMainScene() {
    Scene& s = engine().CreateScene("MainScene");
    BuildMainScene(s);
    engine().Frame(0);
    return s;
  }

  // One frame, then the ownership check: every good of the floor has exactly one holder.
  void Step(StandInMachine* _machine = nullptr) {
    if (_machine) _machine->Produce(1.0f / 30);
    engine().Frame(1.0 / 30);
    ASSERT_EQ(FloorInvariants::Check(*scene_), "") << "at frame " << Time::frameCount();
  }

  // Plays a script of taps, as a player would, until its last line has run.
  void Play(const std::string& _script, double _seconds) {
    std::string error;
    auto lines = ParseScript(_script, error);
    ASSERT_TRUE(lines) << error;
    // Script times count from now.
    for (ScriptLine& l : *lines) l.time += engine().time().time;
    ScriptPlayer player(std::move(*lines));
    const double end = engine().time().time + _seconds;
    while (engine().time().time < end) {
      ASSERT_TRUE(player.Apply(engine(), error)) << error;
      Step();
    }
  }

  template <class T>
  T* Component(const std::string& _name) {
    GameObject* o = scene_->Find(_name);
    return o ? o->GetComponent<T>() : nullptr;
  }

  Scene* scene_ = nullptr;
};

TEST_F(MineToCashTest, AGoodTravelsFromTheMineToCashAndTheLevelsSurviveAReload) {
  StandInMachine machine(0);
  Inserter* arm = Component<Inserter>("InserterIron");
  ASSERT_NE(arm, nullptr);
  ASSERT_NE(FactoryShop::instance, nullptr);
  // The income estimate reads the arm's speed.
  EXPECT_EQ(Component<PlayerStats>("GameManager")->inserterAnimators[0], arm->armAnimation);

  // Two goods mined and carried into the machine.
  for (int f = 0; f < 30 * 120 && machine.taken < 2; ++f) Step();
  ASSERT_EQ(machine.taken, 2);
  ASSERT_TRUE(machine.MergeAndProduce());

  // The first copy rides the shop belt; the arm takes it and swings it into the shop.
  const double before = Currency::currentCash;
  for (int f = 0; f < 30 * 120 && earned.empty(); ++f) {
    Step(&machine);
    if (HasFailure()) return;
  }
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0].machine, 0);
  const double value = FactoryShop::SaleValue(0, machine.producing);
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
  EXPECT_EQ(StoreUpgrade::instance->currStoreIndex, 1);
  EXPECT_EQ(ui->openPopups, 0);

  // A new scene over the same save.
  scene_ = &NewMainScene();
  EXPECT_EQ(Component<Extractor>("ExtractorIron")->extractorLevel, 2);
  EXPECT_EQ(Component<Inserter>("InserterIron")->level, 1);
  EXPECT_EQ(StoreUpgrade::instance->currStoreIndex, 1);
  EXPECT_FLOAT_EQ(PlayerStats::upgradeHigherEarnings, 1.005f);
}

}  // namespace
}  // namespace mm
