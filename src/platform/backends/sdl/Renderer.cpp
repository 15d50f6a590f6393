// The SDL renderer of the drawing model (see Renderer.h).
#include "platform/backends/sdl/Renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/art/Art.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Prewarm.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace mm::sdl {

namespace {
uint64_t Mix(uint64_t h, uint64_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}
uint64_t Bits(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

constexpr float kPi = 3.14159265358979f;
// Particles turn in steps of this many degrees.
constexpr float PARTICLE_TURN_DEGREES = 10;
// Time per frame for uploading pictures the prewarm workers finished.
constexpr double kPrewarmUploadMs = 2.0;
// Sites not drawn for this many frames are forgotten.
constexpr uint64_t kSiteMemoryFrames = 300;
// The game area behind everything, for the frames before a scene covers it.
constexpr Color kBackground = Color::Hex(0x27323E);

inline Uint8 To8(float v) { return Uint8(std::lround(Clamp01(v) * 255)); }

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Color Greyed(Color c) {
  float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  float v = 0.25f + lum * 0.55f;
  return {v, v, v, c.a};
}

int Px(float v) { return int(std::lround(v)); }

// Whole-pixel rectangle (SDL's, y down) of an unturned placement. Edges are rounded rather
// than the size, so drawables that touch in the world touch on the screen too.
SDL_Rect PixelRect(const Placement& pl, int areaHeight) {
  const float top = float(areaHeight) - pl.centre.y - pl.height * 0.5f;
  const int x0 = int(std::floor(pl.centre.x - pl.width * 0.5f + 0.5f));
  const int x1 = int(std::floor(pl.centre.x + pl.width * 0.5f + 0.5f));
  const int y0 = int(std::floor(top + 0.5f)), y1 = int(std::floor(top + pl.height + 0.5f));
  return {x0, y0, x1 - x0, y1 - y0};
}

// The pixel size a placement is drawn at: its whole-pixel rectangle, or for a turned one its
// rounded size.
std::pair<int, int> DrawSize(const Placement& pl, int areaHeight) {
  if (pl.angle != 0) return {Px(pl.width), Px(pl.height)};
  const SDL_Rect r = PixelRect(pl, areaHeight);
  return {r.w, r.h};
}

}  // namespace

AnimatorPose ProceduralMotion(const Animator* animator) {
  return animator ? animator->CurrentPose() : AnimatorPose{};
}

Affine Affine::About(Vec2 p, float degrees, Vec2 s) {
  const float r = degrees * kPi / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  Affine m{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, 0, 0};
  Vec2 q = m.Apply(p);
  m.tx = p.x - q.x;
  m.ty = p.y - q.y;
  return m;
}

struct Renderer::WorldItem {
  int order;
  int seq;
  enum Kind { Sprite, Text, Particles } kind;
  Component* component;
  GameObject* object;
  const Animator* animator;
};

Renderer::Renderer(SDL_Renderer* renderer, const std::string& fontDir)
    : renderer_(renderer),
      pictures_(renderer, kPictureBudgetBytes),
      texts_(renderer, fontDir, kTextBudgetBytes),
      chooser_(pictures_, texts_),
      tints_(renderer, kTintedBudgetBytes),
      still_(renderer),
      raw_(renderer) {
  // The software renderer draws into the window's own surface, which keeps its pixels from
  // one present to the next; a GPU's back buffer after a present is not promised.
  SDL_RendererInfo info{};
  keepsPixels_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  pictures_.NoteWritesIn(&written_);
  texts_.NoteWritesIn(&written_);
  tints_.NoteWritesIn(&written_);
}

Renderer::~Renderer() = default;

void Renderer::OnResize() {
  shown_ = 0;
  chooser_.Clear();
  still_.Drop();
}

// ---------------------------------------------------------------------------------------------
// Primitive draws

bool Renderer::Visible(const Placement& pl) {
  // A bounding square of the (possibly rotated) drawable against the clip rectangle.
  const float half = pl.angle == 0 ? 0 : 0.5f * std::hypot(pl.width, pl.height);
  const float hw = pl.angle == 0 ? pl.width / 2 : half, hh = pl.angle == 0 ? pl.height / 2 : half;
  const SDL_FPoint c = ToSdl(pl.centre);
  const bool out = c.x + hw < clip_.x || c.x - hw > clip_.x + clip_.w || c.y + hh < clip_.y ||
                   c.y - hh > clip_.y + clip_.h;
  if (out) ++stats_.culled;
  return !out;
}

void Renderer::SetClip(const SDL_Rect& clip) {
  clip_ = clip;
  raw_.Clip(&clip_);
}

bool ClipScaledCopy(const SDL_Rect& clip, int texW, int texH, SDL_Rect* src, SDL_Rect* dst) {
  const SDL_Rect d = *dst;
  const int x0 = std::max(d.x, clip.x), y0 = std::max(d.y, clip.y);
  const int x1 = std::min(d.x + d.w, clip.x + clip.w), y1 = std::min(d.y + d.h, clip.y + clip.h);
  if (x0 >= x1 || y0 >= y1) return false;
  // Copies that mostly show are left whole, sampled as they always were.
  if (double(d.w) * d.h <= 2.0 * double(x1 - x0) * (y1 - y0)) return true;
  const double sx = double(texW) / d.w, sy = double(texH) / d.h;
  const int s0 = std::max(0, int(std::floor((x0 - d.x) * sx)) - 1);
  const int s1 = std::min(texW, int(std::ceil((x1 - d.x) * sx)) + 1);
  const int t0 = std::max(0, int(std::floor((y0 - d.y) * sy)) - 1);
  const int t1 = std::min(texH, int(std::ceil((y1 - d.y) * sy)) + 1);
  const long dx0 = std::lround(s0 / sx), dx1 = std::lround(s1 / sx);
  const long dy0 = std::lround(t0 / sy), dy1 = std::lround(t1 / sy);
  *src = {s0, t0, s1 - s0, t1 - t0};
  *dst = {d.x + int(dx0), d.y + int(dy0), int(dx1 - dx0), int(dy1 - dy0)};
  return src->w > 0 && src->h > 0 && dst->w > 0 && dst->h > 0;
}

void Renderer::CopyTexture(SDL_Texture* texture, int texW, int texH, bool opaque,
                           const Placement& pl, Color tint) {
  const Uint8 alpha = To8(tint.a);
  if (alpha == 0 || !texture) return;
  SDL_SetTextureColorMod(texture, To8(tint.r), To8(tint.g), To8(tint.b));
  SDL_SetTextureAlphaMod(texture, alpha);
  SDL_SetTextureBlendMode(texture,
                          opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (pl.angle == 0 && !pl.flipX && !pl.flipY) {
    SDL_Rect dst = PixelRect(pl, area_.height);
    // A texture a pixel off the rectangle is copied at its own size: one to one beats exact.
    if (std::abs(dst.w - texW) <= 1 && std::abs(dst.h - texH) <= 1) {
      dst.w = texW;
      dst.h = texH;
    }
    if (dst.w == texW && dst.h == texH) {
      raw_.Copy(texture, nullptr, &dst);
      ++stats_.copies;
      return;
    }
    // SDL's software renderer scales a tinted copy into a scratch surface of the whole
    // destination before clipping it: a panel zooming out as it closes (four times the
    // screen) cost 60 ms a copy. Mostly outside the clip, only the part that shows is copied.
    SDL_Rect src{0, 0, texW, texH};
    if (!ClipScaledCopy(clip_, texW, texH, &src, &dst)) {
      ++stats_.culled;
      return;
    }
    raw_.Copy(texture, src.w == texW && src.h == texH ? nullptr : &src, &dst);
    ++stats_.scaledCopies;
    return;
  }
  const SDL_FPoint c = ToSdl(pl.centre);
  SDL_FRect dst{c.x - pl.width / 2, c.y - pl.height / 2, pl.width, pl.height};
  int flip = (pl.flipX ? SDL_FLIP_HORIZONTAL : 0) | (pl.flipY ? SDL_FLIP_VERTICAL : 0);
  raw_.CopyEx(texture, dst, -pl.angle, flip);
  ++stats_.scaledCopies;
}

void Renderer::CopyPicture(const CachedPicture& pic, const Placement& pl, Color tint) {
  const bool plain =
      To8(tint.r) == 255 && To8(tint.g) == 255 && To8(tint.b) == 255 && To8(tint.a) == 255;
  if (!plain && To8(tint.a) > 0)
    if (SDL_Texture* baked = tints_.Get(
            pic, SDL_Color{To8(tint.r), To8(tint.g), To8(tint.b), To8(tint.a)}, pictures_.frame()))
      return CopyTexture(baked, pic.width, pic.height, pic.opaque && To8(tint.a) == 255, pl,
                         Color::White());
  CopyTexture(pic.texture, pic.width, pic.height, pic.opaque, pl, tint);
}

void Renderer::DrawPicture(const std::string& id, const CachedPicture& pic, const Placement& pl,
                           Color tint) {
  if (pl.angle == 0 && !pl.flipX && !pl.flipY) return CopyPicture(pic, pl, tint);
  const int symmetry = EngineSymmetry(id);
  const Turn turn =
      TurnOf(pl.angle, TurnSteps(pic.width, pic.height), pl.flipX, pl.flipY, symmetry);
  Placement upright = pl;
  upright.angle = 0;
  upright.flipX = upright.flipY = false;
  if (turn.step == 0 && !turn.flipX && !turn.flipY) return CopyPicture(pic, upright, tint);
  CachedPicture* turned = pictures_.FindTurned(id, pic.width, pic.height, pic.look, turn);
  if (!turned && pictures_.drawMsThisFrame() < TextureChooser::kRemakeBudgetMs)
    turned = pictures_.MakeTurned(id, pic.width, pic.height, pic.look, turn);
  // Out of time this frame: the nearest turn made so far does, else the slow way once.
  if (!turned)
    turned = pictures_.NearTurned(id, pic.width, pic.height, pic.look, turn,
                                  std::max(1, turn.steps / 8));
  if (!turned) return CopyPicture(pic, pl, tint);
  // The turned copy is the bounding box of the upright picture at its own size; a drawable
  // drawn larger or smaller (a particle shrinking) scales it alike.
  const float kx = pic.width > 0 ? pl.width / float(pic.width) : 1;
  const float ky = pic.height > 0 ? pl.height / float(pic.height) : 1;
  upright.width = float(turned->width) * kx;
  upright.height = float(turned->height) * ky;
  ++stats_.turnedCopies;
  CopyPicture(*turned, upright, tint);
}

void Renderer::FillRect(const Placement& pl, Color color) {
  const Uint8 alpha = To8(color.a);
  if (alpha == 0) return;
  ++stats_.shapes;
  if (pl.angle == 0) {
    const SDL_Rect r = PixelRect(pl, area_.height);
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, To8(color.r), To8(color.g), To8(color.b), alpha);
    raw_.Fill(&r);
    return;
  }
  FillPartial(nullptr, pl, color, 1, int(FillMethod::Horizontal), 0);
}

// Partial fills. Unrotated horizontal and vertical fills copy a slice of the texture (still
// one to one); radial fills and rotated ones are triangle fans over the texture.
void Renderer::FillPartial(const CachedPicture* pic, const Placement& pl, Color tint, float amount,
                           int method, int origin) {
  amount = Clamp01(amount);
  if (amount <= 0 || To8(tint.a) == 0) return;
  const auto fm = FillMethod(method);
  if (pl.angle == 0 && fm != FillMethod::Radial360) {
    const SDL_Rect whole = PixelRect(pl, area_.height);
    const int x = whole.x, y = whole.y, w = whole.w, h = whole.h;
    SDL_Rect dst = whole;
    SDL_Rect src{0, 0, pic ? pic->width : 0, pic ? pic->height : 0};
    if (fm == FillMethod::Horizontal) {
      dst.w = Px(w * amount);
      src.w = Px(src.w * amount);
      if (origin == 1) {
        dst.x = x + w - dst.w;
        src.x = (pic ? pic->width : 0) - src.w;
      }
    } else {
      dst.h = Px(h * amount);
      src.h = Px(src.h * amount);
      if (origin == 0) {  // from the bottom
        dst.y = y + h - dst.h;
        src.y = (pic ? pic->height : 0) - src.h;
      }
    }
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!pic) {
      ++stats_.shapes;
      const Uint8 a = To8(tint.a);
      SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, To8(tint.r), To8(tint.g), To8(tint.b), a);
      raw_.Fill(&dst);
      return;
    }
    if (src.w <= 0 || src.h <= 0) return;
    const Uint8 a = To8(tint.a);
    SDL_SetTextureColorMod(pic->texture, To8(tint.r), To8(tint.g), To8(tint.b));
    SDL_SetTextureAlphaMod(pic->texture, a);
    SDL_SetTextureBlendMode(pic->texture,
                            pic->opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    raw_.Copy(pic->texture, &src, &dst);
    if (src.w == dst.w && src.h == dst.h)
      ++stats_.copies;
    else
      ++stats_.scaledCopies;
    return;
  }

