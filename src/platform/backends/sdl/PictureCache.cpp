// The picture texture cache (see PictureCache.h).
#include "platform/backends/sdl/PictureCache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/art/Art.h"

namespace mm::sdl {

namespace {

// Makes pictures at exact pixel sizes, turns them into SDL textures and keeps those by id until a
// memory budget pushes them out. A picture comes from the art module or from the small cairo
// shapes here, as premultiplied pixels; it is straightened, greyed if asked, uploaded and filed by
// Keep. Make and MakeTurned do this at once, while Prewarm hands the drawing to worker threads and
// UploadPrewarmed later uploads the results on the caller's thread. Lookups stamp what they return
// with the current frame, and EndFrame uses those stamps to drop the oldest textures. BeginFrame
// therefore has to come before a frame's lookups and EndFrame after its last use of them.
constexpr std::string_view kRoundPrefix = "#round/";

// A white rounded rectangle filling the buffer; its colour comes from the tint when drawn.
void DrawRoundedRect(uint32_t* pixels, int w, int h, int stride, int radiusPx) {
  auto* bytes = reinterpret_cast<unsigned char*>(pixels);
  // Only the w pixels of each row are cleared; any padding up to the stride is left alone.
  for (int y = 0; y < h; ++y) std::memset(bytes + size_t(y) * stride, 0, size_t(w) * 4);
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, w, h, stride);
  cairo_t* cr = cairo_create(s);
  // The radius stops at half the shorter side, so a 100x20 rectangle asked for radius 16 gets 10
  // and becomes a pill.
  double r = std::min({double(radiusPx), w / 2.0, h / 2.0});
  cairo_new_sub_path(cr);
  // One arc per corner, clockwise from the top right; cairo draws the straight sides by joining
  // each arc to the end of the last.
  cairo_arc(cr, w - r, r, r, -M_PI / 2, 0);
  cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
  cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  // The surface draws straight into the caller's buffer, so it is flushed before anyone reads the
  // pixels and destroyed while the buffer still exists.
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
}

// A white dot, solid in the middle and fading at the rim: a spark when tinted.
void DrawDot(uint32_t* pixels, int w, int h, int stride) {
  auto* bytes = reinterpret_cast<unsigned char*>(pixels);
  for (int y = 0; y < h; ++y) std::memset(bytes + size_t(y) * stride, 0, size_t(w) * 4);
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, w, h, stride);
  cairo_t* cr = cairo_create(s);
  // The radius follows the shorter side, so the dot stays round and centred in an oblong buffer.
  const double r = std::min(w, h) / 2.0;
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, r);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0.45, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, w / 2.0, h / 2.0, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
}

// A white four-point spark with a soft halo: the glint of bursts and orbs.
void DrawSpark(uint32_t* pixels, int w, int h, int stride) {
  auto* bytes = reinterpret_cast<unsigned char*>(pixels);
  for (int y = 0; y < h; ++y) std::memset(bytes + size_t(y) * stride, 0, size_t(w) * 4);
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, w, h, stride);
  cairo_t* cr = cairo_create(s);
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.62);
  cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
  cairo_set_source(cr, halo);
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
  // Four points with concave sides: a glint rather than a cross.
  const double waist = r * 0.16;
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + waist * 0.4, cy - waist, cx + waist, cy - waist * 0.4, cx + r, cy);
  cairo_curve_to(cr, cx + waist, cy + waist * 0.4, cx + waist * 0.4, cy + waist, cx, cy + r);
  cairo_curve_to(cr, cx - waist * 0.4, cy + waist, cx - waist, cy + waist * 0.4, cx - r, cy);
  cairo_curve_to(cr, cx - waist, cy - waist * 0.4, cx - waist * 0.4, cy - waist, cx, cy - r);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
}

// Disabled controls: a light grey of the picture's own brightness.
void MakeGrey(uint32_t* pixels, int w, int h, int stride) {
  for (int y = 0; y < h; ++y) {
    uint32_t* row =
        reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) + size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // The weights add up to 256, so white keeps 255. The next line squeezes 0..255 into 60..210:
      // black becomes 60, pure red (brightness 76) becomes 104 and white 210.
      uint32_t lum = (r * 77 + g * 150 + b * 29) >> 8;
      uint32_t v = 60 + lum * 150 / 255;
      row[x] = (p & 0xFF000000u) | (v << 16) | (v << 8) | v;
    }
  }
}

