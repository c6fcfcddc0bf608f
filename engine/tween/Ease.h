#pragma once
// Named easing curves. Every ease maps 0 to 0 and 1 to 1; back and elastic
// overshoot in between.
namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

/// The eased value at t (clamped to [0, 1]). `overshoot` shapes the back eases;
/// for the elastic ones a value above 1 (other than the default) is the amplitude.
float EvaluateEase(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT);
/// "OutBack" and the like; nullptr-safe lookup for data files. False if unknown.
bool ParseEase(const char* name, Ease& out);
const char* EaseName(Ease ease);

}  // namespace engine
