/*
 * Runs the boss fight as a cycle of rolling, laughing and attacking, stepped by FixedUpdate and by
 * coroutines. The first physics step measures the arena from the camera and floor rays; the
 * rolling, bomb and slam positions come from that measurement. Roll counts down a timer, clears
 * canMove and hands over to a coroutine picked by health. CallingBombs gives canMove back itself,
 * while CallingHammering leaves that to OnHiding, which waits for the timer in RunPattern to raise
 * startGoingIn. Health lost on the way is copied to the current attempt, or to GameData when there
 * is none, so a revive can resume from it.
 */
#include "level/enemies/BossFactory.h"

#include <algorithm>
#include <cmath>

#include "art/ElementArt.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "level/Attempt.h"
#include "level/Ball.h"
#include "level/MapLevel.h"
#include "level/ScoreFields.h"
#include "level/enemies/BoomGuy.h"
#include "level/enemies/BossHammerCollum.h"

namespace game {

using engine::LayerMask;
using L = Constants::LAYER;

namespace {

// Hammers, bombs and the warning are created as siblings of the boss, so they do not travel with
// it. Null when the boss has no parent.
engine::GameObject* ParentOf(engine::Component& c) {
  return c.transform().parent() ? c.transform().parent()->gameObject() : nullptr;
}

// The fight counts physics steps, not frames: a recorded play then meets the
// boss on the same steps however the frames fall.
int Steps(float seconds) { return static_cast<int>(std::lround(seconds / engine::Time::fixedDeltaTime())); }

// Brings an angle into -180..180, so easing it to zero takes the short way round: 270 becomes -90,
// and -270 becomes 90. fmod keeps the sign of its input, hence both corrections.
float Wrap180(float deg) {
  deg = std::fmod(deg, 360.f);
  if (deg > 180) deg -= 360;
  if (deg < -180) deg += 360;
  return deg;
}

}  // namespace

BossFactory::BossFactory() { skin = "boss_factory"; }

// Handles that are already filled are left alone; only missing pieces are found or built here.
void BossFactory::Awake() {
  EnemyBase::Awake();
  rb_ = GetComponent<engine::Rigidbody2D>();
  if (!body.Get())
    if (auto* art = ElementArt::Find(*gameObject())) {
      body = art->gameObject();
      // The picture fills the boss's own circle, whatever size the map gives it.
      if (auto* circle = GetComponent<engine::CircleCollider2D>()) {
        // The scale is the circle's diameter enlarged by 1/0.98: a radius of 0.98 gives a scale of
        // 2.
        float d = 2 * circle->radius() / 0.98f;
        body->transform().SetLocalScale({d, d});
      }
    }
  if (!canvasHealth.Get()) {
    // The bar floats over the boss and stays upright while the body spins.
    engine::GameObject* bar = engine::GameObject::Create("HealthBar", gameObject());
    float r = 1;
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) r = circle->radius();
    bar->transform().SetLocalPosition({0, r + 0.45f});
    ElementArt::AttachBox(*bar, "boss_health_back", {2.2f, 0.3f}, 20);
    engine::GameObject* fill = engine::GameObject::Create("Fill", bar);
    ElementArt::AttachBox(*fill, "boss_health_fill", {2.0f, 0.2f}, 21);
    canvasHealth = bar;
    fillHealth = fill;
  }
  if (!warningSize.Get()) {
    engine::GameObject* w = engine::GameObject::Create("Warning", ParentOf(*this));
    ElementArt::AttachBox(*w, "boss_warning", {1.6f, 1.6f}, 22);
    w->SetActive(false);
    warningSize = w;
  }
}

// Null when the column is gone or has not been built yet. The index is not checked, so k must stay
// within 0..6.
BossHammerCollum* BossFactory::Column(int k) const {
  auto* g = collums[static_cast<size_t>(k)].Get();
  return g ? g->GetComponent<BossHammerCollum>() : nullptr;
}

