/*
 * Splits the outline into convex pieces once, when the points are set, and gives the shape builder
 * each stored piece shifted by the offset.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/detail/ConvexDecomposition.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D() { SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}); }

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  pieces_ = detail::DecomposeConvex(points_);
  ShapeChanged();
}

void PolygonCollider2D::BuildShape(ShapeBuilder& b) const {
  Vec2 o = offset();
  Vec2 tmp[8];
  for (auto& piece : pieces_) {
    // Keeps the copy within tmp; points past the eighth are not passed on.
    size_t n = std::min<size_t>(piece.size(), 8);
    for (size_t i = 0; i < n; ++i) tmp[i] = piece[i] + o;
    b.Polygon(std::span<const Vec2>(tmp, n));
  }
}

}  // namespace engine
