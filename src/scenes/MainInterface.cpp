// The main scene's interface, built in code. Canvases, bottom to top: the perk badges (190;
// the settings cog beside them until the top bar takes it into its band), the menus (200),
// the navigation bar with the back and settings buttons (205, so the bar stays usable over a
// menu; the top bar sits at 211), the pop-ups (250, over everything but a top bar brought
// forward to 260) and the notifications (300). Every panel is a PanelOpener: the object, its
// full-screen backdrop, and the body inside it, named for scripts ("Settings", "Shop", ...).
// Menus whose contents come later are titled panels with their empty well.
#include "scenes/MainInterface.h"

#include <string>

#include "app/GameManager.h"
#include "core/SceneContext.h"
#include "platform/scene/Scene.h"
#include "rewards/InfoMessageUI.h"
#include "rewards/NewItemPanel.h"
#include "rewards/NotificationAnimation.h"
#include "rewards/NotificationSystem.h"
#include "rewards/UIParticleBurst.h"
#include "scenes/BatteryScreen.h"
#include "scenes/ProfileScene.h"
#include "scenes/RewardScreens.h"
#include "scenes/SceneKit.h"
#include "scenes/SlotMachineScreen.h"
#include "ui/AudioManager.h"
#include "ui/AudioSource.h"
#include "ui/BotNavBar.h"
#include "ui/ButtonAlert.h"
#include "ui/InterfaceLinks.h"
#include "ui/NotchSupport.h"
#include "ui/PanelOpener.h"
#include "ui/SatisfyingButton.h"
#include "ui/SettingsButtonPresence.h"
#include "ui/SettingsPopup.h"
#include "ui/TermsAndConditionLink.h"
#include "ui/UIMain.h"

