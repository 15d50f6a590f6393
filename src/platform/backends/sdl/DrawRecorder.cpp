// The SDL calls of a frame, kept when recording (see DrawRecorder.h).
#include "platform/backends/sdl/DrawRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mm::sdl {

// A call keeps the state it drew with: the texture's colour, alpha and blend, or the draw
// colour and blend of a fill.
void DrawRecorder::Keep(Calls& _to, Call call) {
  // The state is read back from SDL at the moment of the call, so a texture tinted red for one
  // copy and white for the next gives two calls with their own colours.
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

// A clip skips Keep, as it draws with no colour; its state fields stay at their defaults and add
// nothing variable to HeldHash.
void DrawRecorder::KeepClip(Calls& _to, const SDL_Rect& clip) {
  Call c{Call::Clip};
  c.dst = clip;
  _to.calls.push_back(c);
}

void DrawRecorder::KeepCopy(Calls& _to, SDL_Texture* texture, const SDL_Rect* src,
                            const SDL_Rect& dst) {
  Call c{Call::Copy};
  c.texture = texture;
  // Without a source rectangle src stays zero, and hasSrc tells Draw to pass null (the whole
  // texture) and MarkCalls to ask the texture for its size.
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
  // An index, not a pointer, since the shared vertex list moves as it grows. It is taken before
  // the insert: after shapes of 6 and 3 vertices the next starts at 9.
  c.first = _to.vertices.size();
  c.count = vertices.size();
  _to.vertices.insert(_to.vertices.end(), vertices.begin(), vertices.end());
  Keep(_to, c);
}

void DrawRecorder::RecordNextFrame() {
  recordNext_ = true;
  // The old recording goes at once, so Replay returns false until a frame has been recorded.
  recorded_.calls.clear();
  recorded_.vertices.clear();
}

namespace {
// The shifts of h make order count: the same values mixed in another order generally give another
// hash.
uint64_t Mix(uint64_t h, uint64_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}
template <typename T>
uint64_t MixBytes(uint64_t h, const T& v) {
  // Values are hashed by their bytes, so T must be whole 32-bit words and should have no padding.
  // 0.0 and -0.0 count as different, which costs at most a needless redraw.
  static_assert(sizeof(T) % 4 == 0);
  uint32_t words[sizeof(T) / 4];
  std::memcpy(words, &v, sizeof words);
  for (uint32_t w : words) h = Mix(h, w);
  return h;
}
}  // namespace

// Textures enter by address, so new pixels written into the same texture leave this hash
// unchanged; a caller that skips equal frames must look at writes separately.
uint64_t DrawRecorder::HeldHash() const {
  uint64_t h = held_.calls.size();
  for (const Call& c : held_.calls) {
    h = Mix(h, uint64_t(c.kind));
    h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(c.texture)));
    h = MixBytes(MixBytes(MixBytes(h, c.src), c.dst), c.fdst);
    h = MixBytes(h, c.angle);
    // Packs the small fields side by side: a copy with a source, flip 1 and colour 255, 128, 0,
    // 255 gives 0x101FF8000FF.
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
  // Kept coordinates count from the game area's corner, so the viewport must be in place before
  // Issue.
  SDL_RenderSetViewport(renderer_, &viewport);
  Issue(recorded_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  return true;
}

void DrawRecorder::Issue(const Calls& _calls) {
  for (const Call& c : _calls.calls) {
    if (c.kind == Call::Clip)
      SDL_RenderSetClipRect(renderer_, &c.dst);
    else
      Draw(_calls, c);
  }
}

// Sets the kept state before each call and restores none of it, so whoever draws next must set the
// colour, alpha and blend it needs.
void DrawRecorder::Draw(const Calls& _calls, const Call& c) {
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

// ---------------------------------------------------------------------------------------------
// Drawing only where the frame changed

namespace {
bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
  // The comparisons are strict: boxes that only share an edge, such as x 0 to 10 and x 10 to 20,
  // do not meet.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Holds(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
double Area(const SDL_Rect& r) { return double(r.w) * r.h; }

// Adds a box: a rectangle of its own while there are fewer than `most`, or else joined to
// the rectangle whose union with it grows least.
void AddBox(std::vector<SDL_Rect>& rects, const SDL_Rect& box, size_t most) {
  for (SDL_Rect& r : rects)
    if (Holds(r, box)) return;
  if (rects.size() < most) {
    rects.push_back(box);
    return;
  }
  size_t best = 0;
  double least = -1;
  for (size_t i = 0; i < rects.size(); ++i) {
    // Never negative, as a union holds both, so -1 can stand for "none yet". With 10x10 rectangles
    // at x 0 and x 100, a box 8x10 at x 12 grows the first by 100 and the second by 880, and joins
    // the first.
    const double growth = Area(Union(rects[i], box)) - Area(rects[i]);
    if (least < 0 || growth < least) least = growth, best = i;
  }
  rects[best] = Union(rects[best], box);
}
}  // namespace

// Walks the calls in order, carrying the clip in force, and gives each one a hash and a box cut to
// that clip. Marks line up with calls by index, which Changed and FlushIn rely on.
void DrawRecorder::MarkCalls(const Calls& _calls, int width, int height,
                             std::vector<Mark>* marks) const {
  marks->resize(_calls.calls.size());
  SDL_Rect clip{0, 0, width, height};
  const SDL_Rect whole = clip;
  for (size_t i = 0; i < _calls.calls.size(); ++i) {
    const Call& c = _calls.calls[i];
    Mark& m = (*marks)[i];
    m = Mark{};
    if (c.kind == Call::Clip) {
      // SDL takes a clip without area as no clip at all.
      if (c.dst.w <= 0 || c.dst.h <= 0)
        clip = whole;
      else if (!SDL_IntersectRect(&c.dst, &whole, &clip))
        clip = SDL_Rect{0, 0, 0, 0};
      // A clip keeps its empty mark; it shows up through the calls under it, whose hashes include
      // it.
      continue;
    }
    SDL_Rect box{};
    switch (c.kind) {
      case Call::Copy: {
        box = {c.dst.x, c.dst.y, std::max(c.dst.w, 1), std::max(c.dst.h, 1)};
        int tw = c.src.w, th = c.src.h;
        if (!c.hasSrc) SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
        // Exact means one texture pixel per output pixel, so any part can be drawn alone.
        m.exact = tw == c.dst.w && th == c.dst.h;
        break;
      }
      case Call::Fill:
        // SDL fills a rectangle without width (or height) as a line a pixel wide.
        box = {c.dst.x, c.dst.y, std::max(c.dst.w, 1), std::max(c.dst.h, 1)};
        m.exact = c.dst.w > 0 && c.dst.h > 0;
        break;
      case Call::CopyEx: {
        // The circle through the corners bounds the copy at every angle, with 2 pixels to spare. A
        // 30x40 copy at 0,0 has r = 27 and centre 15,20, so its box starts at -12,-7 and is 55
        // wide.
        const float r = 0.5f * std::hypot(c.fdst.w, c.fdst.h) + 2;
        const float cx = c.fdst.x + c.fdst.w / 2, cy = c.fdst.y + c.fdst.h / 2;
        box = {int(std::floor(cx - r)), int(std::floor(cy - r)), int(std::ceil(2 * r)) + 1,
               int(std::ceil(2 * r)) + 1};
        m.exact = false;
        break;
      }
      case Call::Geometry: {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (size_t v = c.first; v < c.first + c.count; ++v) {
          const SDL_FPoint p = _calls.vertices[v].position;
          x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
          x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // The box gets a margin for rounding and edges; with no vertices it stays zero and the
        // call is marked empty.
        if (c.count > 0)
          box = {int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1 - x0)) + 3,
                 int(std::ceil(y1 - y0)) + 3};
        m.exact = false;
        break;
      }
      case Call::Clip: break;
    }
    m.empty = !SDL_IntersectRect(&box, &clip, &m.box);
    if (m.empty) continue;
    uint64_t h = Mix(uint64_t(c.kind), uint64_t(reinterpret_cast<uintptr_t>(c.texture)));
    h = MixBytes(MixBytes(MixBytes(MixBytes(h, c.src), c.dst), c.fdst), clip);
    h = MixBytes(h, c.angle);
    h = Mix(h, (uint64_t(c.hasSrc) << 40) | (uint64_t(uint32_t(c.flip)) << 32) |
                   (uint64_t(c.r) << 24) | (uint64_t(c.g) << 16) | (uint64_t(c.b) << 8) | c.a);
    h = Mix(h, uint64_t(c.blend));
    // The vertices are hashed but not where they start in the list, so a shape still matches when
    // an earlier one gains or loses vertices.
    for (size_t v = c.first; v < c.first + c.count; ++v) h = MixBytes(h, _calls.vertices[v]);
    m.sig = h;
  }
}

bool DrawRecorder::Changed(const WrittenTextures& _written, int width, int height,
                           std::vector<SDL_Rect>* rects) {
  rects->clear();
  // Here the held marks are not made yet; Shown makes them later.
  if (!shownValid_ || _written.overflow || shownW_ != width || shownH_ != height) return false;
  MarkCalls(held_, width, height, &heldMarks_);
  heldMarked_ = true;
  writtenSorted_.assign(_written.list.begin(), _written.list.end());
  std::sort(writtenSorted_.begin(), writtenSorted_.end());
  auto written = [&](SDL_Texture* t) {
    return t && std::binary_search(writtenSorted_.begin(), writtenSorted_.end(), t);
  };
  // The calls on show by hash (in their order within a hash); a call on a written texture
  // matches nothing.
  byHash_.clear();
  for (size_t i = 0; i < shown_.calls.size(); ++i)
    if (!shownMarks_[i].empty && !written(shown_.calls[i].texture))
      byHash_.push_back({shownMarks_[i].sig, uint32_t(i)});
  // Sorting by hash, then index, puts equal calls in one run in drawing order.
  std::sort(byHash_.begin(), byHash_.end());
  taken_.assign(byHash_.size(), 0);
  matched_.assign(shown_.calls.size(), 0);
  boxes_.clear();
  // Each held call finds the first untaken call on show with its hash; one found before a
  // call found earlier is drawn in another order.
  int64_t last = -1;
  for (size_t i = 0; i < held_.calls.size(); ++i) {
    const Mark& m = heldMarks_[i];
    if (m.empty) continue;
    if (written(held_.calls[i].texture)) {
      boxes_.push_back(m.box);
      continue;
    }
    auto run = std::lower_bound(byHash_.begin(), byHash_.end(), std::make_pair(m.sig, 0u));
    const size_t start = size_t(run - byHash_.begin());
    // The count of matches is kept at the run's first entry. For a run at 4, 5 and 6 with two
    // taken, the next match is 6; one more would reach 7, whose hash differs, and the call counts
    // as new.
    const size_t at = start + (start < taken_.size() ? taken_[start] : 0);
    if (at >= byHash_.size() || byHash_[at].first != m.sig) {
      boxes_.push_back(m.box);
      continue;
    }
    ++taken_[start];
    const uint32_t shownAt = byHash_[at].second;
    matched_[shownAt] = 1;
    // Shown A B C against held B A C: B matches 1, then A matches 0, which is before it, so A's
    // box is marked. That covers every pixel where A and B overlap.
    if (int64_t(shownAt) < last)
      boxes_.push_back(m.box);
    else
      last = shownAt;
  }
  // What is left was on show and is gone, or used a written texture; its old place must be drawn
  // again too.
  for (size_t i = 0; i < shown_.calls.size(); ++i)
    if (!shownMarks_[i].empty && !matched_[i]) boxes_.push_back(shownMarks_[i].box);
  const SDL_Rect whole{0, 0, width, height};
  for (SDL_Rect b : boxes_) {
    SDL_Rect inside;
    if (SDL_IntersectRect(&b, &whole, &inside)) AddBox(*rects, inside, kMostRects);
  }
  // A scaled or turned copy or a shape that a rectangle touches is drawn whole inside it.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Mark& m : heldMarks_) {
      if (m.empty || m.exact) continue;
      for (SDL_Rect& r : *rects)
        if (Meets(r, m.box) && !Holds(r, m.box)) {
          r = Union(r, m.box);
          grew = true;
        }
    }
  }
  // Overlaps count twice, as they are drawn twice. At 1000x500 the limit is 300000 pixels; no
  // rectangles at all gives true, with nothing to draw.
  double area = 0;
  for (const SDL_Rect& r : *rects) area += Area(r);
  return area <= kMostChangedShare * double(width) * height;
}

