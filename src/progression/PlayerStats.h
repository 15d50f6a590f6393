// PlayerStats: the player's statistics sheet and the factory's speedometer. It loads the level,
// experience, last income estimate, time away and bought upgrades at start; answers the rate
// functions every moving part of the factory asks (belts, arms, drills, production, sale value,
// item discount); keeps experience, levels and the per-material discovery flags; counts
// produced goods for the quests; and, as the one component in the main scene, pays the daily
// gems and re-estimates the income every half second on the fixed step.
// The statistics are save-backed and outlive the scenes (the splash scene loads them, the main
// scene plays with them), so they stay static, and so do their two listener lists: they tell of
// changes to that lasting state, and each listener removes itself when it goes.
// Owns: the static statistics, their listener lists, the income estimate. Relies on: SaveData,
// Currency, ItemData, Balancing, QuestManager, TutorialGuide, the production-line directory, the
// scene context (PrestigeSystem, EarningBoostManager, OfflineEarnings, the level-up receiver,
// StatsLinks for the battery, the drone and the upgrades screen).
#pragma once
#include <array>
#include <vector>

#include "core/Listener.h"
#include "platform/scene/Component.h"

namespace mm {

class Animator;
class SceneContext;

// What the sheet tells of a gain that raised the player level: the level-up panel provides
// itself under this interface in its scene's context, and the sheet calls it once per gain.
class LevelUpReceiver {
 public:
  virtual ~LevelUpReceiver() = default;
  virtual void SetupLevelUp(int _level) = 0;
};

// What the sheet tells of a return from a pause: the offline earnings provide themselves under
// this interface in their scene's context, and may offer the time away.
class GameReturnReceiver {
 public:
  virtual ~GameReturnReceiver() = default;
  virtual void OnGameReturn(bool _fromStart) = 0;
};

class PlayerStats : public ComponentT<PlayerStats> {
 public:
  static constexpr int MACHINE_COUNT = 4;

  // ---- static state ----
  static int playerLevel;        // "player_level", at least 1
  static int playerXP;           // "player_xp", experience within the level
  static int secondsSinceLogin;  // whole seconds since "player_last_login", never negative

  // Bought upgrades; the upgrades screen and the factory shop set them.
  static float upgradeItemDiscount;     // factor on direct-buy prices
  static float upgradeBeltsSpeed;       // belt speed factor
  static float upgradeExtractionSpeed;  // drill speed factor
  static float upgradeProductionSpeed;  // production speed factor
  static float upgradeHigherEarnings;   // sale value factor (the factory shop's store level)

  // The machines' item shop offers its advert card; kept here so it outlives the shop.
  static bool showAdvertButtonShop;
  static int showAdvertButtonCounter;

  // Income per second of each machine (index = material) and of the whole factory.
  static std::array<double, MACHINE_COUNT> earningsPerSec;
  static double earningsPerSecond;  // "player_earnings_second"

  using OnStatsLoaded = Listener<>;
  using OnXpGiven = Listener<>;
  // Raised at the end of set-up.
  static Event<> onStatsLoadedEvent;
  // Raised at the end of set-up and after every experience gain.
  static Event<> onXpGivenEvent;

  // ---- instance state (the main scene's component) ----
  float updateDelay = 0.5f;  // seconds between income estimates
  float counter = 0;         // seconds since the last estimate
  // The arm animation of the loading arm that serves each machine; its playback speed is the
  // arm speed. A missing entry means that arm never holds its machine back.
  std::array<Animator*, MACHINE_COUNT> inserterAnimators{};

  // ---- set-up ----
  // Loads the statistics from the save; called once by the start-up sequence. The bought
  // upgrades are applied through `_context`'s StatsLinks.
  static void SetupPlayerStats(SceneContext& _context);
  // The same in the active scene's context, for callers that hold no scene (tests, benches);
  // with no scene running, the upgrades are not applied.
  static void SetupPlayerStats();

  // ---- rate functions ----
  static float ReturnBeltRate();
  static float ReturnAnimationRate();
  static float ReturnProductionRate();
  static float ReturnExtractionRate();
  static float ReturnInserterRate();
  static float ReturnEarningMult();
  static float ReturnItemDiscount();
  // The boosts the rates and the income look at: the battery's (through StatsLinks, false while
  // nothing is connected) and the earning boost.
  static bool BatteryBoostOn(SceneContext& _context);
  static bool BatteryBoostOn();  // in the active scene's context; false with no scene
  static bool EarningBoostOn();

  // ---- income and goods ----
  // One good of that material left a production slot: counted in the save and reported to
  // the quests.
  static void AddProducedItem(int _material);
  static double FakedOfflineEarningsValue() { return earningsPerSecond; }
  // Called when the battery boost starts; changes nothing anyone reads.
  static void TriggerFakeOfflineEarnings() {}
  static const std::array<double, MACHINE_COUNT>& EarningsPerSec() { return earningsPerSec; }

  static void AddStatsLoadedListener(const OnStatsLoaded& _l) { onStatsLoadedEvent.Add(_l); }
  static void RemoveStatsLoadedListener(const OnStatsLoaded& _l) { onStatsLoadedEvent.Remove(_l); }
  static void AddXpGivenListener(const OnXpGiven& _l) { onXpGivenEvent.Add(_l); }
  static void RemoveXpGivenListener(const OnXpGiven& _l) { onXpGivenEvent.Remove(_l); }

  // ---- experience and levels ----
  // Adds experience, raising the level as often as it fills; saves and tells the listeners.
  static void GiveXP(int _amount);
  // Experience needed to go from the current level to the next.
  static int ReturnXPLevel();
  // The same for any level `_level`.
  static int ReturnXPLevel(int _level);
  // Experience a merge at tier `_tier` earns.
  static int ItemMergeXP(int _tier);
  // Reports the level milestones to the quests.
  static void QuestCheckLevel();

  // ---- discovery ----
  // True when that tier had never been made, and marks it made.
  static bool DiscoveredNewItemCheck(int _material, int _tier);
  // True when that tier has never been made; marks nothing.
  static bool DiscoveredNewItemCheckOnly(int _material, int _tier);
  // The highest tier made, below the top of the chain.
  static int ReturnHighestItemFound(int _material);
  // Forgets every tier of the material but the first (a prestige).
  static void DiscoveredNewItemCheckReset(int _material);

  static void ResetForTests();

  // ---- component ----
  // Every fixed step: the daily gems, then the income estimate on its schedule.
  void FixedUpdate() override;
  // On resume: the time away, then the offline earnings.
  void OnApplicationPause(bool _paused) override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "PlayerStats"; }

  // Pays 10 gems on the first step of a new day of the month, and stamps the check.
  static void DailyRewardCheck();
  // Recomputes earningsPerSec, earningsPerSecond and the typical purchase price, and saves
  // the last two.
  void CalculateEarnings();

 private:
  // Reused by every estimate so that the steady state allocates nothing.
  std::vector<int> tiersInProduction_;
};

}  // namespace mm