double NowMs() {
  return 1000.0 * double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

}  // namespace

// How many times a picture looks the same in a full turn, as TurnOf takes it: 0 for round, 4 for a
// shape that repeats every 90 degrees, 1 for no repeat.
int EngineSymmetry(std::string_view id) {
  if (id == kDotId) return 0;
  if (id == kSparkId) return 4;
  return 1;
}

int TurnSteps(int width, int height) {
  // The rim is the circle the corners travel on, and one step moves them about 2 pixels. A 30x40
  // picture has a rim of 157 and gets 79 steps; 10x10 would get 22 and is raised to 24, 100x100
  // would get 222 and is held at 180.
  const double rim = M_PI * std::hypot(double(width), double(height));
  return std::clamp(int(std::lround(rim / 2.0)), 24, 180);
}

// Rounds an angle to one of a limited number of steps, so that nearby angles share a texture. With
// 90 steps, symmetry 4 and -30 degrees: the period is 90 with 22 steps, the angle becomes 60, and
// 60 / 90 * 22 rounds to step 15.
Turn TurnOf(float degrees, int steps, bool flipX, bool flipY, int symmetry) {
  Turn t;
  t.flipX = flipX;
  t.flipY = flipY;
  if (symmetry == 0) return t;  // round: every angle is the upright copy
  const double period = 360.0 / std::max(1, symmetry);
  t.steps = std::max(1, steps / std::max(1, symmetry));
  double a = std::fmod(double(degrees), period);
  if (a < 0) a += period;
  // The remainder wraps an angle that rounds up to the full period: 89 of 90 degrees with 22 steps
  // rounds to 22, which is step 0 again.
  t.step = int(std::lround(a / period * t.steps)) % t.steps;
  // The turns themselves cover the period; record the full-turn count for the angle.
  t.steps *= std::max(1, symmetry);
  return t;
}

// The radius is part of the id, and RenderUpright reads it back from there, so rectangles of
// different radii are cached apart.
std::string RoundedRectId(int radiusPx) {
  return std::string(kRoundPrefix) + std::to_string(radiusPx);
}

// Divides colour by alpha in place, as SDL's usual blending multiplies by alpha itself. Returns
// true only if every pixel was fully opaque, which lets the texture be drawn without blending.
// Running it twice on translucent pixels would brighten them wrongly.
bool Unpremultiply(uint32_t* pixels, int width, int height, int strideBytes) {
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                size_t(y) * strideBytes);
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      if (a == 255) continue;
      opaque = false;
      if (a == 0) {
        row[x] = 0;
        continue;
      }
      // Adding a / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
      // The cap at 255 keeps a channel larger than its alpha from spilling into its neighbour.
      uint32_t r = std::min(255u, (((p >> 16) & 0xFF) * 255 + a / 2) / a);
      uint32_t g = std::min(255u, (((p >> 8) & 0xFF) * 255 + a / 2) / a);
      uint32_t b = std::min(255u, ((p & 0xFF) * 255 + a / 2) / a);
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return opaque;
}

// The prewarm workers: jobs in, premultiplied pixels out. Three threads leave a core of a
// phone for the frame; they start with the first request and stop with the cache.
struct PictureCache::Pool {
  struct Job {
    std::string id;
    int w, h;
  };
  struct Done {
    std::string id;
    int w, h;
    std::vector<uint32_t> pixels;  // straight (unpremultiplied), ready to upload
    bool ok;
    bool opaque;
  };
  static constexpr int kThreads = 3;
  std::mutex mutex;
  // wake tells the workers of a new job or the stop; finished tells FinishPrewarm that a job is
  // done.
  std::condition_variable wake, finished;
  std::deque<Job> jobs;
  std::vector<Done> done;
  std::vector<std::string> asked;  // id|w|h of every job not yet uploaded
  // Jobs taken off the queue and still being drawn: an empty queue alone does not mean the work is
  // over.
  int busy = 0;
  bool stop = false;
  std::vector<std::thread> threads;

