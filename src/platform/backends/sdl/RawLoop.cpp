// The plain SDL loop of the renderer's benchmark (see RawLoop.h).
#include "platform/backends/sdl/RawLoop.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>

#include "platform/art/Art.h"
#include "platform/backends/sdl/PictureCache.h"

namespace mm::sdl {

namespace {

// Open does the slow work once, filling draws_ with textures and their target rectangles; Frame
// then only walks that list. draws_ borrows its textures, owned_ is what frees them.
class Loop final : public RawLoop {
 public:
  // Undoes Open in reverse, since destroying a renderer also frees its textures. Each guard lets
  // this run after an Open that stopped halfway.
  ~Loop() override {
    for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
    if (font_) TTF_CloseFont(font_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttf_) TTF_Quit();
    if (sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(int w, int h, const std::vector<RawQuad>& quads, const std::vector<RawText>& texts,
            std::string* error) {
    auto fail = [&](const char* what) {
      if (error) *error = std::string(what) + ": " + SDL_GetError();
      return false;
    };
    // Override priority beats environment variables of the same name. The hints must be set before
    // the video start and renderer creation that read them.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    sdl_ = true;
    if (TTF_Init() != 0) return fail("SDL_ttf");
    ttf_ = true;
    window_ = SDL_CreateWindow("raw", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    if (!window_) return fail("window");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return fail("renderer");
    // One texture per picture, shared by the quads that show it (as any sensible loop would).
    std::map<std::string, SDL_Texture*> made;
    for (const auto& q : quads) {
      // A reference into the map, so assigning t below also fills the entry for later quads. Size
      // is part of the key: one picture at 32 and 64 pixels gets two textures, each copied
      // unscaled.
      SDL_Texture*& t = made[q.picture + "@" + std::to_string(q.size)];
      if (!t) {
        std::vector<uint32_t> px(size_t(q.size) * q.size);
        art::Render(q.picture, q.size, q.size, px.data(), q.size * 4);
        // SDL's blend mode multiplies by alpha itself; premultiplied pixels would be darkened
        // twice at soft edges.
        Unpremultiply(px.data(), q.size, q.size, q.size * 4);
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, q.size,
                              q.size);
        SDL_UpdateTexture(t, nullptr, px.data(), q.size * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Added only when made, so a texture shared by several quads is destroyed once.
        owned_.push_back(t);
      }
      draws_.push_back({t, Rect(q.centre, q.size, q.size)});
    }
    for (const auto& t : texts) {
      if (!font_)
        font_ = TTF_OpenFont((std::string(MM_ASSETS_DIR) + "/fonts/Quicksand-Medium.ttf").c_str(),
                             t.pixelSize);
      if (!font_) return fail("font");
      SDL_Surface* s = TTF_RenderUTF8_Blended(font_, t.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!s) return fail("text");
      SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
      owned_.push_back(tex);
      draws_.push_back({tex, Rect(t.centre, s->w, s->h)});
      SDL_FreeSurface(s);
    }
    return true;
  }

  // Quads were queued before texts, so texts land on top.
  void Frame() override {
    SDL_SetRenderDrawColor(renderer_, 39, 50, 62, 255);
    SDL_RenderClear(renderer_);
    for (const auto& d : draws_) SDL_RenderCopy(renderer_, d.texture, nullptr, &d.rect);
    SDL_RenderPresent(renderer_);
  }

 private:
  struct Draw {
    SDL_Texture* texture;
    SDL_Rect rect;
  };
  // Rounds the corner, never the size, to keep copies one to one: centre 10.3 and width 5 give
  // floor(8.3) = 8. Floor also rounds negative corners consistently, where a bare cast would go
  // towards zero.
  static SDL_Rect Rect(Vec2 c, int w, int h) {
    return {int(std::floor(c.x - w * 0.5f + 0.5f)), int(std::floor(c.y - h * 0.5f + 0.5f)), w, h};
  }
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  TTF_Font* font_ = nullptr;
  std::vector<Draw> draws_;
  std::vector<SDL_Texture*> owned_;
  bool sdl_ = false, ttf_ = false;
};

}  // namespace

std::unique_ptr<RawLoop> RawLoop::Open(int width, int height, const std::vector<RawQuad>& quads,
                                       const std::vector<RawText>& texts, std::string* error) {
  auto loop = std::make_unique<Loop>();
  // On failure the half-opened loop is destroyed on return, releasing whatever it had acquired.
  if (!loop->Open(width, height, quads, texts, error)) return nullptr;
  return loop;
}

}  // namespace mm::sdl
