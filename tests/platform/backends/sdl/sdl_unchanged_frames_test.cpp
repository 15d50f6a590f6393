// The SDL renderer leaving undone the frames that show nothing new, on a software renderer
// drawing into a plain surface: a frame that makes the calls of the one on show is not drawn,
// while a moved sprite, and a live number written into the texture it already had (the same
// calls, new pixels), are. A scaled copy reaching far past the screen (a closing panel's
// zoom) is cut to what shows, with the pixels the whole copy gives.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backends/sdl/Renderer.h"
#include "platform/backends/sdl/SoftwareRendererTest.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace mm::sdl {
namespace {

class SdlUnchangedFrames : public SoftwareRendererTest {
 protected:
  std::vector<uint32_t> Pixels() const {
    const auto* p = static_cast<const uint32_t*>(surface_->pixels);
    return std::vector<uint32_t>(p, p + size_t(kSide) * kSide);
  }
};

TEST_F(SdlUnchangedFrames, OnlyAFrameThatShowsSomethingNewIsDrawn) {
  EngineConfig config;
  config.screen.width = config.screen.height = kSide;
  Engine engine(std::move(config));
  engine.camera().orthographicSize = 2;
  Scene& scene = engine.CreateScene();
  GameObject* item = scene.CreateObject("Item");
  auto* sprite = item->AddComponent<SpriteRenderer>();
  sprite->picture = "item/0/3";
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* label = scene.CreateObject("Count", canvas);
  auto* rt = label->AddComponent<RectTransform>();
  rt->sizeDelta = {600, 200};
  rt->anchoredPosition = {0, -300};
  auto* count = label->AddComponent<Text>();
  count->text = "1234";
  count->fontSize = 120;
  count->color = Color::Hex(0xFFFFFF);
  count->wrap = false;  // one line: a live text

  Renderer renderer(renderer_, MM_ASSETS_DIR "/fonts");
  const GameArea area{0, 0, kSide, kSide};
  auto frame = [&] {
    engine.Frame(1.0 / 30);
    return renderer.Draw(engine, area, true);
  };
  // The first frames make pictures and texts (and may finish stand-ins): they are drawn.
  for (int i = 0; i < 20; ++i) frame();
  renderer.FinishPrewarm();
  for (int i = 0; i < 20; ++i) frame();
  const std::vector<uint32_t> still = Pixels();
  EXPECT_FALSE(frame()) << "an unchanged frame is drawn again";
  EXPECT_EQ(Pixels(), still);

  // A sprite that moves: new calls.
  item->transform.localPosition.x += 0.5f;
  EXPECT_TRUE(frame());
  EXPECT_NE(Pixels(), still);
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_FALSE(frame());

  // A live number of the same width (the same digits): the same calls on the same texture,
  // new pixels in it.
  const std::vector<uint32_t> before = Pixels();
  count->text = "1243";
  EXPECT_TRUE(frame()) << "a live text's new value was left undrawn";
  EXPECT_NE(Pixels(), before);

  // Without leave to keep (an expose, a screenshot) the frame is drawn whatever it shows.
  for (int i = 0; i < 20; ++i) frame();
  engine.Frame(1.0 / 30);
  EXPECT_TRUE(renderer.Draw(engine, area, false));
}

TEST_F(SdlUnchangedFrames, AZoomFarPastTheScreenShowsThePixelsOfTheWholeCopy) {
  // A 64-pixel picture of coloured blocks, faded and scaled to eight screens' width about a
  // point off centre, copied by SDL whole and cut to what shows.
  std::vector<uint32_t> blocks(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      blocks[size_t(y) * 64 + x] = 0xFF000000u | uint32_t((x * 37 + y * 11) % 256) << 16 |
                                   uint32_t((x * 5 + y * 53) % 256) << 8 | uint32_t(x ^ y) * 4;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
  ASSERT_NE(texture, nullptr);
  SDL_UpdateTexture(texture, nullptr, blocks.data(), 64 * 4);
  SDL_SetTextureAlphaMod(texture, 128);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  auto copy = [&](const SDL_Rect* src, const SDL_Rect& dst) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 40, 60, 80, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture, src, &dst);
    return Pixels();
  };
  const SDL_Rect clip{0, 0, kSide, kSide};
  for (const SDL_Rect whole : {SDL_Rect{-900, -870, 2048, 2048}, SDL_Rect{-40, -1500, 300, 3000},
                               SDL_Rect{-2000, 100, 4100, 90}}) {
    SDL_Rect src{}, dst = whole;
    ASSERT_TRUE(ClipScaledCopy(clip, 64, 64, &src, &dst));
    EXPECT_LT(double(dst.w) * dst.h, 0.5 * double(whole.w) * whole.h) << "not cut";
    const std::vector<uint32_t> full = copy(nullptr, whole);
    const std::vector<uint32_t> cut = copy(&src, dst);
    // The cut copy's scale may differ in its last step: a pixel may come from the source
    // pixel beside it, so each one is the whole copy's pixel there or one step away.
    int strays = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx) {
            const int nx = std::clamp(x + dx, 0, kSide - 1), ny = std::clamp(y + dy, 0, kSide - 1);
            found = cut[size_t(y) * kSide + x] == full[size_t(ny) * kSide + nx];
          }
        strays += found ? 0 : 1;
      }
    EXPECT_EQ(strays, 0) << whole.x << "," << whole.y << " " << whole.w << "x" << whole.h;
  }
  // Wholly outside: nothing to copy. Mostly on screen: left whole.
  SDL_Rect src{}, away{300, 0, 2048, 2048};
  EXPECT_FALSE(ClipScaledCopy(clip, 64, 64, &src, &away));
  SDL_Rect most{-20, -20, 280, 280};
  EXPECT_TRUE(ClipScaledCopy(clip, 64, 64, &src, &most));
  EXPECT_EQ(most.w, 280);
  SDL_DestroyTexture(texture);
}

}  // namespace
}  // namespace mm::sdl