namespace mm {

namespace {

// Builds the main scene's canvases and connects their widgets to the controllers that drive them.
// BuildMainInterface is the way in, and its order matters: UIMain and its styles come before the
// panels, and the settings pop-up comes before the navigation, whose cog opens it. MakePanel gives
// menus and pop-ups their common shape; the other builders fill its body and store widget pointers
// in a controller on its root. The back, menu close and navigation buttons look up UIMain when
// pressed and do nothing with it if it is absent, while pop-up buttons capture their controller
// directly.
constexpr int HUD_ORDER = 190;
constexpr int MENU_ORDER = 200;
constexpr int NAV_ORDER = 205;
constexpr int POPUP_ORDER = 250;
constexpr int NOTIFICATION_ORDER = 300;
constexpr int EFFECT_SOURCES = 8;  // as many as the mixer has effect channels
constexpr int EFFECT_CLIPS = 13;   // the sound bank's effects, by number
// Used for the bar and for the back button's holder, which keeps the holder on the bar's top edge
// when the height changes.
constexpr float NAV_HEIGHT = 200;

// Anchors are fractions of the parent, x from the left and y from the bottom. Offsets from a top
// anchor are therefore negative to go down, and offsets from a right one negative to go left.
const Vec2 kMid{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1},
    kBottomLeft{0, 0};
const Color kInk = Color::Hex(0x2A2238);
const Color kCream = Color::Hex(0xFFF4DC);

// The line colours of the art (Iron, Copper, Gold, Diamond): every line's screens are tinted
// from its own material, light for backgrounds, deep for frames.
void FillStyles(UIMain& ui) {
  // Each table is indexed by line number, so a column belongs to one line: Copper, index 1, takes
  // 0xD9773A as its base and 0x7A3614 as its frame. Keep the order the same in all five.
  const unsigned base[4] = {0x8797AD, 0xD9773A, 0xF4C430, 0x6FE3F5};
  const unsigned popup[4] = {0x5C6F8C, 0xB0562A, 0xC98F12, 0x2E9DB8};
  const unsigned tile[4] = {0xE4E9F1, 0xF7DCC6, 0xFCEFC0, 0xD6F6FB};
  const unsigned frame[4] = {0x3D4A5E, 0x7A3614, 0x8A5E06, 0x1C6478};
  const unsigned accent[4] = {0x4FB3FF, 0x4FBFA5, 0xE8394D, 0xD46BFF};
  for (int m = 0; m < 4; ++m) {
    // A reference, so the writes land in UIMain's own table and not in a copy.
    UIStyle& s = ui.UIStyle[size_t(m)];
    s.backgroundSprite = "ui/panel/" + std::to_string(m);
    s.bgColor = Color::Hex(base[m]);
    s.popUpBgColor = Color::Hex(popup[m]);
    s.tileColor = Color::Hex(tile[m]);
    // The cogs reuse the base, frame and accent colours, so changing one of those entries
    // recolours them too.
    s.cogColors = {Color::Hex(base[m]), Color::Hex(frame[m]), Color::Hex(accent[m])};
    s.otherColour = Color::Hex(accent[m]);
    s.bgColorFrame = Color::Hex(frame[m]);
  }
  // The picture number is the currency index, so raising CURRENCY_ICON_COUNT also needs a picture
  // under the next number.
  for (int i = 0; i < UIMain::CURRENCY_ICON_COUNT; ++i)
    ui.currencyIcons[size_t(i)] = "reward/" + std::to_string(i);
}

// The position is measured from the body's top right corner: {-82, -92} lies 82 left of it and 92
// below.
Button* RoundClose(GameObject* body, std::function<void()> onClick, Vec2 pos) {
  GameObject* o = kit::Rect(body, "Close", kTopRight, pos, {120, 120});
  auto* img = o->AddComponent<Image>();
  img->picture = "ui/button/close";
  img->preserveAspect = true;
  auto* b = o->AddComponent<Button>();
  b->pressedPicture = "ui/button/close/pressed";
  b->AddListener(std::move(onClick));
  o->AddComponent<SatisfyingButton>();
  return b;
}

// What MakePanel hands back. Content goes into the body, a pop-up's controller goes on the root,
// and that controller keeps the opener. The pointers are borrowed; the objects belong to the
// scene.
struct PanelParts {
  GameObject* root;
  GameObject* body;
  PanelOpener* opener;
};

// The object, its backdrop and its body, the opener added last so it finds them.
PanelParts MakePanel(GameObject* folder, const std::string& name, PanelType type,
                     const std::string& picture, Vec2 bodyPos, Vec2 bodySize, float backdropAlpha) {
  GameObject* root = kit::Stretch(folder, name + (type == PanelType::Menu ? "Menu" : "Popup"));
  GameObject* backdrop = kit::Stretch(root, "Backdrop");
  auto* shade = backdrop->AddComponent<Image>();
  shade->color = Color::Hex(0x140F22, backdropAlpha);  // takes the taps meant for the world
  GameObject* body = kit::Rect(backdrop, name, kMid, bodyPos, bodySize);
  if (!picture.empty()) {
    auto* img = body->AddComponent<Image>();
    img->picture = picture;
  }
  if (type == PanelType::Menu) body->AddComponent<CanvasGroup>();
  auto* opener = root->AddComponent<PanelOpener>();
  opener->panelType = type;
  opener->screenFadeAmount = backdropAlpha;
  // Menus sit between the bars; pop-ups draw over them and only keep off the screen's edges.
  opener->restScale = type == PanelType::Menu
                          ? kit::FitBetweenBars(body)
                          : kit::FitBetweenBars(body, kit::POPUP_TOP, kit::POPUP_MARGIN);
  return {root, body, opener};
}

void MakeMenu(GameObject* folder, const std::string& name, const std::string& title,
              const std::string& icon) {
  PanelParts p = MakePanel(folder, name, PanelType::Menu, "ui/panel", {0, 80}, {1010, 1320}, 0.5f);
  auto* heading = kit::Label(p.body, "Title", title, 76, kTop, {0, -92}, {760, 110});
  heading->bold = true;
  heading->outline = true;
  heading->outlineColor = kInk.WithAlpha(0.8f);
  kit::Picture(p.body, "Icon", icon, kTopLeft, {120, -92}, {120, 120});
  RoundClose(p.body,
             [scene = folder->scene()] {
               if (UIMain* ui = SceneContext::Of(*scene).Find<UIMain>()) ui->CloseTopPanel();
             },
             {-82, -92});
  kit::Picture(p.body, "Well", "ui/panel/inset", kMid, {0, -85}, {900, 1030})->preserveAspect =
      false;
}

void BuildMenus(Scene& scene, UIMain& ui) {
  GameObject* canvas = kit::Canvas(scene, "MenuCanvas", MENU_ORDER);
  GameObject* folder = kit::Stretch(canvas, "Menus");
  ui.menuFolder = folder;
  // The order is the menu index.
  MakeMenu(folder, "Quests", "Quests", "ui/nav/quests");
  MakeMenu(folder, "Profile", "Profile", "ui/nav/profile");
  MakeMenu(folder, "Boost", "Boost", "ui/nav/boost");
  MakeMenu(folder, "Shop", "Shop", "ui/nav/shop");
  MakeMenu(folder, "SlotMachine", "Slot Machine", "reward/10");
  MakeMenu(folder, "Extractor", "Extractor", "ui/nav/upgrades");
  // The boost and slot machine menus hold their machines' screens.
  BuildBatteryScreen(scene, folder->Find("BoostMenu/Backdrop/Boost"));
  BuildSlotMachineScreen(scene, folder->Find("SlotMachineMenu/Backdrop/SlotMachine"));
}

void BuildNavigation(Scene& scene, UIMain& ui, SettingsPopup* settings) {
  GameObject* canvas = kit::Canvas(scene, "NavCanvas", NAV_ORDER);
  GameObject* safe = kit::Stretch(canvas, "SafeArea");
  safe->AddComponent<NotchSupport>();

  // The back button hides behind the bar and slides up out of it.
  GameObject* holder = kit::Rect(safe, "BackHolder", kBottomLeft, {0, NAV_HEIGHT}, {0, 0});
  holder->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 0});
  GameObject* back =
      kit::Rect(holder, "BackButton", kBottomLeft, {100, UIMain::BACK_BUTTON_HIDDEN_Y}, {136, 136});
  auto* backRect = back->GetComponent<RectTransform>();
  backRect->pivot = {0.5f, 0};
  auto* backImage = back->AddComponent<Image>();
  backImage->picture = "ui/button/back";
  backImage->preserveAspect = true;
  auto* backButton = back->AddComponent<Button>();
  backButton->pressedPicture = "ui/button/back/pressed";
  backButton->AddListener([backButton] {
    SceneContext& context = SceneContext::Of(*backButton);
    if (UIMain* main = context.Find<UIMain>()) main->CloseTopPanel();
    if (AudioManager* audio = context.Find<AudioManager>()) audio->PlaySFX(UIMain::SFX_CLOSE);
  });
  back->AddComponent<SatisfyingButton>();
  ui.backButton = backRect;