  // Each worker holds the mutex except while drawing. As several draw at once, and the frame may
  // draw too, art::Render has to stand being called from several threads.
  void Work() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stop || !jobs.empty(); });
      if (stop) return;
      Job job = std::move(jobs.front());
      jobs.pop_front();
      // Raised under the same lock as the pop, so FinishPrewarm cannot see the job in neither
      // place.
      ++busy;
      lock.unlock();
      Done d{job.id, job.w, job.h, std::vector<uint32_t>(size_t(job.w) * job.h, 0), false, false};
      d.ok = art::Render(d.id, d.w, d.h, d.pixels.data(), d.w * 4);
      // Straightened here too: on a full-screen picture that is milliseconds the frame that
      // uploads it no longer spends.
      if (d.ok) d.opaque = Unpremultiply(d.pixels.data(), d.w, d.h, d.w * 4);
      lock.lock();
      // Lowered under the same lock as the push below, so once busy reads 0 every result is in
      // done.
      --busy;
      done.push_back(std::move(d));
      finished.notify_all();
    }
  }
  ~Pool() {
    {
      std::lock_guard lock(mutex);
      stop = true;
      // Waiting jobs are dropped, but one already being drawn runs to its end, and the joins wait
      // for it.
      jobs.clear();
    }
    wake.notify_all();
    for (auto& t : threads) t.join();
  }
};

namespace {
std::string AskKey(std::string_view id, int w, int h) {
  return std::string(id) + "|" + std::to_string(w) + "|" + std::to_string(h);
}
}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

PictureCache::~PictureCache() {
  // The workers are joined first, then the textures go; results not uploaded yet are dropped with
  // the pool.
  pool_.reset();
  Clear();
}

void PictureCache::Prewarm(std::string_view id, int width, int height, Need need) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
  // Find also stamps the picture, so asking ahead for one already cached protects it from this
  // frame's EndFrame.
  if (!art::Has(id) || Find(id, width, height, PictureLook::Normal)) return;
  if (!pool_) pool_ = std::make_unique<Pool>();
  Pool& pool = *pool_;
  {
    std::lock_guard lock(pool.mutex);
    const std::string key = AskKey(id, width, height);
    // The key stays listed until the upload, so a repeated request is dropped whether the job is
    // waiting, being drawn or done.
    if (std::find(pool.asked.begin(), pool.asked.end(), key) != pool.asked.end()) {
      // Asked ahead and still waiting, and now a frame needs it: to the front.
      if (need == Need::Urgent) {
        auto queued = std::find_if(pool.jobs.begin(), pool.jobs.end(), [&](const Pool::Job& j) {
          return j.w == width && j.h == height && j.id == id;
        });
        if (queued != pool.jobs.end() && queued != pool.jobs.begin()) {
          Pool::Job job = std::move(*queued);
          pool.jobs.erase(queued);
          pool.jobs.push_front(std::move(job));
        }
      }
      return;
    }
    pool.asked.push_back(key);
    // Urgent jobs go in at the front, so of two urgent ones the later is drawn first.
    if (need == Need::Urgent)
      pool.jobs.push_front({std::string(id), width, height});
    else
      pool.jobs.push_back({std::string(id), width, height});
    // Threads started here block on the mutex until this scope ends. They refer to the pool on the
    // heap, which outlives them because its destructor joins them.
    if (pool.threads.empty())
      for (int i = 0; i < Pool::kThreads; ++i) pool.threads.emplace_back([&pool] { pool.Work(); });
  }
  pool.wake.notify_one();
}

size_t PictureCache::prewarmPending() const {
  if (!pool_) return 0;
  std::lock_guard lock(pool_->mutex);
  return pool_->asked.size();
}

void PictureCache::UploadPrewarmed(double budgetMs) {
  if (!pool_) return;
  const double started = NowMs();
  for (;;) {
    Pool::Done d;
    {
      std::lock_guard lock(pool_->mutex);
      if (pool_->done.empty()) return;
      // Takes the latest result first. The lock covers only this hand-over, so workers are not
      // held up by the upload.
      d = std::move(pool_->done.back());
      pool_->done.pop_back();
      const std::string key = AskKey(d.id, d.w, d.h);
      // The key goes even when the drawing failed, so the picture can be asked for again.
      pool_->asked.erase(std::remove(pool_->asked.begin(), pool_->asked.end(), key),
                         pool_->asked.end());
    }
    // Made meanwhile by a frame that could not wait: nothing to add.
    if (d.ok && !Find(d.id, d.w, d.h, PictureLook::Normal)) {
      // Uploads do not count as this frame's drawing: the drawing was done elsewhere.
      const double before = drawMs_;
      UploadStraight(d.id, d.w, d.h, PictureLook::Normal, d.pixels.data(), d.opaque, NowMs());
      drawMs_ = before;
    }
    // The time is checked after each upload, so a call always handles at least one waiting result,
    // even with a budget of 0.
    if (NowMs() - started >= budgetMs) return;
  }
}

