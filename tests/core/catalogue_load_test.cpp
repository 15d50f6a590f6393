// Loading the catalogue and the balancing tables from the data folder: a good file replaces the
// numbers (and only the numbers), a file that is missing, not JSON, too short or of the wrong
// shape changes nothing and says why in the error log. The components copy their scene values
// when they wake and then load the files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Balancing.h"
#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/ErrorLog.h"
#include "platform/services/TestDoubles.h"

namespace mm {
namespace {

// 103 rows (by default) whose numbers tell their row apart: basePrice 1000 + row, sellPrice row +
// 0.5, productionRate 1 + row.
nlohmann::json NumberedRows(int _count = ItemData::ITEM_DATA_ROWS) {
  // The count is a parameter so that a test can write a file that is too short or too long. Row 5,
  // for instance, has basePrice 1005, sellPrice 5.5 and productionRate 6, so a value found on a
  // card tells which row it came from.
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < _count; ++i)
    rows.push_back({{"name", "row " + std::to_string(i)},
                    {"basePrice", 1000 + i},
                    {"sellPrice", i + 0.5},
                    {"productionRate", 1.0 + i}});
  return rows;
}

// The initializer copies the four static lists at the moment of construction. A Snapshot made
// before a load therefore keeps the old cards, and a fresh Snapshot{} after it holds the current
// ones.
struct Snapshot {
  std::vector<std::vector<ItemCard>> lists = {ItemData::ironItems, ItemData::copperItems,
                                              ItemData::goldItems, ItemData::diamondItems};
  bool operator==(const Snapshot& o) const {
    for (size_t m = 0; m < 4; ++m) {
      // Compared before the cards, since the inner loop indexes the other list by this one's
      // length.
      if (lists[m].size() != o.lists[m].size()) return false;
      for (size_t t = 0; t < lists[m].size(); ++t) {
        const ItemCard &a = lists[m][t], &b = o.lists[m][t];
        // Exact comparison is right even for the fractional numbers: a refused file must leave the
        // cards untouched, not merely close.
        if (a.displayName != b.displayName || a.graphic != b.graphic ||
            a.basePrice != b.basePrice || a.sellPrice != b.sellPrice ||
            a.productionRate != b.productionRate)
          return false;
      }
    }
    return true;
  }
};

// The catalogue, the balancing tables and the error log are static and outlive an engine, so every
// test clears them on both sides. The engine gets in-memory services, and files exist only once a
// test puts them there.
class CatalogueLoadTest : public ::testing::Test {
 protected:
  CatalogueLoadTest() {
    Reset();
    EngineConfig config;
    config.services = MakeTestServices(&doubles_);
    engine_ = std::make_unique<Engine>(std::move(config));
  }
  // The engine goes first, so whatever its teardown writes to the static state is wiped by the
  // reset after it. The doubles are members and still alive at this point.
  ~CatalogueLoadTest() override {
    engine_.reset();
    Reset();
  }
  static void Reset() {
    ItemData::ResetForTests();
    Balancing::ResetForTests();
    ErrorLog::ResetForTests();
  }
  // Replaces any earlier text under the same name, which lets a loop over cases reuse one file
  // name.
  void PutFile(const std::string& _name, const std::string& _text) {
    doubles_.files->files[_name] = _text;
  }
  void RemoveFile(const std::string& _name) { doubles_.files->files.erase(_name); }
  int ErrorEvents() const {
    int n = 0;
    // The comparison adds 1 for an error event and 0 for any other kind.
    for (const auto& e : doubles_.analytics->events) n += e.kind == AnalyticsEvent::Kind::Error;
    return n;
  }
  Engine& engine() { return *engine_; }

