// The directory of belt ports, one per scene. See BeltPorts.h.
#include "factory/BeltPorts.h"

#include <algorithm>

namespace mm {

namespace {
// Guards the array accesses below: a line outside 0 to 3 reads as nullptr, and setting or clearing
// it does nothing.
bool ValidLine(int _line) { return _line >= 0 && _line < BeltPorts::LINE_COUNT; }
}  // namespace

BeltPorts& BeltPorts::Of(Scene& _scene) { return SceneContext::Of(_scene).Links<BeltPorts>(); }
BeltPorts& BeltPorts::Of(const Component& _component) {
  return SceneContext::Of(_component).Links<BeltPorts>();
}

MachineIntake* BeltPorts::Intake(int _line) const {
  return ValidLine(_line) ? intakes_[_line] : nullptr;
}
ShopBeltPort* BeltPorts::ShopBelt(int _line) const {
  return ValidLine(_line) ? shopBelts_[_line] : nullptr;
}
void BeltPorts::SetIntake(int _line, MachineIntake* _intake) {
  if (ValidLine(_line)) intakes_[_line] = _intake;
}
void BeltPorts::ClearIntake(int _line, MachineIntake* _intake) {
  if (ValidLine(_line) && intakes_[_line] == _intake) intakes_[_line] = nullptr;
}
void BeltPorts::SetShopBelt(int _line, ShopBeltPort* _belt) {
  if (ValidLine(_line)) shopBelts_[_line] = _belt;
}
void BeltPorts::ClearShopBelt(int _line, ShopBeltPort* _belt) {
  if (ValidLine(_line) && shopBelts_[_line] == _belt) shopBelts_[_line] = nullptr;
}
void BeltPorts::AddHolder(GoodHolder* _holder) {
  // A holder is kept once however often it is added; otherwise ListHeldGoods would list its goods
  // twice and one good would seem to have two holders.
  if (_holder && std::find(holders_.begin(), holders_.end(), _holder) == holders_.end())
    holders_.push_back(_holder);
}
void BeltPorts::RemoveHolder(GoodHolder* _holder) { std::erase(holders_, _holder); }
// Appends to _ids without emptying it first.
void BeltPorts::ListHeldGoods(std::vector<uint64_t>& _ids) const {
  for (const GoodHolder* h : holders_) h->HeldGoods(_ids);
}

}  // namespace mm
