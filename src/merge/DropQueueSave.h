// DropQueueSave: the text a merge machine keeps its waiting drops in, so that a golden box, a
// multi-drop item or an item bought into a full board is still on its way after a restart
// (the cash or the claim that paid for it is already saved). One entry per waiting item, in
// landing order within each queue: the wrapper code (1 box, 2 golden box, 3 money box) and the
// tier in two digits, e.g. "302" + "204204" = a money box of tier 2, then two golden boxes of
// tier 4. An entry that does not read as one (a bad code, a tier outside the machine's chain,
// a second money box) is left out and counted, never guessed at.
// Owns: nothing (pure functions). Relies on: the wrapper codes of MergeMachine.
#pragma once
#include <string>
#include <vector>

namespace mm {

// The three queues of one machine; material is the machine's own, so only tiers are kept.
struct DropQueues {
  std::vector<int> moneyBoxes;
  std::vector<int> goldenBoxes;
  std::vector<int> multiQueue;
  bool Empty() const { return moneyBoxes.empty() && goldenBoxes.empty() && multiQueue.empty(); }
};

struct DropQueueSave {
  static constexpr int ENTRY_WIDTH = 3;
  static constexpr int TIER_WIDTH = 2;

  static std::string Encode(const DropQueues& _queues);
  // Reads `_text` for a machine whose chain has `_tierCount` tiers (0: any two-digit tier).
  // `_skipped` counts the entries that were left out.
  static DropQueues Decode(const std::string& _text, int _tierCount, int& _skipped);
};

}  // namespace mm
