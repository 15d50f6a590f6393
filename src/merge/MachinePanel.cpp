// MachinePanel: the merge view's machine panel. See MachinePanel.h.
#include "merge/MachinePanel.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

namespace mm {

// Colours the cogs for a material before showing the panel, whereas closing only hides it, so the
// last accepted material and its colours stay set. A material outside 0..3 changes nothing, not
// even the panel's visibility.
void MachinePanel::TriggerUI(int _material) {
  if (_material < 0 || _material >= MATERIALS) return;
  shownMaterial = _material;
  for (CogPair& cog : cogs) {
    if (cog.shadow) cog.shadow->color = cogShadow[size_t(_material)];
    if (cog.main) cog.main->color = cogMain[size_t(_material)];
  }
  GameObject* o = panel ? panel : gameObject();
  if (!o->activeSelf()) o->SetActive(true);
}

void MachinePanel::CloseUI() {
  GameObject* o = panel ? panel : gameObject();
  if (o->activeSelf()) o->SetActive(false);
}

}  // namespace mm
