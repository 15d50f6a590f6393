// ShopManager: card lists of one catalogue. See the header.
#include "merge/ShopManager.h"

#include "core/GameEvents.h"
#include "core/SaveData.h"
#include "merge/ShopItem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace mm {

// Builds the cards of one catalogue under a list and records what is bought. SetupShop chooses the
// entries and their rows, the two Draw methods place the card that MakeCard clones and fills, and
// BoughtItem raises the buy event and, for a boostShop, marks the card and rebuilds the list. The
// marks are kept per shop type under one save key, written by BoughtItem and read by IsBought, so
// both must build it here: ShopUpgrades gives "shop_unlocks_4".
std::string ShopManager::ShopUnlocksKey(Shop _shop) {
  return "shop_unlocks_" + std::to_string(static_cast<int>(_shop));
}

bool ShopManager::IsBought(int _index) const {
  const std::string key = ShopUnlocksKey(shopType);
  return SaveData::SaveGetSplitStringValueNoTimes(SaveData::SaveGetString(key), _index, 1) == 1;
}

void ShopManager::OnCloned(const CloneMap& _map) {
  scrollViewContent = _map.Remap(scrollViewContent);
  cardTemplate = _map.Remap(cardTemplate);
}

void ShopManager::SetupShop(GameObject* _content) {
  if (!_content) return;
  const int count = static_cast<int>(shopItemData.size());
  auto* rect = _content->GetComponent<RectTransform>();
  if (!boostShop) {
    for (int i = 0; i < count; ++i) DrawShopItem(i, i, _content, 0);
    // Four cards make the content 1240 high.
    if (rect) rect->sizeDelta.y = CARD_HEIGHT * static_cast<float>(count);
    return;
  }
  // Upgrade chains: a card shows once the one before it is bought, and goes once bought.
  int shown = 0;
  for (int i = 0; i < count; ++i) {
    if (IsBought(i)) continue;
    // The i > 0 test keeps position -1 from being read; it also means that an entry 0 with the
    // flag set is not shown.
    const bool previousBought = i > 0 && IsBought(i - 1);
    if (shopItemData[static_cast<size_t>(i)].RequiresPreviousBought && !previousBought) continue;
    // Rows count from 1 here and only for cards really drawn, so bought or waiting entries leave
    // no gap.
    DrawShopItemLarge(i, ++shown, _content, 0);
  }
  // The height goes to the content's grandparent, not the content: four shown cards give 1210 + 4
  // * 310 = 2450.
  GameObject* grand = _content->parent() ? _content->parent()->parent() : nullptr;
  if (auto* g = grand ? grand->GetComponent<RectTransform>() : nullptr)
    g->sizeDelta.y = UPGRADE_LIST_BASE_HEIGHT + CARD_HEIGHT * static_cast<float>(shown);
}

ShopItem* ShopManager::MakeCard(int _index, GameObject* _content, int _state) {
  if (!cardTemplate || _index < 0 || _index >= static_cast<int>(shopItemData.size()))
    return nullptr;
  GameObject* card = scene()->Instantiate(*cardTemplate, _content);
  card->name = "Card " + std::to_string(_index);
  card->SetActive(true);
  card->transform.localScale = Vec3::One();
  // The ShopItem sits on the card's first child, which is why both Draw methods go back to its
  // parent to place the card.
  ShopItem* item = card->childCount() > 0 ? card->GetChild(0)->GetComponent<ShopItem>() : nullptr;
  if (item) item->SetupItem(shopItemData[static_cast<size_t>(_index)], this, _index, _state);
  return item;
}

ShopItem* ShopManager::DrawShopItem(int _index, int _yOffset, GameObject* _content, int _state) {
  ShopItem* item = MakeCard(_index, _content, _state);
  if (!item) return nullptr;
  GameObject* card = item->gameObject()->parent();
  if (auto* rect = card->GetComponent<RectTransform>()) {
    // Rows hang from the top of the content, one card height apart.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, CARD_HEIGHT};
    // Offsets run downwards from the top pivot: row 0 is at 0, row 2 at -620.
    rect->anchoredPosition = {0, -CARD_HEIGHT * static_cast<float>(_yOffset)};
  }
  if (card->childCount() > 0)
    if (auto* bg = card->GetChild(0)->GetComponent<Image>()) bg->color = tileColor;
  return item;
}

ShopItem* ShopManager::DrawShopItemLarge(int _index, int _yOffset, GameObject* _content,
                                         int _state) {
  ShopItem* item = MakeCard(_index, _content, _state);
  if (!item) return nullptr;
  item->gameObject()->parent()->transform.localPosition = {
      // Row 1 lands at 0 and row 2 at -300, so the row passed in must start at 1.
      0, LARGE_CARD_STEP - LARGE_CARD_STEP * static_cast<float>(_yOffset), 0};
  return item;
}

void ShopManager::RefreshShopDisplay() {
  GameObject* content = scrollViewContent;
  if (!content) return;
  // SetupShop adds a new card for each entry it draws and reuses none, so the old ones must go.
  for (const auto& child : content->children()) scene()->Destroy(child.get());
  SetupShop(content);
}

void ShopManager::BoughtItem(int _index) {
  GameEvents::Of(*this).ShopBuyEventTrigger(_index);
  if (!boostShop) return;
  // The mark must be stored before the refresh, because SetupShop reads it to drop this card and
  // let the next one in.
  SaveData::SaveSetSplitStringValueNoTimes(_index, 1, ShopUnlocksKey(shopType), 1);
  RefreshShopDisplay();
}

}  // namespace mm
