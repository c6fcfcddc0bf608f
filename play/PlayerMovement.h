#pragma once
// PlayerMovement: the ball. Turns the HUD buttons into movement and jumps,
// reacts to the tags of what it touches (goal, traps, checkpoints, water,
// instant death, doors, zoom areas), takes hurts with a short lock and a
// knockback, dies, and runs the win sequence.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "level/Ball.h"

namespace engine {
class Rigidbody2D;
class SkeletonAnimation;
}

namespace game {

class CharacterController2D;

class PlayerMovement : public engine::Component, public Ball {
 public:
  static inline PlayerMovement* instance = nullptr;

  CharacterController2D* controller2D = nullptr;
  float runSpeed = 30;
  float horizontalMove = 0;
  bool jump = false;
  engine::Handle<engine::GameObject> bodyBall;
  int damage = 1;
  float forward = 0;
  float borderX = 0;
  engine::LayerMask layer;
  engine::LayerMask layerBox;
  bool complete = false;
  /// The ball's skeleton (on bodyBall): plays the animations on track 0.
  engine::SkeletonAnimation* anim = nullptr;
  std::string idle = "idle", lose = "lose", die = "die", win = "win", dieWater = "die_water",
              bewildered = "bewildered", fly = "fly";
  bool checkDie = false;
  engine::Handle<engine::GameObject> ground;
  bool hurtPlayer = false;
  bool jumpHurtPlayer = false;
  bool jumpEnemy = false;
  int64_t frameCount = 0;
  engine::Handle<engine::GameObject> fxDeath;
  bool checkNoelEvent = false;
  bool stopMove = false;
  float energy = 0;
  bool flying = false;
  float timer = 0;
  /// Protection switched on by abilities and items (shield, dash, shield item):
  /// while any is on, hurts and instant deaths are ignored.
  bool shieldAbility = false;
  bool dashAbility = false;
  bool shieldItem = false;

  /// The animation playing on track 0 and its loop flag (also without a skeleton, headless).
  std::string currentAnimation = "idle";
  bool animationLoops = true;
  /// Render sorting layer of the body ("Player", or "Default" behind water).
  std::string sortingLayer = "Player";
  /// Game time (Time::time) of the death, -1 while alive.
  double dieTime = -1;
  engine::Vec2 diePosition;

  /// At creation: becomes the instance and binds the HUD's move and jump buttons.
  void Awake() override;
  /// First frame: border, skin, event check.
  void Start() override;
  /// Every physics step: movement (unless complete), the trap that stays on the ball.
  void FixedUpdate() override;
  /// Every frame: idle timer and the fidget.
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  // HUD input.
  void Move(float horizontal);
  void MoveExit();
  void JumpEnter();
  void JumpExit();
  void FlyEnter();
  void DisableControllPlayer();

  // Entry points for the level controller, elements and enemies.
  void Hurt(int dame) override;
  void JumpEnemy();
  void JumpEnemy(float x, float y);
  void Die() override;
  void DieInstant();
  void Impact() override;
  void SetStartPlayer();
  void SetIdle();
  void SetSkinCharacter();
  void SetAnim(const std::string& name, bool loop);
  void WinLevel();
  /// Puts the ball at a world position at rest (level start, checkpoint, revive).
  void PlaceAt(engine::Vec2 position);
  /// Shielded or dashing (its own flags, the abilities, the shield item): hurts are ignored.
  bool IsProtected() const;
  /// One contact, one outcome: the first stomp or hurt of a physics step wins
  /// it; the other kind is refused for the rest of that step.
  enum class ContactOutcome { Stomp, Hurt };
  bool TakeContactOutcome(ContactOutcome kind);
  /// Below the map's bottom: the ball has left the level.
  bool FellOutOfMap() const;

  engine::Rigidbody2D* body() const;

  // The ball as elements and enemies see it.
  void Kill() override { DieInstant(); }
  void HurtFrom(float sourceX, int damage) override;
  void Bounce() override { JumpEnemy(); }
  bool Protected() const override { return IsProtected(); }
  bool Alive() const override { return !checkDie && !complete; }
  int Damage() const override { return damage; }
  engine::Vec2 Position() const override;
  engine::GameObject* Object() override { return gameObject(); }
  engine::Rigidbody2D* Body() override { return body(); }
  void StopControl() override { DisableControllPlayer(); }
  void SetStopMove(bool on) override { stopMove = on; }
  bool StopMove() const override { return stopMove; }
  int InputDirection() const override { return horizontalMove == 0 ? 0 : (horizontalMove > 0 ? 1 : -1); }
  void SetSortingLayer(const std::string& layer) override { sortingLayer = layer; }

 private:
  void Play(const std::string& name, bool loop);
  engine::Routine MoveNextLevel();
  engine::Routine EnterDoor(engine::Vec2 target);
  /// Marks the ball dead once and counts the death on the attempt.
  void MarkDead();
  void FallOut();
  long outcomeStep_ = -1;
  ContactOutcome outcome_ = ContactOutcome::Stomp;
  std::vector<engine::Subscription> buttons_;
  engine::Subscription lent_;
  int animToken_ = 0;
  bool touchedCheckPoint_ = false;
};

}  // namespace game
