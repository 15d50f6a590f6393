// The floor's own plain goods. See FloorGoods.h.
#include "factory/FloorGoods.h"

#include <string>

#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace mm {

void FloorGoodMaker::Awake() {
  // The machines' maker, when there is one, makes goods that the boards can hold.
  if (!BeltPorts::Maker()) BeltPorts::SetMaker(this);
}

void FloorGoodMaker::OnDestroy() { BeltPorts::ClearMaker(this); }

BeltGood* FloorGoodMaker::MakeGood(int _material, int _tier, bool _boxed, Vec3 _position) {
  const std::string m = std::to_string(_material), t = std::to_string(_tier);
  GameObject* o = scene()->CreateObject("Good - " + m + " - " + t);
  o->SetPosition(_position);
  auto* look = o->AddComponent<SpriteRenderer>();
  look->picture = _boxed ? "box/ordinary/" + m : "item/" + m + "/" + t;
  look->size = {GOOD_SIZE, GOOD_SIZE};
  look->sortingOrder = GOOD_ORDER;
  auto* good = o->AddComponent<FloorGood>();
  good->material = _material;
  good->tier = _tier;
  good->boxed = _boxed;
  ++made;
  return good;
}

void FloorGoodMaker::DestroyGood(BeltGood* _good) {
  if (GameObject* o = _good ? _good->GoodObject() : nullptr) o->scene()->Destroy(o);
}

}  // namespace mm
