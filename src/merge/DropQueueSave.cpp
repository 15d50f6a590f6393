// DropQueueSave: writing and reading the waiting drops. See DropQueueSave.h.
#include "merge/DropQueueSave.h"

#include "merge/MergeMachine.h"

namespace mm {

namespace {
// Writes one three-character entry: a golden box of tier 7 becomes "207", and tier 12 gives "212".
// Two digits hold the tier, so it reads back unchanged only from 0 to 99.
void Append(std::string& _out, Wrapper _wrapper, int _tier) {
  _out += static_cast<char>('0' + static_cast<int>(_wrapper));
  _out += static_cast<char>('0' + (_tier / 10) % 10);
  _out += static_cast<char>('0' + _tier % 10);
}

bool Digit(char _c) { return _c >= '0' && _c <= '9'; }
}  // namespace

// Decode sorts entries by their code, so the order of the three loops is free; the order inside
// each queue is what must be kept.
std::string DropQueueSave::Encode(const DropQueues& _queues) {
  std::string out;
  for (int tier : _queues.moneyBoxes) Append(out, Wrapper::MoneyBox, tier);
  for (int tier : _queues.goldenBoxes) Append(out, Wrapper::GoldenBox, tier);
  for (int tier : _queues.multiQueue) Append(out, Wrapper::Box, tier);
  return out;
}

DropQueues DropQueueSave::Decode(const std::string& _text, int _tierCount, int& _skipped) {
  DropQueues queues;
  _skipped = 0;
  // Rounds down to whole entries, so the loop can read three characters without a bounds check: of
  // 8 characters 6 are read, and the 2 left over count as one skip.
  const size_t whole = _text.size() / ENTRY_WIDTH * ENTRY_WIDTH;
  if (whole != _text.size()) ++_skipped;  // a cut-short tail
  for (size_t at = 0; at < whole; at += ENTRY_WIDTH) {
    const char code = _text[at], high = _text[at + 1], low = _text[at + 2];
    if (!Digit(code) || !Digit(high) || !Digit(low)) {
      ++_skipped;
      continue;
    }
    const int tier = (high - '0') * 10 + (low - '0');
    if (_tierCount > 0 && tier >= _tierCount) {
      ++_skipped;
      continue;
    }
    // A digit from 4 to 9 matches no wrapper and lands in default with None.
    switch (static_cast<Wrapper>(code - '0')) {
      case Wrapper::MoneyBox:
        // A machine grants one money box at a time.
        if (queues.moneyBoxes.empty())
          queues.moneyBoxes.push_back(tier);
        else
          ++_skipped;
        break;
      case Wrapper::GoldenBox: queues.goldenBoxes.push_back(tier); break;
      case Wrapper::Box: queues.multiQueue.push_back(tier); break;
      case Wrapper::None:
      default: ++_skipped; break;
    }
  }
  return queues;
}

}  // namespace mm
