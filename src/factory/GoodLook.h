// GoodLook: draw-order changes for a good seen from the floor, which knows it only as an
// object with pictures. The good's layers keep their order among themselves.
// Owns: nothing. Relies on: the engine's SpriteRenderer.
#pragma once

namespace mm {

class GameObject;

namespace goodlook {
// Moves every picture of the good so that the lowest one draws at `_order`.
void SetOrder(GameObject* _good, int _order);
}  // namespace goodlook

}  // namespace mm
