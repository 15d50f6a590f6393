// WorldScroll: the main scene's world scroller and the park's four landmarks, placed from the
// world layout, and the world's tap hooks that keep a drag from being taken for a tap.
// Owns: nothing after building. Relies on: ScreenScroller, OverworldNavigator, WorldLayout.
#pragma once

namespace mm {

class Scene;
class GameObject;
struct WorldLayoutValues;

// The scroller on its own object, the landmarks under `_world`.
void BuildWorldScroll(Scene& _scene, GameObject* _world, const WorldLayoutValues& _layout);

}  // namespace mm
