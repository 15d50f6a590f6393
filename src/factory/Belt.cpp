// Belts: waypoints, hops, queueing, delivery, the catch-up filling and the prestige reset.
// See Belt.h.
#include "factory/Belt.h"

#include <algorithm>
#include <cmath>

#include "core/SceneContext.h"
#include "factory/Extractor.h"
#include "factory/FactoryShop.h"
#include "factory/GoodLook.h"
#include "factory/Inserter.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "progression/PlayerStats.h"
#include "progression/ProductionLine.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

void BeltItem::Put(BeltGood* _good) {
  beltItem = _good;
  GameObject* o = _good ? _good->GoodObject() : nullptr;
  beltItemRef = ObjectRef(o);
  goodlook::SetOrder(o, Belt::GOOD_ORDER);
}

namespace {
Vec3 Lerp(Vec3 _a, Vec3 _b, float _t) {
  _t = std::clamp(_t, 0.0f, 1.0f);
  return _a + (_b - _a) * _t;
}

// ceil(_seconds / _interval) goods, never more than the belt can show: an absence of weeks
// costs no more than one of minutes.
int GoodsFor(int _seconds, float _interval, int _cap) {
  if (_seconds <= 0 || !(_interval > 0)) return 0;
  const double count = std::ceil(static_cast<double>(_seconds) / static_cast<double>(_interval));
  return static_cast<int>(std::min<double>(count, _cap));
}
}  // namespace

void Belt::Awake() { BeltPorts::Of(*this).AddHolder(this); }

void Belt::OnDestroy() {
  BeltPorts::Of(*this).RemoveHolder(this);
  // The goods go with the belt that held them.
  PrestigeReset();
  if (kind == BeltKind::ShopBelt) BeltPorts::Of(*this).ClearShopBelt(line, this);
}

void Belt::OnCloned(const CloneMap& _map) {
  extractor = _map.Remap(extractor);
  inserter = _map.Remap(inserter);
  factoryShop = _map.Remap(factoryShop);
  waypoints.clear();
}

void Belt::CollectWaypoints() {
  waypoints.clear();
  for (const auto& child : gameObject()->children())
    if (auto* w = child->GetComponent<BeltItem>()) waypoints.push_back(w);
}

void Belt::Start() {
  CollectWaypoints();
  if (kind == BeltKind::ShopBelt) BeltPorts::Of(*this).SetShopBelt(line, this);
  // The shop belt's filling reads the machine's production slots, so it waits until every
  // component of the scene has started (the machines set up their boards in theirs): the
  // first fixed step comes after all of them.
  startFillPending_ = PlayerStats::secondsSinceLogin >= FILL_AFTER_SECONDS;
  for (size_t i = 0; i < waypoints.size(); ++i)
    waypoints[i]->gameObject()->transform.localPosition.z +=
        WAYPOINT_DEPTH_STEP * static_cast<float>(i);
}

bool Belt::TryAttachItem(BeltGood* _good) {
  if (!_good || waypoints.empty() || waypoints[0]->Holds()) return false;
  waypoints[0]->Put(_good);
  return true;
}

bool Belt::IsBeltFull() const {
  return !waitingAtHead_.empty() || (!waypoints.empty() && waypoints[0]->Holds());
}

void Belt::AttachItem(BeltGood* _good) {
  if (!_good) return;
  if (waitingAtHead_.empty() && TryAttachItem(_good)) return;
  waitingAtHead_.push_back({_good, ObjectRef(_good->GoodObject())});
}

void Belt::AdmitWaiting() {
  if (waitingAtHead_.empty() || waypoints.empty() || waypoints[0]->Holds()) return;
  waypoints[0]->Put(waitingAtHead_.front().good);
  waitingAtHead_.pop_front();
}

void Belt::FixedUpdate() {
  if (startFillPending_) {
    startFillPending_ = false;
    FillUpBelt();
  }
  AdmitWaiting();
  // From the end down to the head, so that each waypoint sees whether the one ahead of it
  // has just been freed or has started moving in this same step.
  for (int i = static_cast<int>(waypoints.size()) - 1; i >= 0; --i) {
    BeltItem* w = waypoints[i];
    const bool holds = w->Holds();
    if (w->isRunning && !holds) w->isRunning = false;
    if (holds && !w->isRunning) {
      w->isRunning = true;
      StartStep(i);
    }
  }
}

