// MachineFixture: a small factory for the board tests. Each test gets the core fixture's fresh
// engine and save, a scene with the machine index and the machines it asks for (built from the
// board layout, as the main scene builds them), a controllable shop belt per line, and a step
// that runs one headless frame and then proves that no item is owned twice or lost.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/BeltPorts.h"
#include "merge/BoardLayout.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MachineBuilder.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/Scene.h"
#include "support/CoreFixture.h"

namespace mm {

// A shop belt whose first place the test fills and frees; it keeps what it is given.
class TestShopBelt : public ShopBeltPort, public GoodHolder {
 public:
  bool full = false;
  std::vector<BeltGood*> goods;
  bool IsBeltFull() const override { return full; }
  void AttachItem(BeltGood* _good) override { goods.push_back(_good); }
  void HeldGoods(std::vector<uint64_t>& _ids) const override {
    for (BeltGood* g : goods)
      if (g->GoodObject() && !g->GoodObject()->destroyed()) _ids.push_back(g->GoodObject()->id());
  }
};

class MachineTest : public CoreTest {
 protected:
  static constexpr double FRAME = 1.0 / 30.0;

  MachineTest() {
    SaveData::FirstTimeSetup();
    PlayerStats::playerLevel = 30;
    scene_ = &engine().CreateScene("Board");
    access_ = scene_->CreateObject("MachineAccessPoint")->AddComponent<MachineAccessPoint>();
    access_->itemTemplate = Item::MakeTemplate(*scene_);
    for (int m = 0; m < 4; ++m) {
      BeltPorts::Of(*scene_).SetShopBelt(m, &belts_[m]);
      BeltPorts::Of(*scene_).AddHolder(&belts_[m]);
    }
  }

  // Builds machine `_m` (not yet started: the first frame restores its board).
  MergeMachine* Build(int _m) {
    MergeMachine* machine = BuildMergeMachine(*scene_, nullptr, _m, {0.65f, 1.3f - 2.45f * _m},
                                              true, access_->itemTemplate);
    machines_.push_back(machine);
    return machine;
  }
  // Builds and starts it.
  MergeMachine* Start(int _m) {
    MergeMachine* machine = Build(_m);
    Step();
    return machine;
  }

  // One frame, then the ownership check.
  void Step(int _frames = 1) {
    for (int i = 0; i < _frames; ++i) {
      engine().Frame(FRAME);
      const std::string fault = access_->CheckInvariants();
      ASSERT_EQ(fault, "") << "after frame " << engine().time().frameCount;
    }
  }
  void RunSeconds(double _seconds) { Step(static_cast<int>(_seconds / FRAME + 0.5)); }

  // Board strings: fields of two digits (tier + 1) and one digit (wrapper) per slot.
  static std::string Board(std::initializer_list<int> _fields) {
    std::string s;
    for (int f : _fields) s += (f < 10 ? "0" : "") + std::to_string(f);
    s.resize(SaveData::BOARD_STRING_LENGTH, '0');
    return s;
  }
  static std::string Wrappers(std::initializer_list<int> _fields) {
    std::string s;
    for (int f : _fields) s += std::to_string(f);
    s.resize(SaveData::BOARD_STRING_LENGTH, '0');
    return s;
  }
  // Field `_index` of a machine's saved board (tier + 1, 0 when empty).
  static int SavedField(int _m, int _index) {
    return SaveData::SaveGetSplitStringValueNoTimes(
        SaveData::SaveGetString("player_merge_" + std::to_string(_m)), _index * 2, 2);
  }
  static int SavedWrapper(int _m, int _index) {
    return SaveData::SaveGetSplitStringValueNoTimes(
        SaveData::SaveGetString("player_merge_" + std::to_string(_m) + "_boxed"), _index, 1);
  }

  // Puts a fresh item of `_tier` into slot `_index` as the board would.
  Item* Put(MergeMachine* _machine, int _index, int _tier, Wrapper _wrapper = Wrapper::None) {
    Item* item = _machine->MakeItem(_tier, _wrapper, 0, {});
    _machine->slots[static_cast<size_t>(_index)]->SetItem(item);
    return item;
  }
  // Moves the item of cell `_cell` into production slot `_k` as the controller does.
  void IntoProduction(MergeMachine* _machine, int _cell, int _k) {
    MergeSlot* cell = _machine->slots[static_cast<size_t>(_cell)];
    MergeSlot* production = _machine->ProductionSlot(_k);
    Item* item = cell->slotItem;
    production->SetItem(item);
    cell->productionSlotStore = production;
    production->nonProductionSlotStore = cell;
    cell->InProductionSlot(item);
    cell->slotItem = nullptr;
  }

  Scene& scene() { return *scene_; }
  MachineAccessPoint* access() { return access_; }
  // The board scene's systems and link tables.
  template <class T>
  T* Find() {
    return SceneContext::Of(*scene_).Find<T>();
  }
  template <class T>
  T& Links() {
    return SceneContext::Of(*scene_).Links<T>();
  }
  TestShopBelt& belt(int _m) { return belts_[static_cast<size_t>(_m)]; }

 private:
  Scene* scene_ = nullptr;
  MachineAccessPoint* access_ = nullptr;
  std::vector<MergeMachine*> machines_;
  std::array<TestShopBelt, 4> belts_;
};

}  // namespace mm
