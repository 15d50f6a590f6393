// The lab's report: figures, Markdown, JSON and the plot.
#include "cli/LabReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/art/ArtKit.h"

namespace mm::lab {
namespace {

// Turns the record of one finished run into a Markdown report, a JSON file and a PNG plot.
// WriteStyleReport has Evaluate boil the record down to pacing figures once and hands the same
// figures to Markdown and Json, so the two agree; the plot is drawn from the record alone.
// Evaluate leaves a figure at its negative default when the run never got there, and the writers
// test for that before formatting. The record's lists are expected in the order things happened,
// because the code takes first and last entries and stops early.
constexpr double TEN_HOURS = 10 * 3600.0;

// Divides by 1000 until the value is below 1000 or the suffixes run out, then picks the precision:
// 1234567 becomes 1.234567 with i = 2 and prints as "1.23M", 150000 prints as "150K", and anything
// that needed no division prints without decimals.
std::string Money(double _v) {
  static const char* suffix[] = {"", "K", "M", "B", "T", "P", "E"};
  int i = 0;
  while (std::abs(_v) >= 1000 && i < 6) {
    _v /= 1000;
    ++i;
  }
  char text[32];
  std::snprintf(text, sizeof text, _v >= 100 || i == 0 ? "%.0f%s" : "%.3g%s", _v, suffix[i]);
  return text;
}

// Matches the whole text, so the names asked for must be spelled exactly as LabRun builds them.
// The result points into the list and is good only while that list is unchanged; null means the
// run never got there.
const Milestone* FindMilestone(const std::vector<Milestone>& _list, const std::string& _what) {
  for (const Milestone& m : _list)
    if (m.what == _what) return &m;
  return nullptr;
}

// Fills two table columns at once, so both outcomes carry the inner bar. Without it in the "not
// reached" text the row would come out one column short.
std::string Cell(const Milestone* _m) {
  return _m ? FormatPlayed(_m->at.played) + " | " + FormatCalendar(_m->at.calendar)
            : "not reached | ";
}

std::string Verdict(bool _met) { return _met ? "met" : "**missed**"; }

}  // namespace

// Rounds to whole seconds before splitting, so 59.6 s gives "1 min 00 s" and never "0 min 60 s".
// From an hour up the seconds are cut off: 6540 s gives "1 h 49 min". Negative input is clamped to
// zero, which is why callers have to catch the -1 of an unreached figure first.
std::string FormatPlayed(double _seconds) {
  const long s = std::lround(std::max(0.0, _seconds));
  char text[48];
  if (s < 3600)
    std::snprintf(text, sizeof text, "%ld min %02ld s", s / 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld h %02ld min", s / 3600, (s % 3600) / 60);
  return text;
}

// Takes seconds since the start of day 1, and the day is counted from 1: 297240 s is three whole
// days plus 38040 s, so "day 4, 10:34".
std::string FormatCalendar(double _seconds) {
  const long s = std::lround(std::max(0.0, _seconds));
  char text[48];
  std::snprintf(text, sizeof text, "day %ld, %02ld:%02ld", s / 86400 + 1, (s % 86400) / 3600,
                (s % 3600) / 60);
  return text;
}

// Every figure starts from the defaults in Pacing and is overwritten only when the record holds
// something to measure. Times stay in seconds here; formatting is left to the writers.
Pacing Evaluate(const LabRecord& _r) {
  Pacing p;
  p.firstMergePlayed = _r.journal.firstMergeAt;
  if (const Milestone* m = FindMilestone(_r.machines, "Copper machine"))
    p.copperPlayed = m->at.played;
  if (const Milestone* m = FindMilestone(_r.machines, "Gold machine")) p.goldPlayed = m->at.played;
  if (const Milestone* m = FindMilestone(_r.machines, "Diamond machine")) {
    p.diamondPlayed = m->at.played;
    p.diamondCalendar = m->at.calendar;
  }
  if (!_r.prestiges.empty()) {
    p.firstPrestigePlayed = _r.prestiges.front().at.played;
    p.firstPrestigeCalendar = _r.prestiges.front().at.calendar;
  }
  // A copy, so the record's own lists stay as they are. The sort puts player levels and machine
  // levels on one timeline, and its stability keeps a player level ahead of a machine level
  // reached at the same moment.
  std::vector<Milestone> unlocks = _r.levels;
  unlocks.insert(unlocks.end(), _r.machineLevels.begin(), _r.machineLevels.end());
  std::stable_sort(unlocks.begin(), unlocks.end(), [](const Milestone& _a, const Milestone& _b) {
    return _a.at.played < _b.at.played;
  });
  // The first wait is counted from the start of the run. Unlocks at 600, 3000 and 3600 s give
  // waits of 600, 2400 and 600 s, so the longest is 2400 s and ends at the second unlock.
  double last = 0;
  for (const Milestone& m : unlocks) {
    // Stopping here is right only because the list is sorted. A wait that ends after the tenth
    // hour is not counted, even if it began before it.
    if (m.at.played > TEN_HOURS) break;
    if (m.at.played - last > p.longestWaitPlayed) {
      p.longestWaitPlayed = m.at.played - last;
      p.longestWaitEnd = m.what;
    }
    last = m.at.played;
  }
  last = 0;
  // Needs no sort: LabRun appends levels as play time advances.
  for (const Milestone& m : _r.levels) {
    if (m.at.played > TEN_HOURS) break;
    p.longestLevelWaitPlayed = std::max(p.longestLevelWaitPlayed, m.at.played - last);
    last = m.at.played;
  }
  std::vector<double> shares;
  // Pay divided by what the counted seconds would have earned at the earlier income: 18000 paid
  // for 3600 s at 10 per second is a share of 0.5. Returns with no income or no counted time are
  // skipped, as they would divide by zero.
  for (const OfflineCollect& c : _r.journal.offline)
    if (c.incomeBefore > 0 && c.secondsCounted > 0)
      shares.push_back(c.amount / (c.incomeBefore * c.secondsCounted));
  if (!shares.empty()) {
    std::sort(shares.begin(), shares.end());
    p.offlineShareMax = shares.back();
    // With an even count this takes the upper of the two middle values, for example the third of
    // four, and does not average them.
    p.offlineShareMedian = shares[shares.size() / 2];
  }
  // A line's prestiges one after another: the play between them is its climb back to the top.
  for (size_t i = 0; i < _r.prestiges.size(); ++i)
    for (size_t k = i + 1; k < _r.prestiges.size(); ++k) {
      const std::string& a = _r.prestiges[i].what;
      const std::string& b = _r.prestiges[k].what;
      // The line is the first word of the milestone, so "Gold prestige 1" and "Gold prestige 2"
      // both compare as "Gold". A change to that wording in LabRun would break the pairing.
      if (a.substr(0, a.find(' ')) != b.substr(0, b.find(' '))) continue;
      const double climb = _r.prestiges[k].at.played - _r.prestiges[i].at.played;
      // A negative value means no pair has been found yet, so the first climb is taken whatever
      // its length.
      if (p.shortestClimbBackPlayed < 0 || climb < p.shortestClimbBackPlayed)
        p.shortestClimbBackPlayed = climb;
      // Only the next prestige of the same line counts. Going on would pair the first with the
      // third and measure two climbs as one.
      break;
    }
  // The starting rank comes from the first sample that has one; 0 stands for no rank.
  for (const Sample& s : _r.samples)
    if (s.rivalRank > 0) {
      p.rivalRankStart = s.rivalRank;
      break;
    }
  p.rivalRankByDay.assign(static_cast<size_t>(std::max(0, _r.days)), 0);
  // Samples come in time order and each overwrites the one before, so a day ends up with its last
  // known rank. The day test keeps the index within the vector: day 1 goes to index 0, and a
  // sample beyond the last day is dropped.
  for (const Sample& s : _r.samples)
    if (s.at.Day() >= 1 && s.at.Day() <= _r.days && s.rivalRank > 0)
      p.rivalRankByDay[static_cast<size_t>(s.at.Day() - 1)] = s.rivalRank;
  for (double h : _r.journal.prestigeCostHours)
    if (h >= 0 && (p.cheapestPrestigeHours < 0 || h < p.cheapestPrestigeHours))
      p.cheapestPrestigeHours = h;
  return p;
}

namespace {

// Builds the whole report as one string, in reading order: milestones, levels, bands, days, then
// the bot's and the run's totals. Each table row has to keep the same number of bars as its
// header.
std::string Markdown(const LabRecord& _r, const Pacing& _p) {
  std::string md;
  auto line = [&md](const std::string& _s) { md += _s + "\n"; };
  line("### " + _r.title + " (`" + _r.style + "`, " + std::to_string(_r.days) + " days)");
  line("");
  line("| milestone | time played | calendar |");
  line("|---|---|---|");
  line("| first merge | " +
       (_p.firstMergePlayed >= 0 ? FormatPlayed(_p.firstMergePlayed) : std::string("not reached")) +
       " | |");
  // Looks the machines up in the record again because this table shows both clocks, while Pacing
  // keeps calendar time only for Diamond.
  for (const char* machine : {"Copper machine", "Gold machine", "Diamond machine"})
    line(std::string("| ") + machine + " | " + Cell(FindMilestone(_r.machines, machine)) + " |");
  for (const Milestone& m : _r.prestiges)
    line("| " + m.what + " | " + FormatPlayed(m.at.played) + " | " + FormatCalendar(m.at.calendar) +
         " |");
  if (_r.prestiges.empty()) line("| first prestige | not reached | |");
  // The four strings grow by one cell per level, so the table is as wide as the number of levels
  // reached.
  line("");
  // Levels, compactly: one row of each level's time played and day.
  std::string levels = "| level |", played = "| played |", days = "| day |", rule = "|---|";
  for (const Milestone& m : _r.levels) {
    // Cuts off the six characters of "level ", so "level 12" becomes "12". A text shorter than six
    // characters would make substr throw.
    levels += " " + m.what.substr(6) + " |";
    played += " " + FormatPlayed(m.at.played) + " |";
    days += " " + std::to_string(m.at.Day()) + " |";
    rule += "---|";
  }
  if (!_r.levels.empty()) {
    line(levels);
    line(rule);
    line(played);
    line(days);
    line("");
  }
  line("| band | target | measured | |");
  line("|---|---|---|---|");
  auto played_ = [](double _s) { return _s >= 0 ? FormatPlayed(_s) : std::string("not reached"); };
  // The test against zero comes first because an unreached merge is -1, which would otherwise pass
  // as under a minute.
  line("| first merge | under 1 min | " + played_(_p.firstMergePlayed) + " | " +
       Verdict(_p.firstMergePlayed >= 0 && _p.firstMergePlayed < 60) + " |");
  line("| Copper machine | 15–25 min played | " + played_(_p.copperPlayed) + " | " +
       Verdict(_p.copperPlayed >= 15 * 60 && _p.copperPlayed <= 25 * 60) + " |");
  line("| Gold machine | 2–4 h played | " + played_(_p.goldPlayed) + " | " +
       Verdict(_p.goldPlayed >= 2 * 3600 && _p.goldPlayed <= 4 * 3600) + " |");
  // Calendar seconds start at 0 on day 1, so day 2 begins at 86400 and day 5 ends just before 5 *
  // 86400.
  line("| Diamond machine | days 2–5 (3 × 20 min player) | " +
       (_p.diamondCalendar >= 0 ? FormatCalendar(_p.diamondCalendar) : std::string("not reached")) +
       " | " +
       // The calendar band is the three-visit player's; other styles show where they stand.
       (_r.style == "three-visits"
            ? Verdict(_p.diamondCalendar >= 86400 && _p.diamondCalendar < 5 * 86400)
            : std::string("(not this style's band)")) +
       " |");
  // Day 7 begins after six whole days, hence the lower bound of 6 * 86400. An unreached prestige
  // is negative, fails that bound and reads as missed.
  line("| first prestige | days 7–21 | " +
       (_p.firstPrestigeCalendar >= 0 ? FormatCalendar(_p.firstPrestigeCalendar)
                                      : "not reached by day " + std::to_string(_r.days)) +
       " | " +
       Verdict(_p.firstPrestigeCalendar >= 6 * 86400 && _p.firstPrestigeCalendar < 21 * 86400) +
       " |");
  line(
      "| longest wait between two unlocks (player or machine level), first 10 h played | at "
      "most 30 min | " +
      FormatPlayed(_p.longestWaitPlayed) +
      (_p.longestWaitEnd.empty() ? "" : " (to " + _p.longestWaitEnd + ")") + " | " +
      Verdict(_p.longestWaitPlayed <= 30 * 60) + " |");
  char share[64];
  // The shares are fractions, so 0.5 prints as "50 %". The highest share is shown too, but the
  // verdict looks at the median alone.
  std::snprintf(share, sizeof share, "%.0f %% (median %.0f %%)", _p.offlineShareMax * 100,
                _p.offlineShareMedian * 100);
  // Judged at the median return (see docs/economy.md: the first return after a machine opens
  // is priced from the new machine's prices before its income has started).
  line("| offline pay against the same time of play, median return | at most 50 % | " +
       std::string(share) + " | " +
       (_p.offlineShareMax > 0 ? Verdict(_p.offlineShareMedian <= 0.5)
                               : std::string("(no play to compare)")) +
       " |");
  char payback[64];
  // Converts hours to seconds, so 0.01 h prints as "36 s". With no prestige the figure is negative
  // and this text is not used.
  std::snprintf(payback, sizeof payback, "%.0f s", _p.cheapestPrestigeHours * 3600);
  // The price of an older line's prestige is seconds of the newest line's income (the prices
  // are the game's constants, not data), so the band is judged on the climb back below.
  line("| cheapest prestige, in the newest line's income | (revised: the climb back) | " +
       (_p.cheapestPrestigeHours >= 0 ? std::string(payback) : std::string("no prestige")) +
       " | |");
  line("| shortest climb back between two prestiges of a line | at least 1 h played | " +
       (_p.shortestClimbBackPlayed >= 0 ? FormatPlayed(_p.shortestClimbBackPlayed)
                                        : std::string("no line prestiged twice")) +
       " | " +
       (_p.shortestClimbBackPlayed >= 0 ? Verdict(_p.shortestClimbBackPlayed >= 3600)
                                        : std::string()) +
       " |");
  // The league was placed so a new player starts near the bottom and passes a rival on day 1.
  const int day1 = _p.rivalRankByDay.empty() ? 0 : _p.rivalRankByDay[0];
  // A smaller rank number is a better place: going from 10 to 8 on day 1 meets the band, staying
  // at 10 misses it. A day-1 rank of 0 means there was nothing to compare, so no verdict is given.
  line(
      "| rivals league: a rival passed on day 1 | a better rank at the day's end than at the start "
      "| " +
      (day1 > 0 ? std::to_string(_p.rivalRankStart) + " → " + std::to_string(day1)
                : std::string("no league")) +
      " | " + (day1 > 0 ? Verdict(day1 < _p.rivalRankStart) : std::string()) + " |");
  line("");
  line("| end of day | played | level | cash | income/s | gems | rival rank |");
  line("|---|---|---|---|---|---|---|");
  // For each day the samples are scanned to the end, so the last one of that day wins. LabRun
  // forces a sample when a visit ends, which makes this the state the player left with. A day
  // without samples gets no row.
  for (int day = 1; day <= _r.days; ++day) {
    const Sample* last = nullptr;
    for (const Sample& s : _r.samples)
      if (s.at.Day() == day) last = &s;
    if (!last) continue;
    line("| " + std::to_string(day) + " | " + FormatPlayed(last->at.played) + " | " +
         std::to_string(last->level) + " | " + Money(last->cash) + " | " + Money(last->income) +
         " | " + Money(last->gems) + " | " +
         (last->rivalRank > 0 ? std::to_string(last->rivalRank) : std::string("—")) + " |");
  }
  line("");
  const Journal& j = _r.journal;
  line("What the bot did: " + std::to_string(j.merges) + " merges, " +
       std::to_string(j.directBuys) + " direct buys, " + std::to_string(j.binned) +
       " items binned, " + std::to_string(j.drillBuys) + " drill, " + std::to_string(j.armBuys) +
       " arm and " + std::to_string(j.storeBuys) + " store purchases, " + std::to_string(j.warps) +
       " time warps, " + std::to_string(j.batteries) + " batteries, " +
       std::to_string(j.droneSends) + " drone moves, " + std::to_string(j.questClaims) +
       " quests claimed, " + std::to_string(j.cogCards) + " cog cards, " +
       std::to_string(j.prestiges) + " prestiges; " + std::to_string(j.offline.size()) +
       " offline pays collected; " + std::to_string(j.failedTaps) +
       " planned taps refused by the screen.");
  const SideGames& g = j.side;
  char side[640];
  // The arguments must follow the order and types of the format string. The strings returned by
  // Money live until the end of this statement, so their c_str() pointers hold during the call.
  // Text beyond the buffer would be cut off, not written past it.
  std::snprintf(side, sizeof side,
                "What the side games gave: %d slot pulls (%d won, %d spin packs bought for gems): "
                "%s cash in prizes and %s in consolations, %.0f gems, %.0f batteries, %d "
                "golden-box sets, %d income boosts; %d visitors opened, %d taken free: %s cash, %d "
                "income boosts, %d golden-box sets; batteries: %.0f from quests, %d bought for "
                "gems.",
                g.pulls, g.wins, g.spinPacks, Money(g.slotCash).c_str(),
                Money(g.consolationCash).c_str(), g.slotGems, g.slotBatteries, g.slotBoxes,
                g.slotBoosts, g.visitorsOpened, g.visitorsTaken, Money(g.visitorCash).c_str(),
                g.visitorBoosts, g.visitorBoxes, g.questBatteries, g.batteriesBought);
  line(side);
  // The last sample's earnings stand for the whole run. The test for more than zero guards the
  // division below and also leaves the sentence out when nothing was earned.
  if (!_r.samples.empty() && _r.samples.back().earned > 0) {
    char cashShare[160];
    std::snprintf(cashShare, sizeof cashShare,
                  "Their cash is %.2g %% of the %s earned over the run.",
                  (g.slotCash + g.consolationCash + g.visitorCash) / _r.samples.back().earned * 100,
                  Money(_r.samples.back().earned).c_str());
    line(cashShare);
  }
  char timing[160];
  // The wall time depends on the machine, so this line can differ between two otherwise equal
  // runs. The cast makes the frame count match %lld.
  std::snprintf(timing, sizeof timing,
                "Run: %d launches, %s played, %lld frames, %.1f s on one core.", _r.visits,
                FormatPlayed(_r.playedSeconds).c_str(), static_cast<long long>(_r.frames),
                _r.wallSeconds);
  line(timing);
  return md;
}

// Writes raw numbers where Markdown writes text: times in seconds, shares as fractions, and -1 for
// a figure the run never reached. Readers of the file have to treat those negatives as missing. A
// nested list of pairs that start with a string becomes a JSON object.
nlohmann::json Json(const LabRecord& _r, const Pacing& _p) {
  auto milestones = [](const std::vector<Milestone>& _list) {
    // Starting from array() makes an empty list come out as [] and not as null.
    nlohmann::json out = nlohmann::json::array();
    for (const Milestone& m : _list)
      out.push_back({{"what", m.what}, {"played", m.at.played}, {"calendar", m.at.calendar}});
    return out;
  };
  nlohmann::json samples = nlohmann::json::array();
  for (const Sample& s : _r.samples)
    samples.push_back({{"played", s.at.played},
                       {"calendar", s.at.calendar},
                       {"cash", s.cash},
                       {"income", s.income},
                       {"gems", s.gems},
                       {"level", s.level},
                       {"rivalRank", s.rivalRank},
                       {"earned", s.earned}});
  return {{"style", _r.style},
          {"days", _r.days},
          {"pacing",
           {{"firstMergePlayed", _p.firstMergePlayed},
            {"copperPlayed", _p.copperPlayed},
            {"goldPlayed", _p.goldPlayed},
            {"diamondPlayed", _p.diamondPlayed},
            {"diamondCalendar", _p.diamondCalendar},
            {"firstPrestigePlayed", _p.firstPrestigePlayed},
            {"firstPrestigeCalendar", _p.firstPrestigeCalendar},
            {"longestWaitPlayed", _p.longestWaitPlayed},
            {"longestLevelWaitPlayed", _p.longestLevelWaitPlayed},
            {"offlineShareMax", _p.offlineShareMax},
            {"offlineShareMedian", _p.offlineShareMedian},
            {"cheapestPrestigeHours", _p.cheapestPrestigeHours},
            {"shortestClimbBackPlayed", _p.shortestClimbBackPlayed},
            {"rivalRankStart", _p.rivalRankStart},
            {"rivalRankByDay", _p.rivalRankByDay}}},
          {"sideGames",
           {{"pulls", _r.journal.side.pulls},
            {"wins", _r.journal.side.wins},
            {"spinPacks", _r.journal.side.spinPacks},
            {"slotCash", _r.journal.side.slotCash},
            {"consolationCash", _r.journal.side.consolationCash},
            {"slotGems", _r.journal.side.slotGems},
            {"slotBatteries", _r.journal.side.slotBatteries},
            {"slotBoxes", _r.journal.side.slotBoxes},
            {"slotBoosts", _r.journal.side.slotBoosts},
            {"visitorsOpened", _r.journal.side.visitorsOpened},
            {"visitorsTaken", _r.journal.side.visitorsTaken},
            {"visitorCash", _r.journal.side.visitorCash},
            {"visitorBoosts", _r.journal.side.visitorBoosts},
            {"visitorBoxes", _r.journal.side.visitorBoxes},
            {"questBatteries", _r.journal.side.questBatteries},
            {"batteriesBought", _r.journal.side.batteriesBought},
            {"batteriesLoaded", _r.journal.batteries}}},
          {"offline",
           [&] {
             nlohmann::json out = nlohmann::json::array();
             for (const OfflineCollect& c : _r.journal.offline)
               out.push_back({{"played", c.playedSeconds},
                              {"seconds", c.secondsCounted},
                              {"amount", c.amount},
                              {"incomeBefore", c.incomeBefore}});
             return out;
           }()},
          {"machineLevels", milestones(_r.machineLevels)},
          {"levels", milestones(_r.levels)},
          {"machines", milestones(_r.machines)},
          {"prestiges", milestones(_r.prestiges)},
          {"samples", samples},
          {"run",
           {{"visits", _r.visits},
            {"frames", _r.frames},
            {"playedSeconds", _r.playedSeconds},
            {"wallSeconds", _r.wallSeconds}}}};
}

// ------------------------------------------------------------------ the plot

namespace kit = art::kit;

// Maps data values to pixels. Cairo's y grows downwards, so Y measures up from the bottom edge:
// with y = 62, h = 210 and a range of 0 to 6, the value 3 lands at 167. An empty range maps to the
// left or bottom edge instead of dividing by zero. Values outside the range are not clamped and
// land outside the panel.
struct Panel {
  double x, y, w, h;      // pixels
  double x0, x1, y0, y1;  // data range
  double X(double _v) const { return x + (x1 > x0 ? (_v - x0) / (x1 - x0) : 0) * w; }
  double Y(double _v) const { return y + h - (y1 > y0 ? (_v - y0) / (y1 - y0) : 0) * h; }
};

// The given y is the text's baseline. For right alignment the measured advance is subtracted so
// that the text ends at x, which is why the size has to be set before measuring. The font face is
// whatever the caller selected last.
void Label(cairo_t* _cr, double _x, double _y, const std::string& _text, double _size,
           kit::Rgb _colour, bool _right = false) {
  cairo_set_font_size(_cr, _size);
  cairo_text_extents_t ext;
  cairo_text_extents(_cr, _text.c_str(), &ext);
  kit::SetColor(_cr, _colour);
  cairo_move_to(_cr, _right ? _x - ext.x_advance : _x, _y);
  cairo_show_text(_cr, _text.c_str());
}

// Has to run before anything is drawn in the panel, since the white fill would cover it. The
// border is inset by half a pixel so that a line one pixel wide falls on whole pixels and stays
// sharp. The title sits above the panel and needs free room there.
void Frame(cairo_t* _cr, const Panel& _p, const std::string& _title) {
  kit::SetColor(_cr, kit::WHITE);
  cairo_rectangle(_cr, _p.x, _p.y, _p.w, _p.h);
  cairo_fill(_cr);
  kit::SetColor(_cr, kit::INK, 0.5);
  cairo_set_line_width(_cr, 1);
  cairo_rectangle(_cr, _p.x + 0.5, _p.y + 0.5, _p.w - 1, _p.h - 1);
  cairo_stroke(_cr);
  Label(_cr, _p.x, _p.y - 8, _title, 14, kit::INK);
}

// Joins the points in the order given as one path and strokes it once. A single point only moves
// the pen and leaves no mark.
void Line(cairo_t* _cr, const Panel& _p, const std::vector<std::pair<double, double>>& _pts,
          kit::Rgb _colour) {
  if (_pts.empty()) return;
  kit::SetColor(_cr, _colour);
  cairo_set_line_width(_cr, 2);
  bool first = true;
  for (const auto& [vx, vy] : _pts) {
    if (first)
      cairo_move_to(_cr, _p.X(vx), _p.Y(vy));
    else
      cairo_line_to(_cr, _p.X(vx), _p.Y(vy));
    first = false;
  }
  cairo_stroke(_cr);
}

// Draws two panels on one image: money over hours played above, player level over calendar days
// below. Within each panel the order is frame, grid or marks, then curves, so the curves end up on
// top.
bool WritePlot(const LabRecord& _r, const std::string& _path, std::string& _error) {
  const int W = 720, H = 520;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* cr = cairo_create(surface);
  kit::SetColor(cr, kit::CREAM);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  Label(cr, 16, 26, _r.title, 16, kit::INK);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

  // Top: cash, income per second and gems over the hours played, on a scale of tens.
  const double hours = std::max(1.0 / 60, _r.playedSeconds / 3600);
  std::vector<std::pair<double, double>> cash, income, gems;
  double top = 1;
  for (const Sample& s : _r.samples) {
    const double h = s.at.played / 3600;
    // Values below 1 are raised to 1, so zero cash sits on the base line at 0 instead of going to
    // minus infinity. A value of 1000 is drawn at height 3.
    cash.push_back({h, std::log10(std::max(1.0, s.cash))});
    income.push_back({h, std::log10(std::max(1.0, s.income))});
    gems.push_back({h, std::log10(std::max(1.0, s.gems))});
    top = std::max({top, cash.back().second, income.back().second});
  }
  // The upper bound is rounded up to a whole power of ten: a highest value of 5.3 gives a scale
  // that ends at 1e6.
  const Panel money{60, 62, W - 80.0, 210, 0, hours, 0, std::ceil(top)};
  Frame(cr, money, "cash, income per second and gems (scale of tens) over hours played");
  // The step grows with the scale to keep the labels apart: a top of 6 labels every power, a top
  // of 13 every second one.
  for (int d = 0; d <= static_cast<int>(money.y1);
       d += std::max(1, static_cast<int>(money.y1) / 6)) {
    kit::SetColor(cr, kit::INK, 0.12);
    cairo_move_to(cr, money.x, money.Y(d));
    cairo_line_to(cr, money.x + money.w, money.Y(d));
    cairo_stroke(cr);
    Label(cr, money.x - 6, money.Y(d) + 4, "1e" + std::to_string(d), 11, kit::INK, true);
  }
  // Keeps the axis to about eight steps: 20 hours give 20 / 8 = 2.5, rounded up to a label every 3
  // hours.
  const int hourStep = std::max(1, static_cast<int>(std::ceil(hours / 8)));
  for (int h = 0; h <= static_cast<int>(hours); h += hourStep)
    Label(cr, money.X(h) - 4, money.y + money.h + 16, std::to_string(h) + " h", 11, kit::INK);
  Line(cr, money, cash, kit::EMERALD);
  Line(cr, money, income, kit::SAPPHIRE);
  Line(cr, money, gems, kit::AMETHYST);
  Label(cr, money.x + 8, money.y + 18, "cash", 12, kit::EMERALD);
  Label(cr, money.x + 60, money.y + 18, "income/s", 12, kit::SAPPHIRE);
  Label(cr, money.x + 140, money.y + 18, "gems", 12, kit::AMETHYST);

  // Bottom: the player level over the calendar, the machines and prestiges marked.
  std::vector<std::pair<double, double>> level;
  int maxLevel = 2;
  for (const Sample& s : _r.samples) {
    // Whole and part days since the start, counted from 0, to match the panel's range of 0 to the
    // number of days.
    level.push_back({s.at.calendar / 86400, static_cast<double>(s.level)});
    maxLevel = std::max(maxLevel, s.level);
  }
  const Panel days{60,       330,
                   W - 80.0, 150,
                   0,        static_cast<double>(_r.days),
                   1,        static_cast<double>(maxLevel + 1)};
  Frame(cr, days, "player level over calendar days; machines and prestiges marked");
  // The position counts from 0 and the label from 1, so the tick labelled "2" stands where day 2
  // begins.
  for (int d = 0; d <= _r.days; ++d)
    Label(cr, days.X(d) - 4, days.y + days.h + 16, std::to_string(d + 1), 11, kit::INK);
  // The step is at least 1, as a zero step would never end the loop. A highest level of 23 gives
  // labels at 1, 5, 9 and so on.
  for (int l = 1; l <= maxLevel + 1; l += std::max(1, maxLevel / 5))
    Label(cr, days.x - 6, days.Y(l) + 4, std::to_string(l), 11, kit::INK, true);
  auto mark = [&](const Milestone& _m, kit::Rgb _colour) {
    const double x = days.X(_m.at.calendar / 86400);
    kit::SetColor(cr, _colour, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x, days.y);
    cairo_line_to(cr, x, days.y + days.h);
    cairo_stroke(cr);
  };
  for (const Milestone& m : _r.machines) mark(m, kit::TANGERINE);
  for (const Milestone& m : _r.prestiges) mark(m, kit::RUBY);
  Line(cr, days, level, kit::SAPPHIRE);
  Label(cr, days.x + 8, days.y + 18, "level", 12, kit::SAPPHIRE);
  Label(cr, days.x + 60, days.y + 18, "machine opens", 12, kit::TANGERINE);
  Label(cr, days.x + 170, days.y + 18, "prestige", 12, kit::RUBY);

  // The context goes first, while the surface keeps its own reference and can still be written.
  // The status is kept so the surface is released before the result is tested, on success and
  // failure alike.
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, _path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    _error = "cannot write '" + _path + "'";
    return false;
  }
  return true;
}

}  // namespace

// Opens the files inside the given folder, which must already exist because nothing here creates
// it. Earlier reports of the same style are overwritten. If only the plot fails, the result is
// false but the two text files stay.
bool WriteStyleReport(const LabRecord& _record, const std::string& _dir, std::string& _error) {
  const Pacing pacing = Evaluate(_record);
  const std::string stem = _dir + "/" + _record.style;
  std::ofstream md(stem + ".md", std::ios::trunc);
  md << Markdown(_record, pacing);
  std::ofstream json(stem + ".json", std::ios::trunc);
  json << Json(_record, pacing).dump(1) << "\n";
  // Closing flushes the buffers, so a write that fails late, such as on a full disk, shows in the
  // stream state tested below.
  md.close();
  json.close();
  if (!md || !json) {
    _error = "cannot write '" + stem + ".md' or '.json'";
    return false;
  }
  return WritePlot(_record, stem + ".png", _error);
}

}  // namespace mm::lab
