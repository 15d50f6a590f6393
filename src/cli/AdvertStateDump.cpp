// Adverts and upgrades in the state dump. See the header.
#include "cli/AdvertStateDump.h"

#include "ads/AdvertDailyLimit.h"
#include "ads/AdvertLoader.h"
#include "ads/Adverts.h"
#include "cli/StateDump.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "progression/PlayerStats.h"

namespace mm {

namespace {
// Builds the adverts and upgrades JSON and registers both builders by name with StateDump. The
// first walks the active scene's components for limited buttons, then reads run totals from
// Adverts and its loader; the second reads a saved flag string and PlayerStats' values.
// Registration hands over the functions themselves, so the values are read when a builder is
// called.
nlohmann::json AdvertsSection() {
  nlohmann::json buttons = nlohmann::json::array();
  if (Scene* scene = Engine::Current()->activeScene())
    scene->ForEachComponent([&buttons](Component& _c) {
      auto* timer = dynamic_cast<AdvertDailyLimit*>(&_c);
      // The cast gives null for components of other types; timers already marked destroyed are
      // left out too.
      if (!timer || timer->destroyed()) return;
      GameObject* owner = timer->gameObject()->parent();
      // The entry is named by the parent's path; a timer without a parent uses its own.
      buttons.push_back({{"button", owner ? owner->Path() : timer->gameObject()->Path()},
                         {"saveId", timer->saveId},
                         {"locked", timer->locked},
                         {"usesToday", timer->pressToday},
                         {"usesPerDay", timer->pressBeforeLock},
                         {"levelLock", timer->levelLock}});
    });
  // Without an active Adverts the counts fall to 0 and the flags to false, so the section keeps
  // the same keys.
  const Adverts* a = SceneContext::FindActive<Adverts>();
  const AdvertLoader* sdk = a ? a->SDKManager : nullptr;
  return nlohmann::json{{"shown", a ? a->AdvertsShown() : 0},
                        {"finished", a ? a->AdvertsFinished() : 0},
                        {"aborted", a ? a->AdvertsAborted() : 0},
                        {"ready", a && a->IsRVAvailable()},
                        {"onScreen", a && a->AdvertOnScreen()},
                        {"pendingRequest", a && a->HasPendingRequest()},
                        {"retryAttempt", sdk ? sdk->retryAttempt : 0},
                        {"buttons", buttons}};
}

nlohmann::json UpgradesSection() {
  nlohmann::json bought = nlohmann::json::array();
  const std::string flags = SaveData::SaveGetString("shop_unlocks_4");
  // The index in the string is the position reported: "1010" gives [0, 2]. Characters from index
  // 50 on are ignored.
  for (size_t i = 0; i < flags.size() && i < 50; ++i)
    if (flags[i] == '1') bought.push_back(static_cast<int>(i));
  return nlohmann::json{{"bought", bought},
                        {"itemDiscount", PlayerStats::upgradeItemDiscount},
                        {"beltsSpeed", PlayerStats::upgradeBeltsSpeed},
                        {"extractionSpeed", PlayerStats::upgradeExtractionSpeed},
                        {"productionSpeed", PlayerStats::upgradeProductionSpeed},
                        {"higherEarnings", PlayerStats::upgradeHigherEarnings}};
}
}  // namespace

void RegisterAdvertStateDump() {
  StateDump::Register("adverts", AdvertsSection);
  StateDump::Register("upgrades", UpgradesSection);
}

}  // namespace mm
