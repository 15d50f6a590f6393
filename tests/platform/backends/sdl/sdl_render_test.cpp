// The SDL renderer offscreen: a small scene of world sprite, interface image and text is drawn
// at phone sizes, written as a screenshot and read back. Probes at fractions of the screen
// check that each drawing kind lands where the layout puts it, at both pixel densities.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "art/GameArt.h"
#include "platform/art/Art.h"
#include "platform/backends/Backend.h"
#include "platform/backends/sdl/Screenshot.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace mm {
namespace {

struct Rgb {
  int r, g, b;
};
Rgb Split(uint32_t p) { return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; }
bool Near(uint32_t p, unsigned hex, int tolerance = 6) {
  Rgb a = Split(p), b = Split(0xFF000000u | hex);
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

class SdlRender : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    art::RegisterGameArt();  // as the game does at start-up: the scenes show its pictures
    auto [w, h] = GetParam();
    std::string error;
    backend_ = MakeSdlBackend({w, h, true}, &error);
    ASSERT_TRUE(backend_) << error;
    EngineConfig config;
    config.screen = backend_->Screen();
    engine_ = std::make_unique<Engine>(std::move(config));
    backend_->Attach(*engine_);
  }
  void TearDown() override {
    engine_.reset();
    backend_.reset();
  }

  GameObject* UiObject(Scene& scene, GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
  }

  // Draws a few frames and returns the screenshot, read back from the PNG.
  sdl::PngImage Shoot(const std::string& name) {
    for (int i = 0; i < 3; ++i) {
      engine_->Frame(1.0 / 30);
      backend_->Render(*engine_);
    }
    const std::string path = ::testing::TempDir() + name;
    std::string error;
    EXPECT_TRUE(backend_->SaveScreenshot(*engine_, path, &error)) << error;
    sdl::PngImage png;
    EXPECT_TRUE(sdl::LoadPng(path, &png, &error)) << error;
    return png;
  }

  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Engine> engine_;
};

TEST_P(SdlRender, SmallSceneScreenshotHasTheSizeAndEveryDrawable) {
  auto [w, h] = GetParam();
  ASSERT_FALSE(art::Catalogue().empty());
  const std::string picture = art::Catalogue().front().id;
  Scene& scene = engine_->CreateScene();
  engine_->camera().orthographicSize = 5;  // 10 world units from bottom to top

  // A world sprite 2 units square, its centre a quarter across and a third down.
  GameObject* item = scene.CreateObject("Item");
  item->transform.localPosition = {-10.f / 16 * 9 / 4, 5 - 10.f / 3};
  auto* sprite = item->AddComponent<SpriteRenderer>();
  sprite->picture = picture;
  sprite->size = {2, 2};

  // Interface: a red bar with a white label, a half horizontal fill, a quarter radial fill.
  GameObject* canvasObject = scene.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* bar = UiObject(scene, canvasObject, "Bar", {0, -400}, {800, 200});
  bar->AddComponent<Image>()->color = Color::Hex(0xD04030);
  GameObject* label = UiObject(scene, bar, "Label", {0, 0}, {800, 200});
  auto* text = label->AddComponent<Text>();
  text->text = "Merge Mill";
  text->fontSize = 90;
  text->bold = true;
  text->color = Color::Hex(0xFFFFFF);
  GameObject* half = UiObject(scene, canvasObject, "Half", {-270, 300}, {400, 200});
  auto* halfImage = half->AddComponent<Image>();
  halfImage->color = Color::Hex(0x30A040);
  halfImage->fillAmount = 0.5f;
  GameObject* dial = UiObject(scene, canvasObject, "Dial", {270, 300}, {300, 300});
  auto* dialImage = dial->AddComponent<Image>();
  dialImage->color = Color::Hex(0x3050D0);
  dialImage->fillMethod = FillMethod::Radial360;
  dialImage->fillAmount = 0.25f;

  sdl::PngImage png = Shoot("sdl_render_scene_" + std::to_string(w) + ".png");
  ASSERT_EQ(png.width, w);
  ASSERT_EQ(png.height, h);
  std::set<uint32_t> colours(png.pixels.begin(), png.pixels.end());
  EXPECT_GT(colours.size(), 50u);

  // Canvas units are 1080 across; y is measured from the top here (PNG rows).
  const float u = w / 1080.f;
  auto at = [&](float cx, float cyFromCentreUp) {
    return png.At(int(w / 2 + cx * u), int(h / 2 - cyFromCentreUp * u));
  };
  const uint32_t background = png.At(w - 3, 3);
  EXPECT_TRUE(Near(at(-380, -400), 0xD04030)) << "bar, left of its label";
  int whiteish = 0;
  for (int x = -300; x <= 300; x += 2)
    for (int y = -440; y <= -360; y += 2) whiteish += Near(at(float(x), float(y)), 0xFFFFFF, 40);
  EXPECT_GT(whiteish, 100) << "label letters on the bar";
  EXPECT_TRUE(Near(at(-370, 300), 0x30A040)) << "left half of the fill";
  EXPECT_EQ(at(-170, 300), background) << "right half not filled";
  EXPECT_TRUE(Near(at(330, 360), 0x3050D0)) << "radial fill: the quarter clockwise from the top";
  EXPECT_EQ(at(210, 240), background) << "radial fill: the opposite quarter";
  // The sprite: something drawn over the background at its centre.
  const int sx = w / 4, sy = h / 3;
  int drawn = 0;
  for (int dy = -10; dy <= 10; dy += 5)
    for (int dx = -10; dx <= 10; dx += 5)
      drawn += png.At(sx + dx * w / 540, sy + dy * w / 540) != background;
  EXPECT_GT(drawn, 15) << "the sprite";
}

