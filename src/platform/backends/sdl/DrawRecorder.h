// The SDL calls that draw a frame (clip, copy, turned copy, fill, triangles), passed straight
// to SDL and, when a benchmark asks, kept with the colour, alpha and blend state each one
// drew with, so that the frame can be drawn again with bare SDL calls: a clear, the copies,
// fills and shapes, nothing looked up or decided. That replay is the yardstick of what the
// renderer adds to drawing.
// Owns: the recorded calls and their vertices (copies of the pointers of textures, not the
// textures: a replay is only valid while the caches keep them, as on the next frame).
// Relies on: SDL_Renderer and the texture and draw state set before each call.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/backends/sdl/Letterbox.h"

namespace mm::sdl {

class DrawRecorder {
 public:
  explicit DrawRecorder(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The drawing calls. Inline: they are the frame's hot path, and cost a test of a flag
  // more than the bare SDL call when nothing is recorded.
  void Clip(const SDL_Rect* clip) {
    SDL_RenderSetClipRect(renderer_, clip);
    if (recording_) KeepClip(*clip);
  }
  void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
    SDL_RenderCopy(renderer_, texture, src, dst);
    if (recording_) KeepCopy(texture, src, *dst);
  }
  void CopyEx(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip) {
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, SDL_RendererFlip(flip));
    if (recording_) KeepCopyEx(texture, dst, angle, flip);
  }
  void Fill(const SDL_Rect* rect) {
    SDL_RenderFillRect(renderer_, rect);
    if (recording_) KeepFill(*rect);
  }
  void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
    SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), nullptr, 0);
    if (recording_) KeepGeometry(texture, vertices);
  }

  // The frame after RecordNextFrame keeps its calls: recording runs from BeginFrame to
  // EndFrame of that frame.
  void RecordNextFrame();
  void BeginFrame() {
    recording_ = recordNext_;
    recordNext_ = false;
  }
  void EndFrame() { recording_ = false; }
  bool recording() const { return recording_; }
  size_t calls() const { return recorded_.size(); }

  // Clears the output to `background`, then draws the recorded calls into `area`. False when
  // nothing was recorded.
  bool Replay(const GameArea& area, SDL_Color background);

 private:
  struct Call {
    enum Kind { Clip, Copy, CopyEx, Fill, Geometry } kind;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{}, dst{};
    bool hasSrc = false;
    SDL_FRect fdst{};
    double angle = 0;
    int flip = 0;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    size_t first = 0, count = 0;  // vertices of a geometry call
  };
  void Keep(Call call);
  void KeepClip(const SDL_Rect& clip);
  void KeepCopy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst);
  void KeepCopyEx(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip);
  void KeepFill(const SDL_Rect& rect);
  void KeepGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);

  SDL_Renderer* renderer_;
  bool recordNext_ = false, recording_ = false;
  std::vector<Call> recorded_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace mm::sdl
