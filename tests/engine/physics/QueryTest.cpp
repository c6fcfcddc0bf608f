// Ray casts, line casts and overlap queries: masks, triggers, rays that start
// inside colliders, and the shapes of polygon, edge and chain colliders.
#include "PhysicsFixture.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace {
using namespace engine;
using bqtest::PhysicsTest;

// The fixture creates wall, zone and crate in that order, and overlap queries are expected to
// report in creation order, while ray hits come nearest first, which gives zone, wall, crate. Keep
// both orders in mind when adding an object here.
class QueryTest : public PhysicsTest {
 protected:
  // A box's near face lies half its width before its centre, and all three are 1 wide. The zone
  // therefore begins at x = 1.5, the wall at 3.5 and the crate at 5.5, which are the distances the
  // tests expect.
  void SetUp() override {
    PhysicsTest::SetUp();
    // Along +x from the origin: a wall on layer 3 at x = 4, a trigger at x = 2, a crate on layer 5 at x = 6.
    wall = Box("wall", {4, 0}, {1, 4}, RigidbodyType2D::Static, true);
    wall->SetLayer(3);
    zone = Box("zone", {2, 0}, {1, 4}, RigidbodyType2D::Static, true, true);
    crate = Box("crate", {6, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    crate->SetLayer(5);
  }
  GameObject *wall = nullptr, *zone = nullptr, *crate = nullptr;
};

TEST_F(QueryTest, RaycastFindsTheNearestMatchingCollider) {
  // A null hit means the ray must find nothing, and the value of at is then not read.
  struct Case { const char* name; uint32_t mask; QueryTriggers triggers; float distance; const char* hit; float at; };
  // "too short" stops at 5, half a unit before the crate's face at 5.5, and the mask hides the
  // wall it passes through. "default mask" shows that layer 3 is among the default raycast layers.
  const Case cases[] = {
      {"everything", LayerMask::Everything(), QueryTriggers::UseGlobal, INFINITY, "zone", 1.5f},
      {"triggers ignored", LayerMask::Everything(), QueryTriggers::Ignore, INFINITY, "wall", 3.5f},
      {"mask skips the wall", LayerMask::Bit(5), QueryTriggers::UseGlobal, INFINITY, "crate", 5.5f},
      {"too short", LayerMask::Bit(5), QueryTriggers::UseGlobal, 5.f, nullptr, 0},
      {"default mask", LayerMask::DefaultRaycastLayers(), QueryTriggers::Ignore, 10.f, "wall", 3.5f},
  };
  for (const Case& c : cases) {
    // The ray starts at the origin along a unit vector, so the hit distance and the x of the hit
    // point are the same number and share one expected value.
    RaycastHit2D h = Physics2D::Raycast({0, 0}, {1, 0}, c.distance, c.mask, c.triggers);
    if (!c.hit) {
      EXPECT_FALSE(h) << c.name;
      continue;
    }
    ASSERT_TRUE(h) << c.name;
    EXPECT_EQ(h.collider->gameObject()->name(), c.hit) << c.name;
    EXPECT_NEAR(h.distance, c.at, 1e-4f) << c.name;
    EXPECT_NEAR(h.point.x, c.at, 1e-4f) << c.name;
    EXPECT_NEAR(h.normal.x, -1.f, 1e-4f) << c.name;
  }
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::Bit(5)).rigidbody, Body(crate));
  // The global switch decides only for calls that leave the trigger argument at its default. The
  // explicit Collide further down still has to find the zone while the switch is off.
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject(), wall) << "global trigger setting";
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, INFINITY, LayerMask::Everything(), QueryTriggers::Collide)
                .collider->gameObject(),
            zone);
}

TEST_F(QueryTest, RaycastAllAndLinecastsListEachColliderOnceNearestFirst) {
  auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject(), zone);
  EXPECT_EQ(all[1].collider->gameObject(), wall);
  EXPECT_EQ(all[2].collider->gameObject(), crate);
  // A ray given no distance is measured against a length of 5000, so a hit 5.5 away has the
  // fraction 5.5 / 5000 = 0.0011.
  EXPECT_NEAR(all[2].fraction, 5.5f / 5000.f, 1e-6f);

  // The buffer is smaller than the three possible hits: the call returns the number written, 2,
  // and keeps the nearest ones, zone and wall.
  RaycastHit2D buf[2];
  EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, buf), 2);
  EXPECT_EQ(buf[1].collider->gameObject(), wall);

  // The segment ends at 1.4, just before the zone's face at 1.5.
  EXPECT_FALSE(Physics2D::Linecast({0, 0}, {1.4f, 0}));
  RaycastHit2D l = Physics2D::Linecast({0, 0}, {5, 0}, LayerMask::Everything(), QueryTriggers::Ignore);
  ASSERT_TRUE(l);
  // For a line cast the fraction is relative to the segment's own length: 3.5 of 5 is 0.7.
  EXPECT_NEAR(l.fraction, 3.5f / 5.f, 1e-5f);
  EXPECT_EQ(Physics2D::LinecastAll({7, 0}, {0, 0}).size(), 3u) << "either direction";
}

