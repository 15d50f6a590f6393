// SlotMachineScreen: builds the slot machine inside the slot machine menu: the header line
// with its coin, the cabinet with three reel windows, the payline and the effects, the count
// line, and the spin, gem and advert buttons (the advert's daily limit over its button). The
// menu's close button is wired to the spins' own close. The machine and the spins themselves sit
// on an object at the scene's root, so they work while the menu is closed.
// Owns: nothing after building. Relies on: SceneKit, SlotMachine, SlotReel, SpinManager,
// AdvertDailyLimit, UIParticleBurst.
#pragma once

namespace mm {

class GameObject;
class Scene;
class SpinManager;

inline constexpr const char* SLOT_SCREEN_OBJECT = "Slot";
inline constexpr const char* SLOT_MACHINE_OBJECT = "SlotMachineControl";

// `_slotBody` is the slot machine menu's body; null builds nothing.
SpinManager* BuildSlotMachineScreen(Scene& _scene, GameObject* _slotBody);

}  // namespace mm
