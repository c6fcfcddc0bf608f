/*
 * AnimationState advances named entries on tracks, fires start and completion events and brings up
 * queued entries; SkeletonAnimation drives it once a frame and adds motion of its own. Its Update
 * turns the change in position into a look direction and a roll angle. Draw combines skin, track
 * 0's animation, look and roll into one BallLook for BallArt. Retired entries are recycled, and
 * event listeners may change tracks while Update runs, which shapes most of the bookkeeping here.
 */
#include "engine/render/SkeletonAnimation.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Loads the file on first use and marks it loaded beforehand, so a failure is not repeated on
// every lookup. SetDuration also comes through here, so its override lands after the file's values
// and is not overwritten.
std::map<std::string, float>& Durations() {
  static std::map<std::string, float> d;
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    std::string error;
    if (auto j = Resources::LoadJson("Data/Animations", error)) {
      if (j->contains("skeleton") && (*j)["skeleton"].is_object())
        for (auto& [name, v] : (*j)["skeleton"].items())
          if (v.is_number() && v.get<float>() > 0) d[name] = v.get<float>();
    } else {
      Log::Debug("animation lengths: ", error, "; every animation lasts 1 s");
    }
  }
  return d;
}

}  // namespace

float TrackEntry::AnimationTime() const {
  if (duration <= 0) return 0;
  // At 2.5 s into a 1 s animation, a looping entry is at 0.5 and a single play holds at 1.
  return loop ? std::fmod(trackTime, duration) : std::min(trackTime, duration);
}

float AnimationState::DurationOf(const std::string& name) {
  auto& d = Durations();
  auto it = d.find(name);
  return it == d.end() ? 1.f : it->second;
}

void AnimationState::SetDuration(const std::string& name, float seconds) { Durations()[name] = seconds; }

// Grows the list to fit, which can invalidate Track references obtained earlier. Negative numbers
// map to track 0.
AnimationState::Track& AnimationState::At(int track) {
  size_t i = static_cast<size_t>(std::max(0, track));
  if (tracks_.size() <= i) tracks_.resize(i + 1);
  return tracks_[i];
}

void AnimationState::Retire(Track& t) {
  // Kept for reuse (and, inside Update, alive until it ends): the ball changes
  // animation on every jump and landing, which should not allocate.
  auto& keep = updating_ ? retired_ : spare_;
  if (t.current) keep.push_back(std::move(t.current));
  for (auto& q : t.queue) keep.push_back(std::move(q));
  t.queue.clear();
}

// Recycled entries must have every field reset here, so a new TrackEntry field needs a line too. A
// pointer kept to a retired entry may later show a different animation.
std::unique_ptr<TrackEntry> AnimationState::NewEntry() {
  if (spare_.empty()) return std::make_unique<TrackEntry>();
  std::unique_ptr<TrackEntry> e = std::move(spare_.back());
  spare_.pop_back();
  e->Complete.Clear();  // old subscriptions cannot reach new listeners: ids keep growing
  e->trackIndex = 0;
  e->animationName.clear();
  e->loop = false;
  e->trackTime = 0;
  e->duration = 1;
  e->timeScale = 1;
  e->delay = 0;
  e->completed = false;
  return e;
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  Track& t = At(track);
  // Retiring comes before NewEntry so that, outside Update, the replaced entry can be reused at
  // once.
  Retire(t);
  t.current = NewEntry();
  TrackEntry& e = *t.current;
  e.trackIndex = std::max(0, track);
  e.animationName = name;
  e.loop = loop;
  e.duration = DurationOf(name);
  Start.Invoke(e);
  return &e;
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  Track& t = At(track);
  if (!t.current) {
    TrackEntry* e = SetAnimation(track, name, loop);
    // On an empty track the delay becomes negative time: a delay of 0.5 starts at -0.5, and Update
    // counts no completions until it reaches 0.
    e->trackTime = -delay;
    return e;
  }
  auto e = NewEntry();
  e->trackIndex = std::max(0, track);
  e->animationName = name;
  e->loop = loop;
  e->delay = delay;
  e->duration = DurationOf(name);
  t.queue.push_back(std::move(e));
  return t.queue.back().get();
}

TrackEntry* AnimationState::GetCurrent(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current.get();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  Retire(tracks_[static_cast<size_t>(track)]);
}

void AnimationState::ClearTracks() {
  for (auto& t : tracks_) Retire(t);
}

