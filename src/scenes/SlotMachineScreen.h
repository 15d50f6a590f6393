// SlotMachineScreen: builds the slot machine inside the slot machine menu: the header line
// with its coin, the cabinet with three reel windows, the payline and the effects, the count
// line, and the spin, gem and advert buttons (the advert's daily limit over its button). The
// menu's close button is wired to the spins' own close.
// Owns: nothing after building. Relies on: SceneKit, SlotMachine, SlotReel, SpinManager,
// AdvertDailyLimit, UIParticleBurst.
#pragma once

namespace mm {

class GameObject;
class Scene;
class SpinManager;

inline constexpr const char* SLOT_SCREEN_OBJECT = "Slot";

// `_slotBody` is the slot machine menu's body; null builds nothing.
SpinManager* BuildSlotMachineScreen(Scene& _scene, GameObject* _slotBody);

}  // namespace mm
