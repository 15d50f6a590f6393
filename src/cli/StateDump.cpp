// State dump: object tree plus registered sections, written atomically (temp file + rename).
#include "cli/StateDump.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "platform/draw/Animator.h"
#include "platform/engine/Engine.h"

namespace mm {
namespace {
// Gathers section providers in one map and combines their output with the scene's object tree into
// a single JSON document. The map is created on first use, so registering works even during static
// initialisation. Providers run inside Build, which means that whatever they capture must still be
// alive then or be unregistered first. Write puts the document in a temporary file and renames it
// over the target.
std::map<std::string, StateDump::Provider>& Providers() {
  static std::map<std::string, StateDump::Provider> p;
  return p;
}

nlohmann::json Tree(const GameObject& o) {
  nlohmann::json j;
  j["name"] = o.name;
  j["active"] = o.activeSelf();
  Vec3 p = o.position();
  j["position"] = {p.x, p.y};
  // The animation the window shows, as the engine runs it.
  if (const Animator* a = o.GetComponent<Animator>(); a && !a->currentState().empty()) {
    j["animation"] = {{"state", a->currentState()},
                      {"frame", a->currentFrame()},
                      {"motion", AnimatorMotionName(a->currentMotion())}};
  }
  if (o.childCount() > 0) {
    auto& kids = j["children"] = nlohmann::json::array();
    // A destroyed child is left out together with everything below it.
    for (auto& c : o.children())
      if (!c->destroyed()) kids.push_back(Tree(*c));
  }
  return j;
}
}  // namespace

void StateDump::Register(const std::string& section, Provider provider) {
  Providers()[section] = std::move(provider);
}
void StateDump::Unregister(const std::string& section) { Providers().erase(section); }

nlohmann::json StateDump::Build(Engine& engine) {
  nlohmann::json j;
  Scene* s = engine.activeScene();
  j["time"] = engine.time().time;
  j["frames"] = engine.time().frameCount;
  j["clock"] = engine.clock().Now().ToString();
  j["scene"] = s ? s->name() : "";
  auto& objects = j["objects"] = nlohmann::json::array();
  if (s)
    for (auto& r : s->roots())
      if (!r->destroyed()) objects.push_back(Tree(*r));
  // The sections are written last, so one registered under a built-in key such as "scene" replaces
  // that value.
  for (auto& [name, provider] : Providers()) j[name] = provider();
  return j;
}

bool StateDump::Write(Engine& engine, const std::string& path, std::string& error) {
  // The temporary file sits beside the target so that the rename stays within one file system.
  std::string tmp = path + ".tmp";
  {
    // The inner block closes the stream, and so flushes it, before the rename.
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) {
      error = "cannot write '" + tmp + "'";
      return false;
    }
    out << Build(engine).dump(2) << '\n';
    if (!out) {
      error = "cannot write '" + tmp + "'";
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace mm
