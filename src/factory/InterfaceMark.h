// InterfaceMark: how a floor panel tells the main interface that it is up. While the mark is
// held the panel counts as an open pop-up (UIMain's open-interface queries), so world taps and
// other panels stay away; when the main interface closes every pop-up (the back key, the home
// button) the mark notes it, and the panel sees that from its own update and closes itself.
// A copy of a mark (an instantiated panel) starts unheld.
// Owns: its registration with UIMain while held. Relies on: UIMain.
#pragma once
#include "ui/OpenInterfaceQuery.h"

namespace mm {

class UIMain;

class InterfaceMark : public OpenInterfaceQuery {
 public:
  InterfaceMark() = default;
  InterfaceMark(const InterfaceMark&) : OpenInterfaceQuery() {}
  InterfaceMark& operator=(const InterfaceMark&) { return *this; }
  ~InterfaceMark() override { Release(); }

  // Takes the mark; false (and nothing changes) when it is already held.
  bool Take();
  // Gives the mark back; nothing when it is not held.
  void Release();
  bool held() const { return held_; }
  // Held, but the main interface has closed its pop-ups since.
  bool ClosedFromOutside() const { return held_ && closedOutside_; }

  bool IsInterfaceOpen() const override { return held_ && !closedOutside_; }
  void CloseInterface() override { closedOutside_ = true; }

 private:
  bool held_ = false;
  bool closedOutside_ = false;
  UIMain* registeredWith_ = nullptr;
};

}  // namespace mm
