// The loading arm: carrying, the two swings, the sale, upgrades and the tap. See Inserter.h.
#include "factory/Inserter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Balancing.h"
#include "core/DesignEvents.h"
#include "core/GameConstants.h"
#include "core/GameEvents.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/BeltPorts.h"
#include "factory/Extractor.h"
#include "factory/FactoryShop.h"
#include "factory/FloorLinks.h"
#include "factory/FloorServices.h"
#include "factory/GoodLook.h"
#include "factory/InserterUI.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "progression/PlayerStats.h"
#include "progression/ProductionLine.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

// Runs the loading arm as a cycle driven by Update. CarryItem takes a good and blocks the arm
// through isFree; Update counts the forward swing until currSpeed is reached, then Unload hands
// the good to the shop and starts the back swing, at whose end the arm is free again. Upgrade and
// PrestigeReset write the level to the save and CarryItem reads it back with the next good, so the
// field and the save must change together.
std::string Inserter::SaveKey(int _id) { return "inserter_" + std::to_string(_id); }

// The clamp keeps a damaged or missing save value from giving a negative level or one past the
// cap.
int Inserter::LoadLevel(int _id) {
  return std::clamp(SaveData::SaveGetInt(SaveKey(_id)), 0, MAX_LEVEL);
}

void Inserter::Awake() {
  // A stand-by level until Start reads the saved one.
  level = 1;
  GameObject* first = gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
  if (first && !armAnimation) armAnimation = first->GetComponent<Animator>();
  BeltPorts::Of(*this).AddHolder(this);
}

void Inserter::OnDestroy() { BeltPorts::Of(*this).RemoveHolder(this); }

// Tests the reference and not the object, so a good destroyed elsewhere stays listed until Update
// lets go of it.
void Inserter::HeldGoods(std::vector<uint64_t>& _ids) const {
  if (!inserterItem.empty()) _ids.push_back(inserterItem.objectId());
}

void Inserter::Start() {
  level = LoadLevel(id);
  GetCurrentPrice();
  if (armAnimation) {
    armAnimation->speed = ArmSpeed();
    armAnimation->Play(BACKWARD);  // at rest, lying over the belt end
  }
  PlaceAttachPoint(0);
}

// At level 20 and an inserter rate of 1 this is 1.5 + 0.025 x 20 = 2.0.
float Inserter::ArmSpeed() const {
  return (BASE_ARM_SPEED + ARM_SPEED_PER_LEVEL * static_cast<float>(level)) *
         PlayerStats::ReturnInserterRate();
}

// The timers are left alone: in mid-swing the elapsed seconds count against the new length, so the
// arm jumps slightly ahead when the speed rises.
void Inserter::SetArmSpeed() {
  const float speed = ArmSpeed();
  if (armAnimation) armAnimation->speed = speed;
  // currSpeed is a duration in seconds, not a speed: arm speed 2.0 gives 4.166667 / 2.0, about
  // 2.08 seconds a swing.
  currSpeed = SWING_LENGTH / speed;
}

FactoryShop* Inserter::Shop() const {
  return factoryShop ? factoryShop : SceneContext::Of(*this).Find<FactoryShop>();
}

InserterState Inserter::State() const {
  // The good is asked about first, because isFree is false on both swings and cannot tell them
  // apart.
  if (!inserterItem.empty()) return InserterState::Forward;
  if (!isFree) return InserterState::Backward;
  return InserterState::Free;
}

bool Inserter::CarryItem(BeltGood* _item) {
  // On false nothing has been touched and the good stays with the caller.
  if (!isFree || !_item) return false;
  level = LoadLevel(id);
  inserterItem = _item;
  if (GameObject* object = _item->GoodObject()) {
    GameObject* holder = itemAttachPoint ? itemAttachPoint : gameObject();
    object->SetParent(holder, false);
    // Without its old offset the good sits exactly on the attach point and follows its path.
    object->transform.localPosition = Vec3{0, 0, 0};
    goodlook::SetOrder(object, CARRY_ORDER);
  }
  isFree = false;
  itemMoving = false;
  counter = 0;
  SetArmSpeed();
  if (armAnimation) armAnimation->Play(FORWARD);
  PlaceAttachPoint(0);
  return true;
}

void Inserter::Update() {
  if (swingingBack_) {
    // The back swing: free again once it has lasted one swing.
    backCounter_ += Time::deltaTime();
    // Runs the path in reverse: 0.5 seconds into a back swing of 2 seconds gives 0.75, and the end
    // gives 0.
    PlaceAttachPoint(1.0f - std::min(backCounter_ / currSpeed, 1.0f));
    if (backCounter_ >= currSpeed) {
      swingingBack_ = false;
      backCounter_ = 0;
      isFree = true;
    }
    return;
  }
  if (!inserterItem.empty() && !inserterItem.get()) {
    // Destroyed by someone else (a scene change, a reset): nothing is left to sell, and the
    // arm must not touch it again.
    inserterItem.reset();
    itemMoving = false;
    counter = 0;
    // The arm still swings back after losing its good; this is also what sets isFree again,
    // without which it would take no more goods.
    swingingBack_ = true;
    backCounter_ = 0;
    if (armAnimation) armAnimation->Play(BACKWARD);
    return;
  }
  if (BeltGood* good = inserterItem.get()) {
    if (GameObject* object = good->GoodObject()) {
      Vec3 p = object->position();
      p.z += CARRY_DEPTH_STEP;
      object->SetPosition(p);
    }
    itemMoving = true;
  } else if (!itemMoving) {
    // Nothing carried and no swing under way: the arm waits for CarryItem.
    return;
  }
  counter += Time::deltaTime();
  PlaceAttachPoint(std::min(counter / currSpeed, 1.0f));
  if (counter >= currSpeed) {
    counter = 0;
    Unload();
  }
}

