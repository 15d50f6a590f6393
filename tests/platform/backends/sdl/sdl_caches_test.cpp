// The SDL caches on a software renderer drawing into a plain surface: a turned copy is the
// upright picture turned (a quarter turn exactly, other steps as SDL's own rotation would draw
// them, within a few levels), angles fold onto their steps, a live number has the pixels of the
// same text made whole and is composed again only when it changes, and pictures asked for ahead are
// made by the workers and uploaded without drawing in the frame, with the pixels a picture made
// in the frame has; the world another camera will show is asked for from the scene on show.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/backends/sdl/PictureCache.h"
#include "platform/backends/sdl/Renderer.h"
#include "platform/backends/sdl/SoftwareRendererTest.h"
#include "platform/backends/sdl/TextCache.h"
#include "platform/draw/Prewarm.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace mm::sdl {
namespace {

class SdlCaches : public SoftwareRendererTest {
 protected:
  void TearDown() override {
    pictures_.reset();
    texts_.reset();
    SoftwareRendererTest::TearDown();
  }
  PictureCache& Pictures() {
    if (!pictures_) pictures_ = std::make_unique<PictureCache>(renderer_, 64u << 20);
    return *pictures_;
  }
  TextCache& Texts() {
    if (!texts_) texts_ = std::make_unique<TextCache>(renderer_, MM_ASSETS_DIR "/fonts", 8u << 20);
    return *texts_;
  }
  // Draws a texture at the top-left corner over transparent black and reads pixel (x, y).
  void Show(SDL_Texture* texture, int w, int h) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Rect dst{0, 0, w, h};
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
  }
  uint32_t At(int x, int y) const {
    return static_cast<const uint32_t*>(surface_->pixels)[size_t(y) * (surface_->pitch / 4) + x];
  }
  std::vector<uint32_t> Grab(int w, int h) const {
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.push_back(At(x, y));
    return out;
  }
  // The largest difference of two pixels as they would show (premultiplied: a transparent
  // pixel's colour does not count).
  static int Gap(uint32_t a, uint32_t b) {
    const int aa = int(a >> 24), ab = int(b >> 24);
    int worst = std::abs(aa - ab);
    for (int s = 0; s < 24; s += 8)
      worst =
          std::max(worst, std::abs(int((a >> s) & 0xFF) * aa - int((b >> s) & 0xFF) * ab) / 255);
    return worst;
  }
  std::unique_ptr<PictureCache> pictures_;
  std::unique_ptr<TextCache> texts_;
};

TEST(SdlTurns, AnglesFoldOntoTheirSteps) {
  struct Case {
    float degrees;
    int steps, symmetry;
    int step;
  } cases[] = {
      {0, 72, 1, 0},   {5, 72, 1, 1},   {2.4f, 72, 1, 0}, {2.6f, 72, 1, 1},
      {-5, 72, 1, 71}, {360, 72, 1, 0}, {725, 72, 1, 1},  {95, 72, 4, 1},
      {185, 72, 4, 1}, {123, 72, 0, 0},  // a round picture never turns
  };
  for (const Case& c : cases) {
    const Turn t = TurnOf(c.degrees, c.steps, false, false, c.symmetry);
    EXPECT_EQ(t.step, c.step) << c.degrees << " in " << c.steps << " / " << c.symmetry;
  }
  EXPECT_EQ(TurnSteps(8, 8), 24);       // small pictures: a floor of steps
  EXPECT_EQ(TurnSteps(600, 600), 180);  // large ones: a ceiling
  EXPECT_GT(TurnSteps(96, 96), 120);    // a coin's rim moves about two pixels a step
}

