// The tutorial's canvas: see TutorialScene.h. Names a script uses: `Tutorial/Next`,
// `NameInput/Field`, `NameInput/Confirm` (docs/names.md).
#include "scenes/TutorialScene.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scenes/SceneKit.h"
#include "tutorial/NameInput.h"
#include "tutorial/SpeechBubble.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialHand.h"
#include "tutorial/TutorialMask.h"

namespace mm {

namespace {
constexpr int TUTORIAL_ORDER = 280;  // over the pop-ups (250), under the notices (300)
const Vec2 kMid{0.5f, 0.5f}, kLowLeft{0, 0};
const Color INK = Color::Hex(0x2A2238);
const Color SHADE = Color::Hex(0x140E22, 0.7f);
const Color RIM = Color::Hex(0xFFD23A);

TutorialMask* BuildMask(GameObject* _parent, const std::string& _name) {
  GameObject* o = kit::Stretch(_parent, _name);
  auto* mask = o->AddComponent<TutorialMask>();
  static constexpr const char* SIDES[] = {"Above", "Below", "Left", "Right"};
  for (int k = 0; k < 4; ++k)
    mask->shades[static_cast<size_t>(k)] =
        kit::Panel(o, SIDES[k], SHADE, kLowLeft, {0, 0}, {0, 0});  // takes the taps around
  for (int k = 0; k < 4; ++k) {
    Image* rim = kit::Panel(o, std::string("Rim ") + SIDES[k], RIM, kLowLeft, {0, 0}, {0, 0},
                            TutorialMask::RIM / 2);
    rim->raycastTarget = false;
    mask->rims[static_cast<size_t>(k)] = rim;
  }
  o->SetActive(false);
  return mask;
}

TutorialHand* BuildHand(GameObject* _parent, const std::string& _name) {
  // The glove's fingertip, near (0.30, 0.05) of the picture from its top, is the pivot.
  Image* glove = kit::Picture(_parent, _name, "ui/hand", kLowLeft, {0, 0}, {150, 188});
  glove->raycastTarget = false;
  GameObject* o = glove->gameObject();
  o->GetComponent<RectTransform>()->pivot = {0.30f, 0.95f};
  auto* hand = o->AddComponent<TutorialHand>();
  hand->picture = glove;
  o->SetActive(false);
  return hand;
}

SpeechBubble* BuildBubble(GameObject* _parent, TutorialGuide* _guide) {
  // The picture's tail takes the lowest fifth; the text sits in the body above it.
  Image* picture = kit::Picture(_parent, "Bubble", "ui/bubble", {0.5f, 0}, {0, 500}, {960, 436});
  picture->preserveAspect = false;
  GameObject* o = picture->gameObject();
  auto* bubble = o->AddComponent<SpeechBubble>();
  bubble->bubbleText = kit::Label(o, "Text", "", 46, kMid, {0, 48}, {840, 280}, INK);
  // The next button rides on the bubble's lower right corner; it is the guide's own child so
  // that scripts reach it as `Tutorial/Next`.
  Button* next = kit::TextButton(_parent, "Next", "ui/button/green", "Next", {0.5f, 0}, {0, 0},
                                 {240, 96}, [_guide] {
                                   if (_guide) _guide->NextStepButton();
                                 });
  bubble->nextButton = next->gameObject();
  bubble->nextButton->SetActive(false);
  o->SetActive(false);
  return bubble;
}

NameInput* BuildNameInput(GameObject* _parent) {
  GameObject* o = kit::Stretch(_parent, "NameInput");
  // The backdrop dims the game and takes every tap outside the card.
  o->AddComponent<Image>()->color = SHADE;
  auto* entry = o->AddComponent<NameInput>();
  Image* card = kit::Picture(o, "Card", "ui/panel", kMid, {0, 60}, {900, 600});
  card->sliced = true;
  card->preserveAspect = false;
  GameObject* body = card->gameObject();
  // The title in the card's coloured band, the hint under it.
  auto* title = kit::Label(body, "Title", "Name your factory", 54, {0.5f, 1}, {0, -54}, {800, 80},
                           Color::White());
  title->bold = true;
  title->outline = true;
  title->outlineColor = INK.WithAlpha(0.6f);
  kit::Label(body, "Hint", "Everyone who visits will see it.", 38, {0.5f, 1}, {0, -160}, {800, 60},
             Color::Hex(0x5A5070));
  // The field and the button are the entry's own children, for `NameInput/Field` and
  // `NameInput/Confirm`; they sit on the card.
  Image* field = kit::Picture(o, "Field", "ui/panel/inset", kMid, {0, 40}, {780, 130});
  field->sliced = true;
  field->preserveAspect = false;
  entry->fieldText = kit::Label(field->gameObject(), "Text", "", 54, kMid, {0, 0}, {720, 100}, INK);
  entry->fieldText->wrap = false;
  kit::TextButton(o, "Confirm", "ui/button/green", "OK", kMid, {0, -140}, {360, 120},
                  [entry] { entry->NameComplete(); });
  o->SetActive(false);
  return entry;
}
}  // namespace

TutorialGuide* BuildTutorial(Scene& _scene) {
  GameObject* canvas = kit::Canvas(_scene, "TutorialCanvas", TUTORIAL_ORDER);
  GameObject* root = kit::Stretch(canvas, "Tutorial");
  auto* guide = root->AddComponent<TutorialGuide>();
  guide->tutorialData = TutorialData::Load();
  // The game teaches itself: the intro on a fresh save, the lessons its situations ask for.
  guide->startTutorialsFromGame = true;

  // The blocker: clear, but it takes every tap on the interface and the world below it.
  GameObject* blocker = kit::Stretch(root, "Blocker");
  blocker->AddComponent<Image>()->color = Color::Hex(0x000000, 0.0f);
  blocker->SetActive(false);
  guide->UIMask = blocker;
  guide->tutorialMaskScene = BuildMask(root, "WorldMask");
  guide->tutorialMaskUI = BuildMask(root, "InterfaceMask");
  guide->speechBubble = BuildBubble(root, guide);
  guide->nameInput = BuildNameInput(root);
  guide->tutorialHandScene = BuildHand(root, "WorldHand");
  guide->tutorialHandUI = BuildHand(root, "InterfaceHand");
  return guide;
}

}  // namespace mm
