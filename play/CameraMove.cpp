/*
 * Follows the ball in physics steps and draws the result between them. FixedUpdate builds a target
 * from the ball's position, a lead and the level bounds, then eases stepCur_ towards it; Update
 * writes the transform from stepPrev_ and stepCur_. SetCam skips the easing by setting both step
 * positions at once. In a boss level the follow stands still and TakeBounds moves the bounds to
 * the view's edges instead.
 */
#include "play/CameraMove.h"

#include <algorithm>

#include "play/GameController.h"
#include "level/MapLevel.h"
#include "play/PlayerMovement.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace game {

void CameraMove::Awake() {
  instance = this;
  levelStarted_ = MapLevel::started().Subscribe([this](MapLevel& level) { TakeBounds(level); });
}

void CameraMove::OnDestroy() {
  levelStarted_.Reset();
  if (instance == this) instance = nullptr;
}

void CameraMove::TakeBounds(MapLevel& level) {
  posMin = level.posMin;
  posMax = level.posMax;
  if (level.levelBoss && posMin && posMax) {
    // A boss arena is exactly one screen wide around the camera.
    float cx = transform().position().x, half = width / 2;
    // Uses the width computed in Start: at the default size and a 16:9 view it is 9 * 16 / 9 = 16,
    // so the bounds land 8 units to each side of the camera.
    posMin->transform().SetPosition({cx - half, posMin->transform().position().y});
    posMax->transform().SetPosition({cx + half, posMax->transform().position().y});
  }
}

void CameraMove::LateUpdate() {
  if (auto* c = GetComponent<engine::Camera>()) c->SetOrthographicSize(orthographicSize);
}

void CameraMove::Start() {
  aspect = engine::Camera::aspect();
  height = 2 * orthographicSize;
  width = height * aspect;
  if (auto* p = PlayerMovement::instance) player = p->gameObject();
  if (auto* p = player.Get()) tempPosPlayer = p->transform().position();
  stepPrev_ = stepCur_ = transform().position();
  float cx = transform().position().x;
  if (auto* b = borderL.Get()) b->transform().SetPosition({cx - width / 2, b->transform().position().y});
  if (auto* b = borderR.Get()) b->transform().SetPosition({cx + width / 2, b->transform().position().y});
}

void CameraMove::SetCam() {
  auto* p = player.Get();
  if (!p && PlayerMovement::instance) p = PlayerMovement::instance->gameObject();
  if (p) {
    engine::Vec2 at = p->transform().position();
    // Inside the bounds from the first frame on, so the view never shows past the level's ends.
    if (posMin && posMax) {
      // SetCam may be called before Start has filled width, so the same value is worked out here.
      float w = width > 0 ? width : 2 * orthographicSize * aspect;
      float lo = posMin->transform().position().x + w / 2, hi = posMax->transform().position().x - w / 2;
      // Keeps half a view away from each bound: with bounds at 0 and 100 and a width of 16 the
      // centre stays within 8 to 92, so a ball at 3 gives 8.
      x = at.x < lo ? lo : (at.x > hi ? hi : at.x);
    } else {
      x = at.x;
    }
    camTarget = {x, at.y};
    transform().SetPosition(camTarget);
    // Both step positions and the lead are reset, or the next frames would glide in from the old
    // place.
    stepPrev_ = stepCur_ = camTarget;
    lead_ = 0;
    tempPosPlayer = at;
  }
  // The bounds turn from triggers into solid walls.
  if (MapLevel::instance && MapLevel::instance->levelBoss)
    for (auto* bound : {posMin.Get(), posMax.Get()})
      if (bound)
        if (auto* box = bound->GetComponent<engine::BoxCollider2D>()) box->SetIsTrigger(false);
}

void CameraMove::FixedUpdate() {
  auto* gc = GameController::instance;
  auto* ball = PlayerMovement::instance;
  // Done before the early return: once the follow stops, both positions are equal and the drawn
  // view rests instead of swinging between the last two steps.
  stepPrev_ = stepCur_;
  if (!ball || ball->checkDie || (MapLevel::instance && MapLevel::instance->levelBoss) || (gc && gc->winLevel)) return;
  engine::Vec2 pos = ball->transform().position();
  float k = std::min(1.0f, std::max(0.0f, engine::Time::fixedDeltaTime() * 6));
  // The lead follows the ball's run half as fast as the camera, so a turn
  // swings the view round instead of snapping it.
  float vx = ball->body() ? ball->body()->velocity().x : 0;
  float maxLead = width * kLeadMaxShare;
  // With a width of 16 the lead is capped at 3.52 units: a speed of 4 asks for 2, a speed of 10
  // asks for 5 and gets 3.52.
  lead_ += (std::clamp(vx * kLeadSeconds, -maxLead, maxLead) - lead_) * k * 0.5f;
  if ((pos - tempPosPlayer).SqrLength() >= 1e-10f) tempPosPlayer = pos;
  float ahead = tempPosPlayer.x + lead_;
  if (posMin && posMax) {
    float lo = posMin->transform().position().x + width / 2, hi = posMax->transform().position().x - width / 2;
    x = ahead < lo ? lo : (ahead > hi ? hi : ahead);
  } else {
    x = ahead;
  }
  // The dead-zone markers hang below the camera: measure them from its step position.
  engine::Vec2 cam = stepCur_;
  // Moves the target just far enough to bring the ball back to the marker: with the marker 2 above
  // the camera and the ball 3 above it, the target rises by 1. Between the markers the last target
  // height stays.
  if (auto* s1 = posSafe1.Get(); s1 && pos.y > cam.y + s1->transform().localPosition().y)
    camTarget.y = cam.y + (pos.y - (cam.y + s1->transform().localPosition().y));
  else if (auto* s2 = posSafe2.Get(); s2 && pos.y < cam.y + s2->transform().localPosition().y)
    camTarget.y = cam.y + (pos.y - (cam.y + s2->transform().localPosition().y));
  camTarget.x = x;
  stepCur_ = cam + (camTarget - cam) * k;
  z += (-20 - z) * k;
}

void CameraMove::Update() {
  transform().SetPosition(engine::Vec2::Lerp(stepPrev_, stepCur_, engine::Engine::InterpolationFactor()));
}

void CameraMove::ZoomTo(float size, float seconds) {
  // A running zoom is stopped first, since two would write the size in turn. The new one starts
  // from the size reached so far, and a duration of 0 skips the loop and sets the size directly.
  StopCoroutine(zoom_);
  zoom_ = StartCoroutine([](CameraMove* self, float to, float secs) -> engine::Routine {
    float from = self->orthographicSize;
    for (float t = 0; t < secs;) {
      co_await engine::NextFrame();
      t += engine::Time::deltaTime();
      float k = std::min(1.0f, t / secs);
      self->orthographicSize = from + (to - from) * k;
    }
    self->orthographicSize = to;
  }(this, size, seconds));
}

}  // namespace game
