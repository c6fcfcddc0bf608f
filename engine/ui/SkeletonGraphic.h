#pragma once
// The ball character inside a UI rect (shops, popups, rewards): the same skin
// and animation state as the world's SkeletonAnimation, drawn to fit the rect.
#include <string>

#include "engine/render/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic {
 public:
  std::string initialSkinName = "ball_default";
  std::string startingAnimation = "idle";
  bool startingLoop = true;
  float timeScale = 1;

  SkeletonGraphic() { raycastTarget = false; }
  AnimationState& AnimationState_() { return state_; }
  AnimationState& state() { return state_; }
  Skeleton& skeleton() { return skeleton_; }
  /// Changes the skin now.
  void SetSkin(const std::string& skin) { skeleton_.SetSkin(skin); }

  void Awake() override;
  /// Every frame, on real time (menus animate while the game is paused).
  void Update() override;
  void DrawGraphic(UIDrawContext& ctx) override;

 private:
  AnimationState state_;
  Skeleton skeleton_;
};

}  // namespace engine
