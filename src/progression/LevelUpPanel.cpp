// LevelUpPanel: the level-up celebration, the milestone gems and the new-store popup. See
// LevelUpPanel.h.
#include "progression/LevelUpPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Balancing.h"
#include "core/DesignEvents.h"
#include "core/ErrorEvents.h"
#include "core/EventQueue.h"
#include "core/GameConstants.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "progression/LevelUpLinks.h"
#include "progression/LevelUpUnlocks.h"
#include "progression/PlayerStats.h"
#include "progression/TopBar.h"
#include "rewards/BeamSpin.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/UIParticleBurst.h"
#include "ui/AudioManager.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"
#include "ui/Vibration.h"

namespace mm {

MM_LINK_TABLE(LevelUpLinks);

namespace {
constexpr float TAP_TEXT_GROW = 0.3f;
constexpr float BADGE_START_SCALE = 0.5f;
constexpr float BADGE_GROW_SCALE = 1.5f;
constexpr float BADGE_GROW_TIME = 1.5f;
constexpr float BADGE_SHAKE_DEGREES = 15;
constexpr int BADGE_SHAKE_VIBRATO = 60;
constexpr float BADGE_SHAKE_RANDOMNESS = 40;
constexpr float BADGE_SETTLE_TIME = 0.15f;
constexpr float BADGE_PULSE_SCALE = 1.1f;
constexpr int BADGE_PULSES = 100;
constexpr float BAR_FILL_TIME = 1.0f;
constexpr float UNLOCKS_PULSE_SCALE = 1.2f;
constexpr float STORE_PULSE_SCALE = 1.06f;
// Player levels whose analytics milestone is reported.
constexpr int REPORTED_LEVELS[] = {5, 10, 20, 30, 40, 50};

void SetPair(Text* _a, Text* _b, const std::string& _value) {
  if (_a) _a->text = _value;
  if (_b) _b->text = _value;
}

void ScaleTo(GameObject* _o, float _s) {
  if (_o) _o->transform.localScale = {_s, _s, 1};
}

void PlaySFX(int _index) {
  SceneContext* context = SceneContext::Active();
  if (AudioManager* audio = context ? context->Find<AudioManager>() : nullptr)
    audio->PlaySFX(_index);
}

GameObject* Obj(Component* _c) { return _c ? _c->gameObject() : nullptr; }

void Show(GameObject* _o, bool _on) {
  if (_o) _o->SetActive(_on);
}
}  // namespace

// ---- pure rules ----

LevelMilestones LevelUpPanel::Milestones(int _level) {
  LevelMilestones m;
  const int level = std::max(_level, 0);
  // A tenth level closes its ten rather than opening the next: the bar is full and the level
  // reached is the last milestone shown.
  const bool tenReached = level >= LEVELS_PER_TEN && level % LEVELS_PER_TEN == 0;
  const int d = tenReached ? level / LEVELS_PER_TEN - 1 : level / LEVELS_PER_TEN;
  const int r = level % LEVELS_PER_TEN;
  m.barFill = tenReached ? 1.0f : static_cast<float>(r) * 0.1f;  // r tenths
  m.labels = {"Lv." + std::to_string(d) + std::to_string(FIRST_MILESTONE),
              "Lv." + std::to_string(d) + std::to_string(SECOND_MILESTONE),
              "Lv." + std::to_string(d + 1) + "0"};
  m.gemMilestone = r == 0 || r == FIRST_MILESTONE || r == SECOND_MILESTONE;
  if (r == FIRST_MILESTONE) m.markedLabel = 0;
  if (r == SECOND_MILESTONE) m.markedLabel = 1;
  // Level 0 is no milestone reached: the bar's end belongs to the level before the ten.
  if (tenReached) m.markedLabel = 2;
  if (level == 0) m.gemMilestone = false;
  return m;
}

std::string LevelUpPanel::TitleForLevel(int _level) {
  const int index = std::clamp(_level, 1, TITLE_MAX);
  return std::string(GameConstants::PLAYER_LEVEL_TITLES[size_t(index)]);
}

int LevelUpPanel::MachineUnlockedAt(int _level) {
  for (int m = 1; m < MACHINE_COUNT; ++m)
    if (_level == Balancing::GetMachineLevelRequirement(m)) return m;
  return 0;
}

int LevelUpPanel::TutorialForLevel(int _level) {
  switch (_level) {
    case 2: return 5;  // "introTutorial2"
    case 3: return 1;
    case 4: return 0;
    case 6: return 2;
    case 11: return 3;
    default: return -1;
  }
}

// ---- component ----

void LevelUpPanel::Awake() {
  SceneContext& context = SceneContext::Of(*this);
  context.Provide(this);
  context.Provide<LevelUpReceiver>(this);
  LevelUpUnlocks::LoadLevelUpUnlocks();
}

void LevelUpPanel::Start() {
  ScaleTo(tapToCloseText, 0);
  ScaleTo(newStoreTapText, 0);
  // Gems a milestone prepared when the game stopped with this panel up: offered now, and out
  // of the held record in the commit that puts them on the claim panel.
  if (!PlayerPrefs::HasKey(HELD_GEMS_KEY)) return;
  const double held = SaveData::SaveGetDouble(HELD_GEMS_KEY);
  PlayerPrefs::HoldCommits();
  SaveData::SaveSet(HELD_GEMS_KEY, 0.0);
  if (std::isfinite(held) && held > 0 && held <= MAX_HELD_GEMS) {
    Reward reward;
    reward.SetupReward(RewardType::Gems, held, false);
    HandOver(reward, Action());
  } else if (held != 0) {
    SendErrorEvent(ErrorSeverity::Error, std::string("Held level-up gems were ") +
                                             std::to_string(held) + ", read as none");
  }
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
}

void LevelUpPanel::KeepHeldGems() {
  SaveData::SaveSet(HELD_GEMS_KEY, cashedReward ? cashedReward->Amount() : 0.0);
  SaveData::SaveGame();
}

void LevelUpPanel::OnDestroy() {
  if (registered_ && SceneContext::Of(*this).Find<UIMain>())
    SceneContext::Of(*this).Find<UIMain>()->RemoveOpenInterface(this);
  registered_ = false;
  SceneContext& context = SceneContext::Of(*this);
  context.Withdraw(this);
  context.Withdraw<LevelUpReceiver>(this);
}

void LevelUpPanel::HandOver(Reward _reward, Action _onComplete) {
  if (!SceneContext::Of(*this).Find<ClaimPanelUI>()) {
    _reward.GiveReward(SceneContext::Of(*this),
                       _onComplete);  // no claim panel here: granted at once
    return;
  }
  // The claim panel shows the gems, keeps them in the save until claimed and grants them on
  // claim: a kill before the claim offers them again at the next start.
  _reward.claim = false;
  _reward.animate = true;
  _reward.source = ClaimSource::LevelUp;
  SceneContext::Of(*this).Find<ClaimPanelUI>()->SetupClaimPanel(_reward, _onComplete);
}

void LevelUpPanel::OnApplicationQuit() {
  // An orderly quit pays the gems still waiting on the claim panel (and takes them out of
  // its save in the same commit).
  if (SceneContext::Of(*this).Find<ClaimPanelUI>())
    SceneContext::Of(*this).Find<ClaimPanelUI>()->SettleAtQuit(ClaimSource::LevelUp);
  double gems = 0;
  if (cashedReward) {
    gems += cashedReward->Amount();
    cashedReward.reset();
    paidMilestoneLevel_ = std::max(paidMilestoneLevel_, cashedRewardLevel_);
  }
  if (gems <= 0) return;
  SaveData::SaveSet(HELD_GEMS_KEY, 0.0);
  // Straight to the balance (no claim panel, no shower): the quit's flush follows.
  Reward now;
  now.SetupReward(RewardType::Gems, gems, false);
  now.GiveReward2(SceneContext::Of(*this));
}

void LevelUpPanel::Update() {
  // The back key (or the home button) asked every pop-up to close: this one closes the way
  // its own button does, and not before its close is unlocked.
  if (!backRequested_) return;
  backRequested_ = false;
  if (showing_) {
    if (closeUnlocked_) ClosePanel();
  } else if (storeShowing_ && storeCloseUnlocked_) {
    CloseNewStorePanel();
  }
}

void LevelUpPanel::SetLevelTexts(int _level) {
  SetPair(levelNumText, levelNumTextUnder, std::to_string(_level));
}

void LevelUpPanel::SetupLevelUp(int _newLevelIndex) {
  SetLevelTexts(PlayerStats::playerLevel - 1);
  SetPair(nameText, nameTextUnder, "");
  SetPair(titleText, titleTextUnder, "");

  newLevel = _newLevelIndex;
  barFill = 0;
  if (progressBarFiller) progressBarFiller->fillAmount = 0;
  ScaleTo(tapToCloseText, 0);
  if (closeButton) closeButton->interactable = false;
  closeUnlocked_ = false;

  // A milestone's gems are prepared when the level is gained, and kept in the save with it, so
  // a stop before the panel's turn comes (another pop-up may be ahead of it in the queue) loses
  // nothing. They are prepared once: a level-up while the panel shows queues another turn, and
  // that turn pays nothing more. Gems still held back (the panel came back before it was
  // closed) stay, and a new milestone adds its own to them.
  const int level = _newLevelIndex;
  if (Milestones(level).gemMilestone && level > paidMilestoneLevel_ &&
      level != cashedRewardLevel_) {
    if (cashedReward) {
      cashedReward->amount += MILESTONE_GEMS;
    } else {
      Reward reward;
      Vec3 from;
      if (progressBarFiller) from = progressBarFiller->gameObject()->position();
      reward.SetupReward(RewardType::Gems, MILESTONE_GEMS, from, true);
      cashedReward = reward;
    }
    cashedRewardLevel_ = level;
    KeepHeldGems();
  }

  if (SceneContext::Of(*this).Find<EventQueue>())
    SceneContext::Of(*this).Find<EventQueue>()->AddEventToQueue(
        Action::Of(this, &LevelUpPanel::TriggerLevelUp));

  // The machine announcement.
  for (GameObject* picture : machinePictures) Show(picture, false);
  Show(perkBar, true);
  const int machine = MachineUnlockedAt(_newLevelIndex);
  if (machine > 0) {
    Show(machinePictures[size_t(machine)], true);
    if (newUnlocksText)
      newUnlocksText->text =
          "New material discovered: " + GameConstants::ReturnMaterialName(machine) + "!";
    if (beam) beam->TriggerBeam(true);
  } else {
    if (beam) beam->TriggerBeam(false);
    Show(perkBar, false);
  }
  GrabPerksUnlocked(_newLevelIndex);

  for (int reported : REPORTED_LEVELS)
    if (_newLevelIndex == reported)
      SendDesignEvent("Progression:PlayerLevel " + std::to_string(reported), 1);

  if (badge) badge->picture = ItemData::GetPlayerBadge(_newLevelIndex - 1);

  // A level that gives the factory shop a new look shows it after the celebration.
  SetupNewStore(_newLevelIndex);
}

void LevelUpPanel::TriggerLevelUp() {
  // A level-up while the panel shows runs this again at once, for the new level: the unlock
  // delay and the animation start over.
  showing_ = true;
  if (!registered_ && SceneContext::Of(*this).Find<UIMain>()) {
    SceneContext::Of(*this).Find<UIMain>()->AddOpenInterface(this);
    registered_ = true;
  }
  if (panelOpener) panelOpener->OpenPanel();
  pulse_.Kill();
  if (newUnlocksText) {
    ScaleTo(newUnlocksText->gameObject(), 1);
    pulse_ = Tweens::Scale(newUnlocksText->gameObject(), UNLOCKS_PULSE_SCALE, 1.0f)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo);
  }

