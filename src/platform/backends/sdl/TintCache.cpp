// Pictures with their steady tint baked in (see TintCache.h).
#include "platform/backends/sdl/TintCache.h"

namespace mm::sdl {

namespace {
// Copies not drawn for this many frames are forgotten.
constexpr uint64_t kTintedMemoryFrames = 90;
}  // namespace

SDL_Texture* TintCache::Get(const CachedPicture& pic, SDL_Color tint, uint64_t frame) {
  const uint64_t rgba =
      uint64_t(tint.r) << 24 | uint64_t(tint.g) << 16 | uint64_t(tint.b) << 8 | uint64_t(tint.a);
  const uint64_t key = pic.serial << 32 | rgba;
  Copy& copy = copies_[key];
  if (copy.lastFrame != frame) copy.streak = copy.lastFrame + 1 == frame ? copy.streak + 1 : 1;
  copy.lastFrame = frame;
  if (copy.texture) return copy.texture;
  const size_t bytes = size_t(pic.width) * size_t(pic.height) * 4;
  if (copy.streak < 2 || bytes_ + bytes > budgetBytes_) return nullptr;
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, pic.width, pic.height);
  if (!made) return nullptr;
  // Drawn with the tint into the new texture as a plain copy (no blending: the texture takes
  // the tinted colour and alpha as they are), the target and its viewport and clip put back.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect viewport, clip;
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_SetRenderTarget(renderer_, made);
  SDL_SetTextureColorMod(pic.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(pic.texture, tint.a);
  SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, pic.texture, nullptr, nullptr);
  SDL_SetTextureColorMod(pic.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(pic.texture, 255);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetViewport(renderer_, &viewport);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  copy.texture = made;
  bytes_ += bytes;
  ++made_;
  if (written_) written_->Note(made);
  return made;
}

void TintCache::ForgetUnused(uint64_t frame) { Forget(frame, false); }

void TintCache::Clear() { Forget(0, true); }

size_t TintCache::copies() const {
  size_t n = 0;
  for (const auto& [key, copy] : copies_) n += copy.texture ? 1 : 0;
  return n;
}

void TintCache::Forget(uint64_t frame, bool all) {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (!all && it->second.lastFrame + kTintedMemoryFrames >= frame) {
      ++it;
      continue;
    }
    if (SDL_Texture* t = it->second.texture) {
      int w = 0, h = 0;
      SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
      bytes_ -= size_t(w) * size_t(h) * 4;
      SDL_DestroyTexture(t);
    }
    it = copies_.erase(it);
  }
}

}  // namespace mm::sdl
