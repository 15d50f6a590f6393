// MergeMachine: one of the four merge machines (machine index = material). It owns a board:
// an ordered list of MergeSlots, the cells first and the three production slots last, rebuilt
// from the children of its slot holder and from the save at every set-up. It takes items from
// its extractor belt into the first free cell, drops queued special items (golden boxes, multi
// drops, money boxes) one at a time, makes copies of the items in its production slots for
// the shop belt, and opens its close-up when tapped in the world. A board is saved with the
// change that caused it. The "merge available" badge asks MergeRules' CanMerge.
// Owns: its slots (children of the holder), the items on them, the drop queues, the copies
// shown leaving the production slots.
// Relies on: Item, MergeSlot, SaveData, ItemData, PlayerStats (levels, rates, discovery,
// produced goods), TutorialGuide, the belt ports of the factory floor, the scene context (the
// machine index, the controller) and the merge links for the parts above.
#pragma once
#include <string>
#include <vector>

#include "factory/BeltPorts.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "progression/ProductionLine.h"

namespace mm {

class Item;
class MergeSlot;
class MergeController;
class MachineSideNav;

// What a drop queue remembers of an item it will make later.
struct ItemRecord {
  int material = 0;
  int tier = 0;
};

// The wrapper an item is made with.
enum class Wrapper { None = 0, Box = 1, GoldenBox = 2, MoneyBox = 3 };

class MergeMachine : public ComponentT<MergeMachine>, public ProductionLine, public MachineIntake {
 public:
  static constexpr int BOARD_CUT = 2;    // board string: tier + 1 per slot
  static constexpr int WRAPPER_CUT = 1;  // wrapper string: wrapper code per slot
  static constexpr int MAX_SLOTS = 43;   // 87 characters / 2
  static constexpr int PRODUCTION_SLOTS = 3;
  static constexpr int WIDE_BOARD_LEVEL = 7;  // from this level the board sits further left
  static constexpr float WIDE_BOARD_X = -0.6f;
  // The middle of the wide board's six columns, from the machine (half a pitch right of it).
  static constexpr float WIDE_BOARD_MIDDLE_X = WIDE_BOARD_X + 0.48f;
  static constexpr float BOARD_Y = -1.3f;
  // How far over the machine's middle its "Unlocked at level N" shows, world units.
  static constexpr float LOCKED_NOTE_RISE = 1.2f;
  static constexpr float TIMER_DEPTH_SHIFT = 0.03f * 0.01f;
  static constexpr float DROP_INTERVAL = 0.25f;
  static constexpr int TUTORIAL_BOARD_FULL = 6;
  static constexpr int TUTORIAL_BOARD_FULL_LEVEL = 8;
  static constexpr int MONEY_BOX_PLAYER_LEVEL = 5;
  static constexpr int OPEN_SOUND = 7;
  static constexpr float TRANSIT_SPEED = 2.0f;  // 0.5 s to the shop belt
  static constexpr float RISE_SPEED = 4.0f;     // the copy in the view rises for 0.25 s
  static constexpr float RIDE_SECONDS = 8.5f;   // then rides for 8.5 s at belt rate 1
  static constexpr float RISE_HEIGHT = 0.9f;
  static constexpr float RIDE_LENGTH = 5.0f;

  // Scene values.
  int machineID = 0;
  static constexpr int LEVEL_FROM_BALANCING = -1;
  // Player level from which the machine works; LEVEL_FROM_BALANCING reads the balancing table
  // when the machine wakes (after the table has read its data file).
  int levelRequirement = 1;
  GameObject* itemTemplate = nullptr;
  ShopBeltPort* extractionBelt = nullptr;  // empty: the line's belt from the belt ports
  GameObject* extractionPoint = nullptr;
  GameObject* mergeSlotsHolder = nullptr;
  MergeSlot* binSlot = nullptr;    // the bin of this machine's view (not in `slots`)
  GameObject* viewRoot = nullptr;  // backdrop and frame of the close-up, shown while open
  MachineSideNav* sideNav = nullptr;
  Vec3 closeUpFocus;  // camera position of the close-up, relative to the machine

  // Board.
  int machineLevel = 0;
  std::vector<MergeSlot*> slots;
  std::vector<int> productionSlotsIndex;
  bool interfaceOpen = false;

