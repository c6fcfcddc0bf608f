#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// Terrain: a polyline or (with loop) a closed outline, solid from both sides,
/// with smooth seams. Use it for ground polygons so a ball rolls over joins.
class ChainCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  bool loop() const { return loop_; }
  void SetLoop(bool l);

 protected:
  void BuildShape(ShapeBuilder& b) const override;

 private:
  std::vector<Vec2> points_;
  bool loop_ = true;
};

}  // namespace engine
