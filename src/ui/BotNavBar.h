// BotNavBar: the bottom navigation bar. A warm bubble behind the selected button moves to
// the button pressed (shrinks, jumps, grows back). When every menu has closed (the back key,
// the back button, a go-to request) it returns to the home button, and while the slot machine
// (a menu no button opens) is up it lights no button, so it always shows where the player is.
// The bar's children: 0 the background, 1 the highlight, 2 the rim, 3 the buttons' row.
// Owns: the highlight's animation and the selection. Relies on: UIMain (menus open), Tweens.
#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class BotNavBar : public ComponentT<BotNavBar> {
 public:
  static constexpr int HOME_BUTTON = 2;
  static constexpr int NO_BUTTON = -2;  // the highlight is away: the open menu has no button

  GameObject* highlight = nullptr;
  std::vector<GameObject*> buttons;  // children of the fourth child, in order
  int currSelection = -1;

  void SwitchButton(int _index);

  void Awake() override;
  void Update() override;
  const char* TypeName() const override { return "BotNavBar"; }

 private:
  Sequence seq_;
};

}  // namespace mm
