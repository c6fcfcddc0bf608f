#pragma once
// BossFactory: the ball-shaped factory boss of a one-screen arena. It rolls for
// 4 s (hurting by touch), then stands up and laughs: the only moments it can
// be stomped. Above half health the laugh calls a walker bomb from alternating
// sides; from half health the hammer group comes down once, and each laugh
// sends the boss off-screen while the seven columns slam in one of five
// patterns. Its health is kept across a revive (GameData::curBoss).
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "level/enemies/EnemyBase.h"

namespace engine {
struct Collision2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class BossHammerCollum;

class BossFactory : public EnemyBase {
 public:
  enum class State { MOVING_LEFT = 0, MOVING_RIGHT, CALLING_MINIONS, CALLING_HAMMER, BACK_LEFT, BACK_RIGHT, NOTHING };
  enum class Direction { LEFT = 0, RIGHT = 1 };

  float speed = 8;
  float width = 0, height = 0;  // the camera's view, taken at the first frame
  std::string cuoi_lon = "cuoi_lon", bossHurt = "bossHurt", idle = "idle";
  uint32_t lmWall = 0;  // arena walls; 0 = the default, Border, Land and Box layers
  float startHealth = 1;
  engine::Vec2 leftPos, rightPos, backLeftPos, backRightPos, spawnLeft, spawnRight;
  Direction currentDir = Direction::LEFT;
  std::array<engine::Handle<engine::GameObject>, 7> collums;
  std::array<float, 7> posXCollum{};
  engine::Vec2 slamPos;
  bool ready = true;
  static constexpr float slow_ratio = 1.25f, time_offset = 1.5f, hammerOffsetY = -1.25f;
  static constexpr int total_hammer_solution = 5;
  float groupDownY = 1.6f;
  float hammerReachTime = 1.2f;
  engine::Handle<engine::GameObject> warningSize, groupHammer;
  State currentState = State::NOTHING;
  bool showHammer = false;
  int count = 1;
  int boomCount = 1;
  float bossYpos = 0;
  engine::Vec2 startpos;
  bool canMove = false;
  bool startGoingIn = false;
  float movingTimer = 0;
  float movingTime = 4;
  engine::Vec2 dir{-1, 0};
  float spriteSize = 1;
  engine::Handle<engine::GameObject> body;
  /// The health bar over the boss (its fill is scaled to totalHealth / startHealth).
  engine::Handle<engine::GameObject> fillHealth, canvasHealth;
  /// Walker bombs called so far, and the last slam pattern run (count mod 5).
  int bombsCalled = 0;
  engine::Vec2 lastSpawn;
  int lastPattern = -1;

  static constexpr float COLUMN_GAP = 3.63f;
  static constexpr float COLUMN_WIDTH = 3.5f, HEAD_HEIGHT = 1.4f, COLUMN_LENGTH = 12;

  BossFactory();
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;
  void Hurt(int dame) override;
  void Die() override;
  /// Fraction of the health bar shown.
  float HealthFill() const;
  BossHammerCollum* Column(int k) const;

 protected:
  std::string SpriteForSkin(const std::string&) const override { return "enemy_boss_factory"; }

 private:
  void SetUpArena();
  void Roll();
  void Spin(float degrees);
  void SetTag(const char* tag);
  engine::Routine StandUp();
  engine::Routine CallingBombs();
  engine::Routine CallingHammering();
  engine::Routine OnHiding();
  engine::Routine RollTo(engine::Vec2 a, engine::Vec2 b);
  void SpawnBomb();
  void RunPattern(int pattern);
  void BuildHammers();
  void UpdateBar();
  engine::Rigidbody2D* rb_ = nullptr;
  bool hammerDown_ = false;
  bool setUp_ = false;
  engine::Vec2 arena_;  // the camera's centre over the arena
};

}  // namespace game