  // The two perk badges hang under the top bar's left corner, below the menus, which cover
  // them.
  GameObject* hud = kit::Stretch(kit::Canvas(scene, "HudCanvas", HUD_ORDER), "SafeArea");
  hud->AddComponent<NotchSupport>();
  // The settings cog sits in the top bar's band, between the income and the gems, where it
  // covers nothing of the world; the top bar takes it in when it is built (until then, and in
  // scenes without a top bar, it keeps its own canvas at the same place). It shows only while
  // it can act: not under an open screen, not while the merge view is up.
  GameObject* cogCanvas = kit::Stretch(kit::Canvas(scene, "SettingsCanvas", HUD_ORDER), "SafeArea");
  cogCanvas->AddComponent<NotchSupport>();
  GameObject* cogHolder = kit::Rect(cogCanvas, SETTINGS_HOLDER, kTopLeft, SETTINGS_AT, {0, 0});
  GameObject* cog = kit::Rect(cogHolder, "SettingsButton", kMid, {0, 0}, {84, 84});
  auto* cogBack = cog->AddComponent<Image>();
  cogBack->color = Color::Hex(0x3B6FB6);
  cogBack->cornerRadius = 42;
  kit::Picture(cog, "Icon", "ui/nav/settings", kMid, {0, 0}, {64, 64});
  cog->AddComponent<Button>()->AddListener([settings] { settings->OpenInterface(); });
  cog->AddComponent<SatisfyingButton>();
  auto* presence = cogHolder->AddComponent<SettingsButtonPresence>();
  presence->button = cog;
  presence->coverNames = {"MergeView"};

