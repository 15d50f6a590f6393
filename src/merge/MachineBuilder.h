// MachineBuilder: puts one merge machine into the world from the board layout — the machine
// (its picture, its tap collider, the MergeMachine), the slot holder with the cells and the
// three production slots, the bin, the close-up's backdrop with its wells, the production
// row's lane, slot targets, cogs, sparks and empty-slot glows, and the
// point where produced copies join the shop belt. Objects are named so that scripts can reach
// them: "MergeIron", "MergeIron/Slot K", "MergeIron/Production K", "MergeIron/Bin". The slot
// holder carries the machine's own name for that reason (a path's first name may be any
// active object of that name, and the search goes on into its children).
// Owns: nothing after building (the scene owns the objects).
// Relies on: MergeMachine, MergeSlot, BoardLayout, the scene.
#pragma once
#include <string>

#include "platform/math/Vec.h"

namespace mm {

class Scene;
class GameObject;
class MergeMachine;

// "MergeIron", "MergeCopper", "MergeGold", "MergeDiamond"; "" outside 0..3.
std::string MachineObjectName(int _machineID);

MergeMachine* BuildMergeMachine(Scene& _scene, GameObject* _parent, int _machineID, Vec2 _position,
                                bool _built, GameObject* _itemTemplate);

}  // namespace mm
