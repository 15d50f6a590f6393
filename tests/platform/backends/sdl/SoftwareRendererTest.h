// SoftwareRendererTest: the fixture of the renderer's tests that draw the game's own pictures
// and texts: SDL's software renderer over a 256 x 256 surface the test reads back, with the
// game's art registered and the font library up.
// Owns: the surface and the renderer. Relies on: SDL, SDL_ttf, the game's art.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "art/GameArt.h"

namespace mm::sdl {

class SoftwareRendererTest : public ::testing::Test {
 protected:
  static constexpr int kSide = 256;
  void SetUp() override {
    art::RegisterGameArt();
    ASSERT_EQ(TTF_Init(), 0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
  }
  // A fixture that keeps caches on the renderer drops them before calling this.
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    TTF_Quit();
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace mm::sdl
