// SlotMachineLink: what a reward needs of the slot machine whose spin produced it — clearing
// its spinning state once the win is granted. The slot machine implements it.
// Owns: nothing. Relies on: nothing.
#pragma once

namespace mm {

class SlotMachineLink {
 public:
  virtual ~SlotMachineLink() = default;
  virtual void ClearSpinning() = 0;
};

}  // namespace mm
