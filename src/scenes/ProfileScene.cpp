// The player profile menu and the upgrades screen it opens. The profile fills the profile
// menu's well with three tabs: the factory's statistics (with the active upgrades and the
// button to the upgrade shop), the collection of every tier of the four chains (silhouettes
// for those not made yet) and the rivals league (a scrolling list of 34 cards, the player's
// in its own colours). The upgrades screen is a pop-up over the profile with two drawers: the
// upgrade shop's cards (one card per chain, the next one to buy) and the cog exchange.
#include "scenes/ProfileScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "merge/ShopInterface.h"
#include "merge/ShopItem.h"
#include "merge/ShopManager.h"
#include "merge/UpgradeCatalogue.h"
#include "merge/UpgradesUI.h"
#include "platform/scene/Scene.h"
#include "progression/PlayerProfileSetup.h"
#include "progression/PlayerProfileUpgradeItem.h"
#include "progression/ProfileDrawer.h"
#include "rewards/CompetitionCard.h"
#include "rewards/CompetitionManager.h"
#include "rewards/CompetitionRivals.h"
#include "scenes/SceneKit.h"
#include "ui/InterfaceLinks.h"
#include "ui/PanelOpener.h"
#include "ui/SatisfyingButton.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
// Anchors are fractions of the parent's rectangle with y growing upward, so a child hung from kTop
// or kTopRight takes a negative y to move down into its parent.
const Vec2 kMid{0.5f, 0.5f}, kTop{0.5f, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kTopRight{1, 1};
const Color kInk = Color::Hex(0x2A2238);
const Color kInkSoft = Color::Hex(0x5A5070);
const Color kCream = Color::Hex(0xFFF4DC);
const Color kCard = Color::Hex(0xFFFFFF, 0.92f);
// Indexed by machine number, the same number that picks the machine's picture and its item chain.
// The entries are also object names under the statistics cards and the collection, so renaming one
// changes both the text on screen and the path of the object.
const char* kMaterials[4] = {"Iron", "Copper", "Gold", "Diamond"};
const char* kTabOn = "ui/button/orange";
const char* kTabOff = "ui/button/blue";
// Four to a row: pictures large enough to tell apart, each with its name under it.
constexpr float COLLECTION_COLUMNS = 4;
// Four cells of 220 make 880, exactly the width of the collection's list. A change here or to the
// column count has to keep that product within the list.
constexpr float CELL = 220;
constexpr float CELL_PICTURE = 140;
// The full step a chain's heading takes in the list. The coloured bar itself is 12 units lower,
// 68, which leaves the air around it.
constexpr float SECTION_HEADING = 80;

// Returns the text it was given so that calls can nest around kit::Label. The outline is on by
// default for light text on coloured pictures; dark ink on a light card passes false, since an
// outline in the same ink would only thicken the letters.
Text* Bold(Text* _t, bool _outline = true) {
  _t->bold = true;
  if (_outline) {
    _t->outline = true;
    _t->outlineColor = kInk.WithAlpha(0.8f);
  }
  return _t;
}

// Aligns the text inside its box and leaves the box where it is. The position given to the label
// is still the box's middle: at x 432 with a width of 335 the text begins at 264.5.
Text* Left(Text* _t) {
  _t->align = TextAlign::Left;
  return _t;
}

// An empty caption adds no label at all, which is how the close button, whose picture says enough,
// is made. A caption's box is 20 units smaller than the button each way and sits 6 units above the
// middle.
Button* PlainButton(GameObject* _parent, const std::string& _name, const std::string& _picture,
                    const std::string& _caption, float _captionSize, Vec2 _anchor, Vec2 _pos,
                    Vec2 _size, std::function<void()> _onClick) {
  GameObject* o = kit::Rect(_parent, _name, _anchor, _pos, _size);
  o->AddComponent<Image>()->picture = _picture;
  auto* b = o->AddComponent<Button>();
  // The pressed look is found by name alone, so a picture passed to this helper needs a partner
  // with "/pressed" at the end of its name.
  b->pressedPicture = _picture + "/pressed";
  b->AddListener(std::move(_onClick));
  o->AddComponent<SatisfyingButton>();
  if (!_caption.empty())
    Bold(
        kit::Label(o, "Label", _caption, _captionSize, kMid, {0, 6}, {_size.x - 20, _size.y - 20}));
  return b;
}

// A row of tabs; a tap lights its own tab and runs `_onSelect` with its number.
std::vector<Image*> Tabs(GameObject* _parent, const std::vector<std::string>& _names,
                         const std::vector<std::string>& _captions, float _y, float _width,
                         std::function<void(int)> _onSelect) {
  GameObject* row = kit::Rect(_parent, "Tabs", kMid, {0, _y}, {_width * _names.size(), 100});
  // Shared, because the tap handlers outlive this function and each one repaints the whole row. A
  // plain copy taken inside the loop would hold just the tabs made so far: the first tab's handler
  // would know itself and none of its neighbours.
  auto looks = std::make_shared<std::vector<Image*>>();
  for (size_t i = 0; i < _names.size(); ++i) {
    // Centres the row on its middle with 12 units between neighbours. Two tabs of 420 land at -216
    // and 216; three tabs of 280 land at -292, 0 and 292.
    const float x = (float(i) - float(_names.size() - 1) / 2) * (_width + 12);
    // The first tab starts lit, but _onSelect is not run for it, so the caller has to show the
    // matching drawer itself. _captions is read with the index of _names and must be at least as
    // long. The real handler is added below, once the tab's picture is in the shared list.
    Button* b = PlainButton(row, _names[i], i == 0 ? kTabOn : kTabOff, _captions[i], 40, kMid,
                            {x, 0}, {_width, 96}, [] {});
    looks->push_back(b->gameObject()->GetComponent<Image>());
    b->AddListener([looks, i, _onSelect] {
      for (size_t k = 0; k < looks->size(); ++k) (*looks)[k]->picture = k == i ? kTabOn : kTabOff;
      _onSelect(int(i));
    });
  }
  // A copy of the finished list. The pointers in it are the same images the handlers repaint, so
  // LightTab and a tap act on one set of tabs.
  return *looks;
}

// Repaints without calling the row's _onSelect. It is for code that changes the drawer by other
// means and needs the row to agree; on its own it leaves the shown drawer as it was.
void LightTab(const std::vector<Image*>& _tabs, size_t _on) {
  for (size_t k = 0; k < _tabs.size(); ++k) _tabs[k]->picture = k == _on ? kTabOn : kTabOff;
}

// A white rounded card with a heading.
GameObject* Card(GameObject* _parent, const std::string& _name, const std::string& _heading,
                 Vec2 _pos, Vec2 _size) {
  // The heading hangs 34 units under the top edge, while callers place their content from the
  // card's middle, so a card with a heading needs its content shifted down to stay clear of it.
  GameObject* card = kit::Panel(_parent, _name, kCard, kMid, _pos, _size, 30)->gameObject();
  if (!_heading.empty())
    Bold(kit::Label(card, "Heading", _heading, 38, kTop, {0, -34}, {_size.x - 40, 50}, kInkSoft),
         false);
  return card;
}

// ---- the upgrades screen ----

GameObject* UpgradeCardTemplate(GameObject* _parent) {
  // The row is what the list gets as its template, and the ShopItem sits on the row's first child,
  // the same shape as the machine shop's card, because ShopManager is handed both. The tile is 10
  // units smaller than the row each way, which leaves a 5-unit margin on each side.
  GameObject* row = kit::Rect(_parent, "CardTemplate", kMid, {0, 0}, {900, 280});
  GameObject* body =
      kit::Panel(row, "Background", Color::Hex(0xFFF8E8), kMid, {0, 0}, {890, 270}, 34)
          ->gameObject();
  auto* item = body->AddComponent<ShopItem>();
  kit::Panel(body, "Halo", Color::Hex(0xFFE3A3), kLeft, {135, 0}, {210, 210}, 105)->raycastTarget =
      false;
  item->itemSprite = kit::Picture(body, "Picture", "", kLeft, {135, 0}, {170, 170});
  item->itemSprite->preserveAspect = true;
  item->itemName =
      Left(Bold(kit::Label(body, "Name", "", 46, kLeft, {432, 48}, {335, 64}, kInk), false));
  item->itemDiscription =
      Left(kit::Label(body, "Description", "", 36, kLeft, {432, -30}, {335, 100}, kInkSoft));
  // The empty handler is a placeholder for the kit's argument; the button is passed on to the
  // ShopItem through itemBuyButton.
  Button* buy =
      kit::TextButton(body, "Buy", "ui/button/orange", "", kRight, {-140, 0}, {240, 130}, [] {});
  buy->pressedPicture = "ui/button/orange/pressed";
  buy->disabledPicture = "ui/button/grey";
  buy->gameObject()->AddComponent<SatisfyingButton>();
  item->itemBuyButton = buy;
  item->itemBuyButtonGraphic = buy->gameObject()->GetComponent<Image>();
  item->yellow = "ui/button/orange";
  // The kit's button caption is not used: the cost and its currency take its place.
  for (const auto& child : buy->gameObject()->children()) child->SetActive(false);
  // Has to come after the loop above. That loop hides each child the button has at that moment, so
  // a currency picture or cost added earlier would be hidden together with the kit's caption.
  item->currencyGraphic =
      kit::Picture(buy->gameObject(), "Currency", "icon/cog", kLeft, {52, 6}, {64, 64});
  item->itemCost = Bold(kit::Label(buy->gameObject(), "Cost", "", 44, kMid, {30, 8}, {150, 80}));
  // A template stays inactive so that it never shows itself beside its copies.
  row->SetActive(false);
  return row;
}

// Both drawers use this pill. The returned text is the amount to fill in later. _icon is an
// optional output: the shop drawer passes null, while the exchange drawer keeps the icon as a
// target.
Text* CogBalance(GameObject* _parent, float _y, GameObject** _icon) {
  auto* pill = kit::Picture(_parent, "CogBalance", "ui/pill", kMid, {0, _y}, {420, 90});
  pill->preserveAspect = false;
  Image* icon = kit::Picture(pill->gameObject(), "Icon", "icon/cog", kLeft, {50, 0}, {70, 70});
  if (_icon) *_icon = icon->gameObject();
  Bold(kit::Label(pill->gameObject(), "Caption", "Cogs", 36, kLeft, {150, 2}, {120, 60}, kCream),
       false);
  return Bold(kit::Label(pill->gameObject(), "Amount", "0", 44, kRight, {-90, 4}, {170, 70}));
}

void BuildUpgradeShopDrawer(GameObject* _drawer, UpgradesUI* _ui) {
  _ui->cogTexts[0] = CogBalance(_drawer, 650, nullptr);
  // The cards' parent sits in a holder whose height the shop sets as its list grows; nothing
  // hangs from the holder's edges, so that changes nothing on screen. At most one card per
  // chain shows, four at a time, so the list never needs to scroll.
  GameObject* holder = kit::Rect(_drawer, "Holder", kMid, {0, 0}, {900, 0});
  GameObject* column = kit::Rect(holder, "Column", kMid, {0, 0}, {900, 0});
  GameObject* content = kit::Rect(column, "Upgrades", kMid, {0, 470}, {900, 0});
  auto* shop = _drawer->AddComponent<ShopInterface>();
  shop->scrollViewContent = content;
  auto* manager =
      _drawer->scene()->CreateObject("UpgradeCatalogue", _drawer)->AddComponent<ShopManager>();
  manager->shopType = ShopManager::Shop::ShopUpgrades;
  manager->boostShop = true;
  manager->shopItemData = UpgradeCatalogue::Load();
  // The template hangs on the drawer and not in the list's content, so the content starts empty
  // and holds no child that isn't a card.
  manager->cardTemplate = UpgradeCardTemplate(_drawer);
  manager->scrollViewContent = content;
  shop->shopManagers.push_back(manager);
  _ui->shopInterface = shop;
  kit::Label(_drawer, "Hint", "Upgrades last forever, prestige included.", 36, kMid, {0, -650},
             {860, 60}, kInkSoft);
}

void BuildCogExchangeDrawer(GameObject* _drawer, UpgradesUI* _ui) {
  GameObject* balanceIcon = nullptr;
  _ui->cogTexts[1] = CogBalance(_drawer, 650, &balanceIcon);
  // Read after CogBalance has filled balanceIcon; taken earlier it would still be null.
  _ui->target2 = balanceIcon;

  GameObject* stage = Card(_drawer, "Stage", "", {0, 330}, {860, 440});
  kit::Panel(stage, "Glow", Color::Hex(0xBFE3FF), kMid, {0, 40}, {300, 300}, 150)->raycastTarget =
      false;
  kit::Picture(stage, "Cog", "icon/cog", kMid, {0, 40}, {240, 240});
  // A fixed text that is not filled from the exchange's own numbers, so a change of the rate has
  // to be made here as well.
  Bold(kit::Label(stage, "Rate", "1 cog = 10,000 cash", 44, kMid, {0, -165}, {800, 60}, kInk),
       false);

  GameObject* amount = Card(_drawer, "Amount", "Cogs to buy", {0, -10}, {860, 220});
  // The box sits 25 below the middle of a card that is itself at -10, so its height in the drawer
  // is -35. The four buttons below use that same -35, because they are placed from the drawer;
  // move the card and they have to move with it.
  auto* box = kit::Panel(amount, "Box", Color::Hex(0xEDE7F6), kMid, {0, -25}, {220, 110}, 24);
  _ui->requestedConversionText =
      Bold(kit::Label(box->gameObject(), "Number", "0", 56, kMid, {0, 4}, {210, 90}, kInk), false);
  // The buttons are the drawer's own children, so that scripts reach CogExchange/Max.
  PlainButton(_drawer, "Min", "ui/button/blue", "Min", 40, kMid, {-350, -35}, {140, 110},
              [_ui] { _ui->PressMin(); });
  // The argument is the direction of the change, -1 here and 1 for the plus button; the amount
  // itself is kept by UpgradesUI.
  PlainButton(_drawer, "Minus", "ui/button/blue", "-", 64, kMid, {-195, -35}, {120, 110},
              [_ui] { _ui->PressPlusMinus(-1); });
  PlainButton(_drawer, "Plus", "ui/button/blue", "+", 64, kMid, {195, -35}, {120, 110},
              [_ui] { _ui->PressPlusMinus(1); });
  PlainButton(_drawer, "Max", "ui/button/purple", "Max", 40, kMid, {350, -35}, {140, 110},
              [_ui] { _ui->PressMax(); });

  GameObject* price = Card(_drawer, "Price", "", {0, -210}, {860, 120});
  Bold(kit::Label(price, "Caption", "Price", 44, kLeft, {120, 2}, {200, 60}, kInkSoft), false);
  kit::Picture(price, "Icon", "icon/cash", kMid, {60, 0}, {76, 76});
  _ui->goldCostText =
      Left(Bold(kit::Label(price, "Amount", "0", 50, kMid, {250, 4}, {300, 70}, kInk), false));

  Button* buy = PlainButton(_drawer, "Buy", "ui/button/green", "Exchange", 54, kMid, {0, -390},
                            {480, 150}, [_ui] { _ui->Exchange(); });
  buy->disabledPicture = "ui/button/grey";
  _ui->exchangeButton = buy;
  _ui->target1 = buy->gameObject();
  kit::Label(_drawer, "Hint", "Spend cogs in the upgrade shop.", 36, kMid, {0, -560}, {860, 60},
             kInkSoft);
  GameObject* cog =
      kit::Picture(_drawer, "FlyingCog", "icon/cog", kMid, {0, 0}, {60, 60})->gameObject();
  // The cog lies over the drawer's controls, so it must not take the taps meant for the buttons
  // under it.
  cog->GetComponent<Image>()->raycastTarget = false;
  _ui->flyingCog = cog;
}

// Carries what the profile needs to open the screen in a known state: the component that opens it
// and the tab pictures to relight. The pointers are borrowed; the objects belong to the scene.
struct UpgradesScreen {
  UpgradesUI* ui;
  std::vector<Image*> tabs;
};

UpgradesScreen BuildUpgradesScreen(GameObject* _popups) {
  GameObject* root = kit::Stretch(_popups, "UpgradesPopup");
  GameObject* backdrop = kit::Stretch(root, "Backdrop");
  backdrop->AddComponent<Image>()->color = Color::Hex(0x140F22, 0.6f);
  GameObject* body = kit::Rect(backdrop, "Upgrades", kMid, {0, -20}, {1000, 1720});
  body->AddComponent<Image>()->picture = "ui/panel";
  // The screen's component sits on the body, so it listens for purchases only while shown.
  auto* ui = body->AddComponent<UpgradesUI>();
  Bold(kit::Label(body, "Title", "Upgrades", 76, kTop, {0, -85}, {700, 110}));
  kit::Picture(body, "Icon", "ui/nav/upgrades", {0, 1}, {110, -85}, {110, 110});
  PlainButton(body, "Close", "ui/button/close", "", 0, kTopRight, {-78, -85}, {120, 120},
              [ui] { ui->Close(); });
  kit::Picture(body, "Well", "ui/panel/inset", kMid, {0, -130}, {940, 1440})->preserveAspect =
      false;

  GameObject* shopDrawer = kit::Rect(body, "UpgradeShop", kMid, {0, -130}, {920, 1420});
  GameObject* exchangeDrawer = kit::Rect(body, "CogExchange", kMid, {0, -130}, {920, 1420});
  // Slot 0 is the shop and slot 1 the exchange, in the order of the tabs. Both drawers have the
  // same place and size, so just one of them may be active at a time.
  ui->drawers = {shopDrawer, exchangeDrawer};
  BuildUpgradeShopDrawer(shopDrawer, ui);
  BuildCogExchangeDrawer(exchangeDrawer, ui);
  // SwitchDrawer here counts from 1, so tab 0 asks for drawer 1 and tab 1 for drawer 2. The
  // profile's function of the same name is given the tab's number unchanged; the two calls are not
  // interchangeable.
  std::vector<Image*> tabs =
      Tabs(body, {"ShopTab", "ExchangeTab"}, {"Upgrades", "Cog Exchange"}, 622, 420,
           [ui](int _tab) { ui->SwitchDrawer(_tab == 0 ? 1 : 2); });

  auto* opener = root->AddComponent<PanelOpener>();
  opener->panelType = PanelType::Popup;
  opener->screenFadeAmount = 0.6f;
  opener->restScale = kit::FitBetweenBars(body, kit::POPUP_TOP, kit::POPUP_MARGIN);
  ui->panelOpener = opener;
  // Matches the tab that Tabs lights at the start, as building the row runs no selection.
  ui->drawers[0]->SetActive(true);
  ui->drawers[1]->SetActive(false);
  return {ui, tabs};
}

// ---- the profile ----

void BuildStatistics(GameObject* _drawer, PlayerProfileSetup* _profile,
                     const UpgradesScreen& _upgrades) {
  // Texts that change are made empty or as "0" and handed to the profile, while captions are
  // written once here. The cards are stacked by hand: Machines ends at 180 and Goods begins at
  // 160, Goods ends at -40 and Rates begins at -50. A taller card means moving the ones below it.
  _profile->factoryNameText =
      Bold(kit::Label(_drawer, "FactoryName", "", 58, kMid, {0, 395}, {860, 80}, kInk), false);
  _profile->factoryAgeText =
      kit::Label(_drawer, "Age", "", 32, kMid, {0, 348}, {860, 50}, kInkSoft);

  GameObject* machines = Card(_drawer, "Machines", "", {0, 250}, {860, 140});
  // Four columns 210 apart, at -315, -105, 105 and 315, symmetric about the card's middle. The
  // pictures are appended, so their index in mergeMachineImages is the machine number only while
  // this loop runs in order.
  for (int m = 0; m < 4; ++m) {
    Image* picture = kit::Picture(machines, kMaterials[m], "world/machine/" + std::to_string(m),
                                  kMid, {-315.0f + 210.0f * float(m), 0}, {130, 130});
    picture->preserveAspect = true;
    _profile->mergeMachineImages.push_back(picture);
  }

  GameObject* goods = Card(_drawer, "Goods", "Goods made", {0, 60}, {860, 200});
  // The same columns as the machines above, so each count stands under the machine that made it.
  for (int m = 0; m < 4; ++m) {
    const float x = -315.0f + 210.0f * float(m);
    // The suffix keeps the icon's name apart from the count's, which is a sibling named with the
    // bare material.
    kit::Picture(goods, std::string(kMaterials[m]) + "Icon", "item/" + std::to_string(m) + "/2",
                 kMid, {x, 0}, {76, 76})
        ->preserveAspect = true;
    _profile->producedTexts[size_t(m)] =
        Bold(kit::Label(goods, kMaterials[m], "0", 38, kMid, {x, -66}, {200, 50}, kInk), false);
  }

  GameObject* rates = Card(_drawer, "Rates", "", {0, -105}, {860, 110});
  kit::Picture(rates, "TotalIcon", "icon/cog", kLeft, {55, 0}, {60, 60});
  Left(kit::Label(rates, "TotalCaption", "All goods", 30, kLeft, {165, 22}, {160, 40}, kInkSoft));
  _profile->producedTotalText =
      Left(Bold(kit::Label(rates, "Total", "0", 36, kLeft, {165, -18}, {130, 50}, kInk), false));
  kit::Picture(rates, "BeltIcon", "reward/5", kLeft, {315, 0}, {60, 60});
  Left(kit::Label(rates, "BeltCaption", "Belt speed", 30, kLeft, {445, 22}, {190, 40}, kInkSoft));
  _profile->beltSpeedText =
      Left(Bold(kit::Label(rates, "BeltSpeed", "", 36, kLeft, {445, -18}, {190, 50}, kInk), false));
  kit::Picture(rates, "CashIcon", "icon/cash", kLeft, {615, 0}, {60, 60});
  Left(kit::Label(rates, "CashCaption", "Income", 30, kLeft, {725, 22}, {150, 40}, kInkSoft));
  _profile->cashPerSecondText = Left(
      Bold(kit::Label(rates, "CashPerSecond", "", 36, kLeft, {725, -18}, {150, 50}, kInk), false));

  GameObject* boosts = Card(_drawer, "ActiveUpgrades", "Active upgrades", {0, -252}, {860, 170});
  // One text shared by the five rows; each row gets the same pointer below.
  GameObject* none = kit::Label(boosts, "NoUpgrades", "None yet: buy them in the upgrade shop", 34,
                                kMid, {0, -25}, {800, 60}, kInkSoft)
                         ->gameObject();
  // Both lists are read with the number that is cast to ProfileUpgradeRow, so their order must
  // follow that enum. A swapped entry would put the wrong icon or caption on a value.
  const char* icons[5] = {"icon/cash", "reward/5", "item/0/12", "item/0/7", "reward/4"};
  const char* captions[5] = {"Prices", "Belts", "Drills", "Machines", "Sales"};
  for (int i = 0; i < 5; ++i) {
    // Five rows of 170 at steps of 172 run from -344 to 344 and cover 858 of the card's 860 units,
    // so a sixth would not fit without narrower rows.
    GameObject* row = kit::Rect(boosts, "Row " + std::to_string(i), kMid,
                                {-344.0f + 172.0f * float(i), -18}, {170, 110});
    auto* item = row->AddComponent<PlayerProfileUpgradeItem>();
    item->index = static_cast<ProfileUpgradeRow>(i);
    item->upgradeGraphic = kit::Picture(row, "Icon", icons[i], kMid, {0, 26}, {56, 56});
    item->upgradeGraphic->preserveAspect = true;
    Text* value = Bold(kit::Label(row, "Value", "", 32, kMid, {0, -22}, {170, 40}, kInk), false);
    // A child of the value and not of the row, so the caption moves and hides together with the
    // number it explains.
    kit::Label(value->gameObject(), "Caption", captions[i], 24, kMid, {0, -26}, {170, 32},
               kInkSoft);
    item->textBox = value;
    item->noBoostsText = none;
  }

  // The handler copies the small struct. _upgrades refers to a local of BuildProfileScreens, which
  // is gone by the time the button is tapped, so a capture by reference would dangle.
  PlainButton(_drawer, "OpenUpgrades", "ui/button/green", "Upgrade Shop", 50, kMid, {0, -412},
              {520, 110}, [_upgrades] {
                // Opening always shows the upgrade shop first; its tab lights with it.
                LightTab(_upgrades.tabs, 0);
                _upgrades.ui->Open();
              });
}

void BuildCollection(GameObject* _drawer, PlayerProfileSetup* _profile) {
  GameObject* viewport = kit::Rect(_drawer, "List", kMid, {0, 0}, {880, 920});
  // Almost transparent: the list looks unframed, yet the viewport has an image of its own in the
  // gaps between pictures.
  viewport->AddComponent<Image>()->color = Color::White().WithAlpha(0.01f);
  auto* scroll = viewport->AddComponent<ScrollRect>();
  GameObject* content = kit::Rect(viewport, "Content", kTop, {0, 0}, {880, 0});
  // With the pivot on the top edge, the height set after the loop extends the content downward and
  // leaves the first heading at the top of the view.
  content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  scroll->content = content;

  // One section per chain: a heading, then the chain's tiers in rows of four.
  GameObject* parent = kit::Rect(content, "Chains", kTop, {0, 0}, {880, 0});
  // Runs downward from the content's top, so it is negative throughout. Chains has no height and
  // hangs from that same top, which is why one y serves both the headings in the content and the
  // grids in Chains.
  float y = -10;
  for (int m = 0; m < 4; ++m) {
    const int tiers = ItemData::GetLastTierIndex(m) + 1;
    // A partly filled last row still needs its full height, hence the rounding up. A chain of 22
    // tiers gives 5.5, so 6 rows and a grid of 1320 units.
    const float rows = std::ceil(float(tiers) / COLLECTION_COLUMNS);
    // Placed in the content and not in Chains, so that the children of Chains are just the four
    // grids in chain order.
    GameObject* heading =
        kit::Panel(content, std::string(kMaterials[m]) + "Heading", Color::Hex(0x7A5CC8), kTop,
                   {0, y - SECTION_HEADING / 2}, {860, SECTION_HEADING - 12}, 30)
            ->gameObject();
    Bold(kit::Label(heading, "Label", kMaterials[m], 42, kMid, {0, 3}, {800, 60}));
    y -= SECTION_HEADING;
    // The chain's pictures hang from the top of their own grid.
    GameObject* grid = kit::Rect(parent, kMaterials[m], kTop, {0, y}, {880, rows * CELL});
    grid->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    y -= rows * CELL + 16;
  }
  // Turns the downward running position into a height. If each chain had 6 rows, y would end at
  // -(10 + 4 * (80 + 1320 + 16)), a content of 5674 units.
  content->GetComponent<RectTransform>()->sizeDelta.y = -y;

  GameObject* cell =
      kit::Picture(_drawer, "TierTemplate", "", kTop, {0, 0}, {CELL_PICTURE, CELL_PICTURE})
          ->gameObject();
  cell->GetComponent<Image>()->preserveAspect = true;
  cell->transform.localPosition = {0, 26, 0};  // the picture above, its name below
  // Hangs from the picture's bottom edge and reaches from 6 to 62 units below it. Picture and name
  // together take 202 units, which fits the 220 of a cell.
  Text* name = kit::Label(cell, "Name", "", 26, {0.5f, 0}, {0, -34}, {CELL - 12, 56}, kInk);
  name->bold = true;
  cell->SetActive(false);
  _profile->itemPictureTemplate = cell;
  _profile->itemPictureParent = parent;
  // Has to be the column count used for the rows above. With fewer columns the pictures would run
  // past their grid into the next chain's heading.
  _profile->gridColumns = int(COLLECTION_COLUMNS);
  _profile->gridStep = {CELL, CELL};
}

// ---- the rivals league ----

constexpr float LEAGUE_CARD_WIDTH = 860;
constexpr float LEAGUE_CARD_BODY = 190;  // the card inside its step, with air between cards

GameObject* LeagueCardTemplate(GameObject* _parent) {
  // The root is as tall as one step of the list and the visible card inside it is lower, so the
  // gap between cards belongs to the card and needs no spacing of its own.
  GameObject* card = kit::Rect(_parent, "CardTemplate", kTop, {0, 0},
                               {LEAGUE_CARD_WIDTH, CompetitionManager::CARD_HEIGHT});
  auto* view = card->AddComponent<CompetitionCard>();
  view->background = kit::Panel(card, "Background", kCard, kMid, {0, 0},
                                {LEAGUE_CARD_WIDTH, LEAGUE_CARD_BODY}, 30);
  // The card's pictures leave touches alone, so a drag that starts on a card can reach the list
  // behind it.
  view->background->raycastTarget = false;
  GameObject* body = view->background->gameObject();
  view->accent = kit::Panel(body, "Plate", Color::Hex(0xEDE7F6), kLeft, {72, 0}, {112, 150}, 26);
  view->accent->raycastTarget = false;
  view->rankText = Bold(
      kit::Label(view->accent->gameObject(), "Rank", "", 46, kMid, {0, 2}, {104, 70}, kInk), false);
  view->logo = kit::Picture(body, "Logo", "", kLeft, {210, 0}, {140, 140});
  view->logo->preserveAspect = true;
  view->logo->raycastTarget = false;
  view->nameText =
      Left(Bold(kit::Label(body, "Name", "", 34, kLeft, {455, 30}, {330, 58}, kInk), false));
  view->nameText->wrap = false;
  view->mottoText = Left(kit::Label(body, "Motto", "", 29, kLeft, {455, -32}, {330, 46}, kInk));
  view->mottoText->wrap = false;
  // Measured from the right edge, the box covers 636 to 844 of the 860 units, and the name's box
  // ends at 620. With wrapping off, a longer amount or name has just those 16 units before the two
  // meet.
  view->earningsText =
      Bold(kit::Label(body, "Earnings", "", 38, kRight, {-120, 2}, {208, 64}, kInk), false);
  view->earningsText->align = TextAlign::Right;
  view->earningsText->wrap = false;
  card->SetActive(false);
  return card;
}

// The end of the list: room for the last cards to scroll up to the top of the view.
GameObject* LeagueSpacerTemplate(GameObject* _parent, float _viewHeight) {
  // One card plus this spacer is exactly the height of the view, so at the end of the scroll the
  // last card stands at the top with the spacer filling the rest.
  GameObject* spacer =
      kit::Rect(_parent, "SpacerTemplate", kTop, {0, 0},
                {LEAGUE_CARD_WIDTH, _viewHeight - CompetitionManager::CARD_HEIGHT});
  Bold(kit::Label(spacer, "Hint", "Scroll up to see who is ahead.", 36, kTop, {0, -50},
                  {LEAGUE_CARD_WIDTH - 60, 60}, kInkSoft),
       false);
  kit::Panel(spacer, "Glow", Color::Hex(0xFFE3A3, 0.7f), kTop, {0, -250}, {250, 250}, 125)
      ->raycastTarget = false;
  kit::Picture(spacer, "Trophy", "item/2/21", kTop, {0, -250}, {210, 210})->raycastTarget = false;
  // The ranks are written out in the text, so they must be kept in step with the achievements by
  // hand.
  kit::Label(spacer, "Prizes",
             "Earn cash to climb: reaching the top 20, 15, 10 and 5, and first place, are "
             "achievements with prizes.",
             32, kTop, {0, -460}, {LEAGUE_CARD_WIDTH - 80, 100}, kInkSoft);
  spacer->SetActive(false);
  return spacer;
}

CompetitionManager* BuildCompetition(GameObject* _drawer) {
  auto* league = _drawer->AddComponent<CompetitionManager>();
  // Also sizes the spacer below; the list and the spacer must use the same height or the last card
  // would stop short of the top or scroll past it.
  const Vec2 view{880, 920};
  GameObject* viewport = kit::Rect(_drawer, "List", kMid, {0, 0}, view);
  viewport->AddComponent<Image>()->color = Color::White().WithAlpha(0.01f);
  auto* scroll = viewport->AddComponent<ScrollRect>();
  // The content's name is the one scripts use for the cards: Rivals/Card K.
  GameObject* content = kit::Rect(viewport, "Rivals", kTop, {0, 0}, {view.x, 0});
  content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  scroll->content = content;

  league->competitions = CompetitionRivals::Load().rivals;
  // The player is one more entry in the rivals' list, told apart by isPlayer. Just the flag and
  // the logo are set here; the other fields keep their defaults.
  Competition player;
  player.isPlayer = true;
  player.logo = "logo/player";
  league->competitions.push_back(player);
  league->cardTemplate = LeagueCardTemplate(_drawer);
  league->spacerTemplate = LeagueSpacerTemplate(_drawer, view.y);
  league->competitionCardParent = content;
  league->listPanel = viewport;
  league->scrollRect = scroll;
  // The first two colours repeat the template's background and plate, so a change of the card's
  // look has to be made in both places.
  league->otherColor1 = kCard;
  league->otherColor2 = Color::Hex(0xEDE7F6);
  league->otherTextColor = kInk;
  league->playerCardColor1 = Color::Hex(0x7A5CC8);
  league->playerCardColor2 = Color::Hex(0x5B3FA8);
  league->playerTextColor = Color::White();
  return league;
}
}  // namespace

