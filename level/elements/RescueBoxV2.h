#pragma once
// RescueBoxV2: a box holding the level's rescued character. The ball breaks
// it by bumping into it; the character cheers and disappears, and the exit
// door opens (tagged "Door", so entering it completes the level).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class RescueBoxV2 : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::SkeletonAnimation> anim;
  engine::Handle<engine::GameObject> doorOpen;
  /// Times the box was broken (each hit repeats the sequence).
  int breaks = 0;
  /// Animator state of the last break ("rescue_box_breaking").
  std::string lastState;

  /// At creation: builds the character inside unless given.
  void Awake() override;
  /// First frame: the character wears the skin of the level's rescued character.
  void Start() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  void HideBall();
};

}  // namespace game
