#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::detail {
namespace {

constexpr float MAX_RAY_LENGTH = 5000.f;  // "infinite" casts stop here
constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

float MaxAbs(Vec2 s) { return std::max(std::fabs(s.x), std::fabs(s.y)); }

}  // namespace

// ------------------------------------------------------------------ lifetime

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components may be released during static destruction.
  static PhysicsWorld* w = [] {
    auto* p = new PhysicsWorld();
    World::Get().AddSubsystem(p);
    return p;
  }();
  return *w;
}

PhysicsWorld::PhysicsWorld() {
  order = -100;  // physics runs before other fixed-step subsystems
  matrix_.fill(ALL_LAYERS);
  raw_.reserve(256);
  touches_.reserve(256);
  rawPoints_.reserve(512);
  points_.reserve(512);
  scratch_.reserve(16);
  pairs_.reserve(256);
  nextPairs_.reserve(256);
  exits_.reserve(64);
  pendingExits_.reserve(64);
  events_.reserve(256);
  order_.reserve(256);
  queryFixtures_.reserve(64);
}

void PhysicsWorld::EnsureWorld() {
  if (world_) return;
  world_ = std::make_unique<b2World>(ToB2(gravity_));
  world_->SetContactFilter(&filter_);
  world_->SetAllowSleeping(true);
  ground_ = nullptr;
}

// A fresh Box2D world for every scene keeps runs bit-identical: Box2D's
// internal ordering depends on its allocation history.
void PhysicsWorld::MaybeReleaseWorld() {
  if (!world_ || !bodies_.empty() || !colliders_.empty()) return;
  if (stepping_ || delivering_) {
    releasePending_ = true;
    return;
  }
  for (HingeJoint2D* j : joints_) {
    j->state_->joint = nullptr;  // died with the world
    j->state_->dirty = true;
  }
  pairs_.clear();
  ground_ = nullptr;
  world_.reset();
  releasePending_ = false;
}

b2Body* PhysicsWorld::Ground() {
  EnsureWorld();
  if (!ground_) {
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
  }
  return ground_;
}

int PhysicsWorld::bodyCount() const {
  if (!world_) return 0;
  return world_->GetBodyCount() - (ground_ ? 1 : 0);
}

void PhysicsWorld::ResetSettings() {
  SetGravity({0, -9.81f});
  matrix_.fill(ALL_LAYERS);
  for (Collider2D* c : colliders_) RefilterCollider(c);
  autoSync = true;
  hitTriggers = true;
  startInColliders = true;
  debugDraw = false;
  velocityIterations = 8;
  positionIterations = 3;
}

void PhysicsWorld::SetGravity(Vec2 g) {
  gravity_ = g;
  if (!world_) return;
  world_->SetGravity(ToB2(g));
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsWorld::SetLayerMaskOf(int layer, uint32_t mask) {
  layer &= 31;
  for (int other = 0; other < 32; ++other) {
    bool on = (mask >> other) & 1u;
    auto set = [&](int a, int b) {
      if (on) matrix_[static_cast<size_t>(a)] |= 1u << b;
      else matrix_[static_cast<size_t>(a)] &= ~(1u << b);
    };
    set(layer, other);
    set(other, layer);
  }
  for (Collider2D* c : colliders_) RefilterCollider(c);
}

bool PhysicsWorld::ContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return true;
  return PhysicsWorld::Get().ShouldLayersCollide(ca->gameObject()->layer(), cb->gameObject()->layer());
}

// ---------------------------------------------------------------- colliders

Rigidbody2D* PhysicsWorld::ResolveBody(Collider2D* c) const {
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
  DestroyFixtures(c);
  DetachFromBody(c);
  if (s.ownBody) {
    world_->DestroyBody(s.ownBody);
    s.ownBody = nullptr;
  }
  s.body = nullptr;
  s.registered = false;
  std::erase(colliders_, c);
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
  Rigidbody2D* rb = s.rb;
  s.rb = nullptr;
  if (rb->state_->body) ApplyMass(rb);
}

void PhysicsWorld::RebuildCollider(Collider2D* c) {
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
    def_.userData.pointer = reinterpret_cast<uintptr_t>(c);
  }
  b2Vec2 ToBody(Vec2 local) const { return ToB2(Rotate(t_.TransformPoint(local) - bodyPos_, -bodyRot_)); }

  void Circle(Vec2 center, float radius) override {
    float r = radius * MaxAbs(scale_);
    if (!(r > b2_linearSlop * 0.5f)) return;
    b2CircleShape s;
    s.m_p = ToBody(center);
    s.m_radius = r;
    Add(&s);
  }
  void Polygon(std::span<const Vec2> points) override {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return;
    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    for (Vec2 p : points) {
      b2Vec2 q = ToBody(p);
      bool dup = false;
      for (int i = 0; i < n; ++i) dup = dup || b2DistanceSquared(v[i], q) < 0.5f * b2_linearSlop * 0.5f * b2_linearSlop;
      if (!dup) v[n++] = q;
    }
    if (n < 3) return;
    float area = 0;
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
      if (pts_.empty() || b2DistanceSquared(pts_.back(), q) > b2_linearSlop * b2_linearSlop) pts_.push_back(q);
    }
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

