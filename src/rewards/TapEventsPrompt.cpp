// TapEventsPrompt: the visitors' names, built-in content and file. See TapEventsPrompt.h.
#include "rewards/TapEventsPrompt.h"

#include "core/DataFile.h"

namespace mm {

namespace {
// Turns the visitors' JSON into a VisitorContent, with the built-in copy as the base. Load fills
// the content from BuiltIn and hands it to LoadDataFile together with RANGES and Parse. Parse
// builds its result in a copy and assigns it only at the end, so a failure at any entry leaves the
// caller's content whole.
constexpr const char* LOAD_FAILED = "Visitors not loaded, keeping the built-in ones:";

// Limits by JSON path, handed to LoadDataFile. Parse itself checks only shape and types, so
// calling it directly applies none of these.
constexpr NumberRange RANGES[] = {
    {"/visitors/*/rewardAmount", 0, 1e6},
    {"/wayPoints/*/*", -20, 20},
    {"/flights/*", -20, 20},
};

// Matches the exact spelling, case included; on an unknown name `_out` keeps its value.
bool ReadReward(const std::string& _name, RewardType& _out) {
  static const struct {
    const char* name;
    RewardType type;
  } KINDS[] = {{"Coins", RewardType::Coins},
               {"Gems", RewardType::Gems},
               {"GoldenBoxes", RewardType::GoldenBoxes},
               {"IncomeMultiplier", RewardType::IncomeMultiplier},
               {"Battery", RewardType::Battery},
               {"Spin", RewardType::Spin}};
  for (const auto& k : KINDS)
    if (_name == k.name) {
      _out = k.type;
      return true;
    }
  return false;
}
}  // namespace

// Parse compares each visitor's "kind" with these names, so changing one also means changing the
// data file.
const char* PromptTypeName(PromptType _type) {
  switch (_type) {
    case PromptType::Parachute: return "Parachute";
    case PromptType::Sun: return "Sun";
    case PromptType::Investor: return "Investor";
    case PromptType::Influencer: return "Influencer";
  }
  return "";
}

// Entries stand in PromptType order, because the kind's value is the index. The flight places
// aren't set here and keep their defaults from the struct.
VisitorContent VisitorContent::BuiltIn() {
  // The same content as assets/visitors.json (a test keeps the two alike).
  VisitorContent c;
  c.prompts[0] = {PromptType::Parachute,
                  "Supply Drop!",
                  "A crate of cash floats down over the factory. Open it!",
                  RewardType::Coins,
                  0,
                  "world/visitor/parachute",
                  false};
  c.prompts[1] = {PromptType::Sun,
                  "Sunny Spell!",
                  "The sun smiles on the factory: every sale pays five times over.",
                  RewardType::IncomeMultiplier,
                  0,
                  "world/visitor/sun",
                  false};
  c.prompts[2] = {PromptType::Investor,
                  "Investor Visit!",
                  "A wealthy investor admires your factory and brings golden boxes.",
                  RewardType::GoldenBoxes,
                  4,
                  "world/visitor/investor",
                  true};
  c.wayPoints = {{-1.75f, 3.55f}, {0.95f, 3.3f}};
  return c;
}

VisitorContent VisitorContent::Load() {
  VisitorContent content = BuiltIn();
  LoadDataFile(FILE, LOAD_FAILED, RANGES, Parse, content);
  return content;
}

bool VisitorContent::Parse(const std::string& _text, VisitorContent& _out, std::string& _error) {
  nlohmann::json doc;
  if (!ParseJsonText(_text, doc, _error)) return false;
  if (!doc.is_object() || !doc.contains("visitors") || !doc["visitors"].is_array() ||
      doc["visitors"].size() != KINDS) {
    _error = "the file must be an object with a \"visitors\" array of 3";
    return false;
  }
  // Starting from the caller's content lets settings the file leaves out keep their present
  // values.
  VisitorContent c = _out;
  for (size_t i = 0; i < KINDS; ++i) {
    const nlohmann::json& v = doc["visitors"][i];
    Prompt p;
    p.theType = static_cast<PromptType>(i);
    // Order matters as well as presence: a Sun in entry 0 fails with "visitor 0 must be the
    // Parachute".
    if (!v.is_object() || !v.contains("kind") || v["kind"] != PromptTypeName(p.theType)) {
      _error = "visitor " + std::to_string(i) + " must be the " + PromptTypeName(p.theType);
      return false;
    }
    // at() throws on a missing key and get() on a wrong type; the catch turns both into an error
    // text that names the entry.
    try {
      p.title = v.at("title").get<std::string>();
      p.info = v.at("info").get<std::string>();
      p.graphic = v.at("picture").get<std::string>();
      p.rewardAmount = v.at("rewardAmount").get<double>();
      // The one optional key of a visitor: absent means false, but a value of the wrong type still
      // throws.
      p.multiplier = v.value("multiplier", false);
      if (!ReadReward(v.at("reward").get<std::string>(), p.rewardType)) {
        _error = "visitor " + std::to_string(i) + " has an unknown reward";
        return false;
      }
    } catch (const nlohmann::json::exception& e) {
      _error = "visitor " + std::to_string(i) + ": " + e.what();
      return false;
    }
    c.prompts[i] = p;
  }
  if (!doc.contains("wayPoints") || !doc["wayPoints"].is_array() || doc["wayPoints"].empty()) {
    _error = "the investor needs at least one way point";
    return false;
  }
  // The copy already holds the caller's points; without this the file's points would be added
  // after them.
  c.wayPoints.clear();
  for (const nlohmann::json& w : doc["wayPoints"]) {
    // This loop has no try around it, so the types are checked before get() could throw.
    if (!w.is_array() || w.size() != 2 || !w[0].is_number() || !w[1].is_number()) {
      _error = "a way point must be [x, y]";
      return false;
    }
    c.wayPoints.push_back({w[0].get<float>(), w[1].get<float>()});
  }
  if (doc.contains("flights")) {
    const nlohmann::json& f = doc["flights"];
    VisitorFlightPlaces& p = c.places;
    try {
      // Each key is optional: a file giving only "sunX" changes that and leaves parachuteAbove at
      // 4.3 when loading over the built-in content. A "flights" that isn't an object makes value()
      // throw and ends in the catch.
      p.parachuteAbove = f.value("parachuteAbove", p.parachuteAbove);
      p.parachuteLandY = f.value("parachuteLandY", p.parachuteLandY);
      p.parachuteSpreadX = f.value("parachuteSpreadX", p.parachuteSpreadX);
      p.sunAbove = f.value("sunAbove", p.sunAbove);
      p.sunX = f.value("sunX", p.sunX);
      p.investorStartY = f.value("investorStartY", p.investorStartY);
      p.investorSpreadX = f.value("investorSpreadX", p.investorSpreadX);
    } catch (const nlohmann::json::exception& e) {
      _error = std::string("flights: ") + e.what();
      return false;
    }
  }
  // The only write to `_out`, reached once every check has passed.
  _out = std::move(c);
  return true;
}

}  // namespace mm
