// Item: one good of the factory, lying in a board cell or a production slot, riding a belt or
// flying between them. It knows its material and tier, whether it is still wrapped (an
// ordinary box, a golden box, or a money box that pays out when tapped), and draws itself in
// three layers found by child position: 0 the item picture, 1 the wrapper, 2 the marker on
// the translucent copy of an item that is in production. Boxes open by themselves after a few
// seconds in view, unless a tutorial is running.
// Owns: its three layers (children) and its own opening timer.
// Relies on: ItemData (pictures, chain length), TutorialGuide (the running flag), the engine's
// tweens, routines and sound service.
#pragma once
#include <string>

#include "factory/BeltPorts.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class GameObject;
class Scene;
class SpriteRenderer;

class Item : public ComponentT<Item>, public BeltGood {
 public:
  // Child positions of the three layers.
  static constexpr int ITEM_LAYER = 0;
  static constexpr int BOX_LAYER = 1;
  static constexpr int PRODUCING_LAYER = 2;

  // Sizes and draw orders shared by the boards, slots and production.
  static constexpr float BOARD_SIZE = 0.2f;          // item layer on a board or production slot
  static constexpr float FLYING_SIZE = 0.1f;         // a copy flying to the shop belt
  static constexpr float BOX_SIZE = 0.2f;            // box layer while wrapped
  static constexpr int SLOT_ORDER = 220;             // an item placed in a slot
  static constexpr int PRODUCTION_COPY_ORDER = 202;  // the copy leaving a slot in the view
  static constexpr float AUTO_UNPACK_SECONDS = 5.0f;
  // Sound effects (clip indices).
  static constexpr int UNPACK_SOUND = 11;
  static constexpr int GOLDEN_UNPACK_SOUND = 6;
  // World size of a layer's picture at scale 1: at BOARD_SIZE an item is 0.8 units wide.
  static constexpr float PICTURE_UNITS = 4.0f;

  int material = 0;  // 0 Iron, 1 Copper, 2 Gold, 3 Diamond
  int tier = 0;      // row of the material's catalogue list
  bool isBoxed = false;
  bool isGoldenBoxed = false;
  bool isMoneyBox = false;
  int prestigeLevel = 0;  // the machine's prestige count when set up; not saved
  // Leaving the game (sold in the bin, its last animation playing); nobody holds it any more.
  bool retiring = false;

  SpriteRenderer* spriteRenderer = nullptr;  // child 0
  SpriteRenderer* boxRenderer = nullptr;     // child 1
  SpriteRenderer* lockedRenderer = nullptr;  // child 2

  // Builds the item template: an inactive object with the three layers and an Item.
  static GameObject* MakeTemplate(Scene& _scene, const std::string& _name = "ItemTemplate");

  // Stores material, tier and prestige, names the object "Item - m - t" and refreshes.
  void SetupItem(int _material, int _tier, int _prestige);
  void UpdateAppearance();
  // One tier up, never past the material's last tier.
  void UpgradeItem();
  // Opens the wrapper at once (the flags) and plays the opening.
  void Unpack();
  void StartAutoUnpack();
  void SetProducing(bool _flag);
  void SetOrder(int _order);
  void ChangeSize(float _size);
  void SetColor(Color _color);

  // No wrapper of any kind.
  bool IsUnwrapped() const { return !isBoxed && !isGoldenBoxed && !isMoneyBox; }
  // The wrapper code of the save: 0 none, 1 box, 2 golden box, 3 money box.
  int WrapperCode() const;

  // BeltGood
  int GoodMaterial() const override { return material; }
  int GoodTier() const override { return tier; }
  GameObject* GoodObject() const override { return gameObject(); }

  void Awake() override;
  void OnCloned(const CloneMap& _map) override;
  // Plain values and layer pointers that OnCloned moves: a sold good's memory makes the next.
  static constexpr bool REUSED_IN_PLACE = true;
  const char* TypeName() const override { return "Item"; }

 private:
  void FetchLayers();
  Routine AutoUnpack();
};

}  // namespace mm
