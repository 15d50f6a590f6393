// LevelUpUnlocks: the level perk cards and their file. See LevelUpUnlocks.h.
#include "progression/LevelUpUnlocks.h"

#include "core/DataFile.h"
#include "platform/runtime/StaticState.h"

namespace mm {

// Holds a table of card lists indexed by level minus one, filled from the built-in copy at static
// initialisation, so lookups work before a file is read. Loading passes the parser and this table
// to the data file reader. The parser checks the whole text while filling a table of its own, then
// replaces this one in a single move. Lookups hand out references into the table, so code that
// keeps one sees its cards change after a load or reset.
std::array<std::vector<LevelUpUnlocksCard>, LevelUpUnlocks::LEVEL_COUNT>
    LevelUpUnlocks::levelUpUnlocks = LevelUpUnlocks::BuiltIn();
MM_STATIC_STATE(LevelUpUnlocks::ResetForTests);

namespace {
constexpr const char* LOAD_FAILED = "Level perks not loaded, keeping the built-in cards:";
// Gives out-of-range lookups an empty list that outlives the call, since they return by reference.
const std::vector<LevelUpUnlocksCard> kNone;

constexpr NumberRange PERK_RANGES[] = {{"/levels/*/level", 1, LevelUpUnlocks::LEVEL_COUNT}};
}  // namespace

void LevelUpUnlocks::ResetForTests() { levelUpUnlocks = BuiltIn(); }

std::array<std::vector<LevelUpUnlocksCard>, LevelUpUnlocks::LEVEL_COUNT> LevelUpUnlocks::BuiltIn() {
  // The same cards as assets/levelPerks.json (a test keeps the two alike).
  const LevelUpUnlocksCard tiles5{"reward/7", "More board tiles", "+5"};
  const LevelUpUnlocksCard tile1{"reward/7", "More board tiles", "+1"};
  const LevelUpUnlocksCard gems{"reward/1", "Milestone gems", "+3"};
  std::array<std::vector<LevelUpUnlocksCard>, LEVEL_COUNT> t;
  // The index is the level minus one: t[1] is level 2, t[3] is level 4. Entries not set here, such
  // as t[0] and t[13], stay empty, so levels 1 and 14 show no cards.
  t[1] = {tiles5};
  t[2] = {gems};
  t[3] = {{"world/extractor/1", "Copper drill", "Open"}, tiles5};
  t[4] = {{"world/shop/1", "New store look", "Bigger shop"}, gems};
  t[5] = {tiles5};
  t[6] = {tile1};
  t[7] = {tile1};
  t[8] = {tile1};
  t[9] = {{"world/shop/2", "New store look", "Bigger shop"}, tile1};
  t[10] = {{"reward/5", "Time warp", "Open"}, tile1};
  t[11] = {tile1};
  t[12] = {gems};
  t[14] = {{"world/shop/3", "New store look", "Bigger shop"}, gems};
  t[16] = {{"world/extractor/2", "Gold drill", "Open"}};
  return t;
}

const std::vector<LevelUpUnlocksCard>& LevelUpUnlocks::CardsForLevel(int _level) {
  if (_level < 1 || _level > LEVEL_COUNT) return kNone;
  return levelUpUnlocks[size_t(_level - 1)];
}

void LevelUpUnlocks::LoadLevelUpUnlocks() {
  LoadDataFile(FILE, LOAD_FAILED, PERK_RANGES, ParseLevelUpUnlocks, levelUpUnlocks);
}

bool LevelUpUnlocks::ParseLevelUpUnlocks(
    const std::string& _text, std::array<std::vector<LevelUpUnlocksCard>, LEVEL_COUNT>& _out,
    std::string& _error) {
  nlohmann::json doc;
  if (!ParseJsonText(_text, doc, _error)) return false;
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    _error = "the file must be an object with a \"levels\" array";
    return false;
  }
  // A level the file leaves out ends up with no cards; it does not fall back to its built-in ones.
  std::array<std::vector<LevelUpUnlocksCard>, LEVEL_COUNT> table;
  // Kept apart from the cards because a level listed with an empty list would otherwise look
  // unlisted, and its duplicate would pass.
  std::array<bool, LEVEL_COUNT> seen{};
  for (const auto& entry : doc["levels"]) {
    if (!entry.is_object() || !entry.contains("level") || !entry["level"].is_number_integer()) {
      _error = "every entry needs a whole \"level\"";
      return false;
    }
    const int level = entry["level"].get<int>();
    if (level < 1 || level > LEVEL_COUNT) {
      _error = "level " + std::to_string(level) + " is outside 1..19";
      return false;
    }
    auto& cards = table[size_t(level - 1)];
    if (seen[size_t(level - 1)]) {
      _error = "level " + std::to_string(level) + " is listed twice";
      return false;
    }
    seen[size_t(level - 1)] = true;
    // Without "cards" this is a null value, which fails the array test below, so a level without
    // perks needs an empty list or no entry.
    const auto& list = entry.contains("cards") ? entry["cards"] : nlohmann::json();
    if (!list.is_array() || list.size() > CARDS_PER_LEVEL) {
      _error = "level " + std::to_string(level) + ": \"cards\" must be a list of at most 2";
      return false;
    }
    for (const auto& card : list) {
      // The type tests come before the get calls, which throw on a non-string. Only the text must
      // be non-empty.
      const bool good = card.is_object() && card.contains("graphic") &&
                        card["graphic"].is_string() && card.contains("text") &&
                        card["text"].is_string() && card.contains("amount") &&
                        card["amount"].is_string() && !card["text"].get<std::string>().empty();
      if (!good) {
        _error = "level " + std::to_string(level) +
                 ": a card needs the strings \"graphic\", \"text\" (not empty) and \"amount\"";
        return false;
      }
      cards.push_back({card["graphic"].get<std::string>(), card["text"].get<std::string>(),
                       card["amount"].get<std::string>()});
    }
  }
  _out = std::move(table);
  return true;
}

}  // namespace mm
