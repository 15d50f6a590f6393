// MenuCloseGuard: a menu that may refuse to close for a while (the slot machine while its reels
// turn or its prize waits). Its owner implements this and registers it with UIMain for its menu
// index, so every way out — the menu's own close button, the back button and key, the home
// button, another menu's button — asks the same question before the menu goes.
// Owns: nothing. Relies on: nothing.
#pragma once

namespace mm {

class MenuCloseGuard {
 public:
  virtual ~MenuCloseGuard() = default;
  virtual bool MayCloseMenu() const = 0;
};

}  // namespace mm
