// ProfileDrawer: a drawer of the player profile that brings the collection up to date each
// time it is shown, so items made while the profile was closed appear lit.
// Owns: nothing. Relies on: PlayerProfileSetup.
#pragma once
#include "platform/scene/Component.h"

namespace mm {

class PlayerProfileSetup;

class ProfileDrawer : public ComponentT<ProfileDrawer> {
 public:
  PlayerProfileSetup* profile = nullptr;

  void OnEnable() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "ProfileDrawer"; }
};

}  // namespace mm
