// The merge view of the main scene played through the pointer, as a player's finger would:
// a sideways swipe across the board steps to the neighbouring machine (and is refused toward a
// locked one), while dragging an item across the same distance only moves the item; a tap on
// an item shop card's buy button buys exactly one item, and the payment, the boxed item and
// the tier's new purchase count are in the save together once the tap's frame ends — also
// after the shop was closed and opened again, which must not subscribe it twice.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Currency.h"
#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MachineShopRules.h"
#include "merge/MachineSideNav.h"
#include "merge/MergeController.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "platform/camera/Camera.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "support/CoreFixture.h"
#include "support/MainSceneBoot.h"

namespace mm {

namespace {
constexpr const char* CARD_BUY =
    "MergeView/ItemShop/Shop/Body/Frame/List/Content/Card %d/Background/Buy";

class MergeViewPlayTest : public CoreTest {
 protected:
  ~MergeViewPlayTest() override {
    if (Scene* scene = engine().activeScene())
      GameEvents::Of(*scene).RemoveNotificationEvent(
          GameEvents::NotificationEvent::Of(this, &MergeViewPlayTest::OnNote));
  }
  void OnNote(Notification _n) { notes.push_back(_n.message); }

  void Boot() {
    ASSERT_NO_FATAL_FAILURE(test::BootToMainScene(engine()));
    // The notes of the main scene, where the merge view raises them.
    GameEvents::Of(*engine().activeScene())
        .AddNotificationEvent(GameEvents::NotificationEvent::Of(this, &MergeViewPlayTest::OnNote));
    access = Find<MachineAccessPoint>();
    ASSERT_NE(access, nullptr);
  }
  void Step(int _frames = 1) {
    for (int i = 0; i < _frames; ++i) {
      engine().Frame(1.0 / 30.0);
      ASSERT_EQ(access->CheckInvariants(), "");
    }
  }
  // Where a script would put the finger: the middle of an interface object, or the screen
  // point of a world object.
  Vec2 ScreenOf(const std::string& _name) {
    GameObject* o = engine().activeScene()->Find(_name);
    EXPECT_NE(o, nullptr) << _name;
    if (!o) return {};
    if (auto* rect = o->GetComponent<RectTransform>()) return rect->ScreenRect().Center();
    return Camera::WorldToScreenPoint(o->position().xy());
  }
  void At(InputEvent::Type _type, Vec2 _screen) {
    engine().inputQueue().Push({_type, _screen});
    Step(2);
  }
  void Tap(const std::string& _name) {
    const Vec2 p = ScreenOf(_name);
    At(InputEvent::Type::PointerDown, p);
    At(InputEvent::Type::PointerUp, p);
  }
  // A finger pressed at `_from` and dragged in four moves to `_to`, where it lifts.
  void Drag(Vec2 _from, Vec2 _to) {
    At(InputEvent::Type::PointerDown, _from);
    for (int k = 1; k <= 4; ++k)
      At(InputEvent::Type::PointerMove, _from + (_to - _from) * (static_cast<float>(k) / 4));
    At(InputEvent::Type::PointerUp, _to);
  }
  template <class T>
  T* Find() {
    return SceneContext::Of(*engine().activeScene()).Find<T>();
  }
  MergeMachine* Shown() {
    MergeController* c = Find<MergeController>();
    return c && c->machineOpen ? c->machine : nullptr;
  }
  static std::string CardBuy(int _tier) {
    char path[160];
    std::snprintf(path, sizeof path, CARD_BUY, _tier);
    return path;
  }
  static int ItemsOnBoard(const MergeMachine* _m) {
    int n = 0;
    for (int i = 0; i < _m->CellCount(); ++i)
      if (_m->slots[static_cast<size_t>(i)]->slotItem) ++n;
    return n;
  }
  // The middle of the board's second row.
  Vec2 BoardMiddle() { return ScreenOf("MergeIron/Slot 7"); }

