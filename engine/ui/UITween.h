#pragma once
// Tween shortcuts for UI widgets and the camera, on top of the generic
// getter/setter tweens. Each one targets the widget (Tween::KillTweensOf(widget)
// stops it) and dies with the widget's object.
//
//   UITween::Fade(*image, 0, 0.3f).SetUpdate(true);
//   UITween::FillAmount(*bar, 0.75f, 0.5f).SetEase(Ease::OutQuad);
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class Image;
class CanvasGroup;
class RectTransform;
class Camera;
class Renderer;

class UITween {
 public:
  static Tween Fade(Graphic& g, float endAlpha, float duration);
  static Tween Color(Graphic& g, engine::Color end, float duration);
  static Tween FillAmount(Image& img, float end, float duration);
  static Tween Fade(CanvasGroup& group, float endAlpha, float duration);
  static Tween AnchorPos(RectTransform& rt, Vec2 end, float duration);
  static Tween SizeDelta(RectTransform& rt, Vec2 end, float duration);
  /// World renderers (sprites, shapes, texts): alpha and colour.
  static Tween Fade(Renderer& r, float endAlpha, float duration);
  static Tween Color(Renderer& r, engine::Color end, float duration);
  /// The camera's orthographic size.
  static Tween OrthoSize(Camera& cam, float end, float duration);
};

}  // namespace engine
