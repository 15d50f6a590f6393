// MergeSlot: holding, emptying, ghosts, arrival bounce, flash and the busy look of production
// slots. See MergeSlot.h.
#include "merge/MergeSlot.h"

#include <cmath>

#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "merge/Item.h"
#include "merge/MergeLinks.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace mm {

namespace {
// Draw orders of the board, under the items (220).
constexpr int TILE_ORDER = 200;
constexpr int HIGHLIGHT_ORDER = 205;
// The glow is sorted below the background, 198 against 200, so it lies behind the slot and shows
// around its edge.
constexpr int GLOW_ORDER = 198;
constexpr int BACKGROUND_ORDER = 200;
constexpr int PROGRESS_ORDER = 202;
constexpr int FLASH_ORDER = 204;
constexpr int COG_ORDER = 203;
constexpr float GLOW_REST_SCALE = 0.28f;
constexpr float GLOW_PULSE_SCALE = 0.32f;
constexpr float PROGRESS_WIDTH_SCALE = 0.6f;
constexpr Color PROGRESS_COLOR{0.36f, 0.86f, 0.42f, 0.45f};
constexpr Color BUSY_GLOW_COLOR{0.45f, 0.95f, 0.5f, 0.8f};
constexpr float COG_DEGREES_PER_FRAME = 1.0f;

// Stays silent when there is no current engine or it has no sound service.
void PlaySound(int _clip) {
  Engine* engine = Engine::Current();
  if (engine && engine->services().sound) engine->services().sound->PlayEffect(_clip);
}

SpriteRenderer* AddSprite(Scene& _scene, GameObject* _parent, const char* _name,
                          const std::string& _picture, Vec2 _size, int _order, Vec2 _pos = {}) {
  GameObject* o = _scene.CreateObject(_name, _parent);
  o->transform.localPosition = {_pos.x, _pos.y, 0};
  auto* s = o->AddComponent<SpriteRenderer>();
  s->picture = _picture;
  s->size = _size;
  s->sortingOrder = _order;
  return s;
}

// The glow of an empty production slot when the merge view gives no colour of its own: a
// slow breath between two soft blues.
Color DefaultEmptyGradient() {
  // The sine is shifted into 0 to 1; at 2.2 radians a second one full breath takes about 2.9
  // seconds.
  const float t = 0.5f + 0.5f * std::sin(static_cast<float>(Time::timeSinceLevelLoad()) * 2.2f);
  return Color::Lerp(Color{0.55f, 0.8f, 1.0f, 0.10f}, Color{0.55f, 0.8f, 1.0f, 0.35f}, t);
}
}  // namespace