// Collects a collider's world-space bounds from its shape.
class BoundsBuilder final : public Collider2D::ShapeBuilder {
 public:
  explicit BoundsBuilder(const Transform& t) : t_(t), scale_(t.lossyScale()) {}
  void Circle(Vec2 center, float radius) override {
    Vec2 c = t_.TransformPoint(center);
    float r = radius * MaxAbs(scale_);
    Add({c.x - r, c.y - r});
    Add({c.x + r, c.y + r});
  }
  void Polygon(std::span<const Vec2> points) override {
    for (Vec2 p : points) Add(t_.TransformPoint(p));
  }
  void Chain(std::span<const Vec2> points, bool) override { Polygon(points); }
  bool any = false;
  Vec2 lo, hi;

 private:
  void Add(Vec2 p) {
    if (!any) lo = hi = p, any = true;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const Transform& t_;
  Vec2 scale_;
};

}  // namespace

void PhysicsWorld::BuildFixtures(Collider2D* c) {
  ColliderState& s = *c->state_;
  DestroyFixtures(c);
  Rigidbody2D* rb = ResolveBody(c);
  if (rb != s.rb) DetachFromBody(c);
  Transform& t = c->transform();
  const Transform* bodyT = &t;
  if (rb) {
    if (s.ownBody) {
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
  if (rb) ApplyMass(rb);
  WakeAround(c);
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
    f->SetDensity(c->density());
  }
  if (s.body)
    for (b2ContactEdge* e = s.body->GetContactList(); e; e = e->next) {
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
    if (ResolveBody(c) == rb && c->state_->rb != rb) BuildFixtures(c);
  }
  ApplyMass(rb);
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
    JointState& js = *j->state_;
    if (js.joint && (js.joint->GetBodyA() == body || js.joint->GetBodyB() == body)) {
      world_->DestroyJoint(js.joint);
      js.joint = nullptr;
      js.dirty = true;
    }
  }
  std::vector<Collider2D*> attached = std::move(s.colliders);
  s.colliders.clear();
  for (Collider2D* c : attached) {
    c->state_->fixtures.clear();  // destroyed with the body below
    c->state_->body = nullptr;
    c->state_->rb = nullptr;
  }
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

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
  b2Body* b = rb->state_->body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  if (rb->useAutoMass_) return;
  b2MassData md;
  b->GetMassData(&md);
  float target = std::max(rb->mass_, 1e-4f);
  if (md.mass > 0 && !rb->state_->colliders.empty()) {
    float cc = b2Dot(md.center, md.center);
    float ic = (md.I - md.mass * cc) * (target / md.mass);
    md.I = ic + target * cc;
  } else {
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
  if (s.joint && world_) world_->DestroyJoint(s.joint);
  s.joint = nullptr;
  s.registered = false;
  std::erase(joints_, j);
}

void PhysicsWorld::UpdateJointLive(HingeJoint2D* j) {
  b2RevoluteJoint* rj = j->state_->joint;
  if (!rj) return;
  float lo = j->limits_.min * DEG2RAD, hi = j->limits_.max * DEG2RAD;
  rj->SetLimits(std::min(lo, hi), std::max(lo, hi));
  rj->EnableLimit(j->useLimits_);
  rj->EnableMotor(j->useMotor_);
  rj->SetMotorSpeed(j->motor_.motorSpeed * DEG2RAD);
  rj->SetMaxMotorTorque(j->motor_.maxMotorTorque);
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
    if (!own || !own->state_->body) continue;
    Rigidbody2D* other = j->connectedBody_.Get();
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
    d.localAnchorA = bA->GetLocalPoint(ToB2(worldConnected));
    d.localAnchorB = bB->GetLocalPoint(ToB2(worldAnchor));
    d.referenceAngle = bB->GetAngle() - bA->GetAngle();
    d.collideConnected = j->enableCollision_;
    s.joint = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&d));
    s.dirty = false;
    UpdateJointLive(j);
  }
}

// ------------------------------------------------------------------ stepping

void PhysicsWorld::OnFixedStep() { Simulate(Time::fixedDeltaTime()); }

