// PicturePrewarm: pictures a screen is about to show, asked for ahead so that the backend can
// draw them on worker threads while the game loads, instead of in the middle of the frame
// that first needs them. A picture in world units is sized for a camera: the one on show, or
// another the game will switch to (a close-up); `AskCamera` asks for every world sprite as a
// camera of that size will show it. Headless runs take the requests and draw nothing.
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
    Vec2 size;  // world units, or pixels
    Units units = Units::World;
    // The camera's orthographic size the world units are seen at; 0: the camera on show when
    // the backend takes the request.
    float cameraSize = 0;
  };
  static void Ask(const std::vector<Request>& _requests);
  // Every sprite of the world, as a camera of this orthographic size will show it.
  static void AskCamera(float _orthographicSize);
  // For the backend: the requests made since the last call.
  static std::vector<Request> Take();
  static std::vector<float> TakeCameras();
  static size_t Pending();
  static void ResetForTests();
};

}  // namespace mm