// Children are found later by position, so the order in which each case creates them must match
// the `*_CHILD` constants. A child inserted in the middle would make those lookups return the
// wrong object.
MergeSlot* MergeSlot::Build(Scene& _scene, GameObject* _parent, const std::string& _name,
                            SlotKind _kind, Vec2 _position, float _cellSize) {
  GameObject* o = _scene.CreateObject(_name, _parent);
  o->transform.localPosition = {_position.x, _position.y, 0};
  o->layer = COLLISION_LAYER;
  auto* collider = o->AddComponent<Collider2D>();
  collider->size = {_cellSize, _cellSize};
  const Vec2 cell{_cellSize, _cellSize};
  switch (_kind) {
    case SlotKind::Cell: {
      GameObject* tile = _scene.CreateObject("Tile", o);
      AddSprite(_scene, tile, "TileSprite", "ui/cell/light", cell * 0.96f, TILE_ORDER);
      // The size is divided by the same 0.6 used as the rest scale, so the highlight covers
      // exactly one cell at rest while its transform reads 0.6.
      SpriteRenderer* highlight = AddSprite(_scene, o, "Highlight", "ui/cell/highlight",
                                            cell * (1.0f / 0.6f), HIGHLIGHT_ORDER);
      highlight->gameObject()->transform.localScale = Vec3::One() * 0.6f;
      highlight->gameObject()->SetActive(false);
      break;
    }
    case SlotKind::Production: {
      // The progress bar grows upwards from the slot's foot: its picture sits above its pivot.
      GameObject* progress = _scene.CreateObject("Progress", o);
      progress->transform.localPosition = {0, -_cellSize * 0.42f, 0};
      // The y scale starts at 0, which leaves the bar flat and invisible until something raises
      // it.
      progress->transform.localScale = {PROGRESS_WIDTH_SCALE, 0, 0};
      // The picture is oversized to undo the parent's scale: 0.84 / 0.6 gives 1.4 cells, shown
      // 0.84 cells wide. At a y scale of 0.6 it is also 0.84 cells high and spans the slot from
      // -0.42 to +0.42 of a cell.
      const float barUnits = _cellSize * 0.84f / PROGRESS_WIDTH_SCALE;
      SpriteRenderer* bar = AddSprite(_scene, progress, "Fill", "ui/slot/flash",
                                      {barUnits, barUnits}, PROGRESS_ORDER, {0, barUnits * 0.5f});
      bar->color = PROGRESS_COLOR;
      AddSprite(_scene, o, "Background", ItemData::productionSlot, cell, BACKGROUND_ORDER);
      SpriteRenderer* flash = AddSprite(_scene, o, "Flash", "ui/slot/flash", cell, FLASH_ORDER);
      flash->color = Color::White().WithAlpha(0);
      // Two small cogs in the top corner that turn while the slot produces.
      GameObject* cogs = _scene.CreateObject("Cogs", o);
      AddSprite(_scene, cogs, "Cog", "ui/cog/small", cell * 0.22f, COG_ORDER,
                {-_cellSize * 0.3f, _cellSize * 0.3f});
      AddSprite(_scene, cogs, "Cog", "ui/cog/small", cell * 0.16f, COG_ORDER,
                {-_cellSize * 0.14f, _cellSize * 0.36f});
      cogs->SetActive(false);
      // The size is divided by the rest scale, so the glow is 1.35 cells wide at 0.28 and about
      // 1.54 cells at the top of its pulse, 0.32.
      const float glowUnits = _cellSize * 1.35f / GLOW_REST_SCALE;
      SpriteRenderer* glow =
          AddSprite(_scene, o, "Glow", "ui/slot/glow", {glowUnits, glowUnits}, GLOW_ORDER);
      glow->gameObject()->transform.localScale = Vec3::One() * GLOW_REST_SCALE;
      glow->gameObject()->SetActive(false);
      break;
    }
    case SlotKind::Bin:
      AddSprite(_scene, o, "BinSprite", "ui/bin", {_cellSize * 0.9f, _cellSize}, TILE_ORDER);
      break;
  }
  auto* slot = o->AddComponent<MergeSlot>();
  slot->produceSlot = _kind == SlotKind::Production;
  slot->binSlot = _kind == SlotKind::Bin;
  // The cogs are the fourth child created in the production case; board cells and the bin keep a
  // null pointer here.
  if (slot->produceSlot) slot->prodCogs = o->GetChild(COGS_CHILD);
  return slot;
}

void MergeSlot::Awake() {
  if (!produceSlot) return;
  PrepareFlash();
}

// Pointers to child objects are remapped so the copy draws on its own children. The sequences are
// emptied because they were built for the source slot; FlashSlot builds a new flash when it finds
// none active.
void MergeSlot::OnCloned(const CloneMap& _map) {
  prodCogs = _map.Remap(prodCogs);
  flashSprite = _map.Remap(flashSprite);
  bgSprite = _map.Remap(bgSprite);
  blurSprite = _map.Remap(blurSprite);
  // A copied slot holds nothing: items belong to one slot only.
  slotItem = nullptr;
  ghostItem = nullptr;
  nonProductionSlotStore = nullptr;
  productionSlotStore = nullptr;
  flashSeq = {};
  bounceSeq = {};
  flashPrepared_ = false;
}

