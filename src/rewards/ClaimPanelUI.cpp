// ClaimPanelUI: pending rewards, the claim guard and the close routine. See ClaimPanelUI.h.
#include "rewards/ClaimPanelUI.h"

#include <string>
#include <utility>

#include "core/ErrorEvents.h"
#include "core/EventQueue.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/camera/Camera.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "rewards/SavedClaims.h"
#include "ui/AudioManager.h"
#include "ui/PanelOpener.h"

namespace mm {

namespace {
Vec3 WorldOfButton(const Button* _button) {
  GameObject* object = _button->gameObject();
  if (auto* rect = object->GetComponent<RectTransform>(); rect && rect->canvas()) {
    const Rect r = rect->ScreenRect();
    const Vec2 w = Camera::ScreenToWorldPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    return {w.x, w.y, 0};
  }
  return object->position();
}
}  // namespace

void ClaimPanelUI::Awake() {
  SceneContext::Of(*this).Provide(this);
  if (claimButton) claimButton->AddListener([this] { ClaimReward(); });
}

void ClaimPanelUI::Start() { RestoreSaved(); }

void ClaimPanelUI::RestoreSaved() {
  if (!PlayerPrefs::HasKey(SavedClaims::KEY)) return;
  int skipped = 0;
  const std::vector<SavedClaim> saved =
      SavedClaims::Decode(SaveData::SaveGetString(SavedClaims::KEY), skipped);
  if (skipped > 0)
    SendErrorEvent(ErrorSeverity::Error,
                   "Saved claims: " + std::to_string(skipped) + " unreadable entries left out");
  for (const SavedClaim& c : saved) {
    Pending p;
    p.reward.SetupReward(c.kind, c.amount, false);
    p.reward.animate = true;
    p.reward.source = c.source;
    p.kept = true;
    Enqueue(std::move(p), false);
  }
  if (skipped > 0) {
    WriteKept();
    SaveData::SaveGame();
  }
}

void ClaimPanelUI::WriteKept() {
  std::vector<SavedClaim> kept;
  for (const Pending& p : pending_)
    if (p.kept && !p.granted) kept.push_back({p.reward.Type(), p.reward.Amount(), p.reward.source});
  SaveData::SaveSet(SavedClaims::KEY, SavedClaims::Encode(kept));
}

double ClaimPanelUI::SettleAtQuit(ClaimSource _source) {
  double worth = 0;
  bool any = false;
  PlayerPrefs::HoldCommits();
  for (Pending& p : pending_) {
    if (!p.kept || p.granted || p.reward.source != _source) continue;
    p.granted = true;
    any = true;
    worth += p.reward.Amount();
    Reward now = p.reward;
    now.animate = false;  // no shower at a quit: straight to the balance
    now.GiveReward2(SceneContext::Of(*this));
  }
  if (any) WriteKept();
  PlayerPrefs::ReleaseCommits();
  if (any) PlayerPrefs::Save();
  return worth;
}

void ClaimPanelUI::Update() {
  // The back key and the home button close every pop-up; a reward waiting here must be
  // answered with claim, so the panel comes back rather than leave the queue stuck.
  if (showing_ && !closing && panelOpener && !panelOpener->IsOpen() && !panelOpener->opening)
    panelOpener->OpenPanel();
}

void ClaimPanelUI::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

int ClaimPanelUI::TutorialForLevel(int _playerLevel) {
  switch (_playerLevel) {
    case 2: return 5;
    case 3: return 1;
    case 4: return 0;
    case 6: return 2;
    case 11: return 3;
    default: return -1;
  }
}

void ClaimPanelUI::SetupClaimPanel(const Reward& _reward) {
  Enqueue({_reward, Action(), nullptr}, false);
}

void ClaimPanelUI::SetupClaimPanel(const Reward& _reward, Action _onClaimPressed) {
  Enqueue({_reward, _onClaimPressed, nullptr}, true);
}

void ClaimPanelUI::SetupClaimPanel(const Reward& _reward, Action _onClaimPressed,
                                   std::function<void()> _saveWithGrant) {
  Enqueue({_reward, _onClaimPressed, std::move(_saveWithGrant)}, true);
}

void ClaimPanelUI::Enqueue(Pending _pending, bool _namedSecondForm) {
  if (!claimButton)
    SendErrorEvent(ErrorSeverity::Info, _namedSecondForm ? "Claim Panel Button is null - B"
                                                         : "Claim Panel Button is null - A");
  // A reward waiting here is granted only by the claim button; its own claim flag must not
  // send it round again.
  _pending.reward.claim = false;
  // Offered now, claimed perhaps much later: unless its giver keeps a record of its own,
  // the claim goes into the save at once (a restored one is there already).
  const bool keepNow =
      !_pending.kept && !_pending.saveWithGrant && SavedClaims::Keeps(_pending.reward.Type());
  if (keepNow) _pending.kept = true;
  pending_.push_back(std::move(_pending));
  if (keepNow) {
    WriteKept();
    SaveData::SaveGame();
  }
  // One opening in the queue at a time: a claim set up while another waits is shown after
  // it, by the close routine, instead of replacing it.
  if (pending_.size() == 1) {
    ShowHead();
    if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
      queue->AddEventToQueue(Action::Of(this, &ClaimPanelUI::TriggerClaimPanel));
    else
      TriggerClaimPanel();
  }
}

void ClaimPanelUI::ShowHead() {
  if (pending_.empty()) return;
  Pending& head = pending_.front();
  blockButton = false;
  closing = false;
  typeToGive = head.reward.Type();
  if (amountText) amountText->text = head.reward.AmountText();
  if (nameText) nameText->text = head.reward.RewardName();
  if (rewardImage) rewardImage->picture = head.reward.RewardGraphic(SceneContext::Of(*this));
  if (claimButton) head.reward.OverrideAnimFrom(WorldOfButton(claimButton));
  toGive = head.reward;
  onClaimPressed = head.onClaimPressed;
}

void ClaimPanelUI::TriggerClaimPanel() {
  if (pending_.empty()) {
    // Nothing to show (a stray opening): let the queue move on.
    if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
      queue->SignalFinish(Action::Of(this, &ClaimPanelUI::TriggerClaimPanel));
    return;
  }
  if (showing_) return;  // the queue replays the head it already shows
  ShowHead();
  OpenPanel();
}

void ClaimPanelUI::OpenPanel() {
  showing_ = true;
  if (panelOpener) panelOpener->OpenPanel();
}

void ClaimPanelUI::ClaimReward() {
  // Guarded here, not by the screen: a second tap, a tap while the panel opens or closes, or
  // a press with nothing on show grants nothing.
  if (blockButton || closing || !showing_ || pending_.empty()) return;
  blockButton = true;
  Pending& head = pending_.front();
  // The gain and whatever the giver saves with it (a quest's claimed flag) land in one
  // commit, flushed at once: a quit right after the tap keeps both, a quit before keeps
  // neither and the reward is offered again.
  PlayerPrefs::HoldCommits();
  if (!head.granted) {
    head.granted = true;
    toGive.GiveReward2(SceneContext::Of(*this));
    if (head.saveWithGrant) head.saveWithGrant();
    if (head.kept) WriteKept();
  }
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
  ClosePanel();
}

void ClaimPanelUI::ClosePanel() {
  if (closing || !showing_) return;
  closing = true;
  if (AudioManager* audio = SceneContext::Of(*this).Find<AudioManager>()) audio->PlaySFX(SFX_CLOSE);
  StartCoroutine(CloseRoutine());
}

Routine ClaimPanelUI::CloseRoutine() {
  const bool shower = typeToGive == RewardType::Coins || typeToGive == RewardType::Gems;
  co_await WaitForSeconds{shower ? SHOWER_CLOSE_DELAY : CLOSE_DELAY};
  if (panelOpener) panelOpener->ForceClose();
  showing_ = false;
  const Action after = onClaimPressed;
  if (!pending_.empty()) pending_.pop_front();
  onClaimPressed = Action();
  EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>();
  if (queue) queue->SignalFinish(Action::Of(this, &ClaimPanelUI::TriggerClaimPanel));
  const bool nothingWaits = (!queue || queue->CurrentSize() == 0) && pending_.empty();
  if (nothingWaits) {
    const int tutorial = TutorialForLevel(SaveData::SaveGetInt("player_level"));
    if (tutorial >= 0) activateTutorialEvent.Invoke(tutorial);
  }
  if (after) after();
  // The next claim waits its turn behind whatever the queue holds now.
  if (!pending_.empty()) {
    ShowHead();
    if (queue)
      queue->AddEventToQueue(Action::Of(this, &ClaimPanelUI::TriggerClaimPanel));
    else
      TriggerClaimPanel();
  }
}

}  // namespace mm
