// MainSceneTest: a ShopTest that plays the whole main scene headless — the real merge machines
// on the floor's layout, feeding and fed by the real belts — with both ownership checks after
// every frame (the floor's: one holder per good, none lying about unheld; the boards': one
// owner per item), and scripts of taps and drags played as a player would.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cli/Script.h"
#include "core/SceneContext.h"
#include "factory/FloorInvariants.h"
#include "factory/ShopFixture.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeMachine.h"
#include "platform/time/Time.h"
#include "progression/StatsLinks.h"
#include "scenes/MainScene.h"
#include "ui/UIMain.h"

namespace mm {

class MainSceneTest : public ShopTest {
 protected:
  MainSceneTest() { PlayerStats::SetupPlayerStats(); }

  // The fixture's own scene (and its interface) goes; the main scene brings its own.
  Scene& NewMainScene() {
    Scene& s = engine().CreateScene("MainScene");
    Listen(s);
    BuildMainScene(s);
    if (batteryBoost) SceneContext::Of(s).Links<StatsLinks>().batteryBoostOn.Connect(batteryBoost);
    engine().Frame(0);
    ui = SceneContext::FindActive<UIMain>();
    main_ = &s;
    return s;
  }
  Scene& main() { return *main_; }
  // A system of the main scene, through its context.
  template <class T>
  T* Find() {
    return SceneContext::Of(*main_).Find<T>();
  }
  // The battery's boost for the main scenes this test builds, connected before their first
  // frame (the scene itself has no battery yet).
  bool (*batteryBoost)() = nullptr;

  // Empty when every good and item has exactly one owner; otherwise the first fault.
  std::string Ownership() {
    std::string fault = FloorInvariants::Check(*main_);
    if (MachineAccessPoint* access = Find<MachineAccessPoint>(); fault.empty() && access)
      fault = access->CheckInvariants();
    return fault;
  }

  // One frame, then the ownership checks.
  void Step() {
    engine().Frame(1.0 / 30);
    ASSERT_EQ(Ownership(), "") << "at frame " << Time::frameCount();
  }
  void Run(double _seconds) {
    const int frames = static_cast<int>(_seconds * 30.0 + 0.5);
    for (int i = 0; i < frames && !HasFatalFailure(); ++i) Step();
  }

  // Plays a script of taps and drags, its times counted from now, for `_seconds`.
  void Play(const std::string& _script, double _seconds) {
    std::string error;
    auto lines = ParseScript(_script, error);
    ASSERT_TRUE(lines) << error;
    for (ScriptLine& l : *lines) l.time += engine().time().time;
    ScriptPlayer player(std::move(*lines));
    const double end = engine().time().time + _seconds;
    while (engine().time().time < end) {
      ASSERT_TRUE(player.Apply(engine(), error)) << error;
      Step();
      if (HasFatalFailure()) return;
    }
  }

  template <class T>
  T* Named(const std::string& _name) {
    GameObject* o = main_->Find(_name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  MergeMachine* Machine(int _m) { return Find<MachineAccessPoint>()->machines[_m]; }

 private:
  Scene* main_ = nullptr;
};

}  // namespace mm
