// Belt stand-ins for the machines' tests and benchmarks. See BeltStandIn.h.
#include "factory/BeltStandIn.h"

#include "core/Currency.h"
#include "core/GameEvents.h"
#include "core/SaleValue.h"
#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "progression/PlayerStats.h"

namespace mm {

// ---------------------------------------------------------------- feeder

void BeltStandIn::Awake() { BeltPorts::Of(*this).AddHolder(this); }

void BeltStandIn::OnDestroy() {
  BeltPorts::Of(*this).RemoveHolder(this);
  // The waiting good goes with the belt that held it.
  if (waitingRef_.get())
    if (GoodMaker* maker = SceneContext::Of(*this).Find<GoodMaker>()) maker->DestroyGood(waiting_);
  waiting_ = nullptr;
}

BeltGood* BeltStandIn::Waiting() const { return waitingRef_.get() ? waiting_ : nullptr; }

void BeltStandIn::HeldGoods(std::vector<uint64_t>& _ids) const {
  if (Waiting()) _ids.push_back(waitingRef_.id());
}

void BeltStandIn::Update() {
  MachineIntake* intake = BeltPorts::Of(*this).Intake(line);
  if (!intake || !intake->IntakeOpen()) return;
  if (!Waiting()) {
    waiting_ = nullptr;
    counter += Time::deltaTime() * PlayerStats::ReturnExtractionRate();
    if (counter < secondsPerGood) return;
    GoodMaker* maker = SceneContext::Of(*this).Find<GoodMaker>();
    if (!maker) return;
    counter = 0;
    waiting_ = maker->MakeGood(line, tier, boxed, intake->IntakePoint());
    if (!waiting_) return;
    waitingRef_ = ObjectRef(waiting_->GoodObject());
    waiting_->GoodObject()->transform.localScale = Vec3::One();
    if (GameObject* layer = waiting_->GoodObject()->GetChild(0))
      layer->transform.localScale = Vec3::One() * WAITING_SIZE;
  }
  // The machine owns the good from the moment it takes it.
  if (intake->OfferGood(waiting_)) {
    waiting_ = nullptr;
    waitingRef_ = ObjectRef();
  }
}

// ---------------------------------------------------------------- shop belt

void ShopBeltStandIn::Awake() { BeltPorts::Of(*this).SetShopBelt(line, this); }

void ShopBeltStandIn::OnDestroy() { BeltPorts::Of(*this).ClearShopBelt(line, this); }

void ShopBeltStandIn::AttachItem(BeltGood* _good) {
  if (!_good) return;
  const double value = GoodSaleValue(_good->GoodMaterial(), _good->GoodTier(),
                                     PlayerStats::ReturnEarningMult(), 1.0f);
  // Paid and destroyed in one go: the good cannot be sold a second time.
  if (GoodMaker* maker = SceneContext::Of(*this).Find<GoodMaker>())
    maker->DestroyGood(_good);
  else if (GameObject* o = _good->GoodObject())
    o->scene()->Destroy(o);
  Currency::AddCurrency(CurrencyType::Money, value);
  paid += value;
  ++goodsSold;
  GameEvents::Of(*this).MoneyEarnedEventTrigger(line, value);
}

}  // namespace mm
