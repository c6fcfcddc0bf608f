/*
 * Drives the ball through a level. Button callbacks only store a direction and a jump flag, and
 * each physics step hands these to the character controller unless the ball is dead or has
 * completed. Contacts are sorted by tag into hurts, deaths, checkpoints, camera zooms and wins.
 * Two flags gate most of this: checkDie, set through MarkDead, and complete, set on reaching a
 * goal or door. Locks, delayed effects, the door walk and the revive request run as coroutines, so
 * they act later, when the ball's state may have changed.
 */
#include "play/PlayerMovement.h"

#include "engine/render/Camera.h"

#include <cmath>

#include "play/CameraMove.h"
#include "play/CharacterController2D.h"
#include "core/Constants.h"
#include "play/GameController.h"
#include "core/GameData.h"
#include "play/GroundPlayer.h"
#include "play/Health.h"
#include "play/HudButtons.h"
#include "level/MapLevel.h"
#include "level/Attempt.h"
#include "play/LevelHud.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/audio/AudioManager.h"
#include "core/Vibration.h"
#include "play/AbilityHolder.h"
#include "play/ItemUsing.h"
#include "services/GameAnalytics.h"

namespace game {
namespace {

void Sound(const char* group) { engine::AudioManager::PlaySound(group); }

void TotalHeart() {
  int h = GameController::instance ? GameController::instance->realHealth : 0;
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_HEART, h);
}

}  // namespace

engine::Rigidbody2D* PlayerMovement::body() const { return GetComponent<engine::Rigidbody2D>(); }

engine::Vec2 PlayerMovement::Position() const { return transform().position(); }

// The sign of `forward` is the knockback direction, so it must be set before Hurt. With the ball
// at x 3 and the source at x 5 it is -2, and the ball is thrown left, away from the source.
void PlayerMovement::HurtFrom(float sourceX, int damage) {
  forward = transform().position().x - sourceX;
  Hurt(damage);
}

// The callbacks capture `this`, so their handles are kept in buttons_ and lent_, which OnDestroy
// releases; a callback that outlived the ball would use a dangling pointer.
void PlayerMovement::Awake() {
  instance = this;
  SetCurrent(this);
  lent_ = Attempt::characterLent().Subscribe([this] { SetSkinCharacter(); });
  if (!controller2D) controller2D = GetComponent<CharacterController2D>();
  buttons_.push_back(HudButtons::Bind("left", {[this] { Move(-1); }, [this] { MoveExit(); }}));
  buttons_.push_back(HudButtons::Bind("right", {[this] { Move(1); }, [this] { MoveExit(); }}));
  buttons_.push_back(HudButtons::Bind("jump", {[this] { JumpEnter(); }, [this] { JumpExit(); }}));
}

void PlayerMovement::OnDestroy() {
  buttons_.clear();
  lent_.Reset();
  // Cleared only if it still points here: a newer ball may already have taken the slot in its own
  // Awake, and it must keep it.
  if (instance == this) instance = nullptr;
  if (Ball::Current() == this) SetCurrent(nullptr);
}

void PlayerMovement::Start() {
  float radius = 0.5f;
  // The collider's radius is in local units, so it is scaled to world size; fabs keeps it positive
  // when the ball is mirrored. A radius of 0.5 at scale 0.65 gives 0.325, and a borderX of 0.425.
  if (auto* c = GetComponent<engine::CircleCollider2D>()) radius = c->radius() * std::fabs(transform().lossyScale().x);
  borderX = radius + 0.1f;
  SetSkinCharacter();
  checkNoelEvent = false;  // the Christmas event's running test answers no
}

// --- input ----------------------------------------------------------------------

void PlayerMovement::Move(float horizontal) {
  timer = 0;
  horizontalMove = runSpeed * horizontal;
}

void PlayerMovement::MoveExit() {
  // Releasing one direction while the other is held keeps the held one.
  if (HudButtons::IsPressed("left")) horizontalMove = -runSpeed;
  else if (HudButtons::IsPressed("right")) horizontalMove = runSpeed;
  else horizontalMove = 0;
}

