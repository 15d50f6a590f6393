// CarSpawning and MoveObject: traffic on the roads. See the headers.
#include "factory/CarSpawning.h"

#include <algorithm>

#include "factory/MoveObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace mm {

void MoveObject::Update() {
  gameObject()->transform.localPosition += moveAxis * (speed * Time::deltaTime());
}

void CarSpawning::Start() { delay_ = Random::Range(spawnChance.x, spawnChance.y); }

void CarSpawning::OnCloned(const CloneMap& _map) {
  for (auto*& c : cars) c = _map.Remap(c);
}

void CarSpawning::Update() {
  clock += Time::deltaTime();
  if (clock < delay_ || cars.empty()) return;
  clock = 0;
  delay_ = Random::Range(spawnChance.x, spawnChance.y);
  const int count = static_cast<int>(cars.size());
  // Range over ints excludes the top, so every template, the last one too, is drawn evenly.
  const int pick = std::min(count - 1, Random::Range(0, count));
  GameObject* model = cars[static_cast<size_t>(pick)];
  if (!model) return;
  GameObject* car = scene()->Instantiate(*model, gameObject());
  car->transform.localPosition = {0, 0, 0};
  car->transform.localScale = {-dir, 1, 1};
  car->SetActive(true);
  auto* move = car->GetComponent<MoveObject>();
  if (!move) move = car->AddComponent<MoveObject>();
  move->moveAxis = {dir, 0, 0};
  move->speed = carSpeed;
  scene()->Destroy(car, CAR_LIFETIME);
  lastCar_ = car;
}

}  // namespace mm
