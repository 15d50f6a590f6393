// PlayerStats: start-up loading of the statistics. See PlayerStats.h.
#include "progression/PlayerStats.h"

#include <string>

#include "core/ErrorEvents.h"
#include "core/SaveData.h"
#include "platform/runtime/StaticState.h"

namespace mm {

MM_STATIC_STATE(PlayerStats::ResetForTests);

int PlayerStats::playerLevel = 1;
int PlayerStats::playerXP = 0;
int PlayerStats::secondsSinceLogin = 0;
double PlayerStats::earningsPerSecond = 0;
Event<> PlayerStats::onStatsLoadedEvent;
Event<> PlayerStats::onXpGivenEvent;

void PlayerStats::SetupPlayerStats() {
  playerLevel = SaveData::SaveGetInt("player_level");
  if (playerLevel <= 0) playerLevel = 1;
  playerXP = SaveData::SaveGetInt("player_xp");
  earningsPerSecond = SaveData::SaveGetDouble("player_earnings_second");

  // A player past level 1 has been through the intro; a lost flag would replay it.
  if (playerLevel > 1 && SaveData::SaveGetInt("introTutorial") == 0) {
    SendErrorEvent(ErrorSeverity::Info, "Players tutorial data was wrong fixing");
    SaveData::SaveSet("introTutorial", 1);
    SaveData::SaveGame();
  }

  const std::string lastLogin = SaveData::SaveGetString("player_last_login");
  if (!lastLogin.empty()) secondsSinceLogin = SaveData::SecondsSinceTimeStamp(lastLogin);

  onStatsLoadedEvent.Invoke();
  onXpGivenEvent.Invoke();
}

void PlayerStats::ResetForTests() {
  playerLevel = 1;
  playerXP = 0;
  secondsSinceLogin = 0;
  earningsPerSecond = 0;
  onStatsLoadedEvent.Clear();
  onXpGivenEvent.Clear();
}

}  // namespace mm