  auto perk = [&](const std::string& name, const std::string& icon, float y, Text** timer,
                  Text** under) {
    GameObject* o = kit::Rect(hud, name, kTopLeft, {100, y}, {150, 150});
    kit::Picture(o, "Icon", icon, kMid, {0, 12}, {120, 120});
    auto [top, shadow] = kit::ShadowedLabel(o, "Timer", "", 36, kBottom, {0, 0}, {200, 50});
    *timer = top;
    *under = shadow;
    o->SetActive(false);
    return o;
  };
  ui.speedBoostPerk = perk("SpeedBoostPerk", "reward/6", -330, &ui.speedBoostTimerText,
                           &ui.speedBoostTimerTextShadow);
  ui.incomeMultiplierPerk =
      perk("IncomePerk", "reward/4", -490, &ui.earningTimerText, &ui.earningTimerTextUnder);

  // The bar: 0 background, 1 highlight, 2 rim, 3 the buttons' row.
  GameObject* bar = kit::Rect(safe, "NavBar", kBottom, {0, NAV_HEIGHT / 2}, {0, NAV_HEIGHT});
  bar->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 0});
  auto* barBack = kit::Stretch(bar, "Background")->AddComponent<Image>();
  barBack->picture = "ui/navbar";
  const float step = 1080.0f / 7;
  kit::Picture(bar, "Highlight", "ui/navbar/highlight", kBottomLeft, {step * 2.5f, 104},
               {176, 176});
  auto* rim = kit::Rect(bar, "Rim", kTop, {0, -14}, {0, 5})->AddComponent<Image>();
  rim->gameObject()->GetComponent<RectTransform>()->SetAnchors({0.05f, 1}, {0.95f, 1});
  rim->color = Color::White().WithAlpha(0.18f);
  rim->raycastTarget = false;
  GameObject* row = kit::Stretch(bar, "Buttons");
  const char* icons[7] = {"quests", "profile", "home", "boost", "shop", "gems", "timewarp"};
  const char* labels[7] = {"Quests", "Profile", "Home", "Boost", "Shop", "Gems", "Warp"};
  std::vector<GameObject*> buttons;
  for (int i = 0; i < 7; ++i) {
    GameObject* o = kit::Rect(row, "NavButton " + std::to_string(i), kBottomLeft,
                              {step * (float(i) + 0.5f), 104}, {step, 176});
    auto* hit = o->AddComponent<Image>();
    hit->color = Color::Clear();  // the whole cell takes the tap
    kit::Picture(o, "Icon", std::string("ui/nav/") + icons[i], kMid, {0, 16}, {112, 112});
    auto* label = kit::Label(o, "Label", labels[i], 32, kBottom, {0, 22}, {step, 40}, kCream);
    label->bold = true;
    label->outline = true;
    label->outlineColor = kInk.WithAlpha(0.7f);
    o->AddComponent<SatisfyingButton>();
    buttons.push_back(o);
  }
  // The quest button's badge, shown by the quest book when a reward waits.
  GameObject* alert = kit::Rect(buttons[0], "Alert", kMid, {44, 56}, {56, 56});
  kit::Picture(alert, "Icon", "ui/badge/alert", kMid, {0, 0}, {56, 56});
  auto* badge = buttons[0]->AddComponent<ButtonAlert>();
  badge->badge = alert;
  badge->icon = alert->GetChild(0);

  auto* nav = bar->AddComponent<BotNavBar>();
  for (int i = 0; i < 7; ++i) {
    auto* b = buttons[size_t(i)]->AddComponent<Button>();
    b->AddListener([nav, i] { nav->SwitchButton(i); });
    b->AddListener([b, i] {
      if (UIMain* main = SceneContext::Of(*b).Find<UIMain>()) main->PressNavBar(i);
    });
  }
}

