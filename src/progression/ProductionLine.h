// ProductionLine: what the statistics sheet needs to know of one production line, so that
// the income estimate can walk the machines without the progression code depending on the
// merge machines above it. Each merge machine implements it and joins the directory under its
// material index while it exists.
// Owns: the directory of the four lines (non-owning pointers). Relies on: nothing.
#pragma once
#include <array>
#include <vector>

namespace mm {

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
  // The line of material `_material`, or nullptr when none is registered.
  static ProductionLine* Get(int _material);
  static void Register(int _material, ProductionLine* _line);
  static void Unregister(int _material, ProductionLine* _line);
  static bool AnyRegistered();
  static void ResetForTests();

 private:
  static std::array<ProductionLine*, LINE_COUNT> lines;
};

}  // namespace mm
