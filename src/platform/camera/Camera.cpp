// Screen and camera facades, and the mapping between screen pixels and world units.
#include "platform/camera/Camera.h"

#include "platform/runtime/Runtime.h"

namespace mm {
namespace {
// Reads and writes the screen and camera state of the current Runtime afresh on each call, so one
// must be current before these functions run. Both conversions share one scale, pixels per unit,
// and pivot on the screen's centre, which makes them inverses of each other.
ScreenState& Sc() { return Runtime::Current()->screen(); }
CameraState& Cam() { return Runtime::Current()->camera(); }
}  // namespace

int Screen::width() { return Sc().width; }
int Screen::height() { return Sc().height; }
Rect Screen::safeArea() { return Sc().safeArea; }
float Screen::dpi() { return Sc().dpi; }
std::string Screen::deviceModel() { return Sc().deviceModel; }

float Camera::orthographicSize() { return Cam().orthographicSize; }
void Camera::SetOrthographicSize(float size) {
  // The floor also catches zero, negative and NaN sizes, which would break the division in
  // PixelsPerUnit.
  Cam().orthographicSize = size > 0.01f ? size : 0.01f;
}
float Camera::aspect() { return Sc().height > 0 ? float(Sc().width) / float(Sc().height) : 1.0f; }
Vec3 Camera::position() { return Cam().position; }
void Camera::SetPosition(Vec3 p) { Cam().position = p; }
float Camera::PixelsPerUnit() { return float(Sc().height) / (2 * Cam().orthographicSize); }

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) {
  // At 1080 x 1920 and size 5 the scale is 192, so pixel (540, 1152) lies 1 unit above the camera.
  float ppu = PixelsPerUnit();
  Vec2 centre{Sc().width / 2.0f, Sc().height / 2.0f};
  return Cam().position.xy() + (screen - centre) / ppu;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) {
  float ppu = PixelsPerUnit();
  Vec2 centre{Sc().width / 2.0f, Sc().height / 2.0f};
  return centre + (world - Cam().position.xy()) * ppu;
}

}  // namespace mm
