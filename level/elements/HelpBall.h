#pragma once
// HelpBall: a friend locked in a cage. Stomping the cage bursts its bars
// (they fall away through the ground) and frees the friend, who cheers.
// Without pieces given by the level, the cage builds its own bars and friend.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class HelpBall : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Rigidbody2D>> rb;
  engine::Handle<engine::SkeletonAnimation> anim;
  /// Skin of the friend inside, when the cage builds it.
  std::string friendSkin = "ball_meow";
  bool freed = false;

  /// At creation: builds the bars and the friend unless they were given.
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void Free();
};

}  // namespace game