void Belt::StartStep(int _i) {
  BeltItem* w = waypoints[_i];
  if (_i == static_cast<int>(waypoints.size()) - 1) {
    Deliver(_i);
    w->isRunning = false;
    return;
  }
  BeltItem* next = waypoints[_i + 1];
  if (next->Holds() && !next->isMoving) {
    // Blocked: the good waits, and the step is tried again at the next fixed step.
    w->isMoving = false;
    w->isRunning = false;
    return;
  }
  w->isMoving = true;
  w->hopStart = w->gameObject()->position();
  w->hopEnd = next->gameObject()->position();
  w->hopSerial = nextSerial_++;
  w->elapsed = 0;
  // The first stretch of the hop happens within the fixed step itself.
  if (GameObject* o = w->beltItem->GoodObject()) o->SetPosition(w->hopStart);
  w->elapsed += Time::deltaTime() * PlayerStats::ReturnBeltRate();
}

void Belt::Update() {
  const float advance = Time::deltaTime() * PlayerStats::ReturnBeltRate();
  finishing_.clear();
  const int last = static_cast<int>(waypoints.size()) - 1;
  for (int i = 0; i < last; ++i) {
    BeltItem* w = waypoints[i];
    if (!w->isRunning) continue;
    if (w->elapsed >= BELT_BASE_RATE) {
      finishing_.push_back(i);
      continue;
    }
    if (w->Holds())
      if (GameObject* o = w->beltItem->GoodObject())
        o->SetPosition(Lerp(w->hopStart, w->hopEnd, w->elapsed / BELT_BASE_RATE));
    w->elapsed += advance;
  }
  if (finishing_.size() > 1)
    std::sort(finishing_.begin(), finishing_.end(), [this](int _a, int _b) {
      return waypoints[_a]->hopSerial < waypoints[_b]->hopSerial;
    });
  for (int i : finishing_) CompleteHop(i);
  AdmitWaiting();
}

void Belt::CompleteHop(int _i) {
  BeltItem* w = waypoints[_i];
  BeltItem* next = waypoints[_i + 1];
  if (!w->Holds()) {
    w->isRunning = false;
    return;
  }
  // The good ahead has not moved on yet (hops may finish in any order): this one waits at the
  // end of its hop, still running, and lands as soon as the waypoint is free. Nothing on a belt
  // is ever destroyed.
  if (next->Holds()) return;
  w->isRunning = false;
  // Not snapped to the waypoint: the next hop starts from there.
  next->beltItem = w->beltItem;
  next->beltItemRef = w->beltItemRef;
  w->Clear();
}

void Belt::Deliver(int _i) {
  BeltItem* w = waypoints[_i];
  if (OfferToReceiver(w->beltItem)) {
    w->Clear();
  } else {
    w->isMoving = false;
  }
}

bool Belt::OfferToReceiver(BeltGood* _good) {
  if (inserter) return inserter->CarryItem(_good);
  if (kind == BeltKind::ExtractorBelt) {
    MachineIntake* intake = BeltPorts::Of(*this).Intake(line);
    return intake && intake->OfferGood(_good);
  }
  FactoryShop* shop = factoryShop ? factoryShop : SceneContext::Of(*this).Find<FactoryShop>();
  return shop && shop->PassItem(_good);
}

void Belt::HeldGoods(std::vector<uint64_t>& _ids) const {
  for (const BeltItem* w : waypoints)
    if (w->Holds()) _ids.push_back(w->beltItemRef.id());
  for (const Waiting& g : waitingAtHead_) _ids.push_back(g.ref.id());
}

int Belt::CountGoods() const {
  int n = 0;
  for (const BeltItem* w : waypoints) n += w->Holds() ? 1 : 0;
  return n + static_cast<int>(waitingAtHead_.size());
}

std::string Belt::CheckInvariants() const {
  const std::string name = gameObject() ? gameObject()->name : std::string("belt");
  std::vector<uint64_t> ids;
  HeldGoods(ids);
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) != ids.end())
    return name + ": one good on two places";
  if (crushedGoods > 0) return name + ": a hop landed on a good and destroyed it";
  for (const Waiting& g : waitingAtHead_)
    if (!g.ref.get()) return name + ": a good waiting at the head is gone";
  for (size_t i = 0; i < waypoints.size(); ++i) {
    const BeltItem* w = waypoints[i];
    if (w->Holds() && !w->HoldsLiveGood()) return name + ": a waypoint holds a good that is gone";
    if (w->Holds() && w->beltItem->GoodObject() != w->beltItemRef.get())
      return name + ": a waypoint's good and its object disagree";
  }
  return {};
}

