// SettingsButtonPresence: the cog shows exactly when nothing covers it or refuses it.
#include "ui/SettingsButtonPresence.h"

#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/UIMain.h"

namespace mm {

void SettingsButtonPresence::Start() {
  // The covering screens are built after the top bar; by the first frame they all exist.
  covers_.clear();
  for (const std::string& name : coverNames)
    if (GameObject* o = scene() ? scene()->Find(name) : nullptr) covers_.push_back(o);
  Update();
}

bool SettingsButtonPresence::ShouldShow() const {
  const UIMain* ui = SceneContext::Of(*this).Find<UIMain>();
  if (ui && ui->IsAnyInterfaceOpen()) return false;
  for (GameObject* cover : covers_)
    if (cover->activeInHierarchy()) return false;
  return true;
}

void SettingsButtonPresence::Update() {
  if (!button) return;
  const bool show = ShouldShow();
  if (button->activeSelf() != show) button->SetActive(show);
}

}  // namespace mm