void PhysicsWorld::SyncTransforms() {
  if (!world_) return;
  for (Rigidbody2D* rb : bodies_) {
    BodyState& s = *rb->state_;
    Transform& t = rb->transform();
    uint64_t hv = t.HierarchyVersion();
    if (hv == s.syncedVersion) continue;
    s.syncedVersion = hv;
    Vec2 p = t.position();
    float r = t.rotation();
    s.body->SetTransform(ToB2(p), r * DEG2RAD);
    if (s.body->GetType() != b2_staticBody) s.body->SetAwake(true);
    else
      for (Collider2D* c : s.colliders) WakeAround(c);
    rb->prevPos_ = rb->curPos_ = p;
    rb->prevRot_ = rb->curRot_ = r;
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    ColliderState& s = *c->state_;
    Transform& t = c->transform();
    uint64_t hv = t.HierarchyVersion();
    if (hv == s.syncedVersion) continue;
    s.syncedVersion = hv;
    const Transform* bodyT = s.rb ? &s.rb->transform() : &t;
    if (s.ownBody) {
      s.ownBody->SetTransform(ToB2(t.position()), t.rotation() * DEG2RAD);
      WakeAround(c);
    }
    Vec2 scale = t.lossyScale();
    bool rebuild = std::fabs(scale.x - s.scale.x) > 1e-6f || std::fabs(scale.y - s.scale.y) > 1e-6f;
    if (!rebuild && s.rb && bodyT != &t) {
      Vec2 rel = Rotate(t.position() - bodyT->position(), -bodyT->rotation());
      float rr = t.rotation() - bodyT->rotation();
      rebuild = (rel - s.relPos).SqrLength() > 1e-10f || std::fabs(rr - s.relRot) > 1e-4f;
    }
    if (rebuild) BuildFixtures(c);
  }
}

void PhysicsWorld::PreStep(float dt) {
  for (Rigidbody2D* rb : bodies_) {
    BodyState& s = *rb->state_;
    b2Body* b = s.body;
    b2Vec2 p = b->GetPosition();
    rb->prevPos_ = FromB2(p);
    rb->prevRot_ = b->GetAngle() * RAD2DEG;
    s.preVelocity = b->GetLinearVelocity();
    if (!b->IsEnabled()) continue;
    if (s.hasMoveTarget && dt > 0 && b->GetType() != b2_staticBody) {
      s.savedVelocity = b->GetLinearVelocity();
      b->SetLinearVelocity((1.f / dt) * (ToB2(s.moveTarget) - p));
      b->SetAwake(true);
    }
    if (s.hasRotTarget && dt > 0 && b->GetType() != b2_staticBody) {
      s.savedAngular = b->GetAngularVelocity();
      b->SetAngularVelocity((s.rotTarget * DEG2RAD - b->GetAngle()) / dt);
      b->SetAwake(true);
    }
    if (rb->constraints_ & RigidbodyConstraints2D::FreezePosition) {
      b2Vec2 v = b->GetLinearVelocity();
      if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
      if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
      b->SetLinearVelocity(v);
      s.frozenPos = p;
    }
  }
}

void PhysicsWorld::PostStep() {
  for (Rigidbody2D* rb : bodies_) {
    BodyState& s = *rb->state_;
    b2Body* b = s.body;
    if (!b->IsEnabled()) {
      s.hasMoveTarget = s.hasRotTarget = false;
      continue;
    }
    bool kinematic = b->GetType() == b2_kinematicBody;
    if (s.hasMoveTarget || s.hasRotTarget) {
      b2Vec2 p = b->GetPosition();
      float a = b->GetAngle();
      if (kinematic) {
        if (s.hasMoveTarget) p = ToB2(s.moveTarget);
        if (s.hasRotTarget) a = s.rotTarget * DEG2RAD;
        b->SetTransform(p, a);
      }
      if (s.hasMoveTarget) b->SetLinearVelocity(s.savedVelocity);
      if (s.hasRotTarget) b->SetAngularVelocity(s.savedAngular);
      s.hasMoveTarget = s.hasRotTarget = false;
    }
    if (rb->constraints_ & RigidbodyConstraints2D::FreezePosition) {
      // Box2D has no positional locks: hold the frozen axes where they were.
      b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
      if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) p.x = s.frozenPos.x, v.x = 0;
      if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) p.y = s.frozenPos.y, v.y = 0;
      if (p.x != b->GetPosition().x || p.y != b->GetPosition().y) b->SetTransform(p, b->GetAngle());
      b->SetLinearVelocity(v);
    }
  }
}

void PhysicsWorld::WriteBack() {
  // Parents first, so a child's world pose is set against its parent's new one.
  order_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    int d = 0;
    for (Transform* t = bodies_[i]->transform().parent(); t; t = t->parent()) ++d;
    bodies_[i]->state_->depth = d;
    order_.push_back(static_cast<int>(i));
  }
  std::sort(order_.begin(), order_.end(), [&](int x, int y) {
    int dx = bodies_[static_cast<size_t>(x)]->state_->depth, dy = bodies_[static_cast<size_t>(y)]->state_->depth;
    return dx != dy ? dx < dy : x < y;
  });
  for (int i : order_) {
    Rigidbody2D* rb = bodies_[static_cast<size_t>(i)];
    b2Body* b = rb->state_->body;
    Vec2 p = FromB2(b->GetPosition());
    float r = b->GetAngle() * RAD2DEG;
    rb->curPos_ = p;
    rb->curRot_ = r;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    if (p == rb->prevPos_ && r == rb->prevRot_) continue;
    Transform& t = rb->transform();
    t.SetPosition(p);
    t.SetRotation(r);
  }
  for (Rigidbody2D* rb : bodies_) rb->state_->syncedVersion = rb->transform().HierarchyVersion();
  for (Collider2D* c : colliders_)
    if (c->state_->rb) c->state_->syncedVersion = c->transform().HierarchyVersion();
}

