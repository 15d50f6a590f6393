// ShopTest: a CoreTest with a new save and a main-scene skeleton for the selling end of the
// floor: the main interface (for the open-panel count), a factory shop with its eight looks,
// the store levels and goods that stand in for the merge machines' items. Every good records
// its own destruction, so a test sees a sale end with exactly one destroyed good.
#pragma once
#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/GameEvents.h"
#include "core/SaveData.h"
#include "factory/BeltPorts.h"
#include "factory/FactoryShop.h"
#include "factory/Inserter.h"
#include "factory/InserterUI.h"
#include "factory/StoreUpgrade.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/Scene.h"
#include "progression/PlayerStats.h"
#include "support/CoreFixture.h"
#include "ui/UIMain.h"

namespace mm {

// A good of the floor: a material, a tier and one picture.
class TestGood : public ComponentT<TestGood>, public BeltGood {
 public:
  int material = 0;
  int tier = 0;
  int GoodMaterial() const override { return material; }
  int GoodTier() const override { return tier; }
  GameObject* GoodObject() const override { return gameObject(); }
  const char* TypeName() const override { return "TestGood"; }
};

class ShopTest : public CoreTest {
 protected:
  ShopTest() {
    SaveData::FirstTimeSetup();
    Currency::LoadSaveData();
    scene_ = &engine().CreateScene("MainScene");
    ui = scene_->CreateObject("UIMain")->AddComponent<UIMain>();
    Listen(*scene_);
  }
  // Hears the notifications and the sales of `_scene` (each scene has its own events).
  void Listen(Scene& _scene) {
    GameEvents& events = GameEvents::Of(_scene);
    events.AddNotificationEvent(GameEvents::NotificationEvent::Of(this, &ShopTest::OnNotice));
    events.AddMoneyEarnedEvent(GameEvents::MoneyEarnedEvent::Of(this, &ShopTest::OnMoney));
  }

  Scene& scene() { return *scene_; }

  // The shop: child 0 holds the eight looks, as the main scene builds it.
  FactoryShop* AddShop(Vec3 _at = {0, 3, 0}) {
    GameObject* o = scene_->CreateObject("FactoryShop");
    o->transform.localPosition = _at;
    GameObject* looks = scene_->CreateObject("Looks", o);
    for (int k = 0; k < StoreUpgrade::LOOK_COUNT; ++k)
      scene_->CreateObject("Look " + std::to_string(k), looks)->AddComponent<SpriteRenderer>();
    return o->AddComponent<FactoryShop>();
  }

  StoreUpgrade* AddStore() {
    return scene_->CreateObject("StoreUpgrade")->AddComponent<StoreUpgrade>();
  }

  // A loading arm of line `_id` with its arm animation (first child) and attach point.
  Inserter* AddInserter(int _id, Vec3 _at = {1, 2, 0}) {
    GameObject* o = scene_->CreateObject("Inserter" + std::to_string(_id));
    o->transform.localPosition = _at;
    GameObject* arm = scene_->CreateObject("Arm", o);
    arm->AddComponent<SpriteRenderer>();
    auto* animator = arm->AddComponent<Animator>();
    animator->states.push_back({Inserter::FORWARD, {"a", "b"}, 0.48f, false});
    animator->states.push_back({Inserter::BACKWARD, {"b", "a"}, 0.48f, false});
    GameObject* attach = scene_->CreateObject("Attach", o);
    o->SetActive(false);  // scene values first, then it wakes
    auto* inserter = o->AddComponent<Inserter>();
    inserter->id = _id;
    inserter->laneType = static_cast<LaneType>(_id);
    inserter->basePrice = Balancing::GetInserterBasePrice(_id);
    inserter->priceSlope = Balancing::GetInserterPriceSlope(_id);
    inserter->itemAttachPoint = attach;
    o->SetActive(true);
    return inserter;
  }

  TestGood* MakeGood(int _material, int _tier, Vec3 _at = {0, 0, 0}) {
    GameObject* o = scene_->CreateObject("Good");
    o->transform.localPosition = _at;
    auto* picture = scene_->CreateObject("Picture", o)->AddComponent<SpriteRenderer>();
    picture->sortingOrder = 50;
    auto* good = o->AddComponent<TestGood>();
    good->material = _material;
    good->tier = _tier;
    return good;
  }

  // The frame is run, so objects handed to Destroy are gone afterwards.
  bool Gone(uint64_t _objectId) {
    engine().Frame(0);
    return scene_->FindById(_objectId) == nullptr;
  }

  void OnNotice(Notification _n) { notices.push_back(_n.message); }
  void OnMoney(int _machine, double _value) { earned.push_back({_machine, _value}); }

  UIMain* ui = nullptr;
  std::vector<std::string> notices;
  struct Earned {
    int machine;
    double value;
  };
  std::vector<Earned> earned;

 private:
  Scene* scene_ = nullptr;
};

}  // namespace mm
