// ProductionLine: what the statistics sheet needs to know of one production line, so that
// the income estimate can walk the machines without the progression code depending on the
// merge machines above it. Each merge machine implements it and joins its scene's directory
// under its material index while it exists; the directory is a table of the scene's context,
// so it goes with the scene.
// Owns: nothing (the directories live in the scenes' contexts). Relies on: SceneContext.
#pragma once
#include <vector>

namespace mm {

class SceneContext;

class ProductionLine {
 public:
  virtual ~ProductionLine() = default;
  // Player level from which the line works.
  virtual int LineLevelRequirement() const = 0;
  // The machine's level (its board progress).
  virtual int LineMachineLevel() const = 0;
  // Tiers of the items that occupy the machine's active production slots, in slot order.
  virtual void LineTiersInProduction(std::vector<int>& _out) const = 0;
  // The highest tier the machine's item shop sells directly.
  virtual int LineDirectBuyIndex() const = 0;

  static constexpr int LINE_COUNT = 4;
  // The line of material `_material` in `_context`'s directory, or nullptr when none is
  // registered.
  static ProductionLine* Get(SceneContext& _context, int _material);
  // The same in the active scene's directory, for helpers that hold no component.
  static ProductionLine* Get(int _material);
  static void Register(SceneContext& _context, int _material, ProductionLine* _line);
  static void Unregister(SceneContext& _context, int _material, ProductionLine* _line);
  static bool AnyRegistered(SceneContext& _context);
};

}  // namespace mm
