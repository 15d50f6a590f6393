// MachineAccessPoint: the scene-wide index of the four merge machines, by machine id, and the
// way to the merge view. It also makes the goods the extractors mine (the factory floor asks
// through GoodMaker) from the machines' item template, at belt size, and it answers the floor's
// one-owner check (through the floor links the scene connects) which items the machines hold.
// It provides itself to the scene context, as the machine index and as the goods maker.
// Owns: nothing but the index (non-owning pointers).
// Relies on: MergeMachine, Item, PlayerStats (the player level), the belt ports, the scene
// context.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "factory/BeltPorts.h"
#include "platform/scene/Component.h"

namespace mm {

class MergeMachine;
class MergeUI;
class MergeViewLink;

class MachineAccessPoint : public ComponentT<MachineAccessPoint>, public GoodMaker {
 public:
  static constexpr int MACHINE_COUNT = 4;

  std::array<MergeMachine*, MACHINE_COUNT> machines{};
  MergeUI* mergeUI = nullptr;
  // The merge view's controller, once it exists.
  MergeViewLink* view = nullptr;
  // The shared item template (also each machine's `itemTemplate`).
  GameObject* itemTemplate = nullptr;
  // Index the merge view shows (MergeUI's machineIndex); -1 while none.
  int openedMachineIndex = -1;

  // The last machine index before the first one the player level does not reach; -1 when
  // even the first is out of reach.
  int HighestMachineIndex() const;
  MergeMachine* OpenedMachine() const;
  MergeMachine* Machine(int _id) const;

  // The board checks of every machine, then the whole scene: every item is held by exactly
  // one owner (a slot, a ghost's cell, a flight, a belt) and none is left lying about.
  // Empty when sound; otherwise what is wrong. Debug builds run it every frame.
  std::string CheckInvariants() const;
  // What the floor's one-owner check needs to know of the boards: every item the machines
  // hold, and whether a good is on its way out (sold in a bin, under its last animation).
  void MachinesHeld(std::vector<uint64_t>& _ids) const;
  static bool GoodLeaving(const BeltGood& _good);

  // GoodMaker
  BeltGood* MakeGood(int _material, int _tier, bool _boxed, Vec3 _position) override;
  void DestroyGood(BeltGood* _good) override;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  const char* TypeName() const override { return "MachineAccessPoint"; }
};

}  // namespace mm
