/*
 * Plays the ball's animation in a UI rect: Awake sets the skin and starts track 0, Update advances
 * it, and DrawGraphic passes the skin, face and time to BallArt.
 */
#include "engine/ui/SkeletonGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BallArt.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SkeletonGraphic::Awake() {
  Graphic::Awake();
  skeleton_.SetSkin(initialSkinName);
  if (!startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::Update() { state_.Update(Time::unscaledDeltaTime() * timeScale); }

void SkeletonGraphic::DrawGraphic(UIDrawContext& ctx) {
  auto* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  // The ball with its accessories spans about 3 radii in height.
  float radius = std::min(r.w, r.h) / 3.2f;
  BallLook b;
  b.skin = skeleton_.skinName;
  // With nothing on track 0, the face is chosen for an empty name at time 0.
  auto* e = state_.GetCurrent(0);
  b.face = BallArt::FaceFor(e ? e->animationName : "");
  b.time = e ? std::max(0.f, e->trackTime) : 0.f;
  b.tint = DrawColor(ctx.alpha);
  // A 320 by 400 rect gives radius 100 and a centre 20 units below the middle.
  Vec2 c = r.Center() - Vec2{0, radius * 0.2f};
  BallArt::Draw(ctx.list, ctx.toScreen * Affine::Pose(c, 0, {radius, radius}), b);
}

}  // namespace engine
