// A plain SDL drawing loop, the yardstick of the renderer's benchmark: an offscreen window
// with the software renderer, textures made once, and each frame a clear, unscaled copies of
// every quad and text, and a present. Nothing of the engine is involved.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace mm::sdl {

struct RawQuad {
  std::string picture;  // art id
  Vec2 centre;          // pixels from the top-left corner
  int size;             // pixels, square
};
struct RawText {
  std::string text;
  Vec2 centre;  // pixels from the top-left corner
  int pixelSize;
};

class RawLoop {
 public:
  static std::unique_ptr<RawLoop> Open(int width, int height, const std::vector<RawQuad>& quads,
                                       const std::vector<RawText>& texts, std::string* error);
  virtual ~RawLoop() = default;
  virtual void Frame() = 0;
};

}  // namespace mm::sdl
