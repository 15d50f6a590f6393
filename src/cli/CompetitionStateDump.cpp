// The rivals league in the state dump. See the header.
#include "cli/CompetitionStateDump.h"

#include <string>
#include <vector>

#include "cli/StateDump.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "rewards/CompetitionManager.h"

namespace mm {

namespace {
nlohmann::json CompetitionSection() {
  // Found among the scene's components: its drawer may never have been opened yet.
  const CompetitionManager* league = nullptr;
  if (Scene* scene = Engine::Current()->activeScene())
    scene->ForEachComponent([&league](Component& _c) {
      auto* found = dynamic_cast<CompetitionManager*>(&_c);
      if (found && !found->destroyed() && !league) league = found;
    });
  if (!league) return nlohmann::json{{"present", false}};
  const std::vector<CompetitionManager::Standing> board = league->Standings();
  const auto entry = [&](size_t _at) -> nlohmann::json {
    if (_at >= board.size()) return nullptr;
    const Competition& c = league->competitions[size_t(board[_at].entry)];
    return {{"rank", board[_at].rank}, {"name", c.name}, {"earnings", board[_at].earnings}};
  };
  nlohmann::json out{{"present", true},  {"entries", board.size()},
                     {"rank", 0},        {"earnings", CompetitionManager::PlayerEarnings()},
                     {"above", nullptr}, {"below", nullptr}};
  for (size_t i = 0; i < board.size(); ++i)
    if (league->competitions[size_t(board[i].entry)].isPlayer) {
      out["rank"] = board[i].rank;
      if (i > 0) out["above"] = entry(i - 1);
      out["below"] = entry(i + 1);
    }
  // What the drawer showed when it was last worked out, and where its list stands.
  const GameObject* content = league->competitionCardParent;
  const RectTransform* list = content ? content->GetComponent<RectTransform>() : nullptr;
  out["shownRank"] = league->PlayerRank();
  out["open"] = league->updated;
  out["normalizePosition"] = league->normalizePosition;
  out["listOffset"] = list ? list->anchoredPosition.y : 0.0f;
  return out;
}
}  // namespace

void RegisterCompetitionStateDump() { StateDump::Register("competition", CompetitionSection); }

}  // namespace mm
