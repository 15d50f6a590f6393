// TopBarScene: builds the top bar on its own canvas (order 211, under the pop-ups; the main
// interface brings it forward to 260 when a pop-up must show the balances).
// Owns: nothing after building. Relies on: TopBar, UIMain, SceneKit.
#pragma once

namespace mm {

class Scene;

void BuildTopBar(Scene& _scene);

}  // namespace mm