  closeUnlocked_ = false;
  if (closeButton) closeButton->interactable = false;
  ScaleTo(tapToCloseText, 0);
  unlockSeq_.Kill();
  unlockSeq_ = Tweens::NewSequence(gameObject());
  unlockSeq_.AppendInterval(UNLOCK_DELAY).AppendCallback([this] { UnlockClose(); });

  SceneContext::Of(*this).Links<LevelUpLinks>().cancelUpEvent();

  GameObject* badgeObject = Obj(badge);
  ScaleTo(badgeObject, BADGE_START_SCALE);
  if (badgeObject) badgeObject->transform.localRotation = 0;
  PlaceBarBeam(-1);

  const int level = PlayerStats::playerLevel;
  const LevelMilestones milestones = Milestones(level);
  barFill = milestones.barFill;
  SetPair(gem1, nullptr, milestones.labels[0]);
  SetPair(gem2, nullptr, milestones.labels[1]);
  SetPair(gem3, nullptr, milestones.labels[2]);

  PlaySFX(SFX_LEVEL_UP);

  badgeSeq_.Kill();
  badgeSeq_ = Tweens::NewSequence(gameObject());
  if (badgeObject) {
    badgeSeq_
        .Append(Tweens::ShakeRotation(badgeObject, BADGE_GROW_TIME, BADGE_SHAKE_DEGREES,
                                      BADGE_SHAKE_VIBRATO, BADGE_SHAKE_RANDOMNESS))
        .Join(Tweens::Scale(badgeObject, BADGE_GROW_SCALE, BADGE_GROW_TIME).SetEase(Ease::InQuint))
        .AppendCallback([this] { Reveal(); })
        .Append(Tweens::Scale(badgeObject, 1.0f, BADGE_SETTLE_TIME))
        .Append(Tweens::Scale(badgeObject, BADGE_PULSE_SCALE, 0.5f)
                    .SetEase(Ease::Linear)
                    .SetLoops(BADGE_PULSES * 2, LoopType::Yoyo))
        .OnComplete([] { Vibration::Vibrate(VibrationType::Success); });
  } else {
    badgeSeq_.AppendCallback([this] { Reveal(); });
  }
}

