/*
 * Compares the ball's position with four edge markers each physics step and runs the cover's
 * opacity from it. startShowMap remembers that the ball was inside, so entering and leaving are
 * each handled once, and fading_ ends when alpha reaches 0.
 */
#include "level/elements/MapHide.h"

#include <algorithm>

#include "level/Ball.h"
#include "engine/core/Time.h"

namespace game {

void MapHide::FixedUpdate() {
  auto* ball = Ball::Current();
  if (!ball || !posCheckL || !posCheckR || !posCheckT || !posCheckB) return;
  engine::Vec2 p = ball->Position();
  float l = posCheckL->transform().position().x, r = posCheckR->transform().position().x;
  float t = posCheckT->transform().position().y, b = posCheckB->transform().position().y;
  bool inside = l < p.x && p.x < r && b < p.y && p.y < t;
  if (!startShowMap) {
    if (inside) {
      startShowMap = true;
      if (auto* a = arrow.Get()) a->SetActive(false);
      if (auto* m = maskHideMap.Get()) m->SetActive(true);
      alpha = std::clamp(alpha, 0.0f, 1.0f);
      fading_ = true;
    }
  } else if (!inside) {
    CloseMap();
    startShowMap = false;
    fading_ = false;
  }
  if (fading_ && startShowMap && inside) {
    // Opacity drops by the elapsed seconds, so a full fade takes about one second, or some 50
    // steps of 0.02 s.
    alpha -= engine::Time::fixedDeltaTime();
    if (alpha < 0) {
      alpha = 0;
      fading_ = false;
    }
  }
}

void MapHide::CloseMap() {
  if (auto* m = maskHideMap.Get()) m->SetActive(false);
  alpha = 1;
}

}  // namespace game