TEST_P(SdlRender, ScrollViewsClipAndGroupsFadeAndDisabledButtonsGoGrey) {
  auto [w, h] = GetParam();
  Scene& scene = engine_->CreateScene();
  GameObject* canvasObject = scene.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  // A 400x400 viewport whose content is a tall yellow column.
  GameObject* view = UiObject(scene, canvasObject, "View", {0, 0}, {400, 400});
  GameObject* content = UiObject(scene, view, "Content", {0, 0}, {300, 1200});
  content->AddComponent<Image>()->color = Color::Hex(0xE0C020);
  view->AddComponent<ScrollRect>()->content = content;
  // A white square at half alpha through its group.
  GameObject* faded = UiObject(scene, canvasObject, "Faded", {-350, 700}, {200, 200});
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  faded->AddComponent<Image>()->color = Color::White();
  // A strongly coloured button that cannot be pressed.
  GameObject* button = UiObject(scene, canvasObject, "Button", {350, 700}, {200, 200});
  button->AddComponent<Image>()->color = Color::Hex(0xFF2020);
  button->AddComponent<Button>()->interactable = false;

  sdl::PngImage png = Shoot("sdl_render_ui_" + std::to_string(w) + ".png");
  ASSERT_EQ(png.width, w);
  const float u = w / 1080.f;
  auto at = [&](float cx, float cy) { return png.At(int(w / 2 + cx * u), int(h / 2 - cy * u)); };
  const uint32_t background = png.At(3, 3);
  EXPECT_TRUE(Near(at(0, 150), 0xE0C020)) << "content inside the viewport";
  EXPECT_EQ(at(0, 300), background) << "content above the viewport is clipped";
  EXPECT_EQ(at(0, -300), background) << "content below the viewport is clipped";
  const Rgb bg = Split(background), mid = Split(at(-350, 700));
  EXPECT_NEAR(mid.r, (bg.r + 255) / 2, 3) << "half alpha";
  EXPECT_NEAR(mid.g, (bg.g + 255) / 2, 3) << "half alpha";
  const Rgb grey = Split(at(350, 700));
  EXPECT_LT(std::abs(grey.r - grey.g) + std::abs(grey.g - grey.b), 12) << "disabled looks grey";
}

