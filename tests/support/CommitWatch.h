// CommitWatch: the save on disk after every commit, for tests of what a stop at any moment
// leaves behind. While it lives the game writes to a store on a real file whose clock seam
// says "time to commit" at every write, so every write that is not grouped lands on its own;
// just before each commit the watch reads the file the way the next start would find it.
// Owns: the watched store, its folder and the states it saw. Relies on: PreferencesStore's
// clock seam, PrefsDatabase::ReadOnly and PlayerPrefs::Use.
#pragma once
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/PrefsDatabase.h"

namespace mm {

class CommitWatch {
 public:
  // Starts from every value of `_from` and takes its place for the game until destroyed.
  explicit CommitWatch(const PreferencesStore& _from) : previous_(PlayerPrefs::Store()) {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("mm-commit-watch-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir_);
    store_ = PreferencesStore::Open(dir_.string(), [this] {
      Look();
      now_ += std::chrono::seconds(10);
      return now_;
    });
    store_->HoldCommits();
    for (const auto& [key, kind] : _from.Keys()) {
      switch (kind) {
        case PrefKind::Int: store_->SetInt(key, _from.GetInt(key, 0)); break;
        case PrefKind::Float: store_->SetFloat(key, _from.GetFloat(key, 0)); break;
        case PrefKind::Double: store_->SetDouble(key, _from.GetDouble(key, 0)); break;
        case PrefKind::String: store_->SetString(key, _from.GetString(key, "")); break;
      }
    }
    store_->ReleaseCommits();
    PlayerPrefs::Use(store_.get());
    states_.clear();
    Look();
  }
  ~CommitWatch() {
    PlayerPrefs::Use(previous_);
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  CommitWatch(const CommitWatch&) = delete;
  CommitWatch& operator=(const CommitWatch&) = delete;

  // Every different state the file was seen in, in order, the last one after a final commit.
  const std::vector<PrefMap>& States() {
    store_->Flush();
    Look();
    return states_;
  }

  // A value of a state read as a number (0 when missing or text).
  static double Number(const PrefMap& _state, const std::string& _key) {
    auto it = _state.find(_key);
    if (it == _state.end()) return 0;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    return 0;
  }
  static std::string Text(const PrefMap& _state, const std::string& _key) {
    auto it = _state.find(_key);
    const std::string* s = it == _state.end() ? nullptr : std::get_if<std::string>(&it->second);
    return s ? *s : std::string();
  }

 private:
  void Look() {
    PrefMap found;
    std::string error;
    const std::string path = (dir_ / PreferencesStore::FILE_NAME).string();
    if (!std::filesystem::exists(path) || !PrefsDatabase::ReadOnly(path, found, error)) return;
    if (states_.empty() || states_.back() != found) states_.push_back(std::move(found));
  }

  PreferencesStore* previous_ = nullptr;
  std::filesystem::path dir_;
  std::unique_ptr<PreferencesStore> store_;
  PreferencesStore::TimePoint now_{};
  std::vector<PrefMap> states_;
};

}  // namespace mm