void PictureCache::FinishPrewarm() {
  if (!pool_) return;
  {
    std::unique_lock lock(pool_->mutex);
    pool_->finished.wait(lock, [&] { return pool_->jobs.empty() && pool_->busy == 0; });
  }
  // The budget is so large that it never cuts in; the loop ends when done is empty.
  UploadPrewarmed(1e9);
}

// Every lookup returns through here: a picture stamped with the current frame is not dropped by
// this frame's EndFrame. Null passes through for a miss.
CachedPicture* PictureCache::Touch(CachedPicture* p) {
  if (p) p->lastUsed = frame_;
  return p;
}

CachedPicture* PictureCache::Find(std::string_view id, int width, int height, PictureLook look) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return nullptr;
  for (auto& p : it->second)
    if (p.turn < 0 && p.width == width && p.height == height && p.look == look) return Touch(&p);
  return nullptr;
}

// Takes the first picture within a pixel on both sides, not the nearest: 101x49 may stand in for
// 100x50.
CachedPicture* PictureCache::Neighbour(std::string_view id, int width, int height,
                                       PictureLook look) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return nullptr;
  for (auto& p : it->second)
    if (p.turn < 0 && p.look == look && std::abs(p.width - width) <= 1 &&
        std::abs(p.height - height) <= 1)
      return Touch(&p);
  return nullptr;
}

// Picks the smallest picture that covers the size on both sides, or else the largest there is.
// With 64, 128 and 256 squares kept, 100x100 gets 128 and 300x300 gets 256. Null only when no
// upright picture of that look exists.
CachedPicture* PictureCache::Closest(std::string_view id, int width, int height, PictureLook look) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return nullptr;
  CachedPicture* bigger = nullptr;
  CachedPicture* largest = nullptr;
  for (auto& p : it->second) {
    if (p.look != look || p.turn >= 0) continue;
    if (p.width >= width && p.height >= height &&
        (!bigger || p.width * p.height < bigger->width * bigger->height))
      bigger = &p;
    if (!largest || p.width * p.height > largest->width * largest->height) largest = &p;
  }
  return Touch(bigger ? bigger : largest);
}

// Leaves premultiplied pixels in scratch_, which the next call overwrites, so the caller must
// upload or copy them first. False when the id is neither a built-in shape nor art that renders.
bool PictureCache::RenderUpright(std::string_view id, int width, int height) {
  const bool rounded = id.substr(0, kRoundPrefix.size()) == kRoundPrefix;
  const int stride = width * 4;
  scratch_.assign(size_t(width) * height, 0);
  if (rounded) {
    int radius = std::atoi(std::string(id.substr(kRoundPrefix.size())).c_str());
    DrawRoundedRect(scratch_.data(), width, height, stride, radius);
  } else if (id == kDotId) {
    DrawDot(scratch_.data(), width, height, stride);
  } else if (id == kSparkId) {
    DrawSpark(scratch_.data(), width, height, stride);
  } else if (!art::Has(id) || !art::Render(id, width, height, scratch_.data(), stride)) {
    return false;
  }
  return true;
}

// Files the entry under its id, and the cache owns its texture from then on. Adding at the end of
// a deque leaves the others where they are, so pointers handed out earlier in the frame stay
// valid.
CachedPicture* PictureCache::Keep(std::string_view id, CachedPicture entry) {
  auto it = byId_.find(id);
  if (it == byId_.end()) it = byId_.emplace(std::string(id), std::deque<CachedPicture>{}).first;
  entry.lastUsed = frame_;
  entry.serial = nextSerial_++;
  it->second.push_back(entry);
  // EndFrame subtracts this same width * height * 4; change both together or the budget drifts.
  bytes_ += size_t(entry.width) * entry.height * 4;
  ++made_;
  return &it->second.back();
}

CachedPicture* PictureCache::Make(std::string_view id, int width, int height, PictureLook look) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (CachedPicture* have = Find(id, width, height, look)) return have;
  const double started = NowMs();
  if (!RenderUpright(id, width, height)) return nullptr;
  return Upload(id, width, height, look, scratch_.data(), started);
}

