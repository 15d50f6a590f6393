// ItemData: the item catalogue — one ordered list of cards per material (row t is tier t) —
// and the shared pictures of boxes, currencies, production slots and player badges.
// The component carries the scene's values (fields ending in Editor, filled with the built-in
// catalogue when it is made) and copies them into the static fields when it wakes; the rest of
// the game reads only the static fields, which hold the built-in catalogue from the start, so
// lookups work before any scene exists. LoadGameData refreshes the three numbers of every card
// from itemData10.json in the data folder; a file that is missing or wrong changes nothing.
// The catalogue stays static because it outlives the scenes: it holds from program start, before
// any scene exists, and the scene builders and the static rules (prices, sale values, badges)
// read it with no scene at hand. The component provides itself in its scene's context.
// Owns: the catalogue's static state. Relies on: the built-in data (GameDataDefaults), the
// engine's file service, the error log and error events, Balancing (machine unlock levels, for
// the badges).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace mm {

// One catalogue row.
struct ItemCard {
  std::string displayName;
  std::string graphic;       // picture id, "item/<material>/<tier>"
  double basePrice = 0;      // cash price of a direct buy before growth and discount
  double sellPrice = 0;      // cash for one good made from this item, before multipliers
  float productionRate = 0;  // seconds a production slot needs for one good at speed 1
};

// The numbers of one row of an item data file.
struct ItemNumbers {
  double basePrice = 0;
  double sellPrice = 0;
  float productionRate = 0;
};

class ItemData : public ComponentT<ItemData> {
 public:
  static constexpr const char* ITEM_DATA_FILE = "itemData10.json";
  // The file lists the materials one after the other: rows 0-25 Iron, 26-51 Copper, 52-77
  // Gold, 78-103 Diamond. Every data file holds at least the first 103 rows; Diamond's last
  // tier, row 103, came later, so a file without it keeps that card's built-in numbers.
  static constexpr int ITEM_DATA_ROWS = 103;
  static constexpr int CATALOGUE_ROWS = 104;
  static constexpr std::array<int, 4> MATERIAL_FIRST_ROW = {0, 26, 52, 78};
  static constexpr std::array<int, 4> MATERIAL_ROWS = {26, 26, 26, 26};

  // Scene values, filled with the built-in catalogue and pictures.
  ItemData();
  std::vector<ItemCard> ironItemsEditor, copperItemsEditor, goldItemsEditor, diamondItemsEditor;
  int lastIronItemIndexEditor = 0;
  int lastCopperItemIndexEditor = 0;
  int lastGoldItemIndexEditor = 0;
  int lastDiamondItemIndexEditor = 0;
  std::string boxSpriteEditor, goldenBoxSpriteEditor, coinBoxSpriteEditor;
  std::string coinGraphicEditor, gemGraphicEditor, cogGraphicEditor;
  std::string productionSlotLockedEditor, productionSlotEditor, productionSlotEmptyEditor;
  std::string vipSlotEditor, vipSlotLockedEditor;
  std::array<std::string, 4> badgesEditor;

  // Copies the scene values into the static fields, then refreshes the numbers from the data
  // file (the start-up load).
  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "ItemData"; }

  static std::vector<ItemCard> ironItems, copperItems, goldItems, diamondItems;
  static int lastIronItemIndex, lastCopperItemIndex, lastGoldItemIndex, lastDiamondItemIndex;
  static std::string boxSprite, goldenBoxSprite, coinBoxSprite;
  static std::string coinGraphic, gemGraphic, cogGraphic;
  static std::string productionSlotLocked, productionSlot, productionSlotEmpty;
  static std::string vipSlot, vipSlotLocked;
  static std::array<std::string, 4> badges;

  // The card of a material and tier. A tier past the end gives the last card and a negative
  // one the first; a material outside 0..3 gives a new, empty card.
  static ItemCard GetItem(int machineIndex, int itemIndex);
  // The highest tier of the material (list length minus 1); 0 outside 0..3.
  static int GetLastTierIndex(int machineIndex);
  // How many tiers of the material count as discoverable; 0 outside 0..3.
  static int GetLastItemIndex(int _machineIndex);
  static double ReturnItemSaleValue(int _material, int _tier);
  static float ReturnItemProductionTime(int _material, int _tier);
  // Badge 0 before the Copper machine's unlock level, 1 from it, 2 from Gold's, 3 from Diamond's.
  static std::string GetPlayerBadge(int _level);

  // Refreshes basePrice, sellPrice and productionRate of every card from itemData10.json, in
  // the static lists and in the scene lists of `_scene` when one is given. Names and pictures
  // stay. Nothing changes unless the whole file is good.
  static void LoadGameData(ItemData* _scene = nullptr);
  // Reads item data text: a JSON array of at least 103 objects, each with numeric basePrice
  // and sellPrice (finite, not negative) and productionRate (finite, above 0); `_rows` gets the
  // first 104 (or the 103 a shorter file has). Other fields and rows are ignored. On failure
  // `_error` says what is wrong and `_rows` is left alone.
  static bool ParseItemData(const std::string& _text, std::vector<ItemNumbers>& _rows,
                            std::string& _error);

  // The catalogue as shipped: cards with names and pictures, per material.
  static const std::array<std::vector<ItemCard>, 4>& BuiltInCatalogue();
  // Back to the built-in catalogue and pictures.
  static void ResetForTests();

 private:
  static std::vector<ItemCard>* StaticList(int _material);
  std::vector<ItemCard>* EditorList(int _material);
};

}  // namespace mm
