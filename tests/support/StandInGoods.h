// StandInGoods: a test helper. Plain goods for floor tests that run without the merge
// machines: an object with the good's picture (or its box while wrapped) at belt size, made
// and destroyed through the belt ports' good maker. The main scene never uses it; there the
// machines' index makes every good.
// Owns: nothing (the goods belong to whoever holds them). Relies on: the belt ports, the
// engine's sprites.
#pragma once
#include <string>

#include "core/SceneContext.h"
#include "factory/BeltPorts.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace mm {

class StandInGood : public ComponentT<StandInGood>, public BeltGood {
 public:
  int material = 0;
  int tier = 0;
  bool boxed = false;
  int GoodMaterial() const override { return material; }
  int GoodTier() const override { return tier; }
  GameObject* GoodObject() const override { return gameObject(); }
  const char* TypeName() const override { return "StandInGood"; }
};

class StandInGoodMaker : public ComponentT<StandInGoodMaker>, public GoodMaker {
 public:
  static constexpr float GOOD_SIZE = 0.4f;  // world units: one belt wide
  static constexpr int GOOD_ORDER = 8;      // over the belts, under the machines

  // Goods made so far.
  int made = 0;

  BeltGood* MakeGood(int _material, int _tier, bool _boxed, Vec3 _position) override {
    const std::string m = std::to_string(_material), t = std::to_string(_tier);
    GameObject* o = scene()->CreateObject("Good - " + m + " - " + t);
    o->SetPosition(_position);
    auto* look = o->AddComponent<SpriteRenderer>();
    look->picture = _boxed ? "box/ordinary/" + m : "item/" + m + "/" + t;
    look->size = {GOOD_SIZE, GOOD_SIZE};
    look->sortingOrder = GOOD_ORDER;
    auto* good = o->AddComponent<StandInGood>();
    good->material = _material;
    good->tier = _tier;
    good->boxed = _boxed;
    ++made;
    return good;
  }
  void DestroyGood(BeltGood* _good) override {
    if (GameObject* o = _good ? _good->GoodObject() : nullptr) o->scene()->Destroy(o);
  }

  // A machines' maker already in the scene keeps making the goods.
  void Awake() override {
    SceneContext& context = SceneContext::Of(*this);
    if (!context.Find<GoodMaker>()) context.Provide<GoodMaker>(this);
  }
  void OnDestroy() override { SceneContext::Of(*this).Withdraw<GoodMaker>(this); }
  const char* TypeName() const override { return "StandInGoodMaker"; }
};

}  // namespace mm