void BuildProfileScreens(Scene& _scene, UIMain& _ui) {
  GameObject* body = _scene.Find("MenuCanvas/Menus/ProfileMenu/Backdrop/Profile");
  // Checked before anything is built, so a scene without the profile menu or the pop-up folder is
  // left untouched and not half filled. The menu therefore has to exist before this call.
  if (!body || !_ui.popupFolder) return;
  // Built first because the statistics drawer's button needs the finished screen and its tabs.
  const UpgradesScreen upgrades = BuildUpgradesScreen(_ui.popupFolder);

  auto* profile = body->AddComponent<PlayerProfileSetup>();
  profile->profileScreen = body;
  // This order is the drawers' index and must match the tabs made below, where the third is called
  // Rivals while its drawer is named Competition.
  const char* names[3] = {"Statistics", "Collection", "Competition"};
  for (int d = 0; d < 3; ++d) {
    GameObject* drawer = kit::Rect(body, names[d], kMid, {0, -130}, {880, 920});
    drawer->AddComponent<ProfileDrawer>()->profile = profile;
    profile->drawers[size_t(d)] = drawer;
    // The statistics show first, in step with the tab that starts lit. The other two drawers are
    // filled while inactive.
    drawer->SetActive(d == 0);
  }
  BuildStatistics(profile->drawers[0], profile, upgrades);
  BuildCollection(profile->drawers[1], profile);
  profile->competitionManager = BuildCompetition(profile->drawers[2]);
  // The tabs' lower edge is at 332, just above the drawers, whose top is at 330, so a taller tab
  // or drawer would make them overlap.
  Tabs(body, {"Statistics", "Collection", "Rivals"}, {"Factory", "Collection", "Rivals"}, 380, 280,
       [profile](int _tab) { profile->SwitchDrawer(_tab); });
  SceneContext::Of(_scene).Links<InterfaceLinks>().navBarPressed.Add(
      Listener<int>::Of(profile, &PlayerProfileSetup::OnNavBarPressed));
}

}  // namespace mm
