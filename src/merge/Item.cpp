// Item: layers, appearance, opening and the automatic opening timer. See Item.h.
#include "merge/Item.h"
#include "core/Material.h"

#include <algorithm>
#include <charconv>

#include "core/ItemData.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tweens/Tweens.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

namespace {
void PlaySound(int _clip) {
  Engine* engine = Engine::Current();
  if (engine && engine->services().sound) engine->services().sound->PlayEffect(_clip);
}

SpriteRenderer* LayerOf(GameObject* _object, int _child) {
  GameObject* child = _object ? _object->GetChild(_child) : nullptr;
  return child ? child->GetComponent<SpriteRenderer>() : nullptr;
}

// Formats on the stack without a temporary string. Sixteen characters are enough for a 32-bit int,
// whose longest text is 11 with the sign, so the error result can be ignored.
void AppendNumber(std::string& _to, int _value) {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, _value);
  (void)error;
  _to.append(digits, end);
}

// The overlay sits in the lower right corner of the item, like a badge.
constexpr Vec2 PRODUCING_MARK_OFFSET{0.26f, -0.26f};
// The marker stays at scale 1, so this is its real width, against 0.8 for an item at BOARD_SIZE.
// Centred at 0.26 it reaches 0.43, just past the item's edge at 0.4.
constexpr float PRODUCING_MARK_UNITS = 0.34f;
}  // namespace

// The order of the layer calls fixes the child positions and must match ITEM_LAYER, BOX_LAYER and
// PRODUCING_LAYER, because LayerOf finds a layer by position and not by name.
GameObject* Item::MakeTemplate(Scene& _scene, const std::string& _name) {
  GameObject* root = _scene.CreateObject(_name);
  auto layer = [&](const char* _layerName, const std::string& _picture, float _units,
                   Vec2 _offset) {
    GameObject* o = _scene.CreateObject(_layerName, root);
    o->transform.localPosition = {_offset.x, _offset.y, 0};
    auto* s = o->AddComponent<SpriteRenderer>();
    s->picture = _picture;
    s->size = {_units, _units};
    s->sortingOrder = SLOT_ORDER;
    return o;
  };
  layer("ItemSprite", ItemData::GetItem(0, 0).graphic, PICTURE_UNITS, {0, 0});
  GameObject* box = layer("BoxSprite", ItemData::boxSprite, PICTURE_UNITS, {0, 0});
  box->SetActive(false);
  GameObject* mark =
      layer("ProducingMark", ItemData::cogGraphic, PRODUCING_MARK_UNITS, PRODUCING_MARK_OFFSET);
  mark->SetActive(false);
  root->AddComponent<Item>();
  root->SetActive(false);
  return root;
}

void Item::FetchLayers() {
  spriteRenderer = LayerOf(gameObject(), ITEM_LAYER);
  lockedRenderer = LayerOf(gameObject(), PRODUCING_LAYER);
  boxRenderer = LayerOf(gameObject(), BOX_LAYER);
}

void Item::Awake() {
  FetchLayers();
  UpdateAppearance();
}

// Swaps the pointers taken over from the source object for the clone's own children; otherwise a
// clone would draw through the layers of the item it was copied from.
void Item::OnCloned(const CloneMap& _map) {
  spriteRenderer = _map.Remap(spriteRenderer);
  boxRenderer = _map.Remap(boxRenderer);
  lockedRenderer = _map.Remap(lockedRenderer);
}

// The wrapper flags are not touched here, so whatever they hold at the time of the call decides
// whether the item shows wrapped and starts its opening timer.
void Item::SetupItem(int _material, int _tier, int _prestige) {
  material = _material;
  tier = _tier;
  prestigeLevel = _prestige;
  // Written over the name in place: a reused good keeps the room its last name took.
  std::string& name = gameObject()->name;
  name.assign("Item - ");
  AppendNumber(name, material);
  name += " - ";
  AppendNumber(name, tier);
  UpdateAppearance();
}

// Checks the flags in the same order as UpdateAppearance, so if more than one were set, the saved
// code would still match the picture shown.
int Item::WrapperCode() const {
  if (isBoxed) return 1;
  if (isGoldenBoxed) return 2;
  if (isMoneyBox) return 3;
  return 0;
}

