// TweenManager: the pool of tween records, the walk in creation order, time lines of
// sequences and the safe ending of tweens. What a tween does to its target (reading and
// writing the property, punch and shake curves) is in TweenTargets.cpp.
//
// Time keeping: every node has its own clock `position` (delay included). A top-level node's
// clock advances by the frame's dt; a nested node's clock is set by its sequence. Locate()
// turns a clock into (loop, normalized t) and Goto() shows that moment. A sequence keeps the
// play head of its time line (`local`, -1 before the start) and walks its steps from the old
// play head to the new one, in time order going forward and in reverse going back, so a
// frame that jumps far still fires every callback it passes, once, in order.
#include "platform/tweens/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"

namespace mm {
namespace {

// Frames add up float steps; a clock this close to a boundary counts as on it.
constexpr double kEps = 1e-6;
// A very short looping sequence cannot make one frame replay thousands of loops.
constexpr int64_t kMaxPassesPerJump = 64;

// Serials are shared by every manager of the process, so a handle kept from an earlier
// engine (tests build many) never matches a tween of a later one.
uint32_t g_serial = 0;
uint32_t NextSerial() {
  if (++g_serial == 0) ++g_serial;
  return g_serial;
}

}  // namespace

TweenManager::TweenManager(Runtime& engine) : engine_(engine) {}

TweenManager::~TweenManager() { Clear(); }

// ---------------------------------------------------------------------------------------
// Pool

uint64_t TweenManager::Create(TweenKind kind, GameObject* object, Component* component,
                              TweenValue end, float duration) {
  if (object && object->destroyed()) return 0;
  if (component && component->destroyed()) return 0;
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<TweenNode>());
  }
  TweenNode& n = node(slot);
  n.self = slot;
  n.serial = NextSerial();
  n.alive = true;
  n.kind = kind;
  n.object = object;
  n.component = component;
  n.componentId = component ? component->id() : 0;
  n.end = end;
  n.duration = std::max(0.0f, duration);
  const bool shaped = kind == TweenKind::Sequence || kind == TweenKind::PunchPosition ||
                      kind == TweenKind::PunchScale || kind == TweenKind::PunchRotation ||
                      kind == TweenKind::ShakePosition || kind == TweenKind::ShakeRotation;
  n.ease = shaped ? Ease::Linear : Ease::OutQuad;
  if (object) ++owners_[object];
  (depth_ > 0 ? pending_ : order_).push_back(slot);
  return (static_cast<uint64_t>(n.serial) << 32) | (slot + 1);
}

TweenNode* TweenManager::Find(uint64_t id) {
  const uint32_t low = static_cast<uint32_t>(id & 0xFFFFFFFFu);
  if (low == 0 || low > slots_.size()) return nullptr;
  TweenNode& n = node(low - 1);
  if (!n.alive || n.serial != static_cast<uint32_t>(id >> 32)) return nullptr;
  return &n;
}

TweenNode* TweenManager::TopLevel(uint64_t id) {
  TweenNode* n = Find(id);
  return (n && n->parent == TweenNode::kNoParent) ? n : nullptr;
}

// An object's entry stays at zero until the object goes, so an object tweened again and
// again (the shop's bounce) does not make a new entry each time.
void TweenManager::Forget(GameObject* object) {
  auto it = owners_.find(object);
  if (it != owners_.end() && it->second > 0) --it->second;
}

bool TweenManager::HasTweens(GameObject* object) const {
  auto it = object ? owners_.find(object) : owners_.end();
  return it != owners_.end() && it->second > 0;
}

void TweenManager::KillNode(TweenNode& n) {
  if (!n.alive) return;
  Running running(*this);  // children go before anything is recycled
  n.alive = false;
  n.playing = false;
  anyDead_ = true;
  if (n.object && !n.inert) Forget(n.object);
  if (n.kind == TweenKind::Sequence)
    for (const TweenStep& step : n.steps)
      if (!step.isCallback) KillNode(node(step.slot));
}

void TweenManager::Drop(TweenNode& n) {
  if (n.parent == TweenNode::kNoParent) {
    KillNode(n);
    return;
  }
  if (n.inert) return;
  n.inert = true;
  if (n.object) Forget(n.object);
  n.object = nullptr;
  n.component = nullptr;
}

void TweenManager::Flush() {
  if (depth_ > 0) return;
  if (!pending_.empty()) {
    order_.insert(order_.end(), pending_.begin(), pending_.end());
    pending_.clear();
  }
  if (!anyDead_) return;
  anyDead_ = false;
  size_t kept = 0;
  for (uint32_t slot : order_) {
    if (node(slot).alive)
      order_[kept++] = slot;
    else
      Recycle(slot);
  }
  order_.resize(kept);
}

