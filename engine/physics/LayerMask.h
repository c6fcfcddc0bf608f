#pragma once
// Layer masks (bit i = layer i) and the project's layer names.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t v) : value(v) {}
  constexpr operator uint32_t() const { return value; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

  static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
  static constexpr uint32_t Everything() { return 0xFFFFFFFFu; }
  static constexpr uint32_t IGNORE_RAYCAST_LAYER = 2;
  /// What queries hit when no mask is given: every layer but "Ignore Raycast".
  static constexpr uint32_t DefaultRaycastLayers() { return ~Bit(IGNORE_RAYCAST_LAYER); }

  /// Names a layer (0–31). Layers 0, 1, 2, 4 and 5 start with the usual built-in names.
  static void SetLayerName(int layer, std::string name);
  static const std::string& LayerToName(int layer);
  /// -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  /// Mask of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string> names);
};

}  // namespace engine