  // The outline of the filled part in the unit square (u right, v down, as textures are).
  std::vector<Vec2> poly;
  if (fm == FillMethod::Radial360) {
    // Clockwise from the origin side (0 top, 1 right, 2 bottom, 3 left), measured in the unit
    // square so the corners sit at the diagonals whatever the rectangle's shape.
    const float start = float(std::clamp(origin, 0, 3)) * 90.0f, sweep = amount * 360.0f;
    auto at = [](float deg) {
      const float r = deg * kPi / 180.0f;
      float dx = std::sin(r), dy = std::cos(r);
      const float m = std::max(std::fabs(dx), std::fabs(dy));
      return Vec2{0.5f + 0.5f * dx / m, 0.5f - 0.5f * dy / m};
    };
    poly.push_back({0.5f, 0.5f});
    poly.push_back(at(start));
    for (int k = 0; k < 8; ++k) {
      const float corner = 45.0f + 90.0f * float(k);
      if (corner > start && corner < start + sweep) poly.push_back(at(corner));
    }
    poly.push_back(at(start + sweep));
  } else if (fm == FillMethod::Horizontal) {
    const float u0 = origin == 1 ? 1 - amount : 0, u1 = origin == 1 ? 1 : amount;
    poly = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
  } else {
    const float v0 = origin == 0 ? 1 - amount : 0, v1 = origin == 0 ? 1 : amount;
    poly = {{0, v0}, {1, v0}, {1, v1}, {0, v1}};
  }
  const float r = pl.angle * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
  const SDL_Color col{To8(tint.r), To8(tint.g), To8(tint.b), To8(tint.a)};
  auto vertex = [&](Vec2 uv) {
    const float lx = (uv.x - 0.5f) * pl.width, ly = (0.5f - uv.y) * pl.height;  // y up
    const Vec2 g{pl.centre.x + lx * cs - ly * sn, pl.centre.y + lx * sn + ly * cs};
    SDL_Vertex v;
    v.position = ToSdl(g);
    v.color = col;
    v.tex_coord = {pl.flipX ? 1 - uv.x : uv.x, pl.flipY ? 1 - uv.y : uv.y};
    return v;
  };
  vertices_.clear();
  if (fm == FillMethod::Radial360) {
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
      vertices_.push_back(vertex(poly[0]));
      vertices_.push_back(vertex(poly[i]));
      vertices_.push_back(vertex(poly[i + 1]));
    }
  } else {
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(vertex(poly[size_t(i)]));
  }
  if (vertices_.empty()) return;
  SDL_Texture* tex = pic ? pic->texture : nullptr;
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  raw_.Geometry(tex, vertices_);
  ++stats_.shapes;
}

