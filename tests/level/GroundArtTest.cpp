// Terrain drawn in tiles: the body covers exactly the outline (concave ones
// too, collinear runs and all), every piece samples inside its tile, and the
// lip runs along the tops only.
#include <cmath>
#include <vector>

#include "TestSupport.h"
#include "engine/core/GameObject.h"
#include "level/GroundArt.h"

namespace {

using engine::Vec2;

float Area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vec2::Cross(p[j], p[i]);
  return std::fabs(a) / 2;
}

class GroundArtTest : public bqtest::EngineTest {};

TEST_F(GroundArtTest, TheBodyCoversTheOutlineAndTheLipRunsAlongTheTops) {
  struct Case {
    const char* what;
    std::vector<Vec2> outline;
    bool closed;
    float body, lip;  // area; length in x of the tops
  };
  std::vector<Vec2> steps = {{0, -3}, {8, -3}, {11, -2}, {14, -2}, {17, -3}, {20, -3}, {22.5f, -2.2f},
                             {24, -2.2f}, {24, -7}, {0, -7}};
  std::vector<Vec2> landing = {{32, -2.2f}, {36, -2.2f}, {36, -3}, {44, -3}, {44, -7}, {32, -7}};
  std::vector<Vec2> clockwise(landing.rbegin(), landing.rend());
  const Case cases[] = {
      {"a box", {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}, true, 8, 4},
      {"hills and a ramp", steps, true, Area(steps), 24},
      {"a step down with straight runs", landing, true, Area(landing), 12},
      {"the same, wound the other way", clockwise, true, Area(landing), 12},
      {"an open line: a band below it", {{0, 0}, {3, -0.5f}, {6, 0}}, false, 6 * 1.2f, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* art = engine::GameObject::Create("Ground")->AddComponent<game::GroundArt>();
    art->SetOutline(c.outline, c.closed);
    EXPECT_NEAR(art->BodyArea(), c.body, 1e-2f);
    EXPECT_NEAR(art->LipLength(), c.lip, 1e-3f);
    EXPECT_TRUE(art->TexturesInside());
  }
}

}  // namespace