// Listeners may replace entries or add tracks, so tracks are reached by index and looked up again
// after each event. The updating_ count covers listeners that call Update themselves.
void AnimationState::Update(float dt) {
  ++updating_;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    if (!tracks_[i].current) continue;
    TrackEntry* e = tracks_[i].current.get();
    float before = e->trackTime;
    e->trackTime += dt * timeScale * e->timeScale;
    if (e->duration > 0 && e->trackTime >= 0) {
      // One completion per end reached (several when a long frame spans loops).
      int endsBefore = before < 0 ? 0 : static_cast<int>(std::floor(before / e->duration));
      // With a duration of 1, going from 0.8 to 3.1 gives 0 and 3 ends, so three completions fire.
      int endsNow = static_cast<int>(std::floor(e->trackTime / e->duration));
      // Capping both counts at 1 lets a single play complete only once, however long it stays on
      // the track.
      if (!e->loop) endsNow = std::min(endsNow, 1), endsBefore = std::min(endsBefore, 1);
      for (int k = endsBefore; k < endsNow; ++k) {
        e->completed = true;
        e->Complete.Invoke(*e);
        Complete.Invoke(*e);
        // Comparing pointers is reliable because entries retired during Update are not reused
        // until it ends.
        if (i >= tracks_.size() || tracks_[i].current.get() != e) break;  // a listener replaced it
      }
    }
    if (i >= tracks_.size() || tracks_[i].current.get() != e) continue;
    Track& t = tracks_[i];
    if (!t.queue.empty() && e->trackTime >= e->duration + t.queue.front()->delay) {
      // A single play passes its overshoot on: at 1.25 s with duration 1 and delay 0.2, the next
      // entry starts at 0.05. A looping entry may be many loops past its first end, so its
      // successor starts at 0.
      float over = e->loop ? 0.f : e->trackTime - e->duration - t.queue.front()->delay;
      // This destroys the finished entry, so pointers to it end with the switch.
      t.current = std::move(t.queue.front());
      t.queue.erase(t.queue.begin());
      t.current->trackTime = std::max(0.f, over);
      Start.Invoke(*t.current);
    }
  }
  // Only the outermost Update releases retired entries, as an outer call may still hold a pointer
  // to one.
  if (--updating_ == 0)
    for (auto& e : retired_) spare_.push_back(std::move(e));
  if (updating_ == 0) retired_.clear();
}

std::string SkeletonAnimation::AnimationName() const {
  // The cast only reaches GetCurrent, which is not const but changes nothing.
  auto* e = const_cast<AnimationState&>(state_).GetCurrent(0);
  return e ? e->animationName : "";
}

void SkeletonAnimation::SetAnimationName(const std::string& name) {
  // Setting the same name every frame does not restart the animation, nor does it replay one that
  // has finished but is still on the track.
  if (AnimationName() == name) return;
  state_.SetAnimation(0, name, loop);
}

BallFace SkeletonAnimation::CurrentFace() const { return BallArt::FaceFor(AnimationName()); }

void SkeletonAnimation::Awake() {
  skeleton_.SetSkin(initialSkinName);
  if (!AnimationNameAtStart.empty()) state_.SetAnimation(0, AnimationNameAtStart, loop);
}

void SkeletonAnimation::Update() {
  float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  state_.Update(dt * timeScale);
  Vec2 pos = transform().position();
  // The first frame has no earlier position, and a paused frame would divide by zero.
  if (hasLast_ && dt > 0) {
    Vec2 v = (pos - lastPos_) / dt;
    // Below 0.2 units per second the eyes return to centre. A speed of 2 gives a look of length
    // 0.5, and 4 or more gives length 1.
    Vec2 target = v.Length() > 0.2f ? v / std::max(4.f, v.Length()) : Vec2{};
    // Exponential easing follows elapsed time rather than frame count: 0.1 s closes about 63% of
    // the gap.
    float k = 1 - std::exp(-dt * 10);
    look_ = look_ + (target - look_) * k;
    // Rolling without slipping: the body turns by distance over radius.
    if (rollWithMotion && radius > 0) roll_ -= (pos.x - lastPos_.x) / radius * RAD2DEG;
  }
  // Recorded even while paused, so a move made during the pause does not count as speed
  // afterwards.
  lastPos_ = pos;
  hasLast_ = true;
  // A reset request is used up once, after the motion step, so this frame's roll and look are
  // dropped too.
  if (skeleton_.setupPose) {
    skeleton_.setupPose = false;
    roll_ = 0;
    look_ = {};
  }
}

void SkeletonAnimation::Draw(RenderContext& ctx) {
  if (color.a <= 0) return;
  BallLook b;
  b.skin = skeleton_.skinName;
  b.face = CurrentFace();
  b.rotation = roll_;
  b.look = look_;
  auto* e = state_.GetCurrent(0);
  // A delayed entry has negative time and is drawn at its first moment until it begins.
  b.time = e ? std::max(0.f, e->trackTime) : 0.f;
  b.tint = color;
  // Draw upright: the rolling is the body's own; the object's rotation is ignored
  // for the face, which a physics ball would otherwise turn upside down.
  Affine m = ctx.model;
  Vec2 origin = m.Apply({0, 0});
  // Column lengths give the scale whatever the rotation, but lose its sign.
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  if (m.a < 0) sx = -sx;  // mirrored object (localScale.x < 0) keeps its mirror
  Affine upright = Affine::Pose(origin, 0, {sx * radius, sy * radius});
  BallArt::Draw(ctx.list, ctx.view * upright, b);
}

}  // namespace engine
