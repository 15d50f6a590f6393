// Tests of the preferences store's values: every kind round-trips through the file to the bit,
// wrong-kind reads fall back and are reported, deletes reach the file, and pending writes are
// committed on their own after two seconds; strings rewritten in place, whole or in part, reach
// the file. Also the static PlayerPrefs doorway.
// Relies on: PreferencesStore, PlayerPrefs, ErrorLog; a temporary folder per test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/services/ErrorLog.h"

namespace mm {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mm-prefs-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string path;
};

void Write(PreferencesStore& _store, const std::string& _key, const PrefValue& _value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) _store.SetInt(_key, v);
        if constexpr (std::is_same_v<T, float>) _store.SetFloat(_key, v);
        if constexpr (std::is_same_v<T, double>) _store.SetDouble(_key, v);
        if constexpr (std::is_same_v<T, std::string>) _store.SetString(_key, v);
      },
      _value);
}

// Reads the key back as the kind `_like` holds, with a default that no case uses.
PrefValue Read(const PreferencesStore& _store, const std::string& _key, const PrefValue& _like) {
  switch (KindOfValue(_like)) {
    case PrefKind::Int: return _store.GetInt(_key, 424242);
    case PrefKind::Float: return _store.GetFloat(_key, 424242.0f);
    case PrefKind::Double: return _store.GetDouble(_key, 424242.0);
    case PrefKind::String: return _store.GetString(_key, "<default>");
  }
  return 0;
}

bool Identical(const PrefValue& _a, const PrefValue& _b) {
  if (_a.index() != _b.index()) return false;
  if (auto* f = std::get_if<float>(&_a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(_b));
  if (auto* d = std::get_if<double>(&_a))
    return std::bit_cast<uint64_t>(*d) == std::bit_cast<uint64_t>(std::get<double>(_b));
  return _a == _b;
}

struct Case {
  std::string key;
  PrefValue value;
};

const std::vector<Case>& RoundTripCases() {
  static const std::vector<Case> cases = {
      {"int.min", std::numeric_limits<int>::min()},
      {"int.max", std::numeric_limits<int>::max()},
      {"int.minus_one", -1},
      {"float.tenth", 0.1f},  // not a double: must come back as this float, not 0.1
      {"float.minus_zero", -0.0f},
      {"float.subnormal", std::numeric_limits<float>::denorm_min()},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.minus_inf", -std::numeric_limits<float>::infinity()},
      {"float.nan_payload", std::bit_cast<float>(0x7fc01234u)},
      {"double.tenth", 0.1},
      {"double.minus_zero", -0.0},
      {"double.subnormal", std::numeric_limits<double>::denorm_min()},
      {"double.big", 1.7976931348623157e308},
      {"double.nan_payload", std::bit_cast<double>(0x7ff8000000001234ull)},
      {"string.empty", ""s},
      {"string.unicode", "Fer, \xe9\x89\x84, \xf0\x9f\x92\x8e"s},  // "Fer, 鉄, 💎"
      {"string.nul_inside", "a\0b"s},
      {"string.packed", std::string(371, '0')},
      // Keys that would break SQL built from text; they must be plain data.
      {"it's", 1},
      {"x'); DROP TABLE prefs; --", 2},
      {"\"quoted\" ? %_ ;", "v"s},
      {"", 3},
      {"\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87", 4.5f},  // "ключ"
  };
  return cases;
}

TEST(PrefsStore, EveryKindSurvivesReopenToTheBit) {
  TempDir dir;
  {
    auto store = PreferencesStore::Open(dir.path);
    for (const Case& c : RoundTripCases()) Write(*store, c.key, c.value);
    for (const Case& c : RoundTripCases())
      EXPECT_TRUE(Identical(Read(*store, c.key, c.value), c.value)) << c.key;
  }
  auto store = PreferencesStore::Open(dir.path);
  EXPECT_EQ(store->Path(), (std::filesystem::path(dir.path) / "save.db").string());
  ASSERT_EQ(store->Count(), RoundTripCases().size());
  for (const Case& c : RoundTripCases()) {
    EXPECT_EQ(store->KindOf(c.key), KindOfValue(c.value)) << c.key;
    EXPECT_TRUE(Identical(Read(*store, c.key, c.value), c.value)) << c.key;
  }
  std::vector<std::pair<std::string, PrefKind>> expected;
  for (const Case& c : RoundTripCases()) expected.emplace_back(c.key, KindOfValue(c.value));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(store->Keys(), expected);
}

TEST(PrefsStore, MissingKeysGiveTheDefaultAndWrongKindsAreReported) {
  auto store = PreferencesStore::InMemory();
  ErrorLog::ResetForTests();
  EXPECT_EQ(store->GetInt("never", -1), -1);
  EXPECT_EQ(store->GetFloat("never", -1.0f), -1.0f);
  EXPECT_EQ(store->GetDouble("never", -1.0), -1.0);
  EXPECT_EQ(store->GetString("never", ""), "");
  EXPECT_FALSE(store->HasKey("never"));
  EXPECT_EQ(store->KindOf("never"), std::nullopt);
  EXPECT_EQ(ErrorLog::Count(), 0) << "a missing key is not a fault";

  const std::vector<PrefValue> kinds = {7, 7.5f, 7.25, "seven"s};
  for (const PrefValue& held : kinds) {
    std::string key = "holds." + std::string(PrefKindName(KindOfValue(held)));
    Write(*store, key, held);
    for (const PrefValue& asked : kinds) {
      if (asked.index() == held.index()) continue;
      int before = ErrorLog::Count();
      EXPECT_TRUE(Identical(Read(*store, key, asked), Read(*store, "never", asked)))
          << key << " read as another kind";
      EXPECT_EQ(ErrorLog::Count(), before + 1) << key;
      EXPECT_NE(ErrorLog::Last().find(key), std::string::npos) << ErrorLog::Last();
    }
    EXPECT_TRUE(Identical(Read(*store, key, held), held)) << "a wrong read leaves the value alone";
  }
}

TEST(PrefsStore, OverwritesAndDeletesReachTheFile) {
  TempDir dir;
  {
    auto store = PreferencesStore::Open(dir.path);
    store->SetInt("kind_changes", 5);
    store->SetString("kind_changes", "now a string");
    store->SetInt("deleted", 1);
    store->SetInt("kept", 2);
    store->Flush();
    store->DeleteKey("deleted");
  }
  {
    auto store = PreferencesStore::Open(dir.path);
    EXPECT_EQ(store->KindOf("kind_changes"), PrefKind::String);
    EXPECT_EQ(store->GetString("kind_changes", ""), "now a string");
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->GetInt("kept", 0), 2);
    EXPECT_EQ(store->Count(), 2u);
    store->DeleteAll();
  }
  {
    auto store = PreferencesStore::Open(dir.path);
    EXPECT_EQ(store->Count(), 0u);
    // A wipe and the first writes after it share one commit; the writes must win.
    store->SetInt("kept", 3);
    store->Flush();
    store->DeleteAll();
    store->SetInt("after_wipe", 4);
  }
  auto store = PreferencesStore::Open(dir.path);
  EXPECT_EQ(store->Keys(),
            (std::vector<std::pair<std::string, PrefKind>>{{"after_wipe", PrefKind::Int}}));
}

