#pragma once
// A polyline with a width that can change from start to end, a colour
// gradient and an optional soft glow under it (lasers, ropes, trails).
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec2> positions;
  bool useWorldSpace = true;  // false: positions are in the object's local space
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;  // world units
  Color startColor = Color::White(), endColor = Color::White();
  float glowWidth = 0;  // extra width of a translucent halo, world units (0: none)

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
  void SetPosition(int i, Vec2 p);
  Vec2 GetPosition(int i) const;
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColors(Color a, Color b) { startColor = a; endColor = b; }

  /// Multiplies start and end colours by Renderer::color.
  void Draw(RenderContext& ctx) override;
};

}  // namespace engine