// Looks up the flash and glow by child position, tints the glow and builds the flash as two steps
// of 0.3 seconds, one brightening and one fading out. It can run again at any time, as FlashSlot
// does once the old sequence has ended.
void MergeSlot::PrepareFlash() {
  GameObject* o = gameObject();
  GameObject* flash = o->GetChild(FLASH_CHILD);
  GameObject* glow = o->GetChild(GLOW_CHILD);
  flashSprite = flash ? flash->GetComponent<SpriteRenderer>() : nullptr;
  blurSprite = glow ? glow->GetComponent<SpriteRenderer>() : nullptr;
  GameObject* progress = o->GetChild(PROGRESS_CHILD);
  GameObject* bar = progress ? progress->GetChild(0) : nullptr;
  SpriteRenderer* barSprite = bar ? bar->GetComponent<SpriteRenderer>() : nullptr;
  // The glow takes its hue from the progress bar, so recolouring the bar recolours both; only the
  // opacity, 0.8, comes from `BUSY_GLOW_COLOR`.
  if (blurSprite && barSprite) blurSprite->color = barSprite->color.WithAlpha(BUSY_GLOW_COLOR.a);
  if (!flashSprite) return;
  flashSprite->color = flashSprite->color.WithAlpha(0);
  flashSeq = Tweens::NewSequence(o);
  flashSeq.Append(Tweens::Fade(flashSprite, 0.4f, 0.3f))
      .Join(
          Tweens::ColorTo(flashSprite, Color{flashColor.r, flashColor.g, flashColor.b, 0.7f}, 0.3f))
      .Append(Tweens::Fade(flashSprite, 0.0f, 0.3f))
      .Join(Tweens::ColorTo(flashSprite, Color{0, 0, 0, 0}, 0.3f));
  // Left paused so that building the flash does not show it; FlashSlot starts it.
  flashSeq.Pause();
  flashPrepared_ = true;
}

void MergeSlot::FlashSlot() {
  if (!produceSlot) return;
  // A finished sequence is gone; build it again so every flash plays.
  if (!flashSeq.IsActive()) PrepareFlash();
  flashSeq.Restart();
}

void MergeSlot::Start() { UpdateSlotSprite(); }

void MergeSlot::OnDestroy() {
  // Items and ghosts are scene roots placed on the slot; they go with it.
  Scene* s = scene();
  if (!s) return;
  // The item is a separate root object and may have been destroyed before its slot, hence the
  // check.
  if (slotItem && !slotItem->gameObject()->destroyed()) s->Destroy(slotItem->gameObject());
  DestroyGhost();
  slotItem = nullptr;
}

// A cell whose item went into production may look empty, so the ghost and the flag are both tested
// to keep it reserved for the item's return.
bool MergeSlot::IsFree() const {
  return state == SlotState::Empty && !produceSlot && !ghostItem && !inProductionSlot;
}

const Item* MergeSlot::SavedItem() const { return slotItem ? slotItem : ghostItem; }

// Puts an item on the slot at once, without a glide. A null item changes nothing. An item already
// held is replaced in the pointer but not destroyed, so the slot should be emptied first.
void MergeSlot::SetItem(Item* _item) {
  if (!_item) return;
  state = SlotState::Full;
  _item->SetOrder(Item::SLOT_ORDER);
  slotItem = _item;
  if (produceSlot) {
    // The time depends on the item's material and tier. Both fields start equal, and ResetSlot
    // puts them back to `NO_PRODUCTION`.
    productionTime = ItemData::ReturnItemProductionTime(_item->material, _item->tier);
    productionTimeBase = productionTime;
  }
  GameObject* o = _item->gameObject();
  // The item becomes a scene root, so moving the slot does not carry it along; UpdateItemPos lines
  // it up again.
  o->SetParent(nullptr, true);
  o->SetPosition(gameObject()->position());
  UpdateSlotSprite();
}

// Unlike SetItem, this lets the item glide from where it is, over 0.1 seconds, and sets no
// production time. The ghost and the reservation are left alone; SetOutOfProductionSlot clears
// those.
void MergeSlot::SetItemFromProduction(Item* _item) {
  if (!_item) return;
  state = SlotState::Full;
  _item->SetOrder(Item::SLOT_ORDER);
  slotItem = _item;
  Tweens::Move(_item->gameObject(), gameObject()->position(), RETURN_SECONDS);
  UpdateSlotSprite();
}