// A text inside a box: `box` is where the box lands (centre, size, rotation); alignment moves
// the text inside it. valign: 0 top, 1 middle, 2 bottom.
void Renderer::DrawText(uint64_t site, const std::string& text, const TextLook& restLook,
                        float scale, const Placement& box, int valign, Color color) {
  if (text.empty() || To8(color.a) == 0) return;
  TextLook look = restLook;
  look.pixelSize = Px(restLook.pixelSize * scale);
  look.boxWidth = restLook.boxWidth > 0 ? Px(restLook.boxWidth * scale) : 0;
  look.boxHeight = restLook.boxHeight > 0 ? Px(restLook.boxHeight * scale) : 0;
  if (look.pixelSize < 2) return;
  float drawScale = 1;
  // A number at rest is drawn live (composed from glyphs into the site's own texture); while
  // it scales, the cached stand-ins of the chooser do.
  const bool atRest = look.pixelSize == restLook.pixelSize && look.boxWidth == restLook.boxWidth &&
                      look.boxHeight == restLook.boxHeight;
  CachedText* t = atRest && TextCache::LiveCandidate(text, look)
                      ? texts_.Live(site, text, look)
                      : chooser_.Text(site, text, look, restLook, &drawScale);
  if (!t) return;
  const float tw = t->width * drawScale, th = t->height * drawScale;
  float ox = 0, oy = 0;  // offset of the text's centre from the box's, box-local, y up
  if (look.boxWidth > 0) {
    if (look.align == HAlign::Left) ox = -box.width / 2 + tw / 2;
    if (look.align == HAlign::Right) ox = box.width / 2 - tw / 2;
  }
  if (look.boxHeight > 0) {
    if (valign == 0) oy = box.height / 2 - th / 2;
    if (valign == 2) oy = -box.height / 2 + th / 2;
  }
  Placement pl = box;
  const float r = box.angle * kPi / 180.0f;
  pl.centre = {box.centre.x + ox * std::cos(r) - oy * std::sin(r),
               box.centre.y + ox * std::sin(r) + oy * std::cos(r)};
  pl.width = tw;
  pl.height = th;
  pl.flipX = pl.flipY = false;
  if (!Visible(pl)) return;
  const Color tint = t->coloured ? Color{1, 1, 1, color.a} : color;
  CopyTexture(t->texture, t->width, t->height, false, pl, tint);
}

