// NewItemPanel: set-up, the collision animation and closing. See NewItemPanel.h.
#include "rewards/NewItemPanel.h"
#include "core/Material.h"

#include <cmath>
#include <cstdio>

#include "core/Currency.h"
#include "core/EventQueue.h"
#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "rewards/QuestManager.h"
#include "rewards/UIParticleBurst.h"
#include "tutorial/TutorialGuide.h"
#include "ui/AudioManager.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"
#include "ui/Vibration.h"

namespace mm {

// Shows one newly made tier at a time, from the merge that found it to the tap that dismisses it.
// SetupNewItem checks the tier, fills in the pictures and texts, returns each piece to its
// starting pose and queues TriggerNewItemPopup. When the queue runs that action, the panel opens
// and mainSeq_ plays; its last callback unlocks the close button. A showing then ends in
// EndShowing, reached from ClosePanel on a tap or from Update when the opener was closed
// elsewhere. The flags showing_ and closing_ are shared by these paths, so that a showing is ended
// once.
MM_LINK_TABLE(NewItemLinks);

namespace {
constexpr const char* PRESTIGE_KEYS[] = {"iron_prestige", "copper_prestige", "gold_prestige",
                                         "diamond_prestige"};
constexpr int ACHIEVEMENT_QUEST = 1;

void Show(Image* _image, bool _on) {
  if (_image) _image->gameObject()->SetActive(_on);
}
void ScaleTo(GameObject* _o, float _s) {
  if (_o) _o->transform.localScale = {_s, _s, 1};
}
GameObject* Obj(Image* _image) { return _image ? _image->gameObject() : nullptr; }
}  // namespace

void NewItemPanel::Awake() { SceneContext::Of(*this).Provide(this); }

GameObject* NewItemPanel::TapBlock() const {
  if (tapToOpenBlock) return tapToOpenBlock;
  return tapToOpenText ? tapToOpenText->gameObject() : nullptr;
}

void NewItemPanel::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

// The material check comes before the key lookup because PRESTIGE_KEYS has entries for the
// material machines only. A catalogue price of 100 shows as 100 before the first prestige and as
// about 310 from then on; further prestiges do not raise the factor.
double NewItemPanel::ShownSellPrice(int _machineIndex, int _itemIndex) {
  const double price = ItemData::GetItem(_machineIndex, _itemIndex).sellPrice;
  const bool prestiged =
      IsMaterialIndex(_machineIndex) && SaveData::SaveGetInt(PRESTIGE_KEYS[_machineIndex]) >= 1;
  // The factor is the single-precision 3.1, as the sale price itself uses.
  return prestiged ? price * static_cast<double>(PRESTIGED_PRICE_FACTOR) : price;
}

// Rounds to two decimals, then trims: 2.5 goes "2.50" to "2.5", and 10 goes "10.00" to "10." to
// "10". The zero loop stops at the decimal point, which keeps the zero of the 10; the point has to
// be removed after the loop, not before it.
std::string NewItemPanel::SpeedText(float _seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(_seconds));
  std::string s = buffer;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s + " sec";
}

void NewItemPanel::SetPair(Text* _text, Text* _under, const std::string& _value) {
  if (_text) _text->text = _value;
  if (_under) _under->text = _value;
}

