#pragma once
// Tweens: a value moved from where it is to an end value over a duration, along
// an ease, driven once per frame by the engine (after LateUpdate, before
// drawing). A tween reads and writes through a getter/setter pair, so anything
// with a float, Vec2 or Color property can be tweened:
//
//   Tween::To([img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); }, 1.f, 0.5f)
//       .SetTarget(img).SetLink(img).SetEase(Ease::OutQuad);
//
// SetTarget gives a key for Tween::KillTweensOf(target); SetLink ties the tween to an
// engine object: once the object is destroyed the tween dies without touching
// it again. The Transform shortcuts below do both for you.
//
// Tweens run on scaled time (frozen at time scale 0) unless SetUpdate(true)
// puts them on real time. A Tween/Sequence value is a weak handle: copying it
// is cheap and using it after the tween ended does nothing.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;

enum class LoopType {
  Restart,      ///< every loop starts again from the start value
  Yoyo,         ///< every other loop plays backwards
  Incremental,  ///< every loop continues from where the last one ended
};

namespace detail {
struct TweenCore;
}

/// What tweens and sequences share. Setters return the handle for chaining.
template <typename Self>
class TweenBase {
 public:
  /// Default OutQuad for tweens, Linear for a sequence's own timeline.
  Self& SetEase(Ease ease, float overshoot = DEFAULT_OVERSHOOT);
  /// Waits this long (once, not per loop) before starting.
  Self& SetDelay(float seconds);
  /// Total loops; -1 loops forever (inside a sequence, -1 counts as 1).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// true: real (unscaled) time, so it plays while the time scale is 0.
  Self& SetUpdate(bool ignoreTimeScale);
  /// A key for Tween::KillTweensOf(target) and Tween::IsTweening(target).
  Self& SetTarget(const void* target);
  /// Dies, without touching anything, once this object is destroyed.
  Self& SetLink(const Object* owner);
  Self& SetLink(ObjectId owner);
  /// false keeps a finished tween alive for Restart (kill it yourself).
  Self& SetAutoKill(bool autoKill);
  /// Once, when the delay has passed and the start value was taken.
  Self& OnStart(std::function<void()> fn);
  /// After every update that changed the value.
  Self& OnUpdate(std::function<void()> fn);
  /// At the end of every loop.
  Self& OnStepComplete(std::function<void()> fn);
  /// Once, at the end of the last loop (never for infinite loops).
  Self& OnComplete(std::function<void()> fn);
  /// When killed (by Kill, by completion with auto-kill; not when its link died).
  Self& OnKill(std::function<void()> fn);

  /// Stops it; with complete = true it first jumps to the end (and calls OnComplete).
  void Kill(bool complete = false) const;
  /// Jumps to the end now (does nothing for infinite loops).
  void Complete() const;
  void Pause() const;
  void Play() const;
  /// Back to the start (before its delay) and playing.
  void Restart() const;

  /// Not killed yet (and its link, if any, still alive).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  /// Seconds played, delay included.
  float Elapsed() const;
  /// Seconds of one loop, or of all loops and the delay; -1 when infinite.
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;

  explicit operator bool() const { return IsActive(); }

 protected:
  TweenBase() = default;
  explicit TweenBase(std::shared_ptr<detail::TweenCore> core) : core_(core) {}
  std::shared_ptr<detail::TweenCore> Lock() const { return core_.lock(); }
  Self& self() { return static_cast<Self&>(*this); }
  std::weak_ptr<detail::TweenCore> core_;
  friend class Sequence;
};

class Tween : public TweenBase<Tween> {
 public:
  Tween() = default;

  // --- Generic tweens over a getter/setter pair ----------------------------
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
  /// A float from `from` to `to` handed to `onValue` (no property behind it).
  static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  /// Calls `fn` after `delay` seconds (scaled unless SetUpdate(true)).
  static Tween DelayedCall(float delay, std::function<void()> fn);

  // --- Transform shortcuts (target: the transform; link: its object) -------
  static Tween Move(Transform& t, Vec2 end, float duration);
  static Tween MoveX(Transform& t, float endX, float duration);
  static Tween MoveY(Transform& t, float endY, float duration);
  static Tween LocalMove(Transform& t, Vec2 end, float duration);
  static Tween LocalMoveX(Transform& t, float endX, float duration);
  static Tween LocalMoveY(Transform& t, float endY, float duration);
  static Tween Scale(Transform& t, Vec2 end, float duration);
  static Tween Scale(Transform& t, float end, float duration);
  /// World rotation in degrees, interpolated as a number (0 to 360 is a full turn).
  static Tween Rotate(Transform& t, float endDegrees, float duration);
  static Tween LocalRotate(Transform& t, float endDegrees, float duration);

  // --- Options of value tweens ---------------------------------------------
  /// Plays from the given end value to the current one; the value jumps to the
  /// given one at once.
  Tween& From();
  /// The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);

  // --- Every running tween -------------------------------------------------
  /// Kills the tweens and sequences with this target; returns how many.
  static int KillTweensOf(const void* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const void* target);
  /// Top-level tweens and sequences alive.
  static int ActiveCount();

 private:
  friend class Sequence;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenBase<Tween>(core) {}
};

/// Tweens and callbacks on one timeline. A tween added to a sequence is played
/// by it (its own SetUpdate is ignored); a sequence can hold sequences.
class Sequence : public TweenBase<Sequence> {
 public:
  Sequence() = default;
  static Sequence Create();

  /// After everything so far.
  Sequence& Append(const Tween& t);
  Sequence& Append(const Sequence& s);
  /// At the start of the item appended last.
  Sequence& Join(const Tween& t);
  Sequence& Join(const Sequence& s);
  /// At an absolute time of the sequence.
  Sequence& Insert(float atSeconds, const Tween& t);
  Sequence& Insert(float atSeconds, const Sequence& s);
  /// Shifts everything later and puts the tween at 0.
  Sequence& Prepend(const Tween& t);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);

 private:
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenBase<Sequence>(core) {}
  Sequence& Add(std::shared_ptr<detail::TweenCore> child, int where, float at);
};

extern template class TweenBase<Tween>;
extern template class TweenBase<Sequence>;

}  // namespace engine
