// Quests and pop-ups in the state dump. See RewardStateDump.h.
#include "cli/RewardStateDump.h"

#include <nlohmann/json.hpp>

#include "cli/GameStateDump.h"
#include "cli/StateDump.h"
#include "core/EventQueue.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/Quest.h"
#include "rewards/QuestCards.h"
#include "rewards/QuestManager.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"

namespace mm {

namespace {

// Keeps the order of the given list and skips null entries, so a position in the output may differ
// from the position in the list. `_daily` must match the list passed in, since it picks which
// claimed lookup is asked.
nlohmann::json QuestList(const std::vector<Quest*>& _quests, bool _daily) {
  nlohmann::json out = nlohmann::json::array();
  for (const Quest* q : _quests) {
    if (!q) continue;
    // "claimed" is looked up in QuestManager by quest ID, while "claimPending" comes from the
    // Quest object itself, so the dump can show the two disagreeing.
    const bool claimed = _daily ? QuestManager::DailyClaimed(q->questID)
                                : QuestManager::AchievementClaimed(q->questID);
    out.push_back({{"id", q->questID},
                   {"title", q->questText},
                   {"progress", q->Curr()},
                   {"goal", q->total},
                   {"completed", q->Completed()},
                   {"claimed", claimed},
                   {"claimPending", q->claimPending},
                   {"shown", !q->Hidden()},
                   {"reward", QuestCards::RewardTypeName(q->rewardToGive)},
                   {"amount", q->rewardAmount}});
  }
  return out;
}

// The component a queued action calls, by its type name ("ClaimPanelUI").
std::string ActionOwner(const Action& _action) {
  // Stays "unknown" without an engine or an active scene, and when the action's target is no
  // component of that scene.
  std::string name = "unknown";
  Engine* engine = Engine::Current();
  Scene* scene = engine ? engine->activeScene() : nullptr;
  if (!scene) return name;
  // The cast to const void* yields the address of the whole object, whichever base `_c` refers to,
  // so the comparison also holds for a component with several bases.
  scene->ForEachComponent([&](Component& _c) {
    if (dynamic_cast<const void*>(&_c) == _action.target()) name = _c.TypeName();
  });
  return name;
}

}  // namespace

void RegisterRewardStateDump() {
  StateDump::Register("quests", [] {
    QuestManager* m = SceneContext::FindActive<QuestManager>();
    if (!m) return nlohmann::json(nullptr);
    // Each list goes with its own flag: true for the daily quests, false for the achievements.
    // Swapped, the claimed flags would be looked up in the wrong place.
    return nlohmann::json{{"daily", QuestList(m->dailyQuests, true)},
                          {"achievements", QuestList(m->achievements, false)},
                          {"lastOpen", SaveData::SaveGetString(QuestManager::LAST_OPEN_KEY)}};
  });
  StateDump::Register("popups", [] {
    // Stays null when no pop-up is on show. Otherwise the first one PopupsOnShow yields is named,
    // and the loop ends there.
    nlohmann::json open = nullptr;
    if (UIMain* ui = SceneContext::FindActive<UIMain>())
      for (PanelOpener* p : PopupsOnShow(*ui)) {
        // An opener without a panel transform is named by its own game object.
        open = p->panelTransform ? p->panelTransform->name : p->gameObject()->name;
        break;
      }
    // Starts as an empty array, as `claims` does below, so a scene without the queue or the claim
    // panel gives [] and a reader can loop over it without a null check.
    nlohmann::json queue = nlohmann::json::array();
    if (EventQueue* q = SceneContext::FindActive<EventQueue>())
      for (const Action& a : q->actions) queue.push_back(ActionOwner(a));
    nlohmann::json claims = nlohmann::json::array();
    if (ClaimPanelUI* c = SceneContext::FindActive<ClaimPanelUI>())
      for (const Reward& r : c->PendingRewards())
        claims.push_back({{"type", QuestCards::RewardTypeName(r.Type())},
                          {"amount", r.Amount()},
                          {"text", r.AmountText()}});
    return nlohmann::json{{"open", open}, {"queue", queue}, {"claims", claims}};
  });
}

}  // namespace mm
