// The SDL calls that draw a frame (clip, copy, turned copy, fill, triangles), passed straight
// to SDL and, when a benchmark asks, kept with the colour, alpha and blend state each one
// drew with, so that the frame can be drawn again with bare SDL calls: a clear, the copies,
// fills and shapes, nothing looked up or decided. That replay is the yardstick of what the
// renderer adds to drawing.
// A window frame is *held*: its calls are kept, not drawn, with a hash of them all, so that
// a frame making exactly the calls of the one on show (an idle screen) is neither drawn nor
// presented; Flush draws a held frame that shows something new.
// On a software renderer the output keeps its pixels from one present to the next, so a held
// frame that differs from the one on show is drawn only inside the rectangles where the two
// differ (Changed, FlushIn): a call on show and not held (or held and not on show), one on a
// texture written meanwhile, or one drawn in another order relative to the rest marks its
// box. Outside those rectangles every pixel meets the same calls in the same order as on show.
// A copy that is scaled or turned, or a shape, is drawn whole or not at all (SDL samples a
// clipped scaled copy from a slightly different source rectangle), so a rectangle grows to
// hold each one it touches.
// Owns: the recorded and the held calls and their vertices (copies of the pointers of
// textures, not the textures: a replay is only valid while the caches keep them, as on the
// next frame; a held frame is flushed before the caches let any go).
// Relies on: SDL_Renderer and the texture and draw state set before each call.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/backends/sdl/Letterbox.h"
#include "platform/backends/sdl/WrittenTextures.h"

namespace mm::sdl {

class DrawRecorder {
 public:
  explicit DrawRecorder(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The drawing calls. Inline: they are the frame's hot path, and cost a test of a flag
  // more than the bare SDL call when nothing is recorded.
  void Clip(const SDL_Rect* clip) {
    if (holding_) return KeepClip(held_, *clip);
    SDL_RenderSetClipRect(renderer_, clip);
    if (recording_) KeepClip(recorded_, *clip);
  }
  void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
    if (holding_) return KeepCopy(held_, texture, src, *dst);
    SDL_RenderCopy(renderer_, texture, src, dst);
    if (recording_) KeepCopy(recorded_, texture, src, *dst);
  }
  void CopyEx(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip) {
    if (holding_) return KeepCopyEx(held_, texture, dst, angle, flip);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, SDL_RendererFlip(flip));
    if (recording_) KeepCopyEx(recorded_, texture, dst, angle, flip);
  }
  void Fill(const SDL_Rect* rect) {
    if (holding_) return KeepFill(held_, *rect);
    SDL_RenderFillRect(renderer_, rect);
    if (recording_) KeepFill(recorded_, *rect);
  }
  void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
    if (holding_) return KeepGeometry(held_, texture, vertices);
    SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), nullptr, 0);
    if (recording_) KeepGeometry(recorded_, texture, vertices);
  }

  // The frame after RecordNextFrame keeps its calls: recording runs from BeginFrame to
  // EndFrame of that frame. A frame begun with `hold` keeps its calls in place of drawing
  // them (a recorded frame is drawn as it goes, as the benchmarks measure it).
  void RecordNextFrame();
  void BeginFrame(bool hold) {
    recording_ = recordNext_;
    recordNext_ = false;
    holding_ = hold && !recording_;
    held_.calls.clear();
    held_.vertices.clear();
    heldMarked_ = false;
  }
  void EndFrame() { recording_ = holding_ = false; }
  bool recording() const { return recording_; }
  bool holding() const { return holding_; }
  size_t calls() const { return recorded_.calls.size(); }
  // Drawing into another target (the still layer) goes straight to SDL while a frame holds.
  void Pause() { paused_ = std::exchange(holding_, false); }
  void Resume() { holding_ = paused_; }

  // A hash of the held frame's calls, their textures and the state each drew with.
  uint64_t HeldHash() const;
  // Draws the held calls (the viewport and the clear are the caller's).
  void Flush() { Issue(held_); }

  // The rectangles (game area pixels, at most kMostRects) where the held frame differs from
  // the one on show, given the textures written since that was drawn. They may overlap: each
  // is drawn from its own fill (or the still layer's plain copy) up. False when it is as cheap to
  // draw the whole frame (no frame on show, most of the area changed, too many writes).
  static constexpr size_t kMostRects = 48;
  static constexpr double kMostChangedShare = 0.6;
  bool Changed(const WrittenTextures& written, int width, int height, std::vector<SDL_Rect>* rects);
  // Draws the held calls inside `rects` only, each filled with `background` first when
  // `fill` (the viewport is the caller's).
  void FlushIn(const std::vector<SDL_Rect>& rects, SDL_Color background, bool fill);
  // The held frame is on show now (drawn whole or in part), in a `width` x `height` area.
  void Shown(int width, int height);
  // The output holds something else (a replay, a frame drawn unheld): nothing is on show.
  void ForgetShown() { shownValid_ = false; }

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
  struct Calls {
    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;
  };
  void Keep(Calls& to, Call call);
  void KeepClip(Calls& to, const SDL_Rect& clip);
  void KeepCopy(Calls& to, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst);
  void KeepCopyEx(Calls& to, SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip);
  void KeepFill(Calls& to, const SDL_Rect& rect);
  void KeepGeometry(Calls& to, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);
  // What a drawing call does to the output: its hash (the call, its state, its texture and
  // the clip it draws in) and the box it may touch; `exact` when drawing it clipped changes
  // no pixel inside the clip (an unscaled copy, a fill).
  struct Mark {
    uint64_t sig = 0;
    SDL_Rect box{};
    bool exact = true;
    bool empty = true;  // touches nothing (a clip, or outside its clip)
  };
  void MarkCalls(const Calls& calls, int width, int height, std::vector<Mark>* marks) const;
  // Makes the kept calls with their kept state.
  void Issue(const Calls& calls);
  void Draw(const Calls& calls, const Call& call);

  SDL_Renderer* renderer_;
  bool recordNext_ = false, recording_ = false, holding_ = false, paused_ = false;
  Calls recorded_;
  Calls held_;
  // The frame on show and the marks of its calls and the held frame's (reused scratch).
  Calls shown_;
  std::vector<Mark> shownMarks_, heldMarks_;
  bool shownValid_ = false, heldMarked_ = false;
  int shownW_ = 0, shownH_ = 0;
  std::vector<std::pair<uint64_t, uint32_t>> byHash_;  // the shown calls by hash
  std::vector<uint32_t> taken_;                        // per hash run: how many matched
  std::vector<uint8_t> matched_;                       // per shown call
  std::vector<SDL_Texture*> writtenSorted_;
  std::vector<SDL_Rect> boxes_;
};

}  // namespace mm::sdl
