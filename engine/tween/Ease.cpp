/*
 * Maps a tween's progress t to an eased progress through one switch of closed formulas, with
 * helpers for the bounce and elastic curves. The In and InOut forms of those two are mirrored or
 * halved copies of their Out form. A name table in the enum's order serves both directions of the
 * conversion between an ease and its text.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstring>

#include "engine/core/Math.h"

namespace engine {
namespace {

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic with amplitude a (>= 1) and period p, as fractions of the whole tween.
float OutElastic(float t, float a, float p) {
  // The phase shift makes the sine term -1 at t = 0, so the curve starts at 0. asin needs 1 / a to
  // be at most 1, which is why callers must pass an amplitude of 1 or more.
  float s = p / (2 * PI) * std::asin(1 / a);
  return a * std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * PI) / p) + 1;
}
float InElastic(float t, float a, float p) { return 1 - OutElastic(1 - t, a, p); }

// ParseEase casts an index in this table straight to Ease, so the order must match the enum
// exactly.
constexpr const char* NAMES[] = {
    "Linear",   "InSine",   "OutSine",   "InOutSine",   "InQuad",    "OutQuad",    "InOutQuad",    "InCubic",
    "OutCubic", "InOutCubic", "InQuart", "OutQuart",    "InOutQuart", "InQuint",   "OutQuint",     "InOutQuint",
    "InExpo",   "OutExpo",  "InOutExpo", "InCirc",      "OutCirc",   "InOutCirc",  "InBack",       "OutBack",
    "InOutBack", "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce",
};
constexpr int EASE_COUNT = static_cast<int>(sizeof(NAMES) / sizeof(NAMES[0]));
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(EASE_COUNT == static_cast<int>(Ease::InOutBounce) + 1);

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
  if (!(t > 0)) return 0;  // also catches NaN
  // Some formulas miss their ends slightly: OutExpo at 1 would give 1 - 1/1024. The two early
  // returns make both ends exact.
  if (t >= 1) return 1;
  const float s = overshoot;
  // The back eases' default overshoot is not an elastic amplitude: elastic stays at 1 unless asked.
  const float amp = (overshoot == DEFAULT_OVERSHOOT || overshoot < 1) ? 1.f : overshoot;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * PI / 2);
    case Ease::OutSine: return std::sin(t * PI / 2);
    case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InQuart: return std::pow(t, 4.f);
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - std::pow(-2 * t + 2, 4.f) / 2;
    case Ease::InQuint: return std::pow(t, 5.f);
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2;
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      // Both halves give 0.5 at t = 0.5 whatever c is, so the curve stays joined for any
      // overshoot.
      float c = s * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                      : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic: return InElastic(t, amp, 0.3f);
    case Ease::OutElastic: return OutElastic(t, amp, 0.3f);
    case Ease::InOutElastic:
      return t < 0.5f ? InElastic(2 * t, amp, 0.45f) / 2 : (OutElastic(2 * t - 1, amp, 0.45f) + 1) / 2;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enum, which then behaves as Linear, the name EaseName
  // gives it.
  return t;
}

// The match is exact and case-sensitive; `out` is left untouched when the result is false.
bool ParseEase(const char* name, Ease& out) {
  if (!name) return false;
  for (int i = 0; i < EASE_COUNT; ++i)
    if (std::strcmp(NAMES[i], name) == 0) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

const char* EaseName(Ease ease) {
  int i = static_cast<int>(ease);
  return i >= 0 && i < EASE_COUNT ? NAMES[i] : "Linear";
}

}  // namespace engine
