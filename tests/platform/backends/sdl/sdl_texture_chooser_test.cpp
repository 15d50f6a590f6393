// The texture chooser on a software renderer drawing into a plain surface: a picture a pixel
// off its made size is drawn from the neighbour until the new size has held still, then made
// at it; a picture growing in is drawn from its size at rest and nothing is made at the sizes
// it passes through; one far larger than the screen is made no larger than twice the screen;
// a scaling text is drawn from its text at rest, scaled, until its size holds still.
#include "platform/backends/sdl/TextureChooser.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace mm::sdl {
namespace {

class SdlTextureChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    pictures_ = std::make_unique<PictureCache>(renderer_, 64u << 20);
    texts_ = std::make_unique<TextCache>(renderer_, MM_ASSETS_DIR "/fonts", 8u << 20);
    ASSERT_TRUE(texts_->ok()) << texts_->error();
    chooser_ = std::make_unique<TextureChooser>(*pictures_, *texts_);
    chooser_->SetArea(400, 400);
  }
  void TearDown() override {
    chooser_.reset();
    texts_.reset();
    pictures_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    TTF_Quit();
  }
  // The picture a site draws at w x h (at rest at that size too), one frame.
  CachedPicture* Draw(uint64_t site, const std::string& id, int w, int h, int restW, int restH) {
    pictures_->BeginFrame();
    CachedPicture* p = chooser_->Picture(site, id, PictureLook::Normal, w, h, restW, restH);
    pictures_->EndFrame();
    return p;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<PictureCache> pictures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<TextureChooser> chooser_;
};

TEST_F(SdlTextureChooser, APixelOffItsSizeIsDrawnFromTheNeighbourUntilTheSizeHoldsStill) {
  const std::string id = RoundedRectId(6);
  CachedPicture* p = Draw(1, id, 40, 40, 40, 40);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width, 40) << "first seen: made at its size";
  ASSERT_NE(Draw(9, id, 60, 60, 60, 60), nullptr);  // a larger size made elsewhere
  for (int i = 0; i < TextureChooser::kStableFrames; ++i) {
    p = Draw(1, id, 41, 41, 41, 41);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 40) << "frame " << i << " at the new size: the neighbour, not 60";
  }
  p = Draw(1, id, 41, 41, 41, 41);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width, 41) << "held still: made at it";
}

TEST_F(SdlTextureChooser, AGrowingPictureIsDrawnFromItsSizeAtRestAndNothingIsMadeOnTheWay) {
  const std::string id = RoundedRectId(7);
  for (int side = 20; side <= 80; side += 10) {
    CachedPicture* p = Draw(2, id, side, side, 80, 80);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 80) << "at " << side;
  }
  for (int side = 20; side < 80; side += 10)
    EXPECT_EQ(pictures_->Find(id, side, side, PictureLook::Normal), nullptr) << side;

  // Far larger than the screen (400 x 400): never made at that size, only stretched.
  CachedPicture* huge = Draw(3, RoundedRectId(8), 2000, 2000, 2000, 2000);
  ASSERT_NE(huge, nullptr);
  EXPECT_EQ(huge->width, 800);
}

TEST_F(SdlTextureChooser, AScalingTextIsDrawnFromItsTextAtRestUntilItsSizeHoldsStill) {
  TextLook rest;
  rest.pixelSize = 40;
  TextLook half = rest;
  half.pixelSize = 20;
  float scale = 0;
  for (int i = 0; i < TextureChooser::kStableFrames; ++i) {
    CachedText* t = chooser_->Text(4, "1234", half, rest, &scale);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(scale, 0.5f) << "frame " << i;
  }
  CachedText* made = chooser_->Text(4, "1234", half, rest, &scale);
  ASSERT_NE(made, nullptr);
  EXPECT_FLOAT_EQ(scale, 1.0f);
  EXPECT_EQ(texts_->Find("1234", half), made) << "made at its own size";
}

}  // namespace
}  // namespace mm::sdl
