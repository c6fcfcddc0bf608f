/*
 * Describes the enemies to the element catalogue: their editable fields, and a function that
 * equips a new object. Most entries go through BaseFields for the shared fields and Register for
 * the shared setup, where Prepare adds the common parts before the enemy component. BoomGuy skips
 * the shared fields, and BambooGun is assembled by hand because it is neither scored nor
 * stompable.
 */
#include "level/enemies/RegisterEnemies.h"

#include "core/Constants.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/ElementRegistry.h"
#include "art/ElementArt.h"
#include "level/ScoreFields.h"
#include "level/enemies/BambooGun.h"
#include "level/enemies/BlackRoll.h"
#include "level/enemies/BombGold.h"
#include "level/enemies/BombGuy.h"
#include "level/enemies/BossFactory.h"
#include "level/enemies/BoomGuy.h"
#include "level/enemies/Candy.h"
#include "level/enemies/Caterpillar.h"
#include "level/enemies/ElementEnemy.h"
#include "level/enemies/Snowman.h"
#include "level/enemies/Turtle.h"

namespace game {
namespace {

using TO = ScoringObject::TypeObject;
// Used both for the record put on the object and for the catalogue's score fields, so the two
// start from the same value.
constexpr int ENEMY_SCORE = 50;

// What every enemy object carries besides its own component: a body, its
// score record, the hit link on its collider, the enemy layer and its picture.
void Prepare(engine::GameObject& o, engine::RigidbodyType2D bodyType, bool hitLink, const char* sprite, float size) {
  // Only an object still on the default layer is moved, so a layer chosen earlier is kept.
  // BulletEnemy lets its shots fly through the enemy layer.
  if (o.layer() == 0) o.SetLayer(Constants::LAYER::ENEMY);
  auto* rb = o.AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(bodyType);
  // Only dynamic bodies fall and get pushed about, so only they need gravity and a rotation lock
  // to stay upright. Kinematic enemies are moved by their own code.
  if (bodyType == engine::RigidbodyType2D::Dynamic) {
    rb->SetGravityScale(3);
    rb->SetFreezeRotation(true);
  }
  AddScoreRecord(o, ENEMY_SCORE, TO::Enemy);
  // EnemyBase::Awake collects these links and points them at the enemy. Without one, a contact is
  // not passed on by ElementEnemy and the enemy's own class has to deal with it.
  if (hitLink) o.AddComponent<ElementEnemy>();
  ElementArt::AttachBox(o, sprite, {size, size}, 6);
}

// The casts are needed because a pointer to an inherited member has the type of the base class
// that declares it, and template deduction does not convert that to a member of C.
template <typename C>
ElementBuilder<C>& BaseFields(ElementBuilder<C>& b) {
  // Inherited members are named through the derived class the catalogue builds.
  return b.Field("totalHealth", static_cast<int C::*>(&C::totalHealth), "hit points")
      .Field("coin", static_cast<std::string C::*>(&C::coin), "template dropped at death, e.g. Item/Coin")
      .Field("skin", static_cast<std::string C::*>(&C::skin), "skin of the enemy")
      .Field("posBody", static_cast<engine::Handle<engine::GameObject> C::*>(&C::posBody),
             "where the death effect shows (default: the enemy)");
}

template <typename C>
void Register(ElementBuilder<C>& b, engine::RigidbodyType2D bodyType, bool hitLink, const char* sprite, float size) {
  // The tag matters for play as well: ElementEnemy ignores the ball's touch on an object that is
  // not tagged as an enemy.
  ElementType t = b.Solid().Tag(Constants::TAG_ENEMY).Build();
  // The values are captured by copy because the function is called long after Register returns.
  // For sprite only the pointer is copied, so callers must pass a string that stays alive, such as
  // a literal.
  t.add = [bodyType, hitLink, sprite, size](engine::GameObject& o) -> engine::Component* {
    // Must come before AddComponent: the enemy's Awake looks up its rigid body, hit links and
    // score record on the object, and keeps null for a body it does not find.
    Prepare(o, bodyType, hitLink, sprite, size);
    return o.AddComponent<C>();
  };
  AddScoreFields(t, ENEMY_SCORE, TO::Enemy);
  ElementRegistry::Register(std::move(t));
}

}  // namespace

void RegisterEnemyElements() {
  using K = engine::RigidbodyType2D;
  {
    // The result of the Field chain is dropped here and in the blocks below, so the fields reach
    // Register only because the calls change b itself. As for speed, 5 degrees reaches 90 in 18
    // steps, while 7 would go from 84 to 91 and miss the corner.
    ElementBuilder<BlackRoll> b("BlackRoll", "Box tumbling over its corners between two turn points.");
    BaseFields(b)
        .Field("checkPoint1", &BlackRoll::checkPoint1, "left turn point")
        .Field("checkPoint2", &BlackRoll::checkPoint2, "right turn point")
        .Field("speed", &BlackRoll::speed, "degrees turned per physics step (must divide 90)")
        .Field("flip", &BlackRoll::flip, "1 starts tumbling left, -1 right")
        .Field("enemy2", &BlackRoll::enemy2, "two-stage: changes its look after the first hit");
    Register(b, K::Kinematic, true, "enemy_black_roll", 1.0f);
  }
  {
    // The cast on speed serves the same purpose as those in BaseFields. The limit on its value is
    // the one given for BlackRoll.
    ElementBuilder<BombGuy> b("BombGuy", "Sleeping bomb-box: tumbles to where it saw the ball and goes off 2 s later.");
    BaseFields(b)
        .Field("speed", static_cast<int BombGuy::*>(&BombGuy::speed), "degrees turned per physics step (must divide 90)")
        .Field("explodeTimer", &BombGuy::explodeTimer, "seconds from arriving to going off")
        .Field("sensorWidth", &BombGuy::sensorWidth, "width of the area in which it sees the ball");
    Register(b, K::Kinematic, true, "enemy_bomb_guy", 1.0f);
  }
  {
    // distance is compared horizontally only, so a ball far above still sets it walking. With no
    // turn points it starts left and does not turn round.
    ElementBuilder<Snowman> b("Snowman", "Snowman pacing between two turn points while the ball is near.");
    BaseFields(b)
        .Field("pos1", &Snowman::pos1, "left turn point")
        .Field("pos2", &Snowman::pos2, "right turn point")
        .Field("speed", &Snowman::speed, "walking speed, units per second")
        .Field("distance", &Snowman::distance, "how near the ball must be for it to move");
    Register(b, K::Kinematic, true, "enemy_snowman", 1.3f);
  }
  {
    // timeAttack counts twice in a cycle. The defaults give 1 s down, 1 s waiting, 1.2 s up and
    // 1.2 s resting, 4.4 s in all; raising timeAttack to 2 makes it 6 s. The two death effects are
    // used only with their matching starting skins, and 2 or more hit points make it change its
    // look when hurt.
    ElementBuilder<Caterpillar> b("Caterpillar", "Caterpillar on a thread that keeps dropping once the ball is near.");
    BaseFields(b)
        .Field("distance", &Caterpillar::distance, "how far it drops")
        .Field("distanceAttack", &Caterpillar::distanceAttack, "how near the ball must come to wake it")
        .Field("timeAttack", &Caterpillar::timeAttack, "seconds to climb back, and to rest at the top")
        .Field("timeEndAttack", &Caterpillar::timeEndAttack, "seconds spent down")
        .Field("animDieFactory", &Caterpillar::animDieFactory, "death effect of the factory skin")
        .Field("animDieIce", &Caterpillar::animDieIce, "death effect of the ice skin");
    Register(b, K::Kinematic, true, "enemy_caterpillar", 1.0f);
  }
  {
    ElementBuilder<BombGold> b("BombGold", "Golden bomb: stomp it for 20 coins.");
    BaseFields(b);
    // Registered as a dynamic body without a hit link, so ElementEnemy's stomp and touch rules do
    // not apply to it through this setup.
    Register(b, K::Dynamic, false, "enemy_bomb_gold", 1.0f);
  }
  {
    // BaseFields is not called, so this entry offers no hit points, coin, skin or posBody. The
    // score fields still come from Register.
    ElementBuilder<BoomGuy> b("BoomGuy", "Walking bomb: runs at the ball and blows up; stomp it first.");
    b.Field("speed", &BoomGuy::speed, "running speed")
        .Field("lifeTime", &BoomGuy::lifeTime, "fuse, seconds from noticing the ball or bumping a wall")
        .Field("explodeTimer", &BoomGuy::explodeTimer, "seconds from reaching the ball to going off")
        .Field("explodeDistance", &BoomGuy::explodeDistance, "how near it gets before going off")
        .Field("checkDistance", &BoomGuy::checkDistance, "width of the area in which it notices the ball")
        .Field("checkDistanceY", &BoomGuy::checkDistanceY, "height of that area")
        .Field("explore", &BoomGuy::explore, "effect shown when stomped");
    Register(b, K::Dynamic, false, "enemy_boom_guy", 1.0f);
  }
  {
    ElementBuilder<BossFactory> b("BossFactory", "Factory boss of a one-screen arena: rolls, calls walker bombs, then "
                                                 "hammer columns from half health; stompable only while it laughs.");
    BaseFields(b)
        .Field("speed", &BossFactory::speed, "rolling speed, units per second")
        .Field("movingTime", &BossFactory::movingTime, "seconds of rolling between attacks")
        .Field("hammerReachTime", &BossFactory::hammerReachTime, "seconds of a column's drop and of its rise")
        .Field("groupDownY", &BossFactory::groupDownY, "how far the hammer group comes into view");
    // The hit link stays on the boss throughout; what switches its contact rules on and off is the
    // object's tag, which ElementEnemy checks at every touch.
    Register(b, K::Kinematic, true, "enemy_boss_factory", 2.2f);
  }
  {
    // The 2.8 s in the text includes the 0.8 s wind-up, whereas timerPerAttack is only the rest
    // after it. Keep the text in step if the default changes.
    ElementBuilder<Turtle> b("Turtle", "Turtle: once the ball is near, fires a straight shot along its facing every 2.8 s; "
                                       "with canMove it patrols instead. Flip it (negative x scale) to face right.");
    BaseFields(b)
        .Field("canMove", &Turtle::canMove, "patrols between posStart and posEnd instead of shooting")
        .Field("posStart", &Turtle::posStart, "left patrol end")
        .Field("posEnd", &Turtle::posEnd, "right patrol end")
        .Field("posBullet", &Turtle::posBullet, "muzzle (default: just in front of it)")
        .Field("timerPerAttack", &Turtle::timerPerAttack, "rest between shots after the 0.8 s wind-up")
        .Field("bulletSpeed", &Turtle::bulletSpeed, "shot speed, units per second")
        .Field("pool", &Turtle::pool, "shots made up front");
    Register(b, K::Kinematic, true, "enemy_turtle", 1.2f);
  }
  {
    // Only dis is adjustable; the vertical limit in its text repeats the constant Candy::RANGE_Y
    // and must be changed along with it.
    ElementBuilder<Candy> b("Candy", "Candy: throws a sweet at the ball once per 3 s the ball spends within range.");
    BaseFields(b)
        .Field("dis", &Candy::dis, "range (and the ball must be within 5 units vertically)")
        .Field("timeAttack", &Candy::timeAttack, "seconds in range between throws")
        .Field("posAttack", &Candy::posAttack, "hand the sweet leaves from (default: its top)");
    Register(b, K::Kinematic, true, "enemy_candy", 1.2f);
  }
  {
    ElementBuilder<BambooGun> b("BambooGun", "Bamboo turret (cannot be killed): fires at the muzzle's direction every 4 s; "
                                             "every return of the ball within 15 units adds a firing loop.");
    b.Field("posGun", &BambooGun::posGun, "muzzle: the shot flies from the gun through it")
        .Field("aimX", &BambooGun::aimX, "muzzle offset x when there is no posGun")
        .Field("aimY", &BambooGun::aimY, "muzzle offset y when there is no posGun")
        .Field("perTimeAttack", &BambooGun::perTimeAttack, "seconds before each shot of a loop")
        .Field("pool", &BambooGun::pool, "shots made up front");
    // Built without the enemy tag, score fields or hit link that Register would add, which is why
    // the ball cannot stomp it for points.
    ElementType t = b.Solid().Build();
    t.add = [](engine::GameObject& o) -> engine::Component* {
      if (o.layer() == 0) o.SetLayer(Constants::LAYER::ENEMY);  // shots leave through it
      // A static body keeps the turret in place when the ball runs into it.
      o.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
      ElementArt::AttachBox(o, "enemy_bamboo_gun", {1.0f, 1.6f}, 6);
      return o.AddComponent<BambooGun>();
    };
    ElementRegistry::Register(std::move(t));
  }
}

}  // namespace game