// A settings row: its name on the left, an ON/OFF switch on the right named for scripts.
SettingsSwitch SwitchRow(GameObject* body, const std::string& name, float y,
                         std::function<void()> onToggle, PanelOpener* opener) {
  // The switch is a sibling of the row picture and not its child, which keeps it directly under
  // the body by its plain name. Both use the same y, so they line up.
  auto* row = kit::Picture(body, name + "Row", "ui/panel/row", kTop, {0, y}, {700, 150});
  row->preserveAspect = false;
  auto* label =
      kit::Label(row->gameObject(), "Label", name, 54, {0, 0.5f}, {210, 0}, {340, 80}, kInk);
  label->bold = true;
  label->align = TextAlign::Left;
  GameObject* toggle = kit::Rect(body, name, kTop, {190, y}, {230, 100});
  auto* img = toggle->AddComponent<Image>();
  img->picture = "ui/button/green";
  auto* text = kit::Label(toggle, "Label", "ON", 46, kMid, {0, 6}, {220, 80});
  text->bold = true;
  text->outline = true;
  toggle->AddComponent<Button>()->AddListener(std::move(onToggle));
  toggle->AddComponent<SatisfyingButton>();
  // Two entries for each row, the row before its switch, so the parts pop in from top to bottom in
  // the order they are built.
  opener->scaleInOrder.push_back(row->gameObject());
  opener->scaleInOrder.push_back(toggle);
  // The caller stores these two in the pop-up so it can redraw the switch; the green picture and
  // "ON" are only the starting look.
  return {img, text};
}

SettingsPopup* BuildSettings(GameObject* folder) {
  PanelParts p =
      MakePanel(folder, "Settings", PanelType::Popup, "ui/panel", {0, 40}, {860, 1060}, 0.6f);
  p.opener->otherScaleTime = 0.07f;  // seven parts pop in within half a second
  auto* settings = p.root->AddComponent<SettingsPopup>();
  auto* link = p.root->AddComponent<TermsAndConditionLink>();
  settings->panelOpener = p.opener;
  auto* title = kit::Label(p.body, "Title", "Settings", 72, kTop, {0, -84}, {600, 100});
  title->bold = true;
  title->outline = true;
  title->outlineColor = kInk.WithAlpha(0.8f);
  RoundClose(p.body, [settings] { settings->CloseInterface(); }, {-70, -84});
  settings->audioSwitch = SwitchRow(
      p.body, "Sound", -270, [settings] { settings->AudioToggle(); }, p.opener);
  settings->musicSwitch = SwitchRow(
      p.body, "Music", -450, [settings] { settings->MusicToggle(); }, p.opener);
  settings->vibrationSwitch = SwitchRow(
      p.body, "Vibration", -630, [settings] { settings->VibrationToggle(); }, p.opener);
  Button* privacy = kit::TextButton(p.body, "Privacy", "ui/button/blue", "Privacy Policy", kBottom,
                                    {0, 150}, {520, 140}, [link] { link->OpenLink(); });
  privacy->gameObject()->AddComponent<SatisfyingButton>();
  p.opener->scaleInOrder.push_back(privacy->gameObject());
  Button* report = kit::TextButton(p.body, "Report", "ui/button/grey", "Report a problem", kBottom,
                                   {0, 290}, {520, 110}, [settings] { settings->ReportProblem(); });
  report->gameObject()->AddComponent<SatisfyingButton>();
  p.opener->scaleInOrder.push_back(report->gameObject());
  return settings;
}

