/*
 * Keeps Box2D bodies, fixtures and hinge joints in line with the engine's components. Colliders
 * and rigidbodies may register in either order: BuildFixtures looks for the nearest ancestor with
 * a live body, and AddBody pulls over colliders that came first. A collider without such an
 * ancestor gets a static body of its own. When a body goes away, its active colliders are rebuilt
 * on the next one up. Joints are only marked dirty as bodies come and go, and ProcessJoints
 * creates them later, once the bodies they need exist.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsWorldShared.h"

namespace engine::detail {

// ---------------------------------------------------------------- colliders

Rigidbody2D* PhysicsWorld::ResolveBody(Collider2D* c) const {
  // The search starts at the collider's own object, so a body there wins over one on a parent. A
  // rigidbody whose Box2D body does not exist is passed over and the climb goes on.
  for (Transform* t = &c->transform(); t; t = t->parent()) {
    for (auto& comp : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->state_->body) return rb;
  }
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  ColliderState& s = *c->state_;
  if (s.registered) return;
  EnsureWorld();
  s.registered = true;
  colliders_.push_back(c);
  BuildFixtures(c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  ColliderState& s = *c->state_;
  if (!s.registered) return;
  // Fixtures go while their body still exists, then the rigidbody's mass is recomputed without
  // them, and only then is a private static body destroyed. Destroying that body first would free
  // the fixtures and leave s.fixtures dangling.
  DestroyFixtures(c);
  DetachFromBody(c);
  if (s.ownBody) {
    world_->DestroyBody(s.ownBody);
    s.ownBody = nullptr;
  }
  s.body = nullptr;
  s.registered = false;
  std::erase(colliders_, c);
  // This can run exit callbacks, so the collider is fully unregistered by now; a callback that
  // removes it again returns at the registered check.
  KillPairsOf(c);
  MaybeReleaseWorld();
}

void PhysicsWorld::Forget(Collider2D* c) {
  if (c->state_->registered) RemoveCollider(c);
}

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
  ColliderState& s = *c->state_;
  for (b2Fixture* f : s.fixtures) f->GetBody()->DestroyFixture(f);
  s.fixtures.clear();
}

void PhysicsWorld::DetachFromBody(Collider2D* c) {
  ColliderState& s = *c->state_;
  if (!s.rb) return;
  std::erase(s.rb->state_->colliders, c);
  // Erasing comes before ApplyMass because that reads the collider list: when the last collider
  // leaves, the empty list selects its zero-inertia branch.
  Rigidbody2D* rb = s.rb;
  s.rb = nullptr;
  if (rb->state_->body) ApplyMass(rb);
}

void PhysicsWorld::RebuildCollider(Collider2D* c) {
  // An unregistered collider needs no work, since AddCollider reads the current shape anyway.
  if (c->state_->registered) BuildFixtures(c);
}

namespace {

// Turns a collider's local shape into fixtures on its body.
class FixtureBuilder final : public Collider2D::ShapeBuilder {
 public:
  FixtureBuilder(Collider2D* c, b2Body* body, const Transform& bodyT, std::vector<b2Fixture*>& out)
      : body_(body), t_(c->transform()), out_(out) {
    bodyPos_ = bodyT.position();
    bodyRot_ = bodyT.rotation();
    scale_ = t_.lossyScale();
    def_.friction = c->friction();
    def_.restitution = c->bounciness();
    def_.density = c->density();
    def_.isSensor = c->isTrigger();
    // Each fixture carries a pointer back to its collider, so the collider must outlive its
    // fixtures.
    def_.userData.pointer = reinterpret_cast<uintptr_t>(c);
  }
  // Goes through world space, which bakes the transform's scale into the points, as a Box2D body
  // has none. With a body at (10, 0) turned 90 degrees, a point at world (10, 2) has offset (0, 2)
  // and becomes (2, 0).
  b2Vec2 ToBody(Vec2 local) const { return ToB2(Rotate(t_.TransformPoint(local) - bodyPos_, -bodyRot_)); }

  void Circle(Vec2 center, float radius) override {
    // One factor is taken from both scale axes, so a circle stays a circle under uneven scale.
    float r = radius * MaxAbs(scale_);
    // Written as a negated comparison so that a NaN radius is rejected too.
    if (!(r > b2_linearSlop * 0.5f)) return;
    b2CircleShape s;
    s.m_p = ToBody(center);
    s.m_radius = r;
    Add(&s);
  }
  void Polygon(std::span<const Vec2> points) override {
    // Polygons with too many points are skipped, not split, so large outlines must arrive already
    // cut into pieces.
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return;
    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    for (Vec2 p : points) {
      b2Vec2 q = ToBody(p);
      bool dup = false;
      // Compares with each point kept so far, not just the last. The half-slop distance is the one
      // Box2D uses to weld vertices in Set, so n here matches what Set will work with.
      for (int i = 0; i < n; ++i) dup = dup || b2DistanceSquared(v[i], q) < 0.5f * b2_linearSlop * 0.5f * b2_linearSlop;
      if (!dup) v[n++] = q;
    }
    if (n < 3) return;
    float area = 0;
    // The cross products add up to twice the signed area: a unit square gives 2 or -2 depending on
    // winding. The absolute value below accepts both.
    for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
    if (std::fabs(area) * 0.5f < 1e-6f) return;  // degenerate: Box2D would make a unit box of it
    b2PolygonShape s;
    s.Set(v, n);
    Add(&s);
  }
  void Chain(std::span<const Vec2> points, bool loop) override {
    pts_.clear();
    for (Vec2 p : points) {
      b2Vec2 q = ToBody(p);
      // Box2D asserts that neighbouring chain vertices are more than the linear slop apart, so
      // closer ones are dropped.
      if (pts_.empty() || b2DistanceSquared(pts_.back(), q) > b2_linearSlop * b2_linearSlop) pts_.push_back(q);
    }
    // CreateLoop joins the last point to the first by itself. An outline given as A, B, C, A is
    // therefore reduced to A, B, C.
    if (loop && pts_.size() > 2 && b2DistanceSquared(pts_.front(), pts_.back()) <= b2_linearSlop * b2_linearSlop)
      pts_.pop_back();
    int n = static_cast<int>(pts_.size());
    if (n < (loop ? 3 : 2)) return;
    // Box2D chains are one-sided; a second chain the other way round makes them solid from both sides.
    for (int pass = 0; pass < 2; ++pass) {
      b2ChainShape s;
      if (loop) {
        s.CreateLoop(pts_.data(), n);
      } else {
        // The ghost points before and after an open chain continue its end segments in a straight
        // line. For (0, 0), (1, 0) they are (-1, 0) and (2, 0).
        b2Vec2 prev = pts_[0] + (pts_[0] - pts_[1]);
        b2Vec2 next = pts_[static_cast<size_t>(n - 1)] + (pts_[static_cast<size_t>(n - 1)] - pts_[static_cast<size_t>(n - 2)]);
        s.CreateChain(pts_.data(), n, prev, next);
      }
      Add(&s);
      std::reverse(pts_.begin(), pts_.end());
    }
  }

 private:
  void Add(const b2Shape* shape) {
    def_.shape = shape;
    // CreateFixture clones the shape, so callers may pass one that lives on their stack.
    out_.push_back(body_->CreateFixture(&def_));
  }
  b2Body* body_;
  const Transform& t_;
  std::vector<b2Fixture*>& out_;
  Vec2 bodyPos_, scale_;
  float bodyRot_ = 0;
  b2FixtureDef def_;
  std::vector<b2Vec2> pts_;
};

}  // namespace

// Rebuilds the collider from scratch on whichever body it belongs to now. It serves first
// registration, shape or scale changes, and moves between bodies alike.
void PhysicsWorld::BuildFixtures(Collider2D* c) {
  ColliderState& s = *c->state_;
  DestroyFixtures(c);
  Rigidbody2D* rb = ResolveBody(c);
  // Must run before s.rb is overwritten, or the old rigidbody would keep this collider in its list
  // and keep its mass.
  if (rb != s.rb) DetachFromBody(c);
  Transform& t = c->transform();
  const Transform* bodyT = &t;
  if (rb) {
    if (s.ownBody) {
      // The collider was static until now. Its fixtures are already gone, so no pointer into this
      // body remains.
      world_->DestroyBody(s.ownBody);
      s.ownBody = nullptr;
    }
    if (s.rb != rb) {
      s.rb = rb;
      rb->state_->colliders.push_back(c);
    }
    s.body = rb->state_->body;
    bodyT = &rb->transform();
  } else {
    if (!s.ownBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      s.ownBody = world_->CreateBody(&def);
    }
    s.ownBody->SetTransform(ToB2(t.position()), t.rotation() * DEG2RAD);
    s.body = s.ownBody;
  }
  FixtureBuilder builder(c, s.body, *bodyT, s.fixtures);
  c->BuildShape(builder);
  // Creating fixtures makes Box2D derive the mass from density again, which would override a mass
  // set by hand.
  if (rb) ApplyMass(rb);
  WakeAround(c);
  // SyncTransforms compares against this snapshot to tell whether the fixtures still fit or must
  // be rebuilt.
  s.syncedVersion = t.HierarchyVersion();
  s.scale = t.lossyScale();
  s.relPos = Rotate(t.position() - bodyT->position(), -bodyT->rotation());
  s.relRot = t.rotation() - bodyT->rotation();
}

void PhysicsWorld::RefilterCollider(Collider2D* c) {
  for (b2Fixture* f : c->state_->fixtures) f->Refilter();
  WakeAround(c);
}

// Box2D only updates contacts of awake bodies: a shape that appears, moves or
// changes filter next to sleeping bodies must wake them to be noticed.
void PhysicsWorld::WakeAround(Collider2D* c) {
  ColliderState& s = *c->state_;
  if (!s.body) return;
  if (s.body->GetType() != b2_staticBody) {
    s.body->SetAwake(true);
    return;
  }
  // A static body cannot be woken, so the bodies near it are. Each child is queried separately
  // because a chain has one bounding box per edge.
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  for (b2Fixture* f : s.fixtures)
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world_->QueryAABB(&waker, f->GetAABB(i));
}

void PhysicsWorld::UpdateMaterial(Collider2D* c) {
  ColliderState& s = *c->state_;
  for (b2Fixture* f : s.fixtures) {
    f->SetFriction(c->friction());
    f->SetRestitution(c->bounciness());
    // SetDensity leaves the body's mass as it was; the ApplyMass at the end brings it up to date.
    f->SetDensity(c->density());
  }
  if (s.body)
    for (b2ContactEdge* e = s.body->GetContactList(); e; e = e->next) {
      // A contact stores its mixed friction and restitution when created, so existing contacts
      // must mix them again.
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
    }
  if (s.rb) ApplyMass(s.rb);
}

void PhysicsWorld::SetSensor(Collider2D* c, bool sensor) {
  for (b2Fixture* f : c->state_->fixtures) f->SetSensor(sensor);
}

// ------------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  BodyState& s = *rb->state_;
  if (s.body) return;
  EnsureWorld();
  Transform& t = rb->transform();
  b2BodyDef def;
  def.type = rb->bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
             : rb->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                           : b2_staticBody;
  def.position = ToB2(t.position());
  def.angle = t.rotation() * DEG2RAD;
  // RemoveBody stores the velocities here, so motion survives a body being removed and added
  // again.
  def.linearVelocity = ToB2(rb->pendingVelocity_);
  def.angularVelocity = rb->pendingAngularVelocity_ * DEG2RAD;
  def.linearDamping = rb->drag_;
  def.angularDamping = rb->angularDrag_;
  def.gravityScale = rb->gravityScale_;
  def.fixedRotation = rb->freezeRotation();
  def.bullet = rb->collisionMode_ == CollisionDetectionMode2D::Continuous;
  def.allowSleep = rb->sleepMode_ != RigidbodySleepMode2D::NeverSleep;
  def.awake = rb->sleepMode_ != RigidbodySleepMode2D::StartAsleep;
  def.enabled = rb->simulated_;
  s.body = world_->CreateBody(&def);
  s.body->GetUserData().pointer = reinterpret_cast<uintptr_t>(rb);
  s.syncedVersion = t.HierarchyVersion();
  rb->prevPos_ = rb->curPos_ = t.position();
  rb->prevRot_ = rb->curRot_ = t.rotation();
  bodies_.push_back(rb);
  // Take over the colliders of this object and its children that now belong here.
  GameObject* go = rb->gameObject();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    if (c->gameObject() != go && !c->transform().IsChildOf(&go->transform())) continue;
    // Being below this object is not enough: a collider under a nearer rigidbody resolves to that
    // one and is left alone.
    if (ResolveBody(c) == rb && c->state_->rb != rb) BuildFixtures(c);
  }
  ApplyMass(rb);
  // Joints that were waiting for this body, on either end, are built by the next ProcessJoints.
  for (HingeJoint2D* j : joints_)
    if (j->gameObject() == go || j->connectedBody_.Get() == rb) j->state_->dirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  BodyState& s = *rb->state_;
  if (!s.body) return;
  b2Body* body = s.body;
  rb->pendingVelocity_ = FromB2(body->GetLinearVelocity());
  rb->pendingAngularVelocity_ = body->GetAngularVelocity() * RAD2DEG;
  for (HingeJoint2D* j : joints_) {
    // Box2D destroys a body's joints along with it, which would leave js.joint dangling. They are
    // destroyed here first and marked dirty for a later rebuild.
    JointState& js = *j->state_;
    if (js.joint && (js.joint->GetBodyA() == body || js.joint->GetBodyB() == body)) {
      world_->DestroyJoint(js.joint);
      js.joint = nullptr;
      js.dirty = true;
    }
  }
  // The list is moved out and each rb cleared, so BuildFixtures below sees colliders with no
  // previous body to detach from.
  std::vector<Collider2D*> attached = std::move(s.colliders);
  s.colliders.clear();
  for (Collider2D* c : attached) {
    c->state_->fixtures.clear();  // destroyed with the body below
    c->state_->body = nullptr;
    c->state_->rb = nullptr;
  }
  // Cleared before the rebuild so that ResolveBody skips this rigidbody and looks further up.
  s.body = nullptr;
  world_->DestroyBody(body);
  std::erase(bodies_, rb);
  // Colliders that stay active fall back to the next body up, or become static.
  for (Collider2D* c : attached) {
    GameObject* g = c->gameObject();
    if (c->state_->registered && g->activeInHierarchy() && !g->IsDestroying() && c->isActiveAndEnabled())
      BuildFixtures(c);
  }
  MaybeReleaseWorld();
}

// Sets the mass of a dynamic body: straight from fixture densities with auto mass, otherwise
// scaled so that the total equals mass_ while the fixtures still decide the centre and the spread.
void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
  b2Body* b = rb->state_->body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  if (rb->useAutoMass_) return;
  b2MassData md;
  b->GetMassData(&md);
  // The floor turns a mass of 0 into 0.0001; Box2D would replace a non-positive mass with 1.
  float target = std::max(rb->mass_, 1e-4f);
  if (md.mass > 0 && !rb->state_->colliders.empty()) {
    // Box2D gives inertia about the body origin, so it is moved to the centre of mass, scaled, and
    // moved back. Mass 2, centre (1, 0), I 3 and target 4 give ic = (3 - 2) * 2 = 2 and I = 2 + 4
    // = 6.
    float cc = b2Dot(md.center, md.center);
    float ic = (md.I - md.mass * cc) * (target / md.mass);
    md.I = ic + target * cc;
  } else {
    // There is no shape to derive inertia from, and zero inertia means torques do not turn the
    // body.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = target;
  b->SetMassData(&md);
}

// ------------------------------------------------------------------- joints

void PhysicsWorld::AddJoint(HingeJoint2D* j) {
  if (j->state_->registered) return;
  j->state_->registered = true;
  j->state_->dirty = true;
  joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(HingeJoint2D* j) {
  JointState& s = *j->state_;
  // Once the world is gone its joints are gone with it, so only the pointer needs clearing.
  if (s.joint && world_) world_->DestroyJoint(s.joint);
  s.joint = nullptr;
  s.registered = false;
  std::erase(joints_, j);
}

void PhysicsWorld::UpdateJointLive(HingeJoint2D* j) {
  b2RevoluteJoint* rj = j->state_->joint;
  if (!rj) return;
  float lo = j->limits_.min * DEG2RAD, hi = j->limits_.max * DEG2RAD;
  // Box2D requires lower <= upper, so limits entered as 30 and -30 are put in order.
  rj->SetLimits(std::min(lo, hi), std::max(lo, hi));
  rj->EnableLimit(j->useLimits_);
  rj->EnableMotor(j->useMotor_);
  rj->SetMotorSpeed(j->motor_.motorSpeed * DEG2RAD);
  rj->SetMaxMotorTorque(j->motor_.maxMotorTorque);
  // Sleeping bodies would not react to a changed motor or limit.
  rj->GetBodyA()->SetAwake(true);
  rj->GetBodyB()->SetAwake(true);
}

void PhysicsWorld::ProcessJoints() {
  for (HingeJoint2D* j : joints_) {
    JointState& s = *j->state_;
    if (!s.dirty) continue;
    if (s.joint) {
      world_->DestroyJoint(s.joint);
      s.joint = nullptr;
    }
    Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
    // Skipping leaves dirty set, so the joint is tried again each step until its bodies exist.
    if (!own || !own->state_->body) continue;
    Rigidbody2D* other = j->connectedBody_.Get();
    // A missing connected body means wait; only a joint that names none is pinned to the ground
    // body.
    if (j->hasConnectedBody_ && (!other || !other->state_->body)) continue;
    if (other == own) continue;
    b2Body* bB = own->state_->body;
    b2Body* bA = other ? other->state_->body : Ground();
    Vec2 worldAnchor = j->transform().TransformPoint(j->anchor_);
    Vec2 worldConnected;
    if (j->autoConfigure_) {
      worldConnected = worldAnchor;
      j->connectedAnchor_ = other ? other->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
    } else {
      worldConnected = other ? other->transform().TransformPoint(j->connectedAnchor_) : j->connectedAnchor_;
    }
    b2RevoluteJointDef d;
    d.bodyA = bA;
    d.bodyB = bB;
    // Anchors go through world space and the Box2D body, not the transform, because the
    // transform's local space includes scale.
    d.localAnchorA = bA->GetLocalPoint(ToB2(worldConnected));
    d.localAnchorB = bB->GetLocalPoint(ToB2(worldAnchor));
    // The current relative angle becomes zero, so limits are measured from the pose at the time
    // the joint is created.
    d.referenceAngle = bB->GetAngle() - bA->GetAngle();
    d.collideConnected = j->enableCollision_;
    s.joint = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&d));
    s.dirty = false;
    UpdateJointLive(j);
  }
}

}  // namespace engine::detail
