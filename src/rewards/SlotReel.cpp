// SlotReel: the cells' run, the wraps and the stop. See SlotReel.h.
#include "rewards/SlotReel.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "rewards/SlotMachine.h"

namespace mm {

// Moves a ring of cells down through fixed heights and steers the outcome icon onto height 0.
// SetupReel lays the cells out, StartReel arms a pull, and Update then feeds SpinItems one frame's
// distance until the outcome cell reaches the payline and Stop reports it. The wrap count, the
// outcome cell's index and the spinning flag carry a pull from frame to frame, so StartReel resets
// all three together.
void SlotReel::SetupReel(SlotMachine* _slotMachine, int _index,
                         const std::vector<SlotItemData>& _dummies, bool _shuffle) {
  slotMachine = _slotMachine;
  reelIndex = _index;
  if (const auto* rect = gameObject()->GetComponent<RectTransform>())
    rest_ = rect->anchoredPosition;
  slotItems = _dummies;
  if (_shuffle) Shuffle(slotItems, [](int _lo, int _hi) { return Random::Range(_lo, _hi); });
  // The cells already show the first four icons, so the list goes on after them: with 6 icons the
  // next is 4, with 3 it is 4 % 3 = 1, since cell 3 shows icon 0.
  itemIndex = slotItems.empty() ? 0 : CELL_COUNT % static_cast<int>(slotItems.size());
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    SetCellY(i, FIRST_CELL_Y + CELL_STEP * static_cast<float>(i));
    cells[size_t(i)]->transform.localScale = {scale, scale, 1};
    if (!slotItems.empty()) ShowOnCell(i, slotItems[size_t(i) % slotItems.size()]);
  }
}

float SlotReel::CellY(int _cell) const {
  const auto* rect = cells[size_t(_cell)]->GetComponent<RectTransform>();
  return rect ? rect->anchoredPosition.y : 0;
}

void SlotReel::SetCellY(int _cell, float _y) {
  if (auto* rect = cells[size_t(_cell)]->GetComponent<RectTransform>())
    rect->anchoredPosition.y = _y;
}

void SlotReel::ShowOnCell(int _cell, const SlotItemData& _icon) {
  if (auto* item = cells[size_t(_cell)]->GetComponent<SlotItem>()) item->SetupItem(_icon);
}

const SlotItemData* SlotReel::PaylineIcon() const {
  int best = -1;
  // The strict comparison gives a tie to the lower cell index; with no cells the result is null.
  for (int i = 0; i < static_cast<int>(cells.size()); ++i)
    if (best < 0 || std::abs(CellY(i)) < std::abs(CellY(best))) best = i;
  if (best < 0) return nullptr;
  const auto* item = cells[size_t(best)]->GetComponent<SlotItem>();
  return item ? &item->slotItemData : nullptr;
}

void SlotReel::StartReel(int _amountToSpin, std::optional<SlotItemData> _targetSlotItem,
                         std::optional<SlotItemData> _setWrongItem) {
  // At least one wrap is needed: the outcome cell is chosen when the count falls from 1 to 0, so a
  // pull started at 0 would never stop.
  spinAmount = std::max(1, _amountToSpin);
  targetSlotItem = std::move(_targetSlotItem);
  setWrongItem = std::move(_setWrongItem);
  foundIndex = -1;
  // A bounce cut short leaves the reel off its place, so the position is put back by hand.
  bounce_.Kill();
  if (auto* rect = gameObject()->GetComponent<RectTransform>()) rect->anchoredPosition = rest_;
  spinning = !cells.empty();
}

void SlotReel::ShowAtRest(const SlotItemData& _icon) {
  spinning = false;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i)
    SetCellY(i, FIRST_CELL_Y + CELL_STEP * static_cast<float>(i));
  if (cells.size() > 1) ShowOnCell(1, _icon);  // cell 1 rests on the payline
}

void SlotReel::Update() {
  if (!spinning) return;
  // The cap takes effect on frames longer than 0.1 s, where 1500 * dt passes 150.
  SpinItems(std::min(REEL_SPEED * Time::deltaTime(), CELL_STEP));
}

void SlotReel::SpinItems(float _distance) {
  if (!spinning || cells.empty()) return;
  _distance = std::clamp(_distance, 0.0f, CELL_STEP);
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    float y = CellY(i) - _distance;
    // A cell at -290 moved by 50 reaches -340 and comes back at 260, still 150 above the cell that
    // was at -140 and is now at -190.
    if (y <= WRAP_BELOW) {
      // Back on top, the spacing kept exactly (the step need not divide it).
      y += LOOP;
      if (!slotItems.empty()) {
        ShowOnCell(i, slotItems[size_t(itemIndex)]);
        itemIndex = (itemIndex + 1) % static_cast<int>(slotItems.size());
      }
      // The test for more than 0 keeps later wraps from choosing another cell while the outcome
      // runs down.
      if (spinAmount > 0 && --spinAmount == 0) {
        foundIndex = i;
        if (targetSlotItem) ShowOnCell(i, *targetSlotItem);
        // Placed second, the mismatching icon wins if both are set.
        if (setWrongItem) ShowOnCell(i, *setWrongItem);
      }
    }
    SetCellY(i, y);
  }
  if (foundIndex < 0) return;
  const float foundY = CellY(foundIndex);
  // One call moves at most 150, so the first height at or below 0 is above -150 and the outcome
  // cell cannot have wrapped again. At -20, every cell is raised by 20.
  if (foundY > 0) return;
  // On the payline: every cell moves up by the overshoot, so the outcome sits exactly on it.
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) SetCellY(i, CellY(i) - foundY);
  Stop();
}

void SlotReel::Stop() {
  spinning = false;
  GameObject* cell = cells[size_t(foundIndex)];
  if (!endNudge) {
    endNudge = true;
    // Every cell dips and comes back, twice, as the reel catches.
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) {
      const Vec2 rest = rest_;
      // The tweens move the reel's own object, so the cells' heights, and with them PaylineIcon,
      // do not change during the bounce.
      bounce_ = Tweens::NewSequence(gameObject());
      bounce_.Append(Tweens::AnchorPos(rect, {rest.x, rest.y - BOUNCE_DEPTH}, BOUNCE_TIME))
          .Append(Tweens::AnchorPos(rect, rest, BOUNCE_TIME))
          .Append(Tweens::AnchorPos(rect, {rest.x, rest.y - BOUNCE_DEPTH}, BOUNCE_TIME))
          .Append(Tweens::AnchorPos(rect, rest, BOUNCE_TIME));
    }
  }
  if (slotMachine) slotMachine->ReelStopped(reelIndex, cell);
}

void SlotReel::OnDestroy() { bounce_.Kill(); }

}  // namespace mm