// Creates the seven columns stacked at the group's origin; SetUpArena spreads them out and gives
// them their floor height, rest height and timing.
void BossFactory::BuildHammers() {
  engine::GameObject* group = engine::GameObject::Create("GroupHammer", ParentOf(*this));
  groupHammer = group;
  for (int k = 0; k < 7; ++k) {
    engine::GameObject* c = engine::GameObject::Create("Collum" + std::to_string(k), group);
    c->SetTag(Constants::TAG_HAMMER_COLLUM);
    c->SetLayer(L::ENEMY);
    auto* rb = c->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    rb->SetUseFullKinematicContacts(true);
    // The transform is the hammer head's lower edge; the shaft runs up from it.
    // Heads nearly as wide as the gap between columns: a slam covers its whole
    // stretch of floor, and the patterns leave a way out only by moving.
    auto* box = c->AddComponent<engine::BoxCollider2D>();
    box->SetSize({COLUMN_WIDTH, HEAD_HEIGHT});
    // Raises the box by half its height so that it spans 0 to 1.4 above the transform, which puts
    // its lower edge on the transform. The picture below is shifted by half its own length for the
    // same reason.
    box->SetOffset({0, HEAD_HEIGHT / 2});
    engine::GameObject* art = engine::GameObject::Create("Head", c);
    art->transform().SetLocalPosition({0, COLUMN_LENGTH / 2});
    ElementArt::AttachBox(*art, "boss_hammer_collum", {COLUMN_WIDTH, COLUMN_LENGTH}, 7);
    c->AddComponent<BossHammerCollum>();
    collums[static_cast<size_t>(k)] = c;
  }
}

void BossFactory::Start() {
  // The arena is framed at the first physics step: by then the level has
  // placed the camera over it.
  PlayAnimation(idle, true);
  // A revive reloads the arena: the boss comes back as hurt as it was. The
  // map's hit points stay the full bar, so the half-health turn stays put.
  startHealth = static_cast<float>(totalHealth);
  // The saved value replaces only the current health, after startHealth took the full amount: with
  // 10 points on the map and 3 saved, the bar opens at 0.3 and the hammer phase applies at once.
  // The min keeps a larger saved value from exceeding the map's.
  if (GameData::revive && GameData::curBoss > 0) totalHealth = std::min(GameData::curBoss, totalHealth);
  if (auto* a = Attempt::Current()) a->SetBossHealth(totalHealth);
  else GameData::curBoss = totalHealth;
  UpdateBar();
}

// Runs once, from the first FixedUpdate, before any rolling. Columns must exist before the group
// is positioned, and the group must be in place before the floor ray and the columns' world
// heights are read from it.
void BossFactory::SetUpArena() {
  setUp_ = true;
  engine::Vec2 c = transform().position();
  height = 10;
  width = 17.8f;
  if (auto* cam = engine::Camera::main()) {
    c = cam->transform().position();
    height = 2 * cam->OrthographicSize();
    width = height * engine::Camera::aspect();
  }
  arena_ = c;
  if (!groupHammer.Get()) BuildHammers();
  // With a view 10 high the group hangs 4.25 above the centre: 5.5 for half of height + 1, less
  // 1.25.
  groupHammer->transform().SetPosition({c.x, c.y + hammerOffsetY + (height + 1) / 2});


  float half = width / 2;
  float y = transform().position().y;
  // Two pairs of stops: one 1.5 inside the view's edges, where the boss resumes rolling, and one 2
  // beyond them, where it hides. For a width of 17.8 centred on 0 these are ±7.4 and ±10.9.
  leftPos = {c.x - half + 1.5f, y};
  rightPos = {c.x + half - 1.5f, y};
  backLeftPos = {c.x - half - 2, y};
  backRightPos = {c.x + half + 2, y};
  // The bombs come in just inside the arena's walls: a bomb behind a solid
  // wall could neither reach the ball nor hurt it.
  spawnLeft = {c.x - half + 1, y};
  spawnRight = {c.x + half - 1, y};
  ready = true;
  movingTimer = movingTime;
  // The arena's walls are its two bounds, which stand on the default layer.
  if (!lmWall)
    lmWall = LayerMask::Bit(0) | LayerMask::Bit(L::BORDER) | LayerMask::Bit(L::LAND) | LayerMask::Bit(L::BOX);

  // The floor under the first column; an arena whose floor stops short of it
  // (the outer columns stand beyond the walls) takes the floor under its centre.
  uint32_t land = LayerMask::Bit(L::LAND);
  // Bottom of the view, kept as the slam height if neither ray finds land.
  slamPos = {c.x, c.y - height / 2};
  float top = c.y + height / 2;
  for (float x : {groupHammer->transform().position().x + (0 - 3) * COLUMN_GAP, c.x}) {
    auto hit = engine::Physics2D::Raycast({x, top}, {0, -1}, 100, land);
    if (hit.collider) {
      slamPos = hit.point;
      break;
    }
  }
  // Centres the row on column 3: k = 0 gives -10.89, k = 3 gives 0 and k = 6 gives 10.89. Slam
  // heights are world values, so startposY is read after the column has been placed.
  for (int k = 0; k < 7; ++k) {
    posXCollum[static_cast<size_t>(k)] = (k - 3) * COLUMN_GAP;
    if (auto* col = collums[static_cast<size_t>(k)].Get()) {
      col->transform().SetLocalPosition({posXCollum[static_cast<size_t>(k)], 0});
      auto* h = col->GetComponent<BossHammerCollum>();
      h->targetposY = slamPos.y;
      h->reachTime = hammerReachTime;
      h->startposY = col->transform().position().y;
    }
  }

  // Half the width of the widest solid collider, but at least 0.5. Roll uses it, through
  // spriteSize, as the reach of its wall ray.
  float radius = 0.5f;
  for (auto* col : gameObject()->GetComponents<engine::Collider2D>())
    if (!col->isTrigger()) radius = std::max(radius, col->bounds().size.x / 2);
  auto floor = engine::Physics2D::Raycast(transform().position(), {0, -1}, 100, land);
  bossYpos = radius + (floor.collider ? floor.point.y : transform().position().y - radius);
  startpos = transform().position();
  spriteSize = radius;
  PlayAnimation(idle, true);
  currentState = State::MOVING_LEFT;
  canMove = true;
  // The level's items (the rewards and the way out) wait for the boss's death.
  if (MapLevel::instance)
    if (auto* items = MapLevel::instance->items.Get()) items->SetActive(false);
}