  // Drops.
  std::vector<ItemRecord> goldenBoxes;
  std::vector<ItemRecord> multiQueue;
  std::vector<ItemRecord> moneyBoxes;
  float timeBetweenDrops = DROP_INTERVAL;
  double timeSinceLastDrop = 0;
  int dropCounterGoldRV = 0;
  int dropsBeforeCoinBox = 0;

  // Shop.
  bool itemBoughtFromAd = false;

  // Production: the copies shown leaving the production slots in the view.
  std::vector<ObjectRef> productionSlotsBelt;

  // Save keys: "player_merge_" + N, + "_boxed", + "_level", + "_boughtIndex", + "_drops".
  std::string BoardKey() const;
  std::string WrapperKey() const;
  std::string LevelKey() const;
  std::string BoughtKey() const;
  std::string DropsKey() const;

  // ---- machine ----
  bool MergeDisabled() const;
  void SetupMachine();
  void RefreshSaveData();
  int ReturnFreeSlot() const;
  bool ItemRequestingEnter(Item* _item);
  float GetBoardProgress() const;
  void LevelUpMachine();
  void ClaimNewProdSlots();
  void PrestigeReset();
  void UpdateNavUI();
  void CloseInterface();
  // The merge view's controller, found in the scene when asked; null while there is none.
  MergeController* Controller() const;
  // The tap in the world (pointer released over the machine's collider).
  void OpenFromWorld();
  // Fits the close-up's wells around the available cells and the production row, and puts the
  // machine level in its title; run at every set-up.
  void LayoutView();

  // ---- drops ----
  void GiveGoldenBoxes(int _tier, int _amount);
  void GiveMultiDrop(int _tier, int _amount);
  void GiveMoneyBox();
  void BoxDropTimer();
  bool AnyDropQueued() const;
  // The waiting drops go into the save whenever a queue changes, with the change that caused
  // it (the payment or the claim); `_flush` false when the caller's own save follows.
  void SaveDropQueues(bool _flush = true);
  // Reads them back at set-up; an unreadable entry is left out and reported.
  void LoadDropQueues();

  // ---- shop ----
  // Delivers a bought item (or queues the advert purchase) and counts it toward the offers.
  void GenerateNewItemShop(int _itemTier);

  // ---- production ----
  void UpdateProductionSlots();
  void ProductionStep(float _deltaTime);
  void GenerateNewItem(int _slotIndex);
  bool IsMachineProducing() const;
  bool IsSlotProducing(int _k) const;
  int AmountInProduction() const;
  int GetAmountOfUnlockedSlots() const;
  std::vector<Item*> GetItemsInProduction() const;
  // Destroys the copies shown leaving the production slots.
  void ClearProductionCopies();

  // ---- helpers ----
  // Makes an item of this machine's material from the template, placed at `_position`.
  Item* MakeItem(int _tier, Wrapper _wrapper, int _prestige, Vec3 _position);
  int CellCount() const;  // board cells, production slots excluded
  MergeSlot* ProductionSlot(int _k) const;
  int Prestige() const;
  // Every item of the board is held by exactly one slot (a ghost by its cell), each
  // production item is linked both ways or not at all, and the states agree with the
  // contents. Empty when sound; otherwise what is wrong.
  std::string CheckInvariants() const;
  // Ids of every item object this machine holds: on its slots, ghosts, in the bin, on the way
  // to the shop belt and shown leaving the production slots.
  void HeldObjects(std::vector<uint64_t>& _out) const;

  // ProductionLine
  int LineLevelRequirement() const override { return levelRequirement; }
  int LineMachineLevel() const override { return machineLevel; }
  void LineTiersInProduction(std::vector<int>& _out) const override;
  int LineDirectBuyIndex() const override;

  // MachineIntake
  bool IntakeOpen() const override { return !MergeDisabled(); }
  bool OfferGood(BeltGood* _good) override;
  Vec3 IntakePoint() const override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Leaving the game saves the board as it stands, whatever the last change was.
  void OnApplicationPause(bool _paused) override;
  void OnApplicationQuit() override;
  void OnMouseDown() override;
  void OnMouseUpAsButton() override;
  const char* TypeName() const override { return "MergeMachine"; }

 private:
  Routine TweenGeneratedItem(Item* _item);
  Routine TweenGeneratedItemBelt(int _k);
  Routine AlignAfterPhysicsStep();
  bool ViewOpenHere() const;
  void ShowProgress(bool _instant);

  std::vector<ObjectRef> inTransit_;  // copies flying to the shop belt
};

}  // namespace mm
