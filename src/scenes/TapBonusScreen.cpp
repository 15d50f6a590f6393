// The visitors, the tap-bonus pop-up, the merge view's notice and the perk, built in code.
// Layout of the pop-up: canvas units of a 1080-wide portrait screen, a 900 x 1100 card like
// the other offers: the ribbon with the visitor's heading, the visitor beside its reward over a
// soft light, the amount, the visitor's words, then the buttons (gems and advert, or the free
// one) above the "No thanks" line that closes it.
#include "scenes/TapBonusScreen.h"

#include <string>

#include "core/CameraSizing.h"
#include "merge/MergePrompts.h"
#include "merge/PromptTrigger.h"
#include "platform/camera/Camera.h"
#include "platform/draw/Sprite.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "rewards/Perk.h"
#include "rewards/PerkGiver.h"
#include "rewards/TapBonusUI.h"
#include "rewards/TapEventsManager.h"
#include "rewards/TapEventsPrompt.h"
#include "scenes/SceneKit.h"
#include "ui/PanelOpener.h"
#include "ui/SatisfyingButton.h"
#include "ui/UIMain.h"

namespace mm {

namespace {

const Vec2 kMid{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kRight{1, 0.5f};
const Color kInk = Color::Hex(0x2A2238);
const Color kShadow = Color::Hex(0x2A2238, 0.55f);
const Color kCashGreen = Color::Hex(0x3F8F2F);

// Visitors fly over the floor, its machines and the delivery drone (95), under the showers;
// the gift lies on the ground under the drone.
constexpr int VISITOR_ORDER = 110;
constexpr int PERK_ORDER = 90;
constexpr int VISITOR_COLLIDER_ORDER = 50;
constexpr float VISITOR_SIZE = 1.25f;  // world units
constexpr float PERK_SIZE = 1.1f;
constexpr float PERK_DROP_Y = 6.6f;  // just under the top bar when the view is at its top

// The notice's place on the 9 : 16 design of the merge view, from its lower left corner.
constexpr Vec2 NOTICE_AT{984, 950};

// A point of the merge view's 9 : 16 design over its tool bar, where the close-up's framing
// puts it on this screen (as the view itself places its parts).
Vec2 OnBoard(Vec2 _design) {
  const float s = CloseUpFit::For(Camera::aspect()).scale;
  const float bottom = CloseUpFit::BAND_BOTTOM, middle = CloseUpFit::CANVAS_WIDTH * 0.5f;
  return {middle + (_design.x - middle) * s, bottom + (_design.y - bottom) * s};
}

Text* Bold(Text* _text, bool _outline = false) {
  _text->bold = true;
  if (_outline) {
    _text->outline = true;
    _text->outlineColor = kInk.WithAlpha(0.8f);
  }
  return _text;
}

// An icon at the left of a button, its text moved right of it.
void IconOnButton(Button* _button, const std::string& _picture, float _labelShift) {
  GameObject* o = _button->gameObject();
  kit::Picture(o, "Icon", _picture, kMid, {-96, 6}, {80, 80})->preserveAspect = true;
  if (GameObject* label = o->Find("Label")) {
    label->GetComponent<RectTransform>()->anchoredPosition.x = _labelShift;
    label->GetComponent<RectTransform>()->sizeDelta.x = 200;
    label->GetComponent<Text>()->fontSize = 54;
  }
}

void BuildPopup(GameObject* _popups, const VisitorContent& _content) {
  GameObject* root = kit::Stretch(_popups, "TapBonusPopup");
  // Drawn under the cash redirect, which opens over it when the gems run short.
  if (GameObject* redirect = _popups->Find("CashRedirectPopup"))
    root->SetSiblingIndex(redirect->GetSiblingIndex());
  GameObject* backdrop = kit::Stretch(root, "Backdrop");
  backdrop->AddComponent<Image>()->color = Color::Hex(0x140F22, 0.7f);
  GameObject* body = kit::Rect(backdrop, "TapBonus", kMid, {0, 40}, {900, 1100});
  auto* opener = root->AddComponent<PanelOpener>();
  opener->panelType = PanelType::Popup;
  opener->screenFadeAmount = 0.7f;
  opener->restScale = kit::FitBetweenBars(body, kit::POPUP_TOP, kit::POPUP_MARGIN);
  auto* ui = root->AddComponent<TapBonusUI>();
  ui->panelOpener = opener;
  auto* back = body->AddComponent<Image>();
  back->picture = "ui/panel/plain";
  back->sliced = true;

  GameObject* ribbon =
      kit::Picture(body, "Ribbon", "ui/ribbon", kTop, {0, 10}, {780, 196})->gameObject();
  kit::Label(ribbon, "Shadow", _content.prompts[0].title, 60, kMid, {4, 13}, {660, 100}, kShadow)
      ->bold = true;
  ui->titleText =
      Bold(kit::Label(ribbon, "Heading", _content.prompts[0].title, 60, kMid, {0, 18}, {660, 100}),
           true);
  // The shadow line follows the heading.
  if (GameObject* shadow = ribbon->Find("Shadow")) shadow->SetActive(false);

  for (float size : {560.0f, 380.0f})
    kit::Panel(body, "Light", Color::Hex(0xFFE08A, 0.35f), kMid, {90, 210}, {size, size}, size / 2)
        ->raycastTarget = false;
  ui->visitorIcon = kit::Picture(body, "Guest", "", kMid, {-250, 230}, {250, 250});
  ui->visitorIcon->preserveAspect = true;
  ui->rewardIcon = kit::Picture(body, "Reward", "", kMid, {90, 210}, {300, 300});
  ui->rewardIcon->preserveAspect = true;
  // The income visitor's x5: a round red badge on the reward's shoulder.
  auto* badge = kit::Panel(body, "Badge", Color::Hex(0xE8394D), kMid, {250, 330}, {140, 140}, 70);
  badge->raycastTarget = false;
  Bold(kit::Label(badge->gameObject(), "Text", "x5", 62, kMid, {0, 2}, {140, 100}), true);
  ui->x5Badge = badge->gameObject();
  // The multiplier of a counted reward ("x4"), over the reward's lower right.
  GameObject* holder = kit::Rect(body, "Multiplier", kMid, {250, 90}, {260, 120});
  ui->multiplierText = Bold(kit::Label(holder, "Text", "", 92, kMid, {0, 0}, {260, 120}), true);
  ui->multiplierHolder = holder;

  ui->amountText = Bold(kit::Label(body, "Amount", "", 64, kMid, {0, -2}, {820, 90}, kCashGreen));
  ui->infoText = Bold(kit::Label(body, "Info", "", 40, kMid, {0, -118}, {780, 130}, kInk));

  // Gems or an advert; or, on the free opening, one button.
  Button* gems = kit::ColouredButton(body, "Gems", "purple", "", {-190, 250}, {320, 150},
                                     [ui] { ui->PressGem(); });
  IconOnButton(gems, "reward/1", 20);
  if (GameObject* label = gems->gameObject()->Find("Label")) label->SetActive(false);
  ui->gemPriceText =
      Bold(kit::Label(gems->gameObject(), "Price", "", 60, kMid, {34, 6}, {160, 90}), true);
  ui->gemButton = gems;
  Button* advert = kit::ColouredButton(body, "Advert", "green", "Watch", {190, 250}, {320, 150},
                                       [ui] { ui->PressRV(); });
  IconOnButton(advert, "gemshop/advert", 44);
  ui->advertButton = advert;
  ui->freeButton = kit::ColouredButton(body, "Free", "orange", "Take it free!", {0, 250},
                                       {520, 150}, [ui] { ui->PressFree(); });

  GameObject* close = kit::Rect(body, "Close", kBottom, {0, 100}, {600, 90});
  close->AddComponent<Image>()->color = Color::Clear();
  ui->closeButton = close->AddComponent<Button>();
  ui->closeButton->AddListener([ui] { ui->ClosePanel(); });
  ui->tapToCloseText =
      kit::Label(close, "Text", "No thanks", 44, kMid, {0, 0}, {600, 90}, kInk.WithAlpha(0.6f));
  opener->scaleInOrder.push_back(ui->rewardIcon->gameObject());
}

void BuildVisitor(Scene& _scene, const VisitorContent& _content) {
  GameObject* holder = _scene.CreateObject("Visitors");
  auto* manager = holder->AddComponent<TapEventsManager>();
  manager->prompts.assign(_content.prompts.begin(), _content.prompts.end());
  manager->visitorWayPoints = _content.wayPoints;
  manager->places = _content.places;

  GameObject* visitor = _scene.CreateObject("Visitor", holder);
  auto* collider = visitor->AddComponent<Collider2D>();
  collider->size = {VISITOR_SIZE, VISITOR_SIZE};
  collider->order = VISITOR_COLLIDER_ORDER;
  visitor->AddComponent<PromptTrigger>();
  GameObject* art = _scene.CreateObject("Picture", visitor);
  auto* picture = art->AddComponent<SpriteRenderer>();
  picture->size = {VISITOR_SIZE, VISITOR_SIZE};
  picture->sortingOrder = VISITOR_ORDER;
  // The investor's speech bubble over its shoulder, with the cash sign it dreams of.
  GameObject* bubble = _scene.CreateObject("Bubble", visitor);
  GameObject* bubbleArt = _scene.CreateObject("Picture", bubble);
  bubbleArt->transform.localPosition = {0.62f, 0.72f, 0};
  auto* bubbleSprite = bubbleArt->AddComponent<SpriteRenderer>();
  bubbleSprite->picture = "world/visitor/bubble";
  bubbleSprite->size = {0.72f, 0.6f};
  bubbleSprite->sortingOrder = VISITOR_ORDER + 1;
  bubble->SetActive(false);

  manager->promptSprite = visitor;
  manager->promptPicture = picture;
  manager->speechBubble = bubble;
}

void BuildPerk(Scene& _scene) {
  GameObject* holder = _scene.CreateObject("PerkGiver");
  // The gift first, the drop height second: the giver's children in that order.
  GameObject* gift = _scene.CreateObject("Perk", holder);
  auto* collider = gift->AddComponent<Collider2D>();
  collider->size = {PERK_SIZE * 1.3f, PERK_SIZE * 1.3f};  // a little larger than the coin
  collider->order = VISITOR_COLLIDER_ORDER;
  gift->AddComponent<Perk>();
  auto* sprite = gift->AddComponent<SpriteRenderer>();
  sprite->size = {PERK_SIZE, PERK_SIZE};
  sprite->sortingOrder = PERK_ORDER;
  GameObject* spawn = _scene.CreateObject("SpawnPoint", holder);
  spawn->transform.localPosition = {0, PERK_DROP_Y, 0};
  auto* giver = holder->AddComponent<PerkGiver>();
  giver->perkSprites = {"world/perk/coin", "world/perk/gem"};
  giver->perkSprite = gift;
  giver->perkPicture = sprite;
  giver->spawnPoint = spawn;
  giver->coinIconTransform = _scene.Find("TopBarCanvas/TopBar/Cash/Icon");
  giver->gemIconTransform = _scene.Find("TopBarCanvas/TopBar/Gems/Icon");
}

}  // namespace

void BuildTapBonusScreens(Scene& _scene) {
  const VisitorContent content = VisitorContent::Load();
  BuildVisitor(_scene, content);
  BuildPerk(_scene);
  // Found by name: the scene is still being built, so nothing has provided itself yet.
  GameObject* interface = _scene.Find("UIMain");
  UIMain* ui = interface ? interface->GetComponent<UIMain>() : nullptr;
  if (ui && ui->popupFolder) BuildPopup(ui->popupFolder, content);
}

void BuildMergeViewVisitorNotice(GameObject* _viewCanvas) {
  // A round bubble at the view's right edge, under the machine's card: the visitor's picture
  // in a ring that empties as the notice's time runs out, a spark turning round it.
  GameObject* host = kit::Stretch(_viewCanvas, "VisitorNotice");
  host->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
  auto* prompts = host->AddComponent<MergePrompts>();
  GameObject* prompt = kit::Rect(host, "Prompt", kMid, {0, 0}, {170, 170});
  auto* ring =
      kit::Panel(prompt, "Ring", Color::Hex(0x2A2238, 0.55f), kMid, {0, 0}, {170, 170}, 85);
  ring->raycastTarget = true;
  auto* fill = kit::Panel(prompt, "Fill", Color::White(), kMid, {0, 0}, {170, 170}, 85);
  fill->fillMethod = FillMethod::Radial360;
  fill->raycastTarget = false;
  kit::Panel(prompt, "Face", Color::Hex(0xFFF4DC), kMid, {0, 0}, {134, 134}, 67)->raycastTarget =
      false;
  prompts->progressFill = fill;
  prompts->promptImage = kit::Picture(prompt, "Picture", "", kMid, {0, 0}, {134, 134});
  prompts->promptImage->preserveAspect = true;
  prompts->promptImage->raycastTarget = false;
  GameObject* spin = kit::Rect(prompt, "Spinner", kMid, {0, 0}, {0, 0});
  kit::Picture(spin, "Spark", "#spark", kMid, {0, 86}, {50, 50}, Color::Hex(0xFFE08A))
      ->raycastTarget = false;
  prompts->spinTransform = spin;
  auto* button = prompt->AddComponent<Button>();
  button->AddListener([prompts] { prompts->PressPrompt(); });
  prompts->prompt = prompt;
  const VisitorContent content = VisitorContent::Load();
  for (int t = 0; t < MergePrompts::TYPES; ++t) {
    const size_t i = static_cast<size_t>(t);
    prompts->promptSprites[i] = t < VisitorContent::KINDS ? content.prompts[i].graphic : "";
    // One place for every kind: on the board's right rim, beside the first rows that open
    // late, so the cells in play stay free; moved with the board where the close-up's framing
    // puts it on this screen.
    prompts->positions[i] = OnBoard(NOTICE_AT);
  }
  prompts->circleColors = {Color::Hex(0x4FB3FF), Color::Hex(0xF4C430), Color::Hex(0x4CC25A),
                           Color::Hex(0xF05AA0)};
}

}  // namespace mm
