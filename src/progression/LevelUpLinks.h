// LevelUpLinks: what the level-up panel asks of the parts above progression: the merge board,
// the floor's effects, the factory shop and the tutorial starter. The scene connects them to
// whatever holds those parts at the moment of the call.
// Owns: the links. Relies on: SceneContext.
#pragma once
#include "core/SceneContext.h"

namespace mm {

struct LevelUpLinks : LinkTable {
  // The merge board drops a drag in progress (MergeController::CancelNextRelease).
  Link<void()> cancelUpEvent{this, "levelUp.cancelUpEvent"};
  // The cloud effect over the machine a level opens.
  Link<void(int)> cloud{this, "levelUp.cloud"};
  // The tutorial the level selects, asked of the TutorialGuide (RequestTutorial).
  Link<void(int)> activateTutorial{this, "levelUp.activateTutorial"};
  // The factory shop: whether a level is one of its ShopUpgradeIds (false announces no new
  // look), its picture index for a level (GetSpriteIndex) and its ChangeAppearance.
  Link<bool(int)> isShopUpgradeLevel{this, "levelUp.isShopUpgradeLevel"};
  Link<int(int)> shopSpriteIndex{this, "levelUp.shopSpriteIndex"};
  Link<void()> changeShopAppearance{this, "levelUp.changeShopAppearance"};
};

}  // namespace mm
