// SplashUI: wheels, bar and dots.
#include "app/SplashUI.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"

namespace mm {

void SplashUI::Animate(float perc) {
  const float dt = Time::deltaTime();
  if (bigWheel) bigWheel->transform.localRotation += dt * WHEEL_DEGREES_PER_SECOND;
  if (smallWheel) smallWheel->transform.localRotation += dt * -WHEEL_DEGREES_PER_SECOND;
  if (loadingBarImage) loadingBarImage->fillAmount = perc;
  currTimer += dt;
  if (currTimer > DOT_SECONDS) {
    // The index moves before it is shown, so from 0 the first change shows two dots, then three,
    // then one.
    currIndex = (currIndex + 1) % static_cast<int>(cycle.size());
    if (loadingText) loadingText->text = std::string(LOADING_TEXT) + cycle[currIndex];
    // Time beyond the limit is dropped, so each step lasts slightly over 0.3 s.
    currTimer = 0;
  }
}

}  // namespace mm
