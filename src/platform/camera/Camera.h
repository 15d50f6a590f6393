// The world camera and the screen. The camera is orthographic: `orthographicSize` is half
// the view's height in world units, centred on `position`; `aspect` is width / height of the
// screen. The screen is the game's portrait drawing area in pixels (inside any letterbox).
#pragma once
#include <string>

#include "platform/math/Vec.h"

namespace mm {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  Rect safeArea{0, 0, 1080, 1920};  // pixels, lower-left origin
  float dpi = 160;
  std::string deviceModel = "Desktop";
};

struct CameraState {
  Vec3 position{0, 0, -10};
  float orthographicSize = 5;
};

class Screen {
 public:
  static int width();
  static int height();
  static Rect safeArea();
  static float dpi();
  static std::string deviceModel();
};

class Camera {
 public:
  // The main camera of the running engine.
  static float orthographicSize();
  static void SetOrthographicSize(float size);
  static float aspect();
  static Vec3 position();
  static void SetPosition(Vec3 p);
  static Vec2 ScreenToWorldPoint(Vec2 screen);
  static Vec2 WorldToScreenPoint(Vec2 world);
  // Pixels per world unit at the current size.
  static float PixelsPerUnit();
};

}  // namespace mm