void TweenManager::Recycle(uint32_t slot) {
  TweenNode& n = node(slot);
  std::vector<TweenStep> steps = std::move(n.steps);
  steps.clear();  // keeps its capacity for the next sequence in this slot
  n = TweenNode{};
  n.steps = std::move(steps);
  n.self = slot;
  free_.push_back(slot);
}

// ---------------------------------------------------------------------------------------
// Engine hooks

void TweenManager::Update(float dt) {
  Running running(*this);
  // Tweens created by callbacks of this walk wait in pending_: order_ keeps its size.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenNode& n = node(order_[i]);
    if (n.alive && n.parent == TweenNode::kNoParent) Advance(n, dt);
  }
}

void TweenManager::OnObjectDestroyed(GameObject* object) {
  if (!HasTweens(object)) {
    if (object) owners_.erase(object);
    return;
  }
  Running running(*this);
  auto visit = [&](uint32_t slot) {
    TweenNode& n = node(slot);
    if (n.alive && !n.inert && n.object == object) Drop(n);
  };
  for (uint32_t slot : order_) visit(slot);
  for (uint32_t slot : pending_) visit(slot);
  auto it = owners_.find(object);
  if (it != owners_.end() && it->second <= 0) owners_.erase(it);
}

void TweenManager::Clear() {
  {
    Running running(*this);
    for (uint32_t slot : order_) KillNode(node(slot));
    for (uint32_t slot : pending_) KillNode(node(slot));
  }
  owners_.clear();
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (const auto* list : {&order_, &pending_})
    for (uint32_t slot : *list) {
      const TweenNode& n = *slots_[slot];
      if (n.alive && n.parent == TweenNode::kNoParent) ++count;
    }
  return count;
}

// ---------------------------------------------------------------------------------------
// Time

double TweenManager::FullLength(const TweenNode& n) {
  if (n.loops < 0) return std::numeric_limits<double>::infinity();
  return n.delay + n.duration * std::max(1, n.loops);
}

TweenManager::Cursor TweenManager::Locate(const TweenNode& n, double position) {
  Cursor c;
  if (position < 0 || position < n.delay) return c;  // before
  c.before = false;
  const double inner = position - n.delay;
  const bool endless = n.loops < 0;
  const int64_t loops = std::max(1, n.loops);
  if (n.duration <= 0) {
    c.pass = endless ? 0 : loops - 1;
    c.t = 1;
  } else {
    double pass = std::floor(inner / n.duration);
    double within = inner - pass * n.duration;
    if (!endless && pass >= static_cast<double>(loops)) {
      pass = static_cast<double>(loops - 1);
      within = n.duration;
    }
    c.pass = static_cast<int64_t>(pass);
    c.t = static_cast<float>(std::clamp(within / n.duration, 0.0, 1.0));
  }
  if (n.loopType == LoopType::Yoyo && (c.pass & 1)) c.t = 1 - c.t;
  return c;
}

void TweenManager::Advance(TweenNode& n, float dt) {
  if (!n.playing) return;
  const double full = FullLength(n);
  double position = n.position + dt;
  if (position >= full - kEps) position = full;
  Goto(n, position, true);
  if (n.alive && n.parent == TweenNode::kNoParent && n.position >= full) KillNode(n);
}

void TweenManager::Goto(TweenNode& n, double position, bool fire) {
  if (n.kind == TweenKind::Sequence) {
    GotoSequence(n, position, fire);
    return;
  }
  const double previous = n.position;
  n.position = position;
  if (n.inert) return;
  const uint32_t epoch = ++n.epoch;
  const Cursor c = Locate(n, position);
  if (c.before) {
    // Going back before its start (a rewinding sequence): show the start value again.
    if (n.started && !Locate(n, previous).before && TargetAlive(n)) Apply(n, ValueAt(n, 0));
    return;
  }
  if (!TargetAlive(n)) return;
  if (!n.started) Capture(n);
  Apply(n, ValueAt(n, Evaluate(n.ease, c.t)));
  if (!fire) return;
  if (n.onUpdate) {
    n.onUpdate();
    if (!n.alive || n.epoch != epoch) return;
  }
  const double full = FullLength(n);
  if (n.onComplete && previous < full && position >= full) n.onComplete();
}

