// Start-up cost of the item and icon art: every picture of a group rendered once at the size
// items are shown at on a 1080-wide screen (128 px), the way the game builds them at start.
// Groups: the 103 items, the icons (boxes, currencies, badges, rewards), both together, and
// both together spread over 4 threads. Counter "pictures" is the group's size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "art/GameArt.h"
#include "platform/art/Art.h"

namespace {

constexpr int PX = 128;

std::vector<std::string> Ids(bool items, bool icons) {
  std::vector<std::string> ids;
  mm::art::RegisterGameArt();
  for (const mm::art::PictureInfo& p : mm::art::Catalogue()) {
    bool isItem = p.id.rfind("item/", 0) == 0;
    bool isIcon = false;
    for (const char* prefix : {"box/", "icon/", "badge/", "reward/"})
      isIcon |= p.id.rfind(prefix, 0) == 0;
    if ((items && isItem) || (icons && isIcon)) ids.push_back(p.id);
  }
  return ids;
}

void RenderAll(benchmark::State& state, const std::vector<std::string>& ids, int threads) {
  std::vector<std::vector<uint32_t>> buffers(ids.size(), std::vector<uint32_t>(PX * PX));
  for (auto _ : state) {
    if (threads <= 1) {
      for (size_t i = 0; i < ids.size(); ++i)
        mm::art::Render(ids[i], PX, PX, buffers[i].data(), PX * 4);
    } else {
      std::vector<std::thread> workers;
      for (int k = 0; k < threads; ++k)
        workers.emplace_back([&, k] {
          for (size_t i = k; i < ids.size(); i += threads)
            mm::art::Render(ids[i], PX, PX, buffers[i].data(), PX * 4);
        });
      for (std::thread& t : workers) t.join();
    }
    benchmark::ClobberMemory();
  }
  state.counters["pictures"] = double(ids.size());
}

void BM_ArtItems128(benchmark::State& state) { RenderAll(state, Ids(true, false), 1); }
void BM_ArtIcons128(benchmark::State& state) { RenderAll(state, Ids(false, true), 1); }
void BM_ArtItemsAndIcons128(benchmark::State& state) { RenderAll(state, Ids(true, true), 1); }
void BM_ArtItemsAndIcons128_4Threads(benchmark::State& state) {
  RenderAll(state, Ids(true, true), 4);
}

BENCHMARK(BM_ArtItems128)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ArtIcons128)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ArtItemsAndIcons128)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ArtItemsAndIcons128_4Threads)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
