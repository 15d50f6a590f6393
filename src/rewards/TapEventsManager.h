// TapEventsManager: the visitors over the factory. From player level 3, while a rewarded
// advert is ready, a visitor comes at least 30 s of game time after the last one left (the
// first of a run at once, and always the sun): a parachute crate floating down, the sun
// bobbing in the sky, or an investor walking between way points. A tap on it, or on the merge
// view's notice, opens the tap-bonus pop-up; the visitor leaves when its flight ends or its
// reward is taken.
// A visitor whose pop-up is open may fly off meanwhile: the pop-up keeps its offer until it
// closes, the award then ends only the visitor it was opened for (each has its own number),
// and no new visitor comes while the pop-up is open or waits its turn.
// Owns: the visitor on screen, its flight and the notice's countdown. Relies on: the scene
// context (it provides itself there; finds TapBonusUI, Adverts, UIMain), TapEventsLinks (level,
// merge notice), TapEventsFlight, CameraSizing (it hides during the merge close-up),
// TutorialGuide, the analytics service, Random, Time, Camera.
#pragma once
#include <vector>

#include "core/SceneContext.h"
#include "platform/scene/Component.h"
#include "rewards/TapEventsFlight.h"
#include "rewards/TapEventsPrompt.h"

namespace mm {

class SpriteRenderer;
class GameObject;

class TapEventsManager : public ComponentT<TapEventsManager> {
 public:
  static constexpr int FIRST_LEVEL = 3;
  static constexpr int FIRST_VISITOR = static_cast<int>(PromptType::Sun);
  static constexpr float OUT_OF_VIEW = -1000;

  // Scene settings.
  GameObject* promptSprite = nullptr;       // the visitor in the world (child of this object)
  SpriteRenderer* promptPicture = nullptr;  // its picture (on a child, so the bubble stays put)
  GameObject* speechBubble = nullptr;       // the investor's bubble, a child of the visitor
  std::vector<Prompt> prompts;              // entry i is visitor kind i
  std::vector<Vec2> visitorWayPoints;
  VisitorFlightPlaces places;

  // State.
  Prompt currPrompt;
  bool tapBonusActive = false;
  double timeSinceLastPrompt = 0;  // game time at which the last visitor left
  float timeBetweenPrompts = 30;
  float promptShowTime = 60;
  float promptMergeShowTime = 15;
  float promptShowCurrTime = 0;
  bool mergePromptActive = false;
  bool startPrompt = true;

  void TriggerPrompt();
  // A tap on the visitor (`_fromWorld`) or on the merge view's notice.
  void PromptPressed(bool _fromWorld);
  void SetFlag(bool _flag);

  bool TapBonusActive() const { return tapBonusActive; }
  const Prompt& CurrPrompt() const { return currPrompt; }
  float PromptShowCurrTime() const { return promptShowCurrTime; }
  // The visitor on screen's number (a new one each time one comes), 0 before the first.
  int VisitorNumber() const { return visitorNumber_; }
  float FlightSecondsLeft() const;
  const VisitorFlight& Flight() const { return flight_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "TapEventsManager"; }

 private:
  void StartFlight();
  void ShowPose(const VisitorFlight::Pose& _pose);
  void OnCameraSize(bool _closeUp) { closeUp_ = _closeUp; }
  bool closeUp_ = false;  // the merge view's close-up owns the camera: the visitor hides
  VisitorFlight flight_;
  double flightStart_ = 0;
  int visitorNumber_ = 0;
};

}  // namespace mm
