// The SDL calls of a frame, kept when recording (see DrawRecorder.h).
#include "platform/backends/sdl/DrawRecorder.h"

#include <cstring>

namespace mm::sdl {

// A call keeps the state it drew with: the texture's colour, alpha and blend, or the draw
// colour and blend of a fill.
void DrawRecorder::Keep(Calls& _to, Call call) {
  if (call.texture) {
    SDL_GetTextureColorMod(call.texture, &call.r, &call.g, &call.b);
    SDL_GetTextureAlphaMod(call.texture, &call.a);
    SDL_GetTextureBlendMode(call.texture, &call.blend);
  } else {
    SDL_GetRenderDrawColor(renderer_, &call.r, &call.g, &call.b, &call.a);
    SDL_GetRenderDrawBlendMode(renderer_, &call.blend);
  }
  _to.calls.push_back(call);
}

void DrawRecorder::KeepClip(Calls& _to, const SDL_Rect& clip) {
  Call c{Call::Clip};
  c.dst = clip;
  _to.calls.push_back(c);
}

void DrawRecorder::KeepCopy(Calls& _to, SDL_Texture* texture, const SDL_Rect* src,
                            const SDL_Rect& dst) {
  Call c{Call::Copy};
  c.texture = texture;
  c.hasSrc = src != nullptr;
  if (src) c.src = *src;
  c.dst = dst;
  Keep(_to, c);
}

void DrawRecorder::KeepCopyEx(Calls& _to, SDL_Texture* texture, const SDL_FRect& dst, double angle,
                              int flip) {
  Call c{Call::CopyEx};
  c.texture = texture;
  c.fdst = dst;
  c.angle = angle;
  c.flip = flip;
  Keep(_to, c);
}

void DrawRecorder::KeepFill(Calls& _to, const SDL_Rect& rect) {
  Call c{Call::Fill};
  c.dst = rect;
  Keep(_to, c);
}

void DrawRecorder::KeepGeometry(Calls& _to, SDL_Texture* texture,
                                const std::vector<SDL_Vertex>& vertices) {
  Call c{Call::Geometry};
  c.texture = texture;
  c.first = _to.vertices.size();
  c.count = vertices.size();
  _to.vertices.insert(_to.vertices.end(), vertices.begin(), vertices.end());
  Keep(_to, c);
}

void DrawRecorder::RecordNextFrame() {
  recordNext_ = true;
  recorded_.calls.clear();
  recorded_.vertices.clear();
}

namespace {
uint64_t Mix(uint64_t h, uint64_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}
template <typename T>
uint64_t MixBytes(uint64_t h, const T& v) {
  static_assert(sizeof(T) % 4 == 0);
  uint32_t words[sizeof(T) / 4];
  std::memcpy(words, &v, sizeof words);
  for (uint32_t w : words) h = Mix(h, w);
  return h;
}
}  // namespace

uint64_t DrawRecorder::HeldHash() const {
  uint64_t h = held_.calls.size();
  for (const Call& c : held_.calls) {
    h = Mix(h, uint64_t(c.kind));
    h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(c.texture)));
    h = MixBytes(MixBytes(MixBytes(h, c.src), c.dst), c.fdst);
    h = MixBytes(h, c.angle);
    h = Mix(h, (uint64_t(c.hasSrc) << 40) | (uint64_t(uint32_t(c.flip)) << 32) |
                   (uint64_t(c.r) << 24) | (uint64_t(c.g) << 16) | (uint64_t(c.b) << 8) | c.a);
    h = Mix(h, uint64_t(c.blend));
    h = Mix(h, (uint64_t(c.first) << 32) ^ c.count);
  }
  for (const SDL_Vertex& v : held_.vertices) h = MixBytes(h, v);
  return h;
}

bool DrawRecorder::Replay(const GameArea& area, SDL_Color background) {
  if (recorded_.calls.empty()) return false;
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect viewport{area.x, area.y, area.width, area.height};
  SDL_RenderSetViewport(renderer_, &viewport);
  Issue(recorded_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  return true;
}

void DrawRecorder::Issue(const Calls& _calls) {
  for (const Call& c : _calls.calls) {
    if (c.kind == Call::Clip) {
      SDL_RenderSetClipRect(renderer_, &c.dst);
      continue;
    }
    if (c.texture) {
      SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(c.texture, c.a);
      SDL_SetTextureBlendMode(c.texture, c.blend);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, c.blend);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    }
    switch (c.kind) {
      case Call::Copy:
        SDL_RenderCopy(renderer_, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst);
        break;
      case Call::CopyEx:
        SDL_RenderCopyExF(renderer_, c.texture, nullptr, &c.fdst, c.angle, nullptr,
                          SDL_RendererFlip(c.flip));
        break;
      case Call::Fill: SDL_RenderFillRect(renderer_, &c.dst); break;
      case Call::Geometry:
        SDL_RenderGeometry(renderer_, c.texture, _calls.vertices.data() + c.first, int(c.count),
                           nullptr, 0);
        break;
      case Call::Clip: break;
    }
  }
}

}  // namespace mm::sdl
