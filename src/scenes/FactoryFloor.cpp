// The factory floor of the main scene, laid out from the world layout. Belts are drawn piece
// by piece along their polylines: straight runs of 2 x 1 slat pictures (stretched a little so
// that whole pieces fill a run) and a corner square wherever the belt turns, each piece's slats
// moving the way the goods go. Drawing orders: ground -100, scenery -90..-70, belts 5, goods
// 8, buildings 10..12 (a good disappears under the machine it enters).
#include "scenes/FactoryFloor.h"

#include <cmath>
#include <string>

#include "core/Balancing.h"
#include "factory/Belt.h"
#include "factory/BeltAnimatorLock.h"
#include "factory/Extractor.h"
#include "factory/WorldLayout.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "progression/PlayerStats.h"

namespace mm {

namespace {
constexpr const char* LINE_NAMES[] = {"Iron", "Copper", "Gold", "Diamond"};
constexpr int GROUND_ORDER = -100;
constexpr int BELT_ORDER = 5;
constexpr int BUILDING_ORDER = 10;
constexpr int SHOP_LOOKS = 8;
constexpr int BELT_FRAMES = 4;

SpriteRenderer* Sprite(GameObject* _parent, const std::string& _name, const std::string& _picture,
                       Vec2 _pos, Vec2 _size, int _order) {
  GameObject* o = _parent->scene()->CreateObject(_name, _parent);
  o->transform.localPosition = {_pos.x, _pos.y, 0};
  auto* s = o->AddComponent<SpriteRenderer>();
  s->picture = _picture;
  s->size = _size;
  s->sortingOrder = _order;
  return s;
}

// A looping picture animation: `_base` + "/0".."/3", played backwards when `_reversed`.
Animator* Loop(SpriteRenderer* _sprite, const std::string& _base, float _fps, bool _reversed) {
  auto* anim = _sprite->gameObject()->AddComponent<Animator>();
  Animator::State state{"Loop", {}, _fps, true};
  for (int i = 0; i < BELT_FRAMES; ++i) {
    const int k = _reversed ? (BELT_FRAMES - i) % BELT_FRAMES : i;
    state.frames.push_back(_base + "/" + std::to_string(k));
  }
  anim->states.push_back(state);
  return anim;
}

void Collider(GameObject* _o, Vec2 _size) {
  auto* c = _o->AddComponent<Collider2D>();
  c->size = _size;
}

enum class Edge { Left, Right, Top, Bottom };

// The run direction of a straight stretch, axis by axis (belts run along the axes only).
Vec2 Direction(Vec2 _a, Vec2 _b) {
  const Vec2 d = _b - _a;
  if (std::fabs(d.x) >= std::fabs(d.y)) return {d.x >= 0 ? 1.0f : -1.0f, 0};
  return {0, d.y >= 0 ? 1.0f : -1.0f};
}
Edge EntryEdge(Vec2 _dir) {
  if (_dir.x > 0) return Edge::Left;
  if (_dir.x < 0) return Edge::Right;
  return _dir.y > 0 ? Edge::Bottom : Edge::Top;
}
Edge ExitEdge(Vec2 _dir) {
  if (_dir.x > 0) return Edge::Right;
  if (_dir.x < 0) return Edge::Left;
  return _dir.y > 0 ? Edge::Top : Edge::Bottom;
}

// Corner turn t takes goods in across one edge and out across another when its frames play
// forward; backwards it carries them the other way round.
struct CornerPick {
  int turn;
  bool reversed;
};
CornerPick PickCorner(Edge _in, Edge _out) {
  struct Row {
    Edge in, out;
    CornerPick pick;
  };
  static const Row rows[] = {
      {Edge::Left, Edge::Bottom, {0, false}},  {Edge::Bottom, Edge::Left, {0, true}},
      {Edge::Top, Edge::Left, {1, false}},     {Edge::Left, Edge::Top, {1, true}},
      {Edge::Right, Edge::Top, {2, false}},    {Edge::Top, Edge::Right, {2, true}},
      {Edge::Bottom, Edge::Right, {3, false}}, {Edge::Right, Edge::Bottom, {3, true}},
  };
  for (const Row& r : rows)
    if (r.in == _in && r.out == _out) return r.pick;
  return {0, false};
}

// Lays the slat pictures of a belt along its path under `_parent` and gives their animations
// to the line's lock. The run reaches half a belt past the head and the end, so goods sit on
// slats there too.
void DrawBelt(GameObject* _parent, const std::vector<Vec2>& _path, const WorldLayoutValues& _l,
              BeltAnimatorLock* _lock) {
  const float w = _l.beltWidth;
  const float fps = _l.beltFramesPerSecond;
  for (size_t s = 1; s < _path.size(); ++s) {
    const Vec2 a = _path[s - 1], b = _path[s];
    const Vec2 dir = Direction(a, b);
    const bool firstRun = s == 1, lastRun = s + 1 == _path.size();
    // Corners own the square around each turn.
    const Vec2 from = a + dir * (firstRun ? -w * 0.5f : w * 0.5f);
    const Vec2 to = b + dir * (lastRun ? w * 0.5f : -w * 0.5f);
    const float length = (to - from).Length();
    if (length > 0.01f) {
      const int pieces = std::max(1, static_cast<int>(std::lround(length / _l.beltPieceLength)));
      const float piece = length / static_cast<float>(pieces);
      const bool horizontal = dir.y == 0;
      for (int k = 0; k < pieces; ++k) {
        const Vec2 centre = from + dir * (piece * (static_cast<float>(k) + 0.5f));
        const Vec2 size = horizontal ? Vec2{piece, w} : Vec2{w, piece};
        const std::string base = horizontal ? "world/belt/h" : "world/belt/v";
        // Frames run toward +x on the level pieces and downward on the upright ones.
        const bool reversed = horizontal ? dir.x < 0 : dir.y > 0;
        auto* sprite = Sprite(_parent, "Piece", base + "/0", centre, size, BELT_ORDER);
        _lock->Add(Loop(sprite, base, fps, reversed));
      }
    }
    if (!lastRun) {
      const Vec2 out = Direction(b, _path[s + 1]);
      const CornerPick pick = PickCorner(EntryEdge(dir), ExitEdge(out));
      const std::string base = "world/belt/corner/" + std::to_string(pick.turn);
      auto* sprite = Sprite(_parent, "Corner", base + "/0", b, {w, w}, BELT_ORDER);
      _lock->Add(Loop(sprite, base, fps, pick.reversed));
    }
  }
}

// A belt object with its waypoints as children, laid evenly along the path.
Belt* MakeBelt(GameObject* _world, const std::string& _name, int _line, BeltKind _kind,
               const std::vector<Vec2>& _path, const WorldLayoutValues& _l,
               BeltAnimatorLock* _lock) {
  Scene& scene = *_world->scene();
  GameObject* o = scene.CreateObject(_name, _world);
  GameObject* look = scene.CreateObject("Look", o);
  DrawBelt(look, _path, _l, _lock);
  const std::vector<Vec2> points = WorldLayout::Waypoints(_path, _l.waypointSpacing);
  for (size_t i = 0; i < points.size(); ++i) {
    GameObject* w = scene.CreateObject("Waypoint " + std::to_string(i), o);
    w->transform.localPosition = {points[i].x, points[i].y, 0};
    w->AddComponent<BeltItem>();
  }
  auto* belt = o->AddComponent<Belt>();
  belt->line = _line;
  belt->kind = _kind;
  belt->CollectWaypoints();
  return belt;
}

bool LineBuilt(int _line) {
  return PlayerStats::playerLevel >= Balancing::GetMachineLevelRequirement(_line);
}

void BuildGround(GameObject* _world, const WorldLayoutValues& _l) {
  const float t = _l.groundTile;
  for (float y = _l.groundFrom.y; y < _l.groundTo.y - 1e-3f; y += t)
    for (float x = _l.groundFrom.x; x < _l.groundTo.x - 1e-3f; x += t) {
      const Vec2 c{x + t * 0.5f, y + t * 0.5f};
      const bool paved = c.x > _l.pavingFrom.x && c.x < _l.pavingTo.x && c.y > _l.pavingFrom.y &&
                         c.y < _l.pavingTo.y;
      // A hair larger than the tile, so no seam shows between neighbours.
      Sprite(_world, "Ground", paved ? "world/ground/paving" : "world/ground/grass", c,
             {t * 1.01f, t * 1.01f}, GROUND_ORDER);
    }
  for (const LayoutScenery& s : _l.scenery)
    for (int k = 0; k < s.count; ++k)
      Sprite(_world, "Scenery", s.picture, s.at + s.step * static_cast<float>(k), s.size, s.order);
}

void BuildShop(FactoryFloorParts& _parts, const WorldLayoutValues& _l) {
  Scene& scene = *_parts.world->scene();
  GameObject* shop = scene.CreateObject("FactoryShop", _parts.world);
  shop->transform.localPosition = {_l.shop.at.x, _l.shop.at.y, 0};
  GameObject* looks = scene.CreateObject("Looks", shop);
  for (int k = 0; k < SHOP_LOOKS; ++k) {
    auto* look = Sprite(looks, "Look " + std::to_string(k), "world/shop/" + std::to_string(k),
                        {0, 0}, _l.shop.size, BUILDING_ORDER);
    look->gameObject()->SetActive(k == 0);
  }
  _parts.shop = shop;
}

void BuildInserter(FactoryFloorParts& _parts, int _m, const LayoutInserter& _ins) {
  Scene& scene = *_parts.world->scene();
  GameObject* o = scene.CreateObject(std::string("Inserter") + LINE_NAMES[_m], _parts.world);
  o->transform.localPosition = {_ins.at.x, _ins.at.y, 0};
  auto* arm = Sprite(o, "Arm", "world/inserter/swing/0", {0, 0}, {_ins.size, _ins.size},
                     BUILDING_ORDER + 2);
  arm->flipX = _ins.mirrored;
  _parts.inserters[_m] = o;
}

void BuildExtractor(FactoryFloorParts& _parts, int _m, const LayoutLine& _line,
                    BeltAnimatorLock* _lock, const WorldLayoutValues& _l) {
  Scene& scene = *_parts.world->scene();
  const std::string name = LINE_NAMES[_m];
  const std::string id = std::to_string(_m);
  GameObject* o = scene.CreateObject("Extractor" + name, _parts.world);
  o->transform.localPosition = {_line.extractor.at.x, _line.extractor.at.y, 0};
  // Both looks are built; the drill shows the one its line's state asks for.
  GameObject* builtLook = scene.CreateObject("Drill", o);
  Sprite(builtLook, "Body", "world/extractor/" + id + "/body", {0, 0}, _line.extractor.size,
         BUILDING_ORDER);
  auto* parts = Sprite(builtLook, "Work", "world/extractor/" + id + "/work/0", {0, 0},
                       _line.extractor.size, BUILDING_ORDER + 1);
  Animator* working = Loop(parts, "world/extractor/" + id + "/work", _l.beltFramesPerSecond, false);
  auto* site = Sprite(o, "Construction", "world/extractor/" + id + "/construction", {0, 0},
                      _line.extractor.size, BUILDING_ORDER);
  const bool built = LineBuilt(_m);
  builtLook->SetActive(built);
  site->gameObject()->SetActive(!built);
  Collider(o, _line.extractor.size);

  Belt* belt = MakeBelt(_parts.world, "ExtractorBelt" + name, _m, BeltKind::ExtractorBelt,
                        _line.extractorBelt, _l, _lock);
  auto* extractor = o->AddComponent<Extractor>();
  extractor->machineID = _m;
  extractor->extractionBelt = belt;
  extractor->extractionPoint = belt->waypoints.empty() ? nullptr : belt->waypoints[0]->gameObject();
  extractor->workingAnimation = working;
  extractor->builtLook = builtLook;
  extractor->lockedLook = site->gameObject();
  belt->extractor = extractor;
  _parts.extractors[_m] = extractor;
  _parts.extractorBelts[_m] = belt;
}
}  // namespace

const char* FloorLineName(int _line) {
  return _line >= 0 && _line < FactoryFloorParts::LINE_COUNT ? LINE_NAMES[_line] : "";
}

FactoryFloorParts BuildFactoryFloor(Scene& _scene, const WorldLayoutValues& _l) {
  FactoryFloorParts parts;
  parts.world = _scene.CreateObject("World");
  BuildGround(parts.world, _l);
  BuildShop(parts, _l);
  for (int m = 0; m < FactoryFloorParts::LINE_COUNT; ++m) {
    const LayoutLine& line = _l.lines[m];
    GameObject* lockObject =
        _scene.CreateObject(std::string("BeltAnimators") + LINE_NAMES[m], parts.world);
    auto* lock = lockObject->AddComponent<BeltAnimatorLock>();
    lock->machine = m;
    BuildExtractor(parts, m, line, lock, _l);
    parts.shopBelts[m] = MakeBelt(parts.world, std::string("ShopBelt") + LINE_NAMES[m], m,
                                  BeltKind::ShopBelt, line.shopBelt, _l, lock);
    BuildInserter(parts, m, line.inserter);
  }
  return parts;
}

}  // namespace mm
