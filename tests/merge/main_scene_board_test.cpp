// The machines in the main scene, played through the pointer: a tap on the Iron machine opens
// its close-up at the close-up size, the belt stand-in's goods land on the board, a drag merges
// two of them and the close button puts the camera back; the back key leaves a close-up the way
// its close button does. Every frame ends with the ownership check of the whole scene.
#include "app/GameManager.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeController.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "platform/camera/Camera.h"
#include "platform/services/Services.h"
#include "support/CoreFixture.h"
#include "support/MainSceneBoot.h"
#include "ui/OpenInterfaceQuery.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
class MainSceneBoardTest : public CoreTest {
 protected:
  void Boot() { ASSERT_NO_FATAL_FAILURE(test::BootToMainScene(engine())); }
  template <class T>
  T* Find() {
    return SceneContext::Of(*engine().activeScene()).Find<T>();
  }
  void Step(int _frames = 1) {
    for (int i = 0; i < _frames; ++i) {
      engine().Frame(1.0 / 30.0);
      ASSERT_EQ(Find<MachineAccessPoint>()->CheckInvariants(), "");
    }
  }
  Vec2 ScreenOf(const char* _name) {
    GameObject* o = engine().activeScene()->Find(_name);
    EXPECT_NE(o, nullptr) << _name;
    return o ? Camera::WorldToScreenPoint(o->position().xy()) : Vec2{};
  }
  void Pointer(InputEvent::Type _type, const char* _name) {
    engine().inputQueue().Push({_type, ScreenOf(_name)});
    Step(2);
  }
};
}  // namespace

TEST_F(MainSceneBoardTest, TapOpensTheCloseUpAndADragOnTheBoardMerges) {
  Boot();
  MachineAccessPoint* access = Find<MachineAccessPoint>();
  ASSERT_NE(access, nullptr);
  for (int m = 0; m < 4; ++m) ASSERT_NE(access->machines[static_cast<size_t>(m)], nullptr) << m;
  MergeMachine* iron = access->machines[0];
  EXPECT_FALSE(iron->MergeDisabled());
  EXPECT_TRUE(access->machines[1]->MergeDisabled());
  EXPECT_EQ(access->HighestMachineIndex(), 0);
  const Vec3 worldCamera = Camera::position();
  const float worldSize = Camera::orthographicSize();

  Pointer(InputEvent::Type::PointerDown, "MergeIron");
  Pointer(InputEvent::Type::PointerUp, "MergeIron");
  ASSERT_TRUE(iron->interfaceOpen);
  EXPECT_FLOAT_EQ(Camera::orthographicSize(), GameManager::MACHINE_ORTHO_SIZE);

  // Two goods from the Iron drill and its belt, 20 s apart; each arrives boxed and opens itself.
  auto open = [](const MergeSlot* _cell) {
    return _cell->slotItem && _cell->slotItem->WrapperCode() == 0;
  };
  for (int f = 0; f < 30 * 70 && !(open(iron->slots[0]) && open(iron->slots[1])); ++f) Step();
  ASSERT_TRUE(open(iron->slots[0]) && open(iron->slots[1]));

  // While a pop-up is up, the board takes no press, whatever is on screen over it.
  struct PopupUp : OpenInterfaceQuery {
    bool IsInterfaceOpen() const override { return true; }
  } popup;
  SceneContext::FindActive<UIMain>()->AddOpenInterface(&popup);
  Pointer(InputEvent::Type::PointerDown, "MergeIron/Slot 0");
  Pointer(InputEvent::Type::PointerMove, "MergeIron/Slot 1");
  Pointer(InputEvent::Type::PointerUp, "MergeIron/Slot 1");
  Step(30);
  EXPECT_EQ(iron->slots[0]->slotItem->tier, 0) << "no merge under a pop-up";
  EXPECT_EQ(iron->slots[1]->slotItem->tier, 0);
  SceneContext::FindActive<UIMain>()->RemoveOpenInterface(&popup);

  Pointer(InputEvent::Type::PointerDown, "MergeIron/Slot 0");
  Pointer(InputEvent::Type::PointerMove, "MergeIron/Slot 1");
  Pointer(InputEvent::Type::PointerUp, "MergeIron/Slot 1");
  Step(30);
  EXPECT_EQ(iron->slots[0]->slotItem, nullptr);
  ASSERT_TRUE(iron->slots[1]->slotItem);
  EXPECT_EQ(iron->slots[1]->slotItem->tier, 1);
  EXPECT_EQ(SaveData::SaveGetString("player_merge_0").substr(0, 4), "0002");

  Find<MergeController>()->CloseMergeInterface();
  Step();
  EXPECT_FALSE(iron->interfaceOpen);
  EXPECT_FLOAT_EQ(Camera::orthographicSize(), worldSize);
  EXPECT_FLOAT_EQ(Camera::position().y, worldCamera.y);
}

// The back key, from what is on screen: the top-most thing closes and nothing under it; only
// the bare world hands it to the system.
struct BackKeyCase {
  const char* name;
  bool openCloseUp;
  bool openItemShop;
  bool closeUpAfter;
  bool itemShopAfter;
  bool quits;
};

class BackKeyTest : public MainSceneBoardTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, ClosesTheTopMostThingOrLeavesTheGame) {
  const BackKeyCase& c = GetParam();
  Boot();
  MergeController* merge = Find<MergeController>();
  ASSERT_NE(merge, nullptr);
  const float worldSize = Camera::orthographicSize();
  if (c.openCloseUp) {
    Pointer(InputEvent::Type::PointerDown, "MergeIron");
    Pointer(InputEvent::Type::PointerUp, "MergeIron");
    ASSERT_TRUE(merge->machineOpen);
  }
  if (c.openItemShop) {
    merge->OpenItemShop();
    Step(30);
    ASSERT_TRUE(merge->shop.itemShopOpen);
  }
  engine().inputQueue().Push({InputEvent::Type::BackKey, {}});
  Step(30);
  EXPECT_EQ(merge->machineOpen, c.closeUpAfter);
  EXPECT_EQ(merge->shop.itemShopOpen, c.itemShopAfter);
  EXPECT_EQ(engine().services().application->QuitRequested(), c.quits);
  if (!c.closeUpAfter) {
    EXPECT_FLOAT_EQ(Camera::orthographicSize(), worldSize);
  }
}

INSTANTIATE_TEST_SUITE_P(WhatIsOnScreen, BackKeyTest,
                         ::testing::Values(BackKeyCase{"World", false, false, false, false, true},
                                           BackKeyCase{"CloseUp", true, false, false, false, false},
                                           BackKeyCase{"ItemShopOverCloseUp", true, true, true,
                                                       false, false}),
                         [](const auto& _info) { return std::string(_info.param.name); });

}  // namespace mm
