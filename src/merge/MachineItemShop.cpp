// MergeMachine, the item shop's delivery: a bought item lands boxed in the first free cell
// and is saved with its payment; every purchase counts toward the shop's advert offer and
// toward the multi-drop offer.
#include <algorithm>

#include "core/DesignEvents.h"
#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "merge/ControllerLinks.h"
#include "merge/Item.h"
#include "merge/MergeLinks.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "platform/scene/GameObject.h"
#include "progression/PlayerStats.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialIds.h"

namespace mm {

namespace {
constexpr const char* BOUGHT_INDEX_KEY = "player_merge_bought_index";
constexpr int MULTI_DROP_PLAYER_LEVEL = 5;

int MultiDropAmount(int _levelsAbove) {
  if (_levelsAbove <= 4) return 4;
  if (_levelsAbove <= 8) return 8;
  return 16;
}
}  // namespace

void MergeMachine::GenerateNewItemShop(int _itemTier) {
  if (PlayerStats::showAdvertButtonShop && itemBoughtFromAd) {
    PlayerStats::showAdvertButtonShop = false;
    itemBoughtFromAd = false;
    GiveMultiDrop(_itemTier, 1);
    ShowProgress(false);
    return;
  }

  const int free = ReturnFreeSlot();
  if (free >= 0) {
    const Wrapper wrapper = TutorialGuide::IsTutorialComponentDisabled(*this, tutorial::UNBOX)
                                ? Wrapper::None
                                : Wrapper::Box;
    Item* item = MakeItem(_itemTier, wrapper, Prestige(), gameObject()->position());
    MergeSlot* slot = slots[static_cast<size_t>(free)];
    slot->SetItem(item);
    if (interfaceOpen)
      slot->BounceItemIn();
    else
      slot->HideItems();
    RefreshSaveData();
  } else {
    // Paid for but no room (a drop landed first): it waits in the drop queue, never lost.
    GiveMultiDrop(_itemTier, 1);
  }

  if (!PlayerStats::showAdvertButtonShop) {
    PlayerStats::showAdvertButtonCounter += 1;
    if (PlayerStats::showAdvertButtonCounter >= GameConstants::SHOP_RV_AMOUNT) {
      PlayerStats::showAdvertButtonShop = true;
      SendDesignEvent("Monetisation: Merge Machine advert in shop offerd");
      PlayerStats::showAdvertButtonCounter = 0;
    }
  }

  int c = std::max(0, SaveData::SaveGetInt(BOUGHT_INDEX_KEY)) + 1;
  const auto& multiDrop = SceneContext::Of(*this).Links<ControllerLinks>().setupMultiDrop;
  // The offer needs its panel; until one exists the purchases keep counting toward it.
  if (c >= GameConstants::MULTI_DROP_AMOUNT &&
      PlayerStats::playerLevel >= MULTI_DROP_PLAYER_LEVEL && multiDrop.connected()) {
    const int d = std::max(0, machineLevel - _itemTier);
    multiDrop(MultiDropAmount(d), machineID, _itemTier, false, this);
    c = 0;
  }
  SaveData::SaveSet(BOUGHT_INDEX_KEY, c);

  ShowProgress(false);
}

}  // namespace mm
