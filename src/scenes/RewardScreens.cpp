// The quest book's cards and list, the claim panel and the golden box pop-up, built in code.
// See RewardScreens.h.
#include "scenes/RewardScreens.h"

#include <string>

#include "core/SceneContext.h"
#include "factory/VFXManager.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeMachine.h"
#include "platform/scene/Scene.h"
#include "rewards/CashRedirectUI.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/CoinBoxUI.h"
#include "rewards/GoldenBoxPopup.h"
#include "rewards/GoldenDropUI.h"
#include "rewards/MultiDropUI.h"
#include "rewards/Quest.h"
#include "rewards/QuestAppearance.h"
#include "rewards/QuestCards.h"
#include "rewards/QuestManager.h"
#include "rewards/RewardGrants.h"
#include "rewards/UIParticleBurst.h"
#include "scenes/SceneKit.h"
#include "ui/ButtonAlert.h"
#include "ui/InterfaceLinks.h"
#include "ui/PanelOpener.h"
#include "ui/SatisfyingButton.h"
#include "ui/UIMain.h"

namespace mm {

namespace {

// Builds the quest book and the reward pop-ups as objects with components, wires the buttons and
// then lets go: nothing here runs per frame. BuildRewardScreens finds the interface's folders and
// hands them to one builder per screen. Popup makes the shared frame (backdrop, body, opener), and
// each builder adds its UI component to the frame's root and fills that component's pointers with
// the widgets it creates. Button listeners hold bare pointers to those components. Children are
// created back to front, shadows and lights before the texts and icons over them, so reordering
// the calls changes what covers what.
const Vec2 kMid{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f},
    kTopLeft{0, 1};
const Color kInk = Color::Hex(0x2A2238);
const Color kShadow = Color::Hex(0x2A2238, 0.55f);

// Canvas units. The list is narrower than its 900-wide viewport, which leaves 20 on either side.
// Heading and Card use these heights as their rows' sizes, and the layout reads them back from
// there.
constexpr float LIST_WIDTH = 860;
constexpr float CARD_HEIGHT = 220;
constexpr float HEADING_HEIGHT = 96;
constexpr float LIST_GAP = 18;
constexpr float LIST_TOP_PAD = 16;

// Changes the text in place and returns the same pointer, so it can wrap a kit::Label call inside
// an assignment. The ink outline is left off unless asked for.
Text* Bold(Text* _text, bool _outline = false) {
  _text->bold = true;
  if (_outline) {
    _text->outline = true;
    _text->outlineColor = kInk.WithAlpha(0.8f);
  }
  return _text;
}

// Lays the visible rows of the list out top-down and sizes the content for the scroll view.
class QuestListLayout : public ComponentT<QuestListLayout> {
 public:
  // Walks the children in creation order and skips inactive ones, so hidden rows take no space; it
  // has to run again whenever a row is shown or hidden. Each row's height is its own sizeDelta.y.
  // With a heading of 96 and one card of 220, the heading's middle lands at -64 and the card's at
  // -240.
  void Relayout() {
    float y = -LIST_TOP_PAD;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
      GameObject* row = gameObject()->GetChild(i);
      if (!row->activeSelf()) continue;
      auto* rect = row->GetComponent<RectTransform>();
      const float height = rect->sizeDelta.y;
      rect->anchoredPosition = {0, y - height / 2};
      y -= height + LIST_GAP;
    }
    auto* own = gameObject()->GetComponent<RectTransform>();
    // Here y already includes the gap after the last row, so the space at the bottom is gap plus
    // pad. For the heading and one card y ends at -368 and the content is 384 high. With no
    // visible row it is just the two pads, 32.
    own->sizeDelta = {own->sizeDelta.x, -y + LIST_TOP_PAD};
  }
  const char* TypeName() const override { return "QuestListLayout"; }
};

// A list row, unlike the ribbon overload further down; the type of the third argument picks
// between them. Returns the row rather than its text, so that the quest manager holds the object
// the layout measures.
GameObject* Heading(GameObject* _list, const std::string& _name, const std::string& _text) {
  GameObject* row = kit::Rect(_list, _name, kTop, {0, 0}, {LIST_WIDTH, HEADING_HEIGHT});
  kit::Label(row, "Shadow", _text, 54, kMid, {3, -4}, {LIST_WIDTH, HEADING_HEIGHT}, kShadow)->bold =
      true;
  Bold(kit::Label(row, "Text", _text, 54, kMid, {0, 0}, {LIST_WIDTH, HEADING_HEIGHT}), true);
  return row;
}

// Makes one card for either list; _daily picks the colours, the icon, the kind label and the
// quest's dailyReset. What shows the quest goes under View and is reached through QuestAppearance,
// while the claim button hangs on the root beside it. The view has to be created before the button
// to stay the first child.
Quest* Card(GameObject* _list, const std::string& _name, const QuestCard& _card, bool _daily) {
  GameObject* root = kit::Rect(_list, _name, kTop, {0, 0}, {LIST_WIDTH, CARD_HEIGHT});
  // The view is the card's first child (the quest finds it there).
  GameObject* view = kit::Stretch(root, "View");
  auto* back = view->AddComponent<Image>();
  back->picture = "ui/panel/row";
  back->sliced = true;
  auto* look = view->AddComponent<QuestAppearance>();
  look->questText2 = kit::Label(view, "TitleShadow", _card.title, 44, kTopLeft, {392, -56},
                                {470, 64}, Color::Hex(0x2A2238, 0.18f));
  look->questText2->bold = true;
  look->questText2->align = TextAlign::Left;
  look->questText1 =
      Bold(kit::Label(view, "Title", _card.title, 44, kTopLeft, {390, -52}, {470, 64}, kInk));
  look->questText1->align = TextAlign::Left;
  // Progress bar, 540 wide: the fill is pulled in from its right end.
  // Drawn at 0.85 of its 540 units so that it fits beside the button.
  GameObject* bar = kit::Rect(view, "Bar", kTopLeft, {385, -140}, {QuestAppearance::BAR_WIDTH, 60});
  // Scaling the object keeps BAR_WIDTH valid for the fill inside it. Drawn, the bar is 459 wide
  // around x 385 and ends near 614, while the claim button starts at 860 - 118 - 103 = 639. At
  // full size the bar would reach 655 and run under the button.
  bar->transform.localScale = {0.85f, 0.85f, 1};
  auto* barBack = bar->AddComponent<Image>();
  barBack->picture = "ui/bar/back";
  barBack->sliced = true;
  GameObject* fill = kit::Stretch(bar, "Fill");
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->picture = _daily ? "ui/bar/fill/green" : "ui/bar/fill/yellow";
  fillImage->sliced = true;
  look->fillBarRect = fill->GetComponent<RectTransform>();
  look->questBarText = Bold(kit::Label(bar, "Text", "", 36, kMid, {0, 2}, {520, 50}), true);
  // The reward: icon and amount on the claim button.
  GameObject* button = kit::Rect(root, "Claim", kRight, {-118, 0}, {206, 170});
  auto* face = button->AddComponent<Image>();
  face->picture = "ui/button/green";
  auto* claim = button->AddComponent<Button>();
  claim->pressedPicture = "ui/button/green/pressed";
  claim->disabledPicture = "ui/button/grey";
  // Starts locked, showing the grey picture, because a card is built before any progress is known.
  claim->interactable = false;
  button->AddComponent<SatisfyingButton>();
  look->rewardButton = claim;
  look->questRewardImage = kit::Picture(button, "Icon", "", kMid, {0, 24}, {86, 86});
  look->questRewardImage->preserveAspect = true;
  look->questButtonText =
      Bold(kit::Label(button, "Amount", "", 38, kMid, {0, -44}, {196, 56}), true);
  // The kind of quest, on the left.
  auto* badge = kit::Panel(view, "Badge", _daily ? Color::Hex(0x4FB3FF) : Color::Hex(0xF4C430),
                           kLeft, {84, 16}, {120, 120}, 60);
  badge->raycastTarget = false;
  kit::Picture(badge->gameObject(), "Icon", _daily ? "ui/nav/quests" : "badge/2", kMid, {0, 0},
               {88, 88})
      ->preserveAspect = true;
  kit::Label(view, "Kind", _daily ? "Daily" : "Goal", 30, kLeft, {84, -70}, {160, 40},
             Color::Hex(0x6B6480))
      ->bold = true;

  // Quest sits on the root, above both the view and the button, and takes its id, goal and reward
  // from the card's data. The quest's total and the bar's goal below both come from _card.goal and
  // must stay the same number.
  auto* quest = root->AddComponent<Quest>();
  quest->questID = _card.questID;
  quest->total = _card.goal;
  quest->questText = _card.title;
  quest->dailyReset = _daily;
  quest->rewardToGive = _card.reward;
  quest->rewardAmount = _card.amount;
  quest->useOfflineEarnings = _card.useOfflineEarnings;
  quest->comingSoon = _card.comingSoon;
  claim->AddListener([quest] { quest->PressClaimReward(); });
  // The card shows its reward before any progress.
  Reward shown;
  shown.SetupReward(_card.reward, _card.amount, false);
  look->comingSoon = _card.comingSoon;
  look->SetupCard(_card.title, shown);
  // Draws an empty bar, 0 out of the goal. Saved progress is not read here.
  look->UpdateProgression(0, _card.goal);
  return quest;
}

// Expects _menuBody two levels below the menu object, since the manager is placed on its
// grandparent. The cards go into the body's Well if there is one, otherwise straight into the
// body.
void BuildQuestBook(GameObject* _menuBody, ButtonAlert* _alert) {
  GameObject* well = _menuBody->Find("Well");
  GameObject* host = well ? well : _menuBody;
  GameObject* viewport = kit::Rect(host, "Scroll", kMid, {0, 0}, {900, 1000});
  // The image is invisible but gives the viewport a surface to receive touches, so a drag can also
  // start in the gaps between cards.
  viewport->AddComponent<Image>()->color = Color::Clear();
  // Named like the menu so scripts reach a card as "Quests/Quest 0/Claim".
  GameObject* list = kit::Rect(viewport, "Quests", kTop, {0, 0}, {LIST_WIDTH, 0});
  // With the pivot on the top edge the list grows downwards when Relayout changes its height. The
  // rows are anchored to that edge and so keep their places.
  list->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  auto* scroll = viewport->AddComponent<ScrollRect>();
  scroll->content = list;
  auto* layout = list->AddComponent<QuestListLayout>();

  const QuestCards cards = QuestCards::Load();
  // The path to the body is Backdrop/Quests, so this reaches the quests menu itself.
  auto* manager = _menuBody->parent()->parent()->AddComponent<QuestManager>();
  // May be null: the caller passes null when it finds no nav button or no alert on it.
  manager->alert = _alert;
  // Creation order is display order: daily heading, daily cards, achievement heading, achievement
  // cards. The layout sorts nothing, so a row created elsewhere would also appear elsewhere.
  manager->dailyHeading = Heading(list, "DailyHeading", "Daily Quests");
  for (const QuestCard& card : cards.daily)
    manager->dailyQuests.push_back(Card(list, "Quest " + std::to_string(card.questID), card, true));
  manager->achievementHeading = Heading(list, "AchievementHeading", "Achievements");
  for (const QuestCard& card : cards.achievements)
    manager->achievements.push_back(
        Card(list, "Achievement " + std::to_string(card.questID), card, false));
  manager->cardsChangedEvent.Add(Action::Of(layout, &QuestListLayout::Relayout));
  // The event only covers later changes. Without this first call the rows would all lie on top of
  // each other at the list's top edge, in a list of height 0.
  layout->Relayout();
  SceneContext::Of(*manager).Links<InterfaceLinks>().navBarPressed.Add(
      Listener<int>::Of(manager, &QuestManager::OnNavBar));
}

struct PopupParts {
  GameObject* root;
  GameObject* body;
  PanelOpener* opener;
};

// The root is named with "Popup" added and the body with the bare name, which gives paths such as
// ClaimPanelPopup/Backdrop/ClaimPanel. Root and backdrop fill the folder; only the body has a size
// of its own, centred 40 above the middle.
PopupParts Popup(GameObject* _folder, const std::string& _name, Vec2 _size) {
  GameObject* root = kit::Stretch(_folder, _name + "Popup");
  GameObject* backdrop = kit::Stretch(root, "Backdrop");
  backdrop->AddComponent<Image>()->color = Color::Hex(0x140F22, 0.7f);
  GameObject* body = kit::Rect(backdrop, _name, kMid, {0, 40}, _size);
  auto* opener = root->AddComponent<PanelOpener>();
  opener->panelType = PanelType::Popup;
  opener->screenFadeAmount = 0.7f;
  // The body must already be in place under the canvas, because the fit is measured from its real
  // rectangle. The opener is given the resulting scale as its rest scale; assuming 1 there would
  // undo the shrinking on short screens.
  opener->restScale = kit::FitBetweenBars(body, kit::POPUP_TOP, kit::POPUP_MARGIN);
  return {root, body, opener};
}

// Builds the panel with an empty icon, name and amount, which ClaimPanelUI holds pointers to. The
// body's own image is the background, so it lies behind the children.
void BuildClaimPanel(GameObject* _popups) {
  PopupParts p = Popup(_popups, "ClaimPanel", {900, 1000});
  auto* panel = p.root->AddComponent<ClaimPanelUI>();
  panel->panelOpener = p.opener;
  auto* back = p.body->AddComponent<Image>();
  back->picture = "ui/panel/plain";
  back->sliced = true;
  GameObject* ribbon =
      kit::Picture(p.body, "Ribbon", "ui/ribbon", kTop, {0, 10}, {780, 196})->gameObject();
  kit::Label(ribbon, "Shadow", "Reward!", 68, kMid, {4, 13}, {640, 100}, kShadow)->bold = true;
  Bold(kit::Label(ribbon, "Heading", "Reward!", 68, kMid, {0, 18}, {640, 100}), true);
  // Soft light behind the prize.
  for (float size : {560.0f, 380.0f})
    kit::Panel(p.body, "Light", Color::Hex(0xFFE08A, 0.35f), kMid, {0, 110}, {size, size}, size / 2)
        ->raycastTarget = false;
  panel->rewardImage = kit::Picture(p.body, "Icon", "", kMid, {0, 110}, {300, 300});
  panel->rewardImage->preserveAspect = true;
  // The name, then the amount (or a reward's sentence, on two lines) under it, clear of each
  // other and of the button.
  panel->nameText = Bold(kit::Label(p.body, "Name", "", 50, kMid, {0, -72}, {800, 70}, kInk));
  // Measured from the body's middle, the amount covers -268 to -128. The name above it ends at
  // -107 and the claim button below starts at -285, so a taller box would touch one of them.
  panel->amountText =
      Bold(kit::Label(p.body, "Amount", "", 52, kMid, {0, -198}, {820, 140}, Color::Hex(0x3F8F2F)));
  Button* claim = kit::TextButton(p.body, "Claim", "ui/button/green", "Claim", kBottom, {0, 140},
                                  {440, 150}, nullptr);
  // TextButton adds whatever callback it gets, here an empty one. Clearing the list leaves
  // ClaimReward as the single listener.
  claim->RemoveAllListeners();
  claim->pressedPicture = "ui/button/green/pressed";
  claim->gameObject()->AddComponent<SatisfyingButton>();
  panel->claimButton = claim;
  claim->AddListener([panel] { panel->ClaimReward(); });
  // The order of these two lines is the order in the opener's list: the prize first, then the
  // button.
  p.opener->scaleInOrder.push_back(panel->rewardImage->gameObject());
  p.opener->scaleInOrder.push_back(claim->gameObject());
}

// Stacks lights, machines, sparkles and boxes in that order, so the boxes cover the rest. There is
// no button here; the popup component gets the containers and the boxes.
void BuildGoldenBoxPopup(GameObject* _popups) {
  PopupParts p = Popup(_popups, "GoldenBox", {900, 1000});
  auto* popup = p.root->AddComponent<GoldenBoxPopup>();
  popup->panelOpener = p.opener;
  GameObject* ribbon =
      kit::Picture(p.body, "Ribbon", "ui/ribbon", kTop, {0, 10}, {780, 196})->gameObject();
  Bold(kit::Label(ribbon, "Heading", "Golden Boxes!", 64, kMid, {0, 18}, {680, 100}), true);
  auto* back = p.body->AddComponent<Image>();
  back->color = Color::Hex(0x5C6F8C);
  back->cornerRadius = 60;
  for (float size : {620.0f, 420.0f})
    kit::Panel(p.body, "Light", Color::Hex(0xFFE08A, 0.3f), kMid, {0, -150}, {size, size}, size / 2)
        ->raycastTarget = false;
  GameObject* machines = kit::Rect(p.body, "Machines", kMid, {0, -150}, {260, 260});
  // All the machine pictures share one spot, and child m of the container is machine m. The empty
  // Always object is added after them and so leaves those indices alone.
  for (int m = 0; m < MachineAccessPoint::MACHINE_COUNT; ++m)
    kit::Picture(machines, "Machine " + std::to_string(m), "world/machine/" + std::to_string(m),
                 kMid, {0, 0}, {260, 260})
        ->preserveAspect = true;
  kit::Rect(machines, "Always", kMid, {0, 0}, {0, 0});
  popup->machineContainer = machines;
  GameObject* sparkles = kit::Rect(p.body, "Sparkles", kMid, {0, -150}, {0, 0});
  for (int i = 0; i < 12; ++i)
    kit::Picture(sparkles, "Sparkle", "reward/9", kMid, {0, 0}, {54, 54},
                 Color::Hex(0xFFD75A, 0.95f));
  // Added once the twelve sparkle pictures exist as children of the same object.
  popup->goldPS = sparkles->AddComponent<UIParticleBurst>();
  // Every box starts on the body's middle; the vector's index matches the number in the box's
  // name.
  for (int i = 0; i < Reward::GOLDEN_BOX_COUNT; ++i)
    popup->goldenBoxes.push_back(
        kit::Picture(p.body, "Box " + std::to_string(i), "reward/3", kMid, {0, 0}, {240, 240})
            ->gameObject());
}

// The ribbon title for pop-ups. Returns the front text, not its shadow, for callers that keep it.
Text* Heading(GameObject* _body, const std::string& _text, float _size = 64) {
  GameObject* ribbon =
      kit::Picture(_body, "Ribbon", "ui/ribbon", kTop, {0, 10}, {780, 196})->gameObject();
  kit::Label(ribbon, "Shadow", _text, _size, kMid, {4, 13}, {660, 100}, kShadow)->bold = true;
  return Bold(kit::Label(ribbon, "Heading", _text, _size, kMid, {0, 18}, {660, 100}), true);
}

// Anchored to the body's top right corner. The centre is 70 in and half the button is 60, which
// leaves 10 units to each edge.
Button* RoundCloseButton(GameObject* _body, std::function<void()> _onClick) {
  GameObject* o = kit::Rect(_body, "Close", {1, 1}, {-70, -70}, {120, 120});
  auto* img = o->AddComponent<Image>();
  img->picture = "ui/button/close";
  img->preserveAspect = true;
  auto* b = o->AddComponent<Button>();
  b->pressedPicture = "ui/button/close/pressed";
  b->AddListener(std::move(_onClick));
  o->AddComponent<SatisfyingButton>();
  return b;
}

// Puts the image on the body object itself, so it stays behind the children whenever it is called.
void PlainBody(GameObject* _body) {
  auto* back = _body->AddComponent<Image>();
  back->picture = "ui/panel/plain";
  back->sliced = true;
}

// A question with two answers, both passed on to CashRedirectUI. The buttons are 300 wide at -180
// and 180, which leaves 60 between them.
void BuildCashRedirect(GameObject* _popups) {
  PopupParts p = Popup(_popups, "CashRedirect", {860, 760});
  auto* ui = p.root->AddComponent<CashRedirectUI>();
  ui->panelOpener = p.opener;
  PlainBody(p.body);
  Heading(p.body, "Out of gems");
  kit::Picture(p.body, "Icon", "reward/1", kMid, {0, 90}, {200, 200})->preserveAspect = true;
  Bold(kit::Label(p.body, "Text", "Get more gems in the shop?", 48, kMid, {0, -60}, {760, 120},
                  kInk));
  kit::ColouredButton(p.body, "No", "red", "No", {-180, 110}, {300, 140}, [ui] { ui->ClickNo(); });
  kit::ColouredButton(p.body, "Yes", "green", "Shop", {180, 110}, {300, 140},
                      [ui] { ui->ClickYes(); });
}

void BuildCoinBox(GameObject* _popups) {
  PopupParts p = Popup(_popups, "CoinBox", {860, 960});
  auto* ui = p.root->AddComponent<CoinBoxUI>();
  ui->panelOpener = p.opener;
  PlainBody(p.body);
  Heading(p.body, "Money Box!");
  for (float size : {480.0f, 320.0f})
    kit::Panel(p.body, "Light", Color::Hex(0xFFE08A, 0.35f), kMid, {0, 130}, {size, size}, size / 2)
        ->raycastTarget = false;
  kit::Picture(p.body, "Icon", "box/money", kMid, {0, 130}, {280, 280})->preserveAspect = true;
  // The coin and the amount as one line, the coin just left of the figure.
  GameObject* line = kit::Rect(p.body, "AmountLine", kMid, {0, -90}, {600, 100});
  kit::Picture(line, "Coin", "reward/0", kMid, {-80, 0}, {90, 90})->preserveAspect = true;
  // The box starts at 155 - 180 = -25, and the coin ends at -35. Left alignment keeps that gap of
  // 10 whatever the figure's length; centred text would drift away from the coin.
  ui->coinAmount =
      Bold(kit::Label(line, "Amount", "", 66, kMid, {155, 0}, {360, 100}, Color::Hex(0x3F8F2F)));
  ui->coinAmount->align = TextAlign::Left;
  Bold(kit::Label(p.body, "Text", "Watch an advert to open it", 40, kMid, {0, -170}, {760, 60},
                  Color::Hex(0x6B6480)));
  Button* advert = kit::ColouredButton(p.body, "Advert", "green", "Open", {0, 120}, {440, 150},
                                       [ui] { ui->PressRV(); });
  ui->adButon = advert;
  RoundCloseButton(p.body, [ui] { ui->PressClose(); });
}

// Shared by both drop offers: the caller adds the concrete component to the pop-up's root and
// passes it as a MultiDropUI. Variant() is asked during building to choose the header, so the
// component must exist by then. Icon, multiplier and gem price stay blank here.
void BuildDropOffer(GameObject* _popups, const std::string& _name, MultiDropUI* _ui,
                    PopupParts _p) {
  _ui->panelOpener = _p.opener;
  auto* bg = _p.body->AddComponent<Image>();
  bg->color = Color::Hex(0x5C6F8C);
  bg->cornerRadius = 60;
  _ui->bgImage = bg;
  _ui->headerText = Heading(_p.body, MultiDropUI::Header(_ui->Variant()));
  for (float size : {520.0f, 340.0f})
    kit::Panel(_p.body, "Light", Color::Hex(0xFFE08A, 0.3f), kMid, {0, 130}, {size, size}, size / 2)
        ->raycastTarget = false;
  _ui->dropIcon = kit::Picture(_p.body, "Icon", "", kMid, {0, 130}, {300, 300});
  _ui->dropIcon->preserveAspect = true;
  _ui->multiplierText =
      Bold(kit::Label(_p.body, "Multiplier", "", 92, kMid, {150, 20}, {260, 120}), true);
  Button* gems = kit::ColouredButton(_p.body, "Gems", "purple", "", {-190, 250}, {320, 150},
                                     [ui = _ui] { ui->GemButton(); });
  kit::Picture(gems->gameObject(), "Gem", "reward/1", kMid, {-60, 6}, {80, 80})->preserveAspect =
      true;
  // ColouredButton always adds a centred label. It is hidden because the gem picture and the price
  // take its place.
  if (GameObject* label = gems->gameObject()->Find("Label")) label->SetActive(false);
  _ui->gemPriceText =
      Bold(kit::Label(gems->gameObject(), "Price", "", 56, kMid, {40, 6}, {160, 90}), true);
  _ui->gemButton = gems;
  _ui->advertButton = kit::ColouredButton(_p.body, "Advert", "green", "Free", {190, 250},
                                          {320, 150}, [ui = _ui] { ui->AdvertButton(); });
  // A transparent strip, 600 by 90, makes the tap area larger than the words. Its top is at 145
  // from the bottom and the offer buttons start at 175, so the areas do not overlap.
  GameObject* close = kit::Rect(_p.body, "Close", kBottom, {0, 100}, {600, 90});
  close->AddComponent<Image>()->color = Color::Clear();
  _ui->closeButton = close->AddComponent<Button>();
  _ui->closeButton->AddListener([ui = _ui] { ui->ClosePanel(); });
  _ui->tapToCloseText = kit::Label(close, "Text", "No thanks", 44, kMid, {0, 0}, {600, 90},
                                   Color::White().WithAlpha(0.85f));
  (void)_popups;
  (void)_name;
}

}  // namespace