// Works on the pixels in place, so the caller's buffer is straight afterwards. Grey comes second
// because MakeGrey needs straight colour.
CachedPicture* PictureCache::Upload(std::string_view id, int width, int height, PictureLook look,
                                    uint32_t* pixels, double started) {
  const int stride = width * 4;
  const bool opaque = Unpremultiply(pixels, width, height, stride);
  if (look == PictureLook::Grey) MakeGrey(pixels, width, height, stride);
  return UploadStraight(id, width, height, look, pixels, opaque, started);
}

CachedPicture* PictureCache::UploadStraight(std::string_view id, int width, int height,
                                            PictureLook look, const uint32_t* pixels, bool opaque,
                                            double started) {
  const int stride = width * 4;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, pixels, stride);
  ++uploads_;
  // SDL may give a new texture the address of a destroyed one, and DrawRecorder tells textures
  // apart by address, so each new texture is noted as written.
  if (written_) written_->Note(texture);
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  drawMs_ += NowMs() - started;
  // A full-screen picture leaves megabytes behind; keep the scratch buffer small between.
  if (scratch_.size() > (1u << 20)) std::vector<uint32_t>().swap(scratch_);
  // The pixels must not be read from here on: those from Make lie in scratch_, which may just have
  // been released.
  CachedPicture entry;
  entry.texture = texture;
  entry.width = width;
  entry.height = height;
  entry.look = look;
  entry.opaque = opaque;
  return Keep(id, entry);
}

CachedPicture* PictureCache::FindTurned(std::string_view id, int width, int height,
                                        PictureLook look, const Turn& turn) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return nullptr;
  for (auto& p : it->second)
    if (p.turn == turn.step && p.steps == turn.steps && p.flipX == turn.flipX &&
        p.flipY == turn.flipY && p.uprightW == width && p.uprightH == height && p.look == look)
      return Touch(&p);
  return nullptr;
}

CachedPicture* PictureCache::NearTurned(std::string_view id, int width, int height,
                                        PictureLook look, const Turn& turn, int reach) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return nullptr;
  CachedPicture* best = nullptr;
  // Starting one above reach accepts gaps up to reach, and reach 0 takes only the exact step. Of
  // equal gaps the first found wins.
  int bestGap = reach + 1;
  for (auto& p : it->second) {
    if (p.turn < 0 || p.steps != turn.steps || p.flipX != turn.flipX || p.flipY != turn.flipY ||
        p.uprightW != width || p.uprightH != height || p.look != look)
      continue;
    int gap = std::abs(p.turn - turn.step);
    // Goes the short way round: with 24 steps, 23 and 1 are 2 apart, not 22.
    gap = std::min(gap, turn.steps - gap);
    if (gap < bestGap) bestGap = gap, best = &p;
  }
  return Touch(best);
}