void TweenManager::GotoSequence(TweenNode& s, double position, bool fire) {
  const double previous = s.position;
  s.position = position;
  if (s.inert) return;
  Lock(s);
  const uint32_t epoch = ++s.epoch;
  auto still = [&] { return s.alive && s.epoch == epoch; };
  const Cursor target = Locate(s, position);
  bool f = fire;
  if (!target.before && target.pass < s.pass) {
    // Back across loops (only a sequence nested in a yoyo does this): start over quietly.
    SetLocal(s, -1, false);
    s.pass = 0;
    f = false;
    if (!still()) return;
  }
  if (target.before) {
    SetLocal(s, -1, f);
    s.pass = 0;
  } else {
    const bool yoyo = s.loopType == LoopType::Yoyo;
    while (s.pass < target.pass) {
      SetLocal(s, (yoyo && (s.pass & 1)) ? 0.0 : s.duration, f);
      if (!still()) return;
      int64_t next = s.pass + 1;
      int64_t gap = target.pass - next;
      if (gap > kMaxPassesPerJump) {
        int64_t skip = gap - kMaxPassesPerJump;
        if (yoyo) skip &= ~int64_t{1};  // keep the direction of travel
        next += skip;
      }
      s.pass = next;
      if (!yoyo) {
        SetLocal(s, -1, false);  // a restart loop snaps back to the start values
        if (!still()) return;
      }
    }
    SetLocal(s, s.duration * Evaluate(s.ease, target.t), f);
  }
  if (!still() || !f) return;
  if (s.onUpdate) {
    s.onUpdate();
    if (!still()) return;
  }
  const double full = FullLength(s);
  if (s.onComplete && previous < full && position >= full) s.onComplete();
}

// Moves a sequence's play head within one loop. Callbacks fire on a forward pass when
// from < at <= to and on a backward pass when to <= at < from (each shifted by kEps so that
// a float sum a hair short still counts), so a turn at either end of a yoyo never fires one
// twice. Before a callback fires, the steps ahead of it are brought to its moment, so it
// sees the world as it is at its time however far the frame jumps; steps at the same time
// run in the order they were added.
void TweenManager::SetLocal(TweenNode& s, double to, bool fire) {
  const double from = s.local;
  if (to == from) return;
  const bool forward = to > from;
  const uint32_t epoch = s.epoch;
  const size_t count = s.steps.size();
  if (fire) {
    for (size_t k = 0; k < count; ++k) {
      const size_t i = forward ? k : count - 1 - k;
      TweenStep& step = s.steps[i];
      if (!step.isCallback) continue;
      const bool crossed = forward ? (from < step.at - kEps && step.at - kEps <= to)
                                   : (to <= step.at + kEps && step.at + kEps < from);
      if (!crossed) continue;
      const double at = forward ? std::min(step.at, to) : std::max(step.at, to);
      if (forward)
        MoveSteps(s, at, 0, i, true, true);
      else
        MoveSteps(s, at, i + 1, count, false, true);
      if (!s.alive || s.epoch != epoch) return;
      s.local = at;  // a callback that jumps this sequence starts from here
      step.callback();
      if (!s.alive || s.epoch != epoch) return;
    }
  }
  MoveSteps(s, to, 0, count, forward, fire);
  if (s.alive && s.epoch == epoch) s.local = to;
}

// Brings the tween steps in [begin, end) to play head `to`, in time order or in reverse.
void TweenManager::MoveSteps(TweenNode& s, double to, size_t begin, size_t end, bool forward,
                             bool fire) {
  const uint32_t epoch = s.epoch;
  for (size_t k = begin; k < end; ++k) {
    const TweenStep& step = s.steps[forward ? k : end - 1 - (k - begin)];
    if (step.isCallback) continue;
    TweenNode& child = node(step.slot);
    if (child.inert) continue;
    const double childTime =
        (to < 0 || to < step.at) ? -1.0 : std::min(to - step.at, FullLength(child));
    if (childTime == child.position) continue;
    Goto(child, childTime, fire);
    if (!s.alive || s.epoch != epoch) return;
  }
}

void TweenManager::Lock(TweenNode& s) {
  if (s.locked) return;
  s.locked = true;
  // A stable insertion sort: the order of std::stable_sort without its buffer on the heap, and
  // a sequence holds a few steps, mostly in order already.
  auto earlier = [](const TweenStep& a, const TweenStep& b) { return a.at < b.at; };
  for (auto it = s.steps.begin(); it != s.steps.end(); ++it)
    std::rotate(std::upper_bound(s.steps.begin(), it, *it, earlier), it, std::next(it));
}

void TweenManager::Reset(TweenNode& n) {
  ++n.epoch;
  if (n.kind == TweenKind::Sequence) {
    Lock(n);
    SetLocal(n, -1, false);
    n.pass = 0;
  } else if (n.started && !n.inert && TargetAlive(n)) {
    Apply(n, ValueAt(n, 0));
  }
  if (n.alive) n.position = 0;
}

