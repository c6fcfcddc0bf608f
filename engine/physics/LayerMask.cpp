/*
 * Keeps one table of 32 layer names, built on first use, and converts between names, indices and
 * masks.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& LayerMask::LayerToName(int layer) {
  // Gives out-of-range layers an empty string that outlives the call, since a reference is
  // returned.
  static const std::string none;
  return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : none;
}

int LayerMask::NameToLayer(const std::string& name) {
  // Unnamed layers such as 3 hold empty strings, so an empty name would otherwise match one. For
  // duplicate names the lowest layer wins.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
  uint32_t m = 0;
  // An unknown name gives -1, for which Bit returns 0. "Water" and "UI" give 16 | 32 = 48.
  for (auto& n : names) m |= Bit(NameToLayer(n));
  return m;
}

}  // namespace engine
