// Game sections of the state dump: which screen is up and the persistent state behind it.
#include "app/GameStateDump.h"

#include "app/FloorStateDump.h"
#include "app/SplashScreen.h"
#include "app/StateDump.h"
#include "core/ConstantsAndData.h"
#include "core/Currency.h"
#include "core/SaveData.h"
#include "factory/Belt.h"
#include "factory/Extractor.h"
#include "factory/FactoryShop.h"
#include "factory/Inserter.h"
#include "factory/StoreUpgrade.h"
#include "platform/engine/Engine.h"
#include "progression/PlayerStats.h"
#include "scenes/GameScenes.h"

namespace mm {

namespace {
// The selling end of the floor: each line's loading arm, the store level and what the shop
// has paid since the scene started.
nlohmann::json FactoryShopSection() {
  // With no active scene the arm lookups are skipped and "inserters" is an empty array, but the
  // store and shop parts below are still filled from their own instances.
  Scene* scene = Engine::Current()->activeScene();
  nlohmann::json arms = nlohmann::json::array();
  for (int m = 0; m < 4; ++m) {
    // The material name serves twice: it completes the name of the scene object to find, and it
    // labels the entry in the output.
    const std::string name = ConstantsAndData::ReturnMaterialName(m);
    GameObject* o = scene ? scene->Find("Inserter" + name) : nullptr;
    const Inserter* arm = o ? o->GetComponent<Inserter>() : nullptr;
    // A line without an arm is left out rather than written as null. The array can therefore be
    // shorter than four, and a reader must match entries by "line", not by position.
    if (!arm) continue;
    const InserterState state = arm->State();
    // Any state other than Free or Forward is written as "backward", so a new InserterState value
    // would need its own case here.
    arms.push_back({{"line", name},
                    {"level", arm->level},
                    {"state", state == InserterState::Free      ? "free"
                              : state == InserterState::Forward ? "forward"
                                                                : "backward"},
                    {"armSpeed", arm->ArmSpeed()},
                    {"swingSeconds", arm->currSpeed},
                    {"nextPrice", arm->currPrice}});
  }
  // The keys "store", "cashEarned" and "itemsSold" are added only when their objects exist, so a
  // reader must check for them first. The store index counts from 0 and the level from 1: index 2
  // is written as level 3. At the top level "nextPrice" is null, and both branches are wrapped as
  // json because the conditional needs one common type.
  nlohmann::json out{{"inserters", arms}};
  if (const StoreUpgrade* store = StoreUpgrade::instance)
    out["store"] = {{"index", store->currStoreIndex},
                    {"level", store->currStoreIndex + 1},
                    {"sellBonus", store->sellBonus},
                    {"look", store->graphicIndex},
                    {"nextPrice", store->AtMaxLevel() ? nlohmann::json(nullptr)
                                                      : nlohmann::json(store->currPrice)}};
  if (const FactoryShop* shop = FactoryShop::instance) {
    out["cashEarned"] = shop->cashEarned;
    out["itemsSold"] = shop->itemsSold;
  }
  return out;
}
}  // namespace

// Hands StateDump one function per section. They capture nothing and look up the engine, scene and
// statics when called, so they hold no pointer into a scene that may since have been replaced.
void RegisterGameStateDump() {
  StateDump::Register("factoryShop", FactoryShopSection);
  // The order decides the answer: no scene gives "none", then the main scene is recognised by
  // name. Any other scene counts as "splash", even when it has no SplashScreen object, and becomes
  // "error" only if that component reports failure.
  StateDump::Register("screen", [] {
    Scene* scene = Engine::Current()->activeScene();
    if (!scene) return nlohmann::json("none");
    if (scene->name() == kMainSceneName) return nlohmann::json("main");
    GameObject* host = scene->Find("SplashScreen");
    auto* splash = host ? host->GetComponent<SplashScreen>() : nullptr;
    return nlohmann::json(splash && splash->failed() ? "error" : "splash");
  });
  // Only the version is read through SaveData here; the other values are the live statics, which
  // can differ from what was last written to the save.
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
  // The level and experience come from the same statics as in "save", so the two sections agree.
  // The rates are worked out by calls at dump time. "earningsPerSec" is the result of a call while
  // "earningsPerSecond" is a stored field, so the two may differ.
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
  // Per line: the drill and what rides on the two belts.
  RegisterFloorStateDump();
}

}  // namespace mm
