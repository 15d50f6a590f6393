// Balancing: the tuning values of the economy — direct-buy price curves, factory-shop level
// prices, the extractor cost factor after prestige, the machine weights of the typical purchase
// price — and, beside them, the scene values the rest of the factory is built from: the player
// level that unlocks each machine, the loading-arm prices and the gem prices of shop cards.
// As a component it carries the scene's values (fields ending in Editor, the built-in values
// when it is made) and copies them into the static fields when it wakes, then refreshes the
// static fields from balancing.json in the data folder; a file that is missing or wrong changes
// nothing. The static fields hold the built-in values from the start, and stay static because
// they outlive the scenes: they hold from program start, and the scene builders (which machines
// to build) and the static rules (prices, weights) read them with no scene at hand. The
// component provides itself in its scene's context.
// Owns: the balancing static state. Relies on: the built-in data (GameDataDefaults), the
// engine's file service, the error log and error events.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace mm {

// Every balancing value, as read from a file or from the built-in copy.
struct BalancingValues {
  std::array<float, 4> machinePriceCurves{};
  std::array<float, 4> machineStartPriceCurves{};
  std::vector<double> priceArray;
  float extractorPrestige = 1.005f;
  // weights[machine][unlocked machines - 1]
  std::array<std::array<int, 4>, 4> weights{};
  std::array<int, 4> levelRequirements{};
  std::array<double, 4> inserterBasePrices{};
  std::array<float, 4> inserterPriceSlopes{};
  std::vector<int> shopGemPrices;
};

class Balancing : public ComponentT<Balancing> {
 public:
  static constexpr const char* BALANCING_FILE = "balancing.json";
  static constexpr int STORE_LEVELS = 40;
  static constexpr int GEM_PRICE_TIERS = 26;

  // Scene values, filled with the built-in values.
  Balancing();
  float ironPriceCurveEditor = 0, copperPriceCurveEditor = 0, goldPriceCurveEditor = 0,
        diamondPriceCurveEditor = 0;
  float ironStartPriceCurveEditor = 0, copperStartPriceCurveEditor = 0,
        goldStartPriceCurveEditor = 0, diamondStartPriceCurveEditor = 0;
  std::vector<double> priceArrayEditor;
  float extractorPrestigeEditor = 1.005f;
  int ironWeight1Editor = 0, ironWeight2Editor = 0, ironWeight3Editor = 0, ironWeight4Editor = 0;
  int copperWeight1Editor = 0, copperWeight2Editor = 0, copperWeight3Editor = 0,
      copperWeight4Editor = 0;
  int goldWeight1Editor = 0, goldWeight2Editor = 0, goldWeight3Editor = 0, goldWeight4Editor = 0;
  int diamondWeight1Editor = 0, diamondWeight2Editor = 0, diamondWeight3Editor = 0,
      diamondWeight4Editor = 0;
  std::array<int, 4> machineLevelRequirementsEditor{};
  std::array<double, 4> inserterBasePricesEditor{};
  std::array<float, 4> inserterPriceSlopesEditor{};
  std::vector<int> shopGemPricesEditor;

  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "Balancing"; }

  // Index = material.
  static std::array<float, 4> machinePriceCurves;
  static std::array<float, 4> machineStartPriceCurves;
  // Price of each factory-shop level, by level index.
  static std::vector<double> priceArray;
  static float extractorPrestige;
  static int ironWeight1, ironWeight2, ironWeight3, ironWeight4;
  static int copperWeight1, copperWeight2, copperWeight3, copperWeight4;
  static int goldWeight1, goldWeight2, goldWeight3, goldWeight4;
  static int diamondWeight1, diamondWeight2, diamondWeight3, diamondWeight4;
  // Player level from which each machine (and its extractor and loading arm) works.
  static std::array<int, 4> machineLevelRequirements;
  // Loading-arm upgrade price at level 1 and its growth per level, by line.
  static std::array<double, 4> inserterBasePrices;
  static std::array<float, 4> inserterPriceSlopes;
  // Gem price of a machine-shop card, by tier.
  static std::vector<int> shopGemPrices;

  // The weight of a machine in the typical purchase price when `_unlockedMachines` (1..4)
  // machines are unlocked: ironWeight1 .. diamondWeight4. 0 for anything outside.
  static int GetMachineWeight(int _machine, int _unlockedMachines);
  // The unlock level of a machine; machines outside 0..3 are never unlocked (a very high level).
  static int GetMachineLevelRequirement(int _machine);
  // The price of a factory-shop level; indices past the table give its last price.
  static double GetStorePrice(int _index);
  static double GetInserterBasePrice(int _line);
  static float GetInserterPriceSlope(int _line);
  // Gem price of a shop card of that tier; tiers past the table give its last price.
  static int GetShopGemPrice(int _tier);

  // Refreshes every static field from balancing.json, and the scene values of `_scene` when one
  // is given; keeps them all when the file is missing or anything in it is wrong.
  static void LoadBalancingData(Balancing* _scene = nullptr);
  // Reads balancing text. On failure `_error` says what is wrong and `_out` is left alone.
  static bool ParseBalancing(const std::string& _text, BalancingValues& _out, std::string& _error);
  static const BalancingValues& BuiltInValues();
  static void Apply(const BalancingValues& _values);
  static BalancingValues Current();
  static void ResetForTests();

 private:
  void SetEditorValues(const BalancingValues& _values);
  BalancingValues EditorValues() const;
};

}  // namespace mm