void PhysicsWorld::Simulate(float dt) {
  if (stepping_ || delivering_) {
    Log::Error("Physics2D::Simulate called from inside a physics callback; ignored");
    return;
  }
  if (!world_) return;
  SyncTransforms();
  ProcessJoints();
  PreStep(dt);
  raw_.clear();
  rawPoints_.clear();
  KinematicPass();
  stepping_ = true;
  // Pair up proxies moved or refiltered since the last step now, so their
  // contacts are touching in this step instead of the next.
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
  if (dt > 0) world_->Step(dt, velocityIterations, positionIterations);
  stepping_ = false;
  PostStep();
  WriteBack();
  GatherContacts();
  MergeAndDeliver();
  if (releasePending_) MaybeReleaseWorld();
}

// ----------------------------------------------------------------- contacts

void PhysicsWorld::AddRawTouch(Collider2D* ca, Collider2D* cb, bool trigger, const b2WorldManifold* wm,
                               const b2Manifold* m, bool flip) {
  // Store lower serial first; normals point from a to b.
  bool swap = ca->state_->serial > cb->state_->serial;
  if (swap) std::swap(ca, cb);
  Touch t{ca->state_->serial, cb->state_->serial, static_cast<uint8_t>(trigger ? KIND_TRIGGER : KIND_COLLISION),
          ca, cb, static_cast<int>(rawPoints_.size()), 0};
  if (!trigger && wm && m) {
    float sign = (swap != flip) ? -1.f : 1.f;
    for (int i = 0; i < m->pointCount; ++i) {
      ContactPoint2D p;
      p.point = FromB2(wm->points[i]);
      p.normal = FromB2(wm->normal) * sign;
      p.separation = wm->separations[i];
      p.normalImpulse = m->points[i].normalImpulse;
      p.tangentImpulse = m->points[i].tangentImpulse;
      rawPoints_.push_back(p);
    }
    t.pointCount = m->pointCount;
  }
  raw_.push_back(t);
}

namespace {

// Contact manifold between two shape children, as a Box2D contact would make it.
// Returns false for pairs Box2D does not collide (edge against edge).
bool Collide(const b2Shape* sa, int ia, const b2Transform& xa, const b2Shape* sb, int ib, const b2Transform& xb,
             b2Manifold& m, bool& flipped) {
  flipped = false;
  auto ta = sa->GetType(), tb = sb->GetType();
  auto rank = [](b2Shape::Type t) { return t == b2Shape::e_chain || t == b2Shape::e_edge ? 0 : t == b2Shape::e_polygon ? 1 : 2; };
  if (rank(ta) > rank(tb)) {
    std::swap(sa, sb), std::swap(ia, ib), std::swap(ta, tb);
    flipped = true;
  }
  const b2Transform& A = flipped ? xb : xa;
  const b2Transform& B = flipped ? xa : xb;
  b2EdgeShape edge;
  const b2EdgeShape* e = nullptr;
  if (ta == b2Shape::e_chain) {
    static_cast<const b2ChainShape*>(sa)->GetChildEdge(&edge, ia);
    e = &edge;
  } else if (ta == b2Shape::e_edge) {
    e = static_cast<const b2EdgeShape*>(sa);
  }
  m.pointCount = 0;
  if (e) {
    if (tb == b2Shape::e_circle) b2CollideEdgeAndCircle(&m, e, A, static_cast<const b2CircleShape*>(sb), B);
    else if (tb == b2Shape::e_polygon) b2CollideEdgeAndPolygon(&m, e, A, static_cast<const b2PolygonShape*>(sb), B);
    else return false;
  } else if (ta == b2Shape::e_polygon) {
    if (tb == b2Shape::e_polygon) b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), A, static_cast<const b2PolygonShape*>(sb), B);
    else b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), A, static_cast<const b2CircleShape*>(sb), B);
  } else {
    b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), A, static_cast<const b2CircleShape*>(sb), B);
  }
  return true;
}

struct AabbCollector final : b2QueryCallback {
  std::vector<b2Fixture*>* out;
  bool ReportFixture(b2Fixture* f) override {
    if (std::find(out->begin(), out->end(), f) == out->end()) out->push_back(f);
    return true;
  }
};

}  // namespace

