/*
 * Keeps a box size non-negative and builds its corners counter-clockwise from the lower left, as
 * half sizes around the offset.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = {std::fabs(s.x), std::fabs(s.y)};
  ShapeChanged();
}

void BoxCollider2D::BuildShape(ShapeBuilder& b) const {
  Vec2 h = size_ * 0.5f, o = offset();
  // Size (2, 1) at offset (3, 0) spans x 2 to 4 and y -0.5 to 0.5.
  const Vec2 pts[4] = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
  b.Polygon(pts);
}

}  // namespace engine
