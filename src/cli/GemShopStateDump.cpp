// The gem shop in the state dump. See the header.
#include "cli/GemShopStateDump.h"

#include <optional>
#include <string>

#include "cli/StateDump.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Scene.h"
#include "platform/time/DateTime.h"
#include "progression/IAPShopFreeGems.h"

namespace mm {

namespace {
// Reports the gem shop from two sources: card states from the shop component in the active scene,
// and gift progress from the saved data. Since the saved part does not need the component, it is
// filled in even when "present" is false and "cards" is empty.
nlohmann::json GemShopSection() {
  nlohmann::json cards = nlohmann::json::array();
  // Found among the scene's components: its menu may never have been opened yet.
  const IAPShopFreeGems* shop = nullptr;
  if (Scene* scene = Engine::Current()->activeScene())
    scene->ForEachComponent([&shop](Component& _c) {
      // The first live match is kept. The walk still visits the remaining components, and the
      // `!shop` test stops a later one from replacing it.
      auto* found = dynamic_cast<IAPShopFreeGems*>(&_c);
      if (found && !found->destroyed() && !shop) shop = found;
    });
  if (shop)
    for (int k = 0; k < IAPShopFreeGems::CARD_COUNT; ++k)
      cards.push_back({{"card", k}, {"state", GemShopCardStateName(shop->CardState(k))}});
  // The stamp may be absent, in which case "lastDailyCheck" is written as empty text.
  const std::optional<DateTime> daily = SaveData::SaveGetTimeStamp(IAPShopFreeGems::DAILY_KEY);
  return nlohmann::json{{"present", shop != nullptr},
                        {"cards", cards},
                        {"freeGemIndex", SaveData::SaveGetInt(IAPShopFreeGems::INDEX_KEY)},
                        {"freeGemGiven", PlayerPrefs::GetString(IAPShopFreeGems::GIVEN_KEY)},
                        {"lastDailyCheck", daily ? daily->ToString() : std::string()}};
}
}  // namespace

void RegisterGemShopStateDump() { StateDump::Register("gemShop", GemShopSection); }

}  // namespace mm