void LevelUpPanel::UnlockClose() {
  closeUnlocked_ = true;
  if (closeButton) closeButton->interactable = true;
  if (tapToCloseText) Tweens::Scale(tapToCloseText, 1.0f, TAP_TEXT_GROW);
}

void LevelUpPanel::Reveal() {
  const int level = PlayerStats::playerLevel;
  if (confetti) confetti->Play();
  if (badge) badge->picture = ItemData::GetPlayerBadge(level);
  SetLevelTexts(level);
  std::string name = SaveData::SaveGetString("player_name");
  // Before the player has named the factory there is no name to put in front.
  SetPair(nameText, nameTextUnder, name.empty() ? "My Factory" : name + " 's Factory");
  SetPair(titleText, titleTextUnder, TitleForLevel(level));
  PlaySFX(SFX_REVEAL);
  if (progressBarFiller)
    Tweens::FillAmount(progressBarFiller, barFill, BAR_FILL_TIME).SetEase(Ease::OutExpo);
  PlaceBarBeam(Milestones(level).markedLabel);
}

void LevelUpPanel::PlaceBarBeam(int _label) {
  if (!barBeam) return;
  auto* rect = barBeam->gameObject()->GetComponent<RectTransform>();
  Text* labels[3] = {gem1, gem2, gem3};
  GameObject* marker = nullptr;
  if (_label >= 0 && _label < 3 && labels[_label]) {
    GameObject* holder = labels[_label]->gameObject()->parent();
    if (holder && !holder->children().empty()) marker = holder->children()[0].get();
  }
  if (!marker) {
    if (rect) rect->anchoredPosition.x = barHalfWidth + OFF_BAR_X;
    barBeam->TriggerBeam(false);
    return;
  }
  // The beam and the markers' holders share the bar as parent: the marker's place on the
  // bar is its holder's position plus its own.
  auto* holderRect = marker->parent()->GetComponent<RectTransform>();
  auto* markerRect = marker->GetComponent<RectTransform>();
  if (rect && holderRect)
    rect->anchoredPosition =
        holderRect->anchoredPosition + (markerRect ? markerRect->anchoredPosition : Vec2{0, 0});
  barBeam->TriggerBeam(true);
}

