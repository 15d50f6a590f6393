// MachinePanel: the machine's panel of the merge view (the info card over the board and the
// tool bar under it). Shown in the colours of the machine it opens for: its cogs take that
// material's shadow and main cog colours.
// Owns: nothing. Relies on: the interface's Image.
#pragma once
#include <array>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class Image;

class MachinePanel : public ComponentT<MachinePanel> {
 public:
  static constexpr int MATERIALS = 4;
  // One cog: its shadow picture under it and its main picture.
  struct CogPair {
    Image* shadow = nullptr;
    Image* main = nullptr;
  };
  std::vector<CogPair> cogs;
  std::array<Color, MATERIALS> cogShadow{};
  std::array<Color, MATERIALS> cogMain{};
  GameObject* panel = nullptr;  // empty: this object
  int shownMaterial = -1;

  void TriggerUI(int _material);
  void CloseUI();
  const char* TypeName() const override { return "MachinePanel"; }
};

}  // namespace mm
