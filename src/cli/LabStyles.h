// LabStyles: the play styles of the balance lab, read from assets/lab-styles.json. A style is
// a calendar of visits (the time of day each starts and how long it lasts, the first day's own
// list if it differs) and the policy its bot plays by: which purchases it makes and with what
// share of its cash, when it prestiges, whether it plays at all or only collects.
// Owns: the parsed styles. Relies on: nlohmann/json.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace mm::lab {

struct Visit {
  int startMinute = 0;  // minutes after midnight
  double minutes = 0;   // how long the player stays
};

// When a line is prestiged: never; once it is at the top level, the price is in hand and it is
// no longer the line that carries the factory (Settled); or as soon as it is at the top level
// and the price is in hand, saving for it meanwhile (Eager).
enum class PrestigeRule { Never, Settled, Eager };

struct Policy {
  bool play = true;            // false: open, collect what waits, leave
  double itemShare = 0.6;      // a direct buy may take this share of the cash in hand
  double upgradeShare = 0.3;   // an upgrade round may spend this share of the cash it starts with
  double offlineBuyShare = 0;  // of every offline pay collected, spent at once on direct buys
  double upgradeRoundSeconds = 60;  // how often the bot leaves the board to buy upgrades
  bool warps = true;                // 4-hour time warps with the gems, from level 11
  bool batteries = true;            // loads a stored battery whenever none runs
  bool drone = true;                // sends the drone to the newest open machine
  bool quests = true;               // claims finished quests
  bool cogCards = true;             // buys the next cog card with cogs it has (no exchange)
  bool spins = true;                // pulls every spin it holds at the slot machine (from level 6)
  bool spinPack = false;  // buys 3 spins for 5 gems while the day's spin quest is unfinished
  // Buys a battery for 3 gems when none is stored or running, from level 11 only with the gems
  // above the time warp's 45.
  bool batteryGems = false;
  bool rivals = true;    // looks at the rivals league once a visit (its achievements count then)
  bool visitors = true;  // opens each visitor it sees, takes a free offer, declines a paid one
  PrestigeRule prestige = PrestigeRule::Settled;
};

struct Style {
  std::string name;             // the --simulate word
  std::string title;            // for the report
  std::vector<Visit> firstDay;  // empty: the same as every day
  std::vector<Visit> everyDay;
  Policy policy;
};

struct StyleBook {
  std::string start;  // the calendar start, YYYY-MM-DDTHH:MM:SS (local midnight of day 1)
  std::vector<Style> styles;
  const Style* Find(const std::string& _name) const;
};

// Parses the styles file; nullopt with the reason in `_error`.
std::optional<StyleBook> ParseStyles(const std::string& _text, std::string& _error);
// Reads and parses `_path`.
std::optional<StyleBook> LoadStyles(const std::string& _path, std::string& _error);

}  // namespace mm::lab
