// The advert card is the game's own picture of a rewarded advert (the desktop has no advert
// network): a promotion for the factory itself, with the countdown to the reward, a bar that
// fills over the advert's length and a close button. The links the adverts need from above
// their layer (music, the quest report, the player level) are connected in MainSceneLinks.cpp.
#include "scenes/AdvertScene.h"

#include "ads/AdvertCard.h"
#include "ads/AdvertLoader.h"
#include "ads/Adverts.h"
#include "platform/scene/Scene.h"
#include "scenes/SceneKit.h"

namespace mm {

namespace {
constexpr int ADVERT_ORDER = 2000;  // above the save warning and every pop-up
const Vec2 kMid{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1};
const Color kInk = Color::Hex(0x2A2238);
const Color kCream = Color::Hex(0xFFF4DC);

void BuildCard(Scene& _scene) {
  GameObject* canvas = kit::Canvas(_scene, "AdvertCanvas", ADVERT_ORDER);
  auto* owner = canvas->AddComponent<AdvertCard>();
  GameObject* card = kit::Stretch(canvas, "Advert");
  auto* shade = card->AddComponent<Image>();
  shade->color = Color::Hex(0x140F22);  // the whole screen: no tap reaches the game

  // The promotion: sky, warm light, the Diamond crown and its words.
  auto* sky = kit::Panel(card, "Sky", Color::Hex(0x3B6FB6), kMid, {0, 60}, {980, 1500}, 60);
  sky->raycastTarget = false;
  GameObject* stage = sky->gameObject();
  for (float size : {900.0f, 640.0f, 420.0f})
    kit::Panel(stage, "Light", Color::Hex(0xFFE08A, 0.22f), kMid, {0, 210}, {size, size}, size / 2)
        ->raycastTarget = false;
  GameObject* spinner = kit::Rect(stage, "Rays", kMid, {0, 210}, {0, 0});
  for (int i = 0; i < 8; ++i) {
    GameObject* ray = kit::Rect(spinner, "Ray", kMid, {0, 0}, {0, 0});
    ray->transform.localRotation = 22.5f * float(i);
    kit::Panel(ray, "Beam", Color::Hex(0xFFF4DC, 0.16f), kMid, {0, 0}, {70, 860}, 35)
        ->raycastTarget = false;
  }
  kit::Picture(stage, "Crown", "item/3/22", kMid, {0, 210}, {520, 520});
  kit::Picture(stage, "GoldKey", "item/2/14", kMid, {-330, -40}, {220, 220});
  kit::Picture(stage, "CopperRobot", "item/1/19", kMid, {330, -40}, {220, 220});
  auto* headline = kit::Label(stage, "Headline", "Merge your way to the Diamond Crown!", 74, kMid,
                              {0, -300}, {860, 200}, kCream);
  headline->bold = true;
  headline->outline = true;
  headline->outlineColor = kInk.WithAlpha(0.85f);
  kit::Label(stage, "Line", "Four lines, a hundred treasures, one grand factory.", 46, kMid,
             {0, -470}, {860, 120}, Color::Hex(0xDCE8FF));
  auto* play = kit::Panel(stage, "Badge", Color::Hex(0x4CC25A), kBottom, {0, 120}, {560, 130}, 65);
  play->raycastTarget = false;
  auto* playText =
      kit::Label(play->gameObject(), "Label", "Play Merge Mill", 56, kMid, {0, 4}, {540, 110});
  playText->bold = true;
  playText->outline = true;

  // The advert's own frame: its tag, the countdown, the bar and the close button.
  auto* tag =
      kit::Panel(card, "Tag", Color::Hex(0xFFF4DC, 0.92f), kTopLeft, {150, -110}, {200, 70}, 35);
  kit::Label(tag->gameObject(), "Label", "Advert", 38, kMid, {0, 2}, {190, 60}, kInk)->bold = true;
  auto* pill = kit::Picture(card, "Countdown", "ui/pill", kTop, {0, -110}, {460, 100});
  pill->preserveAspect = false;
  auto* countdown = kit::Label(pill->gameObject(), "Label", AdvertCard::RewardText(5), 44, kMid,
                               {0, 3}, {440, 80}, kCream);
  countdown->bold = true;
  GameObject* close = kit::Rect(card, "Close", kTopRight, {-90, -110}, {120, 120});
  auto* closeImage = close->AddComponent<Image>();
  closeImage->picture = "ui/button/close";
  closeImage->preserveAspect = true;
  auto* closeButton = close->AddComponent<Button>();
  closeButton->pressedPicture = "ui/button/close/pressed";

  auto* back = kit::Picture(card, "Bar", "ui/bar/back", kBottom, {0, 110}, {900, 44});
  back->preserveAspect = false;
  auto* fill =
      kit::Panel(back->gameObject(), "Fill", Color::Hex(0x7BE04A), kMid, {0, 0}, {880, 28}, 14);
  fill->fillAmount = 0;
  fill->raycastTarget = false;

  owner->card = card;
  owner->countdownText = countdown;
  owner->progressFill = fill;
  owner->closeButton = closeButton;
  owner->spinner = spinner;
}
}  // namespace

void BuildAdverts(Scene& _scene) {
  GameObject* host = _scene.CreateObject("Adverts");
  host->AddComponent<AdvertLoader>();
  host->AddComponent<Adverts>();
  BuildCard(_scene);
}

}  // namespace mm
