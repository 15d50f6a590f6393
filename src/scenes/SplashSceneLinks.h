// ConnectSplashSceneLinks: the splash scene's links, connected in one place. The start-up
// sequence loads the player's statistics there, and applying the bought upgrades reaches the
// upgrades screen above progression.
// Owns: nothing (the links live in the scene's context). Relies on: StatsLinks, UpgradesUI.
#pragma once

namespace mm {

class Scene;

// Connects the links of `_scene`'s context, after the splash scene's objects are built.
void ConnectSplashSceneLinks(Scene& _scene);

}  // namespace mm
