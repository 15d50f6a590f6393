// The accelerated renderer draws what the software one draws: the same scenes (the still layer
// with baked tints under it, turned copies and particles, texts in the world and the
// interface) are drawn once through each and the pictures compared. Here the accelerated path
// is SDL's GL renderer on Mesa behind the offscreen driver; without GL the test skips, naming
// why.
//
// The tolerance: a pixel "differs" when a channel is more than 40 apart, and at most 3 % of the
// pixels that a scene draws may differ. The two renderers sample scaled and turned pictures
// differently (GL filters in the texture unit at its own sub-pixel positions, the software
// renderer steps whole pixels), so the antialiased edge of every shape and glyph may move by a
// pixel, and blending rounds differently by a step or two. A drawing that is missing, in the
// wrong place, the wrong colour or unturned differs over most of its area, far above 3 %.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define MM_LEAK_CHECKED 1
#endif

#include "art/GameArt.h"
#include "platform/art/Art.h"
#include "platform/backends/Backend.h"
#include "platform/backends/sdl/Screenshot.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace mm {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelGap = 40;
constexpr double kDifferingShare = 0.03;

int Gap(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int s = 0; s < 32; s += 8)
    worst = std::max(worst, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
  return worst;
}

// Builds a scene on the engine, before its first frame.
using SceneMaker = std::function<void(Engine&, Scene&)>;

struct Drawn {
  bool accelerated = false;
  std::string why;  // the backend's reason for the renderer it took
  sdl::PngImage png;
};

// Draws `frames` frames of the scene `_make` builds on an offscreen backend of the asked
// renderer and reads back the last.
Drawn Draw(RendererRequest _renderer, const SceneMaker& _make, int _frames,
           const std::string& _name) {
#ifdef MM_LEAK_CHECKED
  // Mesa's GL driver keeps allocations past its unloading, which LeakSanitizer would count as
  // this program's; the software drawing of the same scene is still leak-checked.
  struct LeaksNotCounted {
    bool on;
    explicit LeaksNotCounted(bool _on) : on(_on) {
      if (on) __lsan_disable();
    }
    ~LeaksNotCounted() {
      if (on) __lsan_enable();
    }
  } mesaKeepsItsOwn(_renderer == RendererRequest::Accelerated);
#endif
  Drawn out;
  std::string error;
  SdlOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.offscreen = true;
  options.renderer = _renderer;
  std::unique_ptr<Backend> backend = MakeSdlBackend(options, &error);
  EXPECT_TRUE(backend) << error;
  if (!backend) return out;
  out.accelerated = backend->Renderer().kind == "accelerated";
  out.why = backend->Renderer().reason;
  EngineConfig config;
  config.screen = backend->Screen();
  auto engine = std::make_unique<Engine>(std::move(config));
  backend->Attach(*engine);
  Scene& scene = engine->CreateScene();
  engine->camera().orthographicSize = 5;
  _make(*engine, scene);
  for (int i = 0; i < _frames; ++i) {
    engine->Frame(1.0 / 30);
    backend->Render(*engine);
  }
  const std::string path = ::testing::TempDir() + _name + ".png";
  EXPECT_TRUE(backend->SaveScreenshot(*engine, path, &error)) << error;
  EXPECT_TRUE(sdl::LoadPng(path, &out.png, &error)) << error;
  engine.reset();
  backend.reset();
  return out;
}

