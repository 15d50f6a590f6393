// Game sections of the state dump: which screen is up and the persistent state behind it.
#include "app/GameStateDump.h"

#include "app/SplashScreen.h"
#include "app/StateDump.h"
#include "core/Currency.h"
#include "core/SaveData.h"
#include "platform/engine/Engine.h"
#include "progression/PlayerStats.h"
#include "scenes/GameScenes.h"

namespace mm {

void RegisterGameStateDump() {
  StateDump::Register("screen", [] {
    Scene* scene = Engine::Current()->activeScene();
    if (!scene) return nlohmann::json("none");
    if (scene->name() == kMainSceneName) return nlohmann::json("main");
    GameObject* host = scene->Find("SplashScreen");
    auto* splash = host ? host->GetComponent<SplashScreen>() : nullptr;
    return nlohmann::json(splash && splash->failed() ? "error" : "splash");
  });
  StateDump::Register("save", [] {
    return nlohmann::json{
        {"version", SaveData::SaveGetInt("save_data_version")},
        {"cash", Currency::currentCash},
        {"gems", Currency::currentGems},
        {"cogs", Currency::currentCogs},
        {"allTimeEarnings", Currency::allTimeEarnings},
        {"playerLevel", PlayerStats::playerLevel},
        {"playerXP", PlayerStats::playerXP},
    };
  });
  StateDump::Register("playerStats", [] {
    return nlohmann::json{
        {"level", PlayerStats::playerLevel},
        {"experience", PlayerStats::playerXP},
        {"experienceNeeded", PlayerStats::ReturnXPLevel()},
        {"rates",
         {{"belt", PlayerStats::ReturnBeltRate()},
          {"animation", PlayerStats::ReturnAnimationRate()},
          {"production", PlayerStats::ReturnProductionRate()},
          {"extraction", PlayerStats::ReturnExtractionRate()},
          {"inserter", PlayerStats::ReturnInserterRate()},
          {"earningMult", PlayerStats::ReturnEarningMult()},
          {"itemDiscount", PlayerStats::ReturnItemDiscount()}}},
        {"earningsPerSec", PlayerStats::EarningsPerSec()},
        {"earningsPerSecond", PlayerStats::earningsPerSecond},
        {"purchasePrice", SaveData::SaveGetDouble("player_board_purchasePrice")},
        {"secondsSinceLogin", PlayerStats::secondsSinceLogin},
    };
  });
}

}  // namespace mm