 private:
  TestDoubles doubles_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(CatalogueLoadTest, AGoodFileReplacesTheNumbersOfEveryMaterialButNotNamesOrPictures) {
  // Taken before the load, because afterwards the card itself could no longer show whether its
  // name had changed.
  const std::string ironName = ItemData::ironItems[0].displayName;
  PutFile("itemData10.json", NumberedRows().dump());
  ItemData::LoadGameData();

  EXPECT_EQ(ErrorLog::Count(), 0);
  const ItemCard iron0 = ItemData::GetItem(0, 0);
  EXPECT_EQ(iron0.basePrice, 1000);
  EXPECT_EQ(iron0.sellPrice, 0.5);
  EXPECT_EQ(iron0.productionRate, 1.0f);
  EXPECT_EQ(iron0.displayName, ironName);  // the file's "name" is not taken
  EXPECT_EQ(iron0.graphic, "item/0/0");
  // The file is one flat list cut into materials of 26 tiers: Iron starts at row 0, Copper at 26,
  // Gold at 52 and Diamond at 78. Gold's tier 25 is thus row 52 + 25 = 77 and its basePrice 1077.
  EXPECT_EQ(ItemData::GetItem(1, 0).basePrice, 1026);
  EXPECT_EQ(ItemData::GetItem(2, 25).basePrice, 1077);
  EXPECT_EQ(ItemData::GetItem(3, 0).basePrice, 1078);
  EXPECT_EQ(ItemData::GetItem(3, 24).basePrice, 1102);
  EXPECT_EQ(ItemData::ReturnItemProductionTime(3, 24), 103.0f);
  // A file of 103 rows predates Diamond's last tier: that card keeps its built-in numbers.
  EXPECT_EQ(ItemData::GetItem(3, 25).basePrice, ItemData::BuiltInCatalogue()[3][25].basePrice);
}

TEST_F(CatalogueLoadTest, RowsBeyondTheCatalogueAreIgnored) {
  // The rows run from 0 to 129, but four materials of 26 tiers use only 0 to 103. The remaining 26
  // must neither lengthen a list nor count as an error.
  PutFile("itemData10.json", NumberedRows(130).dump());
  ItemData::LoadGameData();
  EXPECT_EQ(ErrorLog::Count(), 0);
  EXPECT_EQ(ItemData::GetItem(3, 24).basePrice, 1102);
  EXPECT_EQ(ItemData::GetItem(3, 25).basePrice, 1103);  // row 103, Diamond's last tier
  EXPECT_EQ(ItemData::diamondItems.size(), 26u);
}

TEST_F(CatalogueLoadTest, AMissingFileKeepsTheCatalogueAndLogsIt) {
  // No file was put in place, so the load finds none. The message must match in full here, whereas
  // a file that is there but bad adds its name and the reason.
  const Snapshot before;
  ItemData::LoadGameData();
  EXPECT_TRUE(Snapshot{} == before);
  EXPECT_EQ(ErrorLog::Last(), "Cannot load game data!");
}

TEST_F(CatalogueLoadTest, ABadFileKeepsTheWholeCatalogueAndSaysWhatIsWrong) {
  // A discarded JSON value serves as the marker for "remove this field", since null or 0 would be
  // values a case might want to write.
  auto withRow = [](int _row, const char* _field, nlohmann::json _value) {
    nlohmann::json rows = NumberedRows();
    if (_value.is_discarded())
      rows[static_cast<size_t>(_row)].erase(_field);
    else
      rows[static_cast<size_t>(_row)][_field] = _value;
    return rows.dump();
  };
  struct Case {
    std::string text;
    std::string says;
  };
  nlohmann::json notAnObject = NumberedRows();
  notAnObject[50] = 12;
  // Numbers no double can hold: the JSON reader stops on them rather than rounding.
  auto withText = [](const std::string& _from, const std::string& _to) {
    // The edit is made on the text because a JSON number object could not hold 1e400. The searched
    // text has to occur in the compact dump, with no space after the colon, or replace throws.
    // "basePrice":1005 hits row 5 alone.
    std::string text = NumberedRows().dump();
    text.replace(text.find(_from), _from.size(), _to);
    return text;
  };
  // The limits sit next to each other: 102 rows are one short, a productionRate of 0 is refused
  // while a basePrice may be 0, and 1e300 still parses as a double, so it reaches the field's own
  // check where 1e400 stops the reader. The empty text is a file that exists with nothing in it,
  // not a missing one.
  const std::vector<Case> cases = {
      {"{not json", "not valid JSON"},
      {"", "not valid JSON"},
      {R"({"allData": []})", "not a list"},
      {NumberedRows(102).dump(), "102 rows, 103 are needed"},
      {withRow(40, "sellPrice", "12"), "row 40 \"sellPrice\" is not a number"},
      {withRow(41, "basePrice", true), "row 41 \"basePrice\" is not a number"},
      {withRow(99, "productionRate", nlohmann::json::value_t::discarded),
       "row 99 has no \"productionRate\""},
      {withRow(7, "productionRate", 0), "row 7 \"productionRate\" must be above 0"},
      {withRow(3, "basePrice", -5), "row 3 \"basePrice\" must be 0 or more"},
      {withRow(2, "productionRate", 1e300), "row 2 \"productionRate\" is too large"},
      {notAnObject.dump(), "row 50 is not an object"},
      {withText("\"basePrice\":1005", "\"basePrice\":1e400"), "a number out of range (at byte"},
      {withText("\"sellPrice\":9.5", "\"sellPrice\":-1e999"), "a number out of range (at byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // Cleared so that the message read below belongs to this case. The analytics events are not
    // cleared, hence the count taken before the load.
    ErrorLog::ResetForTests();
    PutFile("itemData10.json", c.text);
    const Snapshot before;
    const int events = ErrorEvents();
    ItemData::LoadGameData();
    // In the row 99 case the 99 rows before it are good, so an unchanged catalogue shows that
    // nothing is applied until the whole file has passed.
    EXPECT_TRUE(Snapshot{} == before);
    const std::string logged = ErrorLog::Last();
    EXPECT_EQ(logged.rfind("Cannot load game data! itemData10.json: ", 0), 0u) << logged;
    EXPECT_NE(logged.find(c.says), std::string::npos) << logged;
    // Exactly one event for each refused file, however many rows it holds.
    EXPECT_EQ(ErrorEvents(), events + 1);
  }
}

TEST_F(CatalogueLoadTest, TheComponentCopiesItsSceneValuesThenLoadsTheFile) {
  // Must be there before the component wakes, because waking is what loads it.
  PutFile("itemData10.json", NumberedRows().dump());
  Scene& scene = engine().CreateScene();
  GameObject* holder = scene.CreateObject("ItemData");
  // An inactive object keeps the new component from waking as it is added. The scene's values can
  // then be set first, as a loaded scene would have them, and activation copies them and reads the
  // file.
  holder->SetActive(false);
  auto* data = holder->AddComponent<ItemData>();
  data->ironItemsEditor[1].displayName = "Scene Nuggets";
  data->boxSpriteEditor = "box/scene";
  holder->SetActive(true);

  EXPECT_EQ(SceneContext::Of(scene).Find<ItemData>(), data);
  // The file names this row "row 1", so the scene's name surviving shows both that it was copied
  // and that the load left it alone.
  EXPECT_EQ(ItemData::ironItems[1].displayName, "Scene Nuggets");
  EXPECT_EQ(ItemData::boxSprite, "box/scene");
  EXPECT_EQ(ItemData::ironItems[1].basePrice, 1001);
  // The scene's own list holds the same catalogue, so it sees the loaded numbers too.
  EXPECT_EQ(data->ironItemsEditor[1].basePrice, 1001);

  scene.DestroyAll();
  // The context must forget the component with its object, or later lookups would return a
  // dangling pointer.
  EXPECT_EQ(SceneContext::Of(scene).Find<ItemData>(), nullptr);
}

// ----------------------------------------------------------------------------- balancing

nlohmann::json BuiltInBalancing() {
  // A complete table with the built-in values, so a test changes one key and knows that nothing
  // else can be the reason for a refusal. The weights are written as separate keys numbered from
  // 1: "goldWeight3" is weights[2][2].
  BalancingValues v = Balancing::BuiltInValues();
  nlohmann::json j;
  j["machinePriceCurves"] = v.machinePriceCurves;
  j["machineStartPriceCurves"] = v.machineStartPriceCurves;
  j["priceArray"] = v.priceArray;
  j["extractorPrestige"] = v.extractorPrestige;
  const char* words[4] = {"iron", "copper", "gold", "diamond"};
  for (int m = 0; m < 4; ++m)
    for (int c = 1; c <= 4; ++c)
      j[std::string(words[m]) + "Weight" + std::to_string(c)] = v.weights[m][c - 1];
  j["levelRequirements"] = v.levelRequirements;
  j["inserterBasePrices"] = v.inserterBasePrices;
  j["inserterPriceSlopes"] = v.inserterPriceSlopes;
  j["shopGemPrices"] = v.shopGemPrices;
  return j;
}

TEST_F(CatalogueLoadTest, AGoodBalancingFileReplacesEveryValue) {
  nlohmann::json j = BuiltInBalancing();
  j["machinePriceCurves"] = {1.5, 1.6, 1.7, 1.8};
  j["priceArray"][0] = 123;
  j["extractorPrestige"] = 2;
  j["goldWeight3"] = 9;
  j["levelRequirements"] = {1, 2, 3, 4};
  PutFile("balancing.json", j.dump());
  Balancing::LoadBalancingData();

  EXPECT_EQ(ErrorLog::Count(), 0);
  EXPECT_EQ(Balancing::machinePriceCurves[3], 1.8f);
  EXPECT_EQ(Balancing::priceArray[0], 123);
  EXPECT_EQ(Balancing::extractorPrestige, 2.0f);
  EXPECT_EQ(Balancing::goldWeight3, 9);
  // The badge lookup has to follow the loaded requirements: with levels 1, 2, 3 and 4 required,
  // level 2 has reached the second material, index 1, and level 4 the last, index 3.
  EXPECT_EQ(ItemData::GetPlayerBadge(2), ItemData::badges[1]);
  EXPECT_EQ(ItemData::GetPlayerBadge(4), ItemData::badges[3]);
}

TEST_F(CatalogueLoadTest, ABadOrMissingBalancingFileKeepsEveryValue) {
  auto changed = [](const char* _key, nlohmann::json _value) {
    nlohmann::json j = BuiltInBalancing();
    if (_value.is_discarded())
      j.erase(_key);
    else
      j[_key] = _value;
    return j.dump();
  };
  // A value written in the text as a number beyond what a double holds.
  auto outOfRange = [](const char* _key, const std::string& _number) {
    nlohmann::json j = BuiltInBalancing();
    j[_key] = 424242;
    std::string text = j.dump();
    text.replace(text.find("424242"), 6, _number);
    return text;
  };
  std::vector<double> prices = Balancing::BuiltInValues().priceArray;
  // One fewer than the 40 prices required.
  prices.resize(39);
  struct Case {
    std::string text;  // empty: no file at all
    std::string says;
  };
  const std::vector<Case> cases = {
      {"", "Cannot load balancing data!"},
      {"[1, 2", "not valid JSON"},
      {"[1, 2]", "not a table"},
      {changed("priceArray", prices), "\"priceArray\" needs at least 40 numbers"},
      {changed("ironWeight1", 1.5), "\"ironWeight1\" holds something that is not a whole number"},
      {changed("machinePriceCurves", {1.1, 1.1, 0, 1.1}), "\"machinePriceCurves\" must be above 0"},
      {changed("machineStartPriceCurves", {1.1, 1.1, 1.1}),
       "\"machineStartPriceCurves\" needs 4 numbers"},
      {changed("levelRequirements", nlohmann::json::value_t::discarded),
       "no \"levelRequirements\""},
      {changed("extractorPrestige", "1.005"),
       "\"extractorPrestige\" holds something that is not a number"},
      {outOfRange("extractorPrestige", "1e400"), "a number out of range (at byte"},
      {outOfRange("goldWeight2", "-1e999"), "a number out of range (at byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    ErrorLog::ResetForTests();
    // Unlike in the catalogue's cases, an empty text here means that the file is absent, so the
    // loader must report the plain message with no reason after it.
    if (c.text.empty())
      RemoveFile("balancing.json");
    else
      PutFile("balancing.json", c.text);
    // Copied before the load. A fault in one key must hold back the whole file, so the tables
    // whose keys are good are compared as well.
    const BalancingValues before = Balancing::Current();
    Balancing::LoadBalancingData();
    const BalancingValues after = Balancing::Current();
    EXPECT_EQ(after.priceArray, before.priceArray);
    EXPECT_EQ(after.machinePriceCurves, before.machinePriceCurves);
    EXPECT_EQ(after.weights, before.weights);
    EXPECT_EQ(after.levelRequirements, before.levelRequirements);
    EXPECT_EQ(after.extractorPrestige, before.extractorPrestige);
    EXPECT_NE(ErrorLog::Last().find(c.says), std::string::npos) << ErrorLog::Last();
    EXPECT_EQ(ErrorLog::Last().rfind("Cannot load balancing data!", 0), 0u);
  }
}

TEST_F(CatalogueLoadTest, TheBalancingComponentBuildsItsArraysFromTheSceneValues) {
  Scene& scene = engine().CreateScene();
  GameObject* holder = scene.CreateObject("Balancing");
  // Asleep while its fields are set, as with ItemData above, since the arrays are built when the
  // component wakes.
  holder->SetActive(false);
  auto* balancing = holder->AddComponent<Balancing>();
  balancing->goldPriceCurveEditor = 1.3f;
  balancing->diamondStartPriceCurveEditor = 1.4f;
  balancing->copperWeight4Editor = 5;
  holder->SetActive(true);  // no balancing.json in this data folder: the scene values stay

  EXPECT_EQ(SceneContext::Of(scene).Find<Balancing>(), balancing);
  // The separate fields land in the arrays in the order Iron, Copper, Gold, Diamond, so Gold is
  // index 2 and Diamond index 3.
  EXPECT_EQ(Balancing::machinePriceCurves[2], 1.3f);
  EXPECT_EQ(Balancing::machineStartPriceCurves[3], 1.4f);
  EXPECT_EQ(Balancing::copperWeight4, 5);
  EXPECT_EQ(ErrorLog::Last(), "Cannot load balancing data!");
}

}  // namespace
}  // namespace mm