TEST_F(SdlCaches, AQuarterTurnIsTheUprightPictureTurned) {
  PictureCache& cache = Pictures();
  const int w = 96, h = 56;  // a car: not square, not symmetric
  CachedPicture* upright = cache.Make("world/car/0", w, h, PictureLook::Normal);
  ASSERT_NE(upright, nullptr);
  Show(upright->texture, w, h);
  const std::vector<uint32_t> flat = Grab(w, h);
  CachedPicture* turned =
      cache.MakeTurned("world/car/0", w, h, PictureLook::Normal, TurnOf(90, 72, false, false));
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->width, h);  // its bounding box
  EXPECT_EQ(turned->height, w);
  Show(turned->texture, turned->width, turned->height);
  // Counter-clockwise on the screen: the upright (x, y) lands at (y, w - 1 - x).
  int off = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Gap(flat[size_t(y) * w + x], At(y, w - 1 - x)) > 2) ++off;
  EXPECT_EQ(off, 0);
  // Kept: the next request finds it, mirrored copies are their own.
  EXPECT_EQ(
      cache.FindTurned("world/car/0", w, h, PictureLook::Normal, TurnOf(90, 72, false, false)),
      turned);
  EXPECT_EQ(cache.FindTurned("world/car/0", w, h, PictureLook::Normal, TurnOf(90, 72, true, false)),
            nullptr);
  // Upright lookups never hand out a turned copy.
  EXPECT_EQ(cache.Find("world/car/0", h, w, PictureLook::Normal), nullptr);
}

TEST_F(SdlCaches, AMirroredCopyIsTheUprightPictureMirrored) {
  PictureCache& cache = Pictures();
  const int w = 96, h = 56;
  CachedPicture* upright = cache.Make("world/car/1", w, h, PictureLook::Normal);
  ASSERT_NE(upright, nullptr);
  Show(upright->texture, w, h);
  const std::vector<uint32_t> flat = Grab(w, h);
  CachedPicture* mirrored =
      cache.MakeTurned("world/car/1", w, h, PictureLook::Normal, TurnOf(0, 72, true, false));
  ASSERT_NE(mirrored, nullptr);
  Show(mirrored->texture, mirrored->width, mirrored->height);
  int off = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Gap(flat[size_t(y) * w + x], At(w - 1 - x, y)) > 2) ++off;
  EXPECT_EQ(off, 0);
}

TEST_F(SdlCaches, ALiveNumberLooksLikeTheWholeTextAndIsComposedOnlyWhenItChanges) {
  TextCache& texts = Texts();
  ASSERT_TRUE(texts.ok()) << texts.error();
  TextLook look;
  look.pixelSize = 40;
  look.bold = true;
  look.outline = true;
  look.outlineColor = Color{0.16f, 0.13f, 0.22f, 0.8f};
  look.color = Color::Hex(0xFFF4DC);
  for (const char* value : {"12,345", "$1.25K", "99:59", "+7.5M"}) {
    ASSERT_TRUE(TextCache::LiveCandidate(value, look));
    CachedText* whole = texts.Get(value, look);
    ASSERT_NE(whole, nullptr);
    Show(whole->texture, whole->width, whole->height);
    const std::vector<uint32_t> a = Grab(whole->width, whole->height);
    CachedText* live = texts.Live(1, value, look);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->width, whole->width) << value;
    EXPECT_EQ(live->height, whole->height) << value;
    Show(live->texture, live->width, live->height);
    // Same letters, same outline, same colours: the same pixels.
    const int w = std::min(live->width, whole->width);
    int off = 0, total = 0;
    for (int y = 0; y < whole->height; ++y)
      for (int x = 0; x < w; ++x, ++total)
        if (Gap(a[size_t(y) * whole->width + x], At(x, y)) > 1) ++off;
    EXPECT_EQ(off, 0) << value << ": " << off << " of " << total;
  }
  texts.BeginFrame();
  CachedText* first = texts.Live(2, "1,000", look);
  CachedText* again = texts.Live(2, "1,000", look);
  EXPECT_EQ(first, again);
  EXPECT_EQ(texts.madeThisFrame(), 1);  // the same value twice: composed once
  texts.Live(2, "1,001", look);
  EXPECT_EQ(texts.madeThisFrame(), 2);
  EXPECT_EQ(texts.liveCount(), size_t(2));  // one texture per site, not per value
  struct Case {
    const char* text;
    bool wrap;
    bool live;
  } cases[] = {{"Level 12", false, true},   {"Settings", false, false}, {"1\n2", false, false},
               {"12 seconds", true, false}, {"", false, false},         {"ÉTÉ 12", false, false}};
  for (const Case& c : cases) {
    TextLook l = look;
    l.wrap = c.wrap;
    EXPECT_EQ(TextCache::LiveCandidate(c.text, l), c.live) << c.text;
  }
}

