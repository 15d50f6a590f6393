// MergeRules: whether two board cells may merge, as one pure function of what the cells hold.
// The release that merges, the highlight of possible partners, the help hand and the "merge
// available" badge all ask it, so a hint never points at a pair the release refuses.
// Owns: nothing. Relies on: MergeSlot and Item, only to read a cell's state.
#pragma once

namespace mm {

class MergeSlot;

// What the merge rule needs to know of one board cell.
struct CellState {
  bool holdsItem = false;  // an item of its own; the ghost of an item in production is not one
  int tier = 0;
  bool boxed = false;
  bool goldenBoxed = false;
  bool moneyBox = false;
  bool locked = false;
  bool inProduction = false;  // its item is producing and the cell shows the ghost
};

// Two different cells merge when each holds an item of its own with no wrapper of any kind,
// neither is locked or in production, and both items are of one tier below `_lastTier`, the
// last tier of the machine's chain (which never merges).
bool CanMerge(const CellState& _a, const CellState& _b, int _lastTier);

// A board cell as the rule sees it. A missing slot, a production slot and the bin hold
// nothing that merges.
CellState ReadCell(const MergeSlot* _slot);

// The rule on two slots of a board; a cell never merges with itself.
bool CanMerge(const MergeSlot* _a, const MergeSlot* _b, int _lastTier);

}  // namespace mm
