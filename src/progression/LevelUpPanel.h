// LevelUpPanel: the celebration of a new player level. It waits its turn in the popup queue,
// then turns the old level number into the new one while the badge shakes and grows, shows
// the player's title and factory name, fills the bar towards the next gem milestone (levels
// ending in 3, 5 and 0 pay 3 gems), announces the machine a level opens and lists the level's
// perks. Closing it pays the milestone gems (through the claim panel), may fly the camera to
// the new machine and may start the level's tutorial. The same object offers the new-store
// popup, shown after the level-up when the level gives the factory shop a new look.
// The panel counts as an open pop-up while it shows (an open-interface query), so the back key
// closes it through ClosePanel like the close button, and only once the close is unlocked.
// Owns: the panel's animations, the prepared milestone reward. Relies on: PlayerStats,
// Balancing (machine levels), ItemData (badges), GameConstants (titles), Reward, EventQueue,
// UIMain (the camera flight), PanelOpener, BeamSpin, UIParticleBurst, AudioManager, Vibration,
// LevelUpUnlocks, TopBar (the badge), the scene context (it provides itself there, also as the
// sheet's LevelUpReceiver), LevelUpLinks for the parts above (the merge board, the floor, the
// factory shop, the tutorial).
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"
#include "progression/PlayerStats.h"
#include "rewards/Reward.h"
#include "ui/OpenInterfaceQuery.h"

namespace mm {

class Image;
class Text;
class Button;
class PanelOpener;
class BeamSpin;
class UIParticleBurst;

// The milestone bar for a level: d = level div 10, r = level mod 10.
struct LevelMilestones {
  float barFill = 0;                  // r tenths
  std::array<std::string, 3> labels;  // "Lv.d3", "Lv.d5", "Lv.(d+1)0"
  bool gemMilestone = false;          // r is 0, 3 or 5
  int markedLabel = -1;               // the label the bar's beam marks (0, 1, 2), -1 none
};

// One perk slot of the panel.
struct LevelUpPerkSlot {
  GameObject* root = nullptr;
  Image* picture = nullptr;
  Text* title = nullptr;
  Text* amount = nullptr;
};

class LevelUpPanel : public ComponentT<LevelUpPanel>,
                     public LevelUpReceiver,
                     public OpenInterfaceQuery {
 public:
  static constexpr int MILESTONE_GEMS = 3;
  // The milestones of each ten levels: its third, its fifth and its last (the next round ten).
  static constexpr int LEVELS_PER_TEN = 10;
  static constexpr int FIRST_MILESTONE = 3;
  static constexpr int SECOND_MILESTONE = 5;
  // Milestone gems prepared while the panel shows, kept in the save until they reach the claim
  // panel (which keeps them from then on): a kill while the panel is up offers them at the
  // next start instead of losing them.
  static constexpr const char* HELD_GEMS_KEY = "levelup_gems_held";
  // More than any one showing can gather (a few milestones reached while it is up); a saved
  // amount above it is damage, not gems.
  static constexpr double MAX_HELD_GEMS = 10 * MILESTONE_GEMS;
  static constexpr float UNLOCK_DELAY = 1.5f;
  static constexpr float OFF_BAR_X = 200;
  static constexpr int SFX_REVEAL = 1;
  static constexpr int SFX_LEVEL_UP = 3;
  static constexpr int MACHINE_COUNT = 4;
  static constexpr int TITLE_MAX = 37;

  // Scene settings.
  Text* levelNumText = nullptr;
  Text* levelNumTextUnder = nullptr;
  Text* nameText = nullptr;
  Text* nameTextUnder = nullptr;
  Text* titleText = nullptr;
  Text* titleTextUnder = nullptr;
  Text* newUnlocksText = nullptr;
  GameObject* tapToCloseText = nullptr;
  Button* closeButton = nullptr;
  Image* progressBarFiller = nullptr;
  Text* gem1 = nullptr;
  Text* gem2 = nullptr;
  Text* gem3 = nullptr;
  Image* badge = nullptr;
  std::array<GameObject*, MACHINE_COUNT> machinePictures{};  // 1 Copper, 2 Gold, 3 Diamond
  GameObject* perkBar = nullptr;  // the machine's card, first in the perk row
  GameObject* perkRow = nullptr;  // the cards' row: its shown children are spread evenly
  float perkSpacing = 320;
  std::array<LevelUpPerkSlot, 2> perkSlots{};
  BeamSpin* beam = nullptr;
  BeamSpin* barBeam = nullptr;
  UIParticleBurst* confetti = nullptr;
  PanelOpener* panelOpener = nullptr;
  // The new-store popup.
  PanelOpener* newStoreOpener = nullptr;
  GameObject* newStoreTapText = nullptr;
  Button* newStoreCloseButton = nullptr;
  std::vector<GameObject*> newStores;
  std::vector<GameObject*> oldStores;
  float barHalfWidth = 380;  // the beam waits this far plus OFF_BAR_X right of the bar's middle

  // Run-time state.
  int newLevel = 0;
  float barFill = 0;
  std::optional<Reward> cashedReward;
  int machineGoToIndex = 0;

  // The milestone bar of a level (pure).
  static LevelMilestones Milestones(int _level);
  // The title shown at a level: PLAYER_LEVEL_TITLES at the level clamped to 1..37.
  static std::string TitleForLevel(int _level);
  // The machine a level opens (1 Copper, 2 Gold, 3 Diamond), 0 for none.
  static int MachineUnlockedAt(int _level);
  // The tutorial the level starts once the queue is empty, -1 for none.
  static int TutorialForLevel(int _level);

  void SetupLevelUp(int _newLevelIndex) override;
  void TriggerLevelUp();
  void ClosePanel();
  void QueueOverWorldGoTo();
  bool CanClose() const { return showing_ && closeUnlocked_; }
  bool IsShowing() const { return showing_; }

  void SetupNewStore(int _newLevelIndex);
  void TriggerNewStore();
  void CloseNewStorePanel();
  bool IsNewStoreShowing() const { return storeShowing_; }

  void GrabPerksUnlocked(int _newLevelIndex);

  bool IsInterfaceOpen() const override { return showing_ || storeShowing_; }
  void CloseInterface() override { backRequested_ = true; }

  void Awake() override;
  void Start() override;
  void Update() override;
  // Milestone gems still held back, or waiting on the claim panel, are granted as the game
  // quits: the level they belong to is already saved, and no later start shows the panel
  // again. (Gems on the claim panel are also in its save, for a game that dies instead.)
  void OnApplicationQuit() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "LevelUpPanel"; }

 private:
  void Reveal();
  void SetLevelTexts(int _level);
  void StartTutorialIfQueueEmpty();
  void UnlockClose();
  void PlaceBarBeam(int _label);
  void ArrangePerkRow();
  void HandOver(Reward _reward, Action _onComplete);
  void KeepHeldGems();  // writes the prepared gems to the held record, committed at once
  Sequence badgeSeq_;
  Sequence unlockSeq_;
  Sequence storeSeq_;
  TweenHandle pulse_;
  TweenHandle storePulse_;
  bool showing_ = false;
  bool closeUnlocked_ = false;
  bool storeShowing_ = false;
  bool storeCloseUnlocked_ = false;
  bool backRequested_ = false;
  bool registered_ = false;
  int paidMilestoneLevel_ = 0;  // the highest level whose milestone gems were handed over
  int cashedRewardLevel_ = 0;   // the level the prepared gems belong to
  int storeLevel_ = 0;          // the level the new-store popup was set up for
};

}  // namespace mm