void BuildNewItemPanel(GameObject* folder) {
  PanelParts p = MakePanel(folder, "NewItem", PanelType::Popup, "", {0, 60}, {1000, 1400}, 0.8f);
  auto* panel = p.root->AddComponent<NewItemPanel>();
  panel->panelOpener = p.opener;
  GameObject* body = p.body;
  auto* bg = kit::Stretch(body, "Background")->AddComponent<Image>();
  bg->color = Color::Hex(0x5C6F8C);
  bg->cornerRadius = 60;
  panel->bgImage = bg;

  GameObject* ribbon =
      kit::Picture(body, "Ribbon", "ui/ribbon", kTop, {0, -40}, {820, 205})->gameObject();
  kit::ShadowedLabel(ribbon, "Heading", "New Item!", 70, kMid, {0, 18}, {700, 100});

  const Vec2 stage{0, 230};
  // The light behind the item: two soft discs of warm light (plain rounded shapes, cheap).
  GameObject* beam = kit::Rect(body, "Beam", kMid, stage, {0, 0});
  for (float size : {640.0f, 420.0f})
    kit::Panel(beam, "Light", Color::Hex(0xFFE08A, 0.3f), kMid, {0, 0}, {size, size}, size / 2)
        ->raycastTarget = false;
  panel->beam = beam;

  GameObject* sparkles = kit::Rect(body, "Sparkles", kMid, stage, {0, 0});
  for (int i = 0; i < 12; ++i)
    kit::Picture(sparkles, "Sparkle", "reward/9", kMid, {0, 0}, {54, 54},
                 Color::White().WithAlpha(0.9f));
  panel->sparklePS = sparkles->AddComponent<UIParticleBurst>();
  // Inside the light: clear of the ribbon's title above and of the item's name below.
  panel->sparklePS->spread = 250;

  panel->oldItemImage1 = kit::Picture(body, "OldItem1", "", kMid, stage, {260, 260});
  panel->oldItemImage2 = kit::Picture(body, "OldItem2", "", kMid, stage, {260, 260});
  panel->newItemImage = kit::Picture(body, "NewItemImage", "", kMid, stage, {360, 360});

  GameObject* balloons = kit::Rect(body, "Balloons", kMid, stage, {0, 0});
  const unsigned colours[6] = {0xF05AA0, 0x4FB3FF, 0x7BE04A, 0xF4C430, 0xD46BFF, 0xFF8A3D};
  for (int i = 0; i < 18; ++i) {
    const float size = 34.0f + float(i % 3) * 10;
    kit::Panel(balloons, "Balloon", Color::Hex(colours[i % 6]), kMid, {0, 0}, {size, size * 1.2f},
               size / 2)
        ->raycastTarget = false;
  }
  auto* rise = balloons->AddComponent<UIParticleBurst>();
  rise->motion = BurstMotion::Rise;
  panel->balloonPS = rise;

  GameObject* block = kit::Rect(body, "NameBlock", kMid, {0, -200}, {900, 330});
  panel->nameBlock = block;
  auto [name, nameUnder] = kit::ShadowedLabel(block, "Name", "", 78, kTop, {0, -55}, {880, 110});
  panel->newItemNameText = name;
  panel->newItemNameTextUnder = nameUnder;
  auto* pricePill = kit::Picture(block, "PricePill", "ui/pill", kBottom, {-210, 80}, {380, 110});
  kit::Picture(pricePill->gameObject(), "Icon", "icon/cash", {0, 0.5f}, {55, 0}, {86, 86});
  auto [price, priceUnder] = kit::ShadowedLabel(pricePill->gameObject(), "Price", "", 50, kMid,
                                                {40, 4}, {260, 80}, Color::Hex(0xB8F5A0));
  panel->newItemSellPriceText = price;
  panel->newItemSellPriceTextUnder = priceUnder;
  auto* speedPill = kit::Picture(block, "SpeedPill", "ui/pill", kBottom, {210, 80}, {380, 110});
  kit::Picture(speedPill->gameObject(), "Icon", "reward/5", {0, 0.5f}, {55, 0}, {86, 86});
  auto [speed, speedUnder] = kit::ShadowedLabel(speedPill->gameObject(), "Speed", "", 50, kMid,
                                                {40, 4}, {260, 80}, Color::Hex(0xBFE3FF));
  panel->speedText = speed;
  panel->speedTextUnder = speedUnder;

  // The next tier shows as a dark silhouette: the player sees its shape, not what it is.
  panel->nextUnknownItemImage = kit::Picture(body, "NextItem", "", kBottom, {80, 300}, {130, 130},
                                             Color::Hex(0x1A1428, 0.85f));
  auto* nextLabel = kit::Label(panel->nextUnknownItemImage->gameObject(), "Label", "Next", 40, kMid,
                               {-150, 0}, {200, 60}, Color::White().WithAlpha(0.85f));
  nextLabel->bold = true;
  GameObject* tapBlock = kit::Rect(body, "TapText", kBottom, {0, 150}, {800, 80});
  panel->tapToOpenText =
      kit::ShadowedLabel(tapBlock, "Label", "Tap to continue", 48, kMid, {0, 0}, {800, 80}).first;
  panel->tapToOpenBlock = tapBlock;

  GameObject* close = kit::Stretch(body, "Close");
  close->AddComponent<Image>()->color = Color::Clear();
  auto* closeButton = close->AddComponent<Button>();
  closeButton->AddListener([panel] { panel->ClosePanel(); });
  panel->tapToCloseButton = closeButton;
}

