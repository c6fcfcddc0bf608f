/*
 * Builds a shape's outline in local units, maps it to the screen and hands the points to the draw
 * list for filling, stroking or both. Rectangles and circles are approximated by points on demand,
 * so changed fields show in the next draw.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

std::vector<Vec2> ShapeRenderer::LocalOutline() const {
  std::vector<Vec2> pts;
  LocalOutline(pts);
  return pts;
}

void ShapeRenderer::LocalOutline(std::vector<Vec2>& pts) const {
  pts.clear();
  switch (shape) {
    case ShapeType::Rectangle: {
      Vec2 h = size / 2;
      // Limiting the radius to half the shorter side keeps opposite corners from overlapping.
      float r = std::clamp(cornerRadius, 0.f, std::min(h.x, h.y));
      if (r <= 0) {
        pts.insert(pts.end(), {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
        return;
      }
      Vec2 centres[4] = {{h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}};
      for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= 8; ++i) {
          // Each corner sweeps 90 degrees in nine points, starting at the lower right: k = 1, i =
          // 4 gives 45 degrees, the middle of the upper right corner.
          float a = (-90.f + 90.f * k + 90.f * i / 8) * DEG2RAD;
          pts.push_back(centres[k] + Vec2{std::cos(a), std::sin(a)} * r);
        }
      return;
    }
    case ShapeType::Circle:
      for (int i = 0; i < 48; ++i) {
        float a = 2 * PI * i / 48;
        pts.push_back(Vec2{std::cos(a), std::sin(a)} * radius);
      }
      return;
    case ShapeType::Polygon: pts.assign(points.begin(), points.end()); return;
  }
}

void ShapeRenderer::Draw(RenderContext& ctx) {
  // Kept between draws: a frame draws hundreds of shapes, and none should allocate.
  static thread_local std::vector<Vec2> pts, screen;
  LocalOutline(pts);
  if (pts.size() < 3) return;
  Affine m = ctx.ToScreen();
  screen.clear();
  for (Vec2 p : pts) screen.push_back(m.Apply(p));
  if (filled && color.a > 0) {
    // Only a user-supplied polygon can be concave; the other outlines are convex.
    if (shape == ShapeType::Polygon) ctx.list.FillPolygon(screen, color);
    else ctx.list.FillConvex(screen, color);
  }
  if (outlined && outlineColor.a > 0 && outlineWidth > 0) {
    // The root of the determinant is the mean scale: stretching by 2 and 8 widens the line by 4.
    float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    ctx.list.StrokePolyline(screen, outlineWidth * scale, outlineColor, true);
  }
}

}  // namespace engine
