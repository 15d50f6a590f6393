// MergeUI: the merge view's screen part. See MergeUI.h.
#include "merge/MergeUI.h"

#include <algorithm>
#include <cmath>

#include "core/Currency.h"
#include "core/GameConstants.h"
#include "core/SceneContext.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MachinePanel.h"
#include "merge/MachineShopRules.h"
#include "merge/MachineSideNav.h"
#include "merge/MergeCashText.h"
#include "merge/MergeController.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "merge/ShopInterface.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "ui/UIMain.h"

namespace mm {

// Writes only when the value differs, so callers that run each frame leave an unchanged text
// untouched. A missing text is skipped.
void SetShownText(Text* _text, const std::string& _value) {
  if (_text && _text->text != _value) _text->text = _value;
}

namespace {
void SetBoth(const std::array<Text*, 2>& _texts, const std::string& _value) {
  for (Text* t : _texts) SetShownText(t, _value);
}
void Show(GameObject* _o, bool _on) {
  if (_o && _o->activeSelf() != _on) _o->SetActive(_on);
}
void SetPicture(Image* _image, const std::string& _picture) {
  if (_image && _image->picture != _picture) _image->picture = _picture;
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void MergeUI::Awake() {
  // Registers the view with the scene context; OnDestroy withdraws it, so the context does not
  // keep a dead pointer.
  SceneContext::Of(*this).Provide(this);
  machineProdAmounts = {};
  // The first and last stops are equal, so there is no jump in colour when Update wraps the
  // position from 1 back to 0.
  if (emptyGradient.empty())
    emptyGradient = {Color{0.55f, 0.8f, 1.0f, 0.10f}, Color{0.55f, 0.8f, 1.0f, 0.45f},
                     Color{0.55f, 0.8f, 1.0f, 0.10f}};
  if (!sideNav) sideNav = SceneContext::Of(*this).Find<MachineSideNav>();
  // The rest scale is remembered because FeedbackProductionEarningsChange returns to it after each
  // pop.
  if (incomePop) incomeScale_ = incomePop->transform.localScale.x;
  // The bin text rises and fades with the bin picture; kept, paused and at its end, so each
  // sale replays it from the start.
  if (binText) {
    GameObject* o = binText->gameObject();
    const Vec3 rest = o->transform.localPosition;
    binSeq_ = Tweens::NewSequence(o);
    binSeq_.Append(Tweens::LocalMove(o, rest + Vec3{0, BIN_RISE, 0}, 1.0f))
        .Join(Tweens::Fade(binText, 0, 1.0f));
    if (binImage) binSeq_.Join(Tweens::Fade(binImage, 0, 1.0f));
    binSeq_.Pause();
    binSeq_.Complete();
    binText->color = binText->color.WithAlpha(0);
    if (binImage) binImage->color = binImage->color.WithAlpha(0);
  }
}

void MergeUI::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

// A menu opening over the view (or the home button) closes it.
void MergeUI::CloseFromInterface() {
  // The controller is asked to close only while its machine is open; CloseUI runs in either case,
  // so the view's own state is cleared too.
  if (openedController && openedController->machineOpen) openedController->CloseMergeInterface();
  CloseUI();
}

// The common guard of the view: null when no controller is set, its machine is closed or it has
// none. Results should be tested each time, since the view can close between frames.
MergeMachine* MergeUI::OpenMachine() const {
  if (!openedController || !openedController->machineOpen) return nullptr;
  return openedController->machine;
}

// ---------------------------------------------------------------- opening

void MergeUI::GatherMachineParts(MergeMachine* _machine) {
  productionPaths = {};
  prodSlotPS = {};
  for (auto& set : cogs) set.clear();
  beltAnimators.clear();
  GameObject* view = _machine ? _machine->viewRoot : nullptr;
  if (!view) return;
  for (int k = 0; k < PRODUCTION_SLOTS; ++k) {
    const std::string n = std::to_string(k);
    productionPaths[size_t(k)] = view->Find("Trail " + n);
    if (GameObject* set = view->Find("Cogs " + n))
      for (const auto& child : set->children()) cogs[size_t(k)].push_back(child.get());
    if (GameObject* ps = view->Find("Sparks " + n))
      prodSlotPS[size_t(k)] = ps->GetComponent<ParticleSystem>();
  }
  if (GameObject* lane = view->Find("ProductionBelt"))
    for (const auto& piece : lane->children())
      if (auto* anim = piece->GetComponent<Animator>()) beltAnimators.push_back(anim);
}

// Prepares the view for one machine. The index and controller are stored first because the helpers
// below read them, and the final Update fills in what changes from frame to frame. A null
// controller is tolerated and leaves the machine's parts empty.
void MergeUI::SetupOnOpening(ShopInterface* _shopInterface, MergeController* _controller,
                             int _machineIndex, int _machineLevel) {
  // The index addresses fixed arrays, so it is clamped: -1 opens machine 0.
  const int m = std::clamp(_machineIndex, 0, MACHINES - 1);
  const int level = _machineLevel;
  machineIndex = m;
  openedController = _controller;
  shopInterface = _shopInterface;
  MergeMachine* machine = _controller ? _controller->machine : nullptr;
  GatherMachineParts(machine);

  if (shopInterface) {
    const ShopItemData card = shopInterface->GrabShopData(m, 0);
    // A card without a picture falls back to the graphic of the machine's first item.
    SetPicture(shopPreviewImage,
               card.itemSprite.empty() ? ItemData::GetItem(m, 0).graphic : card.itemSprite);
    SetShownText(shopPreviewPrice, Currency::ReturnCurrencySuffix(card.itemCost));
  }

  if (!machineSprites[size_t(m)].empty()) SetPicture(machineImage, machineSprites[size_t(m)]);
  if (SceneContext::Of(*this).Find<UIMain>()) {
    const UIStyle& style = SceneContext::Of(*this).Find<UIMain>()->UIStyle[size_t(m)];
    if (backgroundImage) backgroundImage->color = style.bgColor;
    // Neighbouring cogs alternate between two colours, on the same even and odd split that Update
    // uses for their direction.
    for (auto& set : cogs)
      for (size_t i = 0; i < set.size(); ++i)
        if (auto* s = set[i]->GetComponent<SpriteRenderer>()) s->color = style.cogColors[i % 2];
    // The sprite to tint is the first child of the tile holder, which is itself child 0 of the
    // slot. The tint is 60 percent of the style's colour over white, so a channel of 0.5 becomes
    // 0.7.
    if (machine)
      for (int i = 0; i < machine->CellCount(); ++i)
        if (GameObject* tile = machine->slots[size_t(i)]->gameObject()->GetChild(0))
          if (tile->childCount() > 0)
            if (auto* s = tile->GetChild(0)->GetComponent<SpriteRenderer>())
              s->color = Color::Lerp(Color::White(), style.tileColor, 0.6f);
  }
  SetBoth(titleTexts, TitleText(m, level));
  if (sideNav) sideNav->RefreshNotifications();

  const bool lastLevel = level >= ItemData::GetLastTierIndex(m);
  // At level 3 the bar runs from the tier 3 picture to the tier 4 one. The limits keep the
  // looked-up tier between 0 and 25.
  SetPicture(nextItemImage, ItemData::GetItem(m, std::min(level + 1, 25)).graphic);
  SetPicture(prevItemImage, ItemData::GetItem(m, std::max(level, 0)).graphic);
  // At the last tier there is nothing left to reach, so the bar and both of its pictures are
  // hidden.
  Show(progressBar, !lastLevel);
  if (nextItemImage) Show(nextItemImage->gameObject(), !lastLevel);
  if (prevItemImage) Show(prevItemImage->gameObject(), !lastLevel);
  TriggerBeam(false);
  if (lastLevel) Show(beam, false);

  // The tier and card chosen here set the direct buy price, so they must be in place before the
  // Update at the end.
  itemTier = std::clamp(_controller ? _controller->GetDirectBuyIndex() : 0, 0,
                        MachineShopRules::DIRECT_BUY_MAX_TIER);
  itemCard = ItemData::GetItem(m, itemTier);
  SetPicture(directBuyItem, itemCard.graphic);

  Show(shopAlert, shopAlertStatus[size_t(m)] == 1);

  for (int k = 0; k < PRODUCTION_SLOTS; ++k) {
    MergeSlot* slot = machine ? machine->ProductionSlot(k) : nullptr;
    // A locked slot does not count as empty, so its trail stays hidden, as does that of a missing
    // slot.
    const bool empty = slot && slot->state == SlotState::Empty && !slot->slotItem;
    ShowEmptyProdIndicators(empty, k);
  }
  Show(boostButton, PlayerStats::playerLevel >= BOOST_PLAYER_LEVEL);
  SetPrestige(machine ? machine->Prestige() : 0);
  // Belts start running; the first frame stops them when nothing produces.
  beltsAnimating = true;
  // The animators and `beltsAnimating` must agree here, because Update touches the animators only
  // when the flag differs from what the machine is doing.
  for (Animator* a : beltAnimators) a->SetEnabled(true);
  if (machinePanel) machinePanel->TriggerUI(m);
  // Runs one frame's work at once, so the price, button and income are not left over from the
  // previous machine. It does nothing unless the controller already reports its machine as open.
  Update();
}

// Switches between the plain and the prestige background. At 0 the star is hidden and the number
// keeps its old text.
void MergeUI::SetPrestige(int _shownCount) {
  const bool prestiged = _shownCount > 0;
  Show(machineInfoBgs[0], !prestiged);
  Show(machineInfoBgs[1], prestiged);
  Show(prestigeStar, prestiged);
  if (prestiged) SetShownText(prestigeText, std::to_string(_shownCount));
}

void MergeUI::ForcePrestigeUICheck() {
  MergeMachine* machine = OpenMachine();
  // Shows one more than the machine holds now: 2 is shown as 3, and with no open machine the view
  // shows 1.
  SetPrestige((machine ? machine->Prestige() : 0) + 1);
}

// Clearing the controller makes OpenMachine return null, which idles Update and ends the progress
// loop. Clearing `percCoRunning` lets the next opening start a new routine.
void MergeUI::CloseUI() {
  openedController = nullptr;
  percCoRunning = false;
  if (machinePanel) machinePanel->CloseUI();
}

// ---------------------------------------------------------------- progress bar

std::string MergeUI::ProgressText(float _perc, int _machineIndex, int _machineLevel) {
  std::string out;
  WriteProgressText(out, _perc, _machineIndex, _machineLevel);
  return out;
}

// Writes into the caller's string, so SetProgressTexts can reuse one buffer while the bar animates
// instead of making a new string each frame.
void MergeUI::WriteProgressText(std::string& _out, float _perc, int _machineIndex,
                                int _machineLevel) {
  _out.clear();
  // A full bar means the board is worth one item of the next tier, not that the machine has
  // it: two first items fill the first level's bar before any merge. The level comes with the
  // merge that makes that item, so a full bar asks for it, and no share short of full reads as
  // 100% (0.996 rounds up).
  if (_perc >= 1) {
    _out += "Merge to reach ";
  } else {
    // A share of 0.42 reads as "42% to", a negative one as 0%, and anything short of full stops at
    // 99.
    const int shown = std::min(99, static_cast<int>(std::lround(std::max(0.0f, _perc) * 100.0f)));
    _out += std::to_string(shown);
    _out += "% to ";
  }
  _out += GameConstants::ReturnMaterialName(_machineIndex);
  _out += " lvl ";
  // Levels count from 0: level 3 is titled "Lv.4", so the next one reads "lvl 5".
  _out += std::to_string(_machineLevel + 2);
}

std::string MergeUI::TitleText(int _machineIndex, int _machineLevel) {
  std::string out;
  WriteTitleText(out, _machineIndex, _machineLevel);
  return out;
}

void MergeUI::WriteTitleText(std::string& _out, int _machineIndex, int _machineLevel) {
  _out.clear();
  _out += GameConstants::ReturnMaterialName(_machineIndex);
  _out += " Merge Machine Lv.";
  _out += std::to_string(_machineLevel + 1);
}

void MergeUI::SetProgressTexts(float _perc, int _machineLevel) {
  WriteProgressText(textScratch_, _perc, machineIndex, _machineLevel);
  SetBoth(progressTexts, textScratch_);
}

void MergeUI::SetFills(float _coloured, float _white) {
  if (progressFill) progressFill->fillAmount = std::clamp(_coloured, 0.0f, 1.0f);
  if (progressWhiteFill) progressWhiteFill->fillAmount = std::clamp(_white, 0.0f, 1.0f);
}

void MergeUI::TriggerBeam(bool _on) { Show(beam, _on); }

// Reads the progress from the board itself and ignores the share passed in. The instant path sets
// everything at once; the other sets a target and lets ProgressRoutine climb to it.
void MergeUI::UpdateProgressBar(bool _instant, float /*_newPerc*/, int _machineLevel) {
  if (!progressBar) return;
  MergeMachine* machine = OpenMachine();
  if (!machine) return;
  const float p = machine->GetBoardProgress();
  if (_instant) {
    currPerc = p;
    SetFills(p, p);
    SetProgressTexts(p, _machineLevel);
    if (currPerc >= 1) TriggerBeam(true);
  } else {
    targetPerc = p;
    // A running routine reads `targetPerc` on each pass, so a new target needs no second routine.
    // Only the white fill jumps ahead; the coloured one stays where it is.
    if (percCoRunning)
      SetFills(progressFill ? progressFill->fillAmount : currPerc, p);
    else
      StartCoroutine(ProgressRoutine());
  }
  WriteTitleText(textScratch_, machineIndex, _machineLevel);
  SetBoth(titleTexts, textScratch_);
}

// Waits, shows the target in white, then lets the coloured fill climb to it frame by frame.
// `currPerc` keeps its value between runs, so the next climb starts where this one ended.
Routine MergeUI::ProgressRoutine() {
  percCoRunning = true;  // a second target during the wait only moves the white fill
  co_await WaitForSeconds{PROGRESS_WAIT};
  SetFills(currPerc, targetPerc);
  while (currPerc < targetPerc) {
    co_await WaitFrame{};
    // The view may have closed during the wait, and the open machine is used just below, so this
    // is tested after each frame.
    if (!OpenMachine()) break;
    currPerc += Time::deltaTime() * PROGRESS_SPEED;
    float shown = currPerc;
    if (shown >= 1) {
      shown = 1;
      TriggerBeam(true);
    }
    // The step can overshoot, so the shown value is limited: at 0.52 with a target of 0.5 the text
    // still says 50%.
    SetProgressTexts(std::min(shown, targetPerc), OpenMachine()->machineLevel);
    SetFills(std::min(currPerc, targetPerc), targetPerc);
  }
  // A lower target is shown at once here.
  currPerc = targetPerc;
  SetFills(targetPerc, targetPerc);
  if (MergeMachine* machine = OpenMachine())
    SetProgressTexts(machine->GetBoardProgress(), machine->machineLevel);
  // The target has the last word on the beam. A step that overshot to 1.01 on the way to 0.98
  // would have lit it, and this turns it off again.
  TriggerBeam(targetPerc >= 1);
  percCoRunning = false;
}

// ---------------------------------------------------------------- texts

void MergeUI::UpdateValueText(const std::vector<double>& _productionItems) {
  // The sum of the items' values only decides whether the income pops; the text shows the earnings
  // per second from PlayerStats. The comparison must come before the new sum is stored. An equal
  // sum pops too.
  double sum = 0;
  for (double v : _productionItems) sum += v;
  if (sum >= machineProdAmounts[size_t(machineIndex)]) FeedbackProductionEarningsChange(true);
  machineProdAmounts[size_t(machineIndex)] = sum;
  SetBoth(
      incomeTexts,
      Currency::ReturnCurrencySuffix(PlayerStats::earningsPerSec[size_t(machineIndex)]) + " /s");
}

void MergeUI::FeedbackProductionEarningsChange(bool _animate) {
  if (!_animate || !incomePop) return;
  // The old pop is killed and the scale reset first, so quick repeats do not start from a swollen
  // size and drift upwards.
  incomeSeq_.Kill();
  incomePop->transform.localScale = Vec3{incomeScale_, incomeScale_, 1};
  incomeSeq_ = Tweens::NewSequence(incomePop);
  incomeSeq_.Append(Tweens::Scale(incomePop, incomeScale_ + INCOME_POP, 0.125f))
      .Append(Tweens::Scale(incomePop, incomeScale_, 0.075f));
}

void MergeUI::ToggleShopAlert(int _machineID, bool _flag) {
  if (_machineID < 0 || _machineID >= MACHINES) return;
  // The status is kept for each machine, so an alert raised for one that is not on view appears
  // when SetupOnOpening shows it.
  shopAlertStatus[size_t(_machineID)] = _flag ? 1 : 0;
  if (_machineID == machineIndex) Show(shopAlert, _flag);
}

void MergeUI::TriggerBinUI(double _sellAmount) {
  SetShownText(binText, "+" + Currency::ReturnCurrencySuffix(_sellAmount));
  // The last sale left the text and picture transparent, so both are made opaque before the
  // replay. A sale during the animation starts it over with the new amount.
  if (binText) binText->color = binText->color.WithAlpha(1);
  if (binImage) binImage->color = binImage->color.WithAlpha(1);
  binSeq_.Restart();
}

void MergeUI::ShowEmptyProdIndicators(bool _flag, int _index) {
  // An index outside the production slots is ignored, including -1, the default in MergeSlot.
  if (_index < 0 || _index >= PRODUCTION_SLOTS) return;
  Show(productionPaths[size_t(_index)], _flag);
}

void MergeUI::PlayProductionParticles(int _k) {
  if (_k >= 0 && _k < PRODUCTION_SLOTS && prodSlotPS[size_t(_k)] && OpenMachine())
    prodSlotPS[size_t(_k)]->Play();
}

Color MergeUI::GetEmptyGradient() const {
  if (emptyGradient.empty()) return Color::White();
  if (emptyGradient.size() == 1) return emptyGradient.front();
  // The position is spread over the gaps between stops. With three stops, 0.75 gives 1.5, which is
  // halfway between stops 1 and 2. At 1 the index is held at the last gap, so the next stop is
  // never read past the end.
  const float x = std::clamp(currGradientT, 0.0f, 1.0f) * float(emptyGradient.size() - 1);
  const size_t i = std::min(size_t(x), emptyGradient.size() - 2);
  return Color::Lerp(emptyGradient[i], emptyGradient[i + 1], x - float(i));
}

// ---------------------------------------------------------------- per frame

double MergeUI::DirectBuyPrice() const {
  // The price depends on how many of this item were bought, so it is worked out anew on each call.
  const int n = MachineShopRules::PurchaseCount(machineIndex, itemTier);
  return MachineShopRules::ItemPrice(machineIndex, itemTier, itemCard.basePrice, n);
}

bool MergeUI::DirectBuyAffordable() const {
  return Currency::CanAfford(CurrencyType::Money, DirectBuyPrice());
}

void MergeUI::Update() {
  MergeMachine* machine = OpenMachine();
  if (!machine) return;
  const float dt = Time::deltaTime();

  // One price serves both the label and the affordability test, so the two cannot disagree within
  // a frame.
  const double price = DirectBuyPrice();
  SetShownText(directBuyPrice, Currency::ReturnCurrencySuffix(price));
  const bool afford = Currency::CanAfford(CurrencyType::Money, price);
  if (directBuyButton) directBuyButton->interactable = afford;
  SetPicture(directBuyImage, buttonStateSprites[afford ? 0 : 1]);

  for (int k = 0; k < PRODUCTION_SLOTS; ++k) {
    MergeSlot* slot = machine->ProductionSlot(k);
    // Cogs turn only beside a slot that holds an item.
    if (!slot || !slot->slotItem) continue;
    const std::vector<GameObject*>& set = cogs[size_t(k)];
    for (size_t i = 0; i < set.size(); ++i) {
      // Meshed cogs turn opposite ways.
      const float dir = i % 2 == 0 ? -1.0f : 1.6f;
      // The turn is scaled by the frame time, so its speed does not depend on the frame rate, and
      // the remainder keeps the angle from growing without limit. Odd cogs turn 1.6 times as fast
      // as even ones.
      set[i]->transform.localRotation =
          std::fmod(set[i]->transform.localRotation + dir * COG_DEGREES_PER_SECOND * dt, 360.0f);
    }
  }

  const bool producing = machine->IsMachineProducing();
  // The animators are touched only when production starts or stops.
  if (producing != beltsAnimating) {
    beltsAnimating = producing;
    for (Animator* a : beltAnimators) a->SetEnabled(producing);
  }

  currGradientT += dt * GRADIENT_SPEED;
  // Starts the colour cycle again from the first stop.
  if (currGradientT > 1) currGradientT = 0;
  const Color glow = GetEmptyGradient();
  // The visible trails share one colour and so pulse together; hidden ones are skipped.
  for (GameObject* trail : productionPaths)
    if (trail && trail->activeSelf())
      if (auto* s = trail->GetComponent<SpriteRenderer>()) s->color = glow;

  // Refreshed here as well, so a change in earnings shows without a call to UpdateValueText.
  SetBoth(
      incomeTexts,
      Currency::ReturnCurrencySuffix(PlayerStats::earningsPerSec[size_t(machineIndex)]) + " /s");
}

}  // namespace mm