void TweenManager::CompleteNode(TweenNode& n) {
  if (n.loops < 0) {
    // An endless loop ends where its current loop ends, in the direction it was going.
    const Cursor c = Locate(n, n.position);
    n.loops =
        c.before ? 1
                 : static_cast<int>(std::min<int64_t>(c.pass + 1, std::numeric_limits<int>::max()));
  }
  const double full = FullLength(n);
  if (n.position < full) Goto(n, full, true);
  if (n.alive && n.position >= full) KillNode(n);
}

// ---------------------------------------------------------------------------------------
// Controls

void TweenManager::SetEase(uint64_t id, Ease ease) {
  if (TweenNode* n = Find(id)) n->ease = ease;
}

void TweenManager::SetDelay(uint64_t id, float seconds) {
  if (TweenNode* n = TopLevel(id)) n->delay = std::max(0.0f, seconds);
}

void TweenManager::SetLoops(uint64_t id, int loops, LoopType type) {
  if (TweenNode* n = TopLevel(id)) {
    n->loops = loops < 0 ? -1 : std::max(1, loops);
    n->loopType = type;
  }
}

void TweenManager::SetRelative(uint64_t id, bool relative) {
  TweenNode* n = Find(id);
  if (n && !n->started && n->kind != TweenKind::Sequence) n->relative = relative;
}

void TweenManager::Pause(uint64_t id) {
  if (TweenNode* n = TopLevel(id)) n->playing = false;
}

void TweenManager::Play(uint64_t id) {
  if (TweenNode* n = TopLevel(id)) n->playing = true;
}

bool TweenManager::IsPlaying(uint64_t id) {
  TweenNode* n = TopLevel(id);
  return n && n->playing;
}

void TweenManager::Restart(uint64_t id) {
  TweenNode* n = TopLevel(id);
  if (!n) return;
  Running running(*this);
  Reset(*n);
  n->playing = n->alive;
}

void TweenManager::Rewind(uint64_t id) {
  TweenNode* n = TopLevel(id);
  if (!n) return;
  Running running(*this);
  Reset(*n);
  n->playing = false;
}

void TweenManager::Complete(uint64_t id) {
  TweenNode* n = TopLevel(id);
  if (!n) return;
  Running running(*this);
  CompleteNode(*n);
}

void TweenManager::Kill(uint64_t id, bool complete) {
  TweenNode* n = TopLevel(id);
  if (!n) return;
  Running running(*this);
  if (complete) CompleteNode(*n);
  KillNode(*n);
}

int TweenManager::KillAllOf(GameObject* object, bool complete) {
  if (!HasTweens(object)) return 0;
  Running running(*this);
  int count = 0;
  // order_ keeps its size while running; pending_ may grow from the callbacks of a
  // completion, and what those start is left alone.
  for (auto* list : {&order_, &pending_}) {
    const size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
      TweenNode& t = node((*list)[i]);
      if (!t.alive || t.parent != TweenNode::kNoParent || t.object != object) continue;
      ++count;
      if (complete) CompleteNode(t);
      KillNode(t);
    }
  }
  return count;
}

// ---------------------------------------------------------------------------------------
// Sequence building

void TweenManager::AddStep(uint64_t seq, uint64_t step, int where, double at) {
  TweenNode* s = TopLevel(seq);
  if (!s || s->kind != TweenKind::Sequence || s->locked) return;
  TweenNode* c = TopLevel(step);  // a top-level node cannot contain the top-level s
  if (!c || c == s) return;
  if (c->loops < 0) c->loops = 1;
  c->parent = s->self;
  c->position = -1;
  c->playing = true;
  const double start = where == 0 ? s->duration : where == 1 ? s->lastAt : std::max(0.0, at);
  s->steps.push_back(TweenStep{start, c->self, false, {}});
  s->lastAt = start;
  s->duration = std::max(s->duration, start + FullLength(*c));
}

void TweenManager::AddInterval(uint64_t seq, float seconds, bool prepend) {
  TweenNode* s = TopLevel(seq);
  if (!s || s->kind != TweenKind::Sequence || s->locked || !(seconds > 0)) return;
  if (prepend) {
    for (TweenStep& step : s->steps) step.at += seconds;
    s->lastAt += seconds;
  }
  s->duration += seconds;
}

void TweenManager::AddCallback(uint64_t seq, double at, bool append, std::function<void()> fn) {
  TweenNode* s = TopLevel(seq);
  if (!s || s->kind != TweenKind::Sequence || s->locked || !fn) return;
  const double start = append ? s->duration : std::max(0.0, at);
  s->steps.push_back(TweenStep{start, 0, true, std::move(fn)});
  s->duration = std::max(s->duration, start);
}

}  // namespace mm