// Compares the text of the tag, not the pointer, so equal strings from different places still
// match.
void BossFactory::SetTag(const char* tag) {
  gameObject()->SetTag(tag);
  // A warm glow while it laughs: the moment it can be stomped reads at a glance.
  if (auto* b = body.Get())
    if (auto* s = b->GetComponent<engine::SpriteRenderer>())
      s->color = std::string(tag) == Constants::TAG_ENEMY ? engine::Color{1, 0.85f, 0.45f, 1} : engine::Color::White();
}

// Turns only the body child, leaving the boss's own transform and its health bar unrotated.
void BossFactory::Spin(float degrees) {
  if (auto* b = body.Get()) b->transform().SetLocalRotation(b->transform().localRotation() + degrees);
}

void BossFactory::FixedUpdate() {
  if (!setUp_) SetUpArena();
  if (die || LevelStopped()) return;
  if (canMove) Roll();
  // Happens once, guarded by hammerDown_. Exactly half health counts as the hammer phase, matching
  // the strict comparison in Roll: with 10 points, the change comes at 5.
  if (!hammerDown_ && totalHealth <= startHealth * 0.5f && groupHammer.Get()) {
    hammerDown_ = true;
    showHammer = true;
    engine::Vec2 c = arena_;
    float target = c.y + height / 2 + hammerOffsetY - groupDownY;
    float from = groupHammer->transform().position().y;
    // The rest heights are lowered by the full distance before the group starts to move, so a
    // column that rises later stops at the group's new level. In a view 10 high the group goes
    // from 4.25 to 2.15 above the centre, a shift of 2.1.
    for (auto& h : collums)
      if (auto* col = h.Get()) col->GetComponent<BossHammerCollum>()->startposY = col->transform().position().y - (from - target);
    // The lambda captures nothing and takes its values as parameters, because those are copied
    // into the coroutine, while captures would die with the temporary lambda at its first
    // suspension.
    StartCoroutine([](BossFactory* self, float from, float target) -> engine::Routine {
      for (float t = 0; t < 1.5f;) {
        co_await engine::WaitFixedUpdate();
        t += engine::Time::fixedDeltaTime();
        engine::Vec2 p = self->groupHammer->transform().position();
        self->groupHammer->transform().SetPosition({p.x, from + (target - from) * std::min(t / 1.5f, 1.f)});
      }
    }(this, from, target));
  }
  // The boss rolls along one line.
  engine::Vec2 p = rb_ ? rb_->position() : transform().position();
  // The tolerance keeps rounding noise from requesting a correction when the boss is already on
  // its line.
  if (std::fabs(p.y - startpos.y) > 1e-4f) {
    if (rb_) rb_->MovePosition({p.x, startpos.y});
    else transform().SetPosition({p.x, startpos.y});
  }
}

