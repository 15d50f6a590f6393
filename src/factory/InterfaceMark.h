// InterfaceMark: how a floor panel tells the main interface that it is up. While the mark is
// held the panel counts as one open interface, so world taps and other panels stay away; the
// back key closes every open interface at once (the game manager clears the count), and the
// panel notices that from its own update and closes itself. The later panel system can take
// the panels over by replacing this mark.
// Owns: one count in UIMain while held. Relies on: UIMain.
#pragma once

namespace mm {

class InterfaceMark {
 public:
  // Takes the count; false (and nothing changes) when it is already held.
  bool Take();
  // Gives the count back; nothing when it is not held.
  void Release();
  bool held() const { return held_; }
  // Held, but the main interface has closed everything since (the back key).
  bool ClosedFromOutside() const;

 private:
  bool held_ = false;
};

}  // namespace mm