void Inserter::Unload() {
  FactoryShop* shop = Shop();
  // Without a shop the good stays on the arm; the next attempt comes one swing later.
  if (!shop) return;
  BeltGood* item = inserterItem.get();
  // The arm lets go before the sale, since the shop destroys the good within PassItem and the arm
  // must no longer count as its holder.
  inserterItem.reset();
  itemMoving = false;
  if (item) shop->PassItem(item);
  // Speed is worked out anew for the way back, so a changed rate takes effect here and not only
  // with the next good.
  SetArmSpeed();
  if (armAnimation) armAnimation->Play(BACKWARD);
  swingingBack_ = true;
  backCounter_ = 0;
}

void Inserter::PlaceAttachPoint(float _t) {
  if (!itemAttachPoint) return;
  // Over the top from the pick-up point (t = 0) to the set-down point (t = 1), as the arm's
  // pictures swing: a half ellipse through the two points.
  const Vec2 centre{(pickUpPoint.x + setDownPoint.x) * 0.5f,
                    (pickUpPoint.y + setDownPoint.y) * 0.5f};
  const float radius = (setDownPoint.x - pickUpPoint.x) * 0.5f;
  // The angle falls from pi to 0 as t rises. With the default points the x radius is 0.45: t = 0
  // lies at x = -0.45, t = 0.5 at x = 0 and 0.36 above the ends, t = 1 at x = 0.45.
  const float angle = std::numbers::pi_v<float> * (1.0f - std::clamp(_t, 0.0f, 1.0f));
  const float z = itemAttachPoint->transform.localPosition.z;
  // The absolute radius keeps the arc above the points even when the set-down point lies to the
  // left of the pick-up point.
  itemAttachPoint->transform.localPosition = {centre.x + radius * std::cos(angle),
                                              centre.y + std::fabs(radius) * 0.8f * std::sin(angle),
                                              z};
}

double Inserter::GetCurrentPrice() {
  const bool armLesson =
      SceneContext::Of(*this).Find<TutorialGuide>() &&
      SceneContext::Of(*this).Find<TutorialGuide>()->isTutorialActive &&
      SceneContext::Of(*this).Find<TutorialGuide>()->tutorialID == ARM_LESSON_TUTORIAL;
  if (armLesson) {
    currPrice = 0;
  } else {
    // With the default 400 and slope 1.12, level 1 costs 400, level 2 costs 448, and level 0, an
    // arm with nothing saved, about 357.
    const float growth = std::pow(priceSlope, static_cast<float>(level - 1));
    currPrice = basePrice * static_cast<double>(growth);
  }
  return currPrice;
}

void Inserter::Upgrade() {
  if (AtMaxLevel()) return;
  level += 1;
  if (level == 10 || level == 50 || level == 100)
    SendDesignEvent("Progression:" + GameConstants::ReturnMaterialName(id) + "InserterLevel " +
                        std::to_string(level),
                    1);
  // Saved before the tutorial event and the panel run, so whatever they read is already the new
  // level; SaveGame at the end writes it out.
  SaveData::SaveSet(SaveKey(id), level);
  GetCurrentPrice();
  if (TutorialGuide::IsTutorialActive(*this, -1)) {
    GameEvents::Of(*this).TutorialEventTrigger();
    if (InserterUI* ui = inserterUI ? inserterUI : SceneContext::Of(*this).Find<InserterUI>())
      ui->CloseInserterUI();
  }
  // A swing under way speeds up at once.
  SetArmSpeed();
  SaveData::SaveGame();
}

void Inserter::PrestigeReset() {
  level = 1;
  SaveData::SaveSet(SaveKey(id), 1);
  GetCurrentPrice();
  SetArmSpeed();
}

int Inserter::LevelRequirement() const {
  // The registered line's own requirement wins; the balancing table answers only when no line is
  // registered for this id.
  if (const ProductionLine* line = ProductionLine::Get(SceneContext::Of(*this), id))
    return line->LineLevelRequirement();
  return Balancing::GetMachineLevelRequirement(id);
}

bool Inserter::LineUnlocked() const { return PlayerStats::playerLevel >= LevelRequirement(); }

void Inserter::OnMouseUpAsButton() {
  // Only the arm of the lesson asks the tutorial under its own number; the others ask as -1.
  const int component = id == TUTORIAL_INSERTER ? TUTORIAL_INSERTER : -1;
  if (TutorialGuide::IsTutorialComponentDisabled(*this, component) || floor::IsAnyInterfaceOpen())
    return;
  if (!LineUnlocked()) {
    floor::Notify("Unlocked at level " + std::to_string(LevelRequirement()));
    return;
  }
  // The end of a drag across the world is no tap.
  if (SceneContext::Of(*this).Links<FloorLinks>().worldScrolling()) return;
  InserterUI* ui = inserterUI ? inserterUI : SceneContext::Of(*this).Find<InserterUI>();
  if (!ui) return;
  ui->OpenInserterMenu(this);
  if (TutorialGuide::IsTutorialActive(*this, -1)) GameEvents::Of(*this).TutorialEventTrigger();
}

void Inserter::OnCloned(const CloneMap& _map) {
  factoryShop = _map.Remap(factoryShop);
  inserterUI = _map.Remap(inserterUI);
  itemAttachPoint = _map.Remap(itemAttachPoint);
  armAnimation = _map.Remap(armAnimation);
  // A copy starts without a good, as two arms holding the same one would break the one-owner rule.
  inserterItem.reset();
}

}  // namespace mm
