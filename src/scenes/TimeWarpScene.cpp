// The shop menu's list: the gem shop's section first (gems for an advert and four battery
// packs, each card with its picture, its state line and its button), then the time warp's, with a
// heading and four cards (10 minutes for an advert, 4, 24 and 48 hours for gems), each with its
// cash estimate and its button; below the warp's level the cards give way to a notice. The advert
// card's button carries its daily limit (AdvertDailyLimit) with the lock overlay as its children.
// The shop and gems buttons of the bottom bar open the list at the gem shop, the warp button at the
// time warp.
#include "scenes/TimeWarpScene.h"

#include <string>

#include "ads/AdvertDailyLimit.h"
#include "platform/scene/Scene.h"
#include "progression/EarningBoostManager.h"
#include "progression/IAPShopFreeGems.h"
#include "progression/TimeWarp.h"
#include "scenes/SceneKit.h"
#include "ui/InterfaceLinks.h"
#include "ui/SatisfyingButton.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
const Vec2 kMid{0.5f, 0.5f}, kTop{0.5f, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f};
const Color kInk = Color::Hex(0x2A2238);
const Color kCream = Color::Hex(0xFFF4DC);
constexpr float CARD_HEIGHT = 210;
// Where the time warp's section starts in the list, below the gem shop's.
constexpr float WARP_SECTION_Y = 1380;
constexpr float WARP_SECTION_HEIGHT = 1120;
// The bottom bar's buttons that open the shop (see UIMain).
constexpr int NAV_SHOP = 4, NAV_GEMS = 5, NAV_TIME_WARP = 6;
constexpr float CARD_STEP = 228;
// The advert offer: five a day, from the warp's level; its timer's save id.
constexpr int ADVERT_PRESSES_PER_DAY = 5;
constexpr const char* ADVERT_SAVE_ID = "3_";

Text* Bold(Text* _t) {
  _t->bold = true;
  _t->outline = true;
  _t->outlineColor = kInk.WithAlpha(0.8f);
  return _t;
}

struct Card {
  Text* amount;
  Button* button;
};

// On the list's content: the bottom bar's shop buttons open the list at their section.
class ShopSections : public ComponentT<ShopSections> {
 public:
  ScrollRect* scroll = nullptr;
  void OnNavBar(int _button) {
    if (_button != NAV_SHOP && _button != NAV_GEMS && _button != NAV_TIME_WARP) return;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) return;
    rect->anchoredPosition = {rect->anchoredPosition.x,
                              _button == NAV_TIME_WARP ? WARP_SECTION_Y : 0};
    if (scroll) scroll->velocity = {0, 0};
  }
  const char* TypeName() const override { return "ShopSections"; }
};

Card MakeCard(GameObject* _box, int _row, const std::string& _name, const std::string& _title,
              const std::string& _buttonPicture, const std::string& _buttonIcon,
              const std::string& _buttonText, std::function<void()> _onClick) {
  const float y = -CARD_HEIGHT / 2 - 10 - CARD_STEP * static_cast<float>(_row);
  auto* card = kit::Panel(_box, _name, Color::Hex(0xE9E1FF), kTop, {0, y}, {840, CARD_HEIGHT}, 34);
  GameObject* c = card->gameObject();
  kit::Panel(c, "Badge", Color::Hex(0x7A5CC8), kLeft, {110, 0}, {170, 170}, 85);
  kit::Picture(c, "Icon", "reward/5", kLeft, {110, 0}, {140, 140});
  auto* title = kit::Label(c, "Title", _title, 46, kLeft, {345, 40}, {300, 64}, kInk);
  title->bold = true;
  title->align = TextAlign::Left;
  auto* pill = kit::Picture(c, "AmountPill", "ui/pill", kLeft, {345, -38}, {300, 76});
  pill->preserveAspect = false;
  kit::Picture(pill->gameObject(), "Icon", "icon/cash", kLeft, {40, 0}, {58, 58});
  Text* amount = Bold(kit::Label(pill->gameObject(), "Amount", "", 40, kMid, {26, 2}, {210, 64}));
  Button* button = kit::TextButton(c, "Buy", _buttonPicture, "", kRight, {-140, 0}, {240, 130},
                                   std::move(_onClick));
  GameObject* b = button->gameObject();
  b->AddComponent<SatisfyingButton>();
  kit::Picture(b, "Icon", _buttonIcon, kLeft, {52, 6}, {70, 70});
  Bold(kit::Label(b, "Price", _buttonText, 46, kMid, {30, 8}, {140, 80}));
  return {amount, button};
}
// The advert card's daily limit: the overlay covers the button with the time to midnight.
AdvertDailyLimit* AddDailyLimit(Button* _button, int _presses, const char* _saveId, int _level) {
  GameObject* timerObject = kit::Stretch(_button->gameObject(), "AdvertDailyLimit");
  GameObject* overlay = kit::Stretch(timerObject, "Lock");
  auto* shade = overlay->AddComponent<Image>();
  shade->color = Color::Hex(0x2A2238, 0.82f);
  shade->cornerRadius = 30;
  kit::Label(overlay, "Countdown", "", 40, kMid, {0, 0}, {220, 70}, kCream)->bold = true;
  auto* timer = timerObject->AddComponent<AdvertDailyLimit>();
  timer->pressBeforeLock = _presses;
  timer->saveId = _saveId;
  timer->levelLock = _level;
  overlay->SetActive(false);
  return timer;
}

