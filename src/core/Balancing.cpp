// The balancing tables: built-in values, the data-file refresh and small lookups. See
// Balancing.h.
#include "core/Balancing.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/DataFile.h"
#include "core/ErrorEvents.h"
#include "core/GameDataDefaults.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/StaticState.h"
#include "platform/services/ErrorLog.h"

namespace mm {

// Keeps one live set of balancing values in static fields, which the Get methods read. The set
// starts from the built-in JSON; when a scene's Balancing wakes, its editor values replace it, and
// a data file that loads then replaces both. Built-in text and data file go through the same
// ParseBalancing, which delivers a complete BalancingValues or nothing. A value added to that
// struct must also be handled in ParseBalancing, Apply, Current, SetEditorValues and EditorValues,
// or it is lost on one of these paths.
MM_STATIC_STATE(Balancing::ResetForTests);

namespace {

constexpr const char* LOAD_FAILED = "Cannot load balancing data!";
// The position is the machine index and the word starts the JSON key, so this order must match the
// rows of every weight table below.
constexpr const char* WEIGHT_WORDS[4] = {"iron", "copper", "gold", "diamond"};
// A machine that does not exist is never unlocked.
constexpr int NEVER = INT_MAX;

// The sign check made while parsing. The upper limits in BALANCING_RANGES are separate and are
// handed over only when the data file is loaded.
enum class Range { Positive, NotNegative, Any };

// Reads `_count` numbers (at least `_count` when `_atLeast`) from `_doc[_key]` into `_out`.
// Returns what is wrong, or an empty string.
std::string ReadNumbers(const nlohmann::json& _doc, const char* _key, size_t _count, bool _atLeast,
                        Range _range, bool _integers, bool _fitFloat, std::vector<double>& _out) {
  auto it = _doc.find(_key);
  const std::string name = std::string("\"") + _key + "\"";
  // Every key is required: a file that leaves one out is refused rather than topped up with
  // built-in values.
  if (it == _doc.end()) return "no " + name;
  nlohmann::json list = *it;
  // Where exactly one number is wanted it may stand bare, so 5 and [5] read the same. The bare one
  // is wrapped in an array to share the checks below.
  const bool single = !_atLeast && _count == 1 && !list.is_array();
  if (single) list = nlohmann::json::array({*it});
  if (!list.is_array() || (_atLeast ? list.size() < _count : list.size() != _count))
    return name + " needs " + (_atLeast ? "at least " : "") + std::to_string(_count) +
           (_count == 1 ? " number" : " numbers");
  std::vector<double> values;
  for (const auto& v : list) {
    // The JSON type decides, not the value: 5.0 is stored as a floating-point number and is
    // refused where whole numbers are needed.
    if (_integers ? !v.is_number_integer() : !v.is_number())
      return name + (_integers ? " holds something that is not a whole number"
                               : " holds something that is not a number");
    const double d = v.get<double>();
    // A number such as 1e39 is finite as a double but does not fit a float, so it has to be caught
    // before the caller narrows it.
    if (!std::isfinite(d) || (_fitFloat && std::fabs(d) > FLT_MAX))
      return name + " holds a number that is too large";
    // Converting a double outside the int range to int is undefined in C++, so this check must
    // come before the casts in ParseBalancing.
    if (_integers && (d > INT_MAX || d < INT_MIN))
      return name + " holds a number that is too large";
    if (_range == Range::Positive && !(d > 0)) return name + " must be above 0";
    if (_range == Range::NotNegative && d < 0) return name + " must not be negative";
    values.push_back(d);
  }
  // The output is replaced only after every entry has passed, so a failed read leaves the previous
  // contents.
  _out = std::move(values);
  return {};
}

// Price curves are growth factors per level; prices reach 1e30 at most; weights are shares.
constexpr NumberRange BALANCING_RANGES[] = {
    {"/machinePriceCurves/*", 1, 10},  {"/machineStartPriceCurves/*", 1, 10},
    {"/priceArray/*", 0, 1e30},        {"/extractorPrestige", 1, 10},
    {"/ironWeight1", 0, 1000},         {"/ironWeight2", 0, 1000},
    {"/ironWeight3", 0, 1000},         {"/ironWeight4", 0, 1000},
    {"/copperWeight1", 0, 1000},       {"/copperWeight2", 0, 1000},
    {"/copperWeight3", 0, 1000},       {"/copperWeight4", 0, 1000},
    {"/goldWeight1", 0, 1000},         {"/goldWeight2", 0, 1000},
    {"/goldWeight3", 0, 1000},         {"/goldWeight4", 0, 1000},
    {"/diamondWeight1", 0, 1000},      {"/diamondWeight2", 0, 1000},
    {"/diamondWeight3", 0, 1000},      {"/diamondWeight4", 0, 1000},
    {"/levelRequirements/*", 0, 1000}, {"/inserterBasePrices/*", 0, 1e30},
    {"/inserterPriceSlopes/*", 1, 10}, {"/shopGemPrices/*", 0, 1e6},
};
}  // namespace

// These initialisers all call BuiltInValues, which parses on the first call and then returns the
// same object, so their order does not matter.
std::array<float, 4> Balancing::machinePriceCurves = Balancing::BuiltInValues().machinePriceCurves;
std::array<float, 4> Balancing::machineStartPriceCurves =
    Balancing::BuiltInValues().machineStartPriceCurves;
std::vector<double> Balancing::priceArray = Balancing::BuiltInValues().priceArray;
float Balancing::extractorPrestige = Balancing::BuiltInValues().extractorPrestige;
// The first index is the material and the second is the number in the name less one: copperWeight3
// comes from weights[1][2].
int Balancing::ironWeight1 = Balancing::BuiltInValues().weights[0][0];
int Balancing::ironWeight2 = Balancing::BuiltInValues().weights[0][1];
int Balancing::ironWeight3 = Balancing::BuiltInValues().weights[0][2];
int Balancing::ironWeight4 = Balancing::BuiltInValues().weights[0][3];
int Balancing::copperWeight1 = Balancing::BuiltInValues().weights[1][0];
int Balancing::copperWeight2 = Balancing::BuiltInValues().weights[1][1];
int Balancing::copperWeight3 = Balancing::BuiltInValues().weights[1][2];
int Balancing::copperWeight4 = Balancing::BuiltInValues().weights[1][3];
int Balancing::goldWeight1 = Balancing::BuiltInValues().weights[2][0];
int Balancing::goldWeight2 = Balancing::BuiltInValues().weights[2][1];
int Balancing::goldWeight3 = Balancing::BuiltInValues().weights[2][2];
int Balancing::goldWeight4 = Balancing::BuiltInValues().weights[2][3];
int Balancing::diamondWeight1 = Balancing::BuiltInValues().weights[3][0];
int Balancing::diamondWeight2 = Balancing::BuiltInValues().weights[3][1];
int Balancing::diamondWeight3 = Balancing::BuiltInValues().weights[3][2];
int Balancing::diamondWeight4 = Balancing::BuiltInValues().weights[3][3];
std::array<int, 4> Balancing::machineLevelRequirements =
    Balancing::BuiltInValues().levelRequirements;
std::array<double, 4> Balancing::inserterBasePrices = Balancing::BuiltInValues().inserterBasePrices;
std::array<float, 4> Balancing::inserterPriceSlopes =
    Balancing::BuiltInValues().inserterPriceSlopes;
std::vector<int> Balancing::shopGemPrices = Balancing::BuiltInValues().shopGemPrices;

// Parses the built-in text once and hands out a reference that stays valid for the rest of the
// run. If the text does not parse, the error is logged and the values stay as BalancingValues
// creates them, because ParseBalancing does not touch its output on failure.
const BalancingValues& Balancing::BuiltInValues() {
  static const BalancingValues values = [] {
    BalancingValues v;
    std::string error;
    if (!ParseBalancing(BuiltInBalancingJson(), v, error))
      ErrorLog::Write(std::string(LOAD_FAILED) +
                      " built-in balancing: " + error);  // a broken build only
    return v;
  }();
  return values;
}

// Reads the whole document into a local set and moves it to _out only at the end, so the caller's
// values survive any error. Reading stops at the first problem, and _error describes that one
// alone.
bool Balancing::ParseBalancing(const std::string& _text, BalancingValues& _out,
                               std::string& _error) {
  nlohmann::json doc;
  if (!ParseJsonText(_text, doc, _error)) return false;
  if (!doc.is_object()) {
    _error = "not a table of values";
    return false;
  }
  BalancingValues v;
  std::vector<double> n;
  // Once an error is set, every later read returns false at once, which keeps the first message.
  // All reads share n, so each result must be used inside its own if, before the next read
  // overwrites it.
  auto read = [&](const char* key, size_t count, bool atLeast, Range range, bool integers,
                  bool fitFloat) {
    if (!_error.empty()) return false;
    _error = ReadNumbers(doc, key, count, atLeast, range, integers, fitFloat, n);
    return _error.empty();
  };
  // The read helper takes any text in _error as a failure, so a message left there by the caller
  // would make it skip every key.
  _error.clear();
  if (read("machinePriceCurves", 4, false, Range::Positive, false, true))
    for (size_t i = 0; i < 4; ++i) v.machinePriceCurves[i] = static_cast<float>(n[i]);
  if (read("machineStartPriceCurves", 4, false, Range::Positive, false, true))
    for (size_t i = 0; i < 4; ++i) v.machineStartPriceCurves[i] = static_cast<float>(n[i]);
  // STORE_LEVELS is a minimum. A longer list is kept whole, and GetStorePrice can reach its extra
  // entries.
  if (read("priceArray", STORE_LEVELS, true, Range::NotNegative, false, false)) v.priceArray = n;
  if (read("extractorPrestige", 1, false, Range::NotNegative, false, true))
    v.extractorPrestige = static_cast<float>(n[0]);
  for (size_t m = 0; m < 4; ++m) {
    // The key counts from 1 and the array from 0: m = 2 with count = 3 reads "goldWeight3" into
    // weights[2][2].
    for (int count = 1; count <= 4; ++count) {
      const std::string key = std::string(WEIGHT_WORDS[m]) + "Weight" + std::to_string(count);
      if (read(key.c_str(), 1, false, Range::Any, true, false))
        v.weights[m][static_cast<size_t>(count - 1)] = static_cast<int>(n[0]);
    }
  }
  if (read("levelRequirements", 4, false, Range::NotNegative, true, false))
    for (size_t i = 0; i < 4; ++i) v.levelRequirements[i] = static_cast<int>(n[i]);
  if (read("inserterBasePrices", 4, false, Range::NotNegative, false, false))
    for (size_t i = 0; i < 4; ++i) v.inserterBasePrices[i] = n[i];
  if (read("inserterPriceSlopes", 4, false, Range::Positive, false, true))
    for (size_t i = 0; i < 4; ++i) v.inserterPriceSlopes[i] = static_cast<float>(n[i]);
  if (read("shopGemPrices", GEM_PRICE_TIERS, true, Range::NotNegative, true, false)) {
    // Emptied first because the loop appends; the list then holds exactly the entries read.
    v.shopGemPrices.clear();
    for (double d : n) v.shopGemPrices.push_back(static_cast<int>(d));
  }
  if (!_error.empty()) return false;
  _out = std::move(v);
  return true;
}

// Overwrites the whole live set without checking it, so the values should already have passed
// ParseBalancing or come from the editor fields. The lookups see the new numbers from their next
// call.
void Balancing::Apply(const BalancingValues& _values) {
  machinePriceCurves = _values.machinePriceCurves;
  machineStartPriceCurves = _values.machineStartPriceCurves;
  priceArray = _values.priceArray;
  extractorPrestige = _values.extractorPrestige;
  // The sixteen weights are separate named fields; this table of pointers lets the loop fill them
  // by material and count. GetMachineWeight has the same layout, and the two must stay in step.
  int* weights[4][4] = {{&ironWeight1, &ironWeight2, &ironWeight3, &ironWeight4},
                        {&copperWeight1, &copperWeight2, &copperWeight3, &copperWeight4},
                        {&goldWeight1, &goldWeight2, &goldWeight3, &goldWeight4},
                        {&diamondWeight1, &diamondWeight2, &diamondWeight3, &diamondWeight4}};
  for (size_t m = 0; m < 4; ++m)
    for (size_t c = 0; c < 4; ++c) *weights[m][c] = _values.weights[m][c];
  machineLevelRequirements = _values.levelRequirements;
  inserterBasePrices = _values.inserterBasePrices;
  inserterPriceSlopes = _values.inserterPriceSlopes;
  shopGemPrices = _values.shopGemPrices;
}

// Copies the live set out, the reverse of Apply: passing the result back to Apply restores the
// present state. Weights are read through GetMachineWeight, whose second argument starts at 1,
// hence the c - 1 on the left.
BalancingValues Balancing::Current() {
  BalancingValues v;
  v.machinePriceCurves = machinePriceCurves;
  v.machineStartPriceCurves = machineStartPriceCurves;
  v.priceArray = priceArray;
  v.extractorPrestige = extractorPrestige;
  for (size_t m = 0; m < 4; ++m)
    for (int c = 1; c <= 4; ++c)
      v.weights[m][static_cast<size_t>(c - 1)] = GetMachineWeight(static_cast<int>(m), c);
  v.levelRequirements = machineLevelRequirements;
  v.inserterBasePrices = inserterBasePrices;
  v.inserterPriceSlopes = inserterPriceSlopes;
  v.shopGemPrices = shopGemPrices;
  return v;
}

// The editor fields start at the built-in values, so Awake applies those for any field that
// nothing has changed in between.
Balancing::Balancing() { SetEditorValues(BuiltInValues()); }

// Changes only this object's fields. The live values stay as they are until something calls Apply.
void Balancing::SetEditorValues(const BalancingValues& _v) {
  ironPriceCurveEditor = _v.machinePriceCurves[0];
  copperPriceCurveEditor = _v.machinePriceCurves[1];
  goldPriceCurveEditor = _v.machinePriceCurves[2];
  diamondPriceCurveEditor = _v.machinePriceCurves[3];
  ironStartPriceCurveEditor = _v.machineStartPriceCurves[0];
  copperStartPriceCurveEditor = _v.machineStartPriceCurves[1];
  goldStartPriceCurveEditor = _v.machineStartPriceCurves[2];
  diamondStartPriceCurveEditor = _v.machineStartPriceCurves[3];
  priceArrayEditor = _v.priceArray;
  extractorPrestigeEditor = _v.extractorPrestige;
  int* weights[4][4] = {
      {&ironWeight1Editor, &ironWeight2Editor, &ironWeight3Editor, &ironWeight4Editor},
      {&copperWeight1Editor, &copperWeight2Editor, &copperWeight3Editor, &copperWeight4Editor},
      {&goldWeight1Editor, &goldWeight2Editor, &goldWeight3Editor, &goldWeight4Editor},
      {&diamondWeight1Editor, &diamondWeight2Editor, &diamondWeight3Editor, &diamondWeight4Editor}};
  for (size_t m = 0; m < 4; ++m)
    for (size_t c = 0; c < 4; ++c) *weights[m][c] = _v.weights[m][c];
  machineLevelRequirementsEditor = _v.levelRequirements;
  inserterBasePricesEditor = _v.inserterBasePrices;
  inserterPriceSlopesEditor = _v.inserterPriceSlopes;
  shopGemPricesEditor = _v.shopGemPrices;
}

// Gathers the editor fields back into one set, the reverse of SetEditorValues. Both list the
// materials in the same order, and a swap in one of them would give one machine another's numbers.
BalancingValues Balancing::EditorValues() const {
  BalancingValues v;
  // New arrays in material order: iron, copper, gold, diamond.
  v.machinePriceCurves = {ironPriceCurveEditor, copperPriceCurveEditor, goldPriceCurveEditor,
                          diamondPriceCurveEditor};
  v.machineStartPriceCurves = {ironStartPriceCurveEditor, copperStartPriceCurveEditor,
                               goldStartPriceCurveEditor, diamondStartPriceCurveEditor};
  v.priceArray = priceArrayEditor;
  v.extractorPrestige = extractorPrestigeEditor;
  v.weights = {
      {{ironWeight1Editor, ironWeight2Editor, ironWeight3Editor, ironWeight4Editor},
       {copperWeight1Editor, copperWeight2Editor, copperWeight3Editor, copperWeight4Editor},
       {goldWeight1Editor, goldWeight2Editor, goldWeight3Editor, goldWeight4Editor},
       {diamondWeight1Editor, diamondWeight2Editor, diamondWeight3Editor, diamondWeight4Editor}}};
  v.levelRequirements = machineLevelRequirementsEditor;
  v.inserterBasePrices = inserterBasePricesEditor;
  v.inserterPriceSlopes = inserterPriceSlopesEditor;
  v.shopGemPrices = shopGemPricesEditor;
  return v;
}

void Balancing::Awake() {
  SceneContext::Of(*this).Provide(this);
  // Applied before the file is read, so the scene's own values remain in force when the file
  // cannot be loaded.
  Apply(EditorValues());
  // The shipped data folder has the final say.
  LoadBalancingData(this);
}

// Only the scene's registration is withdrawn. The live values are static and outlast this object.
void Balancing::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

// Replaces the live values with those of the data file, or changes nothing if it cannot be loaded.
// _scene may be null, in which case only the live values are updated.
void Balancing::LoadBalancingData(Balancing* _scene) {
  BalancingValues values;
  if (!LoadDataFile(BALANCING_FILE, LOAD_FAILED, BALANCING_RANGES, ParseBalancing, values)) return;
  Apply(values);
  // Copied back so that the editor fields agree with the live values; otherwise EditorValues would
  // still return the numbers from before the load.
  if (_scene) _scene->SetEditorValues(values);
}

// The weight of a machine when the given number of machines is unlocked. The machine counts from 0
// and the unlocked number from 1, so (1, 3) gives copperWeight3. Anything outside the table, such
// as an unlocked number of 0, has weight 0.
int Balancing::GetMachineWeight(int _machine, int _unlockedMachines) {
  const int* table[4][4] = {{&ironWeight1, &ironWeight2, &ironWeight3, &ironWeight4},
                            {&copperWeight1, &copperWeight2, &copperWeight3, &copperWeight4},
                            {&goldWeight1, &goldWeight2, &goldWeight3, &goldWeight4},
                            {&diamondWeight1, &diamondWeight2, &diamondWeight3, &diamondWeight4}};
  if (_machine < 0 || _machine > 3 || _unlockedMachines < 1 || _unlockedMachines > 4) return 0;
  return *table[_machine][_unlockedMachines - 1];
}

// An unknown machine gets the largest int instead of the nearest entry, unlike the price lookups
// below, which clamp their index.
int Balancing::GetMachineLevelRequirement(int _machine) {
  if (_machine < 0 || _machine > 3) return NEVER;
  return machineLevelRequirements[static_cast<size_t>(_machine)];
}

double Balancing::GetStorePrice(int _index) {
  // This must come before the clamp: with an empty list the upper bound would be -1, below the
  // lower bound of 0, which std::clamp does not allow.
  if (priceArray.empty()) return 0;
  // An index outside the list takes the nearest end. With 50 prices, index 60 gives the last one,
  // at 49, and index -1 gives the first.
  return priceArray[static_cast<size_t>(
      std::clamp(_index, 0, static_cast<int>(priceArray.size()) - 1))];
}

double Balancing::GetInserterBasePrice(int _line) {
  return inserterBasePrices[static_cast<size_t>(std::clamp(_line, 0, 3))];
}

float Balancing::GetInserterPriceSlope(int _line) {
  return inserterPriceSlopes[static_cast<size_t>(std::clamp(_line, 0, 3))];
}

int Balancing::GetShopGemPrice(int _tier) {
  // As in GetStorePrice, the empty list is handled before the clamp; a tier past the end costs as
  // much as the last one.
  if (shopGemPrices.empty()) return 0;
  return shopGemPrices[static_cast<size_t>(
      std::clamp(_tier, 0, static_cast<int>(shopGemPrices.size()) - 1))];
}

// Puts the live values back to the built-in ones. The editor fields of an existing Balancing
// object are not reset.
void Balancing::ResetForTests() { Apply(BuiltInValues()); }

}  // namespace mm
