// The game's own sections of the --dump-state snapshot.
#pragma once
#include <vector>

namespace mm {
class PanelOpener;
class UIMain;

// Every pop-up on show: the main interface's own first, in its order, then those of the
// scene's other folders (the welcome back, the level-up), in scene order.
std::vector<PanelOpener*> PopupsOnShow(UIMain& _ui);

// Adds "screen" (splash, error or main) and "save" (version, balances, earnings, level and
// experience) to the state dump.
void RegisterGameStateDump();
}  // namespace mm