// Box2D makes no contacts unless one body is dynamic. Kinematic bodies still
// report triggers against static and kinematic colliders (and, with
// useFullKinematicContacts, collisions), so look for those overlaps here.
void PhysicsWorld::KinematicPass() {
  AabbCollector cb;
  cb.out = &queryFixtures_;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->state_->body;
    if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    for (Collider2D* c : rb->state_->colliders) {
      int layer = c->gameObject()->layer();
      for (b2Fixture* f : c->state_->fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
          queryFixtures_.clear();
          b2AABB box = f->GetAABB(child);
          world_->QueryAABB(&cb, box);
          for (b2Fixture* g : queryFixtures_) {
            b2Body* ob = g->GetBody();
            if (ob == body || ob->GetType() == b2_dynamicBody || !ob->IsEnabled()) continue;
            Collider2D* oc = ColliderOf(g);
            if (!oc || oc == c) continue;
            if (ob->GetType() == b2_kinematicBody && oc->state_->serial < c->state_->serial) continue;  // found from its side
            bool trigger = c->isTrigger() || oc->isTrigger();
            Rigidbody2D* orb = oc->state_->rb;
            bool full = rb->fullKinematicContacts_ || (orb && orb->fullKinematicContacts_);
            if (!trigger && !full) continue;
            if (!ShouldLayersCollide(layer, oc->gameObject()->layer())) continue;
            const b2Shape* os = g->GetShape();
            for (int oi = 0; oi < os->GetChildCount(); ++oi) {
              if (!b2TestOverlap(box, g->GetAABB(oi))) continue;
              if (trigger) {
                if (!b2TestOverlap(shape, child, os, oi, body->GetTransform(), ob->GetTransform())) continue;
                AddRawTouch(c, oc, true, nullptr, nullptr, false);
                break;
              }
              b2Manifold m;
              bool flipped;
              if (!Collide(shape, child, body->GetTransform(), os, oi, ob->GetTransform(), m, flipped)) continue;
              if (m.pointCount == 0) continue;
              b2WorldManifold wm;
              const b2Transform& xa = flipped ? ob->GetTransform() : body->GetTransform();
              const b2Transform& xb = flipped ? body->GetTransform() : ob->GetTransform();
              wm.Initialize(&m, xa, flipped ? os->m_radius : shape->m_radius, xb, flipped ? shape->m_radius : os->m_radius);
              AddRawTouch(c, oc, false, &wm, &m, flipped);
            }
          }
        }
      }
    }
  }
}

void PhysicsWorld::GatherContacts() {
  for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
    if (!k->IsTouching()) continue;
    b2Fixture* fa = k->GetFixtureA();
    b2Fixture* fb = k->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) continue;
    bool trigger = fa->IsSensor() || fb->IsSensor();
    if (trigger) {
      AddRawTouch(ca, cb, true, nullptr, nullptr, false);
    } else {
      b2WorldManifold wm;
      k->GetWorldManifold(&wm);
      AddRawTouch(ca, cb, false, &wm, k->GetManifold(), false);
    }
  }
  std::sort(raw_.begin(), raw_.end(), [](const Touch& x, const Touch& y) {
    if (x.a != y.a || x.b != y.b || x.kind != y.kind) return KeyLess(x.a, x.b, x.kind, y.a, y.b, y.kind);
    return x.pointStart < y.pointStart;
  });
  touches_.clear();
  points_.clear();
  for (const Touch& r : raw_) {
    if (touches_.empty() || touches_.back().a != r.a || touches_.back().b != r.b || touches_.back().kind != r.kind) {
      touches_.push_back(r);
      touches_.back().pointStart = static_cast<int>(points_.size());
      touches_.back().pointCount = 0;
    }
    for (int i = 0; i < r.pointCount; ++i) points_.push_back(rawPoints_[static_cast<size_t>(r.pointStart + i)]);
    touches_.back().pointCount += r.pointCount;
  }
}

void PhysicsWorld::DeliverExit(const Pair& p, bool currentVelocity) {
  if (p.kind == KIND_TRIGGER) {
    if (p.entered & 1) DeliverTrigger(p.ca, p.cb, 2);
    if (p.entered & 2) DeliverTrigger(p.cb, p.ca, 2);
  } else {
    if (p.entered & 1) DeliverCollision(p.ca, p.cb, 2, nullptr, true, currentVelocity);
    if (p.entered & 2) DeliverCollision(p.cb, p.ca, 2, nullptr, false, currentVelocity);
  }
}

// Exits for a collider that leaves the world now, while both sides still exist.
// During a delivery they wait until the callback in progress has reached every
// component, so no component hears an exit before its enter.
void PhysicsWorld::KillPairsOf(Collider2D* c) {
  for (size_t i = 0; i < pairs_.size(); ++i) {
    if (!pairs_[i].alive || (pairs_[i].ca != c && pairs_[i].cb != c)) continue;
    pairs_[i].alive = false;
    Pair p = pairs_[i];
    if (delivering_) pendingExits_.push_back(p);
    else DeliverExit(p, true);
  }
}

