// MergeRules: the merge rule and the reading of a cell. See MergeRules.h.
#include "merge/MergeRules.h"

#include "merge/Item.h"
#include "merge/MergeSlot.h"

namespace mm {

namespace {
bool Mergeable(const CellState& _cell) {
  return _cell.holdsItem && !_cell.boxed && !_cell.goldenBoxed && !_cell.moneyBox &&
         !_cell.locked && !_cell.inProduction;
}
}  // namespace

bool CanMerge(const CellState& _a, const CellState& _b, int _lastTier) {
  // Both cells must hold an item before tiers are compared, because an empty cell also reads tier
  // 0. With `_lastTier` 5, two tier 4 items merge and two tier 5 items do not.
  return Mergeable(_a) && Mergeable(_b) && _a.tier == _b.tier && _a.tier < _lastTier;
}

CellState ReadCell(const MergeSlot* _slot) {
  CellState cell;
  // The default cell has `holdsItem` false, so the rule refuses it.
  if (!_slot || _slot->produceSlot || _slot->binSlot) return cell;
  cell.locked = _slot->state == SlotState::Locked;
  cell.inProduction = _slot->inProductionSlot || _slot->ghostItem != nullptr;
  if (const Item* item = _slot->slotItem) {
    cell.holdsItem = true;
    cell.tier = item->tier;
    cell.boxed = item->isBoxed;
    cell.goldenBoxed = item->isGoldenBoxed;
    cell.moneyBox = item->isMoneyBox;
  }
  return cell;
}

bool CanMerge(const MergeSlot* _a, const MergeSlot* _b, int _lastTier) {
  // Without the pointer test, a cell holding a mergeable item would match its own tier.
  return _a != _b && CanMerge(ReadCell(_a), ReadCell(_b), _lastTier);
}

}  // namespace mm
