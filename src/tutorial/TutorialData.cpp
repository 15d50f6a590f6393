// TutorialData: reading and checking the step lists. See TutorialData.h.
#include "tutorial/TutorialData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/DataFile.h"

namespace mm {

namespace {

// By tutorial id. The keys and stage numbers are the save's and the analytics' own.
constexpr std::array<TutorialInfo, TutorialData::TUTORIAL_COUNT> INFOS{{
    {"tutorial1", 3, true, "inserter"},
    {"tutorial2", 4, true, "boost"},
    {"tutorial3", 5, true, "slotMachine"},
    {"tutorial4", 6, true, "timeWarp"},
    {"introTutorial", 1, true, "intro"},
    {"introTutorial2", 2, false, "introSecond"},
    {"tutorial5", 7, false, "rubbishBin"},
    {"tutorial6", 8, false, "cogBoost"},
    {"tutorial7", 9, false, "prestigeUnlock"},
}};

// Both bounds are inclusive. The message in ReadStep spells out "-1 to 10" by hand, so change it
// together with these.
constexpr int LOWEST_COMPONENT = -1;
constexpr int HIGHEST_COMPONENT = 10;
constexpr float WORLD_LIMIT = 1000;  // world positions lie well inside this

// Reads one target: a string fills the object name, an array of two numbers fills the world
// position, and anything else is refused. `_error` must be empty on entry, because the string
// branch takes its result from it.
bool ReadTarget(const nlohmann::json& _j, TutorialTarget& _out, const std::string& _where,
                std::string& _error) {
  if (_j.is_string()) {
    _out.object = _j.get<std::string>();
    if (_out.object.empty()) _error = _where + ": an empty object name";
    return _error.empty();
  }
  if (_j.is_array() && _j.size() == 2 && _j[0].is_number() && _j[1].is_number()) {
    const float x = _j[0].get<float>(), y = _j[1].get<float>();
    // A number too large for a float can turn infinite in the conversion, hence the finite test.
    // The limit itself is allowed: [1000, -1000] passes, [1000.5, 0] does not.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > WORLD_LIMIT ||
        std::fabs(y) > WORLD_LIMIT) {
      _error = _where + ": a world position out of range";
      return false;
    }
    _out.world = Vec2{x, y};
    return true;
  }
  _error = _where + ": expected an object name or a world position [x, y]";
  return false;
}

// "hand": {"from": ..., "to": ...}: the start and, when it moves, the end.
bool ReadPath(const nlohmann::json& _j, TutorialTarget& _from, TutorialTarget& _to,
              const std::string& _where, std::string& _error) {
  if (!_j.is_object() || !_j.contains("from")) {
    _error = _where + ": expected {\"from\": ..., \"to\": ...}";
    return false;
  }
  // Without this loop a misspelt "to" would pass as a path with no end, and the hand or mask would
  // stay in place with nothing reported.
  for (auto it = _j.begin(); it != _j.end(); ++it)
    if (it.key() != "from" && it.key() != "to") {
      _error = _where + ": unknown field \"" + it.key() + "\"";
      return false;
    }
  if (!ReadTarget(_j["from"], _from, _where + "/from", _error)) return false;
  // A missing "to" is a success and leaves `_to` untouched, which TutorialHand takes as pressing
  // in place.
  return !_j.contains("to") || ReadTarget(_j["to"], _to, _where + "/to", _error);
}

bool ReadFlag(const nlohmann::json& _j, bool& _out, const std::string& _where,
              std::string& _error) {
  if (!_j.is_boolean()) {
    _error = _where + ": expected true or false";
    return false;
  }
  _out = _j.get<bool>();
  return true;
}

// Fills one step in a single pass over the keys the file gives and stops at the first bad one.
// Fields the file leaves out keep what `_step` already holds, so the caller passes a fresh step
// each time.
bool ReadStep(const nlohmann::json& _j, TutorialSteps& _step, const std::string& _where,
              std::string& _error) {
  if (!_j.is_object()) {
    _error = _where + ": a step is an object";
    return false;
  }
  // Checked ahead of the loop, because the loop only meets keys that are present and could not
  // notice a missing component. A value written as 3.0 is a floating-point number in JSON terms
  // and is refused too.
  if (!_j.contains("component") || !_j["component"].is_number_integer()) {
    _error = _where + "/component: expected a whole number";
    return false;
  }
  for (auto it = _j.begin(); it != _j.end(); ++it) {
    const std::string& key = it.key();
    // The path grows with each level, so a bad start of a hand is reported as, for example,
    // "/tutorials/tutorial1/2/hand/from".
    const std::string at = _where + "/" + key;
    const nlohmann::json& v = it.value();
    bool ok = true;
    if (key == "component") {
      _step.ComponentID = v.get<int>();
      if (_step.ComponentID < LOWEST_COMPONENT || _step.ComponentID > HIGHEST_COMPONENT) {
        _error =
            at + ": " + std::to_string(_step.ComponentID) + " is not a component id (-1 to 10)";
        ok = false;
      }
    } else if (key == "text") {
      ok = v.is_string() && !v.get<std::string>().empty();
      if (ok) {
        // The text is what turns the bubble on: no field sets speechBubble by itself, and an empty
        // text is an error rather than a way to hide the bubble.
        _step.speechBubble = true;
        _step.speechBubbleText = v.get<std::string>();
      } else {
        _error = at + ": expected the bubble's text";
      }
    } else if (key == "disableUIMask") {
      ok = ReadFlag(v, _step.disableUIMask, at, _error);
    } else if (key == "returnToOverworld") {
      ok = ReadFlag(v, _step.returnToOverworld, at, _error);
    } else if (key == "nameInput") {
      ok = ReadFlag(v, _step.nameInput, at, _error);
    } else if (key == "doNotDisplay") {
      ok = ReadFlag(v, _step.doNotDisplay, at, _error);
    } else if (key == "hand") {
      ok = ReadPath(v, _step.handStartPos, _step.handEndPos, at, _error);
    } else if (key == "handUI") {
      ok = ReadPath(v, _step.handStartPosUI, _step.handEndPosUI, at, _error);
    } else if (key == "mask") {
      ok = ReadPath(v, _step.maskStartPos, _step.maskEndPos, at, _error);
    } else if (key == "maskUI") {
      ok = ReadPath(v, _step.maskStartPosUI, _step.maskEndPosUI, at, _error);
    } else if (key == "note") {
      // A line for whoever edits the file; the game does not read it.
    } else {
      _error = at + ": unknown field";
      ok = false;
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace

const TutorialInfo* TutorialData::Info(int _id) {
  // Tested before the cast to size_t, which would turn a negative id into a huge index.
  if (_id < 0 || _id >= TUTORIAL_COUNT) return nullptr;
  return &INFOS[static_cast<size_t>(_id)];
}

const std::vector<TutorialSteps>& TutorialData::ReturnTutorial(int _id) const {
  // Static, so the reference handed out for an unknown id stays valid. For a known id the
  // reference points into this object and lives only as long as its lists do.
  static const std::vector<TutorialSteps> NONE;
  if (_id < 0 || _id >= TUTORIAL_COUNT) return NONE;
  return lists[static_cast<size_t>(_id)];
}

// Checks names in both directions: first that every name in the file is known, then that every
// known tutorial has a list with at least one step. One bad step anywhere rejects the whole file.
bool TutorialData::Parse(const std::string& _text, TutorialData& _out, std::string& _error) {
  nlohmann::json doc;
  if (!ParseJsonText(_text, doc, _error)) return false;
  if (!doc.is_object() || !doc.contains("tutorials") || !doc["tutorials"].is_object()) {
    _error = "expected {\"tutorials\": {...}}";
    return false;
  }
  const nlohmann::json& all = doc["tutorials"];
  for (auto it = all.begin(); it != all.end(); ++it) {
    bool known = false;
    // Compares the key with each entry's name, not its saveKey, though the two happen to be
    // spelled differently only where the table says so.
    for (const TutorialInfo& info : INFOS) known = known || it.key() == info.name;
    if (!known) {
      _error = "/tutorials/" + it.key() + ": no tutorial of that name";
      return false;
    }
  }
  // Everything is collected here and moved to `_out` at the very end, so a failure halfway leaves
  // `_out` as it was. Load depends on this to return empty lists after a bad file.
  TutorialData read;
  for (int id = 0; id < TUTORIAL_COUNT; ++id) {
    const std::string name = INFOS[static_cast<size_t>(id)].name;
    const std::string where = "/tutorials/" + name;
    if (!all.contains(name) || !all[name].is_array() || all[name].empty()) {
      _error = where + ": expected a list of steps";
      return false;
    }
    auto& steps = read.lists[static_cast<size_t>(id)];
    // Steps are counted from 0 in messages: the fourth step of tutorial1 is
    // "/tutorials/tutorial1/3".
    for (size_t k = 0; k < all[name].size(); ++k) {
      TutorialSteps step;
      if (!ReadStep(all[name][k], step, where + "/" + std::to_string(k), _error)) return false;
      steps.push_back(std::move(step));
    }
    // ActivateTutorial presents step 0 without looking at doNotDisplay; only NextStep skips such
    // steps. Refusing the flag here keeps the two in agreement.
    if (steps.front().doNotDisplay) {
      _error = where + "/0: the first step is always shown";
      return false;
    }
  }
  _out = std::move(read);
  return true;
}

// Either failure returns the default data with nine empty lists, which ActivateTutorial treats as
// nothing to start. Parse only describes what is wrong; the report is made here.
TutorialData TutorialData::Load() {
  TutorialData data;
  std::string text, error;
  if (!ReadDataFile(FILE, "The tutorials are off: cannot read tutorials.json", text)) return data;
  if (!Parse(text, data, error)) ReportBadDataFile(FILE, "The tutorials are off:", error);
  return data;
}

}  // namespace mm
