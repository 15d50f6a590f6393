// Extractor: the mining drill at the start of a production line. While its line is open, no
// tutorial runs and the extractor belt's head is free, it gathers rate-weighted seconds; every
// 20 of them it mines one good of its material, of a tier drawn from its level (every 100
// levels one tier more, the last two digits the percent chance of one tier higher), and flies
// it for half a second down onto the belt's head. A good whose flight ends while the head is
// taken waits there, held by the drill, until the head is free. Levels are bought in the
// upgrade panel a tap opens and saved per line.
// Owns: the goods in flight to the belt.
// Relies on: BeltGood and the good maker, Belt, PlayerStats (level, rates), SaveData,
// ItemData (the top level), Balancing (the line's unlock level), the production-line
// directory, TutorialGuide, the floor services (sound, notices, analytics, open interfaces),
// the floor links (the upgrade panel, the world scroller).
#pragma once
#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "factory/BeltPorts.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "tutorial/TutorialIds.h"

namespace mm {

class Animator;
class Belt;
class ExtractorUpgradeUI;

class Extractor : public ComponentT<Extractor>, public GoodHolder {
 public:
  static constexpr float EXTRACTOR_BASE_RATE = GameConstants::EXTRACTOR_BASE_RATE;
  static constexpr float FLIGHT_SPEED = 2.0f;  // the flight lasts 1 / 2 s
  static constexpr int LEVELS_PER_TIER = 100;
  static constexpr int MISSING_LEVEL = -1;  // what the store answers for a missing key
  static constexpr int TAP_TUTORIAL = tutorial::INTRO_SECOND;  // the drill lesson
  static constexpr int TAP_TUTORIAL_COMPONENT = tutorial::DRILL_TAP;
  static constexpr int OPEN_SOUND = 7;

  // Scene values.
  int machineID = 0;
  int levelRequirement = 1;  // copied from the line's machine at start-up
  // Whether mined goods arrive wrapped in a box (the item template's choice).
  bool boxedGoods = true;
  ExtractorUpgradeUI* UpgradeUI = nullptr;
  GameObject* extractionPoint = nullptr;  // the head of the extractor belt
  Belt* extractionBelt = nullptr;
  Animator* workingAnimation = nullptr;
  // The drill's two looks: the working tower and the construction site of a locked line.
  GameObject* builtLook = nullptr;
  GameObject* lockedLook = nullptr;

  int extractorLevel = 1;
  float counter = 0;

  // A mined good on its way to the belt head (t = 1: arrived, waiting for the head).
  struct Flight {
    BeltGood* good = nullptr;
    ObjectRef ref;
    Vec3 from;
    float t = 0;
  };
  std::vector<Flight> flights;

  // (rows of Iron - 1) x 100: the top level's base tier is the last row.
  static int MaxExtractorLevel();
  static std::string SaveKey(int _machineID);
  // The saved level of a line: a missing key reads as -1 (tier 0, as the store's default);
  // a stored value is kept within 0 .. the top level.
  static int LoadLevel(int _machineID);

  // Reloads the level; when `_levelsUpgraded` is not 0 adds it (within 0 .. the top level),
  // reports the hundreds milestones and saves.
  void UpdateData(int _levelsUpgraded);
  bool ExtractorDisabled() const;
  void GenerateNewItem();
  int GetItemTier() const;
  int GetBaseItemTier() const;
  // Level back to 1, saved, for the line's prestige.
  void PrestigeReset();

  // GoodHolder
  void HeldGoods(std::vector<uint64_t>& _ids) const override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnMouseUpAsButton() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "Extractor"; }

 private:
  void Fly();
  void ShowLook(bool _locked);
  Vec3 HeadPosition() const;
  int lookShown_ = -1;  // -1 none yet, 0 built, 1 locked
};

}  // namespace mm