struct GemCard {
  Text* state;
  Button* button;
};

// One gem shop card: its picture on a badge, the title, the state line and the button.
GemCard MakeGemCard(GameObject* _box, int _row, const std::string& _picture,
                    const std::string& _title, const std::string& _buttonPicture,
                    const std::string& _buttonIcon, const std::string& _buttonText,
                    std::function<void()> _onClick) {
  const float y = -CARD_HEIGHT / 2 - 10 - CARD_STEP * static_cast<float>(_row);
  auto* card = kit::Panel(_box, "Card " + std::to_string(_row), Color::Hex(0xFFE9F4), kTop, {0, y},
                          {840, CARD_HEIGHT}, 34);
  GameObject* c = card->gameObject();
  kit::Panel(c, "Badge", Color::Hex(0xD0508F), kLeft, {110, 0}, {170, 170}, 85);
  kit::Picture(c, "Icon", _picture, kLeft, {110, 0}, {150, 150});
  auto* title = kit::Label(c, "Title", _title, 46, kLeft, {370, 40}, {310, 64}, kInk);
  title->bold = true;
  title->align = TextAlign::Left;
  auto* state = kit::Label(c, "State", "", 34, kLeft, {370, -38}, {310, 60}, kInk.WithAlpha(0.8f));
  state->align = TextAlign::Left;
  Button* button = kit::TextButton(c, "Buy", _buttonPicture, "", kRight, {-140, 0}, {240, 130},
                                   std::move(_onClick));
  GameObject* b = button->gameObject();
  b->AddComponent<SatisfyingButton>();
  if (!_buttonIcon.empty()) kit::Picture(b, "Icon", _buttonIcon, kLeft, {52, 6}, {70, 70});
  Bold(kit::Label(b, "Price", _buttonText, 46, kMid, {_buttonIcon.empty() ? 0.f : 30.f, 8},
                  {140, 80}));
  return {state, button};
}

void BuildGemShop(GameObject* _content) {
  GameObject* box = kit::Rect(_content, "GemShop", kTop, {0, -180}, {880, 1160});
  box->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  auto* shop = box->AddComponent<IAPShopFreeGems>();
  GemCard advert = MakeGemCard(box, 0, "gemshop/advert", "3 Gems", "ui/button/blue", "reward/9",
                               "Free", [shop] { shop->TapFreeGems(); });
  shop->gemButton = advert.button;
  shop->buttonText = advert.button->gameObject()->Find("Price")->GetComponent<Text>();
  shop->freeCashTextx2 = shop->buttonText;
  shop->freeGemPanel = advert.button->gameObject();
  shop->stateTexts[0] = advert.state;
  for (int i = 0; i < IAPShopFreeGems::PACK_COUNT; ++i) {
    const int batteries = IAPShopFreeGems::PACK_BATTERIES[static_cast<size_t>(i)];
    GemCard pack = MakeGemCard(
        box, i + 1, "gemshop/pack/" + std::to_string(i),
        batteries == 1 ? "1 Battery" : std::to_string(batteries) + " Batteries", "ui/button/green",
        "icon/gem", std::to_string(IAPShopFreeGems::PACK_GEMS[static_cast<size_t>(i)]),
        [shop, i] { shop->BuyBatteries(i); });
    shop->packButtons[static_cast<size_t>(i)] = pack.button;
    shop->stateTexts[static_cast<size_t>(i + 1)] = pack.state;
  }
  // Built after the button's label, so the label stays its first text.
  shop->rvTimer =
      AddDailyLimit(advert.button, IAPShopFreeGems::ADVERT_PRESSES_PER_DAY,
                    IAPShopFreeGems::ADVERT_SAVE_ID, IAPShopFreeGems::ADVERT_FROM_LEVEL);
}
}  // namespace

