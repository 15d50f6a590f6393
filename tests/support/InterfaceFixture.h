// InterfaceTest: the main scene's interface as the game builds it (menus, pop-ups, the
// navigation bar, settings, notifications, the new item panel), over a game manager and an
// event queue, on the headless engine with recording service doubles. Frames are driven by
// hand; taps go where a player's finger would, at the named object's screen position.
#pragma once
#include <functional>

#include <string>

#include "app/GameManager.h"
#include "app/SceneIndex.h"
#include "cli/Script.h"
#include "core/EventQueue.h"
#include "core/SceneContext.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "rewards/RewardGrants.h"
#include "scenes/MainInterface.h"
#include "scenes/MainSceneLinks.h"
#include "support/PlayerInputFixture.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"

namespace mm {

class InterfaceTest : public PlayerInputTest {
 protected:
  void SetUp() override { Build(); }

  // Builds the scene as a scene load does: components wake once everything exists.
  void Build() {
    Scene& scene = engine().CreateScene(kMainSceneName, kMainSceneIndex);
    scene.SetStaging(true);
    GameObject* managers = scene.CreateObject("GameManager");
    managers->AddComponent<GameManager>();
    managers->AddComponent<EventQueue>();
    BuildMainInterface(scene);
    AddToScene(scene);
    ConnectInterfaceLinks(scene);
    ConnectRewardLinks(scene);
    if (offlinePrice_) ConnectOfflinePrice(scene);
    scene.ActivateStaged();
    engine().Frame(FRAME);
  }
  // What a test builds beside the interface, before the scene wakes.
  virtual void AddToScene(Scene& /*_scene*/) {}

  Scene& scene() { return *engine().activeScene(); }
  SceneContext& context() { return SceneContext::Of(scene()); }
  // The offline earnings' price of play time, as the quests and offers read it: connected on
  // this scene and on every scene a later Build makes (a restart keeps the same game).
  void SetOfflinePrice(std::function<double(double)> _price) {
    offlinePrice_ = std::move(_price);
    ConnectOfflinePrice(scene());
  }
  UIMain& ui() { return *context().Find<UIMain>(); }
  PanelOpener* Menu(MenuIndex _index) { return ui().menuOpeners.at(size_t(_index)); }
  PanelOpener* Popup(const std::string& _body) {
    for (PanelOpener* p : ui().popupOpeners)
      if (p->panelTransform && p->panelTransform->name == _body) return p;
    return nullptr;
  }
  std::vector<std::string> OpenMenus() {
    std::vector<std::string> out;
    for (PanelOpener* p : ui().menuOpeners)
      if (p->IsOpen()) out.push_back(p->panelTransform->name);
    return out;
  }

 private:
  void ConnectOfflinePrice(Scene& _scene) {
    SceneContext::Of(_scene).Links<RewardGrants>().grabOfflineEarningsAmount.Connect(
        [this](double _seconds) { return offlinePrice_(_seconds); });
  }
  std::function<double(double)> offlinePrice_;
};

}  // namespace mm