void LevelUpPanel::ClosePanel() {
  // Once per showing, and only once the close is unlocked: a second tap, or one during the
  // badge animation, does nothing.
  if (!CanClose()) return;
  showing_ = false;
  closeUnlocked_ = false;
  if (closeButton) closeButton->interactable = false;

  if (cashedReward) {
    Reward reward = *cashedReward;
    cashedReward.reset();
    paidMilestoneLevel_ = std::max(paidMilestoneLevel_, cashedRewardLevel_);
    // The held record goes in the commit that hands the gems on.
    PlayerPrefs::HoldCommits();
    SaveData::SaveSet(HELD_GEMS_KEY, 0.0);
    const int machine = MachineUnlockedAt(newLevel);
    if (machine > 0) {
      machineGoToIndex = machine;
      HandOver(reward, Action::Of(this, &LevelUpPanel::QueueOverWorldGoTo));
      SceneContext::Of(*this).Links<LevelUpLinks>().cloud(machine);
    } else {
      HandOver(reward, Action());
    }
    PlayerPrefs::ReleaseCommits();
    PlayerPrefs::Save();
  }

  pulse_.Kill();
  badgeSeq_.Kill();
  if (beam) beam->TriggerBeam(false);
  if (barBeam) barBeam->TriggerBeam(false);
  if (confetti) confetti->Stop();
  if (panelOpener) {
    if (panelOpener->opening) panelOpener->FinishOpening();
    panelOpener->ClosePanel();
  }
  if (registered_ && !storeShowing_ && SceneContext::Of(*this).Find<UIMain>()) {
    SceneContext::Of(*this).Find<UIMain>()->RemoveOpenInterface(this);
    registered_ = false;
  }
  if (SceneContext::Of(*this).Find<EventQueue>())
    SceneContext::Of(*this).Find<EventQueue>()->SignalFinish(
        Action::Of(this, &LevelUpPanel::TriggerLevelUp));
  StartTutorialIfQueueEmpty();
  // A new level may bring a new badge to the top bar.
  if (TopBar* bar = SceneContext::Of(*this).Find<TopBar>()) bar->UpdatePlayerBadge();
}

