#pragma once
// AbilityHolder: runs the selected character's skill on the ball: the dash
// (Chuck Bolt), the shield (Frozen Princess) and the flight (Little Angel).
// The dash and the shield fire from the skill button once the energy gauge is
// full; the gauge fills while a charging character rolls.
#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "play/Ability.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class CharacterController2D;

class AbilityHolder : public engine::Component {
 public:
  static inline AbilityHolder* instance = nullptr;
  static constexpr const char* SKIN_CHUCK_BOLT = Constants::SKIN_CHUCK_BOLT;
  static constexpr const char* SKIN_FROZEN_PRINCESS = Constants::SKIN_FROZEN_PRINCESS;
  static constexpr const char* SKIN_LITTLE_ANGEL = Constants::SKIN_LITTLE_ANGEL;
  /// Energy a charging character gains per physics step while rolling.
  static constexpr float ENERGY_PER_STEP = 0.1f;
  static constexpr float FLY_SECONDS = 2.667f;

  std::vector<std::shared_ptr<Ability>> ability;  // 0: dash, 1: flight
  float timeEnd = 3;
  engine::Vec2 dashingDir;
  bool isDashing = false, canDash = true;
  bool isShield = false, canShield = true;
  bool isFlying = false, canFly = true;
  engine::Handle<engine::GameObject> lightnignVfx;
  engine::Handle<engine::GameObject> shield;
  engine::Rigidbody2D* rigidbody2D = nullptr;
  CharacterController2D* characterController2D = nullptr;

  /// At creation: the first holder becomes the instance; binds the skill button;
  /// the default skills when none were given.
  void Awake() override;
  /// First frame: the ball's body and controller, the bubble and the lightning.
  void Start() override;
  /// Every physics step: rolling charges the gauge of a charging character.
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  /// The skill button.
  void PlayerPremiumChoosing();
  void MovingDash();
  void ShieldOn();
  void MovingFly();

  /// The skin of the character playing (a lent one first).
  static std::string SelectedSkin();
  /// Whether a running dash or skill shield protects the ball.
  static bool Protects();

 private:
  void TrapTouched(engine::GameObject& trap);
  std::vector<engine::Subscription> buttons_;
  std::string skin_;  // SelectedSkin(), refreshed by selectedCharacterChanged
};

}  // namespace game
