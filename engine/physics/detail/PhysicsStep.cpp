/*
 * Runs a physics step and turns its contacts into enter, stay and exit callbacks. Simulate pushes
 * moved transforms into Box2D, applies joints and move targets, steps, writes the poses back, then
 * gathers touches and delivers events. Touches and the pairs of the previous step are sorted by
 * the same key, so one merge pass finds what began, lasted or ended. Callbacks may remove
 * colliders: pairs are then marked dead instead of erased, and their exits wait in pendingExits_
 * until the current callback round is done.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsWorldShared.h"

namespace engine::detail {

// ------------------------------------------------------------------ stepping

void PhysicsWorld::OnFixedStep() { Simulate(Time::fixedDeltaTime()); }

void PhysicsWorld::SyncTransforms() {
  if (!world_) return;
  // Every query syncs first; most find that no transform moved since the last.
  uint64_t changes = Transform::ChangeCount();
  if (changes == syncedChanges_) return;
  syncedChanges_ = changes;
  for (Rigidbody2D* rb : bodies_) {
    BodyState& s = *rb->state_;
    Transform& t = rb->transform();
    uint64_t hv = t.HierarchyVersion();
    // The global count only says that something moved; the version tells whether this transform or
    // one above it did.
    if (hv == s.syncedVersion) continue;
    s.syncedVersion = hv;
    Vec2 p = t.position();
    float r = t.rotation();
    s.body->SetTransform(ToB2(p), r * DEG2RAD);
    // A moved dynamic or kinematic body wakes itself, while a static one has to wake its
    // neighbours at the new place.
    if (s.body->GetType() != b2_staticBody) s.body->SetAwake(true);
    else
      for (Collider2D* c : s.colliders) WakeAround(c);
    // Both stored poses jump together, so a teleport leaves no movement between them.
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
    // A collider with its own static body has no rigidbody to carry it, so its body is moved here.
    if (s.ownBody) {
      s.ownBody->SetTransform(ToB2(t.position()), t.rotation() * DEG2RAD);
      WakeAround(c);
    }
    Vec2 scale = t.lossyScale();
    // Scale is baked into the fixture points, so a change cannot be handled by moving the body.
    bool rebuild = std::fabs(scale.x - s.scale.x) > 1e-6f || std::fabs(scale.y - s.scale.y) > 1e-6f;
    // A child collider's fixtures sit at a fixed offset from the body. If both move by 5, the
    // offset is unchanged and nothing is rebuilt; if the child alone moves by 0.1, the squared
    // difference 0.01 exceeds the limit and it is. On the body's own object the offset is zero, so
    // the check is skipped.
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
    // Taken before move targets alter the velocity and before the solver removes the impact speed;
    // DeliverCollision reports relative velocity from it.
    s.preVelocity = b->GetLinearVelocity();
    if (!b->IsEnabled()) continue;
    if (s.hasMoveTarget && dt > 0 && b->GetType() != b2_staticBody) {
      // The velocity set below is only a means to reach the target, so the real one is kept for
      // PostStep to restore.
      s.savedVelocity = b->GetLinearVelocity();
      // The speed that covers the distance in exactly one step: from x = 1 to 2 with dt = 0.02 it
      // is 50. Travelling there, instead of jumping, lets the body push and hit things on the way.
      b->SetLinearVelocity((1.f / dt) * (ToB2(s.moveTarget) - p));
      b->SetAwake(true);
    }
    if (s.hasRotTarget && dt > 0 && b->GetType() != b2_staticBody) {
      s.savedAngular = b->GetAngularVelocity();
      // The difference is not wrapped, so going from 0 to 350 degrees turns 350 degrees forward,
      // not 10 back.
      b->SetAngularVelocity((s.rotTarget * DEG2RAD - b->GetAngle()) / dt);
      b->SetAwake(true);
    }
    // Comes after the move target, so a frozen axis wins over a requested move.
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
      // A disabled body does not move, and its targets are dropped instead of being kept for when
      // it is enabled again.
      s.hasMoveTarget = s.hasRotTarget = false;
      continue;
    }
    bool kinematic = b->GetType() == b2_kinematicBody;
    if (s.hasMoveTarget || s.hasRotTarget) {
      b2Vec2 p = b->GetPosition();
      float a = b->GetAngle();
      // Nothing blocks a kinematic body, so it is placed exactly on its target, removing rounding
      // and Box2D's limit on movement per step. A dynamic body keeps the place the solver gave it,
      // as it may have been stopped.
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
      // The solver can still push a body whose velocity was zeroed, so position and velocity are
      // both put back.
      if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) p.x = s.frozenPos.x, v.x = 0;
      if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) p.y = s.frozenPos.y, v.y = 0;
      // SetTransform also updates the broad phase, so it is skipped when nothing drifted.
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
    // Counts all ancestors, not just those with bodies; a parent has a smaller depth than its
    // child either way.
    for (Transform* t = bodies_[i]->transform().parent(); t; t = t->parent()) ++d;
    bodies_[i]->state_->depth = d;
    order_.push_back(static_cast<int>(i));
  }
  std::sort(order_.begin(), order_.end(), [&](int x, int y) {
    int dx = bodies_[static_cast<size_t>(x)]->state_->depth, dy = bodies_[static_cast<size_t>(y)]->state_->depth;
    // Equal depths fall back to registration order, which keeps the result repeatable.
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
    // PreStep stored the previous pose through the same conversions, so an exact comparison works.
    // Leaving a resting body's transform alone also keeps its version from changing.
    if (p == rb->prevPos_ && r == rb->prevRot_) continue;
    Transform& t = rb->transform();
    t.SetPosition(p);
    t.SetRotation(r);
  }
  // Done after all the writes, since moving a parent also changes its children's versions.
  // Otherwise the next SyncTransforms would take these writes for outside moves, teleport the
  // bodies and wake them.
  for (Rigidbody2D* rb : bodies_) rb->state_->syncedVersion = rb->transform().HierarchyVersion();
  // Colliders with a static body of their own are left out, so any move of theirs is still picked
  // up by the next sync.
  for (Collider2D* c : colliders_)
    if (c->state_->rb) c->state_->syncedVersion = c->transform().HierarchyVersion();
}

void PhysicsWorld::Simulate(float dt) {
  if (stepping_ || delivering_) {
    Log::Error("Physics2D::Simulate called from inside a physics callback; ignored");
    return;
  }
  if (!world_) return;
  // Moves and rebuilds come first, so joints take their anchors from current poses. Both come
  // before PreStep, which records the poses the step starts from.
  SyncTransforms();
  ProcessJoints();
  PreStep(dt);
  // Cleared here and not in GatherContacts, because KinematicPass adds its touches first and both
  // share these lists.
  raw_.clear();
  rawPoints_.clear();
  KinematicPass();
  stepping_ = true;
  // Pair up proxies moved or refiltered since the last step now, so their
  // contacts are touching in this step instead of the next.
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
  // With dt = 0 nothing moves, but contacts are still gathered and events delivered.
  if (dt > 0) world_->Step(dt, velocityIterations, positionIterations);
  stepping_ = false;
  PostStep();
  WriteBack();
  GatherContacts();
  MergeAndDeliver();
  // A release requested along the way is carried out here, when neither the step nor a callback is
  // using the world.
  if (releasePending_) MaybeReleaseWorld();
}

// ----------------------------------------------------------------- contacts

void PhysicsWorld::AddRawTouch(Collider2D* ca, Collider2D* cb, bool trigger, const b2WorldManifold* wm,
                               const b2Manifold* m, bool flip) {
  // Store lower serial first; normals point from a to b.
  bool swap = ca->state_->serial > cb->state_->serial;
  if (swap) std::swap(ca, cb);
  // The touch refers to its points by start index and count; a trigger keeps a count of 0.
  Touch t{ca->state_->serial, cb->state_->serial, static_cast<uint8_t>(trigger ? KIND_TRIGGER : KIND_COLLISION),
          ca, cb, static_cast<int>(rawPoints_.size()), 0};
  if (!trigger && wm && m) {
    // The normal is reversed when exactly one of the two swaps took place, and two swaps cancel
    // out. Serials 7 and 3 with flip false are swapped, so the normal is negated to point from 3
    // to 7.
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
  // Box2D's collide functions take their shapes in the order edge, polygon, circle. A circle
  // against a polygon is therefore swapped, and flipped tells the caller so.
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
    // A chain has to be tested one edge at a time; the edge is copied into a local that must live
    // until the collide call.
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
  // True only means the pair is supported. The shapes may still be apart, with pointCount at 0, so
  // the caller checks that too.
  return true;
}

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
            // Pairs with a dynamic body already have a Box2D contact, and reporting them here
            // would count them twice.
            if (ob == body || ob->GetType() == b2_dynamicBody || !ob->IsEnabled()) continue;
            Collider2D* oc = ColliderOf(g);
            if (!oc || oc == c) continue;
            if (ob->GetType() == b2_kinematicBody && oc->state_->serial < c->state_->serial) continue;  // found from its side
            bool trigger = c->isTrigger() || oc->isTrigger();
            Rigidbody2D* orb = oc->state_->rb;
            // One side asking for full contacts is enough.
            bool full = rb->fullKinematicContacts_ || (orb && orb->fullKinematicContacts_);
            if (!trigger && !full) continue;
            // An AABB query does not go through contact filtering, so the layer rules are applied
            // by hand.
            if (!ShouldLayersCollide(layer, oc->gameObject()->layer())) continue;
            const b2Shape* os = g->GetShape();
            for (int oi = 0; oi < os->GetChildCount(); ++oi) {
              if (!b2TestOverlap(box, g->GetAABB(oi))) continue;
              if (trigger) {
                if (!b2TestOverlap(shape, child, os, oi, body->GetTransform(), ob->GetTransform())) continue;
                AddRawTouch(c, oc, true, nullptr, nullptr, false);
                // One overlapping child settles this fixture. Other fixtures of the same two
                // colliders may add more touches, which GatherContacts merges.
                break;
              }
              b2Manifold m;
              bool flipped;
              if (!Collide(shape, child, body->GetTransform(), os, oi, ob->GetTransform(), m, flipped)) continue;
              if (m.pointCount == 0) continue;
              b2WorldManifold wm;
              // The manifold is expressed in the order Collide used, so transforms and radii must
              // be swapped to match, or the points land in the wrong place.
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
    // Box2D keeps a contact as soon as the bounding boxes overlap, so the shapes themselves may
    // still be apart.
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
      // Box2D's normal already points from fixture A to B, the order passed here, so no flip is
      // needed.
      AddRawTouch(ca, cb, false, &wm, k->GetManifold(), false);
    }
  }
  std::sort(raw_.begin(), raw_.end(), [](const Touch& x, const Touch& y) {
    if (x.a != y.a || x.b != y.b || x.kind != y.kind) return KeyLess(x.a, x.b, x.kind, y.a, y.b, y.kind);
    // Within a pair the points keep the order in which they were found.
    return x.pointStart < y.pointStart;
  });
  touches_.clear();
  points_.clear();
  // Several fixtures of the same two colliders yield several raw touches, now adjacent after the
  // sort. They become one touch with its points in a row: raw touches of 2 and 1 points for one
  // pair end as a single touch with a count of 3.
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

// Bit 1 of entered stands for ca and bit 2 for cb. A side that was not told of the enter is not
// told of the exit.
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
    // Marked dead before the callback, so a nested removal of either collider does not send the
    // exit twice. The copy stays valid whatever the callback does to pairs_.
    pairs_[i].alive = false;
    Pair p = pairs_[i];
    if (delivering_) pendingExits_.push_back(p);
    else DeliverExit(p, true);
  }
}

void PhysicsWorld::FlushPendingExits() {
  // An exit callback may remove more colliders and append here, so the loop goes by index, works
  // on a copy, and picks up the additions too.
  for (size_t i = 0; i < pendingExits_.size(); ++i) {
    Pair p = pendingExits_[i];
    DeliverExit(p, true);
  }
  pendingExits_.clear();
}

template <typename F> void PhysicsWorld::SendToObject(GameObject* go, F&& f) {
  // The count is fixed up front, so components added by a callback are not called in this round;
  // the second bound covers those it removes.
  size_t n = go->components().size();
  for (size_t i = 0; i < n && i < go->components().size(); ++i) {
    // Checked again for each component, since the previous one may have deactivated or destroyed
    // the object.
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    Component* comp = go->components()[i].get();
    // A component that is merely disabled passes this test and still gets the callback.
    if (comp->enabled() && !comp->isActiveAndEnabled()) continue;  // being destroyed
    f(comp);
  }
}

template <typename F> void PhysicsWorld::SendToSide(Collider2D* self, F&& f) {
  GameObject* go = self->gameObject();
  // Read before the first send, because a callback there may detach the collider from its body.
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
    // After a step the current velocity already includes the bounce, so step events use the one
    // from before it. Exits caused by a removal use the current one.
    return FromB2(useCurrentVelocity ? rb->state_->body->GetLinearVelocity() : rb->state_->preVelocity);
  };
  // Other minus self: moving at (3, 0) into something at rest gives (-3, 0).
  col.relativeVelocity = vel(col.rigidbody) - vel(col.otherRigidbody);
  // Contacts are appended behind whatever scratch_ already holds and cut off again at the end, so
  // a caller's part stays in place.
  size_t start = scratch_.size();
  if (pair && phase != 2) {
    for (int i = 0; i < pair->pointCount; ++i) {
      ContactPoint2D p = points_[static_cast<size_t>(pair->pointStart + i)];
      // Both sides thus see a normal that points towards themselves.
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
  // Walks the sorted old pairs and new touches side by side. With old (1,2), (1,5) and touches
  // (1,2), (3,4) of one kind, (1,2) is carried over, (1,5) becomes an exit and (3,4) a fresh pair.
  nextPairs_.clear();
  exits_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < touches_.size()) {
    // Its exit was sent or queued when it was killed. If the colliders touch again, they count as
    // a fresh pair and get a new enter.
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
        // Carries over which sides have heard the enter, which decides who gets stay and exit.
        p.entered = pairs_[i++].entered;
        p.fresh = false;
      }
      nextPairs_.push_back(p);
    }
  }
  // Swapped before any callback, so IsTouching already answers with this step's state inside them.
  std::swap(pairs_, nextPairs_);

  // From here KillPairsOf queues its exits, and a nested Simulate is refused.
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
      // Checked before each side, as the first side's callback may have removed a collider.
      if (!p.alive) break;
      uint8_t bit = static_cast<uint8_t>(1u << side);
      int phase;
      if (p.fresh && !(p.entered & bit)) {
        phase = 0;
        // Set before the callback runs: if that callback kills the pair, the queued exit still
        // includes this side.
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
      // Each side's callbacks are finished by now, so queued exits can go out before the next
      // enter or stay.
      FlushPendingExits();
    }
  }
  delivering_ = false;
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
  // Answers from the pairs of the last step, minus those killed since; colliders moved together
  // after it are not seen yet.
  for (const Pair& p : pairs_)
    if (p.alive && ((p.ca == a && p.cb == b) || (p.ca == b && p.cb == a))) return true;
  return false;
}

bool PhysicsWorld::IsTouchingLayers(const Collider2D* a, uint32_t mask) const {
  for (const Pair& p : pairs_) {
    if (!p.alive) continue;
    // Null when this collider is on neither side of the pair.
    const Collider2D* other = p.ca == a ? p.cb : p.cb == a ? p.ca : nullptr;
    if (other && LayerMask(mask).Contains(other->gameObject()->layer())) return true;
  }
  return false;
}

}  // namespace engine::detail
