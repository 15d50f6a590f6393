// PlayerStats: the player's statistics sheet. This first version loads the level, experience,
// last income estimate and time away at start and tells its listeners; the rate functions and
// the income estimate join it later.
// Owns: the static statistics and their listener lists. Relies on: SaveData, the analytics
// error events.
#pragma once
#include "core/Listener.h"
#include "platform/scene/Component.h"

namespace mm {

class PlayerStats : public ComponentT<PlayerStats> {
 public:
  static int playerLevel;           // "player_level", at least 1
  static int playerXP;              // "player_xp"
  static int secondsSinceLogin;     // whole seconds since "player_last_login", never negative
  static double earningsPerSecond;  // "player_earnings_second"

  using OnStatsLoaded = Listener<>;
  using OnXpGiven = Listener<>;
  static Event<> onStatsLoadedEvent;
  static Event<> onXpGivenEvent;

  // Loads the statistics from the save; called once by the start-up sequence.
  static void SetupPlayerStats();

  static void ResetForTests();

  const char* TypeName() const override { return "PlayerStats"; }
};

}  // namespace mm
