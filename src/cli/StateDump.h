// The state dump written by --dump-state: the scene's object tree and the sections that the
// game's subsystems register (save version, balances, level, ...).
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace mm {

class Engine;

class StateDump {
 public:
  using Provider = std::function<nlohmann::json()>;
  // Adds (or replaces) a top-level section of the dump.
  static void Register(const std::string& section, Provider provider);
  static void Unregister(const std::string& section);
  static nlohmann::json Build(Engine& engine);
  static bool Write(Engine& engine, const std::string& path, std::string& error);
};

}  // namespace mm