void PhysicsWorld::FlushPendingExits() {
  for (size_t i = 0; i < pendingExits_.size(); ++i) {
    Pair p = pendingExits_[i];
    DeliverExit(p, true);
  }
  pendingExits_.clear();
}

template <typename F> void PhysicsWorld::SendToObject(GameObject* go, F&& f) {
  size_t n = go->components().size();
  for (size_t i = 0; i < n && i < go->components().size(); ++i) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    Component* comp = go->components()[i].get();
    if (comp->enabled() && !comp->isActiveAndEnabled()) continue;  // being destroyed
    f(comp);
  }
}

template <typename F> void PhysicsWorld::SendToSide(Collider2D* self, F&& f) {
  GameObject* go = self->gameObject();
  Rigidbody2D* rb = self->state_->rb;
  GameObject* rbObject = rb ? rb->gameObject() : nullptr;
  SendToObject(go, f);
  if (rbObject && rbObject != go) SendToObject(rbObject, f);
}

// phase: 0 enter, 1 stay, 2 exit
void PhysicsWorld::DeliverTrigger(Collider2D* self, Collider2D* other, int phase) {
  SendToSide(
      self,
      [&](Component* comp) {
        if (phase == 0) comp->OnTriggerEnter2D(*other);
        else if (phase == 1) comp->OnTriggerStay2D(*other);
        else comp->OnTriggerExit2D(*other);
      });
}

void PhysicsWorld::DeliverCollision(Collider2D* self, Collider2D* other, int phase, const Pair* pair, bool selfIsA,
                                    bool useCurrentVelocity) {
  Collision2D col;
  col.collider = other;
  col.gameObject = other->gameObject();
  col.transform = &other->transform();
  col.rigidbody = other->state_->rb;
  col.otherCollider = self;
  col.otherRigidbody = self->state_->rb;
  auto vel = [&](Rigidbody2D* rb) -> Vec2 {
    if (!rb || !rb->state_->body) return {};
    return FromB2(useCurrentVelocity ? rb->state_->body->GetLinearVelocity() : rb->state_->preVelocity);
  };
  col.relativeVelocity = vel(col.rigidbody) - vel(col.otherRigidbody);
  size_t start = scratch_.size();
  if (pair && phase != 2) {
    for (int i = 0; i < pair->pointCount; ++i) {
      ContactPoint2D p = points_[static_cast<size_t>(pair->pointStart + i)];
      if (selfIsA) p.normal = -p.normal;  // stored normals point from a to b
      scratch_.push_back(p);
    }
  }
  col.contacts = std::span<const ContactPoint2D>(scratch_.data() + start, scratch_.size() - start);
  SendToSide(
      self,
      [&](Component* comp) {
        if (phase == 0) comp->OnCollisionEnter2D(col);
        else if (phase == 1) comp->OnCollisionStay2D(col);
        else comp->OnCollisionExit2D(col);
      });
  scratch_.resize(start);
}

void PhysicsWorld::MergeAndDeliver() {
  nextPairs_.clear();
  exits_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < touches_.size()) {
    if (i < pairs_.size() && !pairs_[i].alive) {
      ++i;
      continue;
    }
    bool takeOld = j >= touches_.size() ||
                   (i < pairs_.size() && KeyLess(pairs_[i].a, pairs_[i].b, pairs_[i].kind, touches_[j].a,
                                                 touches_[j].b, touches_[j].kind));
    bool same = !takeOld && i < pairs_.size() && pairs_[i].a == touches_[j].a && pairs_[i].b == touches_[j].b &&
                pairs_[i].kind == touches_[j].kind;
    if (takeOld) {
      exits_.push_back(pairs_[i++]);
    } else {
      const Touch& t = touches_[j++];
      Pair p{t.a, t.b, t.kind, t.ca, t.cb, t.pointStart, t.pointCount, 0, true, true};
      if (same) {
        p.entered = pairs_[i++].entered;
        p.fresh = false;
      }
      nextPairs_.push_back(p);
    }
  }
  std::swap(pairs_, nextPairs_);

  delivering_ = true;
  scratch_.clear();
  // Exits first, so leaving one zone and entering the next in a step reads in that order.
  for (size_t k = 0; k < exits_.size(); ++k) {
    Pair p = exits_[k];
    DeliverExit(p, false);
    FlushPendingExits();
  }
  // Pairs are not added or removed while delivering (only marked dead), so indices hold.
  for (size_t k = 0; k < pairs_.size(); ++k) {
    for (int side = 0; side < 2; ++side) {
      Pair& p = pairs_[k];
      if (!p.alive) break;
      uint8_t bit = static_cast<uint8_t>(1u << side);
      int phase;
      if (p.fresh && !(p.entered & bit)) {
        phase = 0;
        p.entered |= bit;
      } else if (p.entered & bit) {
        phase = 1;
      } else {
        continue;
      }
      Collider2D* self = side == 0 ? p.ca : p.cb;
      Collider2D* other = side == 0 ? p.cb : p.ca;
      if (p.kind == KIND_TRIGGER) DeliverTrigger(self, other, phase);
      else DeliverCollision(self, other, phase, &pairs_[k], side == 0, false);
      FlushPendingExits();
    }
  }
  delivering_ = false;
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
  for (const Pair& p : pairs_)
    if (p.alive && ((p.ca == a && p.cb == b) || (p.ca == b && p.cb == a))) return true;
  return false;
}