// The flag stays set until JumpExit, so every physics step in between passes a held jump to the
// controller. Clearing the timer puts off the idle fidget in Update.
void PlayerMovement::JumpEnter() {
  timer = 0;
  Sound(Constants::Audio::SOUND_JUMP);
  jump = true;
}

void PlayerMovement::JumpExit() { jump = false; }

void PlayerMovement::FlyEnter() {
  // Only the flying character in flight; its ability sets `flying` itself.
}

// Clears the stored input only. It blocks nothing: the next Move or JumpEnter sets the values
// again.
void PlayerMovement::DisableControllPlayer() {
  horizontalMove = 0;
  jump = false;
}

// --- per step and frame -------------------------------------------------------------

void PlayerMovement::FixedUpdate() {
  // Tested before the early return so that a ball which has already completed is caught too.
  // FallOut sets checkDie, which keeps this from running again on the next step.
  if (!checkDie && FellOutOfMap()) FallOut();
  // A dead ball takes no input: it must not roll on into the door.
  if (complete || checkDie || !controller2D) return;
  // runSpeed is per second, so it is scaled to one step: 30 with a step of 0.02 s asks for a move
  // of 0.6.
  controller2D->Move(horizontalMove * engine::Time::fixedDeltaTime(), false, jump, false);
}

void PlayerMovement::Update() {
  ++frameCount;
  if (complete) return;
  timer += engine::Time::deltaTime();
  if (frameCount % 5 == 0) {
    engine::AudioManager::FireCustomEvent(Constants::Audio::EVENT_PLAYER_ENTER, transform().position());
    engine::AudioManager::FireCustomEvent(Constants::Audio::EVENT_PLAYER_LEAVE, transform().position());
  }
  // After more than 4 seconds without a new press the fidget plays. SetAnim returns to idle by
  // itself, and the cleared timer lets the fidget come round again.
  if (timer > 4 && !checkDie) {
    SetAnim(bewildered, true);
    timer = 0;
  }
  // Copied every frame, so code that changes the layer only has to write the field and needs no
  // skeleton.
  if (anim) anim->sortingLayerName = sortingLayer;
}

// --- animation stand-in ---------------------------------------------------------------

void PlayerMovement::Play(const std::string& name, bool loop) {
  currentAnimation = name;
  animationLoops = loop;
  if (anim) anim->state().SetAnimation(0, name, loop);
}

void PlayerMovement::SetAnim(const std::string& name, bool loop) {
  Play(name, loop);
  // Each call takes a new token, and only the latest may return to idle. If one animation starts
  // at 0 s and another at 1 s, the first routine wakes at 2 s, finds a newer token and does
  // nothing; the second returns to idle at 3 s. Play takes no token, so the checkDie and complete
  // tests are what protect death and win animations.
  int token = ++animToken_;
  StartCoroutine([](PlayerMovement* self, int t) -> engine::Routine {
    co_await engine::WaitSeconds(2.0f);
    if (self->animToken_ == t && !self->checkDie && !self->complete) self->Play(self->idle, true);
  }(this, token));
}

// Brings back the ground object and the ball's body, which the delayed routine in Die switches
// off, and hides the death effect.
void PlayerMovement::SetIdle() {
  if (auto* g = GetComponentInChildren<GroundPlayer>(true)) g->gameObject()->SetActive(true);
  if (auto* b = bodyBall.Get()) b->SetActive(true);
  if (auto* fx = fxDeath.Get()) fx->SetActive(false);
  Play(idle, true);
}

void PlayerMovement::SetSkinCharacter() {
  if (anim)
    if (const CharacterInfo* info = GameData::SelectedCharacterInfo()) {
      // In Spine a new skin does not replace attachments already shown in the slots, so the slots
      // are reset to the setup pose afterwards.
      anim->skeleton().SetSkin(info->skinName);
      anim->skeleton().SetSlotsToSetupPose();
    }
  if (auto* hud = LevelHud::Current()) hud->ShowCharacter();
}

