// The main scene's interface: menus, pop-ups, the navigation bar, the back button, the
// settings, the notifications, the new item panel and the info message, with the sound pool.
// Owns: nothing after building. Relies on: SceneKit and the ui and rewards components.
#pragma once
#include "platform/math/Vec.h"

namespace mm {

class Scene;

// The settings cog's holder, by name, and its centre from the screen's top-left corner in
// interface units: in the top bar's band, on the income row under the experience bar, in the gap
// between the income and the gem pills. The top bar takes the holder into its band (TopBarScene).
inline constexpr const char* SETTINGS_HOLDER = "SettingsHolder";
inline constexpr Vec2 SETTINGS_AT{652, -188};

// Builds the interface into the scene and hooks UIMain to the game manager's camera size.
// Call it after the game manager's object exists.
void BuildMainInterface(Scene& scene);

}  // namespace mm