// ---------------------------------------------------------------------------------------------
// The SDL calls of a frame, kept when recording so that a benchmark can replay them bare

size_t Renderer::recordedCalls() const { return raw_.calls(); }

void Renderer::RecordNextFrame() { raw_.RecordNextFrame(); }

bool Renderer::ReplayRecorded(const GameArea& area) {
  shown_ = 0;  // the output holds the replay now
  raw_.ForgetShown();
  return raw_.Replay(area,
                     SDL_Color{To8(kBackground.r), To8(kBackground.g), To8(kBackground.b), 255});
}

// ---------------------------------------------------------------------------------------------
// The frame

namespace {
double NowMs() {
  return 1000.0 * double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}
}  // namespace

bool Renderer::Draw(Engine& engine, const GameArea& area, bool _mayKeep) {
  const double drawStarted = NowMs();
  engine_ = &engine;
  area_ = area;
  chooser_.SetArea(area.width, area.height);
  if (area.width * area.height != budgetArea_) {
    budgetArea_ = area.width * area.height;
    const double scale = std::clamp(budgetArea_ / kBudgetPixels, 1.0, kMaxBudgetScale);
    pictures_.SetBudget(size_t(scale * kPictureBudgetBytes));
    texts_.SetBudget(size_t(scale * kTextBudgetBytes));
    tints_.SetBudget(size_t(scale * kTintedBudgetBytes));
  }
  stats_ = {};
  // Every frame is held and drawn only once its calls are known: a frame that draws what is
  // on show already is left undone (an idle screen costs its walk, not its pixels).
  raw_.BeginFrame(true);
  pictures_.BeginFrame();
  texts_.BeginFrame();

  Scene* scene = engine.activeScene();
  if (scene != lastScene_) {
    chooser_.Clear();
    still_.Drop();
    lastScene_ = scene;
  }
  clip_ = SDL_Rect{0, 0, area.width, area.height};
  bool layered = false;
  if (scene) {
    const float ortho = std::max(0.01f, engine.camera().orthographicSize);
    ppu_ = float(area.height) / (2 * ortho);
    camera_ = engine.camera().position.xy();
    TakePrewarmRequests();
    pictures_.UploadPrewarmed(kPrewarmUploadMs);
    world_.clear();
    for (const auto& root : scene->roots()) CollectWorld(root.get());
    // Lower orders first; equal orders keep hierarchy order (the sort is stable).
    std::stable_sort(world_.begin(), world_.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    layered = PickLayer();
  }

  if (!raw_.holding()) ClearOutput(layered);
  SetClip(SDL_Rect{0, 0, area.width, area.height});

  if (scene) {
    DrawWorld(layered);
    // The interface above the world, canvas by canvas in the walk's order.
    rotations_.clear();
    WalkInterface(*scene, [this](const InterfaceNode& node) { DrawInterfaceNode(node); });
    SDL_Rect whole{0, 0, area.width, area.height};
    SetClip(whole);
  }

  bool drawn = true;
  if (raw_.holding()) {
    // Flushed before the caches end their frame: they may let textures of this frame's
    // calls go then.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    uint64_t h = raw_.HeldHash();
    for (uint64_t v :
         {uint64_t(uint32_t(area.x)), uint64_t(uint32_t(area.y)), uint64_t(uint32_t(area.width)),
          uint64_t(uint32_t(area.height)), uint64_t(uint32_t(outW)), uint64_t(uint32_t(outH)),
          uint64_t(layered), TextureWrites()})
      h = Mix(h, v);
    // One last full mix, so that a change in the last value (one more texture write) moves
    // every bit; and never 0, which is no frame. (Setting the low bit instead made a frame
    // whose only change was an odd count of writes look like the frame on show.)
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    if (h == 0) h = 1;
    if (_mayKeep && h == shown_) {
      drawn = false;
    } else {
      FlushHeld(layered, _mayKeep);
      shown_ = h;
    }
  } else {
    raw_.ForgetShown();  // drawn as it went (a recorded frame)
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  raw_.EndFrame();
  // The world another camera will show is asked for once this frame has asked for what it
  // lacks itself, so that those pictures come first. A scene still being loaded asks as it
  // is built, and its world is not the one on show yet: its asks wait until it is.
  if (scene && !cameraAsks_.empty() && !engine.stagedScene()) PrewarmForCameras();
  pictures_.EndFrame();
  texts_.EndFrame();
  // Forget the sizes of drawables that are gone, and what no longer draws.
  if (pictures_.frame() % 60 == 0) {
    tints_.ForgetUnused(pictures_.frame());
    chooser_.ForgetUnseen(pictures_.frame(), kSiteMemoryFrames);
    still_.ForgetUnseen(pictures_.frame(), kSiteMemoryFrames);
  }
  lastDrawMs_ = NowMs() - drawStarted;
  return drawn;
}

void Renderer::PrepareAhead() {
  Scene* scene = engine_ ? engine_->activeScene() : nullptr;
  if (!scene || engine_->stagedScene() || scene != lastScene_) return;
  if (pictures_.frame() < nextTextsAhead_ || lastDrawMs_ > kQuickFrameMs) return;
  const double started = NowMs();
  const size_t room = size_t(double(texts_.budget()) * kTextsAheadShare);
  bool made = false, stop = false;
  WalkHiddenInterface(*scene, [&](const InterfaceNode& n) {
    // What is on show is made by its own frame; a hidden text is made once, as it will open.
    if (stop || !n.text || n.text->text.empty() || n.object->activeInHierarchy()) return;
    if (texts_.bytes() >= room) {
      stop = true;
      return;
    }
    const TextLook look = RestTextLook(n, *n.text);
    if (look.pixelSize < 2 || texts_.Find(n.text->text, look)) return;
    texts_.Prepare(n.text->text, look);
    made = true;
    stop = NowMs() - started >= kTextsAheadMs;
  });
  nextTextsAhead_ = pictures_.frame() + (made ? 1 : kTextsAheadRestFrames);
}

uint64_t Renderer::TextureWrites() const {
  return pictures_.uploads() + texts_.uploads() + tints_.made() + still_.generation();
}

void Renderer::FlushHeld(bool _layered, bool _mayKeep) {
  const GameArea& a = area_;
  if (keepsPixels_ && _mayKeep && shown_ != 0 && a == shownArea_ &&
      raw_.Changed(written_, a.width, a.height, &changed_)) {
    SDL_Rect viewport{a.x, a.y, a.width, a.height};
    SDL_RenderSetViewport(renderer_, &viewport);
    // Under the still layer's plain copy nothing shows: no fill then.
    raw_.FlushIn(changed_,
                 SDL_Color{To8(kBackground.r), To8(kBackground.g), To8(kBackground.b), 255},
                 !_layered);
    for (const SDL_Rect& r : changed_) stats_.drawnPixels += double(r.w) * r.h;
  } else {
    ClearOutput(_layered);
    raw_.Flush();
    stats_.drawnPixels = double(a.width) * a.height;
  }
  raw_.Shown(a.width, a.height);
  written_.Clear();
  shownArea_ = a;
}

void Renderer::ClearOutput(bool layered) {
  // One clear to the game's background (unless the still layer covers the game, background
  // and all), then black bars where the window is wider or taller than the game: one pass
  // over the pixels, as clearing is a good part of a frame.
  const GameArea& area = area_;
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (!layered) {
    SDL_SetRenderDrawColor(renderer_, To8(kBackground.r), To8(kBackground.g), To8(kBackground.b),
                           255);
    SDL_RenderClear(renderer_);
  }
  if (area.x > 0 || area.y > 0 || area.width < outW || area.height < outH) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const SDL_Rect bars[4] = {
        {0, 0, outW, area.y},
        {0, area.y + area.height, outW, outH - area.y - area.height},
        {0, area.y, area.x, area.height},
        {area.x + area.width, area.y, outW - area.x - area.width, area.height}};
    for (const auto& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  }
  SDL_Rect viewport{area.x, area.y, area.width, area.height};
  SDL_RenderSetViewport(renderer_, &viewport);
}

// ---------------------------------------------------------------------------------------------
// The still layer (see StillLayer.h): what each world sprite looks like this frame, told to
// the layer, and the layer drawn from the sprites it holds.

bool Renderer::SpritePlacement(const WorldItem& item, Placement* pl) const {
  auto* s = static_cast<SpriteRenderer*>(item.component);
  if (s->picture.empty() || To8(s->color.a) == 0) return false;
  GameObject* o = item.object;
  const Vec3 scale = o->lossyScale();
  const AnimatorPose motion = ProceduralMotion(item.animator);
  Vec2 pos = o->position().xy();
  const float hUnits = s->size.y * std::fabs(scale.y) * motion.scale;
  pos.y += motion.offset.y * hUnits;
  pl->centre = {area_.width / 2.0f + (pos.x - camera_.x) * ppu_,
                area_.height / 2.0f + (pos.y - camera_.y) * ppu_};
  pl->width = s->size.x * std::fabs(scale.x) * motion.scale * ppu_;
  pl->height = hUnits * ppu_;
  pl->angle = o->rotation() + motion.angle;
  pl->flipX = s->flipX != (scale.x < 0);
  pl->flipY = s->flipY != (scale.y < 0);
  return true;
}

// This frame's looks, and whether the layer draws the still part of the world: the present
// one, or one made now.
bool Renderer::PickLayer() {
  const size_t n = world_.size();
  still_.BeginFrame(n);
  const uint64_t frame = pictures_.frame();
  for (size_t i = 0; i < n; ++i) {
    const WorldItem& item = world_[i];
    if (item.kind != WorldItem::Sprite) {
      still_.AddAnywhere();
      continue;
    }
    Placement pl;
    if (!SpritePlacement(item, &pl)) {
      still_.AddNothing();
      continue;
    }
    const float half = pl.angle == 0 ? 0 : 0.5f * std::hypot(pl.width, pl.height);
    const float hw = pl.angle == 0 ? pl.width / 2 : half, hh = pl.angle == 0 ? pl.height / 2 : half;
    const SDL_FPoint c = ToSdl(pl.centre);
    if (c.x + hw < 0 || c.x - hw > area_.width || c.y + hh < 0 || c.y - hh > area_.height) {
      still_.AddNothing();  // culled: draws nothing
      continue;
    }
    auto* s = static_cast<SpriteRenderer*>(item.component);
    const SDL_Rect r = PixelRect(pl, area_.height);
    const Rect& w = s->textureWindow;
    const bool tiled = w.width != 1 || w.height != 1 || w.x != 0 || w.y != 0;
    uint64_t look = std::hash<std::string>{}(s->picture);
    for (uint64_t v : {uint64_t(uint32_t(r.x)), uint64_t(uint32_t(r.y)), uint64_t(uint32_t(r.w)),
                       uint64_t(uint32_t(r.h)), Bits(pl.angle), uint64_t(pl.flipX),
                       uint64_t(pl.flipY), uint64_t(To8(s->color.r)), uint64_t(To8(s->color.g)),
                       uint64_t(To8(s->color.b)), uint64_t(To8(s->color.a))})
      look = Mix(look, v);
    if (tiled || pl.angle != 0)
      for (float v : {pl.centre.x, pl.centre.y, pl.width, pl.height, w.x, w.y, w.width, w.height})
        look = Mix(look, Bits(v));
    SDL_Rect box = r;
    if (pl.angle != 0) {
      box = {int(std::floor(c.x - hw)), int(std::floor(c.y - hh)), int(std::ceil(2 * hw)) + 1,
             int(std::ceil(2 * hh)) + 1};
    }
    still_.AddSprite(item.component->id(), look, box, frame);
  }
  if (raw_.recording()) {
    // A recorded frame is the whole frame's calls, for the replay to compare against.
    still_.Skip();
    return false;
  }
  switch (still_.Choose(area_.width, area_.height, frame)) {
    case StillLayer::Choice::Keep: return true;
    case StillLayer::Choice::None: return false;
    case StillLayer::Choice::Build: break;
  }
  if (BuildLayer()) return true;
  still_.Discard();
  return false;
}

bool Renderer::BuildLayer() {
  if (!still_.BeginBuild(area_.width, area_.height)) return false;
  raw_.Pause();  // the layer is drawn now, into its own texture
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, To8(kBackground.r), To8(kBackground.g), To8(kBackground.b),
                         255);
  SDL_RenderClear(renderer_);
  const SDL_Rect whole{0, 0, area_.width, area_.height};
  SetClip(whole);
  for (size_t i = 0; i < world_.size(); ++i) {
    if (!still_.Holds(i)) continue;
    DrawSprite(world_[i]);
    still_.Joined(i);
    // A picture not made yet (asked of the workers) drew a stand-in or nothing: it stays
    // out of the layer from the next frame, which makes the layer again without it.
  }
  still_.EndBuild(pictures_.frame());
  written_.Note(still_.texture());
  raw_.Resume();
  stats_.layerRebuilt = true;
  return true;
}

void Renderer::DrawWorld(bool _layered) {
  if (_layered) {
    SDL_Texture* layer = still_.texture();
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(layer, 255, 255, 255);
    SDL_SetTextureAlphaMod(layer, 255);
    const SDL_Rect whole{0, 0, area_.width, area_.height};
    raw_.Copy(layer, nullptr, &whole);
    ++stats_.copies;
  }
  for (size_t i = 0; i < world_.size(); ++i) {
    const WorldItem& item = world_[i];
    if (_layered && still_.Holds(i)) {
      ++stats_.layered;
      continue;
    }
    switch (item.kind) {
      case WorldItem::Sprite: DrawSprite(item); break;
      case WorldItem::Text: DrawWorldText(item); break;
      case WorldItem::Particles: DrawParticles(item); break;
    }
  }
}

void Renderer::TakePrewarmRequests() {
  if (PicturePrewarm::Pending() == 0) return;
  for (const auto& r : PicturePrewarm::Take()) {
    const float k = r.units == PicturePrewarm::Units::Pixels ? 1.0f
                    : r.cameraSize > 0 ? float(area_.height) / (2 * r.cameraSize)
                                       : ppu_;
    pictures_.Prewarm(r.picture, std::max(1, Px(r.size.x * k)), std::max(1, Px(r.size.y * k)));
  }
  for (float size : PicturePrewarm::TakeCameras()) cameraAsks_.push_back(size);
}

// The world's sprites at the sizes another camera will show them (their upright pictures; a
// tiled sprite's tile), asked of the workers once this frame's world is collected.
void Renderer::PrewarmForCameras() {
  for (float size : cameraAsks_) {
    const float k = float(area_.height) / (2 * size);
    for (const WorldItem& item : world_) {
      if (item.kind != WorldItem::Sprite) continue;
      auto* s = static_cast<SpriteRenderer*>(item.component);
      if (s->picture.empty()) continue;
      const Vec3 scale = item.object->lossyScale();
      const Rect& window = s->textureWindow;
      const float tilesX = window.width > 0 ? window.width : 1;
      const float tilesY = window.height > 0 ? window.height : 1;
      const int w = Px(s->size.x * std::fabs(scale.x) * k / tilesX);
      const int h = Px(s->size.y * std::fabs(scale.y) * k / tilesY);
      if (w >= 1 && h >= 1 && w <= PictureCache::kMaxSide && h <= PictureCache::kMaxSide)
        pictures_.Prewarm(s->picture, w, h);
    }
  }
  cameraAsks_.clear();
}

void Renderer::FinishPrewarm() { pictures_.FinishPrewarm(); }

void Renderer::CollectWorld(GameObject* object) {
  if (!object->activeSelf() || object->destroyed()) return;
  const Animator* animator = nullptr;
  for (const auto& c : object->components()) {
    Component* comp = c.get();
    if (comp->destroyed() || !comp->enabled()) continue;
    if (dynamic_cast<Canvas*>(comp)) return;  // everything below a canvas is interface
    if (auto* a = dynamic_cast<const Animator*>(comp)) animator = a;
  }
  for (const auto& c : object->components()) {
    Component* comp = c.get();
    if (comp->destroyed() || !comp->enabled()) continue;
    const int seq = int(world_.size());
    if (auto* s = dynamic_cast<SpriteRenderer*>(comp))
      world_.push_back({s->sortingOrder, seq, WorldItem::Sprite, comp, object, animator});
    else if (auto* t = dynamic_cast<WorldText*>(comp))
      world_.push_back({t->sortingOrder, seq, WorldItem::Text, comp, object, animator});
    else if (auto* p = dynamic_cast<ParticleSystem*>(comp))
      world_.push_back({p->sortingOrder, seq, WorldItem::Particles, comp, object, animator});
  }
  for (const auto& child : object->children()) CollectWorld(child.get());
}

void Renderer::DrawSprite(const WorldItem& item) {
  auto* s = static_cast<SpriteRenderer*>(item.component);
  Placement pl;
  if (!SpritePlacement(item, &pl)) return;
  if (!Visible(pl)) return;
  const auto [w, h] = DrawSize(pl, area_.height);
  bool exact = false;
  const Rect& window = s->textureWindow;
  if (window.width != 1 || window.height != 1 || window.x != 0 || window.y != 0) {
    exact = DrawTiled(s, pl);
  } else {
    CachedPicture* pic = chooser_.Picture(s->id(), s->picture, PictureLook::Normal, w, h,
                                          Px(s->size.x * ppu_), Px(s->size.y * ppu_));
    if (pic) DrawPicture(s->picture, *pic, pl, s->color);
    exact = pic && pic->width == w && pic->height == h && pl.angle == 0 && !pl.flipX && !pl.flipY;
  }
  still_.NoteDrawn(s->id(), exact);
}

// A sprite showing a window of its repeating picture: whole tiles copied at their own size
// inside the sprite's rectangle, shifted by the window's corner.
bool Renderer::DrawTiled(SpriteRenderer* s, const Placement& pl) {
  const Rect& window = s->textureWindow;
  if (window.width <= 0 || window.height <= 0) return false;
  const float tileW = pl.width / window.width, tileH = pl.height / window.height;
  const int w = std::max(1, Px(tileW)), h = std::max(1, Px(tileH));
  CachedPicture* pic = pictures_.Find(s->picture, w, h, PictureLook::Normal);
  if (!pic) pic = pictures_.Make(s->picture, w, h, PictureLook::Normal);
  if (!pic) return false;
  const SDL_Rect keep = clip_;
  const SDL_Rect box = PixelRect(pl, area_.height);
  SDL_Rect inside;
  if (!SDL_IntersectRect(&keep, &box, &inside)) return true;
  SetClip(inside);
  // The window's corner moves the pattern left and up (texture space runs with the picture).
  const float fx = window.x - std::floor(window.x), fy = window.y - std::floor(window.y);
  const float left = pl.centre.x - pl.width / 2 - fx * tileW;
  const float bottom = pl.centre.y - pl.height / 2 - fy * tileH;
  for (float y = bottom; y < pl.centre.y + pl.height / 2; y += tileH)
    for (float x = left; x < pl.centre.x + pl.width / 2; x += tileW) {
      Placement tile;
      tile.centre = {x + tileW / 2, y + tileH / 2};
      tile.width = tileW;
      tile.height = tileH;
      CopyPicture(*pic, tile, s->color);
    }
  SetClip(keep);
  return pl.angle == 0;
}

void Renderer::DrawWorldText(const WorldItem& item) {
  auto* t = static_cast<WorldText*>(item.component);
  if (t->text.empty()) return;
  GameObject* o = item.object;
  const Vec3 scale = o->lossyScale();
  const Vec2 pos = o->position().xy();
  Placement box;
  box.centre = {area_.width / 2.0f + (pos.x - camera_.x) * ppu_,
                area_.height / 2.0f + (pos.y - camera_.y) * ppu_};
  box.angle = o->rotation();
  TextLook look;
  look.pixelSize = Px(t->fontSize * ppu_);
  look.bold = true;
  look.outline = t->outline;
  look.color = t->color;
  const float s = std::fabs(scale.y);
  DrawText(t->id(), t->text, look, s, box, 1, t->color);
}

void Renderer::DrawParticles(const WorldItem& item) {
  auto* ps = static_cast<ParticleSystem*>(item.component);
  const auto& list = ps->particles();
  if (list.empty()) return;
  // A picture the art does not have still shows as a soft spark rather than nothing.
  // The engine's own shapes ("#spark", "#dot") are made by the cache itself. Art is drawn in
  // the air: a particle has no ground under it, and a ground shadow turned with the picture
  // showed as a dark streak beside it.
  const bool own = !ps->picture.empty() && ps->picture[0] == '#';
  const std::string picture = own                     ? ps->picture
                              : art::Has(ps->picture) ? art::Airborne(ps->picture)
                                                      : kDotId;
  const float aspect = art::Aspect(picture);
  // One texture at the largest size a particle reaches; each particle is a scaled copy.
  const float maxUnits = std::max(ps->startSize, ps->endSize);
  int h = std::max(2, Px(maxUnits * ppu_));
  int w = std::max(2, Px(maxUnits * ppu_ * aspect));
  CachedPicture* pic = pictures_.Find(picture, w, h, PictureLook::Normal);
  if (!pic) pic = pictures_.Make(picture, w, h, PictureLook::Normal);
  if (!pic) return;
  for (const auto& p : list) {
    const float size = p.size;
    Placement pl;
    pl.centre = {area_.width / 2.0f + (p.position.x - camera_.x) * ppu_,
                 area_.height / 2.0f + (p.position.y - camera_.y) * ppu_};
    pl.height = size * ppu_;
    pl.width = pl.height * aspect;
    // Small and quick: turns in steps of PARTICLE_TURN_DEGREES look smooth, and keep the
    // turned copies of a picture few (made once each, then copied upright).
    pl.angle = std::round(p.rotation / PARTICLE_TURN_DEGREES) * PARTICLE_TURN_DEGREES;
    if (pl.width < 0.5f || !Visible(pl)) continue;
    DrawPicture(picture, *pic, pl, p.color);
  }
}

void Renderer::SetClip(const Rect& c) {
  const int x0 = int(std::floor(c.x)), x1 = int(std::ceil(c.x + c.width));
  const int top = int(std::floor(float(area_.height) - (c.y + c.height)));
  const int bottom = int(std::ceil(float(area_.height) - c.y));
  SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  if (r.x != clip_.x || r.y != clip_.y || r.w != clip_.w || r.h != clip_.h) SetClip(r);
}

TextLook Renderer::RestTextLook(const InterfaceNode& n, const Text& text) const {
  const float u2p = n.canvas ? n.canvas->UnitsToPixels() : 1;
  TextLook look;
  look.pixelSize = Px(text.fontSize * u2p);
  look.bold = text.bold;
  look.align = text.align == TextAlign::Left    ? HAlign::Left
               : text.align == TextAlign::Right ? HAlign::Right
                                                : HAlign::Center;
  look.boxWidth = std::max(1, Px(n.canvasRect.width * u2p));
  look.boxHeight = std::max(1, Px(n.canvasRect.height * u2p));
  look.wrap = text.wrap;
  look.outline = text.outline;
  look.outlineColor = text.outlineColor;
  look.shadow = text.shadow;
  look.color = text.color;
  return look;
}

void Renderer::DrawInterfaceNode(const InterfaceNode& n) {
  GameObject* object = n.object;
  const Animator* animator = nullptr;
  for (const auto& c : object->components())
    if (!c->destroyed() && c->enabled())
      if (auto* a = dynamic_cast<const Animator*>(c.get())) animator = a;
  const AnimatorPose motion = ProceduralMotion(animator);

  // Rotations (spinning wheels, wobbles) turn about each object's pivot and carry down the tree;
  // the walk's rectangles are laid out without them.
  const Rect& sr = n.screenRect;
  const Vec2 pivot =
      n.rect ? Vec2{sr.x + n.rect->pivot.x * sr.width, sr.y + n.rect->pivot.y * sr.height}
             : sr.Center();
  const float turn = n.depth == 0 ? 0 : object->transform.localRotation + motion.angle;
  Affine m = (n.depth > 0 && size_t(n.depth) <= rotations_.size()) ? rotations_[size_t(n.depth) - 1]
                                                                   : Affine{};
  if (turn != 0) m = m * Affine::About(pivot, turn, {1, 1});
  rotations_.resize(size_t(n.depth) + 1);
  rotations_[size_t(n.depth)] = m;

  if (!n.image && !n.text) return;
  if (n.alpha <= 0.002f) return;
  SetClip(n.clip);
  if (clip_.w <= 0 || clip_.h <= 0) return;

  const float u2p = n.canvas ? n.canvas->UnitsToPixels() : 1;
  Placement pl;
  pl.centre = m.Apply(sr.Center());
  pl.centre.y += motion.offset.y * sr.height;
  pl.width = sr.width * motion.scale;
  pl.height = sr.height * motion.scale;
  pl.angle = std::atan2(m.b, m.a) * 180.0f / kPi;
  if (std::fabs(pl.angle) < 0.01f) pl.angle = 0;
  pl.flipX = n.scaleX < 0;
  pl.flipY = n.scaleY < 0;
  // The size at scale 1: while a scale moves, the picture made at that size stands in.
  Placement rest = pl;
  rest.width = n.canvasRect.width * u2p;
  rest.height = n.canvasRect.height * u2p;

  if (Image* image = n.image) {
    std::string pic = image->picture;
    Color tint = image->color;
    PictureLook look = PictureLook::Normal;
    if (Button* button = n.button) {
      const bool enabled = button->interactable && n.interactable;
      if (!enabled && !button->disabledPicture.empty())
        pic = button->disabledPicture;
      else if (enabled && button->pressed() && !button->pressedPicture.empty())
        pic = button->pressedPicture;
      else if (!button->normalPicture.empty())
        pic = button->normalPicture;
      if (!enabled && button->disabledPicture.empty()) {
        look = PictureLook::Grey;
        tint = pic.empty() ? Greyed(tint) : Color{0.9f, 0.9f, 0.9f, tint.a};
      } else if (enabled && button->pressed() && button->pressedPicture.empty()) {
        tint = Darker(tint, 0.78f);
      }
    }
    tint.a *= n.alpha;
    Placement ipl = pl;
    if (!pic.empty() && image->preserveAspect && ipl.width > 0 && ipl.height > 0) {
      const float aspect = art::Aspect(pic);
      for (Placement* p : {&ipl, &rest}) {
        if (p->width / p->height > aspect)
          p->width = p->height * aspect;
        else
          p->height = p->width / aspect;
      }
    }
    const float fill = image->fillAmount;
    if (To8(tint.a) > 0 && fill > 0 && Visible(ipl)) {
      CachedPicture* cp = nullptr;
      const auto [w, h] = DrawSize(ipl, area_.height);
      if (!pic.empty()) {
        cp = chooser_.Picture(image->id(), pic, look, w, h, Px(rest.width), Px(rest.height));
      } else if (image->cornerRadius > 0) {
        // Plain panels with round corners: the engine's own white rounded rectangle, tinted.
        const float k = rest.height > 0 ? ipl.height / rest.height : 1;
        const int radius = std::max(1, Px(image->cornerRadius * u2p * k));
        cp = chooser_.Picture(image->id(), RoundedRectId(radius), PictureLook::Normal, w, h, w, h);
      }
      if (!pic.empty() && !cp) {
        // An unknown picture draws nothing rather than a box.
      } else if (fill >= 1) {
        if (cp)
          DrawPicture(pic.empty() ? std::string() : pic, *cp, ipl, tint);
        else
          FillRect(ipl, tint);
      } else {
        FillPartial(cp, ipl, tint, fill, int(image->fillMethod), image->fillOrigin);
      }
    }
  }

  if (Text* text = n.text; text && !text->text.empty()) {
    const TextLook look = RestTextLook(n, *text);
    const float scale = std::fabs(n.scaleY) * motion.scale;
    Color c = text->color;
    c.a *= n.alpha;
    const int valign = text->valign == TextVAlign::Top      ? 0
                       : text->valign == TextVAlign::Bottom ? 2
                                                            : 1;
    Placement box = pl;
    box.flipX = box.flipY = false;
    DrawText(text->id(), text->text, look, scale, box, valign, c);
  }
}

}  // namespace mm::sdl