void NewItemPanel::SetupNewItem(int _machineIndex, int _itemToDiscoverIndex) {
  // A merge makes tiers 1 up to the chain's last tier; the last is shown like any other.
  const bool known = IsMaterialIndex(_machineIndex);
  // An unknown machine gets 0 here, so the catalogue is not asked about an index it may not have.
  const int last = known ? ItemData::GetLastTierIndex(_machineIndex) : 0;
  // Tier 0 is refused because the panel shows the parents, read from the tier below. With a last
  // tier of 9, tiers 1 to 9 pass and 0 and 10 do not.
  if (!known || _itemToDiscoverIndex < 1 || _itemToDiscoverIndex > last) {
    // No panel will show, so none will close: the board must not wait for one.
    SceneContext::Of(*this).Links<NewItemLinks>().resetNewItemSafety();
    return;
  }
  itemToDiscoverIndexTut = _itemToDiscoverIndex;
  machineIndex = _machineIndex;
  if (bgImage && SceneContext::Of(*this).Find<UIMain>()) {
    const Color c =
        SceneContext::Of(*this).Find<UIMain>()->UIStyle[size_t(_machineIndex)].popUpBgColor;
    // Only the hue follows the machine's style; the alpha set in the scene is kept.
    bgImage->color = Color{c.r, c.g, c.b, bgImage->color.a};
  }
  const ItemCard parent = ItemData::GetItem(_machineIndex, _itemToDiscoverIndex - 1);
  const ItemCard item = ItemData::GetItem(_machineIndex, _itemToDiscoverIndex);
  if (oldItemImage1) oldItemImage1->picture = parent.graphic;
  if (oldItemImage2) oldItemImage2->picture = parent.graphic;
  if (newItemImage) newItemImage->picture = item.graphic;
  SetPair(newItemNameText, newItemNameTextUnder, item.displayName);
  SetPair(newItemSellPriceText, newItemSellPriceTextUnder,
          Currency::ReturnCurrencySuffix(ShownSellPrice(_machineIndex, _itemToDiscoverIndex)));
  SetPair(speedText, speedTextUnder, SpeedText(item.productionRate));
  // Guards the lookup one tier up, which would run past the end of the chain for the last tier. In
  // that case the preview is emptied and hidden.
  const bool hasNext = _itemToDiscoverIndex < last;
  if (nextUnknownItemImage) {
    nextUnknownItemImage->picture =
        hasNext ? ItemData::GetItem(_machineIndex, _itemToDiscoverIndex + 1).graphic : "";
    Show(nextUnknownItemImage, hasNext);
  }

  // The panel is reused, and the last showing left these at full size. They must start from zero,
  // as the timeline only states the size each one grows to.
  ScaleTo(Obj(newItemImage), 0);
  ScaleTo(Obj(nextUnknownItemImage), 0);
  ScaleTo(nameBlock, 0);
  ScaleTo(TapBlock(), 0);
  // The parents grow in once the panel is up.
  ScaleTo(Obj(oldItemImage1), 0);
  ScaleTo(Obj(oldItemImage2), 0);
  // The collision moves both parents to the centre, so each set-up puts them apart again, at -300
  // and 300.
  if (GameObject* o = Obj(oldItemImage1)) o->transform.localPosition = {-PARENT_OFFSET, 0, 0};
  if (GameObject* o = Obj(oldItemImage2)) o->transform.localPosition = {PARENT_OFFSET, 0, 0};
  // The new item stays inactive until the parents meet; the callback in the timeline swaps it with
  // them.
  Show(newItemImage, false);
  if (beam) beam->SetActive(false);
  Show(oldItemImage1, true);
  Show(oldItemImage2, true);
  // EndShowing signals the finish with an action built from the same object and method, so the two
  // must be changed together.
  if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
    queue->AddEventToQueue(Action::Of(this, &NewItemPanel::TriggerNewItemPopup));
}

void NewItemPanel::OpenPanel() {
  if (panelOpener) panelOpener->OpenPanel();
}

