// ProductionRow: the production slots of a merge machine at work. An item placed in a
// production slot counts down its production time (faster with the player's production
// rate); at zero the slot makes a copy that flies to the shop belt, and, while the close-up
// shows this machine, a second copy that rises from the slot and rides off the view. A full
// shop belt holds the slot and every slot after it until the next frame. The row also answers
// what is in production, for the panels, the shop and the income estimate.
// Owns: the copies on their way to the shop belt and the copies shown leaving the slots.
// Relies on: MergeMachine (its slots, its item maker, its routines, its view), MergeSlot,
// Item, the shop belt port, PlayerStats (rates, produced goods), Time, the merge links.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/scene/Scene.h"

namespace mm {

class Item;
class MergeMachine;

class ProductionRow {
 public:
  static constexpr float TRANSIT_SPEED = 2.0f;  // 0.5 s to the shop belt
  static constexpr float RISE_SPEED = 4.0f;     // the copy in the view rises for 0.25 s
  static constexpr float RIDE_SECONDS = 8.5f;   // then rides for 8.5 s at belt rate 1
  static constexpr float RISE_HEIGHT = 0.9f;
  static constexpr float RIDE_LENGTH = 5.0f;

  // The copies shown leaving the production slots in the view.
  std::vector<ObjectRef> productionSlotsBelt;

  // Unlocks a VIP slot that has become available and shows each slot's progress bar.
  void UpdateProductionSlots(MergeMachine& _machine);
  void ProductionStep(MergeMachine& _machine, float _deltaTime);
  // A copy of the item in slot `_slotIndex` (an index into the board's slots) leaves for the
  // shop belt.
  void GenerateNewItem(MergeMachine& _machine, int _slotIndex);
  // Destroys the copies shown leaving the production slots.
  void ClearProductionCopies();
  // Destroys the copies on their way to the shop belt (the machine goes).
  void DropInTransit(Scene& _scene);

  bool IsMachineProducing(const MergeMachine& _machine) const;
  bool IsSlotProducing(const MergeMachine& _machine, int _k) const;
  int AmountInProduction(const MergeMachine& _machine) const;
  int GetAmountOfUnlockedSlots(const MergeMachine& _machine) const;
  std::vector<Item*> GetItemsInProduction(const MergeMachine& _machine) const;
  void TiersInProduction(const MergeMachine& _machine, std::vector<int>& _out) const;
  // Ids of the copies in flight and in view.
  void HeldObjects(std::vector<uint64_t>& _out) const;

 private:
  Routine TweenGeneratedItem(MergeMachine& _machine, Item* _item);
  Routine TweenGeneratedItemBelt(MergeMachine& _machine, int _k);

  std::vector<ObjectRef> inTransit_;  // copies flying to the shop belt
};

}  // namespace mm
