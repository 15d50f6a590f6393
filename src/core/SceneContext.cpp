// The scene context's registry, its link tables and the link check. See SceneContext.h.
#include "core/SceneContext.h"

#include "core/ErrorEvents.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/services/ErrorLog.h"

namespace mm {

namespace {
// Constant listings made while the program starts: type slots and the table openers. They
// hold no game state, so nothing here needs a reset between tests.
int& SystemSlots() {
  static int count = 0;
  return count;
}
int& TableSlots() {
  static int count = 0;
  return count;
}
std::vector<SceneContext::TableOpener>& Openers() {
  static std::vector<SceneContext::TableOpener> openers;
  return openers;
}
}  // namespace

LinkBase::LinkBase(LinkTable* _table, const char* _name, LinkNeed _need)
    : name_(_name), need_(_need) {
  if (_table) _table->links_.push_back(this);
}

void LinkBase::ReportCallWithoutTarget() const {
  if (reported_) return;
  reported_ = true;
  const std::string message = std::string("link called with nothing connected: ") + name_;
  ErrorLog::Write(message);
  SendErrorEvent(ErrorSeverity::Error, message);
}

SceneContext& SceneContext::Of(Scene& _scene) {
  if (!_scene.context()) _scene.SetContext(std::make_unique<SceneContext>());
  return static_cast<SceneContext&>(*_scene.context());
}

SceneContext& SceneContext::Of(const Component& _component) {
  Scene* scene = _component.scene();
  if (scene) return Of(*scene);
  // A detached copy (a template being cloned) belongs to no scene; it sees an empty context.
  static SceneContext detached;
  return detached;
}

SceneContext* SceneContext::Active() {
  Engine* engine = Engine::Current();
  Scene* scene = engine ? engine->activeScene() : nullptr;
  return scene ? &Of(*scene) : nullptr;
}

int SceneContext::NextSystemSlot() { return SystemSlots()++; }
int SceneContext::NextTableSlot() { return TableSlots()++; }

int SceneContext::ListTable(TableOpener _open) {
  Openers().push_back(_open);
  return static_cast<int>(Openers().size());
}

std::vector<std::string> SceneContext::UnconnectedLinks() {
  for (TableOpener open : Openers()) open(*this);
  std::vector<std::string> missing;
  for (const auto& table : tables_) {
    if (!table) continue;
    for (const LinkBase* link : table->links())
      if (link->need() == LinkNeed::Required && !link->connected())
        missing.emplace_back(link->name());
  }
  return missing;
}

void SceneContext::ReportUnconnectedLinks() {
  for (const std::string& name : UnconnectedLinks()) {
    const std::string message = "link left unconnected: " + name;
    ErrorLog::Write(message);
    SendErrorEvent(ErrorSeverity::Error, message);
  }
}

}  // namespace mm
