#pragma once
// PlatformUtil: screen density helpers for the ad layer.
namespace game {

class PlatformUtil {
 public:
  /// Dots per inch divided by 160.
  static float GetDeviceScale() { return Dpi() / 160.f; }
  /// The density truncated to an integer.
  static int getDpi() { return static_cast<int>(Dpi()); }
  /// The density the platform reports (the backend sets it; 160 until then).
  static float Dpi() { return dpi_; }
  static void SetDpi(float dpi) { dpi_ = dpi > 0 ? dpi : 160.f; }

 private:
  static inline float dpi_ = 160.f;
};

}  // namespace game
