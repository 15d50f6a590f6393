// The mining drill: mining, tiers, the flight to the belt, levels and the tap. See Extractor.h.
#include "factory/Extractor.h"

#include <algorithm>

#include "core/Balancing.h"
#include "core/DesignEvents.h"
#include "core/GameConstants.h"
#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "factory/FloorLinks.h"
#include "factory/FloorServices.h"
#include "factory/GoodLook.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "progression/PlayerStats.h"
#include "progression/ProductionLine.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

// Runs one mining drill, from digging a good to handing it to the belt. Update adds up time at the
// extraction rate, and each full count makes a good that flies to the belt's head and stays in
// `flights` until the belt accepts it. The saved drill level sets the goods' tier, while the
// player's level decides whether the drill works at all. A tap opens the upgrade panel, or names
// the level needed.
MM_LINK_TABLE(FloorLinks);

// The cap is the level at which the last item's tier is certain: with 3 items it is 2 *
// LEVELS_PER_TIER, giving base tier 2 and no remainder to roll for a tier 3.
int Extractor::MaxExtractorLevel() {
  return LEVELS_PER_TIER * static_cast<int>(ItemData::ironItems.size()) - LEVELS_PER_TIER;
}

std::string Extractor::SaveKey(int _machineID) {
  return "extractor_" + std::to_string(_machineID) + "_level";
}

int Extractor::LoadLevel(int _machineID) {
  const std::string key = SaveKey(_machineID);
  if (!PlayerPrefs::HasKey(key)) return MISSING_LEVEL;
  // The inner max keeps the clamp's bounds in order when the item table is empty and the cap would
  // be negative.
  return std::clamp(SaveData::SaveGetInt(key), 0, std::max(0, MaxExtractorLevel()));
}

void Extractor::Awake() { BeltPorts::Of(*this).AddHolder(this); }

void Extractor::OnDestroy() {
  BeltPorts::Of(*this).RemoveHolder(this);
  // Goods still in flight go with the drill that made them.
  for (Flight& f : flights)
    if (GameObject* o = f.ref.get()) {
      if (GoodMaker* maker = SceneContext::Of(*this).Find<GoodMaker>())
        maker->DestroyGood(f.good);
      else
        o->scene()->Destroy(o);
    }
  flights.clear();
}

void Extractor::OnCloned(const CloneMap& _map) {
  extractionPoint = _map.Remap(extractionPoint);
  builtLook = _map.Remap(builtLook);
  lockedLook = _map.Remap(lockedLook);
  extractionBelt = _map.Remap(extractionBelt);
  workingAnimation = _map.Remap(workingAnimation);
  // The copied entries point at the original drill's goods; keeping them would have two drills
  // carrying the same good.
  flights.clear();
}

void Extractor::Start() {
  UpdateData(0);
  if (ProductionLine* machine = ProductionLine::Get(SceneContext::Of(*this), machineID))
    levelRequirement = machine->LineLevelRequirement();
  else
    levelRequirement = Balancing::GetMachineLevelRequirement(machineID);
}

// Starts from the saved level, not the one in memory, so a level must be saved before this call or
// it is lost. With 0 it only reloads and writes nothing.
void Extractor::UpdateData(int _levelsUpgraded) {
  extractorLevel = LoadLevel(machineID);
  if (_levelsUpgraded == 0) return;
  const int top = std::max(0, MaxExtractorLevel());
  // Added in 64 bits so that a huge upgrade cannot overflow before the clamp.
  const long long raised = static_cast<long long>(extractorLevel) + _levelsUpgraded;
  extractorLevel = static_cast<int>(std::clamp<long long>(raised, 0, top));
  if (extractorLevel > 0 && extractorLevel <= 10 * LEVELS_PER_TIER &&
      extractorLevel % LEVELS_PER_TIER == 0)
    SendDesignEvent("Progression:" + GameConstants::ReturnMaterialName(machineID) +
                        "ExctractorLevel " + std::to_string(extractorLevel),
                    1);
  SaveData::SaveSet(SaveKey(machineID), extractorLevel);
}

bool Extractor::ExtractorDisabled() const { return PlayerStats::playerLevel < levelRequirement; }

int Extractor::GetBaseItemTier() const { return extractorLevel / LEVELS_PER_TIER; }

// Levels past the last full tier are the percentage chance of the next one: 5 levels past tier 2
// give tier 3 for about 5 goods in 100, otherwise tier 2. Each call rolls anew.
int Extractor::GetItemTier() const {
  const int base = GetBaseItemTier();
  const int chance = extractorLevel - LEVELS_PER_TIER * base;
  return Random::Range(0, 100) < chance ? base + 1 : base;
}

void Extractor::PrestigeReset() {
  extractorLevel = 1;
  // Saved before UpdateData, which reads the level back from the save and would otherwise restore
  // the old one.
  SaveData::SaveSet(SaveKey(machineID), 1);
  UpdateData(0);
}

