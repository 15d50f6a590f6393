// SettingsButtonPresence: shows the settings cog only while it can act. The cog sits in the
// top bar's band, which stays on screen over the menus and under the merge view; there, while
// a menu or pop-up is open (opening the settings is refused then) or while a covering screen
// such as the merge view shows, it would be a dead button or peek out from under the view.
// It lives on the cog's holder, which stays active, and shows or hides the cog every frame.
// Owns: nothing. Relies on: UIMain (IsAnyInterfaceOpen), the covering screens named in the scene.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace mm {

class GameObject;

class SettingsButtonPresence : public ComponentT<SettingsButtonPresence> {
 public:
  // Scene settings.
  GameObject* button = nullptr;         // the cog
  std::vector<std::string> coverNames;  // screens that hide it while active, found at start

  // True when the cog can be shown: no interface open and no covering screen active.
  bool ShouldShow() const;

  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "SettingsButtonPresence"; }

 private:
  std::vector<GameObject*> covers_;
};

}  // namespace mm
