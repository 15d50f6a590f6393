// PrestigeSystem: the four machines' prestige counts, what the next prestige costs and the
// sale factor each count earns, and the prestige itself: the line's count goes up and its
// merge board, drill, loading arm and extractor belt start again. Those parts sit above
// progression, so the system resets them through the scene's PrestigeLinks and never sees
// their types.
// Owns: the counts (saved as "iron_prestige" ... "diamond_prestige"). Relies on: SaveData, the
// quest progress event, the analytics service, the scene context (it provides itself there;
// PrestigeLinks).
#pragma once
#include <array>

#include "core/Material.h"
#include "platform/scene/Component.h"

namespace mm {

class SceneContext;

class PrestigeSystem : public ComponentT<PrestigeSystem> {
 public:
  static constexpr int LINE_COUNT = 4;
  // Past this a save is not telling the truth: a thousand prestiges would take centuries of
  // play. Larger saved counts are read as this, negative or unreadable ones as 0.
  static constexpr int MAX_PRESTIGE_COUNT = 999;
  // The achievements of each machine's first prestige (Iron, Copper, Gold, Diamond).
  static constexpr int FIRST_PRESTIGE_QUEST = 32;
  static constexpr int QUEST_KIND_ACHIEVEMENT = 1;

  int ironPrestigeCounter = 0;
  int copperPrestigeCounter = 0;
  int goldPrestigeCounter = 0;
  int diamondPrestigeCounter = 0;

  // Machine 0 Iron, 1 Copper, 2 Gold; any other value means Diamond.
  int GetPrestige(int _machine) const;
  float ReturnPrestigeSellMod(int _machine) const;      // 3.1 x count + 1
  float ReturnNextPrestigeSellMod(int _machine) const;  // the same with one more
  double ReturnPrestigeCost(int _machine) const;        // base x (count + 1) + 1
  // Counts the prestige and resets the line. The caller holds the store's commits around it
  // together with the payment, so the reset, the count and the price land in one commit.
  void PrestigeMachine(int _index);
  void SavePrestige();

  // The saved count of a line, clamped as above; what the counts start from.
  static int ReadSavedCount(int _machine);
  // The sale factor of `_context`'s prestige system, or 1 without one.
  static float SellModOrNeutral(const SceneContext& _context, int _machine);
  // The same in the active scene's context, for helpers that hold no component.
  static float SellModOrNeutral(int _machine);
  // The running count of `_context`'s prestige system, or the saved one without it.
  static int PrestigeOrSaved(const SceneContext& _context, int _machine);
  static int PrestigeOrSaved(int _machine);  // in the active scene's context

  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "PrestigeSystem"; }

 private:
  int& Counter(int _machine);
  static int LineOf(int _machine) { return Index(MaterialAt(_machine, Material::Diamond)); }
};

}  // namespace mm
