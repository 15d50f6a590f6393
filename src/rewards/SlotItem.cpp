// SlotItem: showing an icon. See SlotItem.h.
#include "rewards/SlotItem.h"

#include "platform/ui/UI.h"

namespace mm {

void SlotItem::SetupItem(const SlotItemData& _slotItems) {
  slotItemData = _slotItems;
  if (itemSprite) itemSprite->picture = _slotItems.sprite;
}

void SlotItem::OnCloned(const CloneMap& _map) { itemSprite = _map.Remap(itemSprite); }

}  // namespace mm
