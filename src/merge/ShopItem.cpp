// ShopItem: a shop card, its machine rules, its refresh and its purchase. See the header.
#include "merge/ShopItem.h"

#include <cmath>

#include "ads/Adverts.h"
#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "factory/VFXManager.h"
#include "merge/MergeMachine.h"
#include "merge/MergeUI.h"
#include "merge/ShopManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "progression/PrestigeSystem.h"

namespace mm {

namespace {
std::string CurrencyName(CurrencyType _type) {
  switch (_type) {
    case CurrencyType::Money: return "Money";
    case CurrencyType::Gems: return "Gems";
    default: return "Cogs";
  }
}

void Show(GameObject* _o, bool _on) {
  if (_o && _o->activeSelf() != _on) _o->SetActive(_on);
}
void SetPicture(Image* _image, const std::string& _picture) {
  if (_image && _image->picture != _picture) _image->picture = _picture;
}
void SetColor(Image* _image, Color _color) {
  if (_image) _image->color = _color;
}

std::string WholeNumber(double _value) {
  return std::to_string(static_cast<long long>(std::llround(_value)));
}

const Color GREY_ICON{0.55f, 0.55f, 0.55f, 1};

// The sale factor of a machine's prestiges; 1 without a prestige system in the running scene.
float PrestigeSellMod(int _machine) { return PrestigeSystem::SellModOrNeutral(_machine); }
}  // namespace

void ShopItem::OnCloned(const CloneMap& _map) {
  itemName = _map.Remap(itemName);
  itemDiscription = _map.Remap(itemDiscription);
  itemCost = _map.Remap(itemCost);
  itemState = _map.Remap(itemState);
  itemSprite = _map.Remap(itemSprite);
  itemBuyButtonGraphic = _map.Remap(itemBuyButtonGraphic);
  currencyGraphic = _map.Remap(currencyGraphic);
  rvImage = _map.Remap(rvImage);
  itemBuyButton = _map.Remap(itemBuyButton);
  advertPending_ = false;
}

int ShopItem::MachineIndex() const {
  return shopManager && shopManager->IsMachineShop() ? static_cast<int>(shopManager->shopType) : -1;
}

void ShopItem::SetupItem(const ShopItemData& _data, ShopManager* _manager, int _index, int _state) {
  shopItemData = _data;
  shopManager = _manager;
  itemIndex = _index;
  state = _state;
  mergeMachine = nullptr;
  shownState_ = -1;
  if (MachineIndex() >= 0) ApplyMachineRules();

  if (itemName) itemName->text = shopItemData.itemName;
  if (!mergeMachine && itemDiscription) itemDiscription->text = shopItemData.itemDiscription;
  ShowCost();
  if (itemSprite) itemSprite->picture = shopItemData.itemSprite;
  if (currencyGraphic)
    currencyGraphic->picture = Currency::ReturnCurrencyGraphic(shopItemData.currencyType);
  if (itemBuyButton) {
    // A copied card carries the template's handlers; a card answers only for itself.
    itemBuyButton->RemoveAllListeners();
    itemBuyButton->AddListener([this] { BuyItem(); });
  }
  Update();
}

void ShopItem::ApplyMachineRules() {
  const int m = MachineIndex();
  if (GameObject* o = scene() ? scene()->Find(MACHINE_OBJECT_NAMES[m]) : nullptr)
    mergeMachine = o->GetComponent<MergeMachine>();
  const int t = itemIndex;
  priceIncreaseMod = MachineShopRules::PurchaseCount(m, t);
  baseSale_ = ItemData::GetItem(m, t).sellPrice;
  if (itemDiscription)
    itemDiscription->text =
        Currency::ReturnCurrencySuffix(ItemData::GetItem(m, t).sellPrice) + "/sale";
  const int level = mergeMachine ? mergeMachine->machineLevel : 0;
  const bool canAffordBase =
      Currency::CanAfford(CurrencyType::Money, ItemData::GetItem(m, t).basePrice);
  const MachineCardRule rule =
      MachineShopRules::CardRule(t, level, PlayerStats::showAdvertButtonShop, canAffordBase);
  state = static_cast<int>(rule.state);
  shopItemData.currencyType = rule.currency;
}

double ShopItem::CardPrice() const {
  if (shopItemData.currencyType == CurrencyType::Gems) return shopItemData.itemCostGems;
  if (MachineIndex() >= 0 && shopItemData.currencyType == CurrencyType::Money)
    return MachineShopRules::ItemPrice(MachineIndex(), itemIndex, shopItemData.itemCost,
                                       priceIncreaseMod);
  return shopItemData.itemCost;
}

void ShopItem::ShowCost() {
  if (!itemCost) return;
  switch (shopItemData.currencyType) {
    case CurrencyType::Gems: SetShownText(itemCost, WholeNumber(shopItemData.itemCostGems)); break;
    default: SetShownText(itemCost, Currency::ReturnCurrencySuffix(CardPrice())); break;
  }
}

void ShopItem::SetupCardColors(Color _color) {
  if (gameObject() && gameObject()->parent() && gameObject()->parent()->childCount() > 0)
    if (auto* bg = gameObject()->parent()->GetChild(0)->GetComponent<Image>()) bg->color = _color;
}

void ShopItem::Update() {
  Show(rvImage ? rvImage->gameObject() : nullptr, false);
  if (itemSprite) SetColor(itemSprite, Color::White());
  if (CardState() != MachineCardState::AdvertFree)
    Show(currencyGraphic ? currencyGraphic->gameObject() : nullptr, true);
  if (MachineIndex() >= 0) {
    RefreshMachineCard();
    return;
  }
  if (state != 0) return;
  SetPicture(itemBuyButtonGraphic, yellow);
  SetShownText(itemName, shopItemData.itemName);
  SetPicture(currencyGraphic, Currency::ReturnCurrencyGraphic(shopItemData.currencyType));
  if (itemBuyButton) {
    itemBuyButton->interactable = Currency::CanAfford(shopItemData.currencyType, CardPrice());
    Show(itemBuyButton->gameObject(), true);
  }
}

void ShopItem::RefreshMachineCard() {
  const int m = MachineIndex();
  // Texts are composed again only when what they show changes: the sale line when the
  // prestige factor moves, the price when a purchase raises it, all of them on a new state.
  const bool newState = state != shownState_;
  shownState_ = state;
  switch (CardState()) {
    case MachineCardState::ForSale: {
      const double sale = baseSale_ * static_cast<double>(PrestigeSellMod(m));
      if (newState || sale != shownSale_) {
        shownSale_ = sale;
        SetShownText(itemDiscription, Currency::ReturnCurrencySuffix(sale) + "/sale");
      }
      const double price = CardPrice();
      if (newState || price != shownPrice_) {
        shownPrice_ = price;
        SetShownText(itemName, shopItemData.itemName);
        ShowCost();
      }
      SetPicture(itemBuyButtonGraphic, yellow);
      if (currencyGraphic) {
        SetPicture(currencyGraphic, Currency::ReturnCurrencyGraphic(shopItemData.currencyType));
        SetColor(currencyGraphic, Color::White());
      }
      if (itemBuyButton) {
        itemBuyButton->interactable = Currency::CanAfford(shopItemData.currencyType, price);
        Show(itemBuyButton->gameObject(), true);
      }
      break;
    }
    case MachineCardState::Locked:
    case MachineCardState::Reached: {
      const bool locked = CardState() == MachineCardState::Locked;
      if (newState) {
        SetShownText(itemCost, "lv." + std::to_string(itemIndex + 4));
        SetShownText(itemName, locked ? LOCKED_NAME : shopItemData.itemName);
      }
      if (locked && itemSprite) SetColor(itemSprite, Color{0, 0, 0, 1});
      SetPicture(itemBuyButtonGraphic, grey);
      if (itemBuyButton) itemBuyButton->interactable = false;
      if (currencyGraphic) {
        SetPicture(currencyGraphic, LEVEL_ICON);
        SetColor(currencyGraphic, GREY_ICON);
      }
      break;
    }
    case MachineCardState::AdvertFree: {
      if (newState) {
        SetShownText(itemCost, FREE_TEXT);
        SetShownText(itemName, shopItemData.itemName);
      }
      SetPicture(itemBuyButtonGraphic, green);
      // No coin on a free card: its advert marker says what it costs.
      Show(currencyGraphic ? currencyGraphic->gameObject() : nullptr, false);
      Show(rvImage ? rvImage->gameObject() : nullptr, true);
      if (itemBuyButton) {
        itemBuyButton->interactable = !advertPending_;
        // The advert service greys the button while no advert is ready.
        if (!advertPending_ && SceneContext::Of(*this).Find<Adverts>())
          SceneContext::Of(*this).Find<Adverts>()->AdvertReady(itemBuyButton);
      }
      break;
    }
  }
}

void ShopItem::BuyItem() { GameEvents::Of(*this).ShopBuyValidationTrigger(itemIndex, this); }

void ShopItem::PassedValidation() {
  // A card that is not for sale sells nothing, whoever presses it: its disabled button is only
  // what the player sees.
  if (MachineIndex() >= 0 &&
      (CardState() == MachineCardState::Locked || CardState() == MachineCardState::Reached))
    return;
  if (CardState() == MachineCardState::AdvertFree) {
    // One advert at a time per card: a second tap while it plays starts nothing.
    if (advertPending_) return;
    advertPending_ = true;
    state = static_cast<int>(MachineCardState::ForSale);
    // Without an advert service (tools, bare scenes) the offer waits for AdvertFinished.
    if (!SceneContext::Of(*this).Find<Adverts>()) return;
    // The reward may come after the list was rebuilt (the shop closed and opened again):
    // then the machine is told directly, so a watched advert is never lost.
    const ObjectRef self(gameObject());
    const int tier = itemIndex;
    MergeMachine* machine = mergeMachine;
    const ObjectRef machineRef(machine ? machine->gameObject() : nullptr);
    SceneContext::Of(*this).Find<Adverts>()->StartAdvert(
        [this, self, tier, machine, machineRef] {
          if (self.get()) {
            AdvertFinished();
          } else if (machineRef.get()) {
            machine->itemBoughtFromAd = true;
            machine->GenerateNewItemShop(tier);
          }
        },
        itemBuyButton);
    return;
  }
  const CurrencyType currency = shopItemData.currencyType;
  // The payment, the new price, the goods and the purchase counts reach the disk in one
  // commit: a stop between them would keep the money and lose the goods, or the reverse.
  PlayerPrefs::HoldCommits();
  if (!Currency::TakeCurrency(currency, CardPrice())) {
    PlayerPrefs::ReleaseCommits();
    GameEvents::Of(*this).NotificationEventTrigger(
        Notification("Not enough " + CurrencyName(currency), 0));
    return;
  }
  // The next price is written before the goods are delivered, so that the save made with the
  // delivery holds the payment, the goods and the new count together.
  if (MachineIndex() >= 0 && currency == CurrencyType::Money) {
    priceIncreaseMod = std::min(priceIncreaseMod + 1, MachineShopRules::MAX_PURCHASE_COUNT);
    MachineShopRules::SetPurchaseCount(MachineIndex(), itemIndex, priceIncreaseMod);
  }
  Complete();
  PlayerPrefs::ReleaseCommits();
  if (VFXManager* vfx = SceneContext::Of(*this).Find<VFXManager>()) {
    if (currency == CurrencyType::Gems)
      vfx->TriggerCashBuyPS();
    else
      vfx->TriggerCoinBuyPS();
  }
}

void ShopItem::AdvertFinished() {
  if (!advertPending_) return;  // a reward reported twice pays once
  advertPending_ = false;
  if (mergeMachine) mergeMachine->itemBoughtFromAd = true;
  Complete();
}

void ShopItem::Complete() {
  if (shopManager)
    shopManager->BoughtItem(itemIndex);
  else
    GameEvents::Of(*this).ShopBuyEventTrigger(itemIndex);
}

}  // namespace mm
