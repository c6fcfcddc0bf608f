/*
 * Holds one process-wide generator that NextUInt advances and the other draws build on; InitState
 * restarts its sequence, so adding or reordering draws changes every later result for a seed.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
uint64_t g_state = 0x853c49e6748fea9bull;
uint64_t g_inc = 0xda3e39cb94b95bdbull;
uint64_t g_seed = 0;
}  // namespace

void Random::InitState(uint64_t seed) {
  g_seed = seed;
  g_state = 0;
  g_inc = (seed << 1u) | 1u;
  NextUInt();
  g_state += 0x853c49e6748fea9bull ^ seed;
  NextUInt();
}

uint64_t Random::seed() { return g_seed; }

uint32_t Random::NextUInt() {
  uint64_t old = g_state;
  g_state = old * 6364136223846793005ull + g_inc;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t Random::Below(uint32_t bound) {
  if (bound == 0) return 0;
  // For bound 10 this is 2^32 mod 10 = 6: draws 0 to 5 are rejected, leaving a count divisible by
  // 10.
  uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    uint32_t r = NextUInt();
    if (r >= threshold) return r % bound;
  }
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first because hi - lo can overflow int, as from -2000000000 to 2000000000.
  auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(Below(span)));
}

float Random::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace engine
