#pragma once
// A filled and/or outlined shape in local units: rectangle (optionally with
// rounded corners), circle, or any polygon. The colour (Renderer::color) is
// the fill; the outline has its own colour and width.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class ShapeType { Rectangle, Circle, Polygon };

class ShapeRenderer : public Renderer {
 public:
  ShapeType shape = ShapeType::Rectangle;
  Vec2 size{1, 1};                 // rectangle, centred on the object
  float cornerRadius = 0;          // rectangle
  float radius = 0.5f;             // circle
  std::vector<Vec2> points;        // polygon, local units
  bool filled = true;
  bool outlined = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 0.05f;      // local units

  /// The outline the shape draws, in local units.
  std::vector<Vec2> LocalOutline() const;
  /// The same into `pts` (cleared first), so a caller can keep its buffer.
  void LocalOutline(std::vector<Vec2>& pts) const;
  void Draw(RenderContext& ctx) override;
};

}  // namespace engine
