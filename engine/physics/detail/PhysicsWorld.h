#pragma once
// Internal: the Box2D world behind Physics2D and the physics components. Not
// for game code (it exposes Box2D types).
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {

struct ColliderState {
  uint32_t serial = 0;             // creation order: the tie-break of every ordering
  bool registered = false;         // enabled and known to the world
  b2Body* body = nullptr;          // where the fixtures live
  b2Body* ownBody = nullptr;       // the static body of a collider without a Rigidbody2D
  Rigidbody2D* rb = nullptr;       // attached body, if any
  std::vector<b2Fixture*> fixtures;
  uint64_t syncedVersion = 0;      // transform HierarchyVersion when last synced
  // Pose relative to the body and scale the fixtures were built with.
  Vec2 relPos;
  float relRot = 0;
  Vec2 scale{1, 1};
};

struct BodyState {
  b2Body* body = nullptr;
  uint64_t syncedVersion = 0;
  std::vector<Collider2D*> colliders;
  bool hasMoveTarget = false, hasRotTarget = false;
  Vec2 moveTarget;
  float rotTarget = 0;
  b2Vec2 savedVelocity;
  float savedAngular = 0;
  b2Vec2 preVelocity;   // velocity at the start of the step (relative velocity of contacts)
  b2Vec2 frozenPos;
  int depth = 0;
};

struct JointState {
  b2RevoluteJoint* joint = nullptr;
  bool dirty = true;
  bool registered = false;
};

class PhysicsWorld final : public Subsystem {
 public:
  /// The one world; registers itself with the engine on first use.
  static PhysicsWorld& Get();

  void OnFixedStep() override;
  /// Tests start from the default gravity and layer matrix.
  void OnReset() override { ResetSettings(); }

  // components
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void RebuildCollider(Collider2D* c);
  void RefilterCollider(Collider2D* c);
  void UpdateMaterial(Collider2D* c);
  void SetSensor(Collider2D* c, bool sensor);
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void ApplyMass(Rigidbody2D* rb);
  void AddJoint(HingeJoint2D* j);
  void RemoveJoint(HingeJoint2D* j);
  void UpdateJointLive(HingeJoint2D* j);
  void Forget(Collider2D* c);

  // Physics2D
  void Simulate(float dt);
  void SyncTransforms();
  Vec2 gravity() const { return gravity_; }
  void SetGravity(Vec2 g);
  bool ShouldLayersCollide(int a, int b) const { return (matrix_[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u; }
  uint32_t LayerMaskOf(int layer) const { return matrix_[static_cast<size_t>(layer & 31)]; }
  void SetLayerMaskOf(int layer, uint32_t mask);
  void ResetSettings();

  int Raycast(Vec2 origin, Vec2 dir, float distance, uint32_t mask, QueryTriggers t, bool all,
              std::vector<RaycastHit2D>& out);
  enum class OverlapKind { Circle, Box, Point };
  void Overlap(OverlapKind kind, Vec2 point, Vec2 size, float angleOrRadius, uint32_t mask, QueryTriggers t,
               std::vector<Collider2D*>& out);
  void DebugDraw(DebugDrawSink& sink);
  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  bool IsTouchingLayers(const Collider2D* a, uint32_t mask) const;
  bool ColliderOverlapPoint(const Collider2D* c, Vec2 p) const;
  Bounds2D ColliderBounds(const Collider2D* c) const;

  b2World* world() const { return world_.get(); }
  /// Whether a query with this mask and trigger option sees the fixture.
  bool Passes(const b2Fixture* f, uint32_t mask, QueryTriggers t) const;
  int bodyCount() const;
  int contactCount() const { return world_ ? world_->GetContactCount() : 0; }

  // settings read by the facade
  bool autoSync = true;
  /// Transform::ChangeCount() at the last full sync (a new body or collider resets it).
  uint64_t syncedChanges_ = ~0ull;
  bool hitTriggers = true;
  bool startInColliders = true;
  bool debugDraw = false;
  int velocityIterations = 8;
  int positionIterations = 3;

 private:
  PhysicsWorld();
  struct ContactFilter : b2ContactFilter {
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  };
  enum Kind : uint8_t { KIND_COLLISION = 0, KIND_TRIGGER = 1 };
  // A touching collider pair found in one step, lower serial first.
  struct Touch {
    uint32_t a, b;
    uint8_t kind;
    Collider2D* ca;
    Collider2D* cb;
    int pointStart, pointCount;
  };
  // A pair that touched in the last step; `entered` has bit 0 for side a and
  // bit 1 for side b once that side got its enter callback.
  struct Pair {
    uint32_t a, b;
    uint8_t kind;
    Collider2D* ca;
    Collider2D* cb;
    int pointStart, pointCount;
    uint8_t entered;
    bool alive;
    bool fresh;
  };
  static bool KeyLess(uint32_t a1, uint32_t b1, uint8_t k1, uint32_t a2, uint32_t b2, uint8_t k2) {
    if (a1 != a2) return a1 < a2;
    if (b1 != b2) return b1 < b2;
    return k1 < k2;
  }

  void EnsureWorld();
  void MaybeReleaseWorld();
  b2Body* Ground();
  Rigidbody2D* ResolveBody(Collider2D* c) const;
  void BuildFixtures(Collider2D* c);
  void DestroyFixtures(Collider2D* c);
  void DetachFromBody(Collider2D* c);
  void WakeAround(Collider2D* c);
  void ProcessJoints();
  void PreStep(float dt);
  void PostStep();
  void WriteBack();
  void KinematicPass();
  void GatherContacts();
  void MergeAndDeliver();
  void KillPairsOf(Collider2D* c);
  void AddRawTouch(Collider2D* ca, Collider2D* cb, bool trigger, const b2WorldManifold* wm, const b2Manifold* m,
                   bool flip);

  template <typename F> void SendToObject(GameObject* go, F&& f);
  template <typename F> void SendToSide(Collider2D* self, F&& f);
  void DeliverExit(const Pair& p, bool currentVelocity);
  void FlushPendingExits();
  void DeliverTrigger(Collider2D* self, Collider2D* other, int phase);
  void DeliverCollision(Collider2D* self, Collider2D* other, int phase, const Pair* pair, bool selfIsA,
                        bool useCurrentVelocity);

  std::unique_ptr<b2World> world_;
  ContactFilter filter_;
  b2Body* ground_ = nullptr;
  Vec2 gravity_{0, -9.81f};
  std::array<uint32_t, 32> matrix_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<HingeJoint2D*> joints_;

  std::vector<Touch> raw_, touches_;
  std::vector<ContactPoint2D> rawPoints_, points_, scratch_;
  std::vector<Pair> pairs_, nextPairs_, exits_, pendingExits_;
  std::vector<int> events_;
  std::vector<int> order_;
  std::vector<b2Fixture*> queryFixtures_;
  bool stepping_ = false;
  bool delivering_ = false;
  bool releasePending_ = false;
};

}  // namespace engine::detail
