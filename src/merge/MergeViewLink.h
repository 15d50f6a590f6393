// MergeViewLink: what a merge machine asks of the merge view's controller. The controller
// (MergeController) implements it and hands itself to MachineAccessPoint, so a machine can
// open its close-up, ask whether its close-up is showing and close the item shop when a drop
// arrives, without the machine code depending on how the controller is built.
// Owns: nothing. Relies on: nothing.
#pragma once

namespace mm {

class MergeMachine;

class MergeViewLink {
 public:
  virtual ~MergeViewLink() = default;
  // The merge view is open on this machine (`machineOpen` and its machine has this id).
  virtual bool IsViewOpenOn(int _machineID) const = 0;
  virtual void OpenMergeInterface(MergeMachine* _machine) = 0;
  virtual void CloseItemShop(bool _removeAlerts) = 0;
};

}  // namespace mm