// --- hurts and death ------------------------------------------------------------------

bool PlayerMovement::IsProtected() const {
  return shieldAbility || dashAbility || shieldItem || AbilityHolder::Protects() || ItemUsing::ShieldOn();
}

// Asking also claims the step, so call it last, once every other condition has passed. If a stomp
// comes first in step 120, a hurt in that step is refused while a second stomp is still accepted;
// in step 121 the first caller decides again. The initial outcomeStep_ of -1 matches no real step.
bool PlayerMovement::TakeContactOutcome(ContactOutcome kind) {
  long step = static_cast<long>(engine::Time::fixedStepCount());
  if (outcomeStep_ != step) {
    outcomeStep_ = step;
    outcome_ = kind;
    return true;
  }
  return outcome_ == kind;
}

bool PlayerMovement::FellOutOfMap() const {
  auto* level = MapLevel::instance;
  // Without a level there is no bottom to compare with, so the ball counts as inside.
  return level && transform().position().y < level->bottom - MapLevel::kFallOutDepth;
}

void PlayerMovement::FallOut() {
  // Out of the map nothing protects: the ball would fall for ever.
  Sound(Constants::Audio::SOUND_DEAD);
  // Health goes before MarkDead because Die returns at once when checkDie is set; a death sequence
  // started by the health loss could not run after it.
  if (auto* gc = GameController::instance; gc && Health::instance) Health::instance->LoseHealth(gc->realHealth);
  MarkDead();
  // Hold the body where it left the map, so nothing below it is met on the way down.
  if (auto* b = body()) {
    // A kinematic body ignores gravity but keeps its velocity, so the speed must be zeroed as well
    // for the ball to stay put.
    b->SetVelocity({0, 0});
    b->SetBodyType(engine::RigidbodyType2D::Kinematic);
  }
  TotalHeart();
}

// Callers set `forward` first, since the knockback reads its sign. TakeContactOutcome stands last
// in the condition so that a hurt refused for another reason does not claim the step and block a
// stomp.
void PlayerMovement::Hurt(int dame) {
  auto* gc = GameController::instance;
  // One contact, one outcome: a hurt in the step that stomped is dropped.
  if (!hurtPlayer && !checkDie && !(gc && gc->winLevel) && !IsProtected() && TakeContactOutcome(ContactOutcome::Hurt)) {
    Sound(Constants::Audio::SOUND_HURT);
    hurtPlayer = true;
    if (auto* a = Attempt::Current()) a->CountHurt();
    Vibration::SetVibration();
    // Health is taken before the knockback: if the loss kills the ball, JumpEnemy sees checkDie
    // and leaves the death animation alone.
    if (auto* h = Health::instance) h->LoseHealth(dame);
    JumpEnemy(500, 600);
    // A hurt should be felt: a short shake and a red flash on the ball.
    if (auto* cam = engine::Camera::main())
      if (auto* shake = cam->GetComponent<engine::CameraShake>()) shake->Shake(0.2f, 0.12f);
    if (anim) {
      anim->SetColor(engine::Color{1, 0.45f, 0.45f, 1});
      StartCoroutine([](PlayerMovement* self) -> engine::Routine {
        co_await engine::WaitSeconds(0.15f);
        if (self->anim) self->anim->SetColor(engine::Color::White());
      }(this));
    }
  }
  // Releases the lock, so hurtPlayer stays set for at most 0.1 s after a hurt. A ball still inside
  // a trap can then be hurt again through OnTriggerStay2D.
  StartCoroutine([](PlayerMovement* self) -> engine::Routine {
    co_await engine::WaitSeconds(0.1f);
    self->hurtPlayer = false;
  }(this));
}

