// Belt stand-ins: test and benchmark helpers, not used by the game. They play the belts' part
// for the merge machines' own tests and benchmarks, which run the machines without a floor:
// BeltStandIn feeds one line's machine — at the extractor's pace it asks for a new good, waits
// with it at the machine's intake and offers it every frame until the machine takes it — and
// ShopBeltStandIn takes the copies a machine produces, pays each one's sale price times the
// earning multiplier in cash, once, and destroys it. Both go through the belt ports as the real
// belts do. They live here rather than under tests/ because the benchmarks build from src/.
// Owns: the good waiting at the intake (feeder). Relies on: the belt ports, the good maker (in
// the scene context), PlayerStats (the extraction rate, the earning multiplier), SaleValue,
// Currency, the event bus.
#pragma once
#include <cstdint>
#include <vector>

#include "core/GameConstants.h"
#include "factory/BeltPorts.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace mm {

class BeltStandIn : public ComponentT<BeltStandIn>, public GoodHolder {
 public:
  static constexpr float WAITING_SIZE = 0.08f;  // a good waiting on the belt's end

  int line = 0;
  int tier = 0;
  bool boxed = false;
  float secondsPerGood = GameConstants::EXTRACTOR_BASE_RATE;  // at extraction rate 1
  float counter = 0;

  // The good waiting at the intake, or nullptr.
  BeltGood* Waiting() const;
  void HeldGoods(std::vector<uint64_t>& _ids) const override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "BeltStandIn"; }

 private:
  BeltGood* waiting_ = nullptr;
  ObjectRef waitingRef_;
};

class ShopBeltStandIn : public ComponentT<ShopBeltStandIn>, public ShopBeltPort {
 public:
  int line = 0;
  // Cash paid so far, for the state dump and tests.
  double paid = 0;
  int goodsSold = 0;

  bool IsBeltFull() const override { return false; }
  void AttachItem(BeltGood* _good) override;

  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "ShopBeltStandIn"; }
};

}  // namespace mm
