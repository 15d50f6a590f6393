// Game sections of the state dump: which screen is up and the persistent state behind it.
#include "cli/GameStateDump.h"

#include "app/SceneIndex.h"
#include "app/SplashScreen.h"
#include "cli/StateDump.h"
#include "core/Currency.h"
#include "core/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "rewards/NotificationSystem.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
// Names of the open panels of a folder: the body's name ("Settings", "Shop").
nlohmann::json OpenPanels(const std::vector<PanelOpener*>& _openers) {
  nlohmann::json out = nlohmann::json::array();
  for (PanelOpener* p : _openers)
    if (p->IsOpen())
      out.push_back(p->panelTransform ? p->panelTransform->name : p->gameObject()->name);
  return out;
}
}  // namespace

void RegisterGameStateDump() {
  StateDump::Register("interface", [] {
    UIMain* ui = UIMain::instance;
    if (!ui) return nlohmann::json(nullptr);
    return nlohmann::json{
        {"menus", OpenPanels(ui->menuOpeners)},
        {"popups", OpenPanels(ui->popupOpeners)},
        {"anyOpen", ui->IsAnyInterfaceOpen()},
    };
  });
  StateDump::Register("notifications", [] {
    NotificationSystem* n = NotificationSystem::instance;
    return n ? nlohmann::json(n->shownMessages) : nlohmann::json::array();
  });
  // Every text a player can see now: active, not faded out, not shrunk to nothing.
  StateDump::Register("texts", [] {
    nlohmann::json out = nlohmann::json::array();
    Scene* scene = Engine::Current()->activeScene();
    if (!scene) return out;
    WalkInterface(*scene, [&out](const InterfaceNode& _node) {
      const Text* t = _node.text;
      if (!t || t->text.empty() || _node.alpha * t->color.a <= 0.01f) return;
      if (_node.screenRect.width <= 0.5f || _node.screenRect.height <= 0.5f) return;
      out.push_back({{"name", _node.object->Path()}, {"text", t->text}});
    });
    return out;
  });
  StateDump::Register("screen", [] {
    Scene* scene = Engine::Current()->activeScene();
    if (!scene) return nlohmann::json("none");
    if (scene->name() == kMainSceneName) return nlohmann::json("main");
    GameObject* host = scene->Find("SplashScreen");
    auto* splash = host ? host->GetComponent<SplashScreen>() : nullptr;
    return nlohmann::json(splash && splash->failed() ? "error" : "splash");
  });
  StateDump::Register("save", [] {
    return nlohmann::json{
        {"version", SaveData::SaveGetInt("save_data_version")},
        {"cash", Currency::currentCash},
        {"gems", Currency::currentGems},
        {"cogs", Currency::currentCogs},
        {"allTimeEarnings", Currency::allTimeEarnings},
        {"playerLevel", PlayerStats::playerLevel},
        {"playerXP", PlayerStats::playerXP},
    };
  });
}

}  // namespace mm