// The pointer is cleared even when nothing is destroyed, so repeated calls do no harm.
void MergeSlot::DestroyGhost() {
  if (ghostItem) {
    if (Scene* s = scene(); s && !ghostItem->gameObject()->destroyed())
      s->Destroy(ghostItem->gameObject());
  }
  ghostItem = nullptr;
}

// Empties the slot and disposes of the item it holds. A caller that wants to keep the item, for
// example to move it to another slot, must clear `slotItem` before calling this.
void MergeSlot::ResetSlot() {
  state = SlotState::Empty;
  if (slotItem) {
    GameObject* o = slotItem->gameObject();
    if (!binSlot) {
      scene()->Destroy(o);
    } else {
      // In the bin the item's object lives on for the 0.2 seconds of the sale animation, although
      // the slot lets go of it at once.
      slotItem->retiring = true;
      // The sale value is read from the item, so this has to come before `slotItem` is cleared
      // below.
      SceneContext::Of(*this).Links<MergeLinks>().triggerBinUI(
          ItemData::ReturnItemSaleValue(slotItem->material, slotItem->tier));
      Sequence sale = Tweens::NewSequence(o);
      sale.Append(Tweens::Scale(o, 1.3f, 0.1f));
      sale.Append(Tweens::Scale(o, 0.0f, 0.1f));
      // The callback holds an object reference and not a raw pointer, because the object may be
      // destroyed by something else before the animation ends.
      sale.AppendCallback([ref = ObjectRef(o)] {
        if (GameObject* gone = ref.get()) gone->scene()->Destroy(gone);
      });
    }
  }
  slotItem = nullptr;
  nonProductionSlotStore = nullptr;
  productionTime = NO_PRODUCTION;
  productionTimeBase = NO_PRODUCTION;
  inProductionSlot = false;
  DestroyGhost();
}

// Reserves this cell and shows a half-transparent copy of the item on it. The old ghost goes
// first, so a second call cannot leave two. With a null item the cell is still reserved but shows
// no ghost. `slotItem` is not changed here.
void MergeSlot::InProductionSlot(Item* _item) {
  DestroyGhost();
  inProductionSlot = true;
  if (_item) {
    GameObject* copy = scene()->Instantiate(*_item->gameObject());
    ghostItem = copy->GetComponent<Item>();
    ghostItem->SetOrder(Item::SLOT_ORDER);
    ghostItem->SetColor(Color::White().WithAlpha(0.5f));
    ghostItem->SetProducing(true);
    copy->SetPosition(gameObject()->position());
    copy->name = _item->gameObject()->name + " (ghost)";
  }
  SceneContext::Of(*this).Links<MergeLinks>().showEmptyProdIndicators(false,
                                                                      emptyUIIndicatorsIndex);
}

// Ends the reservation made by InProductionSlot and brings back the indicator it hid; returning
// the real item is a separate step.
void MergeSlot::SetOutOfProductionSlot() {
  DestroyGhost();
  inProductionSlot = false;
  SceneContext::Of(*this).Links<MergeLinks>().showEmptyProdIndicators(true, emptyUIIndicatorsIndex);
}

void MergeSlot::ShowItems() {
  if (slotItem) slotItem->gameObject()->SetActive(true);
  if (ghostItem) ghostItem->gameObject()->SetActive(true);
}

void MergeSlot::HideItems() {
  // Items are put back on the slot before hiding, so one caught away from its place reappears in
  // the right spot on ShowItems.
  UpdateItemPos();
  if (slotItem) slotItem->gameObject()->SetActive(false);
  if (ghostItem) ghostItem->gameObject()->SetActive(false);
}

void MergeSlot::UpdateItemPos() {
  const Vec3 p = gameObject()->position();
  if (slotItem) slotItem->gameObject()->SetPosition(p);
  if (ghostItem) ghostItem->gameObject()->SetPosition(p);
}

