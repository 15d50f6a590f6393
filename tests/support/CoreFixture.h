// CoreTest: a fixture for the persistent-state code. Each test gets a fresh Engine with an
// in-memory preferences store, a scripted clock at a fixed local time (UTC+1) and recording
// service doubles, and every piece of static game state reset before and after (through the
// one list that static state joins where it is defined).
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/runtime/StaticState.h"
#include "platform/services/ErrorLog.h"
#include "platform/services/TestDoubles.h"
#include "platform/time/Clock.h"
#include "progression/PlayerStats.h"
#include "rewards/QuestManager.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

class CoreTest : public ::testing::Test {
 protected:
  static constexpr int UTC_OFFSET_MINUTES = 60;

  CoreTest() {
    ResetStatics();
    EngineConfig config;
    auto clock = std::make_unique<ScriptedClock>(DateTime::FromCivil(2026, 3, 14, 9, 30, 0),
                                                 UTC_OFFSET_MINUTES);
    // Taken before the move below, which leaves the local pointer empty.
    clock_ = clock.get();
    config.clock = std::move(clock);
    config.services = MakeTestServices(&doubles_);
    engine_ = std::make_unique<Engine>(std::move(config));
  }
  ~CoreTest() override {
    // The engine goes first, so any of these statics that its teardown changes are reset too.
    engine_.reset();
    ResetStatics();
  }

  // Every piece of static game state joins one list where it is defined.
  static void ResetStatics() { StaticState::ResetAll(); }

  Engine& engine() { return *engine_; }
  PreferencesStore& store() { return engine_->prefs(); }
  ScriptedClock& clock() { return *clock_; }
  RecordingAnalytics& analytics() { return *doubles_.analytics; }
  TestDoubles& doubles() { return doubles_; }

  // Error events sent so far, in order.
  std::vector<std::string> ErrorMessages() const {
    std::vector<std::string> out;
    for (const auto& e : doubles_.analytics->events)
      if (e.kind == AnalyticsEvent::Kind::Error) out.push_back(e.message);
    return out;
  }

  // Every key of the store with its value, for before-and-after comparisons.
  std::map<std::string, PrefValue> Snapshot() {
    std::map<std::string, PrefValue> out;
    for (const auto& [key, kind] : store().Keys()) {
      // Each key is read with the getter of its own kind. There is no default case, so a new kind
      // must be added here or its keys would be missing from the snapshot.
      switch (kind) {
        case PrefKind::Int: out[key] = store().GetInt(key, 0); break;
        case PrefKind::Float: out[key] = store().GetFloat(key, 0); break;
        case PrefKind::Double: out[key] = store().GetDouble(key, 0); break;
        case PrefKind::String: out[key] = store().GetString(key, ""); break;
      }
    }
    return out;
  }

 private:
  TestDoubles doubles_;
  ScriptedClock* clock_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

}  // namespace mm
