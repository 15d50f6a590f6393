// CarSpawning: a road's traffic. Now and then (a delay drawn from spawnChance) it makes a car
// from one of its templates, chosen evenly, sends it along the road in its direction and
// removes it after 25 s, when it is long off the road.
// Owns: the cars it made (children, destroyed after their time). Relies on: seeded
// randomness, game time, MoveObject.
#pragma once
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class GameObject;

class CarSpawning : public ComponentT<CarSpawning> {
 public:
  static constexpr float CAR_LIFETIME = 25.0f;
  float dir = 1;                  // +1 drives right, -1 left
  std::vector<GameObject*> cars;  // templates, kept inactive
  Vec2 spawnChance{4, 9};         // seconds between cars: min, max
  float carSpeed = 1;
  float clock = 0;

  void Start() override;
  void Update() override;
  void OnCloned(const CloneMap& _map) override;
  // The car made last (null before the first).
  GameObject* lastCar() const { return lastCar_; }
  const char* TypeName() const override { return "CarSpawning"; }

 private:
  float delay_ = 0;
  GameObject* lastCar_ = nullptr;
};

}  // namespace mm
