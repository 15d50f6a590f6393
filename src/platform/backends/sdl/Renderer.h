// The SDL renderer of the engine's drawing model. Each frame it draws, inside the game area:
// the world (sprites, world texts and particles, by sortingOrder and then hierarchy order,
// through the orthographic camera), then every canvas by sortingOrder (images with fills,
// texts, button looks, scroll view clipping, group alpha, rotation and scale of interface
// objects). Pictures and texts come from size-exact texture caches so that almost every copy
// is unscaled; while something is scaling (a punch, a pop-in) it is drawn from a stand-in
// texture and made crisp at its size once the size holds still (TextureChooser).
// Owns: the caches of pictures, texts and tinted pictures, the texture chooser, the still
// layer and the draw recorder (every SDL drawing call goes through it).
// Relies on: SDL_Renderer, PictureCache, TextCache, TextureChooser, TintCache, StillLayer,
// DrawRecorder and the interface walk of platform/ui (layout, group alpha and clips, the same
// the event system hit-tests with); reads the scene and never changes it.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends/sdl/DrawRecorder.h"
#include "platform/backends/sdl/Letterbox.h"
#include "platform/backends/sdl/PictureCache.h"
#include "platform/backends/sdl/StillLayer.h"
#include "platform/backends/sdl/TextCache.h"
#include "platform/backends/sdl/TextureChooser.h"
#include "platform/backends/sdl/TintCache.h"
#include "platform/draw/Animator.h"
#include "platform/math/Vec.h"

namespace mm {
class Engine;
class GameObject;
class Component;
class Animator;
class Canvas;
class SpriteRenderer;
class Scene;
class Text;
struct InterfaceNode;
}  // namespace mm

