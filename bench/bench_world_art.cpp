// Start-up cost of the factory floor and interface art: every `world/` and `ui/` picture
// rendered once at about the size it is shown at on a 1080 x 1920 screen (machines 300 px,
// shops 380 px, belts 120 px, panels 1200 px tall, the splash backdrop full screen; see
// ShowSize), the way the game builds them at start. Groups: the floor, the interface, both,
// both on 4 threads, and everything in the catalogue on 4 threads (items and icons at 128 px).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "art/GameArt.h"
#include "platform/art/Art.h"

namespace {

// The longer side in pixels a picture is shown at on a 1080-wide screen, by id prefix (the
// first match wins, so longer prefixes come first).
int ShowSize(const std::string& id) {
  struct Rule {
    const char* prefix;
    int px;
  };
  static const Rule rules[] = {{"world/machine/", 300},
                               {"world/extractor/", 260},
                               {"world/shop/", 380},
                               {"world/battery/", 250},
                               {"world/inserter/", 200},
                               {"world/drone/pad", 200},
                               {"world/drone", 160},
                               {"world/landmark/", 260},
                               {"world/belt/corner/", 60},
                               {"world/belt/", 120},
                               {"world/ground/", 256},
                               {"world/road/", 256},
                               {"world/pond/ring", 200},
                               {"world/pond", 400},
                               {"world/car/", 160},
                               {"world/tree/", 150},
                               {"world/bush", 120},
                               {"ui/panel/inset", 800},
                               {"ui/panel/row", 800},
                               {"ui/panel", 1200},
                               {"ui/ribbon", 600},
                               {"ui/button/close", 120},
                               {"ui/button/back", 120},
                               {"ui/button/", 360},
                               {"ui/navbar/highlight", 170},
                               {"ui/navbar", 1080},
                               {"ui/nav/", 120},
                               {"ui/bin", 200},
                               {"ui/bar/", 600},
                               {"ui/cell/", 130},
                               {"ui/slot/", 170},
                               {"ui/cog/big", 300},
                               {"ui/cog/small", 160},
                               {"ui/splash/background", 1920},
                               {"ui/splash/bar/", 700},
                               {"ui/bubble", 700},
                               {"ui/hand", 200},
                               {"ui/toast", 900},
                               {"ui/pill", 260},
                               {"ui/badge/", 60}};
  for (const Rule& r : rules)
    if (id.rfind(r.prefix, 0) == 0) return r.px;
  return 128;
}

struct Job {
  std::string id;
  int w, h;
  std::vector<uint32_t> pixels;
};

std::vector<Job> Jobs(bool world, bool ui, bool rest) {
  std::vector<Job> jobs;
  mm::art::RegisterGameArt();
  for (const mm::art::PictureInfo& p : mm::art::Catalogue()) {
    bool isWorld = p.id.rfind("world/", 0) == 0, isUi = p.id.rfind("ui/", 0) == 0;
    if (!((world && isWorld) || (ui && isUi) || (rest && !isWorld && !isUi))) continue;
    int side = ShowSize(p.id);
    int w = p.aspect >= 1 ? side : std::max(1, int(std::lround(side * p.aspect)));
    int h = p.aspect >= 1 ? std::max(1, int(std::lround(side / p.aspect))) : side;
    jobs.push_back({p.id, w, h, std::vector<uint32_t>(size_t(w) * h)});
  }
  return jobs;
}

void RenderAll(benchmark::State& state, std::vector<Job> jobs, int threads) {
  auto one = [&](Job& j) { mm::art::Render(j.id, j.w, j.h, j.pixels.data(), j.w * 4); };
  for (auto _ : state) {
    if (threads <= 1) {
      for (Job& j : jobs) one(j);
    } else {
      std::vector<std::thread> workers;
      for (int k = 0; k < threads; ++k)
        workers.emplace_back([&, k] {
          for (size_t i = k; i < jobs.size(); i += threads) one(jobs[i]);
        });
      for (std::thread& t : workers) t.join();
    }
    benchmark::ClobberMemory();
  }
  state.counters["pictures"] = double(jobs.size());
}

void BM_WorldArt(benchmark::State& state) { RenderAll(state, Jobs(true, false, false), 1); }
void BM_InterfaceArt(benchmark::State& state) { RenderAll(state, Jobs(false, true, false), 1); }
void BM_WorldAndInterfaceArt(benchmark::State& state) {
  RenderAll(state, Jobs(true, true, false), 1);
}
void BM_WorldAndInterfaceArt_4Threads(benchmark::State& state) {
  RenderAll(state, Jobs(true, true, false), 4);
}
void BM_AllArt_4Threads(benchmark::State& state) { RenderAll(state, Jobs(true, true, true), 4); }

}  // namespace

BENCHMARK(BM_WorldArt)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_InterfaceArt)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WorldAndInterfaceArt)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WorldAndInterfaceArt_4Threads)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK(BM_AllArt_4Threads)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

BENCHMARK_MAIN();
