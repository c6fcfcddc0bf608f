#pragma once
// The game's single seeded random source (PCG32). Same seed, same draws, on
// every platform: no standard-library distributions are involved.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static uint64_t seed();
  /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  static float value();
  static uint32_t NextUInt();
  /// Uniform in [0, bound) without modulo bias; 0 when bound is 0.
  static uint32_t Below(uint32_t bound);
};

}  // namespace engine