// The knockback has its own lock of 0.3 s, longer than the one in Hurt, so a second hurt in that
// time costs health without throwing the ball again.
void PlayerMovement::JumpEnemy(float x, float y) {
  if (jumpHurtPlayer) return;
  jumpHurtPlayer = true;
  if (controller2D) controller2D->m_Grounded = false;
  if (!checkDie && !IsProtected()) SetAnim(lose, false);
  if (auto* b = body()) {
    // Stopping the ball first makes the throw the same whatever speed it arrived with. A `forward`
    // of 0 counts as right: Hurt's call gives a force of (500, 600), or (-500, 600) when `forward`
    // is negative.
    b->SetVelocity({0, 0});
    b->AddForce({forward >= 0 ? x : -x, y});
  }
  StartCoroutine([](PlayerMovement* self) -> engine::Routine {
    co_await engine::WaitSeconds(0.3f);
    self->jumpHurtPlayer = false;
  }(this));
}

void PlayerMovement::JumpEnemy() {
  // The lock is tested first, so a bounce refused by it does not claim the step as a stomp.
  if (jumpEnemy || !TakeContactOutcome(ContactOutcome::Stomp)) return;
  jumpEnemy = true;
  SetAnim(win, false);
  if (auto* b = body()) {
    b->SetVelocity({0, 0});
    b->AddForce({0, 600});
  }
  StartCoroutine([](PlayerMovement* self) -> engine::Routine {
    co_await engine::WaitSeconds(0.3f);
    self->jumpEnemy = false;
  }(this));
}

void PlayerMovement::Die() {
  if (checkDie) return;
  MarkDead();
  dieTime = engine::Time::time();
  diePosition = transform().position();
  Play(die, false);
  GameData::SetTemporarySelectedCharacter(ResourceDetail::None);
  if (auto* gc = GameController::instance) gc->die = true;
  // Slows the game for the death; the routine below sets the scale back to 1 after its 0.75 s
  // wait, when it also hides the ball.
  engine::Time::SetTimeScale(0.8f);
  engine::Vec2 p = transform().position();
  if (GameData::eventNoel)
    GameAnalytics::LogPlayerDie(GameData::selectedLevelNoel, GameData::SelectedCharacter(), p.x, p.y,
                                Constants::KEY::EVENT_NOEL, "");
  else
    GameAnalytics::LogPlayerDie(GameData::selectedLevel, GameData::SelectedCharacter(), p.x, p.y, "die_to_revive",
                                GameData::strNoel);
  StartCoroutine([](PlayerMovement* self) -> engine::Routine {
    co_await engine::WaitSeconds(0.75f);
    if (engine::Resources::Exists("Fx/Death"))
      if (auto* fx = engine::Instantiate("Fx/Death", nullptr)) fx->transform().SetPosition(self->transform().position());
    if (auto* g = self->GetComponentInChildren<GroundPlayer>(true)) g->gameObject()->SetActive(false);
    engine::Time::SetTimeScale(1);
    if (auto* b = self->bodyBall.Get()) b->SetActive(false);
  }(this));
  StartCoroutine([](PlayerMovement*) -> engine::Routine {
    co_await engine::WaitSeconds(1.85f);
    // The controller is looked up after the wait instead of being captured, since it may have gone
    // by then.
    if (auto* gc = GameController::instance) gc->ShowReviveOrfail();
  }(this));
  TotalHeart();
}

// Takes all remaining health and marks the ball dead, but does not call Die itself. Protection or
// an earlier death skips everything except the health report at the end.
void PlayerMovement::DieInstant() {
  if (!checkDie && !IsProtected()) {
    if (auto* gc = GameController::instance; gc && Health::instance) Health::instance->LoseHealth(gc->realHealth);
    StartCoroutine([](PlayerMovement* self) -> engine::Routine {
      co_await engine::WaitSeconds(0.8f);
      if (engine::Resources::Exists("Fx/Death"))
        if (auto* fx = engine::Instantiate("Fx/Death", nullptr)) fx->transform().SetPosition(self->transform().position());
    }(this));
    Sound(Constants::Audio::SOUND_DEAD);
    MarkDead();
  }
  TotalHeart();
}

