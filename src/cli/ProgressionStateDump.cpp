// The level-up and offline-earnings sections of the state dump. See ProgressionStateDump.h.
#include "cli/ProgressionStateDump.h"

#include "cli/StateDump.h"
#include "core/EventQueue.h"
#include "core/SceneContext.h"
#include "progression/LevelUpPanel.h"
#include "progression/OfflineEarnings.h"
#include "progression/OfflineEarningsUI.h"

namespace mm {

// Registers two functions that capture nothing and look up the active scene whenever they run, so
// registering needs no scene to exist yet.
void RegisterProgressionStateDump() {
  StateDump::Register("offline", [] {
    const SceneContext* context = SceneContext::Active();
    OfflineEarnings* offline = context ? context->Find<OfflineEarnings>() : nullptr;
    // No scene, no OfflineEarnings in it and no current offer all give null. The explicit
    // nlohmann::json matters: a lambda without a stated return type needs the same type from each
    // return.
    if (!offline || !offline->CurrentOffer()) return nlohmann::json(nullptr);
    const OfflineOffer& o = *offline->CurrentOffer();
    return nlohmann::json{
        {"seconds", o.seconds},
        {"amount", o.amount},
        {"advertMultiple", o.multiple},
        {"amountWithAdvert", o.AmountWithAdvert()},
        {"maxReached", o.seconds >= offline->maxTimer},
        {"showing",
         context->Find<OfflineEarningsUI>() && context->Find<OfflineEarningsUI>()->IsShowing()},
    };
  });
  StateDump::Register("levelUp", [] {
    const SceneContext* context = SceneContext::Active();
    LevelUpPanel* panel = context ? context->Find<LevelUpPanel>() : nullptr;
    if (!panel) return nlohmann::json(nullptr);
    // The values are read from the panel whether or not it is showing, so "showing" says how to
    // take the rest. Without a held reward "milestoneGems" is 0, and without an event queue
    // "queue" is 0.
    return nlohmann::json{
        {"showing", panel->IsShowing()},
        {"level", panel->newLevel},
        {"closeUnlocked", panel->CanClose()},
        {"milestoneGems", panel->cashedReward ? panel->cashedReward->Amount() : 0.0},
        {"barFill", panel->barFill},
        {"newStoreShowing", panel->IsNewStoreShowing()},
        {"queue", SceneContext::FindActive<EventQueue>()
                      ? SceneContext::FindActive<EventQueue>()->CurrentSize()
                      : 0},
    };
  });
}

}  // namespace mm