// Strings rewritten every frame are changed in place (whole or in part); the changes must
// still reach the file, and a part that does not lie inside a held string changes nothing.
TEST(PrefsStore, StringsRewrittenInPlaceOrInPartReachTheFile) {
  TempDir dir;
  {
    auto store = PreferencesStore::Open(dir.path);
    store->SetString("stamp", "638712345678901234");
    store->SetString("board", "000000");
    store->SetInt("count", 7);
    store->Flush();
    store->SetString("stamp", "638712345678909999");    // same length, in place
    store->SetString("stamp", "63871234567890999901");  // longer
    store->SetStringPart("board", 2, "77");
    struct Refused {
      const char* key;
      size_t pos;
      const char* part;
    };
    for (const Refused& r : {Refused{"board", 5, "12"}, Refused{"board", 7, ""},
                             Refused{"count", 0, "1"}, Refused{"missing", 0, "1"}})
      store->SetStringPart(r.key, r.pos, r.part);
    const std::string* board = store->FindString("board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(*board, "007700");
    EXPECT_EQ(store->FindString("count"), nullptr);
    EXPECT_EQ(store->FindString("missing"), nullptr);
  }
  auto store = PreferencesStore::Open(dir.path);
  EXPECT_EQ(store->GetString("stamp", ""), "63871234567890999901");
  EXPECT_EQ(store->GetString("board", ""), "007700");
  EXPECT_EQ(store->KindOf("count"), PrefKind::Int);
  EXPECT_EQ(store->GetInt("count", 0), 7);
  EXPECT_FALSE(store->HasKey("missing"));
}

TEST(PrefsStore, PendingWritesAreCommittedOnTheirOwnAfterTwoSeconds) {
  TempDir dir;
  auto start = std::chrono::steady_clock::time_point{} + 1000s;
  auto now = start;
  auto store = PreferencesStore::Open(dir.path, [&] { return now; });
  // What another reader of the file sees: only what has been committed.
  auto committed = [&](const std::string& key) {
    return PreferencesStore::Open(dir.path)->GetInt(key, -1);
  };

  store->SetInt("a", 1);
  now = start + 1900ms;
  store->Tick();
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_EQ(committed("a"), -1);

  now = start + 2s;
  store->Tick();
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(committed("a"), 1);

  // After a quiet spell the next write goes out at once (writes tick the store too).
  now = start + 10s;
  store->SetInt("b", 2);
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(committed("b"), 2);

  // Writing back the value a key already holds is not a change.
  now = start + 10500ms;
  store->SetInt("b", 2);
  EXPECT_FALSE(store->HasPendingWrites());
}

TEST(PrefsStore, PlayerPrefsForwardsToTheStoreInUseAndDefaultsWithout) {
  PlayerPrefs::Use(nullptr);
  PlayerPrefs::SetInt("lost", 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
  EXPECT_EQ(PlayerPrefs::GetInt("lost", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("lost", "none"), "none");
  PlayerPrefs::Save();

  {
    auto store = PreferencesStore::InMemory();
    EXPECT_EQ(store->Path(), "");
    PlayerPrefs::Use(store.get());
    PlayerPrefs::SetInt("i", 1);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetDouble("d", 3.25);
    PlayerPrefs::SetString("s", "four");
    PlayerPrefs::Save();
    EXPECT_EQ(store->Count(), 4u);
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetDouble("d"), 3.25);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "four");
    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(store->Count(), 0u);
  }
  // The store is gone: the doorway must not point at it any more.
  EXPECT_EQ(PlayerPrefs::Store(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
}

}  // namespace
}  // namespace mm
