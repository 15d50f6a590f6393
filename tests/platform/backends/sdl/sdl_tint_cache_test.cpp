// The tint cache on a software renderer drawing into a plain surface: a tint held on two
// frames running is baked into its own texture with the picture's pixels multiplied by it,
// leaving the picture, the render target and the clip as they were; tints that change, skip
// a frame or belong to another picture are not baked; the byte budget holds and copies not
// drawn for a while go.
#include "platform/backends/sdl/TintCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace mm::sdl {
namespace {

class SdlTintCache : public ::testing::Test {
 protected:
  static constexpr int kSide = 8;
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    for (SDL_Texture* t : made_) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // An opaque grey picture, as the picture cache would hand it over.
  CachedPicture Grey(uint64_t serial) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF808080u);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    made_.push_back(t);
    CachedPicture pic;
    pic.texture = t;
    pic.width = pic.height = kSide;
    pic.opaque = true;
    pic.serial = serial;
    return pic;
  }
  uint32_t Shown(SDL_Texture* texture) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Rect dst{0, 0, kSide, kSide};
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    return static_cast<const uint32_t*>(surface_->pixels)[size_t(3) * (surface_->pitch / 4) + 3];
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Texture*> made_;
};

constexpr SDL_Color kOrange{255, 128, 0, 255};
constexpr SDL_Color kBlue{0, 64, 255, 255};

TEST_F(SdlTintCache, ATintHeldTwoFramesRunningIsBakedIntoItsOwnTexture) {
  TintCache tints(renderer_, 1u << 20);
  const CachedPicture pic = Grey(1);
  EXPECT_EQ(tints.Get(pic, kOrange, 1), nullptr) << "the first frame draws it tinted";
  EXPECT_EQ(tints.copies(), 0u);

  const SDL_Rect clip{2, 3, 10, 11};
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_Texture* baked = tints.Get(pic, kOrange, 2);
  ASSERT_NE(baked, nullptr);
  EXPECT_NE(baked, pic.texture);
  EXPECT_EQ(tints.copies(), 1u);
  EXPECT_EQ(tints.bytes(), size_t(kSide) * kSide * 4);
  EXPECT_EQ(tints.Get(pic, kOrange, 3), baked) << "made once, then kept";

  // Making it put everything back: the window as the target, its clip, the picture untinted.
  EXPECT_EQ(SDL_GetRenderTarget(renderer_), nullptr);
  SDL_Rect now{};
  SDL_RenderGetClipRect(renderer_, &now);
  EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer_));
  EXPECT_TRUE(SDL_RectEquals(&now, &clip));
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetTextureColorMod(pic.texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(pic.texture, &a);
  EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{255, 255, 255, 255}));
  SDL_RenderSetClipRect(renderer_, nullptr);

  // The grey (0x80) multiplied by the tint.
  const uint32_t p = Shown(baked);
  EXPECT_NEAR(int((p >> 16) & 0xFF), 0x80, 1);
  EXPECT_NEAR(int((p >> 8) & 0xFF), 0x40, 1);
  EXPECT_NEAR(int(p & 0xFF), 0, 1);
  EXPECT_EQ(int(p >> 24), 255);
}

TEST_F(SdlTintCache, TintsThatChangeSkipAFrameOrMeetTwiceInOneFrameAreNotBaked) {
  const CachedPicture pic = Grey(1), other = Grey(2);
  struct Draw {
    const CachedPicture* pic;
    SDL_Color tint;
    uint64_t frame;
  };
  struct Case {
    const char* what;
    std::vector<Draw> draws;
  };
  const Case cases[] = {
      {"a fade: another tint every frame",
       {{&pic, kOrange, 1}, {&pic, kBlue, 2}, {&pic, kOrange, 3}, {&pic, kBlue, 4}}},
      {"every other frame", {{&pic, kOrange, 1}, {&pic, kOrange, 3}, {&pic, kOrange, 5}}},
      {"twice in one frame", {{&pic, kOrange, 1}, {&pic, kOrange, 1}, {&pic, kOrange, 1}}},
      {"the same tint on another picture the next frame",
       {{&pic, kOrange, 1}, {&other, kOrange, 2}}},
  };
  for (const Case& c : cases) {
    TintCache tints(renderer_, 1u << 20);
    for (const Draw& d : c.draws) EXPECT_EQ(tints.Get(*d.pic, d.tint, d.frame), nullptr) << c.what;
    EXPECT_EQ(tints.copies(), 0u) << c.what;
  }
}

TEST_F(SdlTintCache, TheBudgetHoldsAndCopiesNotDrawnForAWhileGo) {
  const CachedPicture pic = Grey(1);
  const size_t one = size_t(kSide) * kSide * 4;
  TintCache small(renderer_, one - 1);
  small.Get(pic, kOrange, 1);
  EXPECT_EQ(small.Get(pic, kOrange, 2), nullptr) << "over the budget: drawn tinted";

  TintCache tints(renderer_, one);
  tints.Get(pic, kOrange, 1);
  ASSERT_NE(tints.Get(pic, kOrange, 2), nullptr);
  tints.Get(pic, kBlue, 1);
  EXPECT_EQ(tints.Get(pic, kBlue, 2), nullptr) << "the budget is spent on the first";
  tints.ForgetUnused(92);
  EXPECT_EQ(tints.copies(), 1u) << "drawn 90 frames ago: kept";
  tints.ForgetUnused(93);
  EXPECT_EQ(tints.copies(), 0u);
  EXPECT_EQ(tints.bytes(), 0u);
  EXPECT_EQ(tints.Get(pic, kOrange, 94), nullptr) << "forgotten: it must hold again";
}

}  // namespace
}  // namespace mm::sdl
