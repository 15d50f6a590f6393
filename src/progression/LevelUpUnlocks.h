// LevelUpUnlocks: the perk cards the level-up panel lists for each player level from 1 to 19
// (what the level opens: board tiles, a machine, the time warp, milestone gems). The cards are
// content, read from assets/levelPerks.json into one static table when the panel wakes; a
// missing or broken file keeps the built-in copy of the same cards.
// Owns: the static card table. Relies on: DataFile (reading and reporting the file).
#pragma once
#include <array>
#include <string>
#include <vector>

namespace mm {

struct LevelUpUnlocksCard {
  std::string graphic;  // picture id
  std::string text;     // the perk's title
  std::string amount;   // the line under it ("+5", "Open")
};

class LevelUpUnlocks {
 public:
  static constexpr int LEVEL_COUNT = 19;
  static constexpr int CARDS_PER_LEVEL = 2;
  static constexpr const char* FILE = "levelPerks.json";

  // Entry L - 1 holds the cards of level L.
  static std::array<std::vector<LevelUpUnlocksCard>, LEVEL_COUNT> levelUpUnlocks;

  // The cards of a level; none outside 1..19.
  static const std::vector<LevelUpUnlocksCard>& CardsForLevel(int _level);
  // Reads the file into the table (the built-in copy when it cannot be used).
  static void LoadLevelUpUnlocks();
  // Parses the file's text; false with the reason, and `_out` untouched.
  static bool ParseLevelUpUnlocks(const std::string& _text,
                                  std::array<std::vector<LevelUpUnlocksCard>, LEVEL_COUNT>& _out,
                                  std::string& _error);
  static std::array<std::vector<LevelUpUnlocksCard>, LEVEL_COUNT> BuiltIn();

  static void ResetForTests();
};

}  // namespace mm
