#pragma once
// The orthographic camera: its transform's position is the centre of the
// view, `orthographicSize` is half the view's height in world units. Screen
// coordinates are pixels with the origin at the top-left and y down.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::Rgb(0x78BEEB);

  float OrthographicSize() const { return orthographicSize; }
  void SetOrthographicSize(float s) { orthographicSize = s; }
  /// Width over height of the output.
  static float aspect();
  /// The camera tagged "MainCamera", else the first enabled camera (in the
  /// order they were enabled); may be null. Read from the list of enabled
  /// cameras, so it is cheap enough to call every frame.
  static Camera* main();

  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  /// Screen pixels per world unit at the current output size.
  float PixelsPerUnit() const;
  /// World to screen, including any shake.
  Affine ViewMatrix() const;
  /// The default view when the scene has no camera (size 5 at the origin).
  static Affine DefaultView();

  /// Offset of a running shake (world units), added by CameraShake.
  Vec2 shakeOffset{};

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
};

/// Shakes the camera on the same object without moving its transform, so game
/// code that reads the camera position is not disturbed.
class CameraShake : public Component {
 public:
  float decay = 1;            // how quickly the strength fades over the duration (0: constant)
  bool useUnscaledTime = false;

  /// Shakes for `duration` seconds with `magnitude` world units; a stronger
  /// shake replaces a weaker running one.
  void Shake(float duration, float magnitude);
  bool IsShaking() const { return remaining_ > 0; }
  void Stop();

  /// Every frame after Update: moves the shake offset.
  void LateUpdate() override;
  void OnDisable() override { Stop(); }

 private:
  float remaining_ = 0, duration_ = 0, magnitude_ = 0;
  uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
