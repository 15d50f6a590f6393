// Notification: a short message for the player ("Not enough space"), raised on the event bus
// and shown by the notification display after `delay` seconds.
// Owns: nothing. Relies on: the standard library only.
#pragma once
#include <string>
#include <utility>

namespace mm {

struct Notification {
  std::string message;
  float delay = 0;
  float counter = 0;  // the display's own timer
  // Where the message belongs, as a share of the screen's height from the bottom (the thing it
  // speaks of); below 0 the display's own place.
  float nearHeight = -1;

  Notification() = default;
  Notification(std::string _message, int _delay)
      : message(std::move(_message)), delay(static_cast<float>(_delay)) {}
};

}  // namespace mm
