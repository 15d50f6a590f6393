// Every number of every data file has a range, checked when the file loads: the shipped files
// lie in theirs and load without a word; a file with one number pushed out of its range (a
// board cell of 1e-308 or 1e39 units, a production time of a nanosecond, ...) is reported by
// the number's place and leaves the built-in table in use. Each case starts from the shipped
// file and changes one number.
// Owns: nothing. Relies on: the loaders of the data files and the files in assets/.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Balancing.h"
#include "core/ItemData.h"
#include "factory/WorldLayout.h"
#include "merge/BoardLayout.h"
#include "merge/MachineShopCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/StaticState.h"
#include "platform/services/ErrorLog.h"
#include "platform/services/TestDoubles.h"
#include "rewards/QuestCards.h"

namespace mm {
namespace {

std::string ShippedFile(const std::string& _name) {
  std::ifstream in(std::string(MM_ASSETS_DIR) + "/" + _name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct RangeCase {
  const char* name;
  const char* file;
  const char* place;  // a JSON pointer into the shipped file
  nlohmann::json value;
  // Loads the file and returns the number the game now uses at that place.
  std::function<double()> loadAndRead;
};

class DataRanges : public ::testing::TestWithParam<RangeCase> {
 protected:
  DataRanges() {
    StaticState::ResetAll();
    EngineConfig config;
    config.services = MakeTestServices(&doubles_);
    engine_ = std::make_unique<Engine>(std::move(config));
  }
  ~DataRanges() override {
    engine_.reset();
    StaticState::ResetAll();
  }
  void PutFile(const std::string& _name, const std::string& _text) {
    doubles_.files->files[_name] = _text;
  }

 private:
  TestDoubles doubles_;
  std::unique_ptr<Engine> engine_;
};

TEST_P(DataRanges, AShippedFileLoadsAndANumberOutOfRangeKeepsTheBuiltInTable) {
  const RangeCase& c = GetParam();
  const std::string shipped = ShippedFile(c.file);
  ASSERT_FALSE(shipped.empty()) << c.file;

  PutFile(c.file, shipped);
  ErrorLog::ResetForTests();
  c.loadAndRead();
  EXPECT_EQ(ErrorLog::Count(), 0) << ErrorLog::Last();

  StaticState::ResetAll();
  ErrorLog::ResetForTests();
  nlohmann::json doc = nlohmann::json::parse(shipped);
  doc[nlohmann::json::json_pointer(c.place)] = c.value;
  PutFile(c.file, doc.dump());
  const double builtIn = [&] {
    PutFile(c.file, "");  // unreadable: what the game holds without the file
    ErrorLog::ResetForTests();
    return c.loadAndRead();
  }();
  StaticState::ResetAll();
  ErrorLog::ResetForTests();
  PutFile(c.file, doc.dump());
  EXPECT_EQ(c.loadAndRead(), builtIn) << "the number out of range was taken";
  EXPECT_NE(ErrorLog::Last().find(std::string("\"") + c.place + "\""), std::string::npos)
      << ErrorLog::Last();
  EXPECT_NE(ErrorLog::Last().find("outside"), std::string::npos) << ErrorLog::Last();
}

INSTANTIATE_TEST_SUITE_P(
    Files, DataRanges,
    ::testing::Values(RangeCase{"TinyCell", "boards.json", "/cellSize", 1e-308,
                                [] {
                                  BoardLayout::LoadBoardData();
                                  return double(BoardLayout::Current().cellSize);
                                }},
                      RangeCase{"HugeCell", "boards.json", "/cellSize", 1e39,
                                [] {
                                  BoardLayout::LoadBoardData();
                                  return double(BoardLayout::Current().cellSize);
                                }},
                      RangeCase{"FarBin", "boards.json", "/bin/0", -1e12,
                                [] {
                                  BoardLayout::LoadBoardData();
                                  return double(BoardLayout::Current().bin.x);
                                }},
                      RangeCase{"WideBelt", "world.json", "/belt/width", 500,
                                [] {
                                  WorldLayout::LoadWorldData();
                                  return double(WorldLayout::Current().beltWidth);
                                }},
                      RangeCase{"InstantItem", "itemData10.json", "/0/productionRate", 1e-9,
                                [] {
                                  ItemData::LoadGameData();
                                  return double(ItemData::GetItem(0, 0).productionRate);
                                }},
                      RangeCase{"RunawayPrestige", "balancing.json", "/extractorPrestige", 50,
                                [] {
                                  Balancing::LoadBalancingData();
                                  return double(Balancing::extractorPrestige);
                                }},
                      RangeCase{"HugeQuestReward", "quests.json", "/daily/0/amount", 1e300,
                                [] {
                                  const QuestCards cards = QuestCards::Load();
                                  return cards.daily.empty() ? -1.0 : cards.daily[0].amount;
                                }},
                      RangeCase{"HugeShopPrice", "machineShop.json", "/machines/0/cards/0/cashCost",
                                1e300, [] { return MachineShopCatalogue::Load()[0][0].itemCost; }}),
    [](const auto& _info) { return std::string(_info.param.name); });

}  // namespace
}  // namespace mm
