// SlotItem: one icon of the slot machine — a prize icon, a reel's filler icon, or a reel cell
// showing one of them. The cells of the reels carry this component and change what they show
// as they wrap; the icon lists themselves are plain data (SlotItemData).
// Owns: nothing (its picture belongs to its object). Relies on: the interface's Image.
#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace mm {

class Image;

struct SlotItemData {
  std::string sprite;  // the icon's picture id
  bool operator==(const SlotItemData&) const = default;
};

class SlotItem : public ComponentT<SlotItem> {
 public:
  SlotItemData slotItemData;
  Image* itemSprite = nullptr;  // the picture that shows it

  // Takes the other icon's data and shows its picture.
  void SetupItem(const SlotItemData& _slotItems);

  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "SlotItem"; }
};

}  // namespace mm
