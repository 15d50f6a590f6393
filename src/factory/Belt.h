// Belt: a conveyor of one production line, a fixed chain of waypoints (its children, head
// first) along which goods hop one waypoint per 1 / belt rate seconds. The extractor belt
// takes the drill's goods to the line's merge machine; the shop belt takes the machine's
// copies to the loading arm (or straight to the shop). Goods queue behind a good that cannot
// move on; a producer stops while the head is taken. After an absence the belt is pre-filled
// with what would have piled up on it, bounded by its length.
//
// The hops are the belt's own little state machine rather than one timed routine per hop:
// every fixed step starts the hops that can start (end first, as the queue moves from the
// front), every frame advances them at the belt rate of that frame, and hops that finish in the
// same frame are applied in the order they started, so a row of goods moving in step never
// lands on itself.
// Owns: the goods on its waypoints and those waiting at its head.
// Relies on: BeltGood, the belt ports (the machine intake), the good maker and the shop found
// through the scene context, Extractor,
// Inserter, FactoryShop, PlayerStats (belt, extraction and production rates, the time away),
// TutorialGuide, the production-line directory.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "core/GameConstants.h"
#include "factory/BeltPorts.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "tutorial/TutorialIds.h"

namespace mm {

class Extractor;
class Inserter;
class FactoryShop;

// One waypoint of a belt and the hop of the good on it.
class BeltItem : public ComponentT<BeltItem> {
 public:
  // The good on this waypoint; the waypoint owns it until it moves on or is handed over.
  BeltGood* beltItem = nullptr;
  ObjectRef beltItemRef;
  // Set when the good here starts a hop; cleared when it finds the next waypoint blocked or the
  // receiver refuses it. Only meaningful while the waypoint holds a good.
  bool isMoving = false;
  // A hop (or a delivery attempt) of this waypoint is under way.
  bool isRunning = false;

  // The hop in progress: from this waypoint toward the next.
  float elapsed = 0;  // 0 .. 1 of one hop
  Vec3 hopStart;
  Vec3 hopEnd;
  uint64_t hopSerial = 0;  // start order

  // Holds a good. Goods leave a waypoint only through the belt, so the pointer is trusted
  // here; the invariant check proves that it still names a live object.
  bool Holds() const { return beltItem != nullptr; }
  bool HoldsLiveGood() const { return beltItem && beltItemRef.get(); }
  void Clear() {
    beltItem = nullptr;
    beltItemRef = ObjectRef();
  }
  // Takes the good onto this waypoint and draws it at the floor's order.
  void Put(BeltGood* _good);
  const char* TypeName() const override { return "BeltItem"; }
};

enum class BeltKind { ExtractorBelt = 0, ShopBelt = 1 };

class Belt : public ComponentT<Belt>, public ShopBeltPort, public GoodHolder {
 public:
  static constexpr float BELT_BASE_RATE = GameConstants::BELT_BASE_RATE;  // one hop, rate 1
  static constexpr int FILL_AFTER_SECONDS = 30;
  static constexpr float RESUME_FILL_DELAY = 0.1f;
  static constexpr float SHOP_FILL_INTERVAL = 5.0f;  // production seconds per good
  static constexpr int RESUME_BLOCKING_TUTORIAL = tutorial::INTRO;
  static constexpr float WAYPOINT_DEPTH_STEP = -0.01f;
  // Goods on the floor draw over the belts (5) and under the buildings (10 and up), so a good
  // slips under the machine it enters and comes out from under the one that made it.
  static constexpr int GOOD_ORDER = 8;

  // Scene values.
  int line = 0;  // the material index of the line
  BeltKind kind = BeltKind::ExtractorBelt;
  Extractor* extractor = nullptr;      // extractor belt only
  Inserter* inserter = nullptr;        // optional: the end hands goods to it
  FactoryShop* factoryShop = nullptr;  // shop belt only; empty: the shop's instance

  std::vector<BeltItem*> waypoints;  // collected from the children at start-up

  // Puts a good on the head: false (nothing changes) when there are no waypoints or the head
  // is taken.
  bool TryAttachItem(BeltGood* _good);
  // ShopBeltPort: the head is taken, or goods wait for it.
  bool IsBeltFull() const override;
  // ShopBeltPort: the belt takes the good; when the head is taken it waits there, in arrival
  // order, and enters as soon as the head is free.
  void AttachItem(BeltGood* _good) override;
  // GoodHolder
  void HeldGoods(std::vector<uint64_t>& _ids) const override;

  // The catch-up filling after an absence of `secondsSinceLogin`.
  void FillUpBelt();
  // Every hop stops and every good on the belt is destroyed.
  void PrestigeReset();

  // Goods on the waypoints, and waiting at the head.
  int CountGoods() const;
  int WaitingAtHead() const { return static_cast<int>(waitingAtHead_.size()); }
  // Goods destroyed by a hop that landed on an occupied waypoint; always 0 in a sound run.
  int crushedGoods = 0;
  // Internal consistency: empty when sound, otherwise what is wrong.
  std::string CheckInvariants() const;
  // Collects the waypoints from the children (also done at start-up).
  void CollectWaypoints();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool _paused) override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "Belt"; }

 private:
  void StartStep(int _i);
  void Deliver(int _i);
  void CompleteHop(int _i);
  bool OfferToReceiver(BeltGood* _good);
  void AdmitWaiting();
  void FillExtractorBelt(int _seconds);
  void FillShopBelt(int _seconds);
  void DestroyGood(BeltGood* _good, const ObjectRef& _ref);
  Routine ResumeFill();

  struct Waiting {
    BeltGood* good;
    ObjectRef ref;
  };
  std::deque<Waiting> waitingAtHead_;
  bool startFillPending_ = false;
  std::vector<int> finishing_;  // reused every frame
  uint64_t nextSerial_ = 0;
};

}  // namespace mm