// One step of free rolling. The timer runs only here, so it stands still while an attack has
// canMove cleared, and the next roll gets its full movingTime.
void BossFactory::Roll() {
  float dt = engine::Time::fixedDeltaTime();
  movingTimer -= dt;
  if (movingTimer <= 0) {
    canMove = false;
    // The coroutine started here is responsible for getting canMove set again; without that the
    // boss would stay put for good.
    StartCoroutine(totalHealth > startHealth * 0.5f ? CallingBombs() : CallingHammering());
    movingTimer = movingTime;
    return;
  }
  engine::Vec2 p = rb_ ? rb_->position() : transform().position();
  engine::Vec2 next{p.x + dir.x * speed * dt, startpos.y};
  if (rb_) rb_->MovePosition(next);
  else transform().SetPosition(next);
  PlayAnimation(idle, true);
  SetTag(Constants::TAG_CACTUS);
  currentDir = dir.x < 0 ? Direction::LEFT : Direction::RIGHT;
  currentState = dir.x < 0 ? State::MOVING_LEFT : State::MOVING_RIGHT;
  // The turn is a fixed angle per physics step, not scaled by dt: at speed 8 the body turns 8
  // degrees each step, positive when moving left.
  Spin(dir.x < 0 ? speed : -speed);
  // The ray starts at the boss's centre and reaches 0.05 past its edge, so it turns just before
  // contact. Triggers are ignored and a hit on the boss itself does not count. The new direction
  // takes effect on the next step.
  auto hit = engine::Physics2D::Raycast(p, dir, spriteSize + 0.05f, lmWall, engine::QueryTriggers::Ignore);
  if (hit.collider && hit.collider->gameObject() != gameObject()) dir = dir * -1.f;
}

// Bounces off the ball only during free rolling. RollTo steers with the same dir, and flipping it
// there would send the boss away from its goal.
void BossFactory::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (canMove && collision.gameObject && collision.gameObject->CompareTag(Constants::TAG_PLAYER)) dir = dir * -1.f;
}

// Removes a fifth of the remaining tilt per physics step, then snaps upright once close. From 180
// degrees this takes 16 steps, the last one leaving about 5.1. Ends at once if the body is gone.
engine::Routine BossFactory::StandUp() {
  for (;;) {
    auto* b = body.Get();
    if (!b) co_return;
    float a = Wrap180(b->transform().localRotation());
    if (std::fabs(a) <= 5.7f) {  // up vector within 0.1 of straight up
      b->transform().SetLocalRotation(0);
      co_return;
    }
    b->transform().SetLocalRotation(a * 0.8f);
    co_await engine::WaitFixedUpdate();
  }
}

// The stomp window is exactly the stretch between the two SetTag calls. Standing up comes first so
// the window does not open on a tilted body, and canMove returns only after the bomb is out.
engine::Routine BossFactory::CallingBombs() {
  currentState = State::CALLING_MINIONS;
  co_await engine::WaitFixedUpdate();
  co_await engine::WaitFor(StartCoroutine(StandUp()));
  PlayAnimation(cuoi_lon, true);
  SetTag(Constants::TAG_ENEMY);
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_BOSS_GRRR);  // the laugh: now it can be stomped
  for (int n = Steps(1.8f); n > 0; --n) co_await engine::WaitFixedUpdate();
  SetTag(Constants::TAG_CACTUS);
  SpawnBomb();
  canMove = true;
}

