// The splash scene's links. See SplashSceneLinks.h.
#include "scenes/SplashSceneLinks.h"

#include "core/SceneContext.h"
#include "merge/UpgradesUI.h"
#include "platform/scene/Scene.h"
#include "progression/StatsLinks.h"

namespace mm {

void ConnectSplashSceneLinks(Scene& _scene) {
  SceneContext& context = SceneContext::Of(_scene);
  // Each bought upgrade turns into its multiplier while the statistics load.
  context.Links<StatsLinks>().upgradesBuyEvent.Connect(
      [](int _index) { UpgradesUI::UpgradesBuyEvent(_index); });
}

}  // namespace mm