void Belt::DestroyGood(BeltGood* _good, const ObjectRef& _ref) {
  GameObject* o = _ref.get();
  if (!_good || !o) return;  // already gone: nothing to destroy
  if (GoodMaker* maker = SceneContext::Of(*this).Find<GoodMaker>())
    maker->DestroyGood(_good);
  else
    o->scene()->Destroy(o);
}

void Belt::PrestigeReset() {
  for (BeltItem* w : waypoints) {
    if (w->Holds()) DestroyGood(w->beltItem, w->beltItemRef);
    w->Clear();
    // Hops stop at once; the running marks go at the next fixed step as the rule of the
    // waypoint says, but nothing is left that a frame could move.
    w->isRunning = false;
    w->isMoving = false;
    w->elapsed = 0;
  }
  for (Waiting& g : waitingAtHead_) DestroyGood(g.good, g.ref);
  waitingAtHead_.clear();
}

void Belt::OnApplicationPause(bool _paused) {
  if (_paused || TutorialGuide::IsTutorialActive(*this, RESUME_BLOCKING_TUTORIAL)) return;
  StartCoroutine(ResumeFill());
}

Routine Belt::ResumeFill() {
  co_await WaitForSeconds{RESUME_FILL_DELAY};
  if (PlayerStats::secondsSinceLogin >= FILL_AFTER_SECONDS) FillUpBelt();
}

void Belt::FillUpBelt() {
  if (waypoints.empty()) CollectWaypoints();
  const int away = PlayerStats::secondsSinceLogin;
  if (kind == BeltKind::ExtractorBelt) {
    if (extractor && !extractor->ExtractorDisabled()) FillExtractorBelt(away);
    return;
  }
  FillShopBelt(away);
}

void Belt::FillExtractorBelt(int _seconds) {
  GoodMaker* maker = SceneContext::Of(*this).Find<GoodMaker>();
  if (!maker) return;
  const int W = static_cast<int>(waypoints.size());
  const int count =
      GoodsFor(_seconds, Extractor::EXTRACTOR_BASE_RATE / PlayerStats::ReturnExtractionRate(), W);
  for (int k = 0; k < count; ++k) {
    const int w = W - 1 - k;
    if (waypoints[w]->Holds()) continue;
    if (w == 0) return;
    if (waypoints[w - 1]->Holds()) continue;
    const Vec3 at = waypoints[w]->gameObject()->position();
    BeltGood* good =
        maker->MakeGood(extractor->machineID, extractor->GetItemTier(), extractor->boxedGoods, at);
    if (!good) return;
    if (GameObject* o = good->GoodObject()) o->SetPosition(at);
    waypoints[w]->Put(good);
    waypoints[w]->isMoving = false;
  }
}

void Belt::FillShopBelt(int _seconds) {
  ProductionLine* machine = ProductionLine::Get(SceneContext::Of(*this), line);
  GoodMaker* maker = SceneContext::Of(*this).Find<GoodMaker>();
  if (!machine || !maker || PlayerStats::playerLevel < machine->LineLevelRequirement()) return;
  std::vector<int> tiers;
  machine->LineTiersInProduction(tiers);
  // No producing slot: nothing would have come down the belt.
  if (tiers.empty()) return;
  const int W = static_cast<int>(waypoints.size());
  const int count = GoodsFor(_seconds, SHOP_FILL_INTERVAL / PlayerStats::ReturnProductionRate(), W);
  // The producing slots take turns, in slot order, one good each.
  size_t cursor = 0;
  for (int e = 0; e < count; ++e) {
    const int w = W - 1 - e;
    if (waypoints[w]->Holds()) continue;
    if (w == 0) return;
    if (waypoints[w - 1]->Holds()) continue;
    const Vec3 at = waypoints[w]->gameObject()->position();
    BeltGood* good = maker->MakeGood(line, tiers[cursor], false, at);
    if (!good) return;
    if (GameObject* o = good->GoodObject()) o->SetPosition(at);
    waypoints[w]->Put(good);
    waypoints[w]->isMoving = false;
    cursor = (cursor + 1) % tiers.size();
  }
}

}  // namespace mm
