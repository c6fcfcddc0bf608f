/*
 * Describes the platforms, force elements and hazards to the level catalogue: their fields with
 * help texts, and how a placed object is made ready. The add steps mostly follow one path: set a
 * default layer, add a body, attach art sized from the collider, then add the component. The small
 * helpers Half, Body, DefaultLayer, Art and Add carry that path, and the three group functions use
 * them type by type. The collider has to be on the object before the add step runs, because sizes
 * are read from it.
 */
#include "level/elements/RegisterMechanisms.h"

#include <algorithm>
#include <cmath>

#include "core/Constants.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/ElementRegistry.h"
#include "art/ElementArt.h"
#include "level/elements/MechanismArt.h"
#include "level/elements/hazards/Hazards.h"
#include "level/elements/platforms/Forces.h"
#include "level/elements/platforms/Platforms.h"
#include "level/elements/platforms/Wheels.h"

namespace game {
namespace {

using K = engine::RigidbodyType2D;
using L = Constants::LAYER;

// Half the size of the object's shape in world units (a point counts as a unit square).
engine::Vec2 Half(engine::GameObject& o) {
  // The result is in world units, so scale is included: a 2 by 1 box at scale 1.5 gives (1.5,
  // 0.75).
  engine::Vec2 s = o.transform().lossyScale();
  // A mirrored object has a negative scale; without fabs its half-size, and the art made from it,
  // would be negative.
  s = {std::fabs(s.x), std::fabs(s.y)};
  // A box is preferred when the object has both colliders.
  if (auto* b = o.GetComponent<engine::BoxCollider2D>()) return {b->size().x * s.x / 2, b->size().y * s.y / 2};
  // A circle under uneven scale gives different x and y halves, so its art is stretched along with
  // the object.
  if (auto* c = o.GetComponent<engine::CircleCollider2D>()) return {c->radius() * s.x, c->radius() * s.y};
  return {0.5f, 0.5f};
}

// Adds the body the element needs. gravity and freeze take effect for Dynamic bodies only; a
// Kinematic one is moved by its component, so they are ignored there. By default a dynamic body
// falls at gravity scale 3 and cannot tip over.
engine::Rigidbody2D* Body(engine::GameObject& o, K type, float gravity = 3, bool freeze = true) {
  auto* rb = o.AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(type);
  if (type == K::Dynamic) {
    rb->SetGravityScale(gravity);
    rb->SetFreezeRotation(freeze);
    // Springs throw crates fast enough to pass a thin platform in one step.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
  }
  return rb;
}

// Layer 0 counts as not chosen, so a layer set by the designer is kept.
void DefaultLayer(engine::GameObject& o, int layer) {
  if (o.layer() == 0) o.SetLayer(layer);
}

// Attaches the named sprite at the collider's size times grow. With a half-size of (0.5, 0.5) and
// grow 1.15 the picture is 1.15 units square, while the collider stays at 1. A higher order is
// drawn in front. The recipes are registered here first, so callers need not do it.
void Art(engine::GameObject& o, const char* sprite, float grow = 1, int order = 5) {
  MechanismArt::Register();
  engine::Vec2 h = Half(o);
  ElementArt::AttachBox(o, sprite, {h.x * 2 * grow, h.y * 2 * grow}, order);
}

// Registers `b` with an add step that prepares the object before the component lands.
template <typename C, typename F>
void Add(ElementBuilder<C>& b, F prepare) {
  ElementType t = b.Build();
  // prepare is captured by value because the stored type outlives this call. The explicit return
  // type turns each concrete component pointer into the common base pointer.
  t.add = [prepare](engine::GameObject& o) -> engine::Component* { return prepare(o); };
  ElementRegistry::Register(std::move(t));
}

// Shared by Rotator and FightBox. For an inherited field, &C::field has the base class's member
// pointer type; the casts turn it into one of C itself. The builder is returned so that the caller
// can go on chaining.
template <typename C>
ElementBuilder<C>& RotatorFields(ElementBuilder<C>& b) {
  return b.Field("rotateSpeed", static_cast<float C::*>(&C::rotateSpeed), "degrees turned per physics step; units per second along checkPos")
      .Field("rotateDirection", static_cast<int C::*>(&C::rotateDirection), "0 LEFT (counter-clockwise), 1 RIGHT (clockwise)")
      .Field("checkPos", static_cast<std::string C::*>(&C::checkPos), "loop of points \"x,y x,y\" relative to the block")
      .Field("disable", static_cast<bool C::*>(&C::disable), "does not spin")
      .Field("canMoving", static_cast<bool C::*>(&C::canMoving), "travels round checkPos");
}

// Platforms and carriers. Those that follow a path of their own are kinematic, so hits do not push
// them off it; the cart is the dynamic one, since the ball must be able to push it.
void RegisterPlatforms() {
  {
    ElementBuilder<MoveObject> b("MoveObject", "Platform walking its waypoints back and forth while the ball is near; carries what rests on it.");
    b.Field("vtMove", &MoveObject::vtMove, "waypoints \"x,y x,y ...\" in metres relative to the platform")
        .Field("index", &MoveObject::index, "waypoint it heads for first")
        .Field("speed", &MoveObject::speed, "units per second")
        .Field("distance", &MoveObject::distance, "moves only while the ball is nearer than this horizontally")
        .Field("moveRepeat", &MoveObject::moveRepeat, "kept for the editor; the walk always ping-pongs")
        .Field("inscrea", &MoveObject::inscrea, "walking up the list")
        .Solid();
    // The component goes on last, so layer, body and art are in place by the time it is created.
    // The other add steps built on these helpers keep this order unless a part needs the component
    // itself.
    Add(b, [](engine::GameObject& o) {
      DefaultLayer(o, L::LAND);
      Body(o, K::Kinematic);
      Art(o, "platform_plank");
      return o.AddComponent<MoveObject>();
    });
  }
  {
    ElementBuilder<Elevator> b("Elevator", "Lift between start and end, worked by an AxisRemote lever.");
    // start and end are separate objects, which lets a designer move the stops without touching
    // the lift.
    b.Field("start", &Elevator::start, "upper stop (default: where the lift is placed)")
        .Field("end", &Elevator::end, "lower stop")
        .Field("speed", &Elevator::speed, "units per second; the pulley turns this many degrees per step")
        .Field("wheel", &Elevator::wheel, "pulley that turns while the lift moves")
        .Field("moveDown", &Elevator::moveDown, "heading for end")
        .Field("canMove", &Elevator::canMove, "moving now")
        .Solid();
    Add(b, [](engine::GameObject& o) {
      DefaultLayer(o, L::LAND);
      Body(o, K::Kinematic);
      Art(o, "lift_cabin");
      return o.AddComponent<Elevator>();
    });
  }
  {
    ElementBuilder<AxisRemote> b("AxisRemote", "Lever: rolling through it to the right sends its lift down, to the left brings it up.");
    b.Field("elevator", &AxisRemote::elevator, "the Elevator it works")
        .Field("remote", &AxisRemote::remote, "what shows the lever's angle (default: its own art)");
    // The lever gets neither a body nor a layer: it is only rolled through. Order 4 puts it behind
    // things drawn at the default 5.
    Add(b, [](engine::GameObject& o) {
      Art(o, "lever", 1, 4);
      return o.AddComponent<AxisRemote>();
    });
  }
  {
    ElementBuilder<Rotator> b("Rotator", "Spinning block; with canMoving it also travels round its points.");
    RotatorFields(b).Solid();
    // The same parts as a moving platform; spinning and travelling are left to the component.
    Add(b, [](engine::GameObject& o) {
      DefaultLayer(o, L::LAND);
      Body(o, K::Kinematic);
      Art(o, "spinner_block");
      return o.AddComponent<Rotator>();
    });
  }
  {
    ElementBuilder<FightBox> b("FightBox", "Spiked spinning block: every touch costs the ball a hit point.");
    RotatorFields(b).Solid();
    // No default layer is set here, unlike for the Rotator. The art is 15 percent larger than the
    // collider, so the tips of the spikes lie outside the area that hurts.
    Add(b, [](engine::GameObject& o) {
      Body(o, K::Kinematic);
      Art(o, "fight_box", 1.15f);
      return o.AddComponent<FightBox>();
    });
  }
  {
    ElementBuilder<Ballon> b("Ballon", "Balloon to stand on: bobs, and drifts left once the ball is within rangeCheck.");
    b.Field("ballonSpeed", &Ballon::ballonSpeed, "drift, units per second")
        .Field("idle", &Ballon::idle, "stays put")
        .Field("rangeCheck", &Ballon::rangeCheck, "drifts while balloon x - ball x is below this")
        .Solid();
    // The art is placed by hand instead of through Art, because the balloon is far taller than the
    // platform one stands on.
    Add(b, [](engine::GameObject& o) {
      DefaultLayer(o, L::LAND);
      Body(o, K::Kinematic);
      MechanismArt::Register();
      engine::Vec2 h = Half(o);
      // The height follows from the width: a platform of half-size (1, 0.2) gets a picture 2 wide
      // and 2.4 high.
      auto* r = ElementArt::AttachBox(o, "balloon_platform", {h.x * 2, h.x * 2.4f}, 4);
      // Shifts the picture up so that its lower end meets the platform. With half-size (1, 0.2)
      // the centre is at 0.9 and the picture spans -0.3 to 2.1, just past the platform's underside
      // at -0.2.
      r->gameObject()->transform().SetLocalPosition({0, h.x * 1.1f - h.y});
      return o.AddComponent<Ballon>();
    });
  }
  {
    ElementBuilder<Boat> b("Boat", "Boat on water: sails the way the ball rolls while aboard; its walls open at a bank.");
    b.Field("speed", &Boat::speed, "sailing speed, units per second").Solid();
    // The component is added before the art here, because it makes the walls itself from the
    // half-size measured beforehand.
    Add(b, [](engine::GameObject& o) {
      DefaultLayer(o, L::LAND);
      Body(o, K::Kinematic);
      engine::Vec2 h = Half(o);
      auto* boat = o.AddComponent<Boat>();
      boat->MakeWalls(h);
      MechanismArt::Register();
      // The picture is 0.9 taller than the hull in each half and is raised by 0.9, which keeps its
      // bottom edge level with the collider's. For a half-height of 0.3 it is 2.4 high and spans
      // -0.3 to 2.1, leaving room for the side walls.
      auto* r = ElementArt::AttachBox(o, "boat_hull", {h.x * 2, (h.y + 0.9f) * 2}, 4);
      r->gameObject()->transform().SetLocalPosition({0, 0.9f - 0.0f});
      return boat;
    });
  }
  {
    ElementBuilder<Roller> b("Roller", "Cart on wheels: the ball pushes or rides it; its wheels turn as it rolls.");
    b.Field("angleZ", &Roller::angleZ, "wheel angle").Solid();
    // The cart belongs to the BOX layer by default and is dynamic with its rotation frozen, so it
    // rolls without tipping; only the wheel sprites turn.
    Add(b, [](engine::GameObject& o) {
      DefaultLayer(o, L::BOX);
      Body(o, K::Dynamic);
      Art(o, "roller_cart");
      auto* roller = o.AddComponent<Roller>();
      engine::Vec2 h = Half(o);
      for (int side : {-1, 1}) {
        engine::GameObject* w = engine::GameObject::Create(side < 0 ? "wheel1" : "wheel2", &o);
        // The wheels sit at 60 percent of the half-width, centred on the bottom edge. For a
        // half-size of (1, 0.5) that is (-0.6, -0.5) and (0.6, -0.5).
        w->transform().SetLocalPosition({side * h.x * 0.6f, -h.y});
        // The wheel's width is 1.2 times the half-height, and order 6 puts it in front of the
        // cart's 5.
        ElementArt::AttachBox(*w, "cart_wheel", {h.y * 1.2f, h.y * 1.2f}, 6);
        (side < 0 ? roller->wheel1 : roller->wheel2) = w;
      }
      return roller;
    });
  }
  {
    ElementBuilder<WheelBig> b("WheelBig", "Decorative big wheel turning while the ball is near.");
    b.Field("speed", &WheelBig::speed, "degrees per frame (60 frames a second)")
        .Field("timerRandom", &WheelBig::timerRandom, "RANDOM: seconds between reversals")
        .Field("typeRot", &WheelBig::typeRot, "0 NORMAL, 1 RANDOM (reverses now and then)");
    // Scenery only: there is no body or layer, and order -2 keeps it behind the other elements.
    Add(b, [](engine::GameObject& o) {
      Art(o, "wheel_big", 1, -2);
      return o.AddComponent<WheelBig>();
    });
  }
}

// Elements that push or carry off what touches them. They get no rigid body here, as they stay
// where they are placed.
void RegisterForces() {
  {
    ElementBuilder<Conveyor> b("Conveyor", "Conveyor belt: its stripes roll, and it pushes what lies on it by sliderSpeed each physics step.");
    b.Field("direction", &Conveyor::direction, "0 LEFT, 1 RIGHT").Field("rollSpeed", &Conveyor::rollSpeed, "stripe speed").Solid();
    // Built by hand instead of through Add, because sliderSpeed lives on ConveyorSlider, a second
    // component of the same object, and the builder's fields point into Conveyor.
    ElementType t = b.Build();
    ElementField push;
    push.name = "sliderSpeed";
    push.kind = FieldKind::Float;
    // Used as the field's default in the catalogue; keep it in step with the starting value the
    // slider has in code.
    push.defaultValue = 0.2;
    push.help = "speed added per physics step of contact (its size; the way follows direction)";
    // Finds the slider through the Conveyor and writes the value there; with no slider on the
    // object the setting is dropped without an error.
    push.apply = [](engine::Component& c, const engine::Json& v, engine::GameObject*) {
      if (auto* s = c.GetComponent<ConveyorSlider>()) s->sliderSpeed = static_cast<float>(v.get<double>());
    };
    t.fields.push_back(std::move(push));
    // Adds both components to one object. The slider has to be there by the time the sliderSpeed
    // field is applied.
    t.add = [](engine::GameObject& o) -> engine::Component* {
      DefaultLayer(o, L::LAND);
      MechanismArt::Register();
      o.AddComponent<ConveyorSlider>();
      auto* c = o.AddComponent<Conveyor>();
      // The belt draws itself in several parts, so it gets the half-size instead of a single
      // sprite.
      c->MakeArt(Half(o));
      return c;
    };
    ElementRegistry::Register(std::move(t));
  }
  {
    ElementBuilder<ConveyorSlider> b("ConveyorSlider", "Invisible push: adds sliderSpeed (signed) to the horizontal speed of what touches it, every step.");
    b.Field("sliderSpeed", &ConveyorSlider::sliderSpeed, "speed added per physics step; the sign gives the way").Solid();
    // No art is attached, which is what makes this push invisible; only the layer is set.
    Add(b, [](engine::GameObject& o) {
      DefaultLayer(o, L::LAND);
      return o.AddComponent<ConveyorSlider>();
    });
  }
  {
    ElementBuilder<Springs> b("Springs", "Spring: throws the ball or a crate; with posHead the throw peaks at the head's height.");
    b.Field("force", &Springs::force, "push along the spring's up when it has no head")
        .Field("posHead", &Springs::posHead, "the head: the thrown body's highest point is its height");
    // The spring takes its size from its collider, so a wider trigger also gives a wider picture.
    Add(b, [](engine::GameObject& o) {
      Art(o, "spring");
      return o.AddComponent<Springs>();
    });
  }
  {
    ElementBuilder<Spiral> b("Spiral", "Spiral tube: whirls the ball along after its first touch, until its exit sensor.");
    b.Field("force", &Spiral::force, "strength of the whirl")
        .Field("exit", &Spiral::exit, "the exit sensor (a trigger object)")
        .Field("stop", &Spiral::stop, "already released")
        .Solid();
    // Order 3 puts the tube behind elements drawn at the default 5.
    Add(b, [](engine::GameObject& o) {
      Art(o, "spiral_tube", 1, 3);
      return o.AddComponent<Spiral>();
    });
  }
  {
    ElementBuilder<Portal> b("Portal", "Portal: sends the ball or a crate to its partner (same height as the partner, 0.8 of the speed).");
    b.Field("portal", &Portal::portal, "the partner Portal").Field("id", &Portal::id, "0 free, 1 busy");
    // Drawn a tenth larger than its trigger, so a body is already within the ring when the portal
    // reacts.
    Add(b, [](engine::GameObject& o) {
      Art(o, "portal", 1.1f, 3);
      return o.AddComponent<Portal>();
    });
  }
}

// Things that hurt the ball. Several carry a tag from Constants, set through the builder so that
// other code can tell what was touched; changing a tag here changes how that code sees the object.
void RegisterHazards() {
  {
    ElementBuilder<TNTBomb> b("TNTBomb", "TNT crate: goes off when it lands hard or something falls on it; neighbours on its four rays follow 0.1 s later.");
    b.Field("radius", &TNTBomb::radius, "blast radius: enemies die, the ball dies at once")
        .Field("checkDistance", &TNTBomb::checkDistance, "reach of the chain rays")
        .Field("explodeDistance", &TNTBomb::explodeDistance, "falling faster than this (negative) arms the ground sensor")
        .Field("isShakinCamera", &TNTBomb::isShakinCamera, "shakes the camera")
        .Solid()
        .Tag(Constants::TAG_BOMB);
    // Besides the usual parts, this makes a ground sensor as a child object and hands it to the
    // component, so the sensor moves with the crate.
    Add(b, [](engine::GameObject& o) {
      DefaultLayer(o, L::BOX);
      Body(o, K::Dynamic);
      Art(o, "tnt_crate");
      auto* tnt = o.AddComponent<TNTBomb>();
      engine::Vec2 h = Half(o);
      engine::GameObject* sensor = engine::GameObject::Create("GroundDetect", &o);
      sensor->SetLayer(o.layer());
      // Centres the sensor on the crate's bottom edge, so that it reaches 0.1 below it.
      sensor->transform().SetLocalPosition({0, -h.y});
      auto* box = sensor->AddComponent<engine::BoxCollider2D>();
      // The width is 80 percent of the crate's: at a half-width of 0.5 it is 0.8, ending 0.1 short
      // of each side, so a wall or crate standing alongside is not taken for ground.
      box->SetSize({h.x * 1.6f, 0.2f});
      // As a trigger the sensor detects contact without holding the crate up.
      box->SetIsTrigger(true);
      tnt->groundDetect = sensor;
      // It starts switched off, so a crate that merely rests on the ground does not go off; a fast
      // fall is what arms it.
      sensor->SetActive(false);
      return tnt;
    });
  }
  {
    ElementBuilder<BombBallon> b("BombBallon", "Bomb under a TopBalloon: touching it costs a hit point; it goes off on land or crates.");
    b.Field("radius", &BombBallon::radius, "blast radius")
        .Field("balloon", &BombBallon::balloon, "its balloon (set by the TopBalloon when empty)")
        .Field("clew", &BombBallon::clew, "its string")
        .Tag(Constants::TAG_BOMB);
    // Kinematic, so the bomb hangs still instead of falling as soon as the level starts. The art
    // is a fifth larger than the collider.
    Add(b, [](engine::GameObject& o) {
      Body(o, K::Kinematic);
      Art(o, "bomb_hanging", 1.2f);
      return o.AddComponent<BombBallon>();
    });
  }
  {
    ElementBuilder<TopBalloon> b("TopBalloon", "Balloon holding a bomb: landing on it bounces the ball and drops the bomb.");
    b.Field("bomb", &TopBalloon::bomb, "the BombBallon it holds").Field("clew", &TopBalloon::clew, "its string (drawn when empty)").Solid();
    // The balloon has no body of its own, and order 4 puts it behind the bomb's 5.
    Add(b, [](engine::GameObject& o) {
      Art(o, "balloon_red", 1.1f, 4);
      return o.AddComponent<TopBalloon>();
    });
  }
  {
    ElementBuilder<Saw> b("Saw", "Saw blade (tagged Trap): spins in place, or walks its waypoints back and forth.");
    b.Field("vtMove", &Saw::vtMove, "waypoints \"x,y x,y ...\" relative to the saw; empty spins in place")
        .Field("index", &Saw::index, "waypoint it heads for first")
        .Field("speed", &Saw::speed, "units per second")
        .Field("inscrea", &Saw::inscrea, "walking up the list")
        .Tag(Constants::TAG_TRAP);
    Add(b, [](engine::GameObject& o) {
      Body(o, K::Kinematic);
      // The saw picture is not among the MechanismArt recipes, so the general element art is
      // registered here instead.
      ElementArt::Register();
      engine::Vec2 h = Half(o);
      // The larger half-size decides, so the blade stays round even on an oblong collider. A
      // radius of 0.5 gives 1.15 across, 15 percent more than the collider, and the teeth reach
      // past the deadly area.
      float d = std::max(h.x, h.y) * 2.3f;
      ElementArt::AttachBox(o, "saw", {d, d}, 5);
      return o.AddComponent<Saw>();
    });
  }
  {
    ElementBuilder<HammerCollum> b("HammerCollum", "Column slamming down to target and retracting; deadly in the last 2 units of its fall.");
    b.Field("target", &HammerCollum::target, "lowest point of the slam (default 4 below)")
        .Field("speed", &HammerCollum::speed, "slam speed, units per second")
        .Field("contractingTime", &HammerCollum::contractingTime, "seconds to rise back (after a 1 s pause)")
        .Field("startTime", &HammerCollum::startTime, "seconds before the first slam")
        .Solid()
        .Tag(Constants::TAG_HAMMER_COLLUM);
    // Kinematic, because the slam runs at a set speed and must not be slowed by what it hits.
    Add(b, [](engine::GameObject& o) {
      Body(o, K::Kinematic);
      Art(o, "hammer_column");
      return o.AddComponent<HammerCollum>();
    });
  }
  {
    ElementBuilder<IronBall> b("IronBall", "Spiked ball on a chain below this pivot: circles, or swings as a pendulum.");
    b.Field("speedChain", &IronBall::speedChain, "degrees per frame (60 frames a second) of the chain")
        .Field("speedIronBall", &IronBall::speedIronBall, "degrees per frame the ball spins")
        .Field("isLimitedRange", &IronBall::isLimitedRange, "swing within angleRangeLimit instead of circling")
        .Field("isSpinBall", &IronBall::isSpinBall, "the ball spins")
        .Field("angleRangeLimit", &IronBall::angleRangeLimit, "pendulum: largest angle from hanging, degrees")
        .Field("distance", &IronBall::distance, "moves only while the ball is nearer than this horizontally")
        .Field("length", &IronBall::length, "chain length")
        .Field("ironBall", &IronBall::ironBall, "the swinging ball (default: a spiked ball made at the chain's end)");
    // Nothing is prepared here: the object is only the pivot, and the ball at the chain's end is
    // made by default when none is given.
    Add(b, [](engine::GameObject& o) { return o.AddComponent<IronBall>(); });
  }
  {
    ElementBuilder<Wire> b("Wire", "Electric wire: hurts the ball by 1; Chuck Bolt rolls through unharmed.");
    // No body and no layer are set; the wire only reacts to the ball's touch.
    Add(b, [](engine::GameObject& o) {
      Art(o, "wire_electric");
      return o.AddComponent<Wire>();
    });
  }
  {
    ElementBuilder<WoodCircle> b("WoodCircle", "Rolling log: kills the ball it hits at force units a second or faster.");
    b.Field("force", &WoodCircle::force, "deadly speed, units per second").Solid();
    Add(b, [](engine::GameObject& o) {
      // Rotation must stay free or the log would slide instead of roll. The gravity scale of 3 is
      // the default, written out only to reach the last argument.
      Body(o, K::Dynamic, 3, false);
      Art(o, "wood_log");
      return o.AddComponent<WoodCircle>();
    });
  }
}

}  // namespace

// Entry point for all the mechanisms, called by the registrar that RegisterContent adds. The three
// groups do not depend on one another; a new element goes into the group it fits.
void RegisterMechanismElements() {
  RegisterPlatforms();
  RegisterForces();
  RegisterHazards();
}

}  // namespace game
