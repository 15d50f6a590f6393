// The top bar, built in code. A dark band across the top of the screen: on the left the
// player's badge with the level in a disc, the title over the experience bar (a white lead
// under a green fill) and the income pill; on the right the cash and gem pills. The
// settings cog sits between the income and the gem pills; the perk badges hang under the
// band's left end.
// Texts that change often are plain (not outlined): tinting a plain text costs nothing, and a
// new string is composed once, not twice.
#include "scenes/TopBarScene.h"

#include "platform/scene/Scene.h"
#include "progression/TopBar.h"
#include "scenes/MainInterface.h"
#include "scenes/SceneKit.h"
#include "ui/NotchSupport.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
constexpr int TOP_BAR_ORDER = UIMain::TOP_BAR_BACK_ORDER;
const Vec2 kMid{0.5f, 0.5f}, kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kLeft{0, 0.5f};
const Color kInk = Color::Hex(0x2A2238);
const Color kCream = Color::Hex(0xFFF4DC);
const Color kBand = Color::Hex(0x22305C, 0.97f);
const Color kIncome = Color::Hex(0xB8F5A0);

// A counter pill: the translucent back, its icon over the left end and the amount.
Text* Counter(GameObject* _parent, const char* _name, const char* _icon, Vec2 _pos, Vec2 _size,
              float _font) {
  auto* pill = kit::Picture(_parent, _name, "ui/pill", kTopRight, _pos, _size);
  pill->raycastTarget = false;
  pill->preserveAspect = false;  // a frame: it stretches to the pill's rectangle
  GameObject* o = pill->gameObject();
  auto* icon = kit::Picture(o, "Icon", _icon, kLeft, {_size.y * 0.5f, 0},
                            {_size.y * 1.05f, _size.y * 1.05f});
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  Text* amount = kit::Label(o, "Amount", "", _font, kMid, {_size.y * 0.4f, 2},
                            {_size.x - _size.y * 1.1f, _size.y}, Color::White());
  amount->bold = true;
  amount->wrap = false;
  return amount;
}
}  // namespace

