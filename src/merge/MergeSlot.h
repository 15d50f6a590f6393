// MergeSlot: one cell of a merge board, one of the three production slots after them, or the
// bin. It holds at most one item, knows whether it is empty, full or locked, keeps the
// production timer of the item it produces, and draws a cell's feedback: the bounce of an
// arrival, the flash and busy look of a production slot. While an item is in production it
// exists twice: the real item in the production slot and a translucent ghost in the board
// cell it came from, which stays reserved; the two slots point at each other meanwhile.
// Children by position: a board cell has 0 the tile holder and 1 the merge highlight; a
// production slot has 0 the progress bar (its picture as child 0), 1 the background, 2 the
// flash, 3 the turning cogs, 4 the glow.
// Owns: its item and ghost (their objects are scene roots placed on the slot).
// Relies on: Item, ItemData (pictures, production times, sale values), the engine's tweens,
// sound service and colliders, the merge links (bin text, empty-slot indicators and glow).
#pragma once
#include <string>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Item;
class SpriteRenderer;
class GameObject;
class Scene;

enum class SlotState { Empty = 0, Full = 1, Locked = 2 };

// The kind of slot a layout entry builds.
enum class SlotKind { Cell, Production, Bin };

class MergeSlot : public ComponentT<MergeSlot> {
 public:
  static constexpr float NO_PRODUCTION = -1000.0f;
  static constexpr int COLLISION_LAYER = 8;  // point casts use mask 1 << 8
  static constexpr int ARRIVAL_SOUND = 8;
  static constexpr float ARRIVAL_LIFT = 4.0f;
  static constexpr float ARRIVAL_SECONDS = 0.6f;
  static constexpr float RETURN_SECONDS = 0.1f;
  // Child positions.
  static constexpr int TILE_CHILD = 0;
  static constexpr int HIGHLIGHT_CHILD = 1;
  static constexpr int PROGRESS_CHILD = 0;
  static constexpr int BACKGROUND_CHILD = 1;
  static constexpr int FLASH_CHILD = 2;
  static constexpr int COGS_CHILD = 3;
  static constexpr int GLOW_CHILD = 4;

  Item* slotItem = nullptr;
  SlotState state = SlotState::Empty;
  int unlockLevel = 0;  // machine level from which the slot is available
  bool produceSlot = false;
  bool vipProduceSlot = false;                  // the extra production slot, free from the start
  MergeSlot* nonProductionSlotStore = nullptr;  // production slot: the cell it produces for
  MergeSlot* productionSlotStore = nullptr;     // board cell: the production slot holding its item
  Color flashColor{1, 1, 1, 1};
  bool inProductionSlot = false;  // board cell: its item is producing, the ghost shows
  bool binSlot = false;
  int emptyUIIndicatorsIndex = -1;
  GameObject* prodCogs = nullptr;
  Item* ghostItem = nullptr;
  float productionTime = NO_PRODUCTION;
  float productionTimeBase = NO_PRODUCTION;
  bool emptyProdSprite = false;  // the busy look is applied
  SpriteRenderer* flashSprite = nullptr;
  SpriteRenderer* bgSprite = nullptr;
  SpriteRenderer* blurSprite = nullptr;
  Sequence flashSeq;
  Sequence bounceSeq;

  // Builds a slot object of that kind with its children, collider and component, named
  // `_name`, under `_parent` at local `_position`; `_cellSize` is its width in world units.
  static MergeSlot* Build(Scene& _scene, GameObject* _parent, const std::string& _name,
                          SlotKind _kind, Vec2 _position, float _cellSize);

  void SetItem(Item* _item);
  void SetItemFromProduction(Item* _item);
  void ResetSlot();
  void InProductionSlot(Item* _item);
  void SetOutOfProductionSlot();
  void ShowItems();
  void HideItems();
  void UpdateItemPos();
  void UpdateSlotSprite();
  void BounceItemIn();
  void CancelBounce();
  void FlashSlot();
  Item* ItemGrabbed() const { return slotItem; }

  // Empty, not a production slot and not holding a ghost: a place for a new item.
  bool IsFree() const;
  // The item that stands for this slot in the save: its own, else its ghost.
  const Item* SavedItem() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "MergeSlot"; }

 private:
  void PrepareFlash();
  void DestroyGhost();
  bool flashPrepared_ = false;
};

}  // namespace mm
