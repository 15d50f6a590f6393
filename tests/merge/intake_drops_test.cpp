// Items arriving on a board: the belt's intake and its refusals, the three drop queues and
// their order and pace, the money-box countdown, and the tap that opens the close-up.
#include "MachineFixture.h"
#include "core/CameraSizing.h"
#include "core/GameEvents.h"
#include "merge/MergeLinks.h"
#include "platform/camera/Camera.h"

namespace mm {

namespace {
class IntakeDropsTest : public MachineTest {
 protected:
  // Fills every available cell of the board with tier-0 items.
  void Fill(MergeMachine* _m) {
    // Ends when ReturnFreeSlot gives a negative index. Put has to occupy the cell it is given, or
    // the same index would come back forever.
    for (int i = _m->ReturnFreeSlot(); i >= 0; i = _m->ReturnFreeSlot()) Put(_m, i, 0);
  }
};
}  // namespace

TEST_F(IntakeDropsTest, AFullBoardRefusesBeltItemsAndStartsTheBoardTutorialWhenOpen) {
  // Static so that the handler, which captures nothing, can write to it. It is set back to -1 on
  // the next line because a static keeps its value when the test is repeated.
  static int started = -1;
  started = -1;
  Links<MergeLinks>().activateTutorial.Connect([](int _id) { started = _id; });
  MergeMachine* m = Start(0);
  Fill(m);
  Item* arriving = m->MakeItem(0, Wrapper::None, 0, {});
  PlayerStats::playerLevel = 8;
  EXPECT_FALSE(m->ItemRequestingEnter(arriving));
  EXPECT_EQ(started, -1) << "closed: no tutorial";
  m->interfaceOpen = true;
  EXPECT_FALSE(m->ItemRequestingEnter(arriving));
  EXPECT_EQ(started, MergeMachine::TUTORIAL_BOARD_FULL);
  // No slot took the refused item, so the test has to get rid of it itself.
  scene().Destroy(arriving->gameObject());
  arriving->retiring = true;
}

TEST_F(IntakeDropsTest, QueuedDropsGoFirstAndLandAQuarterSecondApartInTheFirstFreeCell) {
  // Saved before Start so the machine can load it. With a prestige other than 0 in the save, the
  // check for prestige 0 on the landed boxes has something to tell apart.
  SaveData::SaveSet("iron_prestige", 2);
  MergeMachine* m = Start(0);
  // Blocks cell 1, so the four boxes must skip it and land in cells 0, 2, 3 and 4.
  Put(m, 1, 3);
  m->GiveGoldenBoxes(2, 4);
  Item* arriving = m->MakeItem(0, Wrapper::None, 0, {});
  EXPECT_FALSE(m->ItemRequestingEnter(arriving)) << "the queue goes first";
  scene().Destroy(arriving->gameObject());
  arriving->retiring = true;
  std::vector<int64_t> landed;
  const int64_t start = engine().time().frameCount;
  // A landing is seen as the golden queue getting shorter during one step. The limit of 60 frames
  // makes a stuck queue fail the count below instead of hanging the test.
  for (int f = 0; f < 60 && landed.size() < 4; ++f) {
    const size_t before = m->drops.goldenBoxes.size();
    Step();
    if (m->drops.goldenBoxes.size() < before) landed.push_back(engine().time().frameCount - start);
  }
  ASSERT_EQ(landed.size(), 4u);
  for (size_t k = 1; k < landed.size(); ++k)
    EXPECT_GE((landed[k] - landed[k - 1]) * FRAME, 0.25 - 1e-9);
  for (int cell : {0, 2, 3, 4}) {
    const Item* box = m->slots[static_cast<size_t>(cell)]->slotItem;
    ASSERT_TRUE(box) << cell;
    EXPECT_TRUE(box->isGoldenBoxed);
    EXPECT_EQ(box->prestigeLevel, 0) << "drops land with prestige 0";
  }
}

TEST_F(IntakeDropsTest, MoneyBoxesBeforeGoldenBoxesBeforeMultiDropsWhenCellsFreeUp) {
  MergeMachine* m = Start(0);
  Fill(m);
  // Queued in the reverse of the expected landing order, so landing by time of request would give
  // 1, 2, 3 and fail.
  m->GiveMultiDrop(1, 1);
  m->GiveGoldenBoxes(2, 1);
  m->GiveMoneyBox();
  RunSeconds(1);
  EXPECT_EQ(m->drops.moneyBoxes.size(), 1u) << "a full board makes the drops wait";
  std::vector<int> order;
  for (int round = 0; round < 3; ++round) {
    // Cell 0 is the only free cell in each round, and emptying it also removes the drop from the
    // round before. The 0.3 seconds exceed the quarter-second pace, so the next drop has time to
    // land.
    m->slots[0]->ResetSlot();
    RunSeconds(0.3);
    order.push_back(m->slots[0]->slotItem->WrapperCode());
  }
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

TEST_F(IntakeDropsTest, MoneyBoxCountdownNeedsLevelFiveAndOneBoxAtATime) {
  MergeMachine* m = Start(0);
  PlayerStats::playerLevel = 4;
  // Fixes the threshold at 18, so the 25 deliveries pass it while the player is still at level 4.
  // The counter keeps rising without granting a box.
  m->drops.dropsBeforeCoinBox = 18;
  for (int n = 0; n < 25; ++n) {
    ASSERT_TRUE(m->ItemRequestingEnter(m->MakeItem(0, Wrapper::None, 0, {})));
    // Relies on the delivery being in its cell when the call returns: with cell 0 taken the first
    // free index is 1, and 1 - 1 empties cell 0 again.
    m->slots[static_cast<size_t>(m->ReturnFreeSlot() - 1)]->ResetSlot();
    m->slots[0]->ResetSlot();
  }
  EXPECT_TRUE(m->drops.moneyBoxes.empty()) << "no money box below level 5";
  EXPECT_EQ(m->drops.dropCounterGoldRV, 25);
  PlayerStats::playerLevel = 5;
  // The counter already stands at 25, past 18, so this single delivery grants the box, resets the
  // counter and sets a new threshold between 18 and 22.
  ASSERT_TRUE(m->ItemRequestingEnter(m->MakeItem(0, Wrapper::None, 0, {})));
  EXPECT_EQ(m->drops.moneyBoxes.size(), 1u) << "the first delivery at level 5 grants one at once";
  EXPECT_EQ(m->drops.dropCounterGoldRV, 0);
  EXPECT_GE(m->drops.dropsBeforeCoinBox, 18);
  EXPECT_LE(m->drops.dropsBeforeCoinBox, 22);
  // Gives the queued box time to land, so the next request is refused because of the box on the
  // board, not one in the queue.
  RunSeconds(0.3);
  m->GiveMoneyBox();
  EXPECT_TRUE(m->drops.moneyBoxes.empty()) << "one lies on the board already";
}

TEST_F(IntakeDropsTest, ATapOpensTheCloseUpOnlyWhenTheMachineIsUnlocked) {
  // Static because a member function of a local struct cannot use the automatic variables of the
  // enclosing function. Notes below gets a pointer to its vector for the same reason.
  static bool inMachine = false;
  struct Sizer {
    void Size(bool _in) { inMachine = _in; }
  } sizer;
  CameraSizing::Of(scene()).AddSizeListener(CameraSizing::SizeRequest::Of(&sizer, &Sizer::Size));
  std::vector<std::string> notes;
  struct Notes {
    std::vector<std::string>* out;
    void On(Notification _n) { out->push_back(_n.message); }
  } listener{&notes};
  GameEvents::Of(scene()).AddNotificationEvent(
      GameEvents::NotificationEvent::Of(&listener, &Notes::On));

  MergeMachine* gold = Start(2);
  PlayerStats::playerLevel = 1;
  gold->OpenFromWorld();
  EXPECT_FALSE(gold->interfaceOpen);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "Unlocked at level " + std::to_string(gold->levelRequirement));

  PlayerStats::playerLevel = 30;
  gold->OpenFromWorld();
  EXPECT_TRUE(gold->interfaceOpen);
  EXPECT_TRUE(inMachine);
  // The camera centres on the machine's position shifted by its own focus offset. Only x and y are
  // compared.
  const Vec3 focus = gold->gameObject()->position() + gold->closeUpFocus;
  EXPECT_FLOAT_EQ(Camera::position().x, focus.x);
  EXPECT_FLOAT_EQ(Camera::position().y, focus.y);
}

}  // namespace mm