GameObject* UiObject(Scene& _scene, GameObject* _parent, const char* _name, Vec2 _pos, Vec2 _size) {
  GameObject* o = _scene.CreateObject(_name, _parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchoredPosition = _pos;
  rt->sizeDelta = _size;
  return o;
}

// A full-screen floor and tinted squares held still long enough to join the still layer
// with their tints baked, and the game's own pictures on top.
void StillAndTints(Engine&, Scene& _scene) {
  auto square = [&](const char* _n, Vec2 _at, Vec2 _size, Color _color, int _order) {
    GameObject* o = _scene.CreateObject(_n);
    o->transform.localPosition = {_at.x, _at.y, 0};
    auto* s = o->AddComponent<SpriteRenderer>();
    s->picture = "#round/4";
    s->size = _size;
    s->color = _color;
    s->sortingOrder = _order;
  };
  Color seeThrough = Color::Hex(0xFFFF80);
  seeThrough.a = 0.5f;
  square("Floor", {0, 0}, {12, 12}, Color::Hex(0x406080), -10);
  square("Red", {-1.2f, 2.5f}, {2.2f, 2.2f}, Color::Hex(0xD02020), 0);
  square("Green", {1.2f, 2.5f}, {2.2f, 2.2f}, Color::Hex(0x20C040), 1);
  square("Half", {0, 1.5f}, {1.5f, 1.5f}, seeThrough, 2);
  const auto& pictures = art::Catalogue();
  for (int i = 0; i < 6 && i < int(pictures.size()); ++i) {
    GameObject* o = _scene.CreateObject("Picture " + std::to_string(i));
    o->transform.localPosition = {-1.8f + 1.8f * float(i % 3), -0.5f - 2.0f * float(i / 3), 0};
    auto* s = o->AddComponent<SpriteRenderer>();
    s->picture = pictures[size_t(i) * pictures.size() / 6].id;
    s->size = {1.6f, 1.6f};
    s->sortingOrder = 5;
  }
}

// Interface squares turned by several angles and square particles at their own turns.
void TurnedCopies(Engine&, Scene& _scene) {
  GameObject* canvasObject = _scene.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  const float angles[] = {15, 30, 45, 60, 120, 200};
  for (int i = 0; i < 6; ++i) {
    GameObject* d =
        UiObject(_scene, canvasObject, "Turned",
                 {-300.f + 300.f * float(i % 3), 600.f - 300.f * float(i / 3)}, {180, 180});
    d->AddComponent<Image>()->color = Color::Hex(0x20C0C0 + 0x300000 * unsigned(i));
    d->transform.localRotation = angles[i];
  }
  for (int i = 0; i < 4; ++i) {
    GameObject* o = _scene.CreateObject("Sparks " + std::to_string(i));
    o->transform.localPosition = {-1.5f + 1.0f * float(i), -2.5f};
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->lifetimeMin = ps->lifetimeMax = 10;
    ps->startSize = ps->endSize = 0.7f;
    ps->startColor = Color::Hex(0xFF3030);
    ps->colorOverLifetime = Gradient({{0, Color::White()}, {1, Color::White()}});
    ps->burstCount = 1;
    ps->Play();
  }
}

// Texts in the world and in the interface, plain, bold and outlined, on a dark floor.
void Texts(Engine&, Scene& _scene) {
  GameObject* floor = _scene.CreateObject("Floor");
  auto* s = floor->AddComponent<SpriteRenderer>();
  s->picture = "#round/4";
  s->size = {12, 12};
  s->color = Color::Hex(0x203040);
  s->sortingOrder = -10;
  GameObject* amount = _scene.CreateObject("Amount");
  amount->transform.localPosition = {0, 3};
  auto* label = amount->AddComponent<WorldText>();
  label->text = "+1.25M";
  label->fontSize = 0.9f;
  label->color = Color::Hex(0xFFE040);
  GameObject* canvasObject = _scene.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  const char* lines[] = {"Merge two to make one", "LEVEL 12", "Collect 3,400"};
  for (int i = 0; i < 3; ++i) {
    GameObject* o =
        UiObject(_scene, canvasObject, "Line", {0, 200.f - 250.f * float(i)}, {1000, 200});
    auto* t = o->AddComponent<Text>();
    t->text = lines[i];
    t->fontSize = 60.f + 20.f * float(i);
    t->bold = i == 1;
    t->outline = i == 2;
  }
}

TEST(SdlAcceleratedPictures, EveryDrawingKindLooksTheSameOnBothRenderers) {
  art::RegisterGameArt();
  struct Case {
    const char* name;
    SceneMaker make;
    int frames;  // enough for the still layer and the baked tints to settle
  };
  const Case cases[] = {
      {"still_and_tints", StillAndTints, 40},
      {"turned_copies", TurnedCopies, 5},
      {"texts", Texts, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn software = Draw(RendererRequest::Software, c.make, c.frames, std::string("sw_") + c.name);
    ASSERT_FALSE(software.accelerated);
    Drawn accelerated =
        Draw(RendererRequest::Accelerated, c.make, c.frames, std::string("gl_") + c.name);
    if (!accelerated.accelerated)
      GTEST_SKIP() << "no accelerated renderer here (" << accelerated.why
                   << "): GL (Mesa's libgl1-mesa-dri and libegl-mesa0) is needed";
    ASSERT_EQ(software.png.width, accelerated.png.width);
    ASSERT_EQ(software.png.height, accelerated.png.height);
    const uint32_t background = software.png.At(0, 0);
    int drawn = 0, differing = 0;
    for (int y = 0; y < software.png.height; ++y)
      for (int x = 0; x < software.png.width; ++x) {
        const uint32_t a = software.png.At(x, y), b = accelerated.png.At(x, y);
        drawn += a != background || b != background;
        differing += Gap(a, b) > kChannelGap;
      }
    ASSERT_GT(drawn, software.png.width * software.png.height / 20) << "the scene draws little";
    EXPECT_LE(differing, kDifferingShare * drawn)
        << differing << " of " << drawn << " drawn pixels differ";
  }
}

}  // namespace
}  // namespace mm