void BuildInfoMessage(GameObject* folder) {
  PanelParts p =
      MakePanel(folder, "InfoMessage", PanelType::Popup, "ui/panel", {0, 60}, {900, 700}, 0.6f);
  auto* info = p.root->AddComponent<InfoMessageUI>();
  info->panelOpener = p.opener;
  auto* title = kit::Label(p.body, "Title", "Well done!", 66, kTop, {0, -80}, {700, 100});
  title->bold = true;
  title->outline = true;
  title->outlineColor = kInk.WithAlpha(0.8f);
  // A light copy placed 3 right of the dark text and 3 below it, and created first so it lies
  // underneath. Both labels need the same string.
  Text* under = kit::Label(p.body, "InfoUnder", "", 46, kMid, {3, 37}, {760, 300},
                           Color::Hex(0xFFFFFF, 0.6f));
  Text* text = kit::Label(p.body, "Info", "", 46, kMid, {0, 40}, {760, 300}, kInk);
  info->infoText = text;
  info->infoTextUnder = under;
  Button* ok = kit::TextButton(p.body, "Close", "ui/button/green", "OK", kBottom, {0, 120},
                               {360, 140}, [info] { info->ClosePanel(); });
  ok->gameObject()->AddComponent<SatisfyingButton>();
  // Only the button is listed to pop in by itself; the title and the message appear with the body.
  p.opener->scaleInOrder.push_back(ok->gameObject());
}

void BuildNotifications(Scene& scene) {
  GameObject* canvas = kit::Canvas(scene, "NotificationCanvas", NOTIFICATION_ORDER);
  GameObject* host = kit::Rect(canvas, "Notifications", {0.5f, 0.66f}, {0, 0}, {0, 0});
  GameObject* view = kit::Rect(host, "NotificationView", kMid, {0, 0}, {820, 120});
  auto* toast = kit::Picture(view, "Toast", "ui/toast", kMid, {0, 0}, {820, 120});
  toast->preserveAspect = false;
  toast->color = Color::Hex(0x2A2238, 0.9f);  // deep behind white, on any floor or board
  auto* message = kit::Label(view, "Message", "", 46, kMid, {0, 2}, {760, 100});
  message->bold = true;
  message->outline = true;
  message->outlineColor = kInk.WithAlpha(0.8f);
  view->AddComponent<NotificationAnimation>();
  view->SetActive(false);
  auto* system = host->AddComponent<NotificationSystem>();
  system->viewTemplate = view;
  system->notificationCap = 0;  // every message shows
}

void BuildSound(Scene& scene) {
  GameObject* host = scene.CreateObject("AudioManager");
  for (int i = 0; i < EFFECT_SOURCES; ++i)
    scene.CreateObject("Source " + std::to_string(i), host)->AddComponent<AudioSource>();
  auto* music = scene.CreateObject("Music", host)->AddComponent<AudioSource>();
  music->isMusic = true;
  auto* audio = host->AddComponent<AudioManager>();
  audio->musicPlayer = music;
  for (int i = 0; i < EFFECT_CLIPS; ++i) audio->SFXClips.push_back(i);
  audio->musicClips = {0};  // the world's loop
}

}  // namespace

void BuildMainInterface(Scene& scene) {
  BuildSound(scene);
  auto* ui = scene.CreateObject("UIMain")->AddComponent<UIMain>();
  FillStyles(*ui);
  if (GameObject* managers = scene.Find("GameManager"))
    if (auto* gm = managers->GetComponent<GameManager>())
      SceneContext::Of(scene).Links<InterfaceLinks>().cameraSize.Add(
          Listener<bool>::Of(gm, &GameManager::CameraSize));

  BuildMenus(scene, *ui);
  GameObject* popupCanvas = kit::Canvas(scene, "PopupCanvas", POPUP_ORDER);
  GameObject* popups = kit::Stretch(popupCanvas, "Popups");
  ui->popupFolder = popups;
  SettingsPopup* settings = BuildSettings(popups);
  BuildNewItemPanel(popups);
  BuildInfoMessage(popups);
  BuildNavigation(scene, *ui, settings);
  BuildNotifications(scene);
  BuildRewardScreens(scene, *ui);
  BuildProfileScreens(scene, *ui);
}

}  // namespace mm
