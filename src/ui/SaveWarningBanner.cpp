// The save warning banner. See SaveWarningBanner.h.
#include "ui/SaveWarningBanner.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

namespace mm {

std::string SaveWarningBanner::ReasonText(SaveWriteProblem _problem) {
  switch (_problem) {
    case SaveWriteProblem::None: return "";
    case SaveWriteProblem::ReadOnly: return "The save folder cannot be written to.";
    case SaveWriteProblem::DiskFull: return "The disk is full.";
    case SaveWriteProblem::InUse: return "Another copy of the game is using the save.";
    case SaveWriteProblem::Unavailable: return "The save file cannot be opened.";
  }
  return "";
}

void SaveWarningBanner::Refresh() {
  // Read every frame: it is one field of the store, and a problem can start or end with any
  // commit.
  const PreferencesStore* store = PlayerPrefs::Store();
  const SaveWriteProblem problem = store ? store->WriteProblem() : SaveWriteProblem::None;
  if (started_ && problem == shown_) return;
  started_ = true;
  shown_ = problem;
  if (reasonText) reasonText->text = ReasonText(problem);
  if (banner) banner->SetActive(problem != SaveWriteProblem::None);
}

}  // namespace mm
