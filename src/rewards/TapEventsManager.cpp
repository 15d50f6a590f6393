// TapEventsManager: when a visitor comes, its flight and its end. See TapEventsManager.h.
#include "rewards/TapEventsManager.h"

#include <string>

#include "ads/Adverts.h"
#include "core/CameraSizing.h"
#include "core/DesignEvents.h"
#include "core/SceneContext.h"
#include "platform/camera/Camera.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "rewards/TapBonusUI.h"
#include "rewards/TapEventsLinks.h"
#include "tutorial/TutorialGuide.h"
#include "ui/InterfaceLinks.h"
#include "ui/UIMain.h"

namespace mm {

MM_LINK_TABLE(TapEventsLinks);

namespace {
constexpr int ANY_COMPONENT = -1;
}

void TapEventsManager::Awake() {
  SceneContext::Of(*this).Provide(this);
  // The close-up starts with the machine's request and ends with the view's, or with the
  // interface putting the world's size back when it closes every menu.
  const CameraSizing::SizeRequest follow =
      CameraSizing::SizeRequest::Of(this, &TapEventsManager::OnCameraSize);
  CameraSizing::Of(*this).AddSizeListener(follow);
  SceneContext::Of(*this).Links<InterfaceLinks>().cameraSize.Add(follow);
}

void TapEventsManager::OnDestroy() {
  const CameraSizing::SizeRequest follow =
      CameraSizing::SizeRequest::Of(this, &TapEventsManager::OnCameraSize);
  CameraSizing::Of(*this).RemoveSizeListener(follow);
  SceneContext::Of(*this).Links<InterfaceLinks>().cameraSize.Remove(follow);
  SceneContext::Of(*this).Withdraw(this);
}

void TapEventsManager::Start() {
  promptShowCurrTime = promptShowTime;
  ShowPose({{0, OUT_OF_VIEW}});
  // The first visitor of a run comes at once, if it may come at all; the pause counts after.
  const float pause = timeBetweenPrompts;
  timeBetweenPrompts = 0;
  TriggerPrompt();
  timeBetweenPrompts = pause;
}

void TapEventsManager::TriggerPrompt() {
  if (tapBonusActive) return;
  SceneContext& context = SceneContext::Of(*this);
  if (context.Links<TapEventsLinks>().playerLevel() < FIRST_LEVEL) return;
  if (Time::time() - timeSinceLastPrompt < timeBetweenPrompts) return;
  const Adverts* adverts = context.Find<Adverts>();
  if (!adverts || !adverts->IsRVAvailable()) return;
  // A visitor that flew off with its pop-up open is still being answered: the next one waits.
  if (const TapBonusUI* popup = context.Find<TapBonusUI>(); popup && popup->Busy()) return;
  if (prompts.size() < static_cast<size_t>(VisitorContent::KINDS)) return;
  const int kind = startPrompt ? FIRST_VISITOR : Random::Range(0, VisitorContent::KINDS);
  startPrompt = false;
  currPrompt = prompts[static_cast<size_t>(kind)];
  if (promptPicture) promptPicture->picture = currPrompt.graphic;
  tapBonusActive = true;
  ++visitorNumber_;
  context.Links<TapEventsLinks>().activateNotification(true, currPrompt.theType);
  mergePromptActive = true;
  promptShowCurrTime = promptMergeShowTime;
  StartFlight();
}

void TapEventsManager::StartFlight() {
  flight_ = VisitorFlight{};
  flight_.kind = currPrompt.theType;
  const float cameraY = Camera::position().y;
  switch (currPrompt.theType) {
    case PromptType::Parachute:
      flight_.start = {Random::Range(-places.parachuteSpreadX, places.parachuteSpreadX),
                       cameraY + places.parachuteAbove};
      flight_.landY = places.parachuteLandY;
      break;
    case PromptType::Sun:
      flight_.start = {Random::Range(0, 2) == 0 ? -places.sunX : places.sunX,
                       cameraY + places.sunAbove};
      break;
    case PromptType::Investor:
      flight_.start = {Random::Range(-places.investorSpreadX, places.investorSpreadX),
                       places.investorStartY};
      flight_.wayPoints = visitorWayPoints;
      break;
    case PromptType::Influencer: break;
  }
  flightStart_ = Time::time();
  if (speechBubble) speechBubble->SetActive(currPrompt.theType == PromptType::Investor);
  ShowPose(flight_.PoseAt(0));
}

void TapEventsManager::ShowPose(const VisitorFlight::Pose& _pose) {
  if (!promptSprite) return;
  promptSprite->transform.localPosition = {_pose.at.x, _pose.at.y, 0};
  promptSprite->transform.localScale = {_pose.scale, _pose.scale, 1};
  promptSprite->transform.localRotation = _pose.rotation;
  if (promptPicture) promptPicture->flipX = _pose.facingLeft;
  if (speechBubble) speechBubble->transform.localPosition.x = _pose.bubbleX;
}

float TapEventsManager::FlightSecondsLeft() const {
  if (!tapBonusActive) return 0;
  const float left = flight_.Length() - static_cast<float>(Time::time() - flightStart_);
  return left > 0 ? left : 0;
}

void TapEventsManager::Update() {
  TriggerPrompt();
  if (!tapBonusActive) return;
  TapEventsLinks& links = SceneContext::Of(*this).Links<TapEventsLinks>();
  if (mergePromptActive) {
    promptShowCurrTime -= Time::deltaTime();
    if (promptShowCurrTime > 0) {
      links.updatePromptStatus(promptShowCurrTime / promptMergeShowTime);
    } else {
      mergePromptActive = false;
      links.activateNotification(false, currPrompt.theType);
    }
  }
  const VisitorFlight::Pose pose = flight_.PoseAt(static_cast<float>(Time::time() - flightStart_));
  // Over the merge view's close-up the visitor would fly across the board: it keeps its
  // flight's time out of sight, and the notice in the view stands for it.
  ShowPose(closeUp_ ? VisitorFlight::Pose{{0, OUT_OF_VIEW}} : pose);
  if (pose.done) SetFlag(false);
}

void TapEventsManager::SetFlag(bool _flag) {
  // Visitors are started only by TriggerPrompt; this ends the one on screen.
  if (_flag || !tapBonusActive) return;
  promptShowCurrTime = promptShowTime;
  timeSinceLastPrompt = Time::time();
  ShowPose({{0, OUT_OF_VIEW}});
  tapBonusActive = false;
  mergePromptActive = false;
  SceneContext::Of(*this).Links<TapEventsLinks>().activateNotification(false, currPrompt.theType);
}

void TapEventsManager::PromptPressed(bool _fromWorld) {
  if (!tapBonusActive) return;
  if (TutorialGuide::IsTutorialComponentDisabled(*this, ANY_COMPONENT)) return;
  SceneContext& context = SceneContext::Of(*this);
  if (_fromWorld)
    if (const UIMain* ui = context.Find<UIMain>(); ui && ui->IsAnyInterfaceOpen()) return;
  TapBonusUI* popup = context.Find<TapBonusUI>();
  // Open already (or waiting its turn): the same offer, not a second opening.
  if (!popup || popup->Busy()) return;
  SendDesignEvent(std::string("Monetisation:") + PromptTypeName(currPrompt.theType) + ":Seen", 1);
  popup->SetupTapBonus(currPrompt, visitorNumber_);
}

}  // namespace mm
