// SplashUI: the loading screen's motion — two cogs turning opposite ways, the loading bar,
// and "Starting Engines" with one to three dots.
#pragma once
#include <array>
#include <string>

#include "platform/scene/Component.h"

namespace mm {

class Image;
class Text;

class SplashUI : public ComponentT<SplashUI> {
 public:
  GameObject* bigWheel = nullptr;
  GameObject* smallWheel = nullptr;
  Image* loadingBarImage = nullptr;
  Text* loadingText = nullptr;
  std::array<std::string, 3> cycle{".", "..", "..."};
  int currIndex = 0;
  float currTimer = 0;

  static constexpr float WHEEL_DEGREES_PER_SECOND = 100;
  static constexpr float DOT_SECONDS = 0.3f;
  static constexpr const char* LOADING_TEXT = "Starting Engines";

  // Once per frame while the main scene loads; `perc` is the load progress 0..1.
  void Animate(float perc);
  const char* TypeName() const override { return "SplashUI"; }
};

}  // namespace mm
