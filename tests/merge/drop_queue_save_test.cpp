// Drops that wait for room on a full board survive a restart: the saved text read back entry
// by entry (bad entries left out and reported), a purchase, golden boxes and a money box
// restored in landing order, and each landed item gone from the save so none lands twice.
#include "MachineFixture.h"
#include "merge/DropQueueSave.h"

namespace mm {

namespace {
class DropQueueSaveTest : public MachineTest {
 protected:
  void Fill(MergeMachine* _m) {
    for (int i = _m->ReturnFreeSlot(); i >= 0; i = _m->ReturnFreeSlot()) Put(_m, i, 0);
    _m->RefreshSaveData();
  }
  // The scene goes without its quit path (a kill after the last save); a new machine reads
  // the same save.
  MergeMachine* Restart(MergeMachine* _m) {
    const int id = _m->machineID;
    scene().Destroy(_m->gameObject());
    Step();
    return Start(id);
  }
  std::vector<int> Tiers(const std::vector<ItemRecord>& _queue) {
    std::vector<int> out;
    for (const ItemRecord& r : _queue) out.push_back(r.tier);
    return out;
  }
};
}  // namespace

TEST(DropQueueText, ReadsWhatItWroteAndLeavesOutWhatIsNotAnEntry) {
  struct Case {
    const char* text;
    int tierCount;
    std::vector<int> money, golden, multi;
    int skipped;
  };
  const Case cases[] = {
      {"", 26, {}, {}, {}, 0},
      {"301204204102", 26, {1}, {4, 4}, {2}, 0},
      {"102204301", 26, {1}, {4}, {2}, 0},  // stored out of order: each to its queue
      {"301302", 26, {1}, {}, {}, 1},       // a second money box
      {"126", 26, {}, {}, {}, 1},           // past the chain's end
      {"099", 0, {}, {}, {}, 1},            // wrapper 0 is no drop
      {"199", 0, {}, {}, {99}, 0},          // no chain known: any two-digit tier
      {"1x2204", 26, {}, {4}, {}, 1},       // garbage
      {"20420", 26, {}, {4}, {}, 1},        // cut short
      {"-01204", 26, {}, {4}, {}, 1},       // a sign is not a digit
      {"904", 26, {}, {}, {}, 1},           // an unknown wrapper
  };
  for (const Case& c : cases) {
    int skipped = -1;
    const DropQueues q = DropQueueSave::Decode(c.text, c.tierCount, skipped);
    EXPECT_EQ(q.moneyBoxes, c.money) << c.text;
    EXPECT_EQ(q.goldenBoxes, c.golden) << c.text;
    EXPECT_EQ(q.multiQueue, c.multi) << c.text;
    EXPECT_EQ(skipped, c.skipped) << c.text;
    if (c.skipped == 0 && c.tierCount > 0) {
      int again = -1;
      const DropQueues back = DropQueueSave::Decode(DropQueueSave::Encode(q), c.tierCount, again);
      EXPECT_EQ(again, 0);
      EXPECT_EQ(back.goldenBoxes, q.goldenBoxes);
      EXPECT_EQ(back.multiQueue, q.multiQueue);
      EXPECT_EQ(back.moneyBoxes, q.moneyBoxes);
    }
  }
}

TEST_F(DropQueueSaveTest, WaitingDropsComeBackAfterARestartAndLandOnceEach) {
  MergeMachine* m = Start(0);
  Fill(m);
  m->GenerateNewItemShop(3);  // paid for, no room: it waits
  m->GiveGoldenBoxes(2, 2);
  m->GiveMoneyBox();
  RunSeconds(0.5);
  ASSERT_EQ(m->drops.multiQueue.size(), 1u) << "a full board makes them wait";

  m = Restart(m);
  EXPECT_EQ(Tiers(m->drops.moneyBoxes), std::vector<int>{1});
  EXPECT_EQ(Tiers(m->drops.goldenBoxes), (std::vector<int>{2, 2}));
  EXPECT_EQ(Tiers(m->drops.multiQueue), std::vector<int>{3});
  Item* arriving = m->MakeItem(0, Wrapper::None, 0, {});
  EXPECT_FALSE(m->ItemRequestingEnter(arriving)) << "restored drops still go first";
  scene().Destroy(arriving->gameObject());
  arriving->retiring = true;

  // Two cells free up: the money box and one golden box land, and a restart brings back
  // only what still waits.
  m->slots[0]->ResetSlot();
  m->slots[1]->ResetSlot();
  RunSeconds(0.6);
  EXPECT_TRUE(m->slots[0]->slotItem->isMoneyBox);
  EXPECT_TRUE(m->slots[1]->slotItem->isGoldenBoxed);
  m = Restart(m);
  EXPECT_TRUE(m->drops.moneyBoxes.empty());
  EXPECT_EQ(Tiers(m->drops.goldenBoxes), std::vector<int>{2});
  EXPECT_EQ(Tiers(m->drops.multiQueue), std::vector<int>{3});
  EXPECT_TRUE(m->slots[0]->slotItem && m->slots[0]->slotItem->isMoneyBox);

  for (int cell : {2, 3}) m->slots[static_cast<size_t>(cell)]->ResetSlot();
  RunSeconds(0.6);
  EXPECT_TRUE(m->slots[2]->slotItem->isGoldenBoxed);
  EXPECT_EQ(m->slots[3]->slotItem->tier, 3);
  EXPECT_TRUE(m->slots[3]->slotItem->isBoxed);
  m = Restart(m);
  EXPECT_FALSE(m->AnyDropQueued());
  EXPECT_EQ(SaveData::SaveGetString(m->DropsKey()), "");
}

TEST_F(DropQueueSaveTest, ASavedQueueThatIsPartlyGarbageKeepsWhatReadsAndSaysSo) {
  SaveData::SaveSet("player_merge_0_drops", "2041zz301");
  SaveData::SaveSet("player_merge_0", Board({2}));
  SaveData::SaveSet("player_merge_0_boxed", Wrappers({3}));  // a money box lies on the board
  MergeMachine* m = Start(0);
  EXPECT_EQ(Tiers(m->drops.goldenBoxes), std::vector<int>{4});
  EXPECT_TRUE(m->drops.moneyBoxes.empty()) << "one money box at a time";
  EXPECT_FALSE(ErrorMessages().empty());
  EXPECT_EQ(SaveData::SaveGetString("player_merge_0_drops"), "204");
}

}  // namespace mm