// Brings the layers in line with the material, tier and wrapper flags, so it must run after any of
// these change. Before the layers have been fetched it does nothing.
void Item::UpdateAppearance() {
  if (!spriteRenderer) return;
  // Materials outside 0..3 read the Iron list.
  const int listMaterial = Index(MaterialAt(material));
  spriteRenderer->picture = ItemData::GetItem(listMaterial, tier).graphic;
  GameObject* itemLayer = spriteRenderer->gameObject();
  GameObject* boxLayer = boxRenderer ? boxRenderer->gameObject() : nullptr;
  auto wrap = [&](const std::string& _picture) {
    if (!boxLayer) return;
    boxRenderer->picture = _picture;
    boxLayer->SetActive(true);
    // Unpack shrinks the box layer to zero, so its size has to be restored here or an object
    // wrapped again would show no box.
    boxLayer->transform.localScale = Vec3::One() * BOX_SIZE;
  };
  if (isBoxed || isGoldenBoxed) {
    wrap(isBoxed ? ItemData::boxSprite : ItemData::goldenBoxSprite);
    itemLayer->SetActive(false);
    // Each refresh of a wrapped item can start another timer. The first to run out clears the
    // flags, and later ones then find nothing to open.
    StartAutoUnpack();
  } else if (isMoneyBox) {
    wrap(ItemData::coinBoxSprite);
    // A money box shows the coin crate with the item's own picture over it.
    itemLayer->SetActive(true);
  } else {
    itemLayer->SetActive(true);
    if (boxLayer) boxLayer->SetActive(false);
  }
}

void Item::UpgradeItem() {
  // The clamp makes an upgrade at the end of the chain a no-op: with last tier 9, an item at 9
  // goes to 10 and back to 9.
  tier = std::clamp(tier + 1, 0, ItemData::GetLastTierIndex(material));
  UpdateAppearance();
}

// Money boxes get no timer, since they wait for a tap. An item refused here because of a tutorial
// or a hidden object is not queued; the next UpdateAppearance tries again.
void Item::StartAutoUnpack() {
  if (TutorialGuide::IsTutorialActive(*this, -1)) return;
  if (!isBoxed && !isGoldenBoxed) return;
  // Routines stop with the object's deactivation, so a hidden item keeps its box.
  if (!gameObject()->activeInHierarchy()) return;
  StartCoroutine(AutoUnpack());
}

Routine Item::AutoUnpack() {
  co_await WaitForSeconds{AUTO_UNPACK_SECONDS};
  // The item may have been opened by other means during the wait, so the flags are read again.
  if (isBoxed || isGoldenBoxed) Unpack();
}

void Item::Unpack() {
  // Read before the flags are cleared, as the golden sound further down depends on it. The flags
  // change at once, so other code sees an unwrapped item while the half-second animation still
  // plays.
  const bool wasGolden = isGoldenBoxed;
  isBoxed = false;
  isGoldenBoxed = false;
  isMoneyBox = false;
  GameObject* itemLayer = spriteRenderer ? spriteRenderer->gameObject() : nullptr;
  GameObject* boxLayer = boxRenderer ? boxRenderer->gameObject() : nullptr;
  Sequence seq = Tweens::NewSequence(gameObject());
  seq.Append(Tweens::PunchRotation(boxLayer, 20.0f, 0.3f, 20, 2.0f));
  // The callbacks run later, when a layer may already be gone, so they hold an ObjectRef and test
  // it instead of keeping a raw pointer.
  seq.AppendCallback([itemLayer = ObjectRef(itemLayer)] {
    if (GameObject* layer = itemLayer.get()) {
      layer->SetActive(true);
      layer->transform.localScale = Vec3{};
    }
    PlaySound(UNPACK_SOUND);
  });
  // The item grows past its final size, to 0.3, while the box shrinks beside it, then settles at
  // BOARD_SIZE.
  seq.Append(Tweens::Scale(itemLayer, 0.3f, 0.1f));
  seq.Join(Tweens::Scale(boxLayer, 0.0f, 0.1f));
  if (wasGolden) seq.AppendCallback([] { PlaySound(GOLDEN_UNPACK_SOUND); });
  seq.Append(Tweens::Scale(itemLayer, BOARD_SIZE, 0.1f));
  seq.AppendCallback([boxLayer = ObjectRef(boxLayer)] {
    if (GameObject* layer = boxLayer.get()) layer->SetActive(false);
  });
}

void Item::SetProducing(bool _flag) {
  // Looked up on demand, so the call also works on an item whose Awake has not run yet.
  if (!lockedRenderer) lockedRenderer = LayerOf(gameObject(), PRODUCING_LAYER);
  if (!lockedRenderer) return;
  lockedRenderer->gameObject()->SetActive(_flag);
}

void Item::SetOrder(int _order) {
  if (!spriteRenderer) spriteRenderer = LayerOf(gameObject(), ITEM_LAYER);
  if (!boxRenderer) boxRenderer = LayerOf(gameObject(), BOX_LAYER);
  if (spriteRenderer) spriteRenderer->sortingOrder = _order;
  if (boxRenderer) boxRenderer->sortingOrder = _order;
  // The marker stays just above the item it sits on.
  if (lockedRenderer) lockedRenderer->sortingOrder = _order + 1;
}

// Scales the item picture alone; the box and the marker keep their sizes.
void Item::ChangeSize(float _size) {
  if (spriteRenderer) spriteRenderer->gameObject()->transform.localScale = Vec3::One() * _size;
}

void Item::SetColor(Color _color) {
  if (spriteRenderer) spriteRenderer->color = _color;
}

}  // namespace mm