namespace mm::sdl {

struct RenderStats {
  int copies = 0;        // texture copies at their own size
  int scaledCopies = 0;  // copies that had to be scaled or rotated
  int turnedCopies = 0;  // drawn from a turned or mirrored copy made once
  int shapes = 0;        // filled rectangles and triangle fans
  int culled = 0;        // drawables outside the game area or clip
  int layered = 0;       // world sprites that came from the still layer
  // Pixels of the game area drawn this frame (all of it, or the rectangles where it changed;
  // 0 when left undone).
  double drawnPixels = 0;
  bool layerRebuilt = false;
};

// Where and how big something is drawn: centre in game pixels (lower-left origin, y up),
// size in pixels, rotation in degrees counter-clockwise, mirroring.
struct Placement {
  Vec2 centre;
  float width = 0, height = 0;
  float angle = 0;
  bool flipX = false, flipY = false;
};

// The pose of the procedural motion an animator plays (the engine computes it, so headless
// runs see the same motion); the identity pose without one.
AnimatorPose ProceduralMotion(const Animator* animator);

// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty) for the scales and rotations of
// interface objects about their pivots.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // Rotation (degrees counter-clockwise) and scale about a point.
  static Affine About(Vec2 pivot, float degrees, Vec2 scale);
  bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

// A scaled copy of a texW x texH texture into `dst` reaching far outside `clip` is cut to
// the source part that shows (`src`, a pixel more each side) and the destination that part
// covers at the copy's own scale; a copy that mostly shows is left whole. False when nothing
// shows. SDL's software renderer scales a tinted copy into a scratch surface the size of the
// whole destination before clipping it.
bool ClipScaledCopy(const SDL_Rect& clip, int texW, int texH, SDL_Rect* src, SDL_Rect* dst);

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const std::string& fontDir);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  bool ok() const { return texts_.ok(); }
  const std::string& error() const { return texts_.error(); }

  // Draws the engine's active scene into `area` of the output (the rest is cleared to the
  // bars' black). Does not present. With `_mayKeep`, a frame that would draw exactly what
  // the last frame drawn this way drew (the same calls on the same textures, no texture's
  // pixels changed meanwhile) is not drawn, and the output keeps that frame: false then, and
  // nothing is to be presented.
  bool Draw(Engine& engine, const GameArea& area, bool _mayKeep = false);
  // The window changed size. Pictures and texts are made again at their new sizes over the
  // next frames (within the per-frame budget), the old sizes standing in meanwhile, so that
  // dragging the window's edge stays smooth; the old sizes age out of the caches.
  void OnResize();

  // Benchmarks: the next Draw keeps every SDL call it makes; ReplayRecorded draws them again
  // with bare SDL calls (a clear, the copies, fills and shapes, nothing looked up or decided),
  // the yardstick of what the renderer adds. False when nothing was recorded.
  void RecordNextFrame();
  bool ReplayRecorded(const GameArea& area);
  size_t recordedCalls() const;

  // Waits for the pictures asked for ahead (platform/draw/Prewarm.h) and uploads them; the
  // frames upload them a few at a time otherwise.
  void FinishPrewarm();
  // After a frame is presented: when it was quick, lays out a few texts of the screens not
  // on show yet (inactive interface objects), so that a panel's first frame finds them made.
  void PrepareAhead();

  PictureCache& pictures() { return pictures_; }
  TextCache& texts() { return texts_; }
  const RenderStats& stats() const { return stats_; }

  // The caches' budgets for a game area of kBudgetPixels or less; a larger area's pictures
  // are larger by its share of pixels, and so are its budgets (at 1080 x 1920 the item
  // shop of a full machine held 50 MB of pictures: the 48 MB remade some every frame). The
  // growth stops at twice the base: memory is a budget too, and twice holds that shop.
  static constexpr double kMaxBudgetScale = 2.0;
  static constexpr size_t kPictureBudgetBytes = 48u << 20;
  static constexpr size_t kTextBudgetBytes = 8u << 20;
  static constexpr size_t kTintedBudgetBytes = 16u << 20;
  static constexpr double kBudgetPixels = 540.0 * 960.0;
  // Texts made ahead: only after a frame drawn in kQuickFrameMs or less, for at most
  // kTextsAheadMs, while the text cache is under kTextsAheadShare of its budget; a walk that
  // finds nothing to make waits kTextsAheadRestFrames before the next.
  static constexpr double kQuickFrameMs = 12.0;
  static constexpr double kTextsAheadMs = 3.0;
  static constexpr double kTextsAheadShare = 0.75;
  static constexpr uint64_t kTextsAheadRestFrames = 60;

 private:
  struct WorldItem;

  void TakePrewarmRequests();
  void PrewarmForCameras();
  // The look an interface text has at rest (no scale, no motion): what its first frame asks.
  TextLook RestTextLook(const InterfaceNode& n, const Text& text) const;
  void CollectWorld(GameObject* object);
  // The world's still layer (see StillLayer.h): this frame's looks told to it, the layer
  // drawn from the sprites it holds when that set changes, and the world drawn over it.
  bool PickLayer();
  // The clear to the background (none when the still layer covers the game) and the bars,
  // then the game area as the viewport.
  void ClearOutput(bool layered);
  // Draws the held frame: only where it differs from the one on show when the output keeps
  // its pixels (a software renderer) and that is a small part, or else whole.
  void FlushHeld(bool layered, bool mayKeep);
  // What everything a frame shows depends on besides its calls: every texture whose pixels
  // were written, by count.
  uint64_t TextureWrites() const;
  void DrawWorld(bool layered);
  bool SpritePlacement(const WorldItem& item, Placement* pl) const;
  bool BuildLayer();
  void DrawSprite(const WorldItem& item);
  void DrawWorldText(const WorldItem& item);
  void DrawParticles(const WorldItem& item);
  // One interface object, met in drawing order by the interface walk (platform/ui/UI.h),
  // which also gives its layout, group alpha and clip.
  void DrawInterfaceNode(const InterfaceNode& node);

  // A steady tint is drawn from the picture with the tint baked in (see TintCache.h).
  void CopyPicture(const CachedPicture& pic, const Placement& pl, Color tint);
  // Copies a picture at the placement's angle and mirroring from a copy made turned (see
  // PictureCache), so that turning things cost no more than upright ones.
  void DrawPicture(const std::string& id, const CachedPicture& pic, const Placement& pl,
                   Color tint);
  // True when every tile came from a picture made at exactly the tile's size.
  bool DrawTiled(SpriteRenderer* sprite, const Placement& pl);
  void CopyTexture(SDL_Texture* texture, int texW, int texH, bool opaque, const Placement& pl,
                   Color tint);
  void FillPartial(const CachedPicture* pic, const Placement& pl, Color tint, float amount,
                   int method, int origin);
  void FillRect(const Placement& pl, Color color);
  void DrawText(uint64_t site, const std::string& text, const TextLook& restLook, float scale,
                const Placement& box, int valign, Color color);
  bool Visible(const Placement& pl);
  void SetClip(const SDL_Rect& clip);
  void SetClip(const Rect& gameClip);  // game pixels, lower-left origin
  SDL_FPoint ToSdl(Vec2 game) const { return {game.x, float(area_.height) - game.y}; }

  SDL_Renderer* renderer_;
  PictureCache pictures_;
  TextCache texts_;
  TextureChooser chooser_;  // the texture each drawable is drawn from, stand-ins and all
  // Declared after the caches, so that the tinted copies and the layer go first, as the
  // renderer's own textures did.
  TintCache tints_;
  StillLayer still_;
  DrawRecorder raw_;               // every SDL drawing call of a frame goes through it
  WrittenTextures written_;        // since the frame on show was drawn
  std::vector<SDL_Rect> changed_;  // where the held frame differs from it
  bool keepsPixels_ = false;       // the output keeps its pixels between presents
  GameArea shownArea_;
  RenderStats stats_;
  Engine* engine_ = nullptr;
  GameArea area_;
  SDL_Rect clip_{};
  float ppu_ = 1;
  Vec2 camera_;
  const Scene* lastScene_ = nullptr;
  int budgetArea_ = 0;             // the game area (pixels) the budgets were set for
  uint64_t shown_ = 0;             // hash of the frame the output holds (0: none known)
  double lastDrawMs_ = 0;          // the last Draw's own time
  uint64_t nextTextsAhead_ = 0;    // the frame PrepareAhead may walk again
  std::vector<float> cameraAsks_;  // camera sizes to prewarm the world for
  std::vector<SDL_Vertex> vertices_;
  std::vector<WorldItem> world_;   // this frame's world drawables, reused
  std::vector<Affine> rotations_;  // interface rotations by depth during the walk
};

}  // namespace mm::sdl