TEST_F(QueryTest, RayStartingInsideAColliderHitsItAtOnce) {
  // The wall covers x from 3.5 to 4.5 and y from -2 to 2, so this origin lies inside it. Such a
  // hit has distance 0 and, having no entry face, a normal pointing against the ray: (0, 1) gives
  // (0, -1).
  RaycastHit2D h = Physics2D::Raycast({4, 0}, {0, 1});
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider->gameObject(), wall);
  EXPECT_EQ(h.distance, 0.f);
  EXPECT_EQ(h.normal, (Vec2{0, -1}));
  // With the setting off, the collider around the origin is passed over. Upwards there is nothing
  // else to hit, while along +x the crate is next.
  Physics2D::SetQueriesStartInColliders(false);
  EXPECT_FALSE(Physics2D::Raycast({4, 0}, {0, 1}));
  EXPECT_EQ(Physics2D::Raycast({4, 0}, {1, 0}).collider->gameObject(), crate) << "the wall is left, not entered";
}

TEST_F(QueryTest, OverlapsByShapeMaskAndTriggers) {
  struct Case { const char* name; std::vector<Collider2D*> got; std::vector<GameObject*> want; };
  // The circle spans x from 1.8 to 4.2 and misses the crate at 5.5. The flat box spans 1.5 to 6.5
  // and meets all three, but turned by 90 degrees it is only 0.5 wide, 3.75 to 4.25, and stays
  // within the wall.
  Case cases[] = {
      {"circle", Physics2D::OverlapCircleAll({3, 0}, 1.2f), {wall, zone}},
      {"circle, no triggers", Physics2D::OverlapCircleAll({3, 0}, 1.2f, LayerMask::Everything(), QueryTriggers::Ignore), {wall}},
      {"box", Physics2D::OverlapBoxAll({4, 0}, {5, 0.5f}, 0), {wall, zone, crate}},
      {"turned box", Physics2D::OverlapBoxAll({4, 0}, {5, 0.5f}, 90), {wall}},
      {"box, mask", Physics2D::OverlapBoxAll({4, 0}, {5, 0.5f}, 0, LayerMask::Bit(5)), {crate}},
      {"point", Physics2D::OverlapPointAll({6.2f, 0.2f}), {crate}},
      {"point outside", Physics2D::OverlapPointAll({6.6f, 0.2f}), {}},
  };
  for (auto& c : cases) {
    std::vector<GameObject*> got;
    for (Collider2D* col : c.got) got.push_back(col->gameObject());
    // Only the expected list is sorted, by collider index. The table can then name objects freely,
    // while the comparison still checks the order in which the query returned them.
    std::sort(c.want.begin(), c.want.end(), [](GameObject* a, GameObject* b) {
      return a->GetComponent<Collider2D>()->GetId().index < b->GetComponent<Collider2D>()->GetId().index;
    });
    EXPECT_EQ(got, c.want) << c.name;
  }
  // The circle covers all three colliders, so a buffer of one shows which is kept when space runs
  // out.
  Collider2D* buf[1];
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({3, 0}, 5, buf), 1);
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 5), buf[0]) << "the first in creation order";
  EXPECT_EQ(buf[0]->gameObject(), wall);
  // Queries see a transform moved by code before any step.
  crate->transform().SetPosition({20, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({20, 0})->gameObject(), crate);
}

