// The merge rule: a table of what two cells may hold for a merge, and the rule as the real main
// scene's screens apply it. For each pair the release refuses (boxes, golden boxes, money boxes,
// the last tier) neither the help hand, the "merge available" badge nor the partner's highlight
// points at it, and a drag along it merges nothing; a plain pair gets every hint and merges.
#include <gtest/gtest.h>

#include <string>

#include "core/ItemData.h"
#include "core/SaveData.h"
#include "factory/MainSceneFixture.h"
#include "merge/BoardLayout.h"
#include "merge/Item.h"
#include "merge/MachineSideNav.h"
#include "merge/MergeController.h"
#include "merge/MergeRules.h"
#include "merge/MergeSlot.h"
#include "progression/PlayerStats.h"
#include "rewards/NotificationSlot.h"

namespace mm {
namespace {

constexpr int LAST = 25;

CellState Plain(int _tier) {
  CellState c;
  c.holdsItem = true;
  c.tier = _tier;
  return c;
}

TEST(MergeRule, TwoCellsMergeOnlyAsPlainItemsOfOneTierBelowTheLast) {
  auto with = [](CellState _c, auto _change) {
    _change(_c);
    return _c;
  };
  const CellState boxed = with(Plain(3), [](CellState& c) { c.boxed = true; });
  const CellState golden = with(Plain(3), [](CellState& c) { c.goldenBoxed = true; });
  const CellState money = with(Plain(3), [](CellState& c) { c.moneyBox = true; });
  const CellState locked = with(Plain(3), [](CellState& c) { c.locked = true; });
  CellState ghost;  // a cell showing the ghost of its item in production
  ghost.inProduction = true;
  ghost.tier = 3;
  const CellState ghostAndItem = with(Plain(3), [](CellState& c) { c.inProduction = true; });
  const CellState empty;
  struct Case {
    const char* what;
    CellState a, b;
    bool merges;
  } cases[] = {
      {"two plain items of one tier", Plain(3), Plain(3), true},
      {"the first tier", Plain(0), Plain(0), true},
      {"the tier below the last", Plain(LAST - 1), Plain(LAST - 1), true},
      {"the last tier", Plain(LAST), Plain(LAST), false},
      {"past the last tier", Plain(LAST + 1), Plain(LAST + 1), false},
      {"different tiers", Plain(3), Plain(4), false},
      {"a box", Plain(3), boxed, false},
      {"a golden box", Plain(3), golden, false},
      {"a money box", Plain(3), money, false},
      {"two boxes", boxed, boxed, false},
      {"a locked cell", Plain(3), locked, false},
      {"a ghost", Plain(3), ghost, false},
      {"a cell in production", Plain(3), ghostAndItem, false},
      {"an empty cell", Plain(0), empty, false},
      {"two empty cells", empty, empty, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanMerge(c.a, c.b, LAST), c.merges) << c.what;
    EXPECT_EQ(CanMerge(c.b, c.a, LAST), c.merges) << c.what << ", the other way round";
  }
}

// The hints on the real main scene. The Iron board is open at player level 5 (the hand shows
// after 2 s without input); every production slot is busy, so the hand looks for a pair.
class MergeHintsTest : public MainSceneTest {
 protected:
  static constexpr int A = 3, B = 4;  // the pair's cells on each board

  // Writes machine `_m`'s board: items of `_tier` with wrapper `_wrapper` in cells A and B, a
  // tier-0 item in each production slot.
  static void SavePair(int _m, int _tier, int _wrapper) {
    std::string board(SaveData::BOARD_STRING_LENGTH, '0');
    std::string wrappers(SaveData::BOARD_STRING_LENGTH, '0');
    const std::string field = (_tier + 1 < 10 ? "0" : "") + std::to_string(_tier + 1);
    for (int cell : {A, B}) {
      board.replace(static_cast<size_t>(cell) * 2, 2, field);
      wrappers[static_cast<size_t>(cell)] = static_cast<char>('0' + _wrapper);
    }
    const size_t production = BoardLayout::Current().cells.size() * 2;
    board.replace(production, 6, "010101");
    const std::string m = std::to_string(_m);
    SaveData::SaveSet("player_merge_" + m, board);
    SaveData::SaveSet("player_merge_" + m + "_boxed", wrappers);
  }

  bool HandShows() { return Named<MergeController>("MergeControler")->hand.handSeq.IsActive(); }
  bool BadgeShows() {
    const auto* nav = Named<MachineSideNav>("MergeUI");
    for (const NotificationSlot* badges : nav->mergeNotifications)
      if (!badges->activeNotifs.empty()) return true;
    return false;
  }
  static std::string Cell(int _k) { return "MergeIron/Slot " + std::to_string(_k); }
  static int TierAt(const MergeMachine* _m, int _cell) {
    const Item* item = _m->slots[static_cast<size_t>(_cell)]->slotItem;
    return item ? item->tier : -1;
  }
};

TEST_F(MergeHintsTest, TheHandTheBadgeAndTheHighlightShowOnlyPairsTheReleaseMerges) {
  struct Case {
    const char* what;
    int tier, wrapper;
    bool merges;
  } cases[] = {
      {"a plain pair", 6, 0, true},
      {"a pair of boxes", 6, 1, false},
      {"a pair of golden boxes", 6, 2, false},
      {"a pair of money boxes", 6, 3, false},
      {"a pair of the last tier", ItemData::GetLastTierIndex(0), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerStats::playerLevel = 5;
    SaveData::SaveSet("player_merge_0_level", 0);  // a merge of an earlier case levelled it up
    SavePair(0, c.tier, c.wrapper);
    SavePair(1, c.tier, c.wrapper);
    NewMainScene();
    MergeMachine* iron = Machine(0);
    MergeMachine* copper = Machine(1);
    ASSERT_FALSE(copper->MergeDisabled());
    Play("0.5 tap MergeIron\n", 1.0);
    ASSERT_TRUE(iron->interfaceOpen);

    // A good lands on the Copper board while the Iron board shows.
    Item* arriving = copper->MakeItem(20, Wrapper::None, 0, copper->IntakePoint());
    ASSERT_TRUE(copper->ItemRequestingEnter(arriving));
    EXPECT_EQ(BadgeShows(), c.merges) << "the badge for the Copper board";

    Run(2.5);
    EXPECT_EQ(HandShows(), c.merges) << "the help hand on the Iron board";

    // The player follows the hand; while the first item is carried, the second is lit up.
    Play("0 press " + Cell(A) + "\n", 0.2);
    const GameObject* highlight =
        iron->slots[size_t(B)]->gameObject()->GetChild(MergeSlot::HIGHLIGHT_CHILD);
    EXPECT_EQ(highlight->activeSelf(), c.merges) << "the partner's highlight";
    Play("0 move " + Cell(B) + "\n0.2 release " + Cell(B) + "\n", 1.3);
    const bool merged = TierAt(iron, B) == c.tier + 1 && TierAt(iron, A) == -1;
    EXPECT_EQ(merged, c.merges) << "the release";
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace mm
