// Benchmarks of the preferences store: a burst of writes committed by one flush, reopening a
// save of 500 keys, and the in-memory read that the game does many times a frame.
// Budgets: 1,000 writes then a flush under 5 ms; reopening 500 keys under 5 ms.
// The save folder is a fresh temporary one under $MM_BENCH_DIR (default: the system's temporary
// folder), so the figures can be taken on the disk the game will really use.
// Relies on: PreferencesStore, Google Benchmark.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

struct BenchDir {
  BenchDir() {
    const char* base = std::getenv("MM_BENCH_DIR");
    std::string pattern =
        ((base ? fs::path(base) : fs::temp_directory_path()) / "mm-bench-prefs-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~BenchDir() { fs::remove_all(path); }
  std::string path;
};

// Keys shaped like the game's ("player_merge_0_boughtIndex", ...).
std::vector<std::string> GameLikeKeys(int _count) {
  std::vector<std::string> keys;
  for (int i = 0; i < _count; ++i)
    keys.push_back("player_merge_" + std::to_string(i % 4) + "_value_" + std::to_string(i));
  return keys;
}

// A mix of kinds as the game writes them, the packed board strings included.
void WriteMix(mm::PreferencesStore& _store, const std::vector<std::string>& _keys, int _round) {
  const std::string packed(174, '0' + _round % 10);
  for (size_t i = 0; i < _keys.size(); ++i) {
    switch (i % 4) {
      case 0: _store.SetInt(_keys[i], _round + static_cast<int>(i)); break;
      case 1:
        _store.SetFloat(_keys[i], 0.5f * static_cast<float>(_round) + static_cast<float>(i));
        break;
      case 2: _store.SetDouble(_keys[i], 1e9 * _round + static_cast<double>(i)); break;
      default: _store.SetString(_keys[i], packed); break;
    }
  }
}

void BM_ThousandWritesThenFlush(benchmark::State& _state) {
  BenchDir dir;
  auto store = mm::PreferencesStore::Open(dir.path);
  const std::vector<std::string> keys = GameLikeKeys(1000);
  WriteMix(*store, keys, 0);
  store->Flush();
  int round = 1;
  for (auto _ : _state) {
    WriteMix(*store, keys, round++);  // every write a change, so all 1,000 go to the file
    store->Flush();
  }
  _state.SetItemsProcessed(_state.iterations() * 1000);
}
BENCHMARK(BM_ThousandWritesThenFlush)->Unit(benchmark::kMillisecond);

void BM_Reopen500Keys(benchmark::State& _state) {
  BenchDir dir;
  WriteMix(*mm::PreferencesStore::Open(dir.path), GameLikeKeys(500), 1);
  for (auto _ : _state) {
    auto store = mm::PreferencesStore::Open(dir.path);  // open, check, load every row, close
    benchmark::DoNotOptimize(store->Count());
  }
}
BENCHMARK(BM_Reopen500Keys)->Unit(benchmark::kMillisecond);

void BM_ReadFromMemory(benchmark::State& _state) {
  auto store = mm::PreferencesStore::InMemory();
  const std::vector<std::string> keys = GameLikeKeys(500);
  WriteMix(*store, keys, 1);
  size_t i = 0;
  for (auto _ : _state) {
    benchmark::DoNotOptimize(store->GetInt(keys[i], -1));
    i = (i + 4) % keys.size();  // the int keys
  }
}
BENCHMARK(BM_ReadFromMemory);

}  // namespace

BENCHMARK_MAIN();
