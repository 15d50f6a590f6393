// TweenManager: the engine's tween service. It owns every running tween and sequence as a
// plain record (TweenNode) in a pool of stable slots, walks them in creation order once per
// frame in the tween phase (after routines, before deferred destruction) and ends those of
// destroyed objects. Handles are ids: the low 32 bits name the slot plus one, the high 32
// bits a serial that changes every time a slot is reused, so a stale id never reaches a
// newer tween. While the manager runs (its Update, or any call that fires callbacks) new
// tweens wait in a pending list and dead ones keep their slot: a callback may start or kill
// anything, itself included, without the walk meeting freed memory. In the steady state an
// update allocates nothing. The game uses Tweens.h; the engine calls the hooks below.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/tweens/Tween.h"

namespace mm {

class Runtime;
class GameObject;
class Component;

enum class TweenKind : uint8_t {
  Sequence,
  Move,
  LocalMove,
  Scale,
  Rotate,
  LocalRotate,
  PunchPosition,
  PunchScale,
  PunchRotation,
  ShakePosition,
  ShakeRotation,
  FadeSprite,
  FadeWorldText,
  FadeImage,
  FadeText,
  FadeGroup,
  ColorSprite,
  ColorWorldText,
  ColorImage,
  ColorText,
  AnchorPos,
  FillAmount,
  Value
};

// Up to four floats: a position, a scale, a colour, an alpha or an angle.
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

struct TweenStep {
  double at = 0;      // start on the sequence's time line, seconds
  uint32_t slot = 0;  // the nested tween or sequence, unless a callback
  bool isCallback = false;
  std::function<void()> callback;
};

struct TweenNode {
  static constexpr uint32_t kNoParent = 0xFFFFFFFFu;

  uint32_t serial = 0;          // 0: free slot
  uint32_t self = 0;            // own slot
  uint32_t parent = kNoParent;  // slot of the sequence that drives this one
  TweenKind kind = TweenKind::Value;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  bool alive = false;
  bool playing = true;
  bool started = false;  // start value read
  bool relative = false;
  bool inert = false;   // inside a sequence, target gone: keeps its time, does nothing
  bool locked = false;  // sequence: has played, takes no more steps
  bool fadeOut = true;
  int loops = 1;        // -1: endless
  double duration = 0;  // one loop (a sequence: its time line), seconds
  double delay = 0;
  float vibrato = 10;
  float shape = 1;                 // punch elasticity, shake randomness (degrees)
  double position = 0;             // own clock, delay included; -1: not reached (nested)
  double local = -1;               // sequence play head on its time line; -1: before the start
  int64_t pass = 0;                // sequence: loop being played
  uint32_t epoch = 0;              // bumped by every jump of a sequence, to notice re-entry
  uint64_t seed = 0;               // shakes
  GameObject* object = nullptr;    // target's object or owner; null for ownerless
  Component* component = nullptr;  // component target (fades, colours, fill, anchors)
  uint64_t componentId = 0;
  TweenValue start, end;            // end holds the offset until start for relative tweens
  std::function<TweenValue()> get;  // generic value tweens
  std::function<void(const TweenValue&)> set;
  std::function<void()> onComplete, onUpdate;
  std::vector<TweenStep> steps;  // sequence
  double lastAt = 0;             // sequence: start of the last tween step (Join)
};

class TweenManager {
 public:
  explicit TweenManager(Runtime& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Engine hooks.
  void Update(float dt);
  void OnObjectDestroyed(GameObject* object);
  void Clear();             // ends everything silently
  int ActiveCount() const;  // live tweens and sequences not inside a sequence

  // Creation (Tweens.h). Returns 0 for a target that cannot be tweened.
  uint64_t Create(TweenKind kind, GameObject* object, Component* component, TweenValue end,
                  float duration);
  TweenNode* Find(uint64_t id);  // live node or nullptr

  // Controls (Tweens.h), all safe with dead ids.
  void SetEase(uint64_t id, Ease ease);
  void SetDelay(uint64_t id, float seconds);
  void SetLoops(uint64_t id, int loops, LoopType type);
  void SetRelative(uint64_t id, bool relative);
  void From(uint64_t id, bool relative);
  void Pause(uint64_t id);
  void Play(uint64_t id);
  void Restart(uint64_t id);
  void Rewind(uint64_t id);
  void Complete(uint64_t id);
  void Kill(uint64_t id, bool complete);
  int KillAllOf(GameObject* object, bool complete);
  bool IsPlaying(uint64_t id);

  // Sequence building.
  void AddStep(uint64_t seq, uint64_t step, int where,
               double at);  // where: 0 append, 1 join, 2 insert
  void AddInterval(uint64_t seq, float seconds, bool prepend);
  void AddCallback(uint64_t seq, double at, bool append, std::function<void()> fn);

 private:
  // Keeps callbacks from freeing what a walk still uses: removals and additions made
  // while at least one guard is alive are applied when the last one goes.
  struct Running {
    explicit Running(TweenManager& m) : manager(m) { ++manager.depth_; }
    ~Running() {
      if (--manager.depth_ == 0) manager.Flush();
    }
    TweenManager& manager;
  };
  struct Cursor {
    int64_t pass = 0;
    float t = 0;         // 0..1 within the pass, already turned round on yoyo returns
    bool before = true;  // not reached (in the delay, or -1)
  };

  TweenNode& node(uint32_t slot) { return *slots_[slot]; }
  TweenNode* TopLevel(uint64_t id);
  static double FullLength(const TweenNode& n);
  static Cursor Locate(const TweenNode& n, double position);

  void Advance(TweenNode& n, float dt);
  void Goto(TweenNode& n, double position, bool fire);
  void GotoSequence(TweenNode& s, double position, bool fire);
  void SetLocal(TweenNode& s, double to, bool fire);
  void MoveSteps(TweenNode& s, double to, size_t begin, size_t end, bool forward, bool fire);
  void Reset(TweenNode& n);
  void CompleteNode(TweenNode& n);
  void KillNode(TweenNode& n);
  void Drop(TweenNode& n);  // target gone: kill, or go inert inside a sequence
  void Lock(TweenNode& s);
  void Flush();
  void Recycle(uint32_t slot);
  void Forget(GameObject* object);
  bool HasTweens(GameObject* object) const;

  bool TargetAlive(TweenNode& n);
  void Capture(TweenNode& n);
  TweenValue Read(const TweenNode& n) const;
  void Apply(TweenNode& n, const TweenValue& v);
  TweenValue ValueAt(const TweenNode& n, float eased) const;

  Runtime& engine_;
  std::vector<std::unique_ptr<TweenNode>> slots_;  // stable addresses
  std::vector<uint32_t> free_;
  std::vector<uint32_t> order_;                  // creation order, nested ones included
  std::vector<uint32_t> pending_;                // created while running
  std::unordered_map<GameObject*, int> owners_;  // live tweens per object, for destruction
  int depth_ = 0;
  bool anyDead_ = false;
};

}  // namespace mm
