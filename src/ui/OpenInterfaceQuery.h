// OpenInterfaceQuery: a screen that is not one of UIMain's panels but still counts as an open
// pop-up for the world's taps (the inserter's interface). The subsystem that owns it
// implements this and registers with UIMain, so the panel system never includes it.
// Owns: nothing. Relies on: nothing.
#pragma once

namespace mm {

class OpenInterfaceQuery {
 public:
  virtual ~OpenInterfaceQuery() = default;
  virtual bool IsInterfaceOpen() const = 0;
};

}  // namespace mm