void PlayerMovement::Impact() {
  auto* gc = GameController::instance;
  engine::ParticleSystem* dust = gc ? gc->impact.Get() : nullptr;
  engine::GameObject* probe = ground.Get();
  if (!dust || !probe) return;
  dust->transform().SetPosition(probe->transform().position());
  dust->Emit(8);
}

// --- contacts -------------------------------------------------------------------------

void PlayerMovement::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* o = other.gameObject();
  auto* gc = GameController::instance;
  if (o->CompareTag(Constants::TAG_COMPLETE) && !complete && !checkDie) {
    // Set at once so that a second goal or door contact cannot start another win. It also stops
    // FixedUpdate from applying input, leaving the controller to MoveNextLevel.
    complete = true;
    int bonus = MapLevel::instance ? MapLevel::instance->scoreComplete : 0;
    GameData::SetScores(GameData::Scores() + bonus);
    if (auto* a = Attempt::Current()) a->AddScore(bonus);
    StartCoroutine(MoveNextLevel());
    Play(win, true);
  }
  if (o->CompareTag(Constants::TAG_TRAP)) {
    forward = transform().position().x - o->transform().position().x;
    Hurt(1);
  }
  if (o->CompareTag(Constants::CHECK_POINT)) {
    GameData::curScoreCheckPoint = gc ? gc->curScore : 0;
    // The celebration needs both flags clear. touchedCheckPoint_ belongs to this ball, while
    // GameData::checkPoint outlives it, so a new ball that meets an already reached checkpoint
    // stays quiet. The score and positions are saved on every touch.
    if (!touchedCheckPoint_ && !GameData::checkPoint) {
      SetAnim(win, false);
      Sound(Constants::Audio::SOUND_CHECK_POINT);
    }
    touchedCheckPoint_ = true;
    GameData::checkPoint = true;
    GameData::posCheckPoint = ToVector3(o->transform().position());
    GameData::posRevive = ToVector3(o->transform().position());
  }
  if (o->CompareTag(Constants::TAG_WATER) && !checkDie) {
    sortingLayer = Constants::LAYER::DEFAULT;
    if (gc && Health::instance) Health::instance->LoseHealth(gc->realHealth);
    Sound(Constants::Audio::SOUND_BOX_DROWN);
    // Played after the health loss, so the drowning animation replaces whatever that loss may have
    // started.
    Play(dieWater, true);
    StartCoroutine([](PlayerMovement* self) -> engine::Routine {
      co_await engine::WaitSeconds(2.0f);
      // Does nothing more than report health if the ball has died by other means during the two
      // seconds.
      self->DieInstant();
    }(this));
  }
  if (o->CompareTag(Constants::TAG_DIE) && !checkDie) {
    Sound(Constants::Audio::SOUND_DEAD);
    DieInstant();
  }
  if (o->CompareTag(Constants::TAG_DOOR) && !complete && !checkDie) {
    complete = true;
    // Kinematic, so that gravity and collisions do not pull the ball off the path EnterDoor moves
    // it along.
    if (auto* b = body()) b->SetBodyType(engine::RigidbodyType2D::Kinematic);
    Play(win, true);
    StartCoroutine(EnterDoor(o->transform().position()));
  }
  if (o->CompareTag(Constants::TAG_ZOOM_OUT)) {
    if (auto* cam = CameraMove::instance) cam->ZoomTo(6, 1);
  }
  if (o->CompareTag(Constants::TAG_ZOOM_IN)) {
    if (auto* cam = CameraMove::instance; cam && cam->orthographicSize != 4.5f) cam->ZoomTo(4.5f, 1);
  }
}

void PlayerMovement::OnTriggerStay2D(engine::Collider2D& other) {
  engine::GameObject* o = other.gameObject();
  // Any protection counts here, the shield item too: otherwise this would pull
  // back to layer 1 the trap that the item has just made solid ground.
  if (o->CompareTag(Constants::TAG_TRAP) && !IsProtected()) {
    o->SetLayer(Constants::LAYER::DEFAULTLAYER);
    forward = transform().position().x - o->transform().position().x;
    // The enter event comes once per contact; this repeats while the ball stays inside, and the
    // lock in Hurt spaces out the damage.
    Hurt(1);
  }
}

