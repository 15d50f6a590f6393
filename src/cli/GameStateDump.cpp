// Game sections of the state dump: which screen is up and the persistent state behind it.
#include "cli/GameStateDump.h"

#include "app/SceneIndex.h"
#include "app/SplashScreen.h"
#include "cli/StateDump.h"
#include "core/Currency.h"
#include "core/SaveData.h"
#include "platform/engine/Engine.h"
#include "progression/PlayerStats.h"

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
}

}  // namespace mm
