// The one list of resettable static state: whatever a test leaves in the game's statics is
// gone after ResetAll, because each piece joined the list where it is defined.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Currency.h"
#include "core/SceneContext.h"
#include "platform/runtime/StaticState.h"
#include "progression/PlayerStats.h"
#include "rewards/QuestManager.h"
#include "tutorial/TutorialGuide.h"

namespace mm {
namespace {

int heard = 0;
void Hear(int, int, double) { ++heard; }

TEST(StaticStateTest, ResetAllClearsBalancesStatisticsListenersAndInstances) {
  Currency::currentCash = 123;
  Currency::AddCashEarnedListener(Currency::OnCashEarned::Of(&QuestManager::OnCashEarned));
  PlayerStats::playerLevel = 9;
  // The quest listeners and the tutorial guide live in a scene's context, not in statics:
  // a context outside any running scene is heard by nobody once the statics are reset.
  SceneContext elsewhere;
  QuestManager::AddQuestEvent(elsewhere, QuestManager::QuestProgressEvent::Of(&Hear));

  StaticState::ResetAll();

  EXPECT_EQ(Currency::currentCash, 0);
  EXPECT_EQ(PlayerStats::playerLevel, 1);
  EXPECT_EQ(SceneContext::FindActive<TutorialGuide>(), nullptr);
  heard = 0;
  QuestManager::QuestProgressEventTrigger(SceneContext::Active(), 1, 1, 1);
  Currency::onCashEarnedEvent.Invoke(5);
  EXPECT_EQ(heard, 0) << "a listener survived the reset";

  std::set<std::string> names;
  for (std::size_t i = 0; i < StaticState::Count(); ++i) names.insert(StaticState::NameAt(i));
  for (const char* expected : {"Currency::ResetForTests", "PlayerStats::ResetForTests"})
    EXPECT_TRUE(names.count(expected)) << expected;
}

}  // namespace
}  // namespace mm