void BuildTopBar(Scene& _scene) {
  GameObject* canvasObject = kit::Canvas(_scene, "TopBarCanvas", TOP_BAR_ORDER);
  GameObject* root = kit::Stretch(canvasObject, "TopBar");
  root->AddComponent<NotchSupport>();

  // The band reaches above the safe area's top so its rounded upper corners stay off screen.
  auto* band = kit::Panel(root, "Band", kBand, kTop, {0, -100}, {1160, 270}, 56);
  // The bar shows and takes nothing: taps go through it to what lies under (the merge view's
  // close button sits partly under the band).
  band->raycastTarget = false;
  auto* rim =
      kit::Panel(root, "Rim", Color::White().WithAlpha(0.14f), kTop, {0, -226}, {1000, 5}, 2);
  rim->raycastTarget = false;

  // Badge and level.
  auto* badge = kit::Picture(root, "Badge", "badge/0", kTopLeft, {108, -112}, {176, 176});
  badge->preserveAspect = true;
  badge->raycastTarget = false;
  auto* disc = kit::Panel(root, "Level", Color::Hex(0x3B6FB6), kTopLeft, {176, -178}, {74, 74}, 37);
  disc->raycastTarget = false;
  GameObject* level = disc->gameObject();
  auto* ring =
      kit::Panel(level, "Ring", Color::White().WithAlpha(0.9f), kMid, {0, 0}, {82, 82}, 41);
  ring->raycastTarget = false;
  auto* face = kit::Panel(level, "Face", Color::Hex(0x3B6FB6), kMid, {0, 0}, {70, 70}, 35);
  face->raycastTarget = false;
  Text* under =
      kit::Label(level, "NumberUnder", "1", 40, kMid, {2, -3}, {80, 60}, kInk.WithAlpha(0.6f));
  under->bold = true;
  Text* number = kit::Label(level, "Number", "1", 40, kMid, {0, 0}, {80, 60}, Color::White());
  number->bold = true;

  // Title over the experience bar.
  Text* title = kit::Label(root, "Title", "", 44, kTopLeft, {450, -56}, {480, 60}, kCream);
  title->bold = true;
  title->align = TextAlign::Left;
  title->wrap = false;
  auto* back = kit::Picture(root, "XPBar", "ui/bar/back", kTopLeft, {458, -116}, {513, 52});
  back->raycastTarget = false;
  back->preserveAspect = false;
  GameObject* area = kit::Rect(back->gameObject(), "Area", kMid, {0, 0}, {TopBar::BAR_WIDTH, 32});
  auto* white = kit::Panel(area, "Lead", Color::White(), kMid, {0, 0}, {0, 0}, 16);
  white->raycastTarget = false;
  auto* fill = kit::Panel(area, "Fill", Color::Hex(0x5CCB4A), kMid, {0, 0}, {0, 0}, 16);
  fill->raycastTarget = false;
  auto* gloss = kit::Panel(fill->gameObject(), "Gloss", Color::White().WithAlpha(0.28f), kTop,
                           {0, -7}, {0, 8}, 4);
  gloss->raycastTarget = false;
  gloss->gameObject()->GetComponent<RectTransform>()->SetAnchors({0.04f, 1}, {0.96f, 1});
  // Both start empty: the fill grows to the player's experience when the bar first shows.
  for (Image* i : {white, fill}) {
    auto* r = i->gameObject()->GetComponent<RectTransform>();
    r->Stretch();
    r->anchoredPosition = {-TopBar::BAR_WIDTH / 2, 0};
    r->sizeDelta = {-TopBar::BAR_WIDTH, 0};
  }

  // Income per second, under the bar.
  auto* incomePill = kit::Picture(root, "Income", "ui/pill", kTopLeft, {410, -184}, {310, 62});
  incomePill->raycastTarget = false;
  incomePill->preserveAspect = false;
  auto* incomeIcon =
      kit::Picture(incomePill->gameObject(), "Icon", "reward/4", kLeft, {30, 0}, {64, 64});
  incomeIcon->raycastTarget = false;
  Text* income =
      kit::Label(incomePill->gameObject(), "Amount", "+0/s", 38, kMid, {24, 1}, {250, 56}, kIncome);
  income->bold = true;
  income->wrap = false;

  // Balances on the right.
  Text* cash = Counter(root, "Cash", "icon/cash", {-182, -70}, {320, 96}, 52);
  Text* gems = Counter(root, "Gems", "icon/gem", {-182, -176}, {320, 80}, 44);

  // The alert marker, on the badge's shoulder; shown when an advert offer waits.
  GameObject* alert = kit::Rect(root, "Alert", kTopLeft, {182, -42}, {62, 62});
  kit::Picture(alert, "Icon", "ui/badge/alert", kMid, {0, 0}, {62, 62})->raycastTarget = false;
  alert->SetActive(false);

  // The settings cog, built with the settings, moves into the band: drawn with the bar, over
  // it, and covering nothing of the world.
  if (GameObject* cog = _scene.Find(SETTINGS_HOLDER)) {
    GameObject* ownCanvas = cog->parent() ? cog->parent()->parent() : nullptr;
    cog->SetParent(root);
    if (ownCanvas && ownCanvas->name == "SettingsCanvas") _scene.Destroy(ownCanvas);
  }

  auto* bar = root->AddComponent<TopBar>();
  bar->moneyText = cash;
  bar->gemText = gems;
  bar->levelNumber = number;
  bar->levelNumberUnder = under;
  bar->badgeImage = badge;
  bar->playerTitle = title;
  bar->fillBarRect = fill->gameObject()->GetComponent<RectTransform>();
  bar->whiteBarRect = white->gameObject()->GetComponent<RectTransform>();
  bar->alertTransform = alert;
  bar->prodText = income;
  bar->prodTextColor = kIncome;
  // The boost look: the income runs through gold, orange, pink and violet and back.
  bar->turboProdGradient = Gradient({{0.0f, Color::Hex(0xFFD54A)},
                                     {0.3f, Color::Hex(0xFF8A3D)},
                                     {0.55f, Color::Hex(0xF05AA0)},
                                     {0.8f, Color::Hex(0xD46BFF)},
                                     {1.0f, Color::Hex(0xFFD54A)}});

  if (GameObject* uiObject = _scene.Find("UIMain"))
    if (auto* ui = uiObject->GetComponent<UIMain>())
      ui->topBarCanvas = canvasObject->GetComponent<Canvas>();
}

}  // namespace mm
