// StatsTest: a CoreTest with a new save, a quest ear that records every progress report, and
// stand-ins for the production lines, so the statistics sheet can be driven without the merge
// machines. `AddStatsComponent` puts the sheet into a scene whose frames the test runs.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/scene/Scene.h"
#include "progression/PlayerStats.h"
#include "progression/ProductionLine.h"
#include "rewards/QuestManager.h"
#include "support/CoreFixture.h"

namespace mm {

// A production line with set answers.
struct FakeLine : ProductionLine {
  int levelRequirement = 1;
  int machineLevel = 0;
  int directBuyIndex = 0;
  std::vector<int> tiers;
  int LineLevelRequirement() const override { return levelRequirement; }
  int LineMachineLevel() const override { return machineLevel; }
  void LineTiersInProduction(std::vector<int>& _out) const override {
    _out.insert(_out.end(), tiers.begin(), tiers.end());
  }
  int LineDirectBuyIndex() const override { return directBuyIndex; }
};

struct QuestReport {
  int type;
  int quest;
  double amount;
  bool operator==(const QuestReport&) const = default;
};

class StatsTest : public CoreTest {
 protected:
  StatsTest() {
    SaveData::FirstTimeSetup();
    NewScene("MainScene");
  }

  // The scene a test plays in. Quest reports go to the running scene, so the test listens
  // there, and again on each scene it makes.
  Scene& NewScene(const char* _name) {
    Scene& scene = engine().CreateScene(_name);
    QuestManager::AddQuestEvent(SceneContext::Of(scene),
                                QuestManager::QuestProgressEvent::Of(this, &StatsTest::OnQuest));
    return scene;
  }

  void OnQuest(int _type, int _quest, double _amount) {
    quests.push_back({_type, _quest, _amount});
  }

  // Lines registered under materials 0..n-1 in the running scene's directory, all unlocked
  // from level 1.
  void RegisterLines(int _count) {
    SceneContext& context = *SceneContext::Active();
    for (int m = 0; m < _count; ++m) ProductionLine::Register(context, m, &lines[m]);
  }

  PlayerStats* AddStatsComponent() {
    Scene& scene = NewScene("MainScene");
    return scene.CreateObject("PlayerStats")->AddComponent<PlayerStats>();
  }

  std::vector<QuestReport> quests;
  FakeLine lines[4];
};

}  // namespace mm
