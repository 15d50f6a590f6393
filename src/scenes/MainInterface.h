// The main scene's interface: menus, pop-ups, the navigation bar, the back button, the
// settings, the notifications, the new item panel and the info message, with the sound pool.
// Owns: nothing after building. Relies on: SceneKit and the ui and rewards components.
#pragma once

namespace mm {

class Scene;

// Builds the interface into the scene and hooks UIMain to the game manager's camera size.
// Call it after the game manager's object exists.
void BuildMainInterface(Scene& scene);

}  // namespace mm
