// OpenInterfaceQuery: a screen that is not one of UIMain's panels but still counts as an open
// pop-up for the world's taps (the factory floor's panels). The subsystem that owns it
// implements this and registers with UIMain, so the panel system never includes it; when
// UIMain closes every pop-up (the back key, the home button) it asks these to close too.
// Owns: nothing. Relies on: nothing.
#pragma once

namespace mm {

class OpenInterfaceQuery {
 public:
  virtual ~OpenInterfaceQuery() = default;
  virtual bool IsInterfaceOpen() const = 0;
  // Asked to close with the pop-ups; the screen closes itself on its next update.
  virtual void CloseInterface() {}
};

}  // namespace mm
