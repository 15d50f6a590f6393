// The SDL calls of a frame, kept when recording (see DrawRecorder.h).
#include "platform/backends/sdl/DrawRecorder.h"

namespace mm::sdl {

// A call keeps the state it drew with: the texture's colour, alpha and blend, or the draw
// colour and blend of a fill.
void DrawRecorder::Keep(Call call) {
  if (call.texture) {
    SDL_GetTextureColorMod(call.texture, &call.r, &call.g, &call.b);
    SDL_GetTextureAlphaMod(call.texture, &call.a);
    SDL_GetTextureBlendMode(call.texture, &call.blend);
  } else {
    SDL_GetRenderDrawColor(renderer_, &call.r, &call.g, &call.b, &call.a);
    SDL_GetRenderDrawBlendMode(renderer_, &call.blend);
  }
  recorded_.push_back(call);
}

void DrawRecorder::KeepClip(const SDL_Rect& clip) {
  Call c{Call::Clip};
  c.dst = clip;
  recorded_.push_back(c);
}

void DrawRecorder::KeepCopy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst) {
  Call c{Call::Copy};
  c.texture = texture;
  c.hasSrc = src != nullptr;
  if (src) c.src = *src;
  c.dst = dst;
  Keep(c);
}

void DrawRecorder::KeepCopyEx(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip) {
  Call c{Call::CopyEx};
  c.texture = texture;
  c.fdst = dst;
  c.angle = angle;
  c.flip = flip;
  Keep(c);
}

void DrawRecorder::KeepFill(const SDL_Rect& rect) {
  Call c{Call::Fill};
  c.dst = rect;
  Keep(c);
}

void DrawRecorder::KeepGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
  Call c{Call::Geometry};
  c.texture = texture;
  c.first = vertices_.size();
  c.count = vertices.size();
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  Keep(c);
}

void DrawRecorder::RecordNextFrame() {
  recordNext_ = true;
  recorded_.clear();
  vertices_.clear();
}

bool DrawRecorder::Replay(const GameArea& area, SDL_Color background) {
  if (recorded_.empty()) return false;
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect viewport{area.x, area.y, area.width, area.height};
  SDL_RenderSetViewport(renderer_, &viewport);
  for (const Call& c : recorded_) {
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
        SDL_RenderGeometry(renderer_, c.texture, vertices_.data() + c.first, int(c.count), nullptr,
                           0);
        break;
      case Call::Clip: break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  return true;
}

}  // namespace mm::sdl