void BossFactory::SpawnBomb() {
  // boomCount starts at 1, so the first bomb comes from the left, the second from the right, and
  // so on.
  engine::Vec2 at = boomCount % 2 == 1 ? spawnLeft : spawnRight;
  engine::GameObject* g = engine::GameObject::Create("BoomGuy" + std::to_string(boomCount), ParentOf(*this));
  g->SetLayer(L::ENEMY);
  g->transform().SetPosition(at);
  g->transform().SetLocalScale({0.8f, 0.8f});
  auto* rb = g->AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  rb->SetGravityScale(3);
  rb->SetFreezeRotation(true);
  g->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
  AddScoreRecord(*g, 50, ScoringObject::TypeObject::Enemy);
  ElementArt::AttachBox(*g, "enemy_boom_guy", {1, 1}, 6);
  auto* bomb = g->AddComponent<BoomGuy>();
  // These override the walker's defaults: speed 5 instead of 3, lifeTime 2.1 instead of 10, and
  // notice distances of 100 and 10 instead of 4 and 1.5.
  bomb->startDying = true;
  bomb->lifeTime = 2.1f;
  bomb->speed = 5;
  bomb->checkDistance = 100;
  bomb->checkDistanceY = 10;
  lastSpawn = at;
  ++boomCount;
  ++bombsCalled;
}

engine::Routine BossFactory::CallingHammering() {
  co_await engine::WaitFixedUpdate();
  currentState = State::CALLING_HAMMER;
  co_await engine::WaitFor(StartCoroutine(StandUp()));
  SetTag(Constants::TAG_ENEMY);
  PlayAnimation(cuoi_lon, true);
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_BOSS_GRRR);
  for (int n = Steps(1.2f); n > 0; --n) co_await engine::WaitFixedUpdate();
  SetTag(Constants::TAG_CACTUS);
  startGoingIn = false;  // each hiding waits for its own pattern
  // Not waited for: the boss rolls out while the warning is showing and the slams run.
  // startGoingIn has to be cleared before this, or the flag left by the previous pattern would
  // bring the boss straight back.
  StartCoroutine(OnHiding());
  if (auto* w = warningSize.Get()) {
    engine::Vec2 c = arena_;
    w->transform().SetPosition({c.x, c.y + 1});
    w->SetActive(true);
  }
  for (int n = Steps(1.5f); n > 0; --n) co_await engine::WaitFixedUpdate();
  if (auto* w = warningSize.Get()) w->SetActive(false);
  // count starts at 1 and grows after each pattern, giving the order 1, 2, 3, 4, 0 and then 1
  // again; 0 is handled by the default case.
  RunPattern(count % total_hammer_solution);
}

// Heads for whichever point is nearer in x, a on a tie, and does not look for walls as Roll does.
// Death ends it; a stopped level only holds it in place.
engine::Routine BossFactory::RollTo(engine::Vec2 a, engine::Vec2 b) {
  engine::Vec2 p = transform().position();
  engine::Vec2 goal = std::fabs(p.x - a.x) <= std::fabs(p.x - b.x) ? a : b;
  dir = {goal.x < p.x ? -1.f : 1.f, 0};
  currentState = dir.x < 0 ? State::BACK_LEFT : State::BACK_RIGHT;
  // The 0.4 margin makes a stopping zone 0.8 wide. It must stay wider than one step of travel, or
  // the boss could jump over the goal and roll on: at speed 8 and a 0.02 s step, it moves 0.16.
  while (std::fabs(transform().position().x - goal.x) >= 0.4f) {
    co_await engine::WaitFixedUpdate();
    if (die) co_return;
    if (LevelStopped()) continue;
    float dt = engine::Time::fixedDeltaTime();
    engine::Vec2 at = rb_ ? rb_->position() : transform().position();
    engine::Vec2 next{at.x + dir.x * speed * dt, startpos.y};
    if (rb_) rb_->MovePosition(next);
    else transform().SetPosition(next);
    PlayAnimation(idle, true);
    Spin(dir.x < 0 ? speed : -speed);
  }
}

// Rolls out on the nearer side, waits for the pattern to finish, then comes back to the nearer
// inner stop, which is on the same side. The die test keeps the wait from lasting forever if the
// boss is killed.
engine::Routine BossFactory::OnHiding() {
  co_await engine::WaitFor(StartCoroutine(RollTo(backLeftPos, backRightPos)));
  co_await engine::WaitUntil([this] { return startGoingIn || die; });
  co_await engine::WaitFor(StartCoroutine(RollTo(leftPos, rightPos)));
  canMove = true;
}