// Runs when the event queue reaches this panel, not when the merge happens. Clearing closing_ here
// is what lets the panel be closed again after an earlier showing.
void NewItemPanel::TriggerNewItemPopup() {
  closing_ = false;
  showing_ = true;
  OpenPanel();
  if (sparklePS) sparklePS->Play();
  SceneContext::Of(*this).Links<NewItemLinks>().cancelUp();
  // Locked until the timeline's last callback, and ClosePanel reads this same flag, so a tap
  // during the animation does not close the panel.
  if (tapToCloseButton) tapToCloseButton->interactable = false;

  GameObject* p1 = Obj(oldItemImage1);
  GameObject* p2 = Obj(oldItemImage2);
  GameObject* item = Obj(newItemImage);
  GameObject* next = Obj(nextUnknownItemImage);
  GameObject* tapText = TapBlock();
  if (item) SceneContext::Of(*this).Links<NewItemLinks>().electricityBeam(item);

  // A timeline left from an earlier showing would otherwise move the same objects as the new one.
  mainSeq_.Kill();
  beamTurn_.Kill();
  mainSeq_ = Tweens::NewSequence(gameObject());
  // With all pieces present the parents appear at 0.4 s, shake from 0.55 s, fly from 1.8 s and
  // meet at 2.2 s. The item's pop, the name, a pause and the tap text follow, and the button
  // unlocks at about 3.4 s. Each Join runs beside the tween appended before it, so reordering
  // these lines changes the timing.
  mainSeq_.AppendInterval(0.4f);
  if (p1) mainSeq_.Append(Tweens::Scale(p1, 1.0f, 0.15f));
  if (p2) mainSeq_.Join(Tweens::Scale(p2, 1.0f, 0.15f));
  // The two parents punch by opposite angles, 35 and -35, so they shake as mirror images.
  if (p1) mainSeq_.Append(Tweens::PunchRotation(p1, 35, 1.25f, 20, 1));
  if (p2) mainSeq_.Join(Tweens::PunchRotation(p2, -35, 1.25f, 20, 1));
  if (p1) mainSeq_.Append(Tweens::LocalMove(p1, {0, 0, 0}, 0.4f).SetEase(Ease::InCubic));
  if (p2) mainSeq_.Join(Tweens::LocalMove(p2, {0, 0, 0}, 0.4f).SetEase(Ease::InCubic));
  // The moment of impact: the swap happens while the new item still has scale zero, so it grows
  // out of the point where the parents met.
  mainSeq_.AppendCallback([this] {
    Show(newItemImage, true);
    Show(oldItemImage1, false);
    Show(oldItemImage2, false);
    Vibration::Vibrate(VibrationType::Success);
    if (AudioManager* audio = SceneContext::Of(*this).Find<AudioManager>())
      audio->PlaySFX(SFX_DISCOVERY);
    // The light behind the item comes up and stays still: turning it (or scaling it) would
    // make the software renderer copy three screen-sized discs transformed every frame.
    if (beam) beam->SetActive(true);
    if (balloonPS) balloonPS->Play();
  });
  // Overshoots to one and a half times its size, then settles back to 1 in the next step.
  if (item) mainSeq_.Append(Tweens::Scale(item, 1.5f, 0.13f));
  if (p1) mainSeq_.Join(Tweens::Scale(p1, 0.0f, 0.13f));
  if (p2) mainSeq_.Join(Tweens::Scale(p2, 0.0f, 0.13f));
  if (item) mainSeq_.Append(Tweens::Scale(item, 1.0f, 0.1f));
  if (nameBlock) mainSeq_.Append(Tweens::Scale(nameBlock, 1.0f, 0.35f).SetEase(Ease::OutBounce));
  if (next) mainSeq_.Join(Tweens::Scale(next, 1.0f, 0.2f));
  mainSeq_.AppendInterval(0.25f);
  if (tapText) mainSeq_.Append(Tweens::Scale(tapText, 1.0f, 0.35f).SetEase(Ease::OutBounce));
  mainSeq_.AppendCallback([this] {
    if (tapToCloseButton) tapToCloseButton->interactable = true;
  });

  // One discovery counts as one step for each of the four achievements, whichever machine made it.
  for (int a = 0; a < ACHIEVEMENT_COUNT; ++a)
    QuestManager::QuestProgressEventTrigger(*this, ACHIEVEMENT_QUEST, a, 1);
}

void NewItemPanel::ClosePanel() {
  // One close per showing: a second tap must not finish the queue's next pop-up too.
  if (closing_ || !panelOpener || !panelOpener->IsOpen() || panelOpener->opening) return;
  // The button's state is tested here as well, so a call that does not come through the button
  // also waits for the animation.
  if (tapToCloseButton && !tapToCloseButton->interactable) return;
  EndShowing();
}

void NewItemPanel::Update() {
  // The back key and the home button close every pop-up's opener directly. A showing ended
  // that way ends here as the close button ends it, or the board would never announce a
  // new tier again and the event queue would keep waiting for this panel.
  if (!showing_ || closing_ || !panelOpener || panelOpener->IsOpen() || panelOpener->opening)
    return;
  // Stops the timeline before ending, or its last callback would unlock the close button after
  // EndShowing had locked it.
  mainSeq_.Kill();
  EndShowing();
}

// Expects a non-null panelOpener, which both callers have checked. The flags change first, so
// neither ClosePanel nor Update can start a second ending for the same showing.
void NewItemPanel::EndShowing() {
  closing_ = true;
  showing_ = false;
  if (tapToCloseButton) tapToCloseButton->interactable = false;
  beamTurn_.Kill();
  if (beam) beam->SetActive(false);
  SceneContext::Of(*this).Links<NewItemLinks>().resetNewItemSafety();
  panelOpener->ClosePanel();
  if (sparklePS) sparklePS->Stop();
  if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
    queue->SignalFinish(Action::Of(this, &NewItemPanel::TriggerNewItemPopup));
  if (AudioManager* audio = SceneContext::Of(*this).Find<AudioManager>()) audio->PlaySFX(SFX_CLOSE);
  if (TutorialGuide::IsTutorialActive(*this, -1)) GameEvents::Of(*this).TutorialEventTrigger();
}

}  // namespace mm
