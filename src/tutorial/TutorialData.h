// TutorialData: the nine tutorials' step lists, read from assets/tutorials.json when the main
// scene is built, and the fixed facts of each tutorial id (its save key, its analytics stage,
// whether it clears the screen as it starts). A file that cannot be read or is wrong in any
// place is reported by name and leaves every list empty: a tutorial with no steps ends as it
// starts, so the game plays on untaught rather than stopping.
// Owns: the step lists. Relies on: DataFile (reading and reporting), nlohmann/json.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "tutorial/TutorialSteps.h"

namespace mm {

struct TutorialInfo {
  const char* saveKey;
  int stage;          // "Tutorial:Stage<N> Start" / " Complete"
  bool clearsScreen;  // closes every menu and pop-up as it starts
  const char* name;   // its name in assets/tutorials.json
};

struct TutorialData {
  static constexpr int TUTORIAL_COUNT = 9;
  static constexpr const char* FILE = "tutorials.json";

  std::array<std::vector<TutorialSteps>, TUTORIAL_COUNT> lists;

  // The facts of tutorial `_id`, 0 to 8; nullptr for any other id.
  static const TutorialInfo* Info(int _id);
  // The step list of tutorial `_id`; an empty list for an id outside 0 to 8.
  const std::vector<TutorialSteps>& ReturnTutorial(int _id) const;

  // Fills `_out` from the file's text; false with what is wrong, and where, in `_error`.
  static bool Parse(const std::string& _text, TutorialData& _out, std::string& _error);
  // Reads assets/tutorials.json through the data folder; a bad file is reported and gives
  // empty lists.
  static TutorialData Load();
};

}  // namespace mm
