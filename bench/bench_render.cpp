// Frame cost of the SDL renderer against a plain SDL loop drawing the same content: 300
// unscaled 96 px sprites and 40 texts at 1080x1920 with the software renderer, offscreen.
// Both present every frame. BM_RendererTurned draws the same sprites turned by 15 degrees
// (from the renderer's turned copies); BM_RendererCounting changes every text, outlined as
// counters are, every frame, as counters, timers and prices do. The renderer's counter "vs_raw" is
// its frame time over the raw loop's (measured just before in the same run); "peak_mb" is the
// process's peak resident memory so far.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "platform/art/Art.h"
#include "platform/backends/Backend.h"
#include "platform/backends/sdl/RawLoop.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kSprites = 300, kTexts = 40, kSpritePx = 96, kTextPx = 40;
double rawSecondsPerFrame = 0;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// The same content for both loops, in pixels from the top-left corner.
struct Content {
  std::vector<mm::sdl::RawQuad> quads;
  std::vector<mm::sdl::RawText> texts;
};

Content MakeContent() {
  Content c;
  std::vector<std::string> pictures;
  mm::art::RegisterGameArt();
  for (const auto& info : mm::art::Catalogue())
    if (info.id.rfind("item/", 0) == 0 && pictures.size() < 24) pictures.push_back(info.id);
  if (pictures.empty())
    for (const auto& info : mm::art::Catalogue())
      if (pictures.size() < 24) pictures.push_back(info.id);
  for (int i = 0; i < kSprites; ++i)
    c.quads.push_back({pictures[size_t(i) % pictures.size()],
                       {60.0f + (i % 10) * 106.0f, 60.0f + (i / 10) * 62.0f},
                       kSpritePx});
  for (int i = 0; i < kTexts; ++i)
    c.texts.push_back({"Cash " + std::to_string(1000 + i * 137) + "K",
                       {150.0f + (i % 4) * 260.0f, 100.0f + (i / 4) * 180.0f},
                       kTextPx});
  return c;
}

// Seconds per frame of a timed loop, from the wall clock around it.
template <class Fn>
double TimeFrames(benchmark::State& state, Fn&& frame) {
  const auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return frames > 0 ? spent.count() / double(frames) : 0;
}

void BM_RawSdlLoop(benchmark::State& state) {
  std::string error;
  Content content = MakeContent();
  auto loop = mm::sdl::RawLoop::Open(kWidth, kHeight, content.quads, content.texts, &error);
  if (!loop) {
    state.SkipWithError(error.c_str());
    return;
  }
  loop->Frame();
  rawSecondsPerFrame = TimeFrames(state, [&] { loop->Frame(); });
  state.counters["peak_mb"] = PeakMegabytes();
}

// What changes from frame to frame in a variant of the renderer's scene.
enum class Variant { Still, Turned, Counting };

void RunRenderer(benchmark::State& state, Variant variant) {
  mm::art::RegisterGameArt();  // before the backend: it draws the window icon as it opens
  std::string error;
  auto backend = mm::MakeSdlBackend({kWidth, kHeight, true}, &error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  mm::EngineConfig config;
  config.screen = backend->Screen();
  mm::Engine engine(std::move(config));
  backend->Attach(engine);
  mm::Scene& scene = engine.CreateScene("Bench");
  engine.camera().orthographicSize = 5;
  const float ppu = kHeight / 10.0f;
  Content content = MakeContent();
  for (const auto& q : content.quads) {
    mm::GameObject* o = scene.CreateObject("Sprite");
    o->transform.localPosition = {(q.centre.x - kWidth / 2.0f) / ppu,
                                  (kHeight / 2.0f - q.centre.y) / ppu};
    auto* s = o->AddComponent<mm::SpriteRenderer>();
    s->picture = q.picture;
    s->size = {q.size / ppu, q.size / ppu};
  }
  mm::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<mm::Canvas>();
  for (const auto& t : content.texts) {
    mm::GameObject* o = scene.CreateObject("Label", canvas);
    auto* rt = o->AddComponent<mm::RectTransform>();
    rt->anchoredPosition = {t.centre.x - kWidth / 2.0f, kHeight / 2.0f - t.centre.y};
    rt->sizeDelta = {250, 60};
    auto* text = o->AddComponent<mm::Text>();
    text->text = t.text;
    text->fontSize = float(t.pixelSize);
    text->wrap = false;
    // Counters on the interface carry an outline, the costly kind of text to make.
    text->outline = variant == Variant::Counting;
  }
  std::vector<mm::Text*> labels;
  for (const auto& root : scene.roots())
    for (const auto& child : root->children())
      if (auto* t = child->GetComponent<mm::Text>()) labels.push_back(t);
  if (variant == Variant::Turned)
    for (const auto& root : scene.roots())
      if (root->GetComponent<mm::SpriteRenderer>()) root->transform.localRotation = 15;
  engine.Frame(1.0 / 30);
  backend->Render(engine);  // makes every picture and text once
  backend->Render(engine);
  int64_t tick = 0;
  const double ours = TimeFrames(state, [&] {
    if (variant == Variant::Counting) {
      ++tick;
      for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->text = "Cash " + std::to_string(1000 + int64_t(i) * 137 + tick) + "K";
    }
    backend->Render(engine);
  });
  state.counters["peak_mb"] = PeakMegabytes();
  // MM_BENCH_SHOT=file.png keeps a picture of the frame, to see that it is the same content.
  if (const char* shot = std::getenv("MM_BENCH_SHOT"))
    backend->SaveScreenshot(engine, shot, &error);
  if (rawSecondsPerFrame > 0) state.counters["vs_raw"] = ours / rawSecondsPerFrame;
}

void BM_Renderer(benchmark::State& state) { RunRenderer(state, Variant::Still); }
void BM_RendererTurned(benchmark::State& state) { RunRenderer(state, Variant::Turned); }
void BM_RendererCounting(benchmark::State& state) { RunRenderer(state, Variant::Counting); }

}  // namespace

// The raw loop runs first so that the renderer's ratio compares two loops of the same run.
BENCHMARK(BM_RawSdlLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Renderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RendererTurned)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RendererCounting)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