// Without both folders nothing is built at all. A missing nav button only leaves the alert null,
// and a missing quests menu or body only skips the quest book; the pop-ups are still made.
void BuildRewardScreens(Scene& scene, UIMain& _ui) {
  UIMain* ui = &_ui;
  if (!ui->menuFolder || !ui->popupFolder) return;
  ButtonAlert* alert = nullptr;
  if (GameObject* questButton = scene.Find("NavButton 0"))
    alert = questButton->GetComponent<ButtonAlert>();
  // Picks the menu by position, so the order of the folder's children has to match MenuIndex.
  GameObject* questsMenu = ui->menuFolder->GetChild(static_cast<int>(MenuIndex::Quests));
  if (GameObject* body = questsMenu ? questsMenu->Find("Backdrop/Quests") : nullptr)
    BuildQuestBook(body, alert);
  BuildClaimPanel(ui->popupFolder);
  BuildGoldenBoxPopup(ui->popupFolder);
  BuildCashRedirect(ui->popupFolder);
  BuildCoinBox(ui->popupFolder);
  {
    PopupParts p = Popup(ui->popupFolder, "MultiDrop", {900, 1100});
    BuildDropOffer(ui->popupFolder, "MultiDrop", p.root->AddComponent<MultiDropUI>(), p);
  }
  {
    PopupParts p = Popup(ui->popupFolder, "GoldenDrop", {900, 1100});
    BuildDropOffer(ui->popupFolder, "GoldenDrop", p.root->AddComponent<GoldenDropUI>(), p);
  }
}

}  // namespace mm