// Falls back from the set point to the belt's first waypoint, then to the drill itself, so a
// flight has a target even without a belt.
Vec3 Extractor::HeadPosition() const {
  if (extractionPoint) return extractionPoint->position();
  if (extractionBelt && !extractionBelt->waypoints.empty())
    return extractionBelt->waypoints[0]->gameObject()->position();
  return gameObject()->position();
}

void Extractor::GenerateNewItem() {
  GoodMaker* maker = SceneContext::Of(*this).Find<GoodMaker>();
  if (!maker) return;
  const Vec3 from = gameObject()->position();
  BeltGood* good = maker->MakeGood(machineID, GetItemTier(), boxedGoods, from);
  if (!good) return;
  goodlook::SetOrder(good->GoodObject(), Belt::GOOD_ORDER);
  // The object reference is kept beside the good so that Fly can tell when the object has been
  // destroyed.
  flights.push_back({good, ObjectRef(good->GoodObject()), from, 0});
}

void Extractor::ShowLook(bool _locked) {
  lookShown_ = _locked ? 1 : 0;
  if (builtLook) builtLook->SetActive(!_locked);
  if (lockedLook) lockedLook->SetActive(_locked);
}

void Extractor::Update() {
  // Goods already in the air land whatever happens to the drill meanwhile.
  if (!flights.empty()) Fly();
  const bool locked = ExtractorDisabled();
  // The site becomes a drill the moment the player level opens the line.
  if (lookShown_ != (locked ? 1 : 0)) ShowLook(locked);
  if (locked || TutorialGuide::IsTutorialActive(*this, -1)) return;
  // A full belt stops the count without clearing it, so mining resumes from where it stood.
  if (!extractionBelt || extractionBelt->IsBeltFull()) {
    if (workingAnimation) workingAnimation->speed = 0;
    return;
  }
  if (workingAnimation) workingAnimation->speed = PlayerStats::ReturnAnimationRate();
  // At a rate of 1, EXTRACTOR_BASE_RATE is the seconds per good; at a rate of 2 a good takes half
  // as long.
  counter += Time::deltaTime() * PlayerStats::ReturnExtractionRate();
  if (counter >= EXTRACTOR_BASE_RATE) {
    // Time beyond the threshold is dropped, so one frame makes at most one good.
    counter = 0;
    GenerateNewItem();
  }
}

// Moves the flights and closes the gaps in place: if the second of three lands, the third moves
// into its slot and the list shrinks to two. `kept` never passes `i`, so no unread entry is
// overwritten.
void Extractor::Fly() {
  const Vec3 head = HeadPosition();
  const float dt = Time::deltaTime();
  size_t kept = 0;
  for (size_t i = 0; i < flights.size(); ++i) {
    Flight f = flights[i];
    GameObject* o = f.ref.get();
    if (!o) continue;  // destroyed elsewhere: nothing left to carry
    if (f.t < 1) {
      // Progress is a fraction of the path, so every flight lasts 1 / FLIGHT_SPEED seconds
      // whatever the distance.
      f.t = std::min(1.0f, f.t + FLIGHT_SPEED * dt);
      o->SetPosition(f.from + (head - f.from) * f.t);
    }
    // Landed: onto the head when it is free; otherwise the good waits there, still ours.
    if (f.t >= 1 && extractionBelt && extractionBelt->TryAttachItem(f.good)) continue;
    flights[kept++] = f;
  }
  flights.resize(kept);
}

// Appends to the caller's list without clearing it, and includes landed goods still waiting for
// the belt.
void Extractor::HeldGoods(std::vector<uint64_t>& _ids) const {
  for (const Flight& f : flights) _ids.push_back(f.ref.id());
}

void Extractor::OnMouseUpAsButton() {
  // During the tap tutorial an allowed tap raises the tutorial event and then carries on to the
  // panel like an ordinary one.
  if (TutorialGuide::IsTutorialActive(*this, TAP_TUTORIAL)) {
    if (TutorialGuide::IsTutorialComponentDisabled(*this, TAP_TUTORIAL_COMPONENT)) return;
    GameEvents::Of(*this).TutorialEventTrigger();
  } else if (TutorialGuide::IsTutorialComponentDisabled(*this, -1)) {
    return;
  }
  FloorLinks& links = SceneContext::Of(*this).Links<FloorLinks>();
  if (floor::IsAnyInterfaceOpen() || links.worldScrolling()) return;
  if (!ExtractorDisabled()) {
    links.openUpgradePanel(UpgradeUI, this);
    floor::PlaySFX(OPEN_SOUND);
  } else {
    floor::Notify("Unlocked at level " + std::to_string(levelRequirement));
  }
}

}  // namespace mm
