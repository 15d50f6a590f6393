// ProgressionHooks: the doors through which the statistics sheet reaches parts of the game that
// either sit above it (the battery dispenser, the drone) or have not been built yet (prestige,
// the earning boost, the upgrades screen, offline earnings, the level-up panel). Each part
// plugs its operation in when it exists; an empty hook answers with the neutral value, so the
// sheet behaves exactly as if that part were idle.
// Owns: the hook pointers (no targets). Relies on: nothing.
#pragma once

namespace mm {

// Implemented by the level-up panel: the scene object named "LevelUpPanel" carries a
// component with this interface, and the sheet calls it once after a gain that raised the
// player level.
class LevelUpReceiver {
 public:
  virtual ~LevelUpReceiver() = default;
  virtual void SetupLevelUp(int _level) = 0;
};

struct ProgressionHooks {
  // PrestigeSystem::ReturnPrestigeSellMod: sale factor earned by a machine's prestiges.
  static float (*returnPrestigeSellMod)(int _machine);
  // The drone panel's GetDroneEarning: income per second of the delivery drone.
  static double (*getDroneEarning)();
  // boostOn of the battery dispenser.
  static bool (*batteryBoostOn)();
  // boostOn of EarningBoostManager.
  static bool (*earningBoostOn)();
  // The upgrades screen's UpgradesBuyEvent: turns a bought position into a multiplier.
  static void (*upgradesBuyEvent)(int _index);
  // OfflineEarnings::OnGameReturn: offers what the factory made while the game was away.
  static void (*onGameReturn)(bool _fromStart);

  // Every hook empty again.
  static void ResetForTests();
};

}  // namespace mm
