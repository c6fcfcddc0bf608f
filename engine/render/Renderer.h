#pragma once
// Base of everything drawn in the world: sprites, shapes, lines, texts,
// particles, the ball's skeleton stand-in. It carries the sorting layer and
// order and a colour (tint and alpha); the render pass draws enabled
// renderers of active objects back to front.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

/// What a renderer needs to draw itself this frame.
struct RenderContext {
  DrawList& list;
  Affine view;          // world -> screen
  Affine model;         // this object's (interpolated) local -> world
  float pixelsPerUnit;  // screen pixels per world unit
  Affine ToScreen() const { return view * model; }
};

class Renderer : public Component {
 public:
  ~Renderer() override;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Color color = Color::White();

  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  int sortingLayerID() const;
  void SetSortingLayerName(const std::string& n) { sortingLayerName = n; }

  /// Draws into the frame's list; called by the render pass.
  virtual void Draw(RenderContext& ctx) = 0;

  /// When enabled: joins the render pass.
  void OnEnable() override;
  /// When disabled: leaves it.
  void OnDisable() override;
  uint64_t drawSequence() const { return sequence_; }

 private:
  uint64_t sequence_ = 0;
};

}  // namespace engine
