// ScreenScroller: drag, coast, settle and scripted moves of the world camera. See the header.
#include "ui/ScreenScroller.h"

#include <algorithm>
#include <cmath>

#include "core/CameraSizing.h"
#include "core/EventQueue.h"
#include "core/SceneContext.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "tutorial/TutorialGuide.h"
#include "ui/InterfaceLinks.h"
#include "ui/UIMain.h"

namespace mm {

void ScreenScroller::Awake() {
  SceneContext::Of(*this).Provide(this);
  CameraSizing::Of(*this).AddSizeListener(
      CameraSizing::SizeRequest::Of(this, &ScreenScroller::OnCameraSize));
}

void ScreenScroller::Start() {
  lastFrameCamY = Camera::position().y;
  if (SceneContext::Of(*this).Find<UIMain>() && !subscribedCameraSize_) {
    // Closing every menu also puts the world's camera size back.
    SceneContext::Of(*this).Links<InterfaceLinks>().cameraSize.Add(
        Listener<bool>::Of(this, &ScreenScroller::OnCameraSize));
    subscribedCameraSize_ = true;
  }
}

void ScreenScroller::OnDestroy() {
  CameraSizing::Of(*this).RemoveSizeListener(
      CameraSizing::SizeRequest::Of(this, &ScreenScroller::OnCameraSize));
  if (subscribedCameraSize_)
    SceneContext::Of(*this).Links<InterfaceLinks>().cameraSize.Remove(
        Listener<bool>::Of(this, &ScreenScroller::OnCameraSize));
  SceneContext::Of(*this).Withdraw(this);
}

bool ScreenScroller::ScrollMove() const { return std::fabs(pullY) > TAP_TRAVEL_PIXELS; }

bool ScreenScroller::IsWorldScrolling() {
  SceneContext* context = SceneContext::Active();
  const ScreenScroller* scroller = context ? context->Find<ScreenScroller>() : nullptr;
  return scroller && scroller->ScrollMove();
}

void ScreenScroller::StopWorldMovement() {
  SceneContext* context = SceneContext::Active();
  if (ScreenScroller* scroller = context ? context->Find<ScreenScroller>() : nullptr)
    scroller->StopMovement();
}

void ScreenScroller::SetCameraY(float _y, float _x) { Camera::SetPosition({_x, _y, CAMERA_Z}); }

void ScreenScroller::Update() {
  const float dt = Time::deltaTime();
  // The merge close-up owns the camera while it shows: the board sits where the machine put
  // it, and the world's place comes back when it closes.
  if (!closeUp_) {
    if (TutorialGuide::IsTutorialActive(*this, GACHA_TUTORIAL)) {
      SetCameraY(gachaTutorialY);
    } else if (TutorialGuide::IsTutorialActive(*this, TIME_WARP_TUTORIAL)) {
      SetCameraY(timeWarpTutorialY);
    } else if (TutorialGuide::IsTutorialActive(*this, BOOST_TUTORIAL) ||
               TutorialGuide::IsTutorialActive(*this, COG_BOOST_TUTORIAL)) {
      SetCameraY(boostTutorialY);
    } else if (TutorialGuide::IsTutorialActive(*this, BIN_TUTORIAL)) {
      // The bin tutorial runs inside the close-up: the camera is left where it is.
    } else if (TutorialGuide::IsTutorialComponentDisabled(*this, ANY_COMPONENT)) {
      SetCameraY(restrictedStepY);
    } else if (!autoMove) {
      PoolInput(dt);
    }
  }
  lastFrameCamY = Camera::position().y;
}

bool ScreenScroller::PressOnInterface() const {
  Engine* engine = Engine::Current();
  return engine && engine->eventSystem().IsPointerOverGameObject();
}

void ScreenScroller::PoolInput(float _dt) {
  if (const UIMain* ui = SceneContext::Of(*this).Find<UIMain>(); ui && ui->IsAnyInterfaceOpen())
    return;
  if (Input::GetMouseButtonDown()) {
    // Each press starts a new reading of the drag: a quick tap after a scroll is a tap again,
    // and a release after it does not coast on the last drag's speed.
    pullY = 0;
    scrollDelta = 0;
    // A press on the interface (the top bar, the navigation bar) is not a drag of the world.
    scrolling = !PressOnInterface();
    if (!scrolling) return;
    originPressY = Input::mousePosition().y;
    camOriginPos = Camera::position();
    return;
  }
  if (!Input::GetMouseButton()) {
    if (Input::GetMouseButtonUp()) {
      scrolling = false;
      inertiaT = totalInertiaT = std::fabs(scrollDelta) * INERTIA_PER_DELTA;
      return;
    }
    Coast(_dt);
    return;
  }
  if (scrolling && _dt > 0) Drag();
}

void ScreenScroller::Drag() {
  const float dt = Time::deltaTime();
  pullY = originPressY - Input::mousePosition().y;
  float wanted = camOriginPos.y + pullY * UNITS_PER_PIXEL;
  const float y = Camera::position().y;
  float band = 0;
  if (wanted > maxY) {
    band = y - maxY;
    wanted = maxY;
    if (band > PERK_OVERPULL) SceneContext::Of(*this).Links<InterfaceLinks>().triggerPerk();
  } else if (wanted < minY) {
    // Measured from the bottom of the range, the mirror of the top.
    band = minY - y;
    wanted = minY;
  }
  const float newY = wanted + scrollDir * std::min(band * BAND_SHARE, BAND_LIMIT) * BAND_GAIN;
  SetCameraY(newY, camOriginPos.x);
  scrollDelta = (lastFrameCamY - newY) * (TUNED_STEP / dt);
  scrollDir = scrollDelta > 0 ? -1.0f : scrollDelta < 0 ? 1.0f : 0.0f;
}

void ScreenScroller::Coast(float _dt) {
  Vec3 p = Camera::position();
  if (inertiaT > 0 && totalInertiaT > 0) {
    p.y += (inertiaT / totalInertiaT) * std::fabs(scrollDelta) * INERTIA_SHARE * scrollDir *
           (_dt / TUNED_STEP);
    inertiaT -= INERTIA_DECAY * _dt;
    SetCameraY(p.y, p.x);
  }
  float goal;
  if (p.y > maxY - SETTLE_ZONE) {
    goal = maxY - SETTLE_INSET;
  } else if (p.y < minY + SETTLE_ZONE) {
    goal = minY + SETTLE_INSET;
  } else {
    return;
  }
  inertiaT = 0;
  const float share = std::min(1.0f, SETTLE_RATE * _dt);
  SetCameraY(p.y + (goal - p.y) * share, p.x + (0 - p.x) * share);
}

void ScreenScroller::AutoMoveTo(GameObject* _target, Action _signalFinish) {
  auto finish = [this, _signalFinish](Vec3 _at) {
    autoMove = false;
    cloudEffect(_at);
    EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>();
    if (queue && _signalFinish) queue->SignalFinish(_signalFinish);
  };
  if (!_target) {
    finish(Camera::position());
    return;
  }
  const Vec3 at = _target->position();
  autoMove = true;
  scrolling = false;
  inertiaT = 0;
  autoMoveTween_.Kill();
  const float goal = std::clamp(at.y, std::min(RestBottom(), RestTop()), RestTop());
  autoMoveTween_ = Tweens::To(
      gameObject(), [] { return Camera::position().y; }, [this](float _y) { SetCameraY(_y); }, goal,
      AUTO_MOVE_SECONDS);
  if (!autoMoveTween_.IsActive()) {
    SetCameraY(goal);
    finish(at);
    return;
  }
  autoMoveTween_.OnComplete([finish, at] { finish(at); });
}

void ScreenScroller::OnGoTo(GameObject* _target) {
  UIMain* ui = SceneContext::Of(*this).Find<UIMain>();
  AutoMoveTo(_target, ui ? Action::Of(ui, &UIMain::TriggerGoTo) : Action());
}

void ScreenScroller::OnCameraSize(bool _closeUp) {
  if (_closeUp == closeUp_) return;
  closeUp_ = _closeUp;
  // Whatever the finger did before or during the close-up is over: no coasting on return.
  scrolling = false;
  inertiaT = totalInertiaT = 0;
  scrollDelta = 0;
  scrollDir = 0;
  lastFrameCamY = Camera::position().y;
}

}  // namespace mm
