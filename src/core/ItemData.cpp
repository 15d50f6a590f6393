// The item catalogue: built-in cards, lookups and the data-file refresh. See ItemData.h.
#include "core/ItemData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Balancing.h"
#include "core/DataFile.h"
#include "core/ErrorEvents.h"
#include "core/GameConstants.h"
#include "core/GameDataDefaults.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/StaticState.h"
#include "platform/services/ErrorLog.h"

namespace mm {

MM_STATIC_STATE(ItemData::ResetForTests);

namespace {

// Opens both reports of a failed catalogue: the one for the built-in text and the one LoadDataFile
// makes for the data file.
constexpr const char* LOAD_FAILED = "Cannot load game data!";

// The shared pictures, by art id.
struct Pictures {
  // These ids are default member values, not globals. The static fields, the constructor and
  // ResetForTests each build their own Pictures, so a change here reaches all three and
  // initialisation order does not matter.
  std::string box = "box/ordinary";
  std::string goldenBox = "box/golden";
  std::string coinBox = "box/money";
  std::string coin = "icon/cash";
  std::string gem = "icon/gem";
  std::string cog = "icon/cog";
  std::string slotLocked = "ui/slot/production/locked";
  std::string slot = "ui/slot/production";
  // This id goes to productionSlotEmpty; no static field is called busy.
  std::string slotBusy = "ui/slot/production/busy";
  // Fills both vipSlot and vipSlotLocked, so the two look the same unless a scene sets them apart.
  std::string vip = "ui/slot/vip";
  std::array<std::string, 4> badges = {"badge/0", "badge/1", "badge/2", "badge/3"};
};

// Every material counts at least 26 discoverable tiers. The machine level is the highest
// discovered tier below (count - 1), and a prestige needs level 24: with Diamond's 25 tiers
// counted as 25 its machine would stop at level 23 and could never be prestiged.
int DiscoverableTiers(size_t _rows) {
  // The floor is 24 + 2 = 26: count - 1 is then 25, and the highest tier below that is 24. An
  // empty list also counts as 26, so this number can exceed the cards that exist.
  return std::max(static_cast<int>(_rows), GameConstants::PRESTIGE_ITEM_REQUIRED + 2);
}

std::string PictureId(int _material, int _tier) {
  return "item/" + std::to_string(_material) + "/" + std::to_string(_tier);
}

// A number field of a row, checked; empty when it is good, else what is wrong.
std::string ReadNumber(const nlohmann::json& _row, const char* _field, bool _mustBePositive,
                       double& _out) {
  auto it = _row.find(_field);
  if (it == _row.end()) return std::string("has no \"") + _field + "\"";
  if (!it->is_number()) return std::string("\"") + _field + "\" is not a number";
  double v = it->get<double>();
  // Has to come before the sign test: NaN < 0 is false, so a NaN price would otherwise pass as "0
  // or more".
  if (!std::isfinite(v)) return std::string("\"") + _field + "\" is not a finite number";
  // Zero is a valid price but not a valid production time: 0 passes for basePrice and fails for
  // productionRate.
  if (_mustBePositive ? !(v > 0) : v < 0)
    return std::string("\"") + _field + "\" must be " + (_mustBePositive ? "above 0" : "0 or more");
  // Written only after every check, so a failed read leaves the caller's value alone.
  _out = v;
  return {};
}

// Prices up to 1e30 (far past the last tier), production times from a hundredth of a second to
// about eleven days.
constexpr NumberRange ITEM_RANGES[] = {
    {"/*/basePrice", 0, 1e30},
    {"/*/sellPrice", 0, 1e30},
    {"/*/productionRate", 0.01, 1e6},
};
}  // namespace

// Each list is a copy, so LoadGameData can overwrite its numbers while the built-in catalogue
// stays intact for ResetForTests and later components. Going through the function builds the
// catalogue on first use, whichever static asks first.
std::vector<ItemCard> ItemData::ironItems = ItemData::BuiltInCatalogue()[0];
std::vector<ItemCard> ItemData::copperItems = ItemData::BuiltInCatalogue()[1];
std::vector<ItemCard> ItemData::goldItems = ItemData::BuiltInCatalogue()[2];
std::vector<ItemCard> ItemData::diamondItems = ItemData::BuiltInCatalogue()[3];
// Holds a count of tiers, not an index: 26 for a list of 26 cards, whose last index is 25.
int ItemData::lastIronItemIndex = DiscoverableTiers(ItemData::BuiltInCatalogue()[0].size());
int ItemData::lastCopperItemIndex = DiscoverableTiers(ItemData::BuiltInCatalogue()[1].size());
int ItemData::lastGoldItemIndex = DiscoverableTiers(ItemData::BuiltInCatalogue()[2].size());
int ItemData::lastDiamondItemIndex = DiscoverableTiers(ItemData::BuiltInCatalogue()[3].size());
std::string ItemData::boxSprite = Pictures{}.box;
std::string ItemData::goldenBoxSprite = Pictures{}.goldenBox;
std::string ItemData::coinBoxSprite = Pictures{}.coinBox;
std::string ItemData::coinGraphic = Pictures{}.coin;
std::string ItemData::gemGraphic = Pictures{}.gem;
std::string ItemData::cogGraphic = Pictures{}.cog;
std::string ItemData::productionSlotLocked = Pictures{}.slotLocked;
std::string ItemData::productionSlot = Pictures{}.slot;
std::string ItemData::productionSlotEmpty = Pictures{}.slotBusy;
std::string ItemData::vipSlot = Pictures{}.vip;
std::string ItemData::vipSlotLocked = Pictures{}.vip;
std::array<std::string, 4> ItemData::badges = Pictures{}.badges;

// Built once, on the first call, and shared by reference afterwards. A failed build is kept as
// well: the four lists then stay empty for the whole run.
const std::array<std::vector<ItemCard>, 4>& ItemData::BuiltInCatalogue() {
  static const std::array<std::vector<ItemCard>, 4> catalogue = [] {
    std::array<std::vector<ItemCard>, 4> out;
    std::vector<ItemNumbers> numbers;
    std::string error;
    const std::string text = BuiltInItemDataJson();
    // The built-in text passes the same shape checks as a data file, but not ITEM_RANGES, which
    // only LoadDataFile applies.
    if (!ParseItemData(text, numbers, error)) {
      // Only a broken build gets here (a test guards the built-in copy); the game then runs
      // with an empty catalogue rather than not at all.
      ErrorLog::Write(std::string(LOAD_FAILED) + " built-in catalogue: " + error);
      return out;
    }
    // A second parse of the same text, because ParseItemData hands back only numbers and the names
    // are needed too.
    const nlohmann::json rows = nlohmann::json::parse(text);
    for (int m = 0; m < 4; ++m) {
      for (int t = 0; t < MATERIAL_ROWS[m]; ++t) {
        // The built-in text has to hold all 104 rows, one more than ParseItemData insists on:
        // Diamond's tier 25 reads row 78 + 25 = 103.
        const int row = MATERIAL_FIRST_ROW[m] + t;
        ItemCard card;
        const auto& r = rows[static_cast<size_t>(row)];
        auto name = r.find("name");
        // A missing name, or one that is not a string, becomes material plus tier counted from 1:
        // material 1, tier 4 is "Copper 5".
        card.displayName = name != r.end() && name->is_string()
                               ? name->get<std::string>()
                               : GameConstants::ReturnMaterialName(m) + " " + std::to_string(t + 1);
        card.graphic = PictureId(m, t);
        card.basePrice = numbers[static_cast<size_t>(row)].basePrice;
        card.sellPrice = numbers[static_cast<size_t>(row)].sellPrice;
        card.productionRate = numbers[static_cast<size_t>(row)].productionRate;
        // Appending in tier order is what makes a card's position in its list equal to its tier.
        out[static_cast<size_t>(m)].push_back(card);
      }
    }
    return out;
  }();
  return catalogue;
}

// Fills only this component's own fields. Anything set on them between construction and Awake
// replaces the built-in value and reaches the static fields from there.
ItemData::ItemData() {
  const auto& builtIn = BuiltInCatalogue();
  ironItemsEditor = builtIn[0];
  copperItemsEditor = builtIn[1];
  goldItemsEditor = builtIn[2];
  diamondItemsEditor = builtIn[3];
  lastIronItemIndexEditor = DiscoverableTiers(builtIn[0].size());
  lastCopperItemIndexEditor = DiscoverableTiers(builtIn[1].size());
  lastGoldItemIndexEditor = DiscoverableTiers(builtIn[2].size());
  lastDiamondItemIndexEditor = DiscoverableTiers(builtIn[3].size());
  const Pictures p;
  boxSpriteEditor = p.box;
  goldenBoxSpriteEditor = p.goldenBox;
  coinBoxSpriteEditor = p.coinBox;
  coinGraphicEditor = p.coin;
  gemGraphicEditor = p.gem;
  cogGraphicEditor = p.cog;
  productionSlotLockedEditor = p.slotLocked;
  productionSlotEditor = p.slot;
  productionSlotEmptyEditor = p.slotBusy;
  vipSlotEditor = p.vip;
  vipSlotLockedEditor = p.vip;
  badgesEditor = p.badges;
}

void ItemData::Awake() {
  SceneContext::Of(*this).Provide(this);
  // Whole cards are copied, names and pictures included, because the data file supplies numbers
  // only. If that file fails to load, the static fields keep these scene values, not those of an
  // earlier scene.
  ironItems = ironItemsEditor;
  copperItems = copperItemsEditor;
  goldItems = goldItemsEditor;
  diamondItems = diamondItemsEditor;
  lastIronItemIndex = lastIronItemIndexEditor;
  lastCopperItemIndex = lastCopperItemIndexEditor;
  lastGoldItemIndex = lastGoldItemIndexEditor;
  lastDiamondItemIndex = lastDiamondItemIndexEditor;
  boxSprite = boxSpriteEditor;
  goldenBoxSprite = goldenBoxSpriteEditor;
  coinBoxSprite = coinBoxSpriteEditor;
  coinGraphic = coinGraphicEditor;
  gemGraphic = gemGraphicEditor;
  cogGraphic = cogGraphicEditor;
  productionSlotLocked = productionSlotLockedEditor;
  productionSlot = productionSlotEditor;
  productionSlotEmpty = productionSlotEmptyEditor;
  vipSlot = vipSlotEditor;
  vipSlotLocked = vipSlotLockedEditor;
  badges = badgesEditor;
  // The shipped data folder has the final say on the numbers.
  LoadGameData(this);
}

// Only the context entry goes; the static fields keep their values, so lookups still work after
// the scene has ended.
void ItemData::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

// A null result is how the lookups recognise a material outside 0..3, so callers test it before
// use.
std::vector<ItemCard>* ItemData::StaticList(int _material) {
  switch (_material) {
    case 0: return &ironItems;
    case 1: return &copperItems;
    case 2: return &goldItems;
    case 3: return &diamondItems;
    default: return nullptr;
  }
}

// Must keep the same material order as StaticList: LoadGameData writes the same rows to both lists
// for each material number.
std::vector<ItemCard>* ItemData::EditorList(int _material) {
  switch (_material) {
    case 0: return &ironItemsEditor;
    case 1: return &copperItemsEditor;
    case 2: return &goldItemsEditor;
    case 3: return &diamondItemsEditor;
    default: return nullptr;
  }
}

ItemCard ItemData::GetItem(int machineIndex, int itemIndex) {
  const std::vector<ItemCard>* list = StaticList(machineIndex);
  // The empty case must leave first: last would be -1, and std::clamp is undefined when its upper
  // bound is below its lower one.
  if (!list || list->empty()) return ItemCard{};
  // One past the end is a lookup the game makes on purpose (it yields the last card); anything
  // further out, or below 0, is held to the chain rather than read out of bounds.
  const int last = static_cast<int>(list->size()) - 1;
  // With 26 cards, index 26 gives card 25 and index -3 gives card 0. The card is returned as a
  // copy, so a later refresh does not change it.
  return (*list)[static_cast<size_t>(std::clamp(itemIndex, 0, last))];
}

// An empty list also gives 0, so 0 does not prove that a card exists.
int ItemData::GetLastTierIndex(int machineIndex) {
  const std::vector<ItemCard>* list = StaticList(machineIndex);
  if (!list || list->empty()) return 0;
  return static_cast<int>(list->size()) - 1;
}

// Reads the stored counts, not the list lengths, so the result may lie past the last card; GetItem
// clamps such a tier.
int ItemData::GetLastItemIndex(int _machineIndex) {
  switch (_machineIndex) {
    case 0: return lastIronItemIndex;
    case 1: return lastCopperItemIndex;
    case 2: return lastGoldItemIndex;
    case 3: return lastDiamondItemIndex;
    default: return 0;
  }
}

double ItemData::ReturnItemSaleValue(int _material, int _tier) {
  if (!StaticList(_material)) return 0;
  // A tier past the end sells at the last card's price, not at 0.
  return GetItem(_material, _tier).sellPrice;
}

float ItemData::ReturnItemProductionTime(int _material, int _tier) {
  // 0 here means there is no such material, not instant production, so a caller that divides by
  // the time has to check for it.
  if (!StaticList(_material)) return 0;
  return GetItem(_material, _tier).productionRate;
}

// The tests run from the lowest requirement up and the first one not reached decides, which relies
// on the requirements not falling from Copper to Diamond. A level equal to a requirement already
// gets the higher badge.
std::string ItemData::GetPlayerBadge(int _level) {
  const int copper = Balancing::GetMachineLevelRequirement(1);
  const int gold = Balancing::GetMachineLevelRequirement(2);
  const int diamond = Balancing::GetMachineLevelRequirement(3);
  if (_level < copper) return badges[0];
  if (_level < gold) return badges[1];
  if (_level < diamond) return badges[2];
  return badges[3];
}

// Checks shape and sign only; upper limits come from ITEM_RANGES in LoadDataFile. Rows collect in
// a local list that is moved out at the very end, so a fault in row 90 does not leave 90 new rows
// behind.
bool ItemData::ParseItemData(const std::string& _text, std::vector<ItemNumbers>& _rows,
                             std::string& _error) {
  nlohmann::json doc;
  if (!ParseJsonText(_text, doc, _error)) return false;
  if (!doc.is_array()) {
    _error = "not a list of items";
    return false;
  }
  if (doc.size() < static_cast<size_t>(ITEM_DATA_ROWS)) {
    _error =
        std::to_string(doc.size()) + " rows, " + std::to_string(ITEM_DATA_ROWS) + " are needed";
    return false;
  }
  std::vector<ItemNumbers> rows;
  // 103 rows give 103, 104 give 104 and 110 give 104; rows past the catalogue are not looked at
  // here.
  const int count = static_cast<int>(std::min(doc.size(), static_cast<size_t>(CATALOGUE_ROWS)));
  rows.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const nlohmann::json& row = doc[static_cast<size_t>(i)];
    // Rows are counted from 0 in messages, matching MATERIAL_FIRST_ROW: "row 26" is the first
    // Copper item.
    const std::string where = "row " + std::to_string(i) + " ";
    if (!row.is_object()) {
      _error = where + "is not an object";
      return false;
    }
    ItemNumbers n;
    // Read as a double first, so that its size can be checked before it is narrowed to float.
    double production = 0;
    std::string problem = ReadNumber(row, "basePrice", false, n.basePrice);
    // Each further read runs only while no problem is known, so the message names the first bad
    // field of the row.
    if (problem.empty()) problem = ReadNumber(row, "sellPrice", false, n.sellPrice);
    if (problem.empty()) problem = ReadNumber(row, "productionRate", true, production);
    // A value such as 1e39 is finite as a double but does not fit a float, and converting it would
    // be undefined.
    if (problem.empty() && production > FLT_MAX) problem = "\"productionRate\" is too large";
    if (!problem.empty()) {
      _error = where + problem;
      return false;
    }
    n.productionRate = static_cast<float>(production);
    rows.push_back(n);
  }
  _rows = std::move(rows);
  return true;
}

