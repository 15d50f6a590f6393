// ShopInterface: list building over the catalogues. See the header.
#include "merge/ShopInterface.h"

#include <string_view>

#include "merge/ShopItem.h"
#include "merge/ShopManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace mm {

// Fills one shared list content from whichever catalogue is opened, and answers lookups by
// catalogue index or by place in the list. Opening hides the old cards and queues their
// destruction before the manager builds new ones, so both lists can share the content until the
// frame ends. CardAt therefore skips hidden and destroyed children. Cloning passes the content and
// manager links through the clone map.
void ShopInterface::OnCloned(const CloneMap& _map) {
  scrollViewContent = _map.Remap(scrollViewContent);
  for (auto*& m : shopManagers) m = _map.Remap(m);
}

// An invalid index or missing content returns before anything is removed, so the current list
// stays as it was.
void ShopInterface::OpenShop(int _index) {
  if (_index < 0 || _index >= static_cast<int>(shopManagers.size()) || !shopManagers[_index])
    return;
  GameObject* content = scrollViewContent;
  if (!content) return;
  // Cards leave at the end of the frame; they are hidden now so that nothing finds two lists.
  for (const auto& child : content->children()) {
    if (child->name == KEEP_CHILD_NAME || child->destroyed()) continue;
    child->SetActive(false);
    scene()->Destroy(child.get());
  }
  ShopManager* manager = shopManagers[static_cast<size_t>(_index)];
  manager->scrollViewContent = content;
  manager->SetupShop(content);
  if (shopManagers.size() > 1 && gameObject()->childCount() > 0) {
    GameObject* first = gameObject()->GetChild(0);
    // Each colour list may be shorter than the catalogue list; an index beyond its end keeps the
    // colour shown last.
    if (_index < static_cast<int>(popUpBgColors.size()))
      if (auto* bg = first->GetComponent<Image>()) bg->color = popUpBgColors[_index];
    if (_index < static_cast<int>(bgColorFrames.size()))
      // The frame behind the list: child 1 of the first child of the background.
      if (GameObject* panel = first->childCount() > 0 ? first->GetChild(0) : nullptr)
        if (GameObject* frame = panel->childCount() > 1 ? panel->GetChild(1) : nullptr)
          if (auto* img = frame->GetComponent<Image>()) img->color = bgColorFrames[_index];
  }
}

// Returns a copy, so changing the result leaves the catalogue untouched.
ShopItemData ShopInterface::GrabShopData(int _shopID, int _itemID) const {
  if (_shopID < 0 || _shopID >= static_cast<int>(shopManagers.size()) || !shopManagers[_shopID])
    return {};
  const auto& data = shopManagers[static_cast<size_t>(_shopID)]->shopItemData;
  if (_itemID < 0 || _itemID >= static_cast<int>(data.size())) return {};
  return data[static_cast<size_t>(_itemID)];
}

ShopItem* ShopInterface::CardAt(int _position) const {
  if (!scrollViewContent) return nullptr;
  int k = 0;
  for (const auto& child : scrollViewContent->children()) {
    if (child->destroyed() || !child->activeSelf() || child->name == KEEP_CHILD_NAME) continue;
    // Only countable cards advance k: for position 1 the first card compares 0 and is passed over,
    // and the second compares 1 and matches.
    if (k++ != _position) continue;
    return child->childCount() > 0 ? child->GetChild(0)->GetComponent<ShopItem>() : nullptr;
  }
  return nullptr;
}

}  // namespace mm
