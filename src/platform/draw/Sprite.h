// World drawing components. They are data: the SDL backend reads them to draw, the headless
// backend ignores them. Pictures are named by art id (see platform/art/Art.h).
#pragma once
#include <string>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

// A picture in the world, centred on its object, `size` world units before the object's
// scale. Drawn after lower sortingOrder values; equal orders draw in creation order.
class SpriteRenderer : public ComponentT<SpriteRenderer> {
 public:
  std::string picture;
  Color color = Color::White();
  Vec2 size{1, 1};
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  // The part of the picture shown, in picture tiles: the default shows it once; a larger
  // window repeats it (x tiles across, y down) and its corner slides the pattern.
  Rect textureWindow{0, 0, 1, 1};
  static constexpr bool REUSED_IN_PLACE = true;  // plain values only
  const char* TypeName() const override { return "SpriteRenderer"; }
};

// A text in the world (amounts popping up, labels on objects).
class WorldText : public ComponentT<WorldText> {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 0.3f;  // world units
  int sortingOrder = 100;
  bool outline = true;
  const char* TypeName() const override { return "WorldText"; }
};

}  // namespace mm
