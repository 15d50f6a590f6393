// SlotReel: one of the slot machine's three reels. Four cells run down past the payline; a
// cell that drops out at the bottom comes back in at the top showing the next icon of the
// reel's own shuffled list. A pull tells the reel how many wraps to make and which icon to
// bring to the payline; after the last wrap the cell that came in at the top carries that icon,
// the reel runs on until it sits on the payline, stops with a small bounce and tells the
// machine.
// The speed is time-based: REEL_SPEED canvas units a second (50 a frame at the game's 30 frames
// a second), so a pull takes the same time at any frame rate; one frame moves at most one cell
// spacing, so a long frame never skips a wrap.
// Owns: its cells' positions and icons, its bounce. Relies on: SlotItem (on each cell), the
// engine's seeded randomness (the shuffle), Tweens, the machine it belongs to.
#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"
#include "rewards/SlotItem.h"

namespace mm {

class SlotMachine;

class SlotReel : public ComponentT<SlotReel> {
 public:
  static constexpr int CELL_COUNT = 4;
  static constexpr float CELL_STEP = 150;                // canvas units between cells
  static constexpr float WRAP_BELOW = -300;              // a cell this low comes back on top
  static constexpr float LOOP = CELL_STEP * CELL_COUNT;  // how far it jumps back
  static constexpr float REEL_SPEED = 1500;              // canvas units a second
  static constexpr float FIRST_CELL_Y = -150;            // cells at -150, 0, 150, 300
  static constexpr float CELL_SCALE = 1.2f;
  static constexpr float BOUNCE_DEPTH = 18;  // canvas units
  static constexpr float BOUNCE_TIME = 0.1f;

  std::vector<GameObject*> cells;       // in creation order; each carries a SlotItem
  std::vector<SlotItemData> slotItems;  // this reel's own shuffled copy of the filler icons
  SlotMachine* slotMachine = nullptr;
  int reelIndex = 0;
  int spinAmount = 0;  // wraps left before the reel starts to stop
  int itemIndex = 3;   // the next icon of slotItems for a wrapping cell
  bool spinning = false;
  int foundIndex = -1;  // the cell that carries the outcome icon
  float scale = CELL_SCALE;
  std::optional<SlotItemData> targetSlotItem;  // the prize icon of a paying pull
  std::optional<SlotItemData> setWrongItem;    // the mismatching icon of a losing pull
  bool endNudge = false;                       // the stop bounce has played

  // Takes the filler icons, shuffled when `_shuffle` (the engine's randomness), and lays the
  // cells out: cell i at FIRST_CELL_Y + i * CELL_STEP showing icon i.
  void SetupReel(SlotMachine* _slotMachine, int _index, const std::vector<SlotItemData>& _dummies,
                 bool _shuffle);
  void StartReel(int _amountToSpin, std::optional<SlotItemData> _targetSlotItem,
                 std::optional<SlotItemData> _setWrongItem);
  // Moves the cells down by `_distance` (at most one spacing), wrapping and stopping as above.
  void SpinItems(float _distance);
  // Shows `_icon` on the payline at rest (a pull restored at start).
  void ShowAtRest(const SlotItemData& _icon);

  float CellY(int _cell) const;
  // The icon on the payline (the cell nearest height 0).
  const SlotItemData* PaylineIcon() const;

  // The classic shuffle: each position from the first to the second-to-last swaps with one
  // drawn from itself to the last; `_draw(lo, hi)` is uniform on [lo, hi).
  template <class Draw>
  static void Shuffle(std::vector<SlotItemData>& _items, Draw&& _draw) {
    for (int i = 0; i + 1 < static_cast<int>(_items.size()); ++i)
      std::swap(_items[size_t(i)], _items[size_t(_draw(i, static_cast<int>(_items.size())))]);
  }

  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "SlotReel"; }

 private:
  void SetCellY(int _cell, float _y);
  void ShowOnCell(int _cell, const SlotItemData& _icon);
  void Stop();
  Sequence bounce_;
  Vec2 rest_;  // the reel's place, which the bounce leaves and comes back to
};

}  // namespace mm
