// Turned pictures on the SDL backend: a turned copy made after other pictures were drawn is
// still the picture it names, and particles are drawn at their own turn (a square particle
// shows as the square turned, not upright).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "platform/backends/Backend.h"
#include "platform/backends/sdl/PictureCache.h"
#include "platform/backends/sdl/Screenshot.h"
#include "platform/draw/Particles.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace mm {
namespace {

constexpr float PI = 3.14159265358979f;

// Premultiplied difference of two pixels as they show.
int Gap(uint32_t a, uint32_t b) {
  // Channels are weighted by alpha before comparing, so two fully transparent pixels count as
  // equal whatever colour they carry. Red 255 at alpha 128 against red 128 at alpha 255 gives no
  // colour gap, but the alpha gap of 127 is still returned, since the worst of the four wins.
  const int aa = int(a >> 24), ab = int(b >> 24);
  int worst = std::abs(aa - ab);
  for (int s = 0; s < 24; s += 8)
    worst = std::max(worst, std::abs(int((a >> s) & 0xFF) * aa - int((b >> s) & 0xFF) * ab) / 255);
  return worst;
}

TEST(SdlTurnedCopies, ATurnMadeAfterOtherPicturesIsStillThePictureTurned) {
  art::RegisterGameArt();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  // Copies a texture to the top-left of the surface and reads the pixels back. With blending off
  // over a cleared target, alpha arrives as stored instead of being mixed in. The size must fit
  // the 256x256 surface, and the texture keeps blend mode none afterwards.
  auto grab = [&](SDL_Texture* _texture, int _w, int _h) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
    SDL_Rect dst{0, 0, _w, _h};
    SDL_RenderCopy(renderer, _texture, nullptr, &dst);
    std::vector<uint32_t> out;
    const auto* px = static_cast<const uint32_t*>(surface->pixels);
    // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels, not
    // by the width.
    for (int y = 0; y < _h; ++y)
      for (int x = 0; x < _w; ++x) out.push_back(px[size_t(y) * (surface->pitch / 4) + x]);
    return out;
  };
  {
    // The inner block ends the cache's life before SDL_DestroyRenderer, which also frees the
    // textures belonging to that renderer.
    sdl::PictureCache cache(renderer, 64u << 20);
    const int w = 96, h = 56;
    const auto look = sdl::PictureLook::Normal;
    sdl::CachedPicture* upright = cache.Make("world/car/0", w, h, look);
    ASSERT_NE(upright, nullptr);
    // The pixels are copied out now, so the comparison below does not depend on what later calls
    // do to the cached texture.
    const std::vector<uint32_t> flat = grab(upright->texture, w, h);
    // A first turn, then other pictures drawn (a large one and a small one), then a second
    // turn of the first picture: the kept upright pixels are what it is turned from.
    ASSERT_NE(cache.MakeTurned("world/car/0", w, h, look, sdl::TurnOf(90, 72, false, false)),
              nullptr);
    ASSERT_NE(cache.Make("icon/cash", 160, 160, look), nullptr);
    ASSERT_NE(cache.Make("icon/gem", 20, 20, look), nullptr);
    sdl::CachedPicture* half =
        cache.MakeTurned("world/car/0", w, h, look, sdl::TurnOf(180, 72, false, false));
    ASSERT_NE(half, nullptr);
    // A half turn keeps the size. Were it different, grab would stretch the picture to w by h and
    // the pixels would no longer pair up.
    ASSERT_EQ(half->width, w);
    ASSERT_EQ(half->height, h);
    const std::vector<uint32_t> turned = grab(half->texture, w, h);
    int off = 0;
    // A half turn sends (x, y) to (w-1-x, h-1-y): the first pixel, index 0, is compared with the
    // last, 55 * 96 + 95 = 5375. Gaps of up to 2 are let through as rounding.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        off += Gap(flat[size_t(y) * w + x], turned[size_t(h - 1 - y) * w + (w - 1 - x)]) > 2;
    EXPECT_EQ(off, 0) << "a half turn of the car is the car upside down";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(SdlParticleTurns, SquareParticlesShowTurnedByTheirOwnRotation) {
  art::RegisterGameArt();
  std::string error;
  const int w = 540, h = 960;
  std::unique_ptr<Backend> backend = MakeSdlBackend({w, h, true}, &error);
  ASSERT_TRUE(backend) << error;
  EngineConfig config;
  config.screen = backend->Screen();
  auto engine = std::make_unique<Engine>(std::move(config));
  backend->Attach(*engine);
  Scene& scene = engine->CreateScene();
  engine->camera().orthographicSize = 5;
  const float ppu = h / 10.0f, side = 1.0f;  // a square particle of 96 pixels
  std::vector<ParticleSystem*> squares;
  for (int i = 0; i < 8; ++i) {
    GameObject* o = scene.CreateObject("Square " + std::to_string(i));
    // Two columns 2.6 units apart and four rows 2 apart: a turned unit square spans at most 1.42,
    // so neighbours cannot spill into each other's probes.
    o->transform.localPosition = {-1.3f + 2.6f * float(i % 2), 3.6f - 2.0f * float(i / 2)};
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->picture = sdl::RoundedRectId(0);
    // No speed, a constant size and a life far beyond the 0.1 s played keep each particle centred
    // on its object, where the probes expect it.
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->lifetimeMin = ps->lifetimeMax = 10;
    ps->startSize = ps->endSize = side;
    ps->startColor = Color::Hex(0xFF2020);
    ps->colorOverLifetime = Gradient({{0, Color::White()}, {1, Color::White()}});
    ps->burstCount = 1;
    ps->Play();
    squares.push_back(ps);
  }
  for (int i = 0; i < 3; ++i) {
    engine->Frame(1.0 / 30);
    backend->Render(*engine);
  }
  const std::string path = ::testing::TempDir() + "sdl_particle_turns.png";
  ASSERT_TRUE(backend->SaveScreenshot(*engine, path, &error)) << error;
  sdl::PngImage png;
  ASSERT_TRUE(sdl::LoadPng(path, &png, &error)) << error;
  // World to PNG pixel, with y flipped because rows count from the top: (-1.3, 3.6) reads column
  // 145, row 134.
  auto red = [&](Vec2 _world) {
    const uint32_t p = png.At(int(w / 2 + _world.x * ppu), int(h / 2 - _world.y * ppu));
    return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 80;
  };
  int telling = 0;  // squares an upright drawing would fail on
  for (ParticleSystem* ps : squares) {
    ASSERT_EQ(ps->particles().size(), 1u);
    const auto& p = ps->particles()[0];
    // A square looks the same every 90 degrees, so the rotation is folded into 0 to 90; the second
    // fmod handles negatives, taking -30 to 60.
    const float turn = std::fmod(std::fmod(p.rotation, 90.0f) + 90.0f, 90.0f);
    telling += turn > 20 && turn < 70;
    const float a = p.rotation * PI / 180;
    const Vec2 c = ps->gameObject()->position().xy();
    // At a 45 degree turn the corner points straight up, where an upright square ends at 0.5 and
    // the 0.64 probe would miss it.
    const Vec2 face{std::cos(a), std::sin(a)}, corner{std::cos(a + PI / 4), std::sin(a + PI / 4)};
    // Its turned corner reaches 0.71 of the side out, its turned face only 0.5.
    EXPECT_TRUE(red(c + corner * (0.64f * side))) << "turned corner, rotation " << p.rotation;
    EXPECT_FALSE(red(c + face * (0.58f * side)))
        << "beyond the turned face, rotation " << p.rotation;
    EXPECT_TRUE(red(c + face * (0.4f * side))) << "inside, rotation " << p.rotation;
  }
  // Squares near upright pass even when drawn without their turn, so a few clearly turned ones are
  // needed for the probes to prove anything.
  EXPECT_GE(telling, 3) << "the seed turns enough squares well away from upright";
  engine.reset();
  backend.reset();
}

}  // namespace
}  // namespace mm
