// The directory of belt ports. See BeltPorts.h.
#include "factory/BeltPorts.h"

#include <algorithm>
#include "platform/runtime/StaticState.h"

namespace mm {

MM_STATIC_STATE(BeltPorts::ResetForTests);

std::array<MachineIntake*, BeltPorts::LINE_COUNT> BeltPorts::intakes{};
std::array<ShopBeltPort*, BeltPorts::LINE_COUNT> BeltPorts::shopBelts{};
std::vector<GoodHolder*> BeltPorts::holders;

namespace {
bool ValidLine(int _line) { return _line >= 0 && _line < BeltPorts::LINE_COUNT; }
}  // namespace

MachineIntake* BeltPorts::Intake(int _line) { return ValidLine(_line) ? intakes[_line] : nullptr; }
ShopBeltPort* BeltPorts::ShopBelt(int _line) {
  return ValidLine(_line) ? shopBelts[_line] : nullptr;
}
void BeltPorts::SetIntake(int _line, MachineIntake* _intake) {
  if (ValidLine(_line)) intakes[_line] = _intake;
}
void BeltPorts::ClearIntake(int _line, MachineIntake* _intake) {
  if (ValidLine(_line) && intakes[_line] == _intake) intakes[_line] = nullptr;
}
void BeltPorts::SetShopBelt(int _line, ShopBeltPort* _belt) {
  if (ValidLine(_line)) shopBelts[_line] = _belt;
}
void BeltPorts::ClearShopBelt(int _line, ShopBeltPort* _belt) {
  if (ValidLine(_line) && shopBelts[_line] == _belt) shopBelts[_line] = nullptr;
}
void BeltPorts::AddHolder(GoodHolder* _holder) {
  if (_holder && std::find(holders.begin(), holders.end(), _holder) == holders.end())
    holders.push_back(_holder);
}
void BeltPorts::RemoveHolder(GoodHolder* _holder) { std::erase(holders, _holder); }
void BeltPorts::ListHeldGoods(std::vector<uint64_t>& _ids) {
  for (const GoodHolder* h : holders) h->HeldGoods(_ids);
}
void BeltPorts::ResetForTests() {
  holders.clear();
  intakes.fill(nullptr);
  shopBelts.fill(nullptr);
}

}  // namespace mm
