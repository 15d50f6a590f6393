// GameConstants: the fixed numbers of the game that are not balancing content — base rates,
// drop counts, prestige costs and multipliers — plus the player level titles and the material
// names. Everything here is code-defined and never changes at run time.
// Owns: nothing but constants. Relies on: nothing.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/Material.h"

namespace mm {

class GameConstants {
 public:
  // Rate-weighted seconds an extractor needs for one item; also the pace of belt filling.
  static constexpr float EXTRACTOR_BASE_RATE = 20.0f;
  static constexpr float BELT_BASE_RATE = 1.0f;
  static constexpr float VIP_BOOST = 2.0f;
  static constexpr int MULTI_DROP_AMOUNT = 15;
  static constexpr int SHOP_RV_AMOUNT = 3;
  // Belt deliveries before a money box: a draw from MIN up to MAX, MAX excluded.
  static constexpr int RV_COIN_BOX_AMOUNT_MIN = 18;
  static constexpr int RV_COIN_BOX_AMOUNT_MAX = 23;

  static constexpr int PRESTIGE_ITEM_REQUIRED = 24;
  static constexpr float PRESTIGE_SELL_MULTI_IRON = 3.1f;
  static constexpr float PRESTIGE_SELL_MULTI_COPPER = 3.1f;
  static constexpr float PRESTIGE_SELL_MULTI_GOLD = 3.1f;
  static constexpr float PRESTIGE_SELL_MULTI_DIAMOND = 3.1f;
  static constexpr double PRESTIGE_COST_IRON = 5e10;
  static constexpr double PRESTIGE_COST_COPPER = 1e13;
  static constexpr double PRESTIGE_COST_GOLD = 1e16;
  static constexpr double PRESTIGE_COST_DIAMOND = 1e19;

  static constexpr int MATERIAL_COUNT = mm::MATERIAL_COUNT;

  static constexpr std::array<std::string_view, 38> PLAYER_LEVEL_TITLES = {
      "Zero",
      "Newbie",
      "Apprentice",
      "Novice Engineer",
      "Trainee",
      "Handyman",
      "Rising Talent",
      "Graduate Engineer",
      "Shopkeeper",
      "Ironsmith",
      "Copper Prospector",
      "Coppersmith",
      "Electronic Engineer",
      "Copper Enthousiast",
      "Electronic Tinkerer",
      "Copper Specialist",
      "Small Shop Owner",
      "Rising Inventor",
      "Electronics Provider",
      "Copper Master",
      "Gold Prospector",
      "Gold Worker",
      "Goldsmith",
      "Gold Dealer",
      "Jeweller",
      "Jewelry Store Owner",
      "Entrepreneur",
      "Gold Specialist",
      "Business Owner",
      "Gold Master",
      "Household Name",
      "Diamond Enthousiast",
      "Senior Engineer",
      "Factory Owner",
      "Diamond Specialist",
      "Expert Engineer",
      "Diamond Master",
      "Factory Tycoon",
  };

  // "Iron", "Copper", "Gold", "Diamond" for 0..3; "ERROR" for anything else.
  static std::string ReturnMaterialName(int _index);
  // The title shown for a player level: the level clamped to 1..37, so level 0 never shows
  // "Zero" and every level past 37 is a "Factory Tycoon".
  static std::string ReturnLevelTitle(int _level);
};

}  // namespace mm
