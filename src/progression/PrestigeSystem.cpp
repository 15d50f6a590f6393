// PrestigeSystem: counts, costs, sale factors and the line reset. See the header.
#include "progression/PrestigeSystem.h"

#include "progression/PrestigeLinks.h"

#include <algorithm>
#include <string>

#include "core/DesignEvents.h"
#include "core/ErrorEvents.h"
#include "core/GameConstants.h"
#include "core/Material.h"
#include "core/SaveData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "rewards/QuestManager.h"

namespace mm {

// Keeps one prestige count per line in memory and derives the sale factors and the next cost from
// it on demand, so neither is stored. Awake fills the counts from the save and PrestigeMachine
// raises one, runs the line's resets through PrestigeLinks and writes the counts back. The static
// helpers serve callers that may run without a system, falling back to a neutral factor or to the
// saved count.
MM_LINK_TABLE(PrestigeLinks);

namespace {
// Indexed by line, so the order must match Awake and SavePrestige; swapping two entries would hand
// one line's saved count to another.
constexpr const char* KEYS[PrestigeSystem::LINE_COUNT] = {"iron_prestige", "copper_prestige",
                                                          "gold_prestige", "diamond_prestige"};
constexpr const char* EVENT_NAMES[PrestigeSystem::LINE_COUNT] = {"iron", "copper", "gold",
                                                                 "diamond"};
constexpr double SECONDS_PER_DAY = 86400.0;

// Diamond leaves the switch and shares the final return, so every path yields a value.
float SellStep(int _line) {
  switch (MaterialAt(_line, Material::Diamond)) {
    case Material::Iron: return GameConstants::PRESTIGE_SELL_MULTI_IRON;
    case Material::Copper: return GameConstants::PRESTIGE_SELL_MULTI_COPPER;
    case Material::Gold: return GameConstants::PRESTIGE_SELL_MULTI_GOLD;
    case Material::Diamond: break;
  }
  return GameConstants::PRESTIGE_SELL_MULTI_DIAMOND;
}

double BaseCost(int _line) {
  switch (MaterialAt(_line, Material::Diamond)) {
    case Material::Iron: return GameConstants::PRESTIGE_COST_IRON;
    case Material::Copper: return GameConstants::PRESTIGE_COST_COPPER;
    case Material::Gold: return GameConstants::PRESTIGE_COST_GOLD;
    case Material::Diamond: break;
  }
  return GameConstants::PRESTIGE_COST_DIAMOND;
}

}  // namespace

// Brings a saved value into 0 to MAX_PRESTIGE_COUNT: 7 stays 7, -5 becomes 0 and 1200 becomes 999.
// The save itself is not rewritten here.
int PrestigeSystem::ReadSavedCount(int _machine) {
  const int line = LineOf(_machine);
  const char* key = KEYS[line];
  // A count saved as another kind reads as missing (-1), like a missing key.
  const int saved = SaveData::SaveGetInt(key);
  if (saved >= 0 && saved <= MAX_PRESTIGE_COUNT) return saved;
  // A missing key is normal for a line never prestiged, so it gives 0 without an error; only a key
  // that exists with a bad value is reported.
  if (PlayerPrefs::HasKey(key))
    SendErrorEvent(ErrorSeverity::Error,
                   std::string("Prestige count ") + key + " was " +
                       (saved < 0 ? "negative or unreadable" : "too large") + ", read as " +
                       (saved < 0 ? "0" : std::to_string(MAX_PRESTIGE_COUNT)));
  return saved < 0 ? 0 : MAX_PRESTIGE_COUNT;
}

// The fallback of 1 leaves a price unchanged when multiplied by it.
float PrestigeSystem::SellModOrNeutral(const SceneContext& _context, int _machine) {
  const PrestigeSystem* system = _context.Find<PrestigeSystem>();
  return system ? system->ReturnPrestigeSellMod(_machine) : 1.0f;
}

float PrestigeSystem::SellModOrNeutral(int _machine) {
  const SceneContext* context = SceneContext::Active();
  return context ? SellModOrNeutral(*context, _machine) : 1.0f;
}

// The running count wins over the save, which serves scenes where no system has been provided.
int PrestigeSystem::PrestigeOrSaved(const SceneContext& _context, int _machine) {
  const PrestigeSystem* system = _context.Find<PrestigeSystem>();
  return system ? system->GetPrestige(_machine) : ReadSavedCount(_machine);
}

int PrestigeSystem::PrestigeOrSaved(int _machine) {
  const SceneContext* context = SceneContext::Active();
  return context ? PrestigeOrSaved(*context, _machine) : ReadSavedCount(_machine);
}

void PrestigeSystem::Awake() {
  // The first system of a scene is the one that counts; a second stays idle.
  SceneContext& context = SceneContext::Of(*this);
  // Returning before Provide leaves the second system's counters at 0, so it must not be the one
  // that saves.
  if (context.Find<PrestigeSystem>()) return;
  context.Provide(this);
  ironPrestigeCounter = ReadSavedCount(0);
  copperPrestigeCounter = ReadSavedCount(1);
  goldPrestigeCounter = ReadSavedCount(2);
  diamondPrestigeCounter = ReadSavedCount(3);
}

void PrestigeSystem::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

// Hands out a reference so that PrestigeMachine can raise the member in place.
int& PrestigeSystem::Counter(int _machine) {
  switch (MaterialAt(LineOf(_machine))) {
    case Material::Iron: return ironPrestigeCounter;
    case Material::Copper: return copperPrestigeCounter;
    case Material::Gold: return goldPrestigeCounter;
    case Material::Diamond: break;
  }
  return diamondPrestigeCounter;
}

int PrestigeSystem::GetPrestige(int _machine) const {
  // Counter is not const because its result is writable; here the value is only copied out.
  return const_cast<PrestigeSystem*>(this)->Counter(_machine);
}

// Linear in the count: with a step of 3.1, count 0 gives 1.0 and count 2 gives 7.2.
float PrestigeSystem::ReturnPrestigeSellMod(int _machine) const {
  return SellStep(LineOf(_machine)) * static_cast<float>(GetPrestige(_machine)) + 1.0f;
}

float PrestigeSystem::ReturnNextPrestigeSellMod(int _machine) const {
  return SellStep(LineOf(_machine)) * static_cast<float>(GetPrestige(_machine) + 1) + 1.0f;
}

// Grows by one base per prestige: with a base of 1000, the first costs 1001 and the third, at
// count 2, costs 3001.
double PrestigeSystem::ReturnPrestigeCost(int _machine) const {
  return BaseCost(LineOf(_machine)) * static_cast<double>(GetPrestige(_machine) + 1) + 1.0;
}

void PrestigeSystem::PrestigeMachine(int _index) {
  const int line = LineOf(_index);
  int& count = Counter(line);
  // A count at the top stays there; the line is not reset for a step it cannot count.
  if (count >= MAX_PRESTIGE_COUNT) return;
  // Fractional days since the saved stamp, so 129600 seconds are reported as 1.5.
  const double days =
      SaveData::SecondsSinceTimeStamp(SaveData::SaveGetString("player_factory_time")) /
      SECONDS_PER_DAY;
  // Must be tested before the count goes up, or the first prestige would never match. The quest
  // number is offset by line, so Gold reports 34.
  if (count == 0)
    QuestManager::QuestProgressEventTrigger(*this, QUEST_KIND_ACHIEVEMENT,
                                            FIRST_PRESTIGE_QUEST + line, 1);
  SendDesignEvent(std::string("Prestige: player prestige ") + EVENT_NAMES[line], 1);
  SendDesignEvent(std::string("Prestige: ") + EVENT_NAMES[line], days);
  // Raised through the reference before the resets, so anything they ask of this system already
  // sees the new count.
  ++count;
  PrestigeLinks& reset = SceneContext::Of(*this).Links<PrestigeLinks>();
  reset.resetMergeMachine(line);
  reset.resetExtractor(line);
  reset.resetInserter(line);
  reset.resetExtractorBelt(line);
  // Comes last, so the save is requested only after all four resets have been called.
  SavePrestige();
}

void PrestigeSystem::SavePrestige() {
  SaveData::SaveSet(KEYS[0], ironPrestigeCounter);
  SaveData::SaveSet(KEYS[1], copperPrestigeCounter);
  SaveData::SaveSet(KEYS[2], goldPrestigeCounter);
  SaveData::SaveSet(KEYS[3], diamondPrestigeCounter);
  SaveData::SaveGame();
}

}  // namespace mm
