// SaveSchema: the table of key rules and the checks of each form. See SaveSchema.h.
#include "cli/SaveSchema.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "core/SaveData.h"
#include "factory/DispenserManager.h"
#include "merge/BoardSave.h"
#include "merge/DropQueueSave.h"
#include "merge/MergeMachine.h"
#include "rewards/SavedClaims.h"

namespace mm {
namespace {

// Judges one key and value at a time before an import may store them. Check starts with tests that
// need no rule (key length and characters, finite numbers, string size), then takes the first rule
// in a constant table whose pattern fits the key. A value of a known key must have the kind its
// rule's form implies; numbers are then held to the rule's range and strings go to CheckString.
// There most forms are tested by running the game's own reader, several of them packing the result
// back and comparing it with the original text. A key without a rule passes on the general tests
// alone.
enum class Form {
  Int,        // a whole number within [min, max]
  Real,       // a finite double within [min, max]
  Single,     // a finite float within [min, max]
  Digits,     // packed fields of `width` digits, exactly `length` characters
  Wrappers,   // one wrapper code a slot, exactly `length` characters
  Flags,      // one 0 or 1 a tier, exactly `length` characters
  Batteries,  // the dispenser's saved seconds
  Stamp,      // a time stamp, or empty for none
  Drops,      // a machine's waiting drops
  Claims,     // the claim panel's waiting rewards
  Name,       // text the player typed
};

// Rules are filled by position, so the order of the fields matters. Numeric forms use min and max;
// packed forms use length, and Digits alone uses width. With first at -1 the prefix is the whole
// key and the suffix is not looked at.
struct Rule {
  const char* prefix;
  int first = -1, last = -1;  // the index between prefix and suffix; -1: no index
  const char* suffix = "";
  Form form = Form::Int;
  double min = 0, max = 0;
  int length = 0, width = 0;
};

constexpr double BIG = 1e6;
// A double holds INT_MAX exactly, so the range test does not round at this limit.
constexpr double ANY_INT = INT_MAX;
// Amounts: any finite one (Currency refuses sums that would overflow, so none is bigger).
constexpr double MAX_AMOUNT = std::numeric_limits<double>::max();

// Every key the game writes (SaveData::FirstTimeSetup and the systems that add their own keys).
const std::vector<Rule>& Rules() {
  // Built once, on the first call. The first match wins, yet rules sharing a prefix do not hide
  // each other: for "player_merge_2_level" the bare "player_merge_" rule sees the index "2_level",
  // too long to be one, and the search goes on to the "_level" rule. The version's upper bound is
  // the current one, so a save from a later version is refused.
  static const std::vector<Rule> rules = {
      {"save_data_version", -1, -1, "", Form::Int, 1, SaveData::currentSaveVersion},
      {"currency_money", -1, -1, "", Form::Real, 0, MAX_AMOUNT},
      {"currency_gems", -1, -1, "", Form::Real, 0, MAX_AMOUNT},
      {"currency_gears", -1, -1, "", Form::Real, 0, MAX_AMOUNT},
      {"all_time_earnings", -1, -1, "", Form::Real, 0, MAX_AMOUNT},
      {"player_level", -1, -1, "", Form::Int, 1, 10000},
      {"player_xp", -1, -1, "", Form::Int, 0, ANY_INT},
      {"player_xp_in_flight", -1, -1, "", Form::Int, 0, ANY_INT},
      {"player_earnings_second", -1, -1, "", Form::Real, 0, MAX_AMOUNT},
      {"player_board_purchasePrice", -1, -1, "", Form::Real, 0, MAX_AMOUNT},
      {"player_produced_", 0, 3, "_amount", Form::Int, 0, ANY_INT},
      {"player_item_discovered_", 0, 3, "", Form::Flags, 0, 0, SaveData::DISCOVERY_STRING_LENGTH},
      {"player_found_", 0, 3, "", Form::Int, 0, SaveData::DISCOVERY_STRING_LENGTH},
      {"player_reward_day", -1, -1, "", Form::Stamp},
      {"player_last_login", -1, -1, "", Form::Stamp},
      {"player_factory_time", -1, -1, "", Form::Stamp},
      {"iron_prestige", -1, -1, "", Form::Int, 0, BIG},
      {"copper_prestige", -1, -1, "", Form::Int, 0, BIG},
      {"gold_prestige", -1, -1, "", Form::Int, 0, BIG},
      {"diamond_prestige", -1, -1, "", Form::Int, 0, BIG},
      {"player_merge_", 0, 3, "", Form::Digits, 0, 0, SaveData::BOARD_STRING_LENGTH,
       BoardSave::BOARD_CUT},
      {"player_merge_", 0, 3, "_boxed", Form::Wrappers, 0, 0, SaveData::BOARD_STRING_LENGTH,
       BoardSave::WRAPPER_CUT},
      {"player_merge_", 0, 3, "_level", Form::Int, 0, 1000},
      {"player_merge_", 0, 3, "_boughtIndex", Form::Digits, 0, 0, SaveData::BOARD_STRING_LENGTH, 1},
      {"player_merge_", 0, 3, "_drops", Form::Drops},
      {"player_merge_bought_index", -1, -1, "", Form::Int, 0, BIG},
      {"extractor_", 0, 3, "_level", Form::Int, 1, BIG},
      {"inserter_", 0, 7, "", Form::Int, 0, BIG},
      {"storeLevel", -1, -1, "", Form::Int, 0, 1000},
      {"Batteries", -1, -1, "", Form::Batteries, 0, 0, SaveData::BATTERY_STRING_LENGTH},
      {"stored_batteries", -1, -1, "", Form::Int, -1, DispenserManager::MAX_STORED},
      {"droneSetting", -1, -1, "", Form::Int, -1, 1000},
      {"shop_unlocks_4", -1, -1, "", Form::Digits, 0, 0, SaveData::BOARD_STRING_LENGTH, 1},
      {"FreeGemGiven", -1, -1, "", Form::Stamp},
      {"FreeGemIndex", -1, -1, "", Form::Int, 0, 1000},
      {"last_vipcash_given", -1, -1, "", Form::Stamp},
      {"Quest", 0, 47, "", Form::Digits, 0, 0, SaveData::QUEST_STRING_LENGTH, 1},
      {"QuestDaily", -1, -1, "", Form::Digits, 0, 0, SaveData::QUEST_DAILY_STRING_LENGTH, 1},
      {"player_last_quest_open", -1, -1, "", Form::Stamp},
      {"spin_counter", -1, -1, "", Form::Int, 0, BIG},
      {"spins", -1, -1, "", Form::Int, 0, BIG},
      {"overworld_rv_triggers", -1, -1, "", Form::Int, -1, BIG},
      {"introTutorial", -1, -1, "", Form::Int, 0, 1000},
      {"introTutorial2", -1, -1, "", Form::Int, 0, 1000},
      {"tutorial", 1, 7, "", Form::Int, 0, 1000},
      {"player_audio_enabled", -1, -1, "", Form::Int, 0, 1},
      {"player_music_enabled", -1, -1, "", Form::Int, 0, 1},
      {"player_vibration_enabled", -1, -1, "", Form::Int, 0, 1},
      {"player_name", -1, -1, "", Form::Name},
      {"press_rv_timer_2_", 1, 3, "_", Form::Int, 0, 1000},
      {"press_rv_day_2_", 1, 3, "_", Form::Stamp},
      {"offline_offer_seconds", -1, -1, "", Form::Int, 0, ANY_INT},
      {"offline_offer_amount", -1, -1, "", Form::Real, 0, MAX_AMOUNT},
      {"offline_offer_mult", -1, -1, "", Form::Int, 0, 1000},
      {"offline_counted_until", -1, -1, "", Form::Stamp},
      {"levelup_gems_held", -1, -1, "", Form::Real, 0, MAX_AMOUNT},
      {"timewarp_owed", -1, -1, "", Form::Real, 0, MAX_AMOUNT},
      {"earningboost", -1, -1, "", Form::Single, 0, 86400},
      {"claim_pending", -1, -1, "", Form::Claims},
  };
  return rules;
}

// The index between prefix and suffix: plain decimal, no sign, no leading zero.
bool Matches(const Rule& _rule, std::string_view _key) {
  const std::string_view prefix = _rule.prefix, suffix = _rule.suffix;
  if (_rule.first < 0) return _key == prefix;
  // At least one character must be left for the index. "player_merge__level" has 19, exactly
  // prefix 13 plus suffix 6, and fails. Without this test the unsigned length below could wrap
  // around.
  if (_key.size() <= prefix.size() + suffix.size() || !_key.starts_with(prefix) ||
      !_key.ends_with(suffix))
    return false;
  const std::string_view index =
      _key.substr(prefix.size(), _key.size() - prefix.size() - suffix.size());
  // Three digits at most keep n below 1000, so it cannot overflow. Refusing "03" leaves each index
  // one spelling, while a lone "0" still passes.
  if (index.size() > 3 || (index.size() > 1 && index[0] == '0')) return false;
  int n = 0;
  for (char c : index) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  // Both ends count: "Quest47" matches and "Quest48" does not, which makes the latter an unknown
  // key for Check.
  return n >= _rule.first && n <= _rule.last;
}

// The pointer leads into the static table, so it stays valid after the call. Null means that the
// key has no rule.
const Rule* FindRule(std::string_view _key) {
  for (const Rule& rule : Rules())
    if (Matches(rule, _key)) return &rule;
  return nullptr;
}

// Padded(7, 3) gives "007". A value already wider than the field comes back uncut, so it cannot
// equal a field of that width.
std::string Padded(int _value, int _width) {
  std::string digits = std::to_string(_value);
  if (static_cast<int>(digits.size()) < _width)
    digits.insert(0, static_cast<size_t>(_width) - digits.size(), '0');
  return digits;
}

// Every field of the string read by the game's split-string reader, and packed back the same.
// A tail shorter than a field (a board string has an odd length) is read one digit at a time.
bool FieldsReadBack(const std::string& _text, int _width) {
  // Keeps a rule that was given no width from dividing by zero below.
  if (_width <= 0) return false;
  const int count = static_cast<int>(_text.size()) / _width;
  for (int i = 0; i < count; ++i) {
    const int value = SaveData::SaveGetSplitStringValue(_text, i, _width, "import");
    // Comparing the text, not just the number, catches loose spellings: were " 7" read as 7, it
    // would pack back to "07" and differ.
    if (_text.compare(static_cast<size_t>(i * _width), static_cast<size_t>(_width),
                      Padded(value, _width)) != 0)
      return false;
  }
  const size_t tail = static_cast<size_t>(count * _width);
  // Seven characters at width 2 make three fields and a tail of one, checked again at width 1.
  // That width leaves no tail, so the recursion goes one level deep. Empty text passes.
  return tail == _text.size() || FieldsReadBack(_text.substr(tail), 1);
}

// Returns the fault as the end of a sentence, to which Check adds the quoted key in front; an
// empty result means the text passes.
std::string CheckString(const Rule& _rule, const std::string& _text) {
  // The game writes packed strings at their full length; a shorter one (an older save, a tool)
  // reads as zeros past its end, so it plays, but a longer one is not the game's.
  const bool packed = _rule.form == Form::Digits || _rule.form == Form::Wrappers ||
                      _rule.form == Form::Flags || _rule.form == Form::Batteries;
  if (packed && _text.size() > static_cast<size_t>(_rule.length))
    return "is " + std::to_string(_text.size()) + " characters long, more than " +
           std::to_string(_rule.length);
  switch (_rule.form) {
    case Form::Digits:
      if (!FieldsReadBack(_text, _rule.width)) return "holds a field that is not digits";
      return {};
    case Form::Wrappers:
      if (!FieldsReadBack(_text, 1)) return "holds a field that is not digits";
      // Runs over every slot of the rule, even past a short text. This relies on the reader giving
      // 0 there: the message indexes _text, and only a code above MoneyBox gets that far.
      for (int i = 0; i < _rule.length; ++i)
        if (SaveData::SaveGetSplitStringValue(_text, i, 1, "import") >
            static_cast<int>(Wrapper::MoneyBox))
          return "holds wrapper code " + std::string(1, _text[static_cast<size_t>(i)]) +
                 " at slot " + std::to_string(i);
      return {};
    case Form::Flags:
      for (char c : _text)
        if (c != '0' && c != '1') return "holds a flag that is not 0 or 1";
      return {};
    case Form::Batteries: {
      const int width = DispenserManager::FIELD_WIDTH;
      // Only whole fields that are present are compared. Text of two and a half fields has two
      // checked as seconds, and the remaining half goes to the filler check.
      const int fields =
          std::min(DispenserManager::SAVED_FIELDS, static_cast<int>(_text.size()) / width);
      for (int i = 0; i < fields; ++i)
        if (_text.compare(static_cast<size_t>(i * width), static_cast<size_t>(width),
                          Padded(DispenserManager::ReadField(_text, i), width)) != 0)
          return "holds battery field " + std::to_string(i) + " that does not read as seconds";
      // Past the saved fields the string is filler the game keeps as written.
      if (!FieldsReadBack(_text.substr(static_cast<size_t>(fields * width)), 1))
        return "holds filler that is not digits";
      return {};
    }
    case Form::Stamp:
      if (!_text.empty() && !SaveData::ParseTimeStamp(_text)) return "is not a time stamp";
      return {};
    case Form::Drops: {
      int skipped = 0;
      const DropQueues queues = DropQueueSave::Decode(_text, 0, skipped);
      // Nothing skipped is not enough: the queues must also encode to the very same text, so a
      // spelling the decoder tolerates but the encoder would not write is refused.
      if (skipped > 0 || DropQueueSave::Encode(queues) != _text)
        return "is not a queue of drops (code and tier, three digits each)";
      return {};
    }
    case Form::Claims: {
      int skipped = 0;
      // Only the count of skipped entries matters here; the decoded claims are dropped and, unlike
      // drops, not encoded again for comparison.
      SavedClaims::Decode(_text, skipped);
      if (skipped > 0) return "holds an entry that is not a reward to claim";
      return {};
    }
    case Form::Name:
      // Counts bytes, not letters: a name of four-byte UTF-8 characters reaches the limit of 64
      // after 16.
      if (_text.size() > SaveSchema::MAX_NAME_LENGTH)
        return "is longer than " + std::to_string(SaveSchema::MAX_NAME_LENGTH) + " bytes";
      // The unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up would be
      // negative and be taken for control characters.
      for (unsigned char c : _text)
        if (c < 0x20 || c == 0x7f) return "holds a control character";
      return {};
    case Form::Int:
    case Form::Real:
    case Form::Single: break;
  }
  return {};
}

PrefKind KindOfForm(Form _form) {
  switch (_form) {
    case Form::Int: return PrefKind::Int;
    case Form::Real: return PrefKind::Double;
    case Form::Single: return PrefKind::Float;
    // A new numeric form needs its own case above, or its keys would be required to hold strings.
    default: return PrefKind::String;
  }
}

std::string Quoted(const std::string& _key) { return "'" + _key + "'"; }

std::string Number(double _value) {
  char text[32];
  // Seventeen significant digits tell any two doubles apart, so a value just past a limit does not
  // print as the limit itself.
  std::snprintf(text, sizeof text, "%.17g", _value);
  return text;
}

}  // namespace

// Stops at the first fault. `known` is set only once a rule is found, so a fault from the general
// tests leaves it false even for a key the game has.
SaveCheck SaveSchema::Check(const std::string& _key, const PrefValue& _value) {
  SaveCheck check;
  const std::string name = Quoted(_key);
  if (_key.empty() || _key.size() > MAX_KEY_LENGTH) {
    check.fault = "a key must be 1 to " + std::to_string(MAX_KEY_LENGTH) + " characters long";
    return check;
  }
  for (char c : _key) {
    const bool word =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word) {
      check.fault = "key " + name + " holds a character other than letters, digits and _";
      return check;
    }
  }
  const PrefKind kind = KindOfValue(_value);
  // Must come before the range test: NaN compares false with both bounds and would pass there. It
  // also covers keys without a rule.
  if (const double* d = std::get_if<double>(&_value); d && !std::isfinite(*d)) {
    check.fault = name + " is not a finite number";
    return check;
  }
  if (const float* f = std::get_if<float>(&_value); f && !std::isfinite(*f)) {
    check.fault = name + " is not a finite number";
    return check;
  }
  const auto* text = std::get_if<std::string>(&_value);
  // Runs before any decoder, and so bounds drops and claims, whose rules carry no length.
  if (text && text->size() > MAX_STRING_LENGTH) {
    check.fault = name + " is longer than " + std::to_string(MAX_STRING_LENGTH) + " bytes";
    return check;
  }
  const Rule* rule = FindRule(_key);
  if (!rule) return check;
  check.known = true;
  const PrefKind wanted = KindOfForm(rule->form);
  // Kinds must match exactly, with no conversion: an Int under "currency_money" is refused, even a
  // whole amount. The std::get calls and the use of `text` below depend on the kind being settled
  // here.
  if (kind != wanted) {
    check.fault =
        name + " is " + PrefKindName(kind) + ", the game keeps it as " + PrefKindName(wanted);
    return check;
  }
  double number = 0;
  switch (kind) {
    case PrefKind::Int: number = std::get<int>(_value); break;
    case PrefKind::Float: number = std::get<float>(_value); break;
    case PrefKind::Double: number = std::get<double>(_value); break;
    case PrefKind::String: {
      const std::string fault = CheckString(*rule, *text);
      if (!fault.empty()) check.fault = name + " " + fault;
      return check;
    }
  }
  // Both limits are allowed: "spins" may be 1000000 but not 1000001.
  if (number < rule->min || number > rule->max)
    check.fault = name + " is " + Number(number) + ", outside " + Number(rule->min) + " to " +
                  Number(rule->max);
  return check;
}

}  // namespace mm
