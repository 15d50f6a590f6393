// Reading the lab's play styles: every field checked, a bad file refused with its reason.
#include "cli/LabStyles.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace mm::lab {
namespace {

// "HH:MM" to minutes after midnight; -1 when malformed.
int ParseClock(const std::string& _text) {
  // The length is tested before any character is read, so the fixed positions below exist. An hour
  // needs its leading zero: "8:05" has four characters and is refused, "08:05" passes.
  if (_text.size() != 5 || _text[2] != ':') return -1;
  for (int i : {0, 1, 3, 4})
    if (_text[i] < '0' || _text[i] > '9') return -1;
  // "07:30" gives h = 7 and m = 30, so 450. "24:00" is refused, which makes 1439 the largest
  // result and leaves -1 free to mean malformed.
  const int h = (_text[0] - '0') * 10 + (_text[1] - '0');
  const int m = (_text[3] - '0') * 10 + (_text[4] - '0');
  return h < 24 && m < 60 ? h * 60 + m : -1;
}

// Appends to `_out` as it goes, so after a failure the visits before the bad one are still in it.
// ParseStyles then drops the whole style.
bool ParseVisits(const nlohmann::json& _list, std::vector<Visit>& _out, std::string& _error) {
  if (!_list.is_array()) {
    _error = "visits must be a list";
    return false;
  }
  int last = -1;
  double lastEnd = 0;
  for (const auto& v : _list) {
    Visit visit;
    // value() throws on anything but an object and get<std::string>() on anything but a string, so
    // both are tested first. A bad entry becomes -1 and is refused below with a message instead of
    // an exception.
    const int at = v.is_object() && v.value("at", nlohmann::json()).is_string()
                       ? ParseClock(v["at"].get<std::string>())
                       : -1;
    const auto minutes = v.is_object() ? v.value("minutes", nlohmann::json()) : nlohmann::json();
    if (at < 0 || !minutes.is_number() || minutes.get<double>() <= 0) {
      _error = "a visit needs \"at\": \"HH:MM\" and \"minutes\" > 0";
      return false;
    }
    visit.startMinute = at;
    visit.minutes = minutes.get<double>();
    // Visits of a day follow one another and end by midnight, so the calendar stays plain.
    if (at <= last || at < lastEnd || at + visit.minutes > 24 * 60) {
      _error = "visits of a day must be in order, apart, and end by midnight";
      return false;
    }
    // A visit at 08:00 for 30 minutes sets lastEnd to 510: the next may start at 08:30 but not at
    // 08:29. One at 23:30 for 30 minutes reaches exactly 1440 and passes.
    last = at;
    lastEnd = at + visit.minutes;
    _out.push_back(visit);
  }
  return true;
}

}  // namespace

// The pointer goes into `styles`, so it holds only while the book lives and its list is not
// changed.
const Style* StyleBook::Find(const std::string& _name) const {
  for (const Style& s : styles)
    if (s.name == _name) return &s;
  return nullptr;
}

std::optional<StyleBook> ParseStyles(const std::string& _text, std::string& _error) {
  // With the last argument false, malformed JSON comes back as a discarded value instead of an
  // exception, and the next test turns it into an error.
  nlohmann::json doc = nlohmann::json::parse(_text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.value("styles", nlohmann::json()).is_array()) {
    _error = "not a styles file (an object with a \"styles\" list)";
    return std::nullopt;
  }
  StyleBook book;
  book.start = doc.value("start", std::string("2027-01-04T00:00:00"));
  for (const auto& s : doc["styles"]) {
    Style style;
    if (!s.is_object() || !s.value("name", nlohmann::json()).is_string()) {
      _error = "a style needs a \"name\"";
      return std::nullopt;
    }
    style.name = s["name"].get<std::string>();
    style.title = s.value("title", style.name);
    auto fail = [&](const std::string& _why) {
      _error = "style '" + style.name + "': " + _why;
      return std::nullopt;
    };
    std::string why;
    // A missing list arrives as null, which ParseVisits refuses. An empty list gets through it,
    // hence the separate test that follows.
    if (!ParseVisits(s.value("visits", nlohmann::json()), style.everyDay, why)) return fail(why);
    if (style.everyDay.empty()) return fail("no visits");
    if (s.contains("firstDay") && !ParseVisits(s["firstDay"], style.firstDay, why))
      return fail(why);
    const nlohmann::json p = s.value("policy", nlohmann::json::object());
    if (!p.is_object()) return fail("the policy must be an object");
    Policy& pol = style.policy;
    try {
      // Each missing field keeps the default that Policy gives it, since `pol` serves as both
      // fallback and target. A value of the wrong type throws and ends in the catch below.
      pol.play = p.value("play", pol.play);
      pol.itemShare = p.value("itemShare", pol.itemShare);
      pol.upgradeShare = p.value("upgradeShare", pol.upgradeShare);
      pol.offlineBuyShare = p.value("offlineBuyShare", pol.offlineBuyShare);
      pol.upgradeRoundSeconds = p.value("upgradeRoundSeconds", pol.upgradeRoundSeconds);
      pol.warps = p.value("warps", pol.warps);
      pol.batteries = p.value("batteries", pol.batteries);
      pol.drone = p.value("drone", pol.drone);
      pol.quests = p.value("quests", pol.quests);
      pol.cogCards = p.value("cogCards", pol.cogCards);
      pol.spins = p.value("spins", pol.spins);
      pol.spinPack = p.value("spinPack", pol.spinPack);
      pol.batteryGems = p.value("batteryGems", pol.batteryGems);
      pol.visitors = p.value("visitors", pol.visitors);
      pol.rivals = p.value("rivals", pol.rivals);
      const std::string rule = p.value("prestige", std::string("settled"));
      if (rule == "never")
        pol.prestige = PrestigeRule::Never;
      else if (rule == "settled")
        pol.prestige = PrestigeRule::Settled;
      else if (rule == "eager")
        pol.prestige = PrestigeRule::Eager;
      else
        return fail("prestige must be never, settled or eager");
    } catch (const nlohmann::json::exception&) {
      return fail("a policy field has the wrong type");
    }
    // Written as a negated range test so that a NaN, which fails every comparison, would be
    // refused too.
    for (double share : {pol.itemShare, pol.upgradeShare, pol.offlineBuyShare})
      if (!(share >= 0 && share <= 1)) return fail("shares lie between 0 and 1");
    if (!(pol.upgradeRoundSeconds >= 5)) return fail("upgradeRoundSeconds must be at least 5");
    // The book holds only the styles read before this one, so the second of two equal names is the
    // one refused. This must come before the move, which empties `style`.
    if (book.Find(style.name)) return fail("named twice");
    book.styles.push_back(std::move(style));
  }
  return book;
}

std::optional<StyleBook> LoadStyles(const std::string& _path, std::string& _error) {
  std::ifstream in(_path, std::ios::binary);
  if (!in) {
    _error = "cannot read '" + _path + "'";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto book = ParseStyles(text.str(), _error);
  // ParseStyles knows only the text, so the path is put in front of its reason here.
  if (!book) _error = _path + ": " + _error;
  return book;
}

}  // namespace mm::lab
