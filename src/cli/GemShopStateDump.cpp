// The gem shop in the state dump. See the header.
#include "cli/GemShopStateDump.h"

#include "cli/StateDump.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/IAPShopFreeGems.h"

namespace mm {

namespace {
nlohmann::json GemShopSection() {
  nlohmann::json cards = nlohmann::json::array();
  const IAPShopFreeGems* shop = SceneContext::FindActive<IAPShopFreeGems>();
  if (shop)
    for (int k = 0; k < IAPShopFreeGems::CARD_COUNT; ++k)
      cards.push_back({{"card", k}, {"state", GemShopCardStateName(shop->CardState(k))}});
  return nlohmann::json{{"present", shop != nullptr},
                        {"cards", cards},
                        {"freeGemIndex", SaveData::SaveGetInt(IAPShopFreeGems::INDEX_KEY)},
                        {"freeGemGiven", PlayerPrefs::GetString(IAPShopFreeGems::GIVEN_KEY)},
                        {"lastDailyCheck", PlayerPrefs::GetString(IAPShopFreeGems::DAILY_KEY)}};
}
}  // namespace

void RegisterGemShopStateDump() { StateDump::Register("gemShop", GemShopSection); }

}  // namespace mm
