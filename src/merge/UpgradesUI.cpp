// UpgradesUI: the upgrade table, the drawers and the cog exchange. See the header.
#include "merge/UpgradesUI.h"

#include <algorithm>
#include <cmath>

#include "core/Currency.h"
#include "core/GameEvents.h"
#include "core/SceneContext.h"
#include "merge/ShopInterface.h"
#include "merge/ShopItem.h"
#include "merge/ShopManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "tutorial/TutorialGuide.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
constexpr int STEPS = 10;
float SpeedStep(int _step) { return 1.0f + 0.05f * static_cast<float>(_step + 1); }
}  // namespace

void UpgradesUI::UpgradesBuyEvent(int _index) {
  if (_index < 0 || _index >= 4 * STEPS) return;
  const int step = _index % STEPS;
  switch (_index / STEPS) {
    case 0: PlayerStats::upgradeItemDiscount = DISCOUNTS[step]; break;
    case 1: PlayerStats::upgradeBeltsSpeed = SpeedStep(step); break;
    case 2: PlayerStats::upgradeExtractionSpeed = SpeedStep(step); break;
    default: PlayerStats::upgradeProductionSpeed = SpeedStep(step); break;
  }
}

void UpgradesUI::OnCloned(const CloneMap& _map) {
  for (auto& d : drawers) d = _map.Remap(d);
  for (auto& t : cogTexts) t = _map.Remap(t);
  requestedConversionText = _map.Remap(requestedConversionText);
  goldCostText = _map.Remap(goldCostText);
  exchangeButton = _map.Remap(exchangeButton);
  flyingCog = _map.Remap(flyingCog);
  target1 = _map.Remap(target1);
  target2 = _map.Remap(target2);
  shopInterface = _map.Remap(shopInterface);
  panelOpener = _map.Remap(panelOpener);
}

void UpgradesUI::Awake() {
  if (!panelOpener && gameObject()->parent())
    panelOpener = gameObject()->parent()->GetComponent<PanelOpener>();
}

void UpgradesUI::Start() {
  if (drawers[0]) drawers[0]->SetActive(true);
  if (shopInterface) shopInterface->OpenShop(0);
  if (drawers[0]) drawers[0]->SetActive(false);
  SwitchDrawer(1);
  if (flyingCog) flyingCog->SetActive(false);
}

void UpgradesUI::OnEnable() {
  if (subscribed_) return;
  subscribed_ = true;
  GameEvents::Of(*this).AddShopEvent(GameEvents::ShopBuyEvent::Of(this, &UpgradesUI::OnShopBuy));
  GameEvents::Of(*this).AddShopValidationEvent(
      GameEvents::ShopValidationEvent::Of(this, &UpgradesUI::ShopValidationEvent));
}

void UpgradesUI::OnDisable() {
  if (!subscribed_) return;
  subscribed_ = false;
  GameEvents::Of(*this).RemoveShopEvent(GameEvents::ShopBuyEvent::Of(this, &UpgradesUI::OnShopBuy));
  GameEvents::Of(*this).RemoveShopValidationEvent(
      GameEvents::ShopValidationEvent::Of(this, &UpgradesUI::ShopValidationEvent));
}

void UpgradesUI::OnDestroy() { OnDisable(); }

void UpgradesUI::OnShopBuy(int _index) { UpgradesBuyEvent(_index); }

bool UpgradesUI::OwnsCard(const ShopItem* _card) const {
  if (!_card || !_card->shopManager || !shopInterface) return false;
  for (const ShopManager* m : shopInterface->shopManagers)
    if (m == _card->shopManager) return true;
  return false;
}

void UpgradesUI::ShopValidationEvent(int /*_index*/, ShopItem* _manager) {
  // Only this screen's own cards, and only those not bought yet: a second tap on a card in
  // the frame it was bought (it leaves the list at the end of the frame) buys nothing, and a
  // machine shop's card is that shop's to validate.
  if (!OwnsCard(_manager) || _manager->shopManager->IsBought(_manager->itemIndex)) return;
  // The price, the bought mark and the multiplier reach the save in one commit, at once.
  PlayerPrefs::HoldCommits();
  _manager->PassedValidation();
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
}

void UpgradesUI::Open() {
  if (TutorialGuide::IsTutorialActive(*this, -1)) return;
  if (panelOpener) panelOpener->OpenPanel();
  SwitchDrawer(1);
  if (SceneContext::Of(*this).Find<UIMain>())
    SceneContext::Of(*this).Find<UIMain>()->ShowBackButton(true);
}

