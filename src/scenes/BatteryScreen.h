// BatteryScreen: builds the battery dispenser and its screen inside the boost menu: the
// machine with its loaded count and timer, the factory's income under boost, the storage grid
// of 30 slots, the load button and the two ways to buy a battery (gems, an advert).
// Owns: nothing after building. Relies on: SceneKit, DispenserManager.
#pragma once

namespace mm {

class DispenserManager;
class GameObject;
class Scene;

inline constexpr const char* BATTERY_DISPENSER_OBJECT = "BatteryDispenser";

// `_boostBody` is the boost menu's body; the dispenser itself lives on an object of its own at
// the scene's root, so it drains while the menu is closed.
DispenserManager* BuildBatteryScreen(Scene& _scene, GameObject* _boostBody);

}  // namespace mm
