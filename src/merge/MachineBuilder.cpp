// MachineBuilder: the machine's object tree. See MachineBuilder.h.
#include "merge/MachineBuilder.h"

#include <algorithm>
#include <cmath>

#include "core/CameraSizing.h"
#include "core/GameConstants.h"
#include "merge/BoardLayout.h"
#include "merge/MergeBeltsAnimator.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "platform/camera/Camera.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"

namespace mm {

namespace {
// Close-up draw orders: over the world (under 100), under the board (198 and up).
constexpr int BACKDROP_ORDER = 150;
constexpr int WELL_ORDER = 160;
// Cogs peek over the production slots' frames (the slots draw from 198); sparks over items.
constexpr int COG_ORDER = 205;
constexpr int SPARK_ORDER = 230;
// The backdrop is larger than the close-up's view at any portrait aspect.
constexpr Vec2 BACKDROP_SIZE{7.0f, 11.6f};
constexpr Vec2 MACHINE_SIZE{1.9f, 1.74f};
// The copies join the shop belt where it passes the machine, on the right.
constexpr Vec2 EXTRACTION_POINT{1.5f, 0.0f};
constexpr Color PRODUCTION_FLASH{1.0f, 0.85f, 0.3f, 1.0f};

SpriteRenderer* AddSprite(Scene& _scene, GameObject* _parent, const std::string& _name,
                          const std::string& _picture, Vec2 _pos, Vec2 _size, int _order) {
  GameObject* o = _scene.CreateObject(_name, _parent);
  o->transform.localPosition = {_pos.x, _pos.y, 0};
  auto* s = o->AddComponent<SpriteRenderer>();
  s->picture = _picture;
  s->size = _size;
  s->sortingOrder = _order;
  return s;
}
}  // namespace

std::string MachineObjectName(int _machineID) {
  if (_machineID < 0 || _machineID > 3) return {};
  return "Merge" + GameConstants::ReturnMaterialName(_machineID);
}

MergeMachine* BuildMergeMachine(Scene& _scene, GameObject* _parent, int _machineID, Vec2 _position,
                                bool _built, GameObject* _itemTemplate) {
  const BoardLayoutValues& layout = BoardLayout::Current();
  const std::string name = MachineObjectName(_machineID);
  const std::string id = std::to_string(_machineID);

  GameObject* root = _scene.CreateObject(name, _parent);
  // Built asleep: its components wake once every field below is set.
  root->SetActive(false);
  root->transform.localPosition = {_position.x, _position.y, 0};
  auto* picture = root->AddComponent<SpriteRenderer>();
  picture->picture = "world/machine/" + id + (_built ? "" : "/construction");
  picture->size = MACHINE_SIZE;
  picture->sortingOrder = 10;
  root->AddComponent<Collider2D>()->size = MACHINE_SIZE;

  const Vec2 holderRest{0, MergeMachine::BOARD_Y};

  // The close-up: a backdrop over the world, a title ribbon, the wells behind the board and
  // the production row. It takes the world's taps while it shows, so nothing under it opens.
  GameObject* view = _scene.CreateObject("View", root);
  const Vec2 focus = holderRest + layout.focus;
  view->transform.localPosition = {focus.x, focus.y, 0};
  // A screen taller than 9 : 16 shows more above the board (see CloseUpFit): the backdrop
  // grows to reach its top, so no world shows between the card and the board.
  const CloseUpFit fit = CloseUpFit::For(Camera::aspect());
  const Vec2 backdrop{BACKDROP_SIZE.x,
                      std::max(BACKDROP_SIZE.y, 2 * (fit.orthoSize + std::abs(fit.focusOffsetY)))};
  AddSprite(_scene, view, "Backdrop", "ui/panel/" + id, {0, 0}, backdrop, BACKDROP_ORDER);
  auto* shield = view->AddComponent<Collider2D>();
  shield->size = backdrop;
  shield->order = -1;
  AddSprite(_scene, view, "Well", "ui/panel/inset", {0, 0}, {1, 1}, WELL_ORDER);
  AddSprite(_scene, view, "ProductionWell", "ui/panel/inset", {0, 0}, {1, 1}, WELL_ORDER);
  // Cells still locked show as padlocked tiles, so the board's full size is seen from the start.
  GameObject* locks = _scene.CreateObject("Locks", view);
  for (size_t i = 0; i < layout.cells.size(); ++i)
    AddSprite(_scene, locks, "Locked " + std::to_string(i), "ui/cell/locked", {0, 0},
              {layout.cellSize * 0.96f, layout.cellSize * 0.96f}, WELL_ORDER + 1);
  // The lane over the production row where the copies ride off towards the shop belt.
  if (!layout.production.empty()) {
    const float laneY =
        layout.production.front().position.y + ProductionRow::RISE_HEIGHT - layout.focus.y;
    GameObject* lane = _scene.CreateObject("ProductionBelt", view);
    lane->transform.localPosition = {0, laneY, 0};
    lane->AddComponent<MergeBeltsAnimator>();
    for (int piece = 0; piece < 8; ++piece) {
      SpriteRenderer* belt = AddSprite(_scene, lane, "Piece", "world/belt/h/0",
                                       {-3.5f + piece * 1.0f, 0}, {1.0f, 0.42f}, WELL_ORDER + 2);
      auto* anim = belt->gameObject()->AddComponent<Animator>();
      Animator::State state{"Loop", {}, 8, true};
      for (int f = 0; f < 4; ++f) state.frames.push_back("world/belt/h/" + std::to_string(f));
      anim->states.push_back(state);
    }
  }
  // Around each production slot: the place the row is kept on, the glow that says it is
  // empty, two meshed cogs that turn while it works and the sparks of each good it makes.
  for (size_t k = 0; k < layout.production.size(); ++k) {
    const std::string n = std::to_string(k);
    const Vec2 at = holderRest + layout.production[k].position - focus;
    GameObject* target = _scene.CreateObject("SlotTarget " + n, view);
    target->transform.localPosition = {at.x, at.y, 0};
    const float size = layout.productionSize;
    SpriteRenderer* trail = AddSprite(_scene, view, "Trail " + n, "ui/slot/glow", at,
                                      {size * 1.3f, size * 1.3f}, WELL_ORDER + 3);
    trail->color = Color{0.55f, 0.8f, 1.0f, 0.2f};
    trail->gameObject()->SetActive(false);
    GameObject* cogs = _scene.CreateObject("Cogs " + n, view);
    cogs->transform.localPosition = {at.x, at.y, 0};
    AddSprite(_scene, cogs, "Big", "ui/cog/big", {size * 0.40f, size * 0.42f},
              {size * 0.34f, size * 0.34f}, COG_ORDER);
    AddSprite(_scene, cogs, "Small", "ui/cog/small", {size * 0.17f, size * 0.50f},
              {size * 0.22f, size * 0.22f}, COG_ORDER);
    GameObject* sparks = _scene.CreateObject("Sparks " + n, view);
    sparks->transform.localPosition = {at.x, at.y, 0};
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->burstCount = 8;
    ps->duration = 0.3f;
    ps->lifetimeMin = 0.35f;
    ps->lifetimeMax = 0.6f;
    ps->startSpeedMin = 1.2f;
    ps->startSpeedMax = 2.2f;
    ps->startSize = 0.12f;
    ps->endSize = 0.04f;
    ps->gravity = 3.0f;
    ps->spreadDegrees = 70;
    ps->startColor = PRODUCTION_FLASH;
    ps->sortingOrder = SPARK_ORDER;
  }
  view->SetActive(false);

  // The slot holder carries the machine's name: "MergeIron/Slot 5" finds its children.
  GameObject* holder = _scene.CreateObject(name, root);
  holder->transform.localPosition = {holderRest.x, holderRest.y, 0};
  for (size_t i = 0; i < layout.cells.size(); ++i) {
    const BoardPlace& place = layout.cells[i];
    MergeSlot* cell = MergeSlot::Build(_scene, holder, "Slot " + std::to_string(i), SlotKind::Cell,
                                       place.position, layout.cellSize);
    cell->unlockLevel = place.unlockLevel;
    // Alternate light and dark tiles like a chequer board.
    const long col = std::lround(place.position.x / layout.cellSize);
    const long row = std::lround(place.position.y / layout.cellSize);
    if (((col + row) % 2 + 2) % 2 == 1)
      if (GameObject* tile = cell->gameObject()->Find("Tile/TileSprite"))
        tile->GetComponent<SpriteRenderer>()->picture = "ui/cell/dark";
    cell->gameObject()->SetActive(false);
  }
  for (size_t k = 0; k < layout.production.size(); ++k) {
    const BoardPlace& place = layout.production[k];
    MergeSlot* slot = MergeSlot::Build(_scene, holder, "Production " + std::to_string(k),
                                       SlotKind::Production, place.position, layout.productionSize);
    slot->unlockLevel = place.unlockLevel;
    slot->vipProduceSlot = place.extra;
    slot->flashColor = PRODUCTION_FLASH;
    slot->emptyUIIndicatorsIndex = static_cast<int>(k);
    slot->gameObject()->SetActive(false);
  }
  const Vec2 binAt = holderRest + layout.bin;
  MergeSlot* bin =
      MergeSlot::Build(_scene, root, "Bin", SlotKind::Bin, binAt, layout.productionSize);
  bin->gameObject()->SetActive(false);

  GameObject* extraction = _scene.CreateObject("ExtractionPoint", root);
  extraction->transform.localPosition = {EXTRACTION_POINT.x, EXTRACTION_POINT.y, 0};

  auto* machine = root->AddComponent<MergeMachine>();
  machine->machineID = _machineID;
  machine->levelRequirement = MergeMachine::LEVEL_FROM_BALANCING;
  machine->itemTemplate = _itemTemplate;
  machine->mergeSlotsHolder = holder;
  machine->binSlot = bin;
  machine->viewRoot = view;
  machine->extractionPoint = extraction;
  machine->closeUpFocus = {focus.x, focus.y, 0};
  root->SetActive(true);
  return machine;
}

}  // namespace mm