bool PhysicsWorld::IsTouchingLayers(const Collider2D* a, uint32_t mask) const {
  for (const Pair& p : pairs_) {
    if (!p.alive) continue;
    const Collider2D* other = p.ca == a ? p.cb : p.cb == a ? p.ca : nullptr;
    if (other && LayerMask(mask).Contains(other->gameObject()->layer())) return true;
  }
  return false;
}

// ------------------------------------------------------------------ queries

bool PhysicsWorld::Passes(const b2Fixture* f, uint32_t mask, QueryTriggers t) const {
  Collider2D* c = ColliderOf(f);
  if (!c || !f->GetBody()->IsEnabled()) return false;
  if (!LayerMask(mask).Contains(c->gameObject()->layer())) return false;
  bool triggers = t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && hitTriggers);
  return triggers || !f->IsSensor();
}

namespace {
struct RayCollector final : b2RayCastCallback {
  const PhysicsWorld* world;
  uint32_t mask;
  QueryTriggers triggers;
  bool all;
  float length;
  std::vector<RaycastHit2D>* out;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!world->Passes(f, mask, triggers)) return -1;
    RaycastHit2D h;
    h.collider = ColliderOf(f);
    h.point = FromB2(point);
    h.normal = FromB2(normal);
    h.distance = fraction * length;
    out->push_back(h);
    return all ? 1.f : fraction;
  }
};
}  // namespace

int PhysicsWorld::Raycast(Vec2 origin, Vec2 dir, float distance, uint32_t mask, QueryTriggers t, bool all,
                          std::vector<RaycastHit2D>& out) {
  out.clear();
  if (!world_) return 0;
  if (autoSync) SyncTransforms();
  Vec2 d = dir.Normalized();
  if (d == Vec2{} || !(distance >= 0)) return 0;
  float len = std::isfinite(distance) ? distance : MAX_RAY_LENGTH;
  auto passes = [&](const b2Fixture* f) { return Passes(f, mask, t); };
  if (startInColliders) {
    AabbCollector ac;
    queryFixtures_.clear();
    ac.out = &queryFixtures_;
    b2AABB box;
    box.lowerBound = ToB2(origin) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(origin) + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&ac, box);
    for (b2Fixture* f : queryFixtures_) {
      if (!passes(f) || !f->TestPoint(ToB2(origin))) continue;
      RaycastHit2D h;
      h.collider = ColliderOf(f);
      h.point = origin;
      h.normal = -d;
      h.distance = 0;
      out.push_back(h);
    }
  }
  if (len > 0) {
    RayCollector rc;
    rc.world = this;
    rc.mask = mask;
    rc.triggers = t;
    rc.all = all;
    rc.length = len;
    rc.out = &out;
    world_->RayCast(&rc, ToB2(origin), ToB2(origin + d * len));
  }
  // One hit per collider (the nearest), nearest first, ties in creation order.
  std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->state_->serial < b.collider->state_->serial;
  });
  size_t w = 0;
  for (size_t r = 0; r < out.size(); ++r) {
    bool seen = false;
    for (size_t k = 0; k < w && !seen; ++k) seen = out[k].collider == out[r].collider;
    if (!seen) out[w++] = out[r];
  }
  out.resize(w);
  if (!all && out.size() > 1) out.resize(1);
  for (auto& h : out) {
    h.fraction = len > 0 ? h.distance / len : 0;
    h.rigidbody = h.collider->attachedRigidbody();
    h.transform = &h.collider->transform();
  }
  return static_cast<int>(out.size());
}

void PhysicsWorld::Overlap(OverlapKind kind, Vec2 point, Vec2 size, float angleOrRadius, uint32_t mask,
                           QueryTriggers t, std::vector<Collider2D*>& out) {
  out.clear();
  if (!world_) return;
  if (autoSync) SyncTransforms();
  b2CircleShape circle;
  b2PolygonShape poly;
  const b2Shape* shape = nullptr;
  b2Transform xf;
  xf.SetIdentity();
  b2AABB box;
  if (kind == OverlapKind::Circle) {
    circle.m_p = ToB2(point);
    circle.m_radius = std::max(angleOrRadius, 0.f);
    shape = &circle;
    circle.ComputeAABB(&box, xf, 0);
  } else if (kind == OverlapKind::Box) {
    float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop), hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
    poly.SetAsBox(hx, hy, ToB2(point), angleOrRadius * DEG2RAD);
    poly.m_radius = 0;
    shape = &poly;
    poly.ComputeAABB(&box, xf, 0);
  } else {
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
  }
  AabbCollector ac;
  queryFixtures_.clear();
  ac.out = &queryFixtures_;
  world_->QueryAABB(&ac, box);
  for (b2Fixture* f : queryFixtures_) {
    if (!Passes(f, mask, t)) continue;
    Collider2D* c = ColliderOf(f);
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    bool hit = false;
    if (kind == OverlapKind::Point) {
      hit = f->TestPoint(ToB2(point));
    } else {
      const b2Shape* fs = f->GetShape();
      for (int child = 0; child < fs->GetChildCount() && !hit; ++child)
        hit = b2TestOverlap(box, f->GetAABB(child)) && b2TestOverlap(shape, 0, fs, child, xf, f->GetBody()->GetTransform());
    }
    if (hit) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->state_->serial < b->state_->serial; });
}