  MachineAccessPoint* access = nullptr;
  std::vector<std::string> notes;
};
}  // namespace

TEST_F(MergeViewPlayTest, ASidewaysSwipeStepsToTheNeighbourAndIsRefusedTowardALockedOne) {
  Boot();
  MergeMachine* iron = access->machines[0];
  MergeMachine* copper = access->machines[1];
  PlayerStats::playerLevel = copper->levelRequirement;  // Copper open, Gold and Diamond not
  ASSERT_TRUE(access->machines[3]->MergeDisabled());
  Tap("MergeIron");
  ASSERT_EQ(Shown(), iron);

  const float w = static_cast<float>(Screen::width());
  const Vec2 from = BoardMiddle() + Vec2{w * 0.2f, 0};
  ASSERT_FALSE(MergeController::HitTest(from) && MergeController::HitTest(from)->slotItem)
      << "the swipe starts on an empty part of the board";
  Drag(from, from - Vec2{w * 0.4f, 0});  // finger to the left: the next machine
  ASSERT_EQ(Shown(), copper);
  EXPECT_TRUE(copper->interfaceOpen);
  EXPECT_FALSE(iron->interfaceOpen);
  EXPECT_EQ(Find<MachineSideNav>()->currMachineIndex, 1);

  Drag(from - Vec2{w * 0.4f, 0}, from);  // to the right: back to Iron
  ASSERT_EQ(Shown(), iron);

  // Left of Iron is Diamond, still locked: the view stays and says why.
  Drag(from - Vec2{w * 0.4f, 0}, from);
  EXPECT_EQ(Shown(), iron);
  EXPECT_EQ(notes,
            (std::vector<std::string>{"Unlocked at level " +
                                      std::to_string(access->machines[3]->levelRequirement)}));

  // Too short, or more up than sideways: not a swipe.
  Drag(from, from - Vec2{w * 0.1f, 0});
  Drag(from, from + Vec2{-w * 0.3f, w * 0.3f});
  EXPECT_EQ(Shown(), iron);
  EXPECT_EQ(notes.size(), 1u);
}

TEST_F(MergeViewPlayTest, DraggingAnItemAcrossTheBoardMovesTheItemAndNotTheMachine) {
  Boot();
  MergeMachine* iron = access->machines[0];
  PlayerStats::playerLevel = access->machines[1]->levelRequirement;
  Tap("MergeIron");
  ASSERT_EQ(Shown(), iron);
  // An item of the player's own: bought, then unboxed by a tap.
  Find<MergeController>()->BuySingleItemButton();
  Step();
  const int cell = [&] {
    for (int i = 0; i < iron->CellCount(); ++i)
      if (iron->slots[static_cast<size_t>(i)]->slotItem) return i;
    return -1;
  }();
  ASSERT_GE(cell, 0);
  const std::string from = "MergeIron/Slot " + std::to_string(cell);
  Tap(from);
  Step(10);
  ASSERT_TRUE(iron->slots[static_cast<size_t>(cell)]->slotItem->IsUnwrapped());
  const Item* item = iron->slots[static_cast<size_t>(cell)]->slotItem;

  // The same sideways travel that swipes, with the item under the finger, onto an empty cell
  // of the same row.
  const int target = cell + 4;
  ASSERT_EQ(iron->slots[static_cast<size_t>(target)]->slotItem, nullptr);
  const Vec2 a = ScreenOf(from), b = ScreenOf("MergeIron/Slot " + std::to_string(target));
  ASSERT_GE(std::abs(b.x - a.x), Screen::width() * MachineSideNav::SWIPE_SCREEN_SHARE);
  Drag(a, b);
  Step(5);
  EXPECT_EQ(Shown(), iron) << "still the Iron machine";
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(iron->slots[static_cast<size_t>(target)]->slotItem, item);
  EXPECT_EQ(iron->slots[static_cast<size_t>(cell)]->slotItem, nullptr);
}

TEST_F(MergeViewPlayTest, ATappedCardBuysOnceAndTheCashAndTheBoardAreSavedTogether) {
  Boot();
  MergeMachine* iron = access->machines[0];
  Tap("MergeIron");
  ASSERT_EQ(Shown(), iron);
  Tap("MergeView/Shop");
  ASSERT_TRUE(Find<MergeController>()->shop.itemShopOpen);

  auto buyOnce = [&](int _expectedCount) {
    const double cash = Currency::currentCash;
    const double price = MachineShopRules::ItemPrice(0, 0, ItemData::GetItem(0, 0).basePrice,
                                                     MachineShopRules::PurchaseCount(0, 0));
    const int items = ItemsOnBoard(iron);
    Tap(CardBuy(0));
    EXPECT_DOUBLE_EQ(Currency::currentCash, cash - price);
    EXPECT_EQ(ItemsOnBoard(iron), items + 1) << "one tap, one item";
    // What a quit now would keep: the payment, the item and the next price, all of them.
    EXPECT_DOUBLE_EQ(store().GetDouble("currency_money", -1), cash - price);
    EXPECT_EQ(MachineShopRules::PurchaseCount(0, 0), _expectedCount);
    const std::string board = store().GetString("player_merge_0", "");
    int saved = 0;
    for (int i = 0; i < iron->CellCount(); ++i)
      if (SaveData::SaveGetSplitStringValueNoTimes(board, i * 2, 2) > 0) ++saved;
    EXPECT_EQ(saved, items + 1);
    iron->RefreshSaveData();
    EXPECT_EQ(store().GetString("player_merge_0", ""), board) << "the board was already saved";
  };
  buyOnce(1);
  Tap("MergeView/ItemShop/Shop/Body/Close");
  EXPECT_FALSE(Find<MergeController>()->shop.itemShopOpen);
  Tap("MergeView/Shop");
  buyOnce(2);

  // A locked card's button takes no tap, and a tap on it buys nothing.
  const double cash = Currency::currentCash;
  const int items = ItemsOnBoard(iron);
  Tap(CardBuy(1));
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash);
  EXPECT_EQ(ItemsOnBoard(iron), items);

  // The back key closes the shop and leaves the view (and the game) open.
  engine().inputQueue().Push({InputEvent::Type::BackKey, {}});
  Step(2);
  EXPECT_FALSE(Find<MergeController>()->shop.itemShopOpen);
  EXPECT_EQ(Shown(), iron);
}

}  // namespace mm