void BuildTimeWarp(Scene& _scene) {
  if (GameObject* managers = _scene.Find("GameManager"))
    managers->AddComponent<EarningBoostManager>();
  // Its sparks over the factory shop are connected with the scene's other links.

  GameObject* shop = _scene.Find("MenuCanvas/Menus/ShopMenu/Backdrop/Shop");
  if (!shop) return;
  GameObject* viewport = kit::Rect(shop, "TimeWarpList", kMid, {0, -85}, {880, 1010});
  viewport->AddComponent<Image>()->color = Color::White().WithAlpha(0.01f);
  auto* scroll = viewport->AddComponent<ScrollRect>();
  GameObject* content =
      kit::Rect(viewport, "Content", kTop, {0, 0}, {880, WARP_SECTION_Y + WARP_SECTION_HEIGHT});
  content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  scroll->content = content;

  auto* warp = viewport->AddComponent<TimeWarp>();
  warp->scrollView = scroll;

  GameObject* gemHeading =
      kit::Picture(content, "GemRibbon", "ui/ribbon", kTop, {0, -95}, {760, 150})->gameObject();
  Bold(kit::Label(gemHeading, "Title", "Gem Shop", 56, kMid, {0, 14}, {600, 80}));
  BuildGemShop(content);

  GameObject* heading =
      kit::Picture(content, "Ribbon", "ui/ribbon", kTop, {0, -WARP_SECTION_Y - 95}, {760, 150})
          ->gameObject();
  Bold(kit::Label(heading, "Title", "Time Warp", 56, kMid, {0, 14}, {600, 80}));

  // Shown below the warp's level instead of the cards.
  auto* notice = kit::Label(content, "Locked", "Time Warp opens at level 11", 46, kTop,
                            {0, -WARP_SECTION_Y - 330}, {760, 120}, kCream);
  Bold(notice);
  warp->lockedNotice = notice->gameObject();

  GameObject* box = kit::Rect(content, "TimeWarpBox", kTop, {0, -WARP_SECTION_Y - 170}, {880, 940});
  box->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  warp->timewarpBox = box;
  Card advert = MakeCard(box, 0, "Warp10m", "10 Minutes", "ui/button/blue", "reward/9", "Free",
                         [warp] { warp->AdvertButton(); });
  Card h4 = MakeCard(box, 1, "Warp4h", "4 Hours", "ui/button/green", "icon/gem",
                     std::to_string(TimeWarp::GEM_PRICES[0]), [warp] { warp->GemButton(0); });
  Card d1 = MakeCard(box, 2, "Warp24h", "1 Day", "ui/button/green", "icon/gem",
                     std::to_string(TimeWarp::GEM_PRICES[1]), [warp] { warp->GemButton(1); });
  Card d2 = MakeCard(box, 3, "Warp48h", "2 Days", "ui/button/green", "icon/gem",
                     std::to_string(TimeWarp::GEM_PRICES[2]), [warp] { warp->GemButton(2); });
  warp->mins10 = advert.amount;
  warp->hour4 = h4.amount;
  warp->day1 = d1.amount;
  warp->day2 = d2.amount;
  warp->advertButton = advert.button;
  warp->hour4button = h4.button;
  warp->day1button = d1.button;
  warp->day2button = d2.button;

  // The daily limit: the overlay covers the button with the time to midnight.
  AdvertDailyLimit* timer = AddDailyLimit(advert.button, ADVERT_PRESSES_PER_DAY, ADVERT_SAVE_ID,
                                          TimeWarp::HIDDEN_UP_TO_LEVEL + 1);
  warp->rvTimer = timer;

  GameObject* uiObject = _scene.Find("UIMain");
  if (uiObject && uiObject->GetComponent<UIMain>()) {
    auto* sections = content->AddComponent<ShopSections>();
    sections->scroll = scroll;
    SceneContext::Of(_scene).Links<InterfaceLinks>().navBarPressed.Add(
        Listener<int>::Of(sections, &ShopSections::OnNavBar));
  }
}

}  // namespace mm
