// HelpHand: when the hand shows, where it points and its animation. See HelpHand.h.
#include "merge/HelpHand.h"

#include <algorithm>

#include "core/ItemData.h"
#include "merge/Item.h"
#include "merge/MergeMachine.h"
#include "merge/MergeRules.h"
#include "merge/MergeSlot.h"
#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

// The counter keeps running while a tutorial or a showing hand blocks it, so once the block ends
// the next tick can show the hand without a new wait.
void HelpHand::Tick(const Component& _asker, const MergeMachine& _machine, float _deltaTime) {
  handCounter += _deltaTime;
  const float threshold =
      PlayerStats::playerLevel < HAND_FAST_BELOW_LEVEL ? handTimer : HAND_TIMER_HIGH_LEVEL;
  if (handCounter >= threshold && !TutorialGuide::IsTutorialActive(_asker, -1) &&
      !handSeq.IsActive()) {
    // The counter restarts even when Show finds no move, so the board is searched once per
    // threshold and not on every frame.
    Show(_machine);
    handCounter = 0;
  }
}

// An empty production slot takes precedence: while there is one, no merge is suggested, even if no
// item qualifies for the slot.
void HelpHand::Show(const MergeMachine& _machine) {
  MergeSlot* emptyProduction = nullptr;
  for (int index : _machine.productionSlotsIndex) {
    MergeSlot* s = _machine.slots[static_cast<size_t>(index)];
    if (s && s->state == SlotState::Empty) {
      emptyProduction = s;
      break;
    }
  }
  const int cells = std::min(_machine.CellCount(), static_cast<int>(_machine.slots.size()));
  if (emptyProduction) {
    MergeSlot* best = nullptr;
    for (int i = 0; i < cells; ++i) {
      MergeSlot* s = _machine.slots[static_cast<size_t>(i)];
      // Tier 0 items are not offered for production. With equal tiers the strict comparison below
      // keeps the lowest cell.
      if (!s || !s->slotItem || s->slotItem->tier < 1) continue;
      if (!best || s->slotItem->tier > best->slotItem->tier) best = s;
    }
    if (best) Tween(best->gameObject()->position(), emptyProduction->gameObject()->position());
    return;
  }
  const int last = ItemData::GetLastTierIndex(_machine.machineID);
  for (int j = 0; j < cells; ++j) {
    MergeSlot* a = _machine.slots[static_cast<size_t>(j)];
    if (!a || !a->slotItem) continue;
    // Starts at 0 and not at j + 1, so CanMerge is asked about each pair in both orders; it also
    // decides the case j == k.
    for (int k = 0; k < cells; ++k) {
      MergeSlot* b = _machine.slots[static_cast<size_t>(k)];
      if (!CanMerge(a, b, last)) continue;
      Tween(a->gameObject()->position(), b->gameObject()->position());
      return;
    }
  }
}

void HelpHand::Tween(Vec3 _from, Vec3 _to) {
  if (!uiHand) return;
  if (handSeq.IsActive()) {
    handSeq.Restart();
    handSeq.Kill();
  }
  auto* rect = uiHand->GetComponent<RectTransform>();
  Canvas* canvas = rect ? rect->canvas() : nullptr;
  // Screen pixels become canvas units measured from the screen's centre: on a 1080 x 1920 screen
  // with 2 pixels per unit, the point (740, 1160) becomes (100, 100).
  const float toCanvas = canvas ? 1.0f / canvas->UnitsToPixels() : 1.0f;
  const Vec2 half{Screen::width() * 0.5f, Screen::height() * 0.5f};
  const Vec2 a = (Camera::WorldToScreenPoint({_from.x, _from.y}) - half) * toCanvas;
  const Vec2 b = (Camera::WorldToScreenPoint({_to.x, _to.y}) - half) * toCanvas;
  uiHand->transform.localPosition = {a.x, a.y, 0};
  // The last run may have stopped with the hand shrunk or its picture faded out, so both are reset
  // before the new loop.
  uiHand->transform.localScale = Vec3::One();
  Image* picture = uiHand->childCount() > 0 ? uiHand->GetChild(0)->GetComponent<Image>() : nullptr;
  if (picture) picture->color = picture->color.WithAlpha(1);
  handSeq = Tweens::NewSequence(uiHand);
  handSeq.AppendInterval(0.25f)
      .Append(Tweens::Scale(uiHand, 0.8f, 0.15f))
      .Append(Tweens::LocalMove(uiHand, {b.x, b.y, 0}, 1.0f))
      .Append(Tweens::Scale(uiHand, 1.0f, 0.15f));
  if (picture) handSeq.Append(Tweens::Fade(picture, 0, 0.5f));
  // Endless looping keeps the sequence active until it is killed, which is what stops Tick from
  // starting a second one.
  handSeq.SetLoops(-1, LoopType::Restart);
}

// Leaves the idle counter alone; a caller that wants a fresh wait must also call Restart or Hold.
void HelpHand::Kill() {
  if (handSeq.IsActive()) {
    handSeq.Complete();
    handSeq.Kill();
  }
  handSeq = Sequence();
  if (uiHand) uiHand->transform.localPosition = {-2000, 0, 0};
}

}  // namespace mm