void LevelUpPanel::StartTutorialIfQueueEmpty() {
  if (SceneContext::Of(*this).Find<EventQueue>() &&
      SceneContext::Of(*this).Find<EventQueue>()->CurrentSize() != 0)
    return;
  const int tutorial = TutorialForLevel(newLevel);
  if (tutorial >= 0) SceneContext::Of(*this).Links<LevelUpLinks>().activateTutorial(tutorial);
}

void LevelUpPanel::QueueOverWorldGoTo() {
  if (!SceneContext::Of(*this).Find<UIMain>() || machineGoToIndex <= 0 ||
      machineGoToIndex >= MACHINE_COUNT)
    return;
  Scene* scene = gameObject()->scene();
  GameObject* machine =
      scene ? scene->Find("Merge" + GameConstants::ReturnMaterialName(machineGoToIndex)) : nullptr;
  if (machine) SceneContext::Of(*this).Find<UIMain>()->SetupCloseAndGoto(machine);
}

// ---- new-store popup ----

void LevelUpPanel::SetupNewStore(int _newLevelIndex) {
  LevelUpLinks& links = SceneContext::Of(*this).Links<LevelUpLinks>();
  if (!links.isShopUpgradeLevel(_newLevelIndex)) return;
  if (!newStoreOpener) return;
  ScaleTo(newStoreTapText, 0);
  if (newStoreCloseButton) newStoreCloseButton->interactable = false;
  storeCloseUnlocked_ = false;
  for (GameObject* o : newStores) Show(o, false);
  for (GameObject* o : oldStores) Show(o, false);
  const int i = links.shopSpriteIndex(_newLevelIndex);
  if (i >= 0 && i < static_cast<int>(newStores.size())) Show(newStores[size_t(i)], true);
  if (i >= 1 && i - 1 < static_cast<int>(oldStores.size())) Show(oldStores[size_t(i - 1)], true);
  storePulse_.Kill();
  if (!newStores.empty() && newStores[0]->parent()) {
    GameObject* holder = newStores[0]->parent();
    ScaleTo(holder, 1);
    storePulse_ = Tweens::Scale(holder, STORE_PULSE_SCALE, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo);
  }
  storeLevel_ = _newLevelIndex;
  if (SceneContext::Of(*this).Find<EventQueue>())
    SceneContext::Of(*this).Find<EventQueue>()->AddEventToQueue(
        Action::Of(this, &LevelUpPanel::TriggerNewStore));
}

