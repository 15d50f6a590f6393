// OverworldNavigator: a landmark in the park below the factory (the slot machine, the charging
// tower, the time-warp arch, the drone hangar). Greyed until the player's level reaches its
// unlock level; a tap then opens its screen. A landmark whose screen is not built yet (no
// screen connected) takes the tap and does nothing.
// Owns: its locked look. Relies on: UIMain (menus, navigation buttons, open interfaces), the
// tutorial queries, the event bus (notices, tutorial steps), ScreenScroller (drag or tap),
// AudioManager; the player level and the drone screen through InterfaceLinks.
#pragma once
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "tutorial/TutorialIds.h"

namespace mm {

class SpriteRenderer;
class GameObject;

enum class Destination : int { Gacha = 0, Boost = 1, Timewarp = 2, Drone = 3 };

class OverworldNavigator : public ComponentT<OverworldNavigator> {
 public:
  static constexpr int SFX_OPEN = 7;
  static constexpr int INTRO_TUTORIAL = tutorial::INTRO;
  static constexpr int INTRO_SECOND_TUTORIAL = tutorial::INTRO_SECOND;
  static constexpr int BOOST_TUTORIAL = tutorial::BOOST;
  static constexpr int COG_BOOST_TUTORIAL = tutorial::COG_BOOST;
  static constexpr int GACHA_TUTORIAL = tutorial::GACHA;
  static constexpr int TIME_WARP_TUTORIAL = tutorial::TIME_WARP;
  static constexpr int GACHA_COMPONENT = 2;
  static constexpr int BOOST_COMPONENT = 1;
  static constexpr int BOOST_NAV_BUTTON = 3;
  static constexpr int TIME_WARP_NAV_BUTTON = 6;

  // Scene settings.
  Destination destination = Destination::Gacha;
  int unlockLevel = 1;
  std::vector<SpriteRenderer*> lockedSprites;  // tinted while locked, children of the landmark
  Color unlockedColor = Color::White();
  GameObject* lockedSign = nullptr;  // shown only while locked (the level plate)
  bool unlocked = false;

  void Update() override;
  void OnMouseUpAsButton() override;
  const char* TypeName() const override { return "OverworldNavigator"; }

 private:
  // The player level through InterfaceLinks (progression sits above the interface); open: 1.
  int PlayerLevel() const;
  // Opens the destination's screen; false when nothing opened (refused or not built).
  bool Open();
};

}  // namespace mm
