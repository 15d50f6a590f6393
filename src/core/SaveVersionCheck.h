// SaveVersionCheck: what the start-up sequence may do with the save it finds before any of it
// is written. First-time setup is for an empty store only. A store that holds the game's keys
// but no readable "save_data_version" (damaged by hand, by a tool or by a disk) is given the
// version its keys show, so the upgrade brings it forward and resets nothing; a store whose
// keys say nothing of the game is set aside whole and a new save started.
// Owns: the rule that tells a version from the keys a save holds. Relies on: PlayerPrefs (the
// store), SaveData, ErrorLog and error events.
#pragma once

namespace mm {

class SaveVersionCheck {
 public:
  // The newest schema version whose keys are all in the store; 0 when it holds none of the
  // keys every save has had since the first version.
  static int InferVersion();
  // Run before first-time setup; true when the store is (now) empty and needs it. A store
  // with an unreadable version gets the inferred one written; one whose version cannot be
  // told is set aside. Both are reported to the error log and as an error event.
  static bool NeedsFirstTimeSetup();
};

}  // namespace mm