TEST_F(SdlCaches, PicturesAskedForAheadAreMadeByTheWorkers) {
  PictureCache& cache = Pictures();
  const char* ids[] = {"item/0/3", "item/1/7", "item/2/12", "item/3/20", "icon/gem"};
  for (const char* id : ids) cache.Prewarm(id, 120, 120);
  cache.Prewarm("item/0/3", 120, 120);  // asked twice: made once
  cache.Prewarm("no/such/picture", 120, 120);
  cache.BeginFrame();
  cache.FinishPrewarm();
  EXPECT_EQ(cache.prewarmPending(), size_t(0));
  EXPECT_EQ(cache.count(), std::size(ids));
  for (const char* id : ids)
    EXPECT_NE(cache.Find(id, 120, 120, PictureLook::Normal), nullptr) << id;
  EXPECT_DOUBLE_EQ(cache.drawMsThisFrame(), 0);  // drawn elsewhere, only uploaded here
}

// The workers straighten the pixels as well: what they upload must show as the picture made
// in the frame does, soft edges and opaque middles alike.
TEST_F(SdlCaches, APictureMadeAheadShowsAsOneMadeInTheFrame) {
  PictureCache& ahead = Pictures();
  PictureCache here(renderer_, 64u << 20);
  for (const char* id : {"item/0/3", "ui/cell/light"}) {
    ahead.Prewarm(id, 96, 96);
    ahead.FinishPrewarm();
    CachedPicture* a = ahead.Find(id, 96, 96, PictureLook::Normal);
    CachedPicture* b = here.Make(id, 96, 96, PictureLook::Normal);
    ASSERT_NE(a, nullptr) << id;
    ASSERT_NE(b, nullptr) << id;
    EXPECT_EQ(a->opaque, b->opaque) << id;
    Show(a->texture, 96, 96);
    const std::vector<uint32_t> made = Grab(96, 96);
    Show(b->texture, 96, 96);
    EXPECT_EQ(made, Grab(96, 96)) << id;
  }
}

// A scene being loaded asks, as it is built, for its world as the close-up camera will show
// it; while it loads, the world on show is the loading screen's. The asks must be answered
// with the new scene's sprites once it is on show.
TEST_F(SdlCaches, TheCloseUpAskedByALoadingSceneIsMadeFromThatScenesWorld) {
  PicturePrewarm::ResetForTests();
  EngineConfig config;
  config.minimumLoadSeconds = 0.1;  // a few frames of the loading screen
  Engine engine(std::move(config));
  engine.camera().orthographicSize = 4;
  engine.RegisterScene(0, "Splash", [](Scene& s) {
    s.CreateObject("Wheel")->AddComponent<SpriteRenderer>()->picture = "item/0/1";
  });
  engine.RegisterScene(1, "Main", [](Scene& s) {
    s.CreateObject("Machine")->AddComponent<SpriteRenderer>()->picture = "item/0/5";
    PicturePrewarm::AskCamera(2);
  });
  Renderer renderer(renderer_, MM_ASSETS_DIR "/fonts");
  const GameArea area{0, 0, kSide, kSide};
  engine.LoadScene(0);
  engine.Frame(0);
  engine.LoadSceneAsync(1);
  for (int i = 0; i < 8; ++i) {
    engine.Frame(1.0 / 30);
    renderer.Draw(engine, area);
  }
  ASSERT_EQ(engine.activeScene()->name(), "Main");
  renderer.FinishPrewarm();
  // One world unit through a camera of half-height 2 on a 256-pixel screen: 64 pixels.
  EXPECT_NE(renderer.pictures().Find("item/0/5", 64, 64, PictureLook::Normal), nullptr);
  EXPECT_EQ(renderer.pictures().Find("item/0/1", 64, 64, PictureLook::Normal), nullptr);
}

}  // namespace
}  // namespace mm::sdl
