// UIMain: the main scene's panel system. Until the panels arrive it knows of no open
// interface; the back key and the boot code already talk to it through these calls.
#pragma once
#include "platform/scene/Component.h"

namespace mm {

class UIMain : public ComponentT<UIMain> {
 public:
  static UIMain* instance;
  bool IsAnyInterfaceOpen() const { return openPopups > 0; }
  void CloseAllPopups() { openPopups = 0; }
  int openPopups = 0;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  const char* TypeName() const override { return "UIMain"; }
};

}  // namespace mm