TEST_P(SdlRender, WorldTextParticlesAndRotatedInterface) {
  auto [w, h] = GetParam();
  Scene& scene = engine_->CreateScene();
  engine_->camera().orthographicSize = 5;
  // A world text two units above the centre.
  GameObject* amount = scene.CreateObject("Amount");
  amount->transform.localPosition = {0, 2};
  auto* label = amount->AddComponent<WorldText>();
  label->text = "888";
  label->fontSize = 0.8f;
  label->color = Color::Hex(0xFFFFFF);
  // Red sparks that stay where they are born, two units below the centre.
  GameObject* sparks = scene.CreateObject("Sparks");
  sparks->transform.localPosition = {0, -2};
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->startSpeedMin = ps->startSpeedMax = 0;
  ps->lifetimeMin = ps->lifetimeMax = 10;
  ps->startSize = ps->endSize = 0.6f;
  ps->startColor = Color::Hex(0xFF3030);
  ps->colorOverLifetime = Gradient({{0, Color::White()}, {1, Color::White()}});
  ps->burstCount = 5;
  ps->Play();
  // A square turned 45 degrees: a diamond reaching past the square's own sides.
  GameObject* canvasObject = scene.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* diamond = UiObject(scene, canvasObject, "Diamond", {0, 600}, {200, 200});
  diamond->AddComponent<Image>()->color = Color::Hex(0x20C0C0);
  diamond->transform.localRotation = 45;

  sdl::PngImage png = Shoot("sdl_render_world_" + std::to_string(w) + ".png");
  ASSERT_EQ(png.width, w);
  const uint32_t background = png.At(3, 3);
  const float ppu = h / 10.0f, u = w / 1080.f;
  int white = 0;
  for (int y = -40; y <= 40; y += 4)
    for (int x = -80; x <= 80; x += 4)
      white += Near(png.At(w / 2 + int(x * u), int(h / 2 - 2 * ppu) + int(y * u)), 0xFFFFFF, 40);
  EXPECT_GT(white, 20) << "the world text";
  const Rgb spark = Split(png.At(w / 2, int(h / 2 + 2 * ppu)));
  EXPECT_GT(spark.r, 200) << "the sparks, tinted red";
  EXPECT_LT(spark.g, 90);
  auto ui = [&](float cx, float cy) { return png.At(int(w / 2 + cx * u), int(h / 2 - cy * u)); };
  EXPECT_TRUE(Near(ui(0, 600 + 130), 0x20C0C0)) << "top corner of the diamond";
  EXPECT_TRUE(Near(ui(130, 600), 0x20C0C0)) << "right corner of the diamond";
  EXPECT_EQ(ui(90, 690), background) << "a corner of the unturned square is empty";
}