void PlayerMovement::OnCollisionEnter2D(engine::Collision2D& collision) {
  engine::GameObject* o = collision.gameObject;
  if (!o) return;
  // An enemy's own hit collider decides between a stomp and a side hurt (ElementEnemy).
  if (o->CompareTag(Constants::TAG_CACTUS) && !shieldAbility && !dashAbility && !AbilityHolder::Protects()) {
    forward = transform().position().x - o->transform().position().x;
    // The condition above leaves out the shield item, but Hurt checks it: with only that item on,
    // the ball raises dust and loses no health.
    Hurt(1);
    Impact();
  }
  if (o->CompareTag(Constants::TAG_NEXTLEVEL))
    if (auto* gc = GameController::instance) gc->FinishLevel();
  // Landing on solid ground undoes the Default layer that water sets.
  if (o->layer() == Constants::LAYER::LAND) sortingLayer = Constants::LAYER::PLAYER;
}

// --- winning ----------------------------------------------------------------------------

engine::Routine PlayerMovement::MoveNextLevel() {
  float x = transform().position().x + 1000;
  if (auto* cam = CameraMove::instance; cam && cam->posMax) x = cam->posMax->transform().position().x;
  while (std::fabs(transform().position().x - x) >= 0.5f && !(GameController::instance && GameController::instance->winLevel)) {
    if (controller2D) controller2D->Move(engine::Time::fixedDeltaTime() * 20, false, false, false);
    co_await engine::WaitFixedUpdate();
  }
  TotalHeart();
}

engine::Routine PlayerMovement::EnterDoor(engine::Vec2 target) {
  engine::Vec2 from = transform().position();
  for (float t = 0; t < 0.6f;) {
    co_await engine::WaitFixedUpdate();
    t += engine::Time::fixedDeltaTime();
    // Steps rarely add up to exactly 0.6 s, so the fraction is capped at 1 and the last move lands
    // on the door. At 0.3 s the ball is halfway.
    float k = t / 0.6f > 1 ? 1 : t / 0.6f;
    if (auto* b = body()) b->MovePosition(engine::Vec2::Lerp(from, target, k));
  }
  WinLevel();
}

void PlayerMovement::WinLevel() {
  // Added to the existing constraints, so a frozen rotation stays frozen.
  if (auto* b = body()) b->SetConstraints(b->constraints() | engine::RigidbodyConstraints2D::FreezePositionX);
  // The transaction lasts until the end of the function, so it also spans FinishLevel; a narrower
  // scope would separate the pass mark from what is saved there.
  GameData::Transaction win(GameData::Transaction::Durability::Flush);  // the pass mark joins the win
  GameData::SetLevelPassed(true);
  if (auto* gc = GameController::instance) gc->FinishLevel();
  TotalHeart();
}

void PlayerMovement::SetStartPlayer() {
  GameData::revive = false;
  GameData::checkPoint = false;
  if (auto* b = body()) {
    b->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Assigned rather than added, which drops the X freeze left by WinLevel. Together with the
    // dynamic body type it makes a ball that entered a door or fell out movable again.
    b->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  }
  Play(idle, true);
  complete = false;
  transform().SetLocalScale({0.65f, 0.65f});
}

void PlayerMovement::PlaceAt(engine::Vec2 p) {
  if (auto* b = body()) {
    b->SetPosition(p);
    b->SetVelocity({0, 0});
  } else {
    transform().SetPosition(p);
  }
  // The controller keeps a velocity of its own, which stopping the body does not clear.
  if (controller2D) controller2D->m_Velocity = {};
}

// Die, DieInstant and FallOut all come through here, so a death that passes through two of them is
// counted once.
void PlayerMovement::MarkDead() {
  if (checkDie) return;
  checkDie = true;
  if (auto* a = Attempt::Current()) a->CountDeath();
}

}  // namespace game
