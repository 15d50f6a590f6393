// ClaimPanelUI: the pop-up that shows a pending Reward and grants it when the player presses
// claim. It waits its turn in the event queue like every full-screen pop-up; closing it is
// also when the level's tutorial may start.
// A reward is granted exactly once: the claim button is guarded per pending reward (a second
// tap, or a tap while the panel closes, does nothing), and a giver that must save something
// with the gain (a quest's claimed flag) passes it as `_saveWithGrant`, which runs in the same
// commit as the grant — a quit before the press leaves the reward unclaimed and still offered.
// A giver without a record of its own (the money box, the level-up gems) has its claim kept
// by the panel: saved when offered (SavedClaims), rewritten without it in the commit of the
// grant, and offered again at the next start, so a kill in between loses nothing and pays
// nothing twice. Claims set up while one is pending wait behind it, each shown and granted in
// turn.
// Owns: the pending rewards, their saved copy and the close routine. Relies on: the scene context
// (it provides itself there and finds its peers there), Reward, SavedClaims, SaveData, PanelOpener,
// EventQueue, AudioManager, the tutorial starter, ErrorEvents.
#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "core/Listener.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "rewards/Reward.h"

namespace mm {

class Image;
class Text;
class Button;
class PanelOpener;

class ClaimPanelUI : public ComponentT<ClaimPanelUI> {
 public:
  static constexpr float SHOWER_CLOSE_DELAY = 0.8f;
  static constexpr float CLOSE_DELAY = 0.2f;
  static constexpr int SFX_CLOSE = 1;

  // Scene settings.
  Image* rewardImage = nullptr;
  Text* amountText = nullptr;
  Text* nameText = nullptr;  // the kind's name over the icon (optional)
  Button* claimButton = nullptr;
  PanelOpener* panelOpener = nullptr;

  // Starts the tutorial a level selects once the last claim has closed (TutorialGuide's
  // ActivateTutorial, plugged in by the scene).
  Event<int> activateTutorialEvent;

  // State of the reward on show (the head of the pending list).
  bool closing = false;
  RewardType typeToGive = RewardType::Coins;
  Reward toGive;
  Action onClaimPressed;
  bool blockButton = false;

  // Shows `_reward` when its turn comes; claim grants it. `_onClaimPressed` runs after the
  // panel has closed; `_saveWithGrant` runs with the grant, in the same commit. A giver that
  // passes `_saveWithGrant` keeps its own record of the claim; without one the panel saves it.
  void SetupClaimPanel(const Reward& _reward);
  void SetupClaimPanel(const Reward& _reward, Action _onClaimPressed);
  void SetupClaimPanel(const Reward& _reward, Action _onClaimPressed,
                       std::function<void()> _saveWithGrant);

  void TriggerClaimPanel();  // the queued opening
  void OpenPanel();
  void ClaimReward();  // the claim button
  void ClosePanel();

  // Grants now, in one commit with their removal from the save, the kept claims of
  // `_source` not yet claimed, and returns what they were worth; the caller credits nothing
  // itself. For a giver that pays its waiting rewards at an orderly quit.
  double SettleAtQuit(ClaimSource _source);

  // The tutorial a player level starts when its claim closes, -1 for none.
  static int TutorialForLevel(int _playerLevel);

  // Rewards set up and not yet granted, the one on show first.
  int PendingCount() const { return static_cast<int>(pending_.size()); }
  bool IsShowing() const { return showing_; }
  std::vector<Reward> PendingRewards() const {
    std::vector<Reward> out;
    for (const Pending& p : pending_) out.push_back(p.reward);
    return out;
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "ClaimPanelUI"; }

 private:
  struct Pending {
    Reward reward;
    Action onClaimPressed;
    std::function<void()> saveWithGrant;
    bool kept = false;     // in the saved list until granted
    bool granted = false;  // granted already (claimed, or settled at a quit)
  };
  void Enqueue(Pending _pending, bool _namedSecondForm);
  // The claims offered in an earlier session and never claimed.
  void RestoreSaved();
  // Rewrites the saved list from the kept claims not yet granted (the caller flushes).
  void WriteKept();
  void ShowHead();
  Routine CloseRoutine();
  std::deque<Pending> pending_;
  bool showing_ = false;
};

}  // namespace mm
