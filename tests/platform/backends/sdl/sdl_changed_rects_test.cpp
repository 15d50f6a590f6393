// A frame drawn only where it changed is the frame drawn whole. Two renderers on two plain
// surfaces draw the same scene frame by frame, one redrawing only the rectangles where its
// frame differs from the one it shows, the other every pixel; after every frame the surfaces
// are compared pixel for pixel. The scene holds what changes in each way a frame can: a
// sprite sliding over a still floor (from the still layer) and under a still one, a turning
// sprite, particles, a world counter and an interface counter rewritten in place, a radial
// fill growing, a panel popping in (scaled copies from a stand-in) and one blinking out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "art/GameArt.h"
#include "platform/art/Art.h"
#include "platform/backends/sdl/Renderer.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace mm {
namespace {

constexpr int kWidth = 270, kHeight = 480;

struct Output {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<sdl::Renderer> drawing;
  Output() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer)
      drawing = std::make_unique<sdl::Renderer>(renderer, std::string(MM_ASSETS_DIR) + "/fonts");
  }
  ~Output() {
    drawing.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // Pixels that differ from `other`'s.
  int Differing(const Output& other) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y) {
      const auto* a = static_cast<const uint32_t*>(surface->pixels) + y * surface->pitch / 4;
      const auto* b =
          static_cast<const uint32_t*>(other.surface->pixels) + y * other.surface->pitch / 4;
      for (int x = 0; x < kWidth; ++x) n += a[x] != b[x];
    }
    return n;
  }
};

GameObject* UiObject(Scene& scene, GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
  GameObject* o = scene.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

TEST(SdlChangedRects, AFrameDrawnWhereItChangedIsTheFrameDrawnWhole) {
  art::RegisterGameArt();
  ASSERT_FALSE(art::Catalogue().empty());
  EngineConfig config;
  config.screen.width = kWidth;
  config.screen.height = kHeight;
  config.screen.safeArea = {0, 0, float(kWidth), float(kHeight)};
  Engine engine(std::move(config));
  Scene& scene = engine.CreateScene();
  engine.camera().orthographicSize = 5;
  auto sprite = [&](const char* name, const std::string& picture, Vec2 pos, Vec2 size, int order) {
    GameObject* o = scene.CreateObject(name);
    o->transform.localPosition = {pos.x, pos.y, 0};
    auto* s = o->AddComponent<SpriteRenderer>();
    s->picture = picture;
    s->size = size;
    s->sortingOrder = order;
    return s;
  };
  SpriteRenderer* floor = sprite("Floor", "#round/4", {0, 0}, {5.5f, 9.5f}, -10);
  floor->color = Color::Hex(0x406080);
  const std::string picture = art::Catalogue().front().id;
  sprite("Still", picture, {1, 1}, {2, 2}, 5);
  SpriteRenderer* sliding = sprite("Sliding", picture, {-2, 1}, {1.5f, 1.5f}, 0);
  SpriteRenderer* turning = sprite("Turning", picture, {1, -2}, {1.2f, 1.2f}, 1);
  GameObject* counterObject = scene.CreateObject("Counter");
  counterObject->transform.localPosition = {-1, -3.5f};
  auto* counter = counterObject->AddComponent<WorldText>();
  counter->fontSize = 0.6f;
  counter->outline = true;
  GameObject* sparks = scene.CreateObject("Sparks");
  sparks->transform.localPosition = {-1.5f, -1};
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->startSize = ps->endSize = 0.3f;
  ps->lifetimeMin = ps->lifetimeMax = 0.4f;
  ps->ratePerSecond = 20;
  ps->loop = true;
  ps->spinMax = 180;
  ps->Play();

  GameObject* canvasObject = scene.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* bar = UiObject(scene, canvasObject, "Bar", {0, 800}, {1000, 160});
  bar->AddComponent<Image>()->color = Color::Hex(0x303848);
  GameObject* label = UiObject(scene, bar, "Label", {0, 0}, {1000, 160});
  auto* text = label->AddComponent<Text>();
  text->fontSize = 70;
  text->bold = true;
  text->outline = true;
  GameObject* dial = UiObject(scene, canvasObject, "Dial", {300, 400}, {200, 200});
  auto* dialImage = dial->AddComponent<Image>();
  dialImage->color = Color::Hex(0x3050D0);
  dialImage->fillMethod = FillMethod::Radial360;
  // A small square blinking over the edge of the dial once the dial holds still.
  GameObject* over = UiObject(scene, canvasObject, "Over", {360, 400}, {60, 60});
  over->AddComponent<Image>()->color = Color::Hex(0xF0F0F0);
  GameObject* panel = UiObject(scene, canvasObject, "Panel", {-250, -500}, {400, 300});
  panel->AddComponent<Image>()->picture = picture;
  GameObject* blink = UiObject(scene, canvasObject, "Blink", {250, -500}, {200, 120});
  blink->AddComponent<Image>()->color = Color::Hex(0xE0A020);

  Output part, whole;
  ASSERT_TRUE(part.drawing && whole.drawing);
  const sdl::GameArea area{0, 0, kWidth, kHeight};
  bool someInPart = false;
  for (int frame = 0; frame < 90; ++frame) {
    // The slide stops for a while in the middle, so that the still layer forms around it.
    const int step = frame < 30 ? frame : frame < 60 ? 30 : frame - 30;
    sliding->gameObject()->transform.localPosition = {-2.5f + 0.05f * float(step), 1, 0};
    turning->gameObject()->transform.localRotation = float(frame % 45) * 8;
    counter->text = frame % 6 < 3 ? "180" : "108";  // the same size: written in place
    text->text = std::to_string(1000 + frame * 7 % 9000);
    dialImage->fillAmount = frame < 45 ? float(frame % 30) / 30 : 0.3f;
    over->SetActive(frame % 4 < 2);
    const float pop = frame % 20 < 8 ? 0.6f + 0.05f * float(frame % 20) : 1.0f;
    panel->transform.localScale = {pop, pop, 1};
    blink->SetActive(frame % 16 < 9);
    engine.Frame(1.0 / 30);
    part.drawing->Draw(engine, area, true);
    whole.drawing->Draw(engine, area);
    const double drawn = part.drawing->stats().drawnPixels;
    if (drawn > 0 && drawn < double(kWidth) * kHeight) someInPart = true;
    ASSERT_EQ(part.Differing(whole), 0) << "frame " << frame << ", " << drawn << " pixels drawn";
  }
  EXPECT_TRUE(someInPart) << "no frame was drawn only where it changed";
}

}  // namespace
}  // namespace mm
