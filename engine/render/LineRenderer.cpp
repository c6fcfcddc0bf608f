/*
 * Draws a polyline by mapping its points to the screen and stroking them, with an optional wider,
 * fainter stroke beneath. Out-of-range indices are ignored on write and read as the zero vector.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

void LineRenderer::SetPosition(int i, Vec2 p) {
  if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

Vec2 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vec2{};
}

namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void LineRenderer::Draw(RenderContext& ctx) {
  if (positions.size() < 2 || color.a <= 0) return;
  Affine m = useWorldSpace ? ctx.view : ctx.ToScreen();
  std::vector<Vec2> s;
  s.reserve(positions.size());
  for (Vec2 p : positions) s.push_back(m.Apply(p));
  // The root of the determinant is the mean scale: 2 by 8 gives 4.
  float k = useWorldSpace ? ctx.pixelsPerUnit : std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  Color c0 = Mul(startColor, color), c1 = Mul(endColor, color);
  // Stroked first so the line covers its middle.
  if (glowWidth > 0) {
    Color g0 = c0, g1 = c1;
    g0.a *= 0.3f;
    g1.a *= 0.3f;
    ctx.list.StrokePolyline(s, (startWidth + glowWidth) * k, (endWidth + glowWidth) * k, g0, g1, loop);
  }
  ctx.list.StrokePolyline(s, startWidth * k, endWidth * k, c0, c1, loop);
}

}  // namespace engine
