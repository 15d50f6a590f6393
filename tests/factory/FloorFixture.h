// FloorTest: a CoreTest with a new save and the pieces of a production line on a bare scene:
// belts of any length laid along x, drills, plain stand-in goods, and a machine stand-in
// that takes goods from the extractor belt (or refuses them) and puts copies of its producing
// tiers on the shop belt. Frames are stepped with the one-owner check run after each of them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "factory/BeltPorts.h"
#include "factory/Extractor.h"
#include "factory/FloorInvariants.h"
#include "factory/FloorLinks.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "progression/PlayerStats.h"
#include "progression/ProductionLine.h"
#include "support/CoreFixture.h"
#include "support/StandInGoods.h"
#include "ui/UIMain.h"

namespace mm {

// Stands in for a merge machine: an intake with room for `capacity` goods (kept, so the
// one-owner check sees them as the machine's) and a producer of copies for the shop belt.
class MachineStandIn : public ComponentT<MachineStandIn>,
                       public MachineIntake,
                       public ProductionLine {
 public:
  int line = 0;
  int levelRequirement = 1;
  bool accepting = true;
  int capacity = 1000;
  std::vector<ObjectRef> taken;
  int offers = 0;
  // Producing tiers, in slot order, and the seconds between copies at production rate 1.
  std::vector<int> tiers;
  float secondsPerCopy = 4;
  float productionTime = 0;
  int copiesMade = 0;

  bool IntakeOpen() const override { return PlayerStats::playerLevel >= levelRequirement; }
  bool OfferGood(BeltGood* _good) override {
    ++offers;
    if (!accepting || !IntakeOpen() || static_cast<int>(taken.size()) >= capacity) return false;
    taken.emplace_back(_good->GoodObject());
    return true;
  }
  Vec3 IntakePoint() const override { return gameObject()->position(); }
  int LineLevelRequirement() const override { return levelRequirement; }
  int LineMachineLevel() const override { return 0; }
  void LineTiersInProduction(std::vector<int>& _out) const override {
    _out.insert(_out.end(), tiers.begin(), tiers.end());
  }
  int LineDirectBuyIndex() const override { return 0; }

  void Awake() override {
    BeltPorts::Of(*this).SetIntake(line, this);
    ProductionLine::Register(SceneContext::Of(*this), line, this);
  }
  void OnDestroy() override {
    BeltPorts::Of(*this).ClearIntake(line, this);
    ProductionLine::Unregister(SceneContext::Of(*this), line, this);
  }
  void Update() override {
    if (tiers.empty() || !IntakeOpen()) return;
    productionTime += Time::deltaTime() * PlayerStats::ReturnProductionRate();
    if (productionTime < secondsPerCopy) return;
    ShopBeltPort* belt = BeltPorts::Of(*this).ShopBelt(line);
    if (!belt || belt->IsBeltFull()) return;
    productionTime = 0;
    const int tier = tiers[static_cast<size_t>(copiesMade) % tiers.size()];
    belt->AttachItem(SceneContext::Of(*this).Find<GoodMaker>()->MakeGood(line, tier, false,
                                                                         gameObject()->position()));
    ++copiesMade;
  }
  void Held(std::vector<uint64_t>& _ids) const {
    for (const ObjectRef& r : taken)
      if (r.get()) _ids.push_back(r.id());
  }
  const char* TypeName() const override { return "MachineStandIn"; }
};

class FloorTest : public CoreTest {
 protected:
  FloorTest() {
    SaveData::FirstTimeSetup();
    Currency::LoadSaveData();
    scene_ = &engine().CreateScene("MainScene");
    ui = scene_->CreateObject("UIMain")->AddComponent<UIMain>();
    maker = scene_->CreateObject("Goods")->AddComponent<StandInGoodMaker>();
    SceneContext::Of(*scene_).Links<FloorLinks>().machineHeld.Connect(
        [](std::vector<uint64_t>& _ids) {
          AllMachinesHeld(_ids);
          return true;
        });
    machines_().clear();
  }
  ~FloorTest() override { machines_().clear(); }

  Scene& scene() { return *scene_; }

  // A belt of `_count` waypoints from `_from`, `_spacing` apart along +x. Scene values are set
  // before it wakes, as in the scene builder.
  Belt* AddBelt(BeltKind _kind, int _count, int _line = 0, Vec2 _from = {0, 0},
                float _spacing = 0.5f) {
    GameObject* o =
        scene_->CreateObject(_kind == BeltKind::ShopBelt ? "ShopBelt" : "ExtractorBelt");
    for (int i = 0; i < _count; ++i) {
      GameObject* w = scene_->CreateObject("Waypoint " + std::to_string(i), o);
      w->transform.localPosition = {_from.x + _spacing * static_cast<float>(i), _from.y, 0};
      w->AddComponent<BeltItem>();
    }
    o->SetActive(false);
    auto* belt = o->AddComponent<Belt>();
    belt->line = _line;
    belt->kind = _kind;
    o->SetActive(true);
    belt->CollectWaypoints();
    return belt;
  }

  Extractor* AddExtractor(Belt* _belt, int _line = 0, Vec3 _at = {-1, 1, 0}) {
    GameObject* o = scene_->CreateObject("Extractor" + std::to_string(_line));
    o->transform.localPosition = _at;
    o->SetActive(false);
    auto* e = o->AddComponent<Extractor>();
    e->machineID = _line;
    e->extractionBelt = _belt;
    e->boxedGoods = false;
    _belt->extractor = e;
    o->SetActive(true);
    return e;
  }

  MachineStandIn* AddMachine(int _line = 0, Vec3 _at = {6, 0, 0}) {
    GameObject* o = scene_->CreateObject("Machine" + std::to_string(_line));
    o->transform.localPosition = _at;
    o->SetActive(false);
    auto* m = o->AddComponent<MachineStandIn>();
    m->line = _line;
    o->SetActive(true);
    machines_().push_back(m);
    return m;
  }

  BeltGood* Good(int _material, int _tier, Vec3 _at = {}) {
    return maker->MakeGood(_material, _tier, false, _at);
  }

  // The waypoints that hold a good, head first.
  static std::vector<int> Occupied(const Belt* _belt) {
    std::vector<int> out;
    for (size_t i = 0; i < _belt->waypoints.size(); ++i)
      if (_belt->waypoints[i]->Holds()) out.push_back(static_cast<int>(i));
    return out;
  }

  // One frame of 1/30 s, then the one-owner check.
  void Frame(double _dt = 1.0 / 30.0) {
    engine().Frame(_dt);
    const std::string fault = FloorInvariants::Check(*scene_);
    ASSERT_TRUE(fault.empty()) << fault << " (frame " << Time::frameCount() << ")";
  }
  void Run(double _seconds) {
    const int frames = static_cast<int>(_seconds * 30.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  UIMain* ui = nullptr;
  StandInGoodMaker* maker = nullptr;

 private:
  static std::vector<MachineStandIn*>& machines_() {
    static std::vector<MachineStandIn*> list;
    return list;
  }
  static void AllMachinesHeld(std::vector<uint64_t>& _ids) {
    for (MachineStandIn* m : machines_())
      if (!m->destroyed()) m->Held(_ids);
  }
  Scene* scene_ = nullptr;
};

}  // namespace mm
