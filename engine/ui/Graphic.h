#pragma once
// Base of everything a canvas draws (images, texts, the ball in menus). Its
// colour is a tint with alpha; a selectable on the same or a parent object
// multiplies its state colour in (pressed, disabled looks).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class RectTransform;

struct UIDrawContext {
  DrawList& list;
  Affine toScreen;    // local -> screen pixels
  float alpha = 1;    // canvas groups above
  float pixelScale = 1;  // screen pixels per local unit
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  /// Set by a Selectable to show its state; multiplied into `color`.
  Color stateTint = Color::White();

  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  RectTransform* rectTransform() const;
  /// The colour drawn: tint, state and canvas-group alpha.
  Color DrawColor(float groupAlpha) const;

  virtual void DrawGraphic(UIDrawContext& ctx) = 0;
  /// A local point (in the rect's space) hits this graphic.
  virtual bool HitLocal(Vec2 local) const;

  /// When created: ensures a RectTransform.
  void Awake() override;
};

}  // namespace engine
