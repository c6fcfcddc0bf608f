/*
 * Runs value tweens and sequences from one list that TweenRunner advances each frame. Each is a
 * TweenCore: the runner adds frame time to its elapsed time, GotoElapsed removes the delay and
 * starts it when due, and RenderPos works out the loop and writes the value or moves the
 * sequence's timeline. A tween added to a sequence leaves the runner's list and is driven by its
 * parent through the same GotoElapsed. The handle methods at the end only edit or query the core
 * behind them. Callbacks may kill tweens in the middle of an update, so `killed` is checked again
 * after user code has run.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace detail {

// One tween or sequence. Times are doubles so long real-time loops do not drift.
struct TweenCore {
  // Settings.
  bool isSequence = false;
  double delay = 0;
  double duration = 0;  // one loop (a sequence: its timeline's length)
  // Negative means endless; 0 counts as one loop.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float overshoot = DEFAULT_OVERSHOOT;
  // Read only for top-level tweens, as is autoKill: a child follows its sequence's clock.
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  bool from = false;
  // Compared by address only, never dereferenced.
  const void* target = nullptr;
  // An empty id means no link; a set id that no longer resolves ends the tween.
  ObjectId link;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Value tweens: `startup` takes the start value, `apply` writes the value of an
  // eased progress in a loop.
  std::function<void(bool from, bool relative)> startup;
  std::function<void(float eased, int loop)> apply;

  // Sequences.
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
    double last = -1;  // the child's elapsed time last applied; -1: never reached
  };
  std::vector<Item> items;
  double lastStart = 0;  // start of the item appended last (for Join)
  // -1 lies before every item, so a callback at time 0 counts as crossed on the first move.
  double seqTime = -1;   // timeline position last rendered

  // State.
  TweenCore* parent = nullptr;
  double elapsed = 0;  // delay included
  bool started = false;
  bool playing = true;
  bool complete = false;
  bool killed = false;
  int loop = 0;            // loop index last rendered
  int completedLoops = 0;

  bool LinkDead() const { return link && !Object::Resolve(link); }
  bool Infinite() const { return loops < 0; }
  // Infinity keeps GotoElapsed's `pos >= total` false, so an endless tween never finishes.
  double LoopsDuration() const {
    return Infinite() ? std::numeric_limits<double>::infinity() : duration * std::max(1, loops);
  }
  double FullDuration() const { return delay + LoopsDuration(); }

  // Runs when the delay is over rather than at creation, so the start value is the one the
  // property has at that moment. Two moves appended to a sequence thus chain: the second starts
  // where the first left off.
  void Startup() {
    started = true;
    if (startup) startup(from, relative);
    if (onStart) onStart();
  }

  // Moves to `e` seconds from the very start (delay included). Returns true once
  // at or past the end.
  bool GotoElapsed(double e) {
    double pos = e - delay;
    if (pos < 0) {
      if (!started) return false;
      // A started tween pulled back into its delay shows its start value, which is how Rewind
      // undoes a child that has a delay.
      pos = 0;
    }
    if (!started) Startup();
    // onStart may have killed the tween; nothing may be written after that.
    if (killed) return true;
    double total = LoopsDuration();
    bool done = pos >= total;
    if (done) pos = total;
    RenderPos(pos, done);
    if (killed) return true;
    if (onUpdate) onUpdate();
    // The flag makes onComplete run once per arrival at the end. Moving back clears it, so a
    // looping sequence fires its children's onComplete again in each pass.
    if (done && !complete) {
      complete = true;
      if (onComplete) onComplete();
    } else if (!done) {
      complete = false;
    }
    return done;
  }

  // Splits a position without delay into a loop index and a time within that loop. With duration 2
  // and 3 loops, position 3 is loop 1 at local time 1.
  void RenderPos(double pos, bool done) {
    int nloops = Infinite() ? std::numeric_limits<int>::max() : std::max(1, loops);
    int newLoop;
    double local;
    // A zero-length tween has no position to divide; it goes to its last loop once done.
    if (duration <= 0) {
      newLoop = done ? nloops - 1 : 0;
      local = 0;
    } else {
      double q = std::floor(pos / duration);
      // At the very end q equals the loop count. With duration 2, 3 loops and position 6, q is 3,
      // so the index is held at 2 and local becomes 2, the end of the last loop instead of the
      // start of a fourth.
      newLoop = q >= nloops ? nloops - 1 : static_cast<int>(q);
      local = pos - newLoop * duration;
      if (local > duration) local = duration;
    }
    int nowCompleted = done ? nloops : newLoop;
    if (isSequence) {
      // Play out every loop boundary crossed so callbacks and child ends happen.
      while (loop < newLoop && !killed) {
        SeqMoveTo(LoopEnd(loop));
        ++loop;
        // In a Yoyo the next loop starts where this one ended, so only the other types go back to
        // the start.
        if (loopType != LoopType::Yoyo) Rewind();
      }
      if (newLoop < loop) {  // restarted
        loop = newLoop;
        Rewind();
      }
      if (!killed) SeqMoveTo(SeqTimeOf(newLoop, local, done));
    } else {
      loop = newLoop;
      // Zero duration gives 1, so the end value is still written.
      float p = duration > 0 ? static_cast<float>(local / duration) : 1.f;
      if (done && duration > 0) p = 1.f;
      // Flipped before easing, so the way back retraces the same curve. A zero-length Yoyo with
      // two loops therefore ends on its start value.
      if (loopType == LoopType::Yoyo && (newLoop % 2) == 1) p = 1 - p;
      if (apply) apply(EvaluateEase(ease, p, overshoot), newLoop);
    }
    // A long frame can cross several loops: going from 0.9 to 3.2 with duration 1 raises the count
    // from 0 to 3 and calls onStepComplete three times. Moving back lowers the count silently.
    if (nowCompleted > completedLoops) {
      int n = nowCompleted - completedLoops;
      completedLoops = nowCompleted;
      for (int i = 0; i < n && onStepComplete && !killed; ++i) onStepComplete();
    } else if (nowCompleted < completedLoops) {
      completedLoops = nowCompleted;
    }
  }

  // --- Sequence timeline ---------------------------------------------------
  double LoopEnd(int l) const { return (loopType == LoopType::Yoyo && l % 2 == 1) ? 0 : duration; }
  // The sequence's ease bends the timeline itself, and so the pace of its children. Linear with
  // duration 4, in an odd Yoyo loop at local time 1, gives p = 0.25, flipped to 0.75, so time 3.
  double SeqTimeOf(int l, double local, bool done) const {
    if (duration <= 0) return 0;
    float p = done ? 1.f : static_cast<float>(local / duration);
    if (loopType == LoopType::Yoyo && l % 2 == 1) p = 1 - p;
    return duration * EvaluateEase(ease, p, overshoot);
  }
  // Back to the timeline's start: children undone latest first, so the value
  // each property had before the sequence wins.
  void Rewind() {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (it->tween && it->last >= 0 && !it->tween->killed && !it->tween->LinkDead()) {
        // Children keep `started`, so the start values they captured the first time are reused in
        // later loops.
        it->tween->GotoElapsed(0);
        it->last = 0;
      }
    // Makes the next move count as forward from before the start, so callbacks fire again in the
    // new loop.
    seqTime = -1;
  }
  // Moves the playhead from seqTime to t, visiting items in list order going forward and in
  // reverse going back, so that where children share a property the earliest item writes last on
  // the way back.
  void SeqMoveTo(double t) {
    bool backward = t < seqTime;
    double prev = seqTime;
    auto visit = [&](Item& it) {
      if (it.callback) {
        // Fires when the playhead reaches it from either side, not when it leaves.
        bool crossed = backward ? (t <= it.at && it.at < prev) : (prev < it.at && it.at <= t);
        if (crossed) it.callback();
        return;
      }
      TweenCore& c = *it.tween;
      if (c.killed) return;
      double ct = t - it.at;
      // Not reached yet: leaving the child alone keeps it from capturing its start value too
      // early.
      if (ct < 0 && it.last < 0) return;
      // A step past the child's end still applies its final value, and one back before its start
      // applies time 0. For a child at 3 of length 2, a jump to 9 gives 2 rather than 6.
      ct = std::clamp(ct, 0.0, c.FullDuration());
      if (ct == it.last) return;
      if (c.LinkDead()) {
        // Only this child ends, without onKill; the rest of the sequence plays on.
        c.killed = true;
        return;
      }
      it.last = ct;
      c.GotoElapsed(ct);
    };
    if (backward)
      for (size_t i = items.size(); i-- > 0 && !killed;) visit(items[i]);
    else
      for (size_t i = 0; i < items.size() && !killed; ++i) visit(items[i]);
    seqTime = t;
  }
  // Grows the length only, so time added by AppendInterval at the end survives.
  void RecomputeDuration() {
    for (auto& it : items) duration = std::max(duration, it.at + (it.tween ? it.tween->FullDuration() : 0.0));
  }

  // The flag is set before the callback, so a Kill from within onKill returns at once and onKill
  // runs at most once.
  void Kill(bool runCallbacks) {
    if (killed) return;
    killed = true;
    if (runCallbacks && onKill) onKill();
  }
};

}  // namespace detail

namespace {
using detail::TweenCore;

// Runs every top-level tween once per frame, after LateUpdate and before the
// renderer draws (subsystems run by order).
class TweenRunner : public Subsystem {
 public:
  TweenRunner() { order = -100; }
  static TweenRunner& Get() {
    static TweenRunner* runner = [] {
      auto* r = new TweenRunner();  // lives for the process; the World keeps a pointer
      World::Get().AddSubsystem(r);
      return r;
    }();
    return *runner;
  }

  std::shared_ptr<TweenCore> Add(std::shared_ptr<TweenCore> c) {
    tweens_.push_back(c);
    return c;
  }

  void OnRender(float) override { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }
  // Drops the tweens without calling onKill.
  void OnReset() override { tweens_.clear(); }
  void OnShutdown() override { tweens_.clear(); }

  void Update(float scaledDt, float unscaledDt) {
    size_t n = tweens_.size();  // tweens made during this update start next frame
    // The second bound matters when a callback empties the list through OnReset in the middle of
    // the loop.
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
      // The copied pointer keeps the core alive while its callbacks run, even if the list is
      // reallocated or cleared.
      std::shared_ptr<TweenCore> c = tweens_[i];
      if (c->killed || c->parent || !c->playing) continue;
      if (c->LinkDead()) {
        // A tween whose link is gone ends without onKill or onComplete.
        c->killed = true;
        continue;
      }
      // Finished but kept: it stays idle in the list until Restart clears `complete`.
      if (c->complete && !c->autoKill) continue;
      c->elapsed += c->unscaled ? unscaledDt : scaledDt;
      bool done = c->GotoElapsed(c->elapsed);
      if (done && c->autoKill) c->Kill(true);
    }
    // Erasing waits until the loop is over so its indexes stay valid. Tweens with a parent are
    // dropped here too, since the sequence's items now hold them.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->parent; });
  }

  std::vector<std::shared_ptr<TweenCore>>& tweens() { return tweens_; }

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

// These overloads let one template serve the three value types. The float version does not clamp
// t, so an eased progress above 1 carries the value past its goal.
float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
float AddValue(float a, float b) { return a + b; }
Vec2 AddValue(Vec2 a, Vec2 b) { return a + b; }
Color AddValue(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float SubValue(float a, float b) { return a - b; }
Vec2 SubValue(Vec2 a, Vec2 b) { return a - b; }
Color SubValue(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

// Builds the core for one value type. startup fills the start and end values and apply reads them,
// so both closures share one Values object.
template <typename T>
std::shared_ptr<TweenCore> MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end,
                                          float duration) {
  auto c = std::make_shared<TweenCore>();
  c->duration = std::max(0.f, duration);
  struct Values { T start{}, end{}, given{}; };
  auto v = std::make_shared<Values>();
  v->given = end;
  c->startup = [v, getter](bool from, bool relative) {
    T current = getter ? getter() : T{};
    // With a current value of 2 and a given value of 5, relative makes the goal 7, and `from` then
    // runs it from 7 to 2.
    T goal = relative ? AddValue(current, v->given) : v->given;
    v->start = from ? goal : current;
    v->end = from ? current : goal;
  };
  // The core owns this closure, so it holds a raw pointer; a shared one would form a cycle and
  // never be freed.
  c->apply = [v, setter, core = c.get()](float eased, int loop) {
    if (!setter) return;
    if (core->loopType == LoopType::Incremental && loop > 0) {
      // Each Incremental loop starts where the last one ended. From 0 to 10, loop 2 at 0.5 has
      // base 20 and writes 25.
      T step = SubValue(v->end, v->start);
      T base = v->start;
      for (int i = 0; i < loop; ++i) base = AddValue(base, step);
      setter(LerpValue(base, AddValue(base, step), eased));
    } else {
      setter(LerpValue(v->start, v->end, eased));
    }
  };
  return TweenRunner::Get().Add(c);
}

// The setters keep a raw Transform pointer, so the link is what stops the tween once the game
// object is gone: it is checked before each frame's value is written.
Tween LinkedToTransform(Tween t, Transform& tr) { return t.SetTarget(&tr).SetLink(tr.gameObject()); }

}  // namespace

// --- TweenBase --------------------------------------------------------------

template <typename Self> Self& TweenBase<Self>::SetEase(Ease ease, float overshoot) {
  if (auto c = Lock()) { c->ease = ease; c->overshoot = overshoot; }
  return self();
}
template <typename Self> Self& TweenBase<Self>::SetDelay(float seconds) {
  if (auto c = Lock()) {
    c->delay = std::max(0.f, seconds);
    if (c->parent) {
      // A longer child can extend its sequence, but items placed after it keep their start times.
      c->parent->RecomputeDuration();
    }
  }
  return self();
}
template <typename Self> Self& TweenBase<Self>::SetLoops(int loops, LoopType type) {
  if (auto c = Lock()) {
    // An endless child would give its sequence an infinite length, so within a sequence a negative
    // count becomes 1.
    c->loops = loops < 0 ? (c->parent ? 1 : -1) : std::max(1, loops);
    c->loopType = type;
    if (c->parent) c->parent->RecomputeDuration();
  }
  return self();
}
template <typename Self> Self& TweenBase<Self>::SetUpdate(bool ignoreTimeScale) {
  if (auto c = Lock()) c->unscaled = ignoreTimeScale;
  return self();
}
template <typename Self> Self& TweenBase<Self>::SetTarget(const void* target) {
  if (auto c = Lock()) c->target = target;
  return self();
}
template <typename Self> Self& TweenBase<Self>::SetLink(const Object* owner) {
  return SetLink(owner ? owner->GetId() : ObjectId{});
}
template <typename Self> Self& TweenBase<Self>::SetLink(ObjectId owner) {
  if (auto c = Lock()) c->link = owner;
  return self();
}
template <typename Self> Self& TweenBase<Self>::SetAutoKill(bool autoKill) {
  if (auto c = Lock()) c->autoKill = autoKill;
  return self();
}
template <typename Self> Self& TweenBase<Self>::OnStart(std::function<void()> fn) {
  if (auto c = Lock()) c->onStart = std::move(fn);
  return self();
}
template <typename Self> Self& TweenBase<Self>::OnUpdate(std::function<void()> fn) {
  if (auto c = Lock()) c->onUpdate = std::move(fn);
  return self();
}
template <typename Self> Self& TweenBase<Self>::OnStepComplete(std::function<void()> fn) {
  if (auto c = Lock()) c->onStepComplete = std::move(fn);
  return self();
}
template <typename Self> Self& TweenBase<Self>::OnComplete(std::function<void()> fn) {
  if (auto c = Lock()) c->onComplete = std::move(fn);
  return self();
}
template <typename Self> Self& TweenBase<Self>::OnKill(std::function<void()> fn) {
  if (auto c = Lock()) c->onKill = std::move(fn);
  return self();
}

template <typename Self> void TweenBase<Self>::Kill(bool complete) const {
  auto c = Lock();
  if (!c || c->killed) return;
  // Complete does nothing for an endless or sequenced tween, which is then just killed. If it
  // already killed the tween, the Kill below returns early.
  if (complete && !c->LinkDead()) Complete();
  c->Kill(true);
}
// Skips any remaining delay and runs the start, step, update and completion callbacks within this
// call. An endless tween has no end to jump to, and a child's position belongs to its sequence.
template <typename Self> void TweenBase<Self>::Complete() const {
  auto c = Lock();
  if (!c || c->killed || c->Infinite() || c->LinkDead() || c->parent) return;
  c->elapsed = c->FullDuration();
  if (!c->started) c->Startup();
  c->GotoElapsed(c->elapsed);
  if (c->autoKill) c->Kill(true);
}
// Has no effect on a child, because only the runner looks at `playing`.
template <typename Self> void TweenBase<Self>::Pause() const {
  if (auto c = Lock()) c->playing = false;
}
template <typename Self> void TweenBase<Self>::Play() const {
  if (auto c = Lock()) c->playing = true;
}
// The delay runs again, but `started` stays set: onStart does not repeat and the first captured
// start value is reused. A killed tween, such as one that finished with autoKill on, cannot be
// restarted.
template <typename Self> void TweenBase<Self>::Restart() const {
  auto c = Lock();
  if (!c || c->killed || c->LinkDead()) return;
  c->elapsed = 0;
  c->complete = false;
  c->playing = true;
  if (c->started) {
    c->loop = 0;
    c->completedLoops = 0;
    if (c->isSequence) c->Rewind();
    else c->RenderPos(0, false);
  }
}
// Still true for a finished tween that was kept by turning autoKill off.
template <typename Self> bool TweenBase<Self>::IsActive() const {
  auto c = Lock();
  return c && !c->killed && !c->LinkDead();
}
template <typename Self> bool TweenBase<Self>::IsPlaying() const {
  auto c = Lock();
  return c && !c->killed && !c->LinkDead() && c->playing && !c->complete;
}
template <typename Self> bool TweenBase<Self>::IsComplete() const {
  auto c = Lock();
  return c && c->complete;
}
template <typename Self> float TweenBase<Self>::Elapsed() const {
  auto c = Lock();
  return c ? static_cast<float>(c->elapsed) : 0.f;
}
// Without loops this is one pass and leaves out the delay; with loops the delay is included, and
// -1 stands for endless.
template <typename Self> float TweenBase<Self>::Duration(bool includeLoops) const {
  auto c = Lock();
  if (!c) return 0;
  if (!includeLoops) return static_cast<float>(c->duration);
  return c->Infinite() ? -1.f : static_cast<float>(c->FullDuration());
}
template <typename Self> int TweenBase<Self>::CompletedLoops() const {
  auto c = Lock();
  return c ? c->completedLoops : 0;
}

// The member templates are defined in this source file, so the two handle types must be
// instantiated here for other units to link.
template class TweenBase<Tween>;
template class TweenBase<Sequence>;

// --- Tween ------------------------------------------------------------------

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return Tween(MakeValueTween<float>(std::move(getter), std::move(setter), end, duration));
}
Tween Tween::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
  return Tween(MakeValueTween<Vec2>(std::move(getter), std::move(setter), end, duration));
}
Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return Tween(MakeValueTween<Color>(std::move(getter), std::move(setter), end, duration));
}
Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  return Tween(MakeValueTween<float>([from] { return from; }, std::move(onValue), to, duration));
}
// A tween with no length and nothing to write: it is done as soon as the delay is over. A delay of
// 0 still waits for the runner's next update instead of calling fn here.
Tween Tween::DelayedCall(float delay, std::function<void()> fn) {
  auto c = std::make_shared<TweenCore>();
  c->delay = std::max(0.f, delay);
  c->ease = Ease::Linear;
  c->onComplete = std::move(fn);
  return Tween(TweenRunner::Get().Add(c));
}

Tween Tween::Move(Transform& t, Vec2 end, float duration) {
  Transform* p = &t;
  return LinkedToTransform(To([p] { return p->position(); }, [p](Vec2 v) { p->SetPosition(v); }, end, duration), t);
}
// The other axis is read afresh at each write, so a MoveX and a MoveY can run on the same
// transform together.
Tween Tween::MoveX(Transform& t, float endX, float duration) {
  Transform* p = &t;
  return LinkedToTransform(To([p] { return p->position().x; },
                              [p](float x) { p->SetPosition({x, p->position().y}); }, endX, duration), t);
}
Tween Tween::MoveY(Transform& t, float endY, float duration) {
  Transform* p = &t;
  return LinkedToTransform(To([p] { return p->position().y; },
                              [p](float y) { p->SetPosition({p->position().x, y}); }, endY, duration), t);
}
Tween Tween::LocalMove(Transform& t, Vec2 end, float duration) {
  Transform* p = &t;
  return LinkedToTransform(
      To([p] { return p->localPosition(); }, [p](Vec2 v) { p->SetLocalPosition(v); }, end, duration), t);
}
Tween Tween::LocalMoveX(Transform& t, float endX, float duration) {
  Transform* p = &t;
  return LinkedToTransform(To([p] { return p->localPosition().x; },
                              [p](float x) { p->SetLocalPosition({x, p->localPosition().y}); }, endX, duration), t);
}
Tween Tween::LocalMoveY(Transform& t, float endY, float duration) {
  Transform* p = &t;
  return LinkedToTransform(To([p] { return p->localPosition().y; },
                              [p](float y) { p->SetLocalPosition({p->localPosition().x, y}); }, endY, duration), t);
}
Tween Tween::Scale(Transform& t, Vec2 end, float duration) {
  Transform* p = &t;
  return LinkedToTransform(To([p] { return p->localScale(); }, [p](Vec2 v) { p->SetLocalScale(v); }, end, duration), t);
}
Tween Tween::Scale(Transform& t, float end, float duration) { return Scale(t, Vec2{end, end}, duration); }
// Degrees are interpolated as plain numbers with no shortest path: from a reading of 350 to 10 it
// turns back through 340 degrees.
Tween Tween::Rotate(Transform& t, float endDegrees, float duration) {
  Transform* p = &t;
  return LinkedToTransform(
      To([p] { return p->rotation(); }, [p](float d) { p->SetRotation(d); }, endDegrees, duration), t);
}
Tween Tween::LocalRotate(Transform& t, float endDegrees, float duration) {
  Transform* p = &t;
  return LinkedToTransform(
      To([p] { return p->localRotation(); }, [p](float d) { p->SetLocalRotation(d); }, endDegrees, duration), t);
}

// Swaps the ends and starts at once, so the property jumps to the given value now, even if a delay
// is set. onStart also fires here, and SetRelative has no effect afterwards, so both must be set
// before this call.
Tween& Tween::From() {
  auto c = Lock();
  if (!c || c->started || c->isSequence) return *this;
  c->from = true;
  if (c->LinkDead()) return *this;
  c->Startup();
  if (c->apply) c->apply(0.f, 0);
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (auto c = Lock(); c && !c->started) c->relative = relative;
  return *this;
}

int Tween::KillTweensOf(const void* target, bool complete) {
  // Tweens without a target hold null, so a null argument would otherwise match them.
  if (!target) return 0;
  // Collected first, because callbacks run by Kill may add tweens and change the runner's list.
  std::vector<std::shared_ptr<TweenCore>> hit;
  for (auto& c : TweenRunner::Get().tweens())
    if (!c->killed && !c->parent && c->target == target) hit.push_back(c);
  for (auto& c : hit) Tween(c).Kill(complete);
  return static_cast<int>(hit.size());
}
int Tween::KillAll(bool complete) {
  std::vector<std::shared_ptr<TweenCore>> all;
  for (auto& c : TweenRunner::Get().tweens())
    if (!c->killed && !c->parent) all.push_back(c);
  for (auto& c : all) Tween(c).Kill(complete);
  return static_cast<int>(all.size());
}
// Looks at top-level entries only: a tween inside a sequence is not found by its own target.
// Paused tweens count.
bool Tween::IsTweening(const void* target) {
  if (!target) return false;
  for (auto& c : TweenRunner::Get().tweens())
    if (!c->killed && !c->parent && c->target == target && !c->LinkDead()) return true;
  return false;
}
int Tween::ActiveCount() {
  int n = 0;
  for (auto& c : TweenRunner::Get().tweens()) n += (!c->killed && !c->parent && !c->LinkDead()) ? 1 : 0;
  return n;
}

// --- Sequence ---------------------------------------------------------------

Sequence Sequence::Create() {
  auto c = std::make_shared<TweenCore>();
  c->isSequence = true;
  // Overrides the OutQuad default, which would otherwise slow the whole timeline towards its end.
  c->ease = Ease::Linear;
  return Sequence(TweenRunner::Get().Add(c));
}

Sequence& Sequence::Add(std::shared_ptr<TweenCore> child, int where, float at) {
  auto c = Lock();
  // The timeline is fixed once it has started; later additions are ignored.
  if (!c || c->killed || c->started) return *this;
  if (child) {
    // Only a free, unstarted tween can join a timeline (not one already in a sequence, nor itself).
    if (child->killed || child->parent || child->started || child.get() == c.get()) return *this;
    // From here on the runner skips the child and the sequence's item keeps it alive.
    child->parent = c.get();
    if (child->loops < 0) child->loops = 1;
  }
  TweenCore::Item item;
  item.tween = child;
  double len = child ? child->FullDuration() : 0.0;
  switch (where) {
    // Append a 2 s tween, join a 3 s one and append another: they start at 0, 0 and 3.
    case 0: item.at = c->duration; c->lastStart = item.at; break;          // append
    case 1: item.at = c->lastStart; break;                                  // join
    // Also moves the point that a following Join lines up with.
    case 2: item.at = std::max(0.f, at); c->lastStart = item.at; break;     // insert
    case 3:                                                                 // prepend
      // Everything already placed moves later by the new child's full length, delay and loops
      // included.
      for (auto& it : c->items) it.at += len;
      c->duration += len;
      item.at = 0;
      c->lastStart = 0;
      break;
  }
  c->items.push_back(std::move(item));
  c->RecomputeDuration();
  return *this;
}

Sequence& Sequence::Append(const Tween& t) { return Add(t.Lock(), 0, 0); }
Sequence& Sequence::Append(const Sequence& s) { return Add(s.Lock(), 0, 0); }
Sequence& Sequence::Join(const Tween& t) { return Add(t.Lock(), 1, 0); }
Sequence& Sequence::Join(const Sequence& s) { return Add(s.Lock(), 1, 0); }
Sequence& Sequence::Insert(float atSeconds, const Tween& t) { return Add(t.Lock(), 2, atSeconds); }
Sequence& Sequence::Insert(float atSeconds, const Sequence& s) { return Add(s.Lock(), 2, atSeconds); }
Sequence& Sequence::Prepend(const Tween& t) { return Add(t.Lock(), 3, 0); }

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  auto c = Lock();
  if (!c || c->killed || c->started) return *this;
  TweenCore::Item item;
  // lastStart is left alone, so a Join after this lines up with the last tween, not the callback.
  item.at = c->duration;
  item.callback = std::move(fn);
  c->items.push_back(std::move(item));
  return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  auto c = Lock();
  if (!c || c->killed || c->started) return *this;
  TweenCore::Item item;
  item.at = std::max(0.f, atSeconds);
  item.callback = std::move(fn);
  c->items.push_back(std::move(item));
  // A callback past the end stretches the timeline so the playhead can reach it. `at` is a plain
  // double and still readable after the move.
  c->duration = std::max(c->duration, item.at);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  auto c = Lock();
  if (!c || c->killed || c->started) return *this;
  // The gap is not an item, just extra length: after a 2 s tween, an interval of 1 makes the next
  // append start at 3.
  c->duration += std::max(0.f, seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  auto c = Lock();
  if (!c || c->killed || c->started) return *this;
  double d = std::max(0.f, seconds);
  for (auto& it : c->items) it.at += d;
  // Moves along with the items so that a later Join still finds its partner.
  c->lastStart += d;
  c->duration += d;
  return *this;
}

}  // namespace engine
