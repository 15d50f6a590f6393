// SaveWarningBanner: a notice across the top of the screen while the player's progress is not
// reaching the save file (a read-only folder, a full disk, another copy of the game holding
// the save, a file that cannot be opened), saying why. It appears and goes by itself as the
// store's writes fail and work again; the store keeps retrying meanwhile.
// Owns: nothing but references to its own scene objects. Relies on: PlayerPrefs (the store's
// write problem).
#pragma once
#include <string>

#include "platform/prefs/SaveWriteProblem.h"
#include "platform/scene/Component.h"

namespace mm {

class Text;

class SaveWarningBanner : public ComponentT<SaveWarningBanner> {
 public:
  static constexpr const char* TITLE = "Progress is not being saved";

  GameObject* banner = nullptr;  // shown while there is a problem
  Text* reasonText = nullptr;

  // The player's words for each problem; empty for None.
  static std::string ReasonText(SaveWriteProblem _problem);

  void Start() override { Refresh(); }
  void Update() override { Refresh(); }
  const char* TypeName() const override { return "SaveWarningBanner"; }

 private:
  void Refresh();
  SaveWriteProblem shown_ = SaveWriteProblem::None;
  bool started_ = false;
};

}  // namespace mm