void UpgradesUI::Close() {
  // The screen opens over the profile: the back button stays while that menu is still open.
  if (SceneContext::Of(*this).Find<UIMain>())
    SceneContext::Of(*this).Find<UIMain>()->HideBackButtonOnOverWorld();
  if (panelOpener) panelOpener->ClosePanel();
}

void UpgradesUI::SwitchDrawer(int _which) {
  const bool first = _which == 1;
  if (drawers[0]) drawers[0]->SetActive(first);
  if (drawers[1]) drawers[1]->SetActive(!first);
}

void UpgradesUI::RefreshMax() {
  maxNumber = std::floor(Currency::currentCash / exchangeRate);
  if (!std::isfinite(maxNumber) || maxNumber < 0) maxNumber = 0;
}

void UpgradesUI::Update() {
  RefreshMax();
  const std::string cogs = Currency::ReturnCurrencySuffix(CurrencyType::Cogs);
  for (Text* t : cogTexts)
    if (t) t->text = cogs;
  if (requestedConversionText)
    requestedConversionText->text = Currency::ReturnCurrencySuffix(numberOfExchanges);
  if (goldCostText)
    goldCostText->text = Currency::ReturnCurrencySuffix(numberOfExchanges * exchangeRate);
  if (exchangeButton) exchangeButton->interactable = numberOfExchanges > 0;
}

void UpgradesUI::Pulse() {
  if (!requestedConversionText) return;
  GameObject* target = requestedConversionText->gameObject();
  pulse_.Kill();
  target->transform.localScale = Vec3::One();
  Sequence s = Tweens::NewSequence(target);
  s.Append(Tweens::Scale(target, 0.5f, 0.05f)).Append(Tweens::Scale(target, 1.0f, 0.05f));
}

void UpgradesUI::PressMax() {
  RefreshMax();
  numberOfExchanges = maxNumber;
  Pulse();
}

void UpgradesUI::PressMin() {
  RefreshMax();
  numberOfExchanges = maxNumber >= 1 ? 1 : 0;
  Pulse();
}

void UpgradesUI::PressPlusMinus(int _dir) {
  RefreshMax();
  numberOfExchanges = std::min(maxNumber, std::max(0.0, numberOfExchanges + _dir));
  Pulse();
}

void UpgradesUI::Exchange() {
  if (numberOfExchanges <= 0) return;
  const double cogs = numberOfExchanges;
  // The payment and the cogs land in one commit, written at once.
  PlayerPrefs::HoldCommits();
  // The amount is checked again here, not only by the button: the cash may have gone since.
  const bool paid = Currency::TakeCurrency(CurrencyType::Money, cogs * exchangeRate);
  if (paid) Currency::AddCurrency(CurrencyType::Cogs, cogs);
  PlayerPrefs::ReleaseCommits();
  if (!paid) {
    GameEvents::Of(*this).NotificationEventTrigger(Notification(NO_CASH_TEXT, 0));
    return;
  }
  PlayerPrefs::Save();
  numberOfExchanges = 0;
  FlyCog();
}

void UpgradesUI::FlyCog() {
  if (!flyingCog || !target1 || !target2) return;
  cogFlight_.Kill();
  flyingCog->SetActive(true);
  flyingCog->transform.localScale = Vec3{cogFlyingSize, cogFlyingSize, 1};
  const Vec3 from = target1->position();
  const Vec3 to = target2->position();
  flyingCog->SetPosition(from);
  GameObject* cog = flyingCog;
  cogFlight_ = Tweens::NewSequence(cog);
  // Up and over, then down onto the balance, sliding across as it goes (the sideways part is
  // shared out over both legs) and shrinking to three quarters.
  const float midX = from.x + (to.x - from.x) * 0.4f;
  cogFlight_.Append(Tweens::Move(cog, {midX, to.y + 1, from.z}, 0.2f).SetEase(Ease::OutCubic))
      .Join(Tweens::Scale(cog, cogFlyingSize * 0.75f, 0.5f))
      .Append(Tweens::Move(cog, {to.x, to.y, from.z}, 0.3f).SetEase(Ease::InCubic))
      .AppendCallback([cog] { cog->SetActive(false); });
}

}  // namespace mm
