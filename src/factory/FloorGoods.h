// FloorGoods: the plain goods the floor makes for itself when no machine's item maker is in
// the scene (a floor under construction, the floor's own tests and benchmarks): an object with
// the good's picture, or its box while wrapped, at belt size. As soon as the merge machines'
// maker registers, it makes every good and this one steps aside.
// Owns: nothing (the goods belong to whoever holds them). Relies on: the belt ports, the
// engine's sprites.
#pragma once
#include "factory/BeltPorts.h"
#include "platform/scene/Component.h"

namespace mm {

class FloorGood : public ComponentT<FloorGood>, public BeltGood {
 public:
  int material = 0;
  int tier = 0;
  bool boxed = false;
  int GoodMaterial() const override { return material; }
  int GoodTier() const override { return tier; }
  GameObject* GoodObject() const override { return gameObject(); }
  const char* TypeName() const override { return "FloorGood"; }
};

class FloorGoodMaker : public ComponentT<FloorGoodMaker>, public GoodMaker {
 public:
  static constexpr float GOOD_SIZE = 0.4f;  // world units: one belt wide
  static constexpr int GOOD_ORDER = 8;      // over the belts, under the machines

  // Goods made so far, for tests and the state dump.
  int made = 0;

  BeltGood* MakeGood(int _material, int _tier, bool _boxed, Vec3 _position) override;
  void DestroyGood(BeltGood* _good) override;

  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "FloorGoodMaker"; }
};

}  // namespace mm