void LevelUpPanel::TriggerNewStore() {
  storeShowing_ = true;
  storeCloseUnlocked_ = false;
  if (!registered_ && SceneContext::Of(*this).Find<UIMain>()) {
    SceneContext::Of(*this).Find<UIMain>()->AddOpenInterface(this);
    registered_ = true;
  }
  if (newStoreOpener) newStoreOpener->OpenPanel();
  storeSeq_.Kill();
  storeSeq_ = Tweens::NewSequence(gameObject());
  storeSeq_.AppendInterval(UNLOCK_DELAY).AppendCallback([this] {
    storeCloseUnlocked_ = true;
    if (newStoreCloseButton) newStoreCloseButton->interactable = true;
    if (newStoreTapText) Tweens::Scale(newStoreTapText, 1.0f, TAP_TEXT_GROW);
  });
  SceneContext::Of(*this).Links<LevelUpLinks>().changeShopAppearance();
}

void LevelUpPanel::CloseNewStorePanel() {
  if (!storeShowing_ || !storeCloseUnlocked_) return;
  storeShowing_ = false;
  storeCloseUnlocked_ = false;
  if (newStoreCloseButton) newStoreCloseButton->interactable = false;
  storePulse_.Kill();
  if (newStoreOpener) {
    if (newStoreOpener->opening) newStoreOpener->FinishOpening();
    newStoreOpener->ClosePanel();
  }
  if (beam) beam->TriggerBeam(false);
  if (registered_ && !showing_ && SceneContext::Of(*this).Find<UIMain>()) {
    SceneContext::Of(*this).Find<UIMain>()->RemoveOpenInterface(this);
    registered_ = false;
  }
  if (SceneContext::Of(*this).Find<EventQueue>())
    SceneContext::Of(*this).Find<EventQueue>()->SignalFinish(
        Action::Of(this, &LevelUpPanel::TriggerNewStore));
  const int saved = newLevel;
  newLevel = storeLevel_;
  StartTutorialIfQueueEmpty();
  newLevel = saved;
}

// ---- perks ----

void LevelUpPanel::GrabPerksUnlocked(int _newLevelIndex) {
  const std::vector<LevelUpUnlocksCard>& cards = LevelUpUnlocks::CardsForLevel(_newLevelIndex);
  bool any = false;
  for (size_t slot = 0; slot < perkSlots.size(); ++slot) {
    LevelUpPerkSlot& s = perkSlots[slot];
    const bool has = slot < cards.size();
    Show(s.root, has);
    if (!has) continue;
    any = true;
    if (s.picture) s.picture->picture = cards[slot].graphic;
    if (s.title) s.title->text = cards[slot].text;
    if (s.amount) s.amount->text = cards[slot].amount;
  }
  ArrangePerkRow();
  if (!newUnlocksText) return;
  const bool machine = MachineUnlockedAt(_newLevelIndex) > 0;
  if (!machine && any) newUnlocksText->text = "New perks unlocked!";
  Show(newUnlocksText->gameObject(), machine || any);
}

void LevelUpPanel::ArrangePerkRow() {
  if (!perkRow) return;
  std::vector<RectTransform*> shown;
  for (const auto& child : perkRow->children())
    if (child->activeSelf())
      if (auto* rect = child->GetComponent<RectTransform>()) shown.push_back(rect);
  const float first =
      -0.5f * perkSpacing * static_cast<float>(shown.size() - (shown.empty() ? 0 : 1));
  for (size_t i = 0; i < shown.size(); ++i)
    shown[i]->anchoredPosition.x = first + perkSpacing * static_cast<float>(i);
}

}  // namespace mm