// Books all slams of a pattern up front and sets how long the boss stays away. One slam takes 2r +
// 1 seconds (drop, 1 s hold, rise), or 3.4 s with r = 1.2; r must equal the columns' reachTime,
// which SetUpArena copies from the same field.
void BossFactory::RunPattern(int pattern) {
  if (!ready) return;
  const float r = hammerReachTime;
  auto slam = [this](std::initializer_list<int> cols, float delay) {
    for (int k : cols)
      if (auto* h = Column(k)) h->StartSlamming(delay);
  };
  float end = 0;
  switch (pattern) {
    case 1:
      // Columns 0 to 4 start 0.3 s apart, leaving 5 and 6 free; case 2 mirrors this and leaves 0
      // and 1. With r = 1.2 the pattern ends after 6 s.
      for (int k = 0; k < 5; ++k) slam({k}, k * 0.3f);
      end = 2 * r + 7 * 0.3f + time_offset;
      break;
    case 2:
      for (int k = 0; k < 5; ++k) slam({6 - k}, k * 0.3f);
      end = 2 * r + 7 * 0.3f + time_offset;
      break;
    case 3:
      slam({1, 3, 5}, 0);
      // Starts at 3.4 s, just as the odd columns finish rising. The even ones are back up at 6.8 s
      // and the pattern ends at 8.5 s.
      slam({0, 2, 4, 6}, 2 * (r + 0.5f));
      end = 4 * (r + 0.5f) * slow_ratio;
      break;
    case 4: {
      // With r = 1.2 the right side starts at 2.9 s, half a second before the left side is fully
      // up, and the middle at 6.6 s. The middle is up again at 10 s, before the end at 10.5 s.
      float a = 2 * r + 0.5f;
      float b = 2 * r + 1.3f + a;
      slam({0, 1, 2}, 0);
      slam({4, 5, 6}, a);
      slam({2, 3, 4}, b);
      end = 2 * r + b + time_offset;
      break;
    }
    default: {
      // With r = 1.2, everything but column 3 drops at 3.4 s and starts rising at 5.6 s. Column 3
      // drops at 5.2 s and lands at 6.4 s, so the ball has to leave the centre while the
      // neighbours are going up. The end comes at 9.1 s.
      float a = 2 * r + 1;
      slam({0, 1, 5, 6}, 0);
      slam({0, 1, 2, 4, 5, 6}, a);
      slam({3}, 1.5f * r + a);
      end = 2 * r + 1.5f * r + a + time_offset;
      break;
    }
  }
  lastPattern = pattern;
  ready = false;
  StartCoroutine([](BossFactory* self, float end) -> engine::Routine {
    // ready blocks another pattern until this wait is over; then the boss is let back in and count
    // moves on to the next pattern.
    for (int n = Steps(end); n > 0; --n) co_await engine::WaitFixedUpdate();
    self->ready = true;
    self->startGoingIn = true;
    ++self->count;
  }(this, end));
}

float BossFactory::HealthFill() const { return startHealth > 0 ? std::max(0.f, totalHealth / startHealth) : 0.f; }

void BossFactory::UpdateBar() {
  if (auto* f = fillHealth.Get()) {
    float k = HealthFill();
    f->transform().SetLocalScale({k, 1});
    // The fill is 2 wide and scales about its centre, so it moves left by half the width it lost:
    // at 0.3 it is 0.6 wide, centred on -0.7, and its left edge stays at -1.
    f->transform().SetLocalPosition({-(1 - k), 0});  // shrinks toward the bar's left end
  }
}

void BossFactory::Hurt(int dame) {
  // Read before the base call so it describes the state before this hit. A hit that arrives while
  // already hurt leaves the bar, the animation and the saved health as they are.
  bool wasHurt = hurt;
  EnemyBase::Hurt(dame);
  if (wasHurt) return;
  UpdateBar();
  PlayAnimation(bossHurt, false);
  if (auto* a = Attempt::Current()) a->SetBossHealth(std::max(totalHealth, 0));
  else GameData::curBoss = std::max(totalHealth, 0);
}

void BossFactory::Die() {
  if (Dead()) return;
  // Taken before the base class handles the death, so the explosion appears where the boss stood.
  engine::Vec2 p = transform().position();
  if (auto* w = warningSize.Get()) w->SetActive(false);
  if (auto* g = groupHammer.Get()) g->SetActive(false);
  if (MapLevel::instance)
    if (auto* items = MapLevel::instance->items.Get()) items->SetActive(true);
  EnemyBase::Die();
  ShowExplore(p, "explore2");
}

}  // namespace game