void ItemData::LoadGameData(ItemData* _scene) {
  std::vector<ItemNumbers> rows;
  // Reading, parsing and range checks all finish before any card is touched, so an early return
  // leaves both sets of lists unchanged. By LoadDataFile's contract every number in the file needs
  // a range: a new numeric field must also get an entry in ITEM_RANGES, or the whole file is
  // refused.
  if (!LoadDataFile(ITEM_DATA_FILE, LOAD_FAILED, ITEM_RANGES, ParseItemData, rows)) return;
  for (int m = 0; m < 4; ++m) {
    // The static lists and the scene's lists are the same catalogue: both get the numbers.
    for (std::vector<ItemCard>* list : {StaticList(m), _scene ? _scene->EditorList(m) : nullptr}) {
      // The scene entry is null when no component was passed, as in a refresh outside Awake.
      if (!list) continue;
      // Also bounded by the list itself, since a scene may carry fewer cards than the file has
      // rows, and a failed built-in catalogue has none. Cards beyond the material's 26 rows keep
      // their numbers.
      for (int t = 0; t < MATERIAL_ROWS[m] && t < static_cast<int>(list->size()); ++t) {
        const size_t row = static_cast<size_t>(MATERIAL_FIRST_ROW[m] + t);
        // For Diamond's tier 25, row is 78 + 25 = 103, which equals the size of a 103-row file.
        // The break ends only this list's loop, so the scene's list still gets its turn.
        if (row >= rows.size()) break;  // a file without Diamond's last row keeps its numbers
        const ItemNumbers& n = rows[row];
        ItemCard& card = (*list)[static_cast<size_t>(t)];
        card.basePrice = n.basePrice;
        card.sellPrice = n.sellPrice;
        card.productionRate = n.productionRate;
      }
    }
  }
}

// Restores the static fields only; the Editor fields of a living component keep their values. A
// new static field needs a line here as well as in the constructor and Awake, or its value carries
// over from one test to the next.
void ItemData::ResetForTests() {
  const auto& builtIn = BuiltInCatalogue();
  ironItems = builtIn[0];
  copperItems = builtIn[1];
  goldItems = builtIn[2];
  diamondItems = builtIn[3];
  lastIronItemIndex = DiscoverableTiers(builtIn[0].size());
  lastCopperItemIndex = DiscoverableTiers(builtIn[1].size());
  lastGoldItemIndex = DiscoverableTiers(builtIn[2].size());
  lastDiamondItemIndex = DiscoverableTiers(builtIn[3].size());
  const Pictures p;
  boxSprite = p.box;
  goldenBoxSprite = p.goldenBox;
  coinBoxSprite = p.coinBox;
  coinGraphic = p.coin;
  gemGraphic = p.gem;
  cogGraphic = p.cog;
  productionSlotLocked = p.slotLocked;
  productionSlot = p.slot;
  productionSlotEmpty = p.slotBusy;
  vipSlot = p.vip;
  vipSlotLocked = p.vip;
  badges = p.badges;
}

}  // namespace mm
