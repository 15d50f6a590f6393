// PicturePrewarm: pictures a screen is about to show, asked for ahead so that the backend can
// draw them on worker threads while the game loads, instead of in the middle of the frame
// that first needs them. Headless runs take the requests and draw nothing.
// Owns: the requests not yet taken. Relies on: nothing.
#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace mm {

class PicturePrewarm {
 public:
  enum class Units { World, Pixels };
  struct Request {
    std::string picture;
    Vec2 size;  // world units at the camera's size when drawn, or pixels
    Units units = Units::World;
  };
  static void Ask(const std::vector<Request>& _requests);
  // For the backend: the requests made since the last call.
  static std::vector<Request> Take();
  static size_t Pending();
  static void ResetForTests();
};

}  // namespace mm