// Needs the marks that Changed made for this same held frame. Each rectangle gets the full list of
// calls from the start, and the last clip set stays in force on return.
void DrawRecorder::FlushIn(const std::vector<SDL_Rect>& _rects, SDL_Color background, bool fill) {
  for (const SDL_Rect& r : _rects) {
    SDL_RenderSetClipRect(renderer_, &r);
    if (fill) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
      SDL_RenderFillRect(renderer_, &r);
    }
    for (size_t i = 0; i < held_.calls.size(); ++i) {
      const Call& c = held_.calls[i];
      if (c.kind == Call::Clip) {
        SDL_Rect clip = r;
        // When the kept clip misses r, SDL's clip can stay as it was: the calls under it have
        // boxes inside the kept clip, so Meets turns them all down.
        if (c.dst.w > 0 && c.dst.h > 0 && !SDL_IntersectRect(&c.dst, &r, &clip)) continue;
        SDL_RenderSetClipRect(renderer_, &clip);
        continue;
      }
      const Mark& m = heldMarks_[i];
      if (m.empty || !Meets(m.box, r)) continue;
      Draw(held_, c);
    }
  }
}

void DrawRecorder::Shown(int width, int height) {
  // Marks from Changed are reused; a frame drawn whole without them is marked here, so the next
  // Changed has something to compare with.
  if (!heldMarked_) MarkCalls(held_, width, height, &heldMarks_);
  // Call this after the drawing: from here held_ has the previous frame's calls, kept only so that
  // BeginFrame can reuse their memory.
  std::swap(shown_, held_);
  std::swap(shownMarks_, heldMarks_);
  shownValid_ = true;
  heldMarked_ = false;
  shownW_ = width;
  shownH_ = height;
}

}  // namespace mm::sdl