// A world sprite that has held still is drawn from the renderer's still layer; whatever it
// does next (moves, turns another colour, goes) shows on the very next frame, and a sprite
// moving below it in drawing order stays below it.
TEST_P(SdlRender, StillSpritesChangeOnTheNextFrameAndKeepTheirOrder) {
  auto [w, h] = GetParam();
  ASSERT_FALSE(art::Catalogue().empty());
  Scene& scene = engine_->CreateScene();
  engine_->camera().orthographicSize = 5;
  auto square = [&](const char* name, Vec2 pos, int order) {
    GameObject* o = scene.CreateObject(name);
    o->transform.localPosition = {pos.x, pos.y, 0};
    auto* s = o->AddComponent<SpriteRenderer>();
    s->picture = "#round/4";  // the engine's own plain rounded square, tinted
    s->size = {4, 4};
    s->sortingOrder = order;
    return s;
  };
  // A full-screen floor, a still red square on it and a blue one under the square's edge.
  SpriteRenderer* floor = square("Floor", {0, 0}, -10);
  floor->size = {12, 12};
  floor->color = Color::Hex(0x406080);
  SpriteRenderer* still = square("Still", {1, 1}, 5);
  still->color = Color::Hex(0xD02020);
  SpriteRenderer* moving = square("Moving", {-1.5f, 1}, 0);
  moving->color = Color::Hex(0x2040D0);
  const float ppu = h / 10.0f;
  auto at = [&](const sdl::PngImage& png, float x, float y) {
    return png.At(int(w / 2 + x * ppu), int(h / 2 - y * ppu));
  };
  for (int i = 0; i < 40; ++i) {  // long enough for the floor and the red square to settle
    moving->gameObject()->transform.localPosition = {-1.5f + 0.05f * float(i % 2), 1, 0};
    engine_->Frame(1.0 / 30);
    backend_->Render(*engine_);
  }
  sdl::PngImage png = Shoot("sdl_still_before_" + std::to_string(w) + ".png");
  EXPECT_TRUE(Near(at(png, -0.5f, 1), 0xD02020)) << "the still square covers the moving one";
  EXPECT_TRUE(Near(at(png, -2.5f, 1), 0x2040D0));
  EXPECT_TRUE(Near(at(png, 0, -3.5f), 0x406080));

  // One frame after each change, the screenshot shows it.
  auto oneFrame = [&](const std::string& name) {
    engine_->Frame(1.0 / 30);
    backend_->Render(*engine_);
    const std::string path = ::testing::TempDir() + name;
    std::string error;
    EXPECT_TRUE(backend_->SaveScreenshot(*engine_, path, &error)) << error;
    sdl::PngImage shot;
    EXPECT_TRUE(sdl::LoadPng(path, &shot, &error)) << error;
    return shot;
  };
  still->color = Color::Hex(0x20C040);
  png = oneFrame("sdl_still_colour_" + std::to_string(w) + ".png");
  EXPECT_TRUE(Near(at(png, 1, 1), 0x20C040)) << "new colour";
  still->gameObject()->transform.localPosition = {1, -2.5f, 0};
  png = oneFrame("sdl_still_moved_" + std::to_string(w) + ".png");
  EXPECT_TRUE(Near(at(png, 1, -3), 0x20C040)) << "moved to its new place";
  EXPECT_TRUE(Near(at(png, 1, 2.5f), 0x406080)) << "gone from its old place";
  still->gameObject()->SetActive(false);
  png = oneFrame("sdl_still_gone_" + std::to_string(w) + ".png");
  EXPECT_TRUE(Near(at(png, 1, -3), 0x406080)) << "hidden";
}

// Input to visible response: a press taken in a frame is drawn in that frame, so the frame
// presented right after the press shows the button's pressed look.
TEST_P(SdlRender, APressShowsOnTheFramePresentedAfterIt) {
  auto [w, h] = GetParam();
  Scene& scene = engine_->CreateScene();
  GameObject* canvasObject = scene.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* button = UiObject(scene, canvasObject, "Button", {0, 0}, {400, 300});
  button->AddComponent<Image>()->color = Color::Hex(0xE0E0E0);
  button->AddComponent<Button>();
  sdl::PngImage before = Shoot("sdl_press_before_" + std::to_string(w) + ".png");
  const Vec2 centre{w / 2.0f, h / 2.0f};
  engine_->inputQueue().Push({InputEvent::Type::PointerDown, centre});
  engine_->Frame(1.0 / 30);
  backend_->Render(*engine_);
  const std::string path = ::testing::TempDir() + "sdl_press_after_" + std::to_string(w) + ".png";
  std::string error;
  ASSERT_TRUE(backend_->SaveScreenshot(*engine_, path, &error)) << error;
  sdl::PngImage after;
  ASSERT_TRUE(sdl::LoadPng(path, &after, &error)) << error;
  EXPECT_TRUE(Near(before.At(w / 2, h / 2), 0xE0E0E0));
  const Rgb pressed = Split(after.At(w / 2, h / 2));
  EXPECT_NEAR(pressed.r, int(0xE0 * 0.78f), 4) << "darkened while held, one frame after the press";
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, SdlRender,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 1920)),
                         [](const auto& _info) {
                           return std::to_string(_info.param.first) + "x" +
                                  std::to_string(_info.param.second);
                         });

}  // namespace
}  // namespace mm