bool PhysicsWorld::ColliderOverlapPoint(const Collider2D* c, Vec2 p) const {
  for (b2Fixture* f : c->state_->fixtures)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

Bounds2D PhysicsWorld::ColliderBounds(const Collider2D* c) const {
  if (!c->state_->registered) return {};
  BoundsBuilder b(c->transform());
  c->BuildShape(b);
  if (!b.any) return {c->transform().position(), {}};
  return {(b.lo + b.hi) * 0.5f, b.hi - b.lo};
}

// --------------------------------------------------------------- debug draw

void PhysicsWorld::DebugDraw(DebugDrawSink& sink) {
  if (!world_) return;
  const Color trigger{1.f, 0.85f, 0.2f, 1}, statics{0.5f, 0.9f, 0.5f, 1}, kinematic{0.5f, 0.6f, 1.f, 1},
      dynamic{1.f, 0.6f, 0.6f, 1}, asleep{0.6f, 0.6f, 0.6f, 1}, joint{0.4f, 0.9f, 0.9f, 1}, contact{1.f, 0.2f, 0.2f, 1};
  Vec2 poly[b2_maxPolygonVertices];
  for (Collider2D* c : colliders_) {
    for (b2Fixture* f : c->state_->fixtures) {
      b2Body* b = f->GetBody();
      const b2Transform& xf = b->GetTransform();
      Color col = f->IsSensor() ? trigger
                  : b->GetType() == b2_staticBody ? statics
                  : b->GetType() == b2_kinematicBody ? kinematic
                  : b->IsAwake() ? dynamic : asleep;
      const b2Shape* s = f->GetShape();
      switch (s->GetType()) {
        case b2Shape::e_circle: {
          auto* cs = static_cast<const b2CircleShape*>(s);
          Vec2 center = FromB2(b2Mul(xf, cs->m_p));
          sink.DrawCircle(center, cs->m_radius, col);
          sink.DrawSegment(center, center + FromB2(b2Mul(xf.q, b2Vec2(cs->m_radius, 0))), col);
          break;
        }
        case b2Shape::e_polygon: {
          auto* ps = static_cast<const b2PolygonShape*>(s);
          for (int i = 0; i < ps->m_count; ++i) poly[i] = FromB2(b2Mul(xf, ps->m_vertices[i]));
          sink.DrawPolygon(std::span<const Vec2>(poly, static_cast<size_t>(ps->m_count)), col);
          break;
        }
        case b2Shape::e_chain: {
          auto* ch = static_cast<const b2ChainShape*>(s);
          for (int i = 0; i + 1 < ch->m_count; ++i)
            sink.DrawSegment(FromB2(b2Mul(xf, ch->m_vertices[i])), FromB2(b2Mul(xf, ch->m_vertices[i + 1])), col);
          break;
        }
        case b2Shape::e_edge: {
          auto* e = static_cast<const b2EdgeShape*>(s);
          sink.DrawSegment(FromB2(b2Mul(xf, e->m_vertex1)), FromB2(b2Mul(xf, e->m_vertex2)), col);
          break;
        }
        default:
          break;
      }
    }
  }
  for (HingeJoint2D* j : joints_) {
    b2Joint* k = j->state_->joint;
    if (!k) continue;
    Vec2 a = FromB2(k->GetAnchorA()), b = FromB2(k->GetAnchorB());
    sink.DrawSegment(FromB2(k->GetBodyA()->GetPosition()), a, joint);
    sink.DrawSegment(a, b, joint);
    sink.DrawSegment(b, FromB2(k->GetBodyB()->GetPosition()), joint);
  }
  for (const Pair& p : pairs_) {
    if (!p.alive || p.kind != KIND_COLLISION) continue;
    for (int i = 0; i < p.pointCount && static_cast<size_t>(p.pointStart + i) < points_.size(); ++i) {
      const ContactPoint2D& cp = points_[static_cast<size_t>(p.pointStart + i)];
      sink.DrawSegment(cp.point, cp.point + cp.normal * 0.3f, contact);
    }
  }
}

}  // namespace engine::detail
