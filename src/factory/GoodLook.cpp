// Draw-order changes for goods on the floor. See GoodLook.h.
#include "factory/GoodLook.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"

namespace mm::goodlook {

// Finds the lowest layer first and moves every layer by the same amount: layers at 2, 3 and 5 with
// `_order` 6 shift by 4 and end at 6, 7 and 9.
void SetOrder(GameObject* _good, int _order) {
  if (!_good) return;
  // Kept between calls so its memory is reused, hence the clear before each search.
  thread_local std::vector<SpriteRenderer*> sprites;
  sprites.clear();
  _good->GetComponentsInChildren<SpriteRenderer>(sprites, true);
  if (sprites.empty()) return;
  int lowest = INT_MAX;
  for (const SpriteRenderer* s : sprites) lowest = std::min(lowest, s->sortingOrder);
  const int shift = _order - lowest;
  for (SpriteRenderer* s : sprites) s->sortingOrder += shift;
}

}  // namespace mm::goodlook