// Chooses the picture from the slot's state, with the VIP look winning over the locked one. Update
// swaps in the busy picture on the first frame it finds an item while `emptyProdSprite` is false.
void MergeSlot::UpdateSlotSprite() {
  if (!produceSlot) return;
  if (!bgSprite) {
    GameObject* bg = gameObject()->GetChild(BACKGROUND_CHILD);
    bgSprite = bg ? bg->GetComponent<SpriteRenderer>() : nullptr;
  }
  if (!bgSprite) return;
  if (vipProduceSlot)
    bgSprite->picture = ItemData::vipSlot;
  else
    bgSprite->picture =
        state == SlotState::Locked ? ItemData::productionSlotLocked : ItemData::productionSlot;
}

// Lifts the item 4 units above the slot and drops it over 0.6 seconds. The sequence is kept so
// that CancelBounce can end it early.
void MergeSlot::BounceItemIn() {
  if (!slotItem) return;
  GameObject* o = slotItem->gameObject();
  const Vec3 rest = gameObject()->position();
  o->SetPosition(rest + Vec3{0, ARRIVAL_LIFT, 0});
  bounceSeq = Tweens::NewSequence(o);
  bounceSeq.Append(Tweens::Move(o, rest, ARRIVAL_SECONDS).SetEase(Ease::OutBounce));
  PlaySound(ARRIVAL_SOUND);
}

void MergeSlot::CancelBounce() {
  // Completing, rather than stopping, leaves the item at its resting place and not in mid-air.
  if (bounceSeq.IsActive()) bounceSeq.Complete();
}

// Switches a production slot between its busy and empty looks. `emptyProdSprite` records which
// look is applied, so the set-up and clean-up run once per change, while the cogs and the empty
// glow are driven each frame.
void MergeSlot::Update() {
  if (!produceSlot) return;
  if (!bgSprite) {
    GameObject* bg = gameObject()->GetChild(BACKGROUND_CHILD);
    bgSprite = bg ? bg->GetComponent<SpriteRenderer>() : nullptr;
    return;
  }
  GameObject* glow = blurSprite ? blurSprite->gameObject() : nullptr;
  if (slotItem) {
    if (!emptyProdSprite) {
      // Two loops of 0.1 seconds shrink the whole slot to 0.8 and bring it back, a short squeeze
      // as the item lands.
      Tweens::Scale(gameObject(), 0.8f, 0.1f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InQuad);
      bgSprite->picture = ItemData::productionSlotEmpty;
      if (glow) {
        // The scale is reset before the pulse starts, so it swings between 0.28 and 0.32 even if
        // the last one stopped halfway. It loops without end until the item leaves.
        glow->SetActive(true);
        glow->transform.localScale = Vec3::One() * GLOW_REST_SCALE;
        Tweens::Scale(glow, GLOW_PULSE_SCALE, 1.0f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::Linear);
      }
      if (prodCogs) prodCogs->SetActive(true);
      emptyProdSprite = true;
    }
    if (prodCogs) {
      // The step is per frame and not per second: at 60 frames a second a cog turns 60 degrees a
      // second.
      for (auto& cog : prodCogs->children()) cog->transform.localRotation += COG_DEGREES_PER_FRAME;
      // Clears the breathing colour left from the empty state, but leaves a flash that is playing
      // alone.
      if (flashSprite && !flashSeq.IsPlaying())
        flashSprite->color = flashSprite->color.WithAlpha(0);
    }
    return;
  }
  if (emptyProdSprite) {
    bgSprite->picture = ItemData::productionSlot;
    if (prodCogs) prodCogs->SetActive(false);
    if (glow) {
      // The pulse never ends by itself, so it must be killed before the glow is hidden.
      Tweens::Kill(glow);
      glow->SetActive(false);
    }
    emptyProdSprite = false;
  }
  // The flash sprite doubles as the empty slot's glow. A running flash keeps control of the
  // colour, and locked slots do not breathe. The colour comes from the merge links when they give
  // one, else from the default.
  if (state != SlotState::Locked && flashSprite && !flashSeq.IsPlaying())
    flashSprite->color = SceneContext::Of(*this).Links<MergeLinks>().getEmptyGradient().value_or(
        DefaultEmptyGradient());
}

}  // namespace mm
