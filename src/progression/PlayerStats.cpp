// PlayerStats: set-up, rates, the income estimate, the daily gems, experience and discovery.
// See PlayerStats.h.
#include "progression/PlayerStats.h"
#include "core/Material.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/ErrorEvents.h"
#include "core/GameConstants.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/draw/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/StaticState.h"
#include "platform/time/Time.h"
#include "progression/EarningBoostManager.h"
#include "progression/PrestigeSystem.h"
#include "progression/ProductionLine.h"
#include "progression/StatsLinks.h"
#include "rewards/QuestManager.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialIds.h"

namespace mm {

MM_STATIC_STATE(PlayerStats::ResetForTests);
MM_LINK_TABLE(StatsLinks);

int PlayerStats::playerLevel = 1;
int PlayerStats::playerXP = 0;
int PlayerStats::secondsSinceLogin = 0;
float PlayerStats::upgradeItemDiscount = 1;
float PlayerStats::upgradeBeltsSpeed = 1;
float PlayerStats::upgradeExtractionSpeed = 1;
float PlayerStats::upgradeProductionSpeed = 1;
float PlayerStats::upgradeHigherEarnings = 1;
bool PlayerStats::showAdvertButtonShop = false;
int PlayerStats::showAdvertButtonCounter = 0;
std::array<double, PlayerStats::MACHINE_COUNT> PlayerStats::earningsPerSec{};
double PlayerStats::earningsPerSecond = 0;
Event<> PlayerStats::onStatsLoadedEvent;
Event<> PlayerStats::onXpGivenEvent;

namespace {

constexpr int INTRO_TUTORIAL_ID = tutorial::INTRO;
constexpr int DAILY_GEMS = 10;
constexpr int ACHIEVEMENT = 1;
// An estimate, not a promise: each item counts at 93 % of its full pace.
constexpr double STORE_SHARE_KEPT = 0.93;
// One swing of a loading arm at speed 1; a good needs two (there and back).
constexpr float ARM_SWING_SECONDS = 4.166667f;
constexpr int BOUGHT_FIELD_WIDTH = 3;
constexpr int BOUGHT_MAX = 999;
// The upgrade shop's flags: five upgrades, ten steps each, side by side.
constexpr int UPGRADE_GROUPS = 5;
constexpr int UPGRADE_STEPS = 10;
// First achievement id of the produced-goods quests; four per material.
constexpr int PRODUCED_QUEST_FIRST = 9;
constexpr int PRODUCED_QUESTS_PER_MATERIAL = 4;
struct LevelQuest {
  int level;
  int quest;
};
constexpr LevelQuest LEVEL_QUESTS[] = {{10, 29}, {20, 30}, {30, 31}};

// Keys are built once: the per-step and per-estimate paths make no strings of their own.
const std::string& RewardDayKey() {
  static const std::string key = "player_reward_day";
  return key;
}
using MaterialKeys = std::array<std::string, 4>;
MaterialKeys BuildKeys(const char* _head, const char* _tail) {
  MaterialKeys keys;
  for (int m = 0; m < 4; ++m) keys[static_cast<size_t>(m)] = _head + std::to_string(m) + _tail;
  return keys;
}
const std::string& BoughtKey(int _m) {
  static const MaterialKeys keys = BuildKeys("player_merge_", "_boughtIndex");
  return keys[static_cast<size_t>(_m)];
}
const std::string& ProducedKey(int _m) {
  static const MaterialKeys keys = BuildKeys("player_produced_", "_amount");
  return keys[static_cast<size_t>(_m)];
}
const std::string& DiscoveredKey(int _m) {
  static const MaterialKeys keys = BuildKeys("player_item_discovered_", "");
  return keys[static_cast<size_t>(_m)];
}

bool ValidMaterial(int _material) { return IsMaterialIndex(_material); }

// The catalogue card of a material and tier without copying it (a card carries strings).
// Tiers out of the chain are held to it, as the catalogue's own lookup does.
const ItemCard* Card(int _material, int _tier) {
  const std::vector<ItemCard>* list = nullptr;
  switch (_material) {
    case 0: list = &ItemData::ironItems; break;
    case 1: list = &ItemData::copperItems; break;
    case 2: list = &ItemData::goldItems; break;
    case 3: list = &ItemData::diamondItems; break;
    default: return nullptr;
  }
  if (list->empty()) return nullptr;
  const int last = static_cast<int>(list->size()) - 1;
  return &(*list)[static_cast<size_t>(std::clamp(_tier, 0, last))];
}

// Field `_field` of a bought-count string (width 3), as the save's split-string reader reads
// it (digits only, anything else 0), without the reader's report text built on every call.
int BoughtCount(std::string_view _bought, int _field) {
  const size_t start = static_cast<size_t>(_field) * BOUGHT_FIELD_WIDTH;
  if (start + BOUGHT_FIELD_WIDTH > _bought.size()) return 0;
  int value = 0;
  for (size_t i = start; i < start + BOUGHT_FIELD_WIDTH; ++i) {
    const char c = _bought[i];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool BatteryBoost() { return PlayerStats::BatteryBoostOn(); }
bool EarningBoost() { return PlayerStats::EarningBoostOn(); }

// The level-up receiver of the active scene (the level-up panel), when it has one.
void SetupLevelUp(int _level) {
  SceneContext* context = SceneContext::Active();
  LevelUpReceiver* receiver = context ? context->Find<LevelUpReceiver>() : nullptr;
  if (receiver) receiver->SetupLevelUp(_level);
}

}  // namespace

// ---- set-up ----

void PlayerStats::SetupPlayerStats() {
  SceneContext* context = SceneContext::Active();
  if (context) {
    SetupPlayerStats(*context);
    return;
  }
  SceneContext none;  // no scene: no upgrades screen to apply the bought upgrades
  SetupPlayerStats(none);
}

void PlayerStats::SetupPlayerStats(SceneContext& _context) {
  playerLevel = SaveData::SaveGetInt("player_level");
  if (playerLevel <= 0) playerLevel = 1;
  playerXP = SaveData::SaveGetInt("player_xp");
  earningsPerSecond = SaveData::SaveGetDouble("player_earnings_second");

  // A player past level 1 has been through the intro; a lost flag would replay it.
  if (playerLevel > 1 && SaveData::SaveGetInt("introTutorial") == 0) {
    SendErrorEvent(ErrorSeverity::Info, "Players tutorial data was wrong fixing");
    SaveData::SaveSet("introTutorial", 1);
    SaveData::SaveGame();
  }

  const std::string lastLogin = SaveData::SaveGetString("player_last_login");
  if (!lastLogin.empty()) secondsSinceLogin = SaveData::SecondsSinceTimeStamp(lastLogin);

  // Each upgrade keeps its steps in a group of ten flags; the highest step bought is the one
  // in force.
  static const std::string unlocksKey = "shop_unlocks_4";
  const std::string unlocks = SaveData::SaveGetString(unlocksKey);
  for (int group = 0; group < UPGRADE_GROUPS; ++group) {
    int highest = -1;
    for (int step = 0; step < UPGRADE_STEPS; ++step) {
      const int position = group * UPGRADE_STEPS + step;
      if (SaveData::SaveGetSplitStringValue(unlocks, position, 1, unlocksKey) == 1)
        highest = position;
      if (unlocks.empty()) break;  // one report is enough for a string that is not there
    }
    if (unlocks.empty()) break;
    if (highest >= 0) _context.Links<StatsLinks>().upgradesBuyEvent(highest);
  }

  onStatsLoadedEvent.Invoke();
  onXpGivenEvent.Invoke();
}

// ---- rate functions ----

float PlayerStats::ReturnBeltRate() {
  return GameConstants::BELT_BASE_RATE * GameConstants::VIP_BOOST * (BatteryBoost() ? 3.0f : 1.0f) *
         upgradeBeltsSpeed;
}

float PlayerStats::ReturnAnimationRate() {
  return GameConstants::BELT_BASE_RATE * (BatteryBoost() ? 3.0f : 1.0f) * upgradeBeltsSpeed;
}

float PlayerStats::ReturnProductionRate() {
  return (BatteryBoost() ? 3.2f : 1.0f) * upgradeProductionSpeed;
}

float PlayerStats::ReturnExtractionRate() {
  return (BatteryBoost() ? 2.0f : 1.0f) * upgradeExtractionSpeed;
}

float PlayerStats::ReturnInserterRate() {
  return (BatteryBoost() ? 2.5f : 1.0f) * GameConstants::VIP_BOOST;
}

float PlayerStats::ReturnEarningMult() {
  return (EarningBoost() ? 5.0f : 1.0f) * upgradeHigherEarnings;
}

float PlayerStats::ReturnItemDiscount() { return upgradeItemDiscount; }

bool PlayerStats::BatteryBoostOn(SceneContext& _context) {
  return _context.Links<StatsLinks>().batteryBoostOn();
}

bool PlayerStats::BatteryBoostOn() {
  SceneContext* context = SceneContext::Active();
  return context && BatteryBoostOn(*context);
}

// The earning boost runs only while its manager counts it down (the manager clears it when it
// goes), so its flag is the answer in every scene.
bool PlayerStats::EarningBoostOn() { return EarningBoostManager::boostOn; }

// ---- income and goods ----

void PlayerStats::AddProducedItem(int _material) {
  if (!ValidMaterial(_material)) return;
  const std::string& key = ProducedKey(_material);
  SaveData::SaveSet(key, SaveData::SaveGetInt(key) + 1);
  const int first = PRODUCED_QUEST_FIRST + PRODUCED_QUESTS_PER_MATERIAL * _material;
  for (int q = first; q < first + PRODUCED_QUESTS_PER_MATERIAL; ++q)
    QuestManager::QuestProgressEventTrigger(SceneContext::Active(), ACHIEVEMENT, q, 1);
}

void PlayerStats::CalculateEarnings() {
  SceneContext& context = SceneContext::Of(*this);
  const PrestigeSystem* prestigeSystem = context.Find<PrestigeSystem>();
  std::array<ProductionLine*, MACHINE_COUNT> lines{};
  std::array<bool, MACHINE_COUNT> unlocked{};
  int count = 0;
  for (int m = 0; m < MACHINE_COUNT; ++m) {
    lines[m] = ProductionLine::Get(context, m);
    unlocked[m] = lines[m] && playerLevel >= lines[m]->LineLevelRequirement();
    if (unlocked[m]) ++count;
  }

  // The typical purchase price: each unlocked machine's dearest direct buy, weighted by how
  // much that machine matters with this many machines running.
  double weightedSum = 0;
  int64_t entries = 0;
  for (int m = 0; m < MACHINE_COUNT; ++m) {
    if (!unlocked[m]) continue;
    const std::string_view bought = SaveData::SaveGetStringView(BoughtKey(m));
    const int fields = static_cast<int>(bought.size()) / BOUGHT_FIELD_WIDTH;
    const int top = std::min(lines[m]->LineDirectBuyIndex(), ItemData::GetLastTierIndex(m));
    const double curve = Balancing::machinePriceCurves[static_cast<size_t>(m)];
    double maxPrice = 0;
    for (int t = 0; t <= top; ++t) {
      const ItemCard* card = Card(m, t);
      if (!card) break;
      const int k = t < fields ? std::clamp(BoughtCount(bought, t), 0, BOUGHT_MAX) : 0;
      const double price = card->basePrice * std::pow(curve, k) * upgradeItemDiscount;
      maxPrice = std::max(maxPrice, price);
    }
    const int weight = Balancing::GetMachineWeight(m, count);
    if (weight > 0) {
      weightedSum += maxPrice * weight;
      entries += weight;
    }
  }

  // Income: every item in production earns its sale value at the pace of its production or
  // of its loading arm, whichever is slower.
  const float productionRate = ReturnProductionRate();
  const float earningMult = ReturnEarningMult();
  for (int k = 0; k < MACHINE_COUNT; ++k) {
    double income = 0;
    if (lines[k]) {
      tiersInProduction_.clear();
      lines[k]->LineTiersInProduction(tiersInProduction_);
      const Animator* arm = inserterAnimators[static_cast<size_t>(k)];
      const float prestige = prestigeSystem ? prestigeSystem->ReturnPrestigeSellMod(k) : 1.0f;
      for (int tier : tiersInProduction_) {
        const ItemCard* card = Card(k, tier);
        if (!card) continue;
        float cycle = card->productionRate / productionRate;
        if (arm) cycle = std::max(ARM_SWING_SECONDS / arm->speed * 2.0f, cycle);
        const double value = card->sellPrice * earningMult * prestige / cycle;
        income += value * STORE_SHARE_KEPT;
      }
    }
    earningsPerSec[static_cast<size_t>(k)] = income;
  }
  earningsPerSecond = earningsPerSec[0] + earningsPerSec[1] + earningsPerSec[2] +
                      earningsPerSec[3] + context.Links<StatsLinks>().getDroneEarning();

  static const std::string purchaseKey = "player_board_purchasePrice";
  static const std::string earningsKey = "player_earnings_second";
  // With no machine weighed in there is no typical price; the last one stays.
  if (entries > 0) SaveData::SaveSet(purchaseKey, weightedSum / static_cast<double>(entries));
  SaveData::SaveSet(earningsKey, earningsPerSecond);
}

void PlayerStats::DailyRewardCheck() {
  Engine* engine = Engine::Current();
  if (!engine) return;
  const std::optional<DateTime> stamp = SaveData::SaveGetTimeStamp(RewardDayKey());
  const DateTime now = engine->clock().Now();
  // Once per later calendar date than the last paid one. A clock set back pays nothing and
  // leaves the stamp where it was, so putting it right again cannot pay that day twice.
  if (stamp && now.ticks < stamp->ticks) return;
  const bool newDay = stamp && IsLaterCalendarDay(*stamp, now);
  if (!newDay) {
    SaveData::SaveSetTimeStamp(RewardDayKey());
    return;
  }
  // The stamp and the gems reach the disk in one commit, made now: a stop right after the
  // reward can neither repeat it nor lose it.
  PlayerPrefs::HoldCommits();
  SaveData::SaveSetTimeStamp(RewardDayKey());
  Currency::AddCurrency(CurrencyType::Gems, DAILY_GEMS);
  PlayerPrefs::ReleaseCommits();
  SaveData::SaveGame();
}

// ---- experience and levels ----

int PlayerStats::ReturnXPLevel() { return ReturnXPLevel(playerLevel); }

int PlayerStats::ReturnXPLevel(int _level) {
  // Single precision, as the curve has always been computed: the table of levels players
  // know depends on it.
  const float power = std::pow(1.22f, static_cast<float>(_level));
  const float product = power * 100.0f;
  // Far past any level a player reaches the curve leaves the int range; it saturates there
  // rather than wrapping into a negative need.
  if (!(product < 2.0e9f)) return INT_MAX;
  const int64_t need = static_cast<int64_t>(std::floor(product)) + 25LL * _level;
  return need > INT_MAX ? INT_MAX : static_cast<int>(need);
}

int PlayerStats::ItemMergeXP(int _tier) {
  return static_cast<int>(std::floor(static_cast<float>(_tier) * 2.5f + 5.0f));
}

void PlayerStats::GiveXP(int _amount) {
  int need = ReturnXPLevel() - playerXP;
  bool levelled = false;
  if (_amount > need) {
    while (_amount >= 1) {
      if (_amount > need) {
        _amount -= need;
        ++playerLevel;
        playerXP = 0;
        levelled = true;
        need = ReturnXPLevel();
        QuestCheckLevel();
      } else {
        playerXP += _amount;
        _amount = 0;
      }
    }
  } else {
    playerXP += _amount;
  }
  // The experience, the level it makes and whatever the level-up prepares (the milestone gems
  // held for the panel) reach the disk in one commit: a stop between them would leave held
  // gems beside the old level, paid at the next start and again when the level comes back.
  static const std::string xpKey = "player_xp";
  static const std::string levelKey = "player_level";
  PlayerPrefs::HoldCommits();
  SaveData::SaveSet(xpKey, playerXP);
  SaveData::SaveSet(levelKey, playerLevel);
  if (levelled) SetupLevelUp(playerLevel);
  PlayerPrefs::ReleaseCommits();
  onXpGivenEvent.Invoke();
}

void PlayerStats::QuestCheckLevel() {
  for (const LevelQuest& q : LEVEL_QUESTS)
    if (playerLevel >= q.level)
      QuestManager::QuestProgressEventTrigger(SceneContext::Active(), ACHIEVEMENT, q.quest, 1);
}

// ---- discovery ----

namespace {
// The discovery flag of a tier: 1 made, 0 not yet; -1 when the tier has no flag (a material
// outside the four, or a position past the string).
int DiscoveryFlag(int _material, int _tier) {
  if (!ValidMaterial(_material) || _tier < 0) return -1;
  const std::string flags = SaveData::SaveGetString(DiscoveredKey(_material));
  if (static_cast<size_t>(_tier) >= flags.size()) return -1;
  return SaveData::SaveGetSplitStringValueNoTimes(flags, _tier, 1);
}
}  // namespace

bool PlayerStats::DiscoveredNewItemCheck(int _material, int _tier) {
  // A tier without a flag cannot be marked, so it is never new: otherwise every merge into
  // it would announce it again.
  const int flag = DiscoveryFlag(_material, _tier);
  if (flag != 0) return false;
  SaveData::SaveSetSplitStringValueNoTimes(_tier, 1, DiscoveredKey(_material), 1);
  return true;
}

bool PlayerStats::DiscoveredNewItemCheckOnly(int _material, int _tier) {
  return DiscoveryFlag(_material, _tier) == 0;
}

int PlayerStats::ReturnHighestItemFound(int _material) {
  if (!ValidMaterial(_material)) return 0;
  const std::string flags = SaveData::SaveGetString(DiscoveredKey(_material));
  const int end =
      std::min(ItemData::GetLastItemIndex(_material) - 2, static_cast<int>(flags.size()) - 1);
  int result = 0;
  for (int t = 0; t <= end; ++t)
    if (SaveData::SaveGetSplitStringValueNoTimes(flags, t, 1) == 1) result = t;
  return result;
}

void PlayerStats::DiscoveredNewItemCheckReset(int _material) {
  if (!ValidMaterial(_material)) return;
  const std::string& key = DiscoveredKey(_material);
  const std::string flags = SaveData::SaveGetString(key);
  const int end =
      std::min(ItemData::GetLastItemIndex(_material) - 1, static_cast<int>(flags.size()) - 1);
  for (int t = 1; t <= end; ++t)
    if (SaveData::SaveGetSplitStringValueNoTimes(flags, t, 1) == 1)
      SaveData::SaveSetSplitStringValueNoTimes(t, 0, key, 1);
}

// ---- component ----

void PlayerStats::FixedUpdate() {
  DailyRewardCheck();
  if (!ProductionLine::AnyRegistered(SceneContext::Of(*this))) return;
  counter += Time::deltaTime();
  if (counter >= updateDelay) {
    counter = 0;
    CalculateEarnings();
  }
}

void PlayerStats::OnApplicationPause(bool _paused) {
  if (_paused) return;
  if (TutorialGuide::IsTutorialActive(*this, INTRO_TUTORIAL_ID)) return;
  const std::string lastLogin = SaveData::SaveGetString("player_last_login");
  if (lastLogin.empty()) return;
  secondsSinceLogin = SaveData::SecondsSinceTimeStamp(lastLogin);
  if (auto* offline = SceneContext::Of(*this).Find<GameReturnReceiver>())
    offline->OnGameReturn(false);
}

void PlayerStats::OnCloned(const CloneMap& _map) {
  for (Animator*& arm : inserterAnimators) arm = _map.Remap(arm);
}

void PlayerStats::ResetForTests() {
  playerLevel = 1;
  playerXP = 0;
  secondsSinceLogin = 0;
  upgradeItemDiscount = 1;
  upgradeBeltsSpeed = 1;
  upgradeExtractionSpeed = 1;
  upgradeProductionSpeed = 1;
  upgradeHigherEarnings = 1;
  showAdvertButtonShop = false;
  showAdvertButtonCounter = 0;
  earningsPerSec.fill(0);
  earningsPerSecond = 0;
  onStatsLoadedEvent.Clear();
  onXpGivenEvent.Clear();
}

}  // namespace mm