CachedPicture* PictureCache::MakeTurned(std::string_view id, int width, int height,
                                        PictureLook look, const Turn& turn) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (CachedPicture* have = FindTurned(id, width, height, look, turn)) return have;
  const double started = NowMs();
  // The upright pixels are kept for the last few pictures turned, so that the next steps of
  // a turning picture cost only the turn, not the drawing.
  const std::string key = AskKey(id, width, height) + (look == PictureLook::Grey ? "g" : "");
  auto kept = std::find_if(uprights_.begin(), uprights_.end(),
                           [&](const Upright& u) { return u.key == key; });
  if (kept == uprights_.end()) {
    if (!RenderUpright(id, width, height)) return nullptr;
    if (uprights_.size() >= kUprightsKept) uprights_.erase(uprights_.begin());
    // A copy of the premultiplied pixels, taken before any greying; premultiplied colour is also
    // what cairo needs to filter edges without fringes.
    uprights_.push_back({key, scratch_});
    kept = uprights_.end() - 1;
  } else {
    std::rotate(kept, kept + 1, uprights_.end());  // most recent last
    kept = uprights_.end() - 1;
  }
  std::vector<uint32_t>& upright = kept->pixels;
  // The turned picture's bounding box, and cairo turning the upright one into it with a
  // good filter: this is drawn once, then copied upright every frame.
  const double radians = 2 * M_PI * turn.step / std::max(1, int(turn.steps));
  const double cs = std::fabs(std::cos(radians)), sn = std::fabs(std::sin(radians));
  // The small subtraction absorbs rounding: at a quarter turn the cosine is not quite 0, and a
  // 40x20 picture could come out 21 wide instead of 20. At 45 degrees it needs 42.43, so 43.
  const int bw = std::max(1, int(std::ceil(width * cs + height * sn - 1e-6)));
  const int bh = std::max(1, int(std::ceil(width * sn + height * cs - 1e-6)));
  std::vector<uint32_t> out(size_t(bw) * bh, 0);
  cairo_surface_t* src =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(upright.data()),
                                          CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_surface_t* dst = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(out.data()), CAIRO_FORMAT_ARGB32, bw, bh, bw * 4);
  cairo_t* cr = cairo_create(dst);
  // Cairo applies these to the picture in reverse: it is centred on the origin, flipped, turned,
  // then moved to the middle of the box. The flip thus comes before the turn.
  cairo_translate(cr, bw / 2.0, bh / 2.0);
  // Counter-clockwise on the screen is against cairo's y-down angles.
  cairo_rotate(cr, -radians);
  cairo_scale(cr, turn.flipX ? -1 : 1, turn.flipY ? -1 : 1);
  cairo_set_source_surface(cr, src, -width / 2.0, -height / 2.0);
  // At step 0 there is at most a flip, which maps pixels exactly onto pixels, so nothing needs
  // smoothing.
  cairo_pattern_set_filter(cairo_get_source(cr),
                           turn.step == 0 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(dst);
  cairo_surface_destroy(dst);
  cairo_surface_destroy(src);
  CachedPicture* made = Upload(id, bw, bh, look, out.data(), started);
  if (!made) return nullptr;
  // Upload filed this as an upright picture of the box's size; until these fields are set, Find
  // could return it as one.
  made->turn = int16_t(turn.step);
  made->steps = int16_t(turn.steps);
  made->flipX = turn.flipX;
  made->flipY = turn.flipY;
  made->uprightW = width;
  made->uprightH = height;
  return made;
}

void PictureCache::BeginFrame() {
  ++frame_;
  drawMs_ = 0;
  made_ = 0;
}

// Measures how far back in age it must go, then drops pictures up to that age until the budget
// fits. Erasing moves entries within a deque, so pointers to cached pictures must not be kept past
// this call.
void PictureCache::EndFrame() {
  if (bytes_ <= budget_) return;
  // Oldest first; what this frame drew stays even when the frame alone is over budget.
  // The age up to which pictures go: enough of the oldest to come back under budget.
  size_t over = bytes_ - budget_;
  uint64_t cut = 0;
  {
    std::vector<std::pair<uint64_t, size_t>> sized;
    for (auto& [id, list] : byId_)
      for (auto& p : list)
        if (p.lastUsed < frame_) sized.push_back({p.lastUsed, size_t(p.width) * p.height * 4});
    std::sort(sized.begin(), sized.end());
    size_t freed = 0;
    for (auto& [used, bytes] : sized) {
      // With 30 bytes over and pictures of 20, 20 and 40 bytes last used in frames 5, 6 and 7, cut
      // ends at 6. If every picture was used this frame it stays 0 and nothing goes.
      cut = used;
      freed += bytes;
      if (freed >= over) break;
    }
  }
  for (auto it = byId_.begin(); it != byId_.end();) {
    auto& list = it->second;
    for (size_t i = 0; i < list.size();) {
      // Up to the cut, pictures go in map order rather than by age, and stop going once the budget
      // fits.
      if (list[i].lastUsed <= cut && list[i].lastUsed < frame_ && bytes_ > budget_) {
        SDL_DestroyTexture(list[i].texture);
        bytes_ -= size_t(list[i].width) * list[i].height * 4;
        list.erase(list.begin() + long(i));
      } else {
        ++i;
      }
    }
    it = list.empty() ? byId_.erase(it) : std::next(it);
  }
}

// Leaves the workers alone: results they finish later are still uploaded by UploadPrewarmed.
void PictureCache::Clear() {
  uprights_.clear();
  for (auto& [id, list] : byId_)
    for (auto& p : list) SDL_DestroyTexture(p.texture);
  byId_.clear();
  bytes_ = 0;
}

size_t PictureCache::count() const {
  size_t n = 0;
  for (auto& [id, list] : byId_) n += list.size();
  return n;
}

}  // namespace mm::sdl