TEST_F(QueryTest, ConcavePolygonIsSolidOnlyInsideItsOutline) {
  // An L: the notch at the top right is empty.
  GameObject* g = GameObject::Create("L");
  auto* poly = g->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  // The corner at (1, 1) is concave, so no single convex piece can cover the L.
  EXPECT_GE(poly->pieceCount(), 2);
  struct Case { Vec2 p; bool inside; };
  // The first three points lie in the corner, the foot and the upright of the L. The notch point
  // (1.5, 1.5) is inside the bounding box but outside the outline, so a test against the bounds
  // alone would fail here.
  for (Case c : {Case{{0.5f, 0.5f}, true}, Case{{1.5f, 0.5f}, true}, Case{{0.5f, 1.5f}, true},
                 Case{{1.5f, 1.5f}, false}, Case{{2.5f, 0.5f}, false}})
    EXPECT_EQ(poly->OverlapPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
  // Clockwise input and a star-like outline work as well.
  poly->SetPoints({{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}});
  EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
  Bounds2D b = poly->bounds();
  EXPECT_EQ(b.min(), (Vec2{0, 0}));
  EXPECT_EQ(b.max(), (Vec2{2, 2}));
}

TEST_F(QueryTest, EdgesAndChainsAreSolidFromBothSides) {
  for (bool reversed : {false, true}) {
    // Each round starts from an empty world, so the line and boxes of the round before take no
    // part. From here on the test uses only objects it creates itself.
    Engine::ResetForTests();
    GameObject* g = GameObject::Create("line");
    auto* edge = g->AddComponent<EdgeCollider2D>();
    std::vector<Vec2> pts{{-5, 0}, {0, 0.2f}, {5, 0}};
    // Reversing the points swaps the left and right side of every segment, which would let a body
    // through if the edge were solid from one side only.
    if (reversed) std::reverse(pts.begin(), pts.end());
    edge->SetPoints(pts);
    GameObject* above = Box("above", {-2, 2}, {0.5f, 0.5f});
    GameObject* below = Box("below", {2, -2}, {0.5f, 0.5f});
    Body(below)->SetGravityScale(-1);  // falls up into the line
    Steps(100);
    EXPECT_GT(above->transform().position().y, 0) << reversed;
    EXPECT_LT(below->transform().position().y, 0) << reversed;
    // At x = 1 and x = -1 the line is at y = 0.16, so one ray meets it from above and the other
    // from below.
    EXPECT_TRUE(Physics2D::Raycast({1, 5}, {0, -1}, 10, LayerMask::Everything()));
    EXPECT_TRUE(Physics2D::Raycast({-1, -5}, {0, 1}, 10, LayerMask::Everything()));
  }
  // A closed chain: a body inside stays inside, one outside stays outside.
  Engine::ResetForTests();
  GameObject* cave = GameObject::Create("cave");
  cave->AddComponent<ChainCollider2D>()->SetPoints({{-3, -3}, {3, -3}, {3, 3}, {-3, 3}});
  GameObject* in = Box("in", {0, 0}, {0.5f, 0.5f});
  GameObject* out = Box("out", {0, 5}, {0.5f, 0.5f});
  Steps(100);
  // The boxes are 0.5 high, so they rest 0.25 above what carries them: the floor at -3 gives -2.75
  // and the outer side of the top at 3 gives 3.25.
  EXPECT_NEAR(in->transform().position().y, -2.75f, 0.02f);
  EXPECT_NEAR(out->transform().position().y, 3.25f, 0.02f);
}

}  // namespace

namespace {
using namespace engine;

struct CountingSink final : DebugDrawSink {
  int segments = 0, polygons = 0, circles = 0;
  void DrawSegment(Vec2, Vec2, Color) override { ++segments; }
  // Only outlines with four corners count, which is what a box collider gives.
  void DrawPolygon(std::span<const Vec2> pts, Color) override { polygons += pts.size() == 4; }
  void DrawCircle(Vec2, float, Color) override { ++circles; }
};

TEST_F(QueryTest, DebugDrawShowsEveryShapeInWorldSpace) {
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<CircleCollider2D>();
  GameObject* line = GameObject::Create("line");
  line->AddComponent<EdgeCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 1}});
  CountingSink sink;
  // The sink is called directly, so this works while the global debug drawing flag is still off,
  // as checked below.
  Physics2D::DebugDraw(sink);
  EXPECT_EQ(sink.polygons, 3) << "wall, zone, crate";
  EXPECT_EQ(sink.circles, 1);
  EXPECT_GE(sink.segments, 1 + 2) << "the circle's radius line and the edge's segments";
  EXPECT_FALSE(Physics2D::debugDrawEnabled());
  Physics2D::SetDebugDrawEnabled(true);
  EXPECT_TRUE(Physics2D::debugDrawEnabled());
}

}  // namespace
