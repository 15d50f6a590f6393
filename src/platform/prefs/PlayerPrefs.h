// The static doorway to the running preferences store, for code that has no engine at hand.
// The engine points it at its store with Use(); with no store every read gives the caller's
// default and every write does nothing. A store that is destroyed unhooks itself.
// Owns: nothing but the pointer. Relies on: PreferencesStore.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PreferencesStore.h"

namespace mm {

class PlayerPrefs {
 public:
  static void Use(PreferencesStore* _store);
  static PreferencesStore* Store();

  static int GetInt(const std::string& _key, int _def = 0);
  static float GetFloat(const std::string& _key, float _def = 0.0f);
  static double GetDouble(const std::string& _key, double _def = 0.0);
  static std::string GetString(const std::string& _key, const std::string& _def = "");
  // The stored string without a copy, or `_def`; valid until the next write to the store.
  static std::string_view GetStringView(const std::string& _key, std::string_view _def = {});
  static void SetInt(const std::string& _key, int _value);
  static void SetFloat(const std::string& _key, float _value);
  static void SetDouble(const std::string& _key, double _value);
  static void SetString(const std::string& _key, std::string_view _value);
  static void SetStringPart(const std::string& _key, size_t _pos, std::string_view _part);
  static bool HasKey(const std::string& _key);
  static std::optional<PrefKind> KindOf(const std::string& _key);  // nullopt when missing
  static void DeleteKey(const std::string& _key);
  static void DeleteAll();
  static void Save();  // commit now
  // Writes between these two land in one commit (see PreferencesStore::HoldCommits).
  static void HoldCommits();
  static void ReleaseCommits();
};

}  // namespace mm
