#pragma once
// The ball's skeletal animation, as a stand-in: it keeps the skin, named
// animations on tracks with loop flags, a time scale and completion events,
// and draws the ball procedurally per skin, its face following the animation
// on track 0 and its eyes following its motion. Animation lengths come from
// assets/Data/Animations.json ("skeleton": name -> seconds), 1 s otherwise.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/BallArt.h"
#include "engine/render/Renderer.h"

namespace engine {

struct TrackEntry {
  int trackIndex = 0;
  std::string animationName;
  bool loop = false;
  float trackTime = 0;     // seconds since it started (time scales applied)
  float duration = 1;      // seconds of one play
  float timeScale = 1;
  float delay = 0;         // queued entries: seconds before they start
  bool completed = false;  // reached its end at least once
  /// Each time the animation reaches its end (every loop for looping ones).
  Event<TrackEntry&> Complete;
  bool IsComplete() const { return trackTime >= duration; }
  float AnimationTime() const;
};

class AnimationState {
 public:
  AnimationState() {
    retired_.reserve(8);
    spare_.reserve(8);
  }
  float timeScale = 1;
  /// Any track's Complete, after the entry's own.
  Event<TrackEntry&> Complete;
  /// When an entry starts playing (SetAnimation or a queued one coming up).
  Event<TrackEntry&> Start;

  /// Plays at once, replacing what the track played and what was queued.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  /// Queues after the current entry (after it completes, plus delay).
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
  TrackEntry* GetCurrent(int track);
  void ClearTrack(int track);
  void ClearTracks();
  void Update(float dt);

  static float DurationOf(const std::string& animationName);
  /// Overrides a duration (tests, game data).
  static void SetDuration(const std::string& animationName, float seconds);

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::vector<std::unique_ptr<TrackEntry>> queue;
  };
  Track& At(int track);
  void Retire(Track& t);
  std::unique_ptr<TrackEntry> NewEntry();
  std::vector<Track> tracks_;
  // Entries replaced from inside a Complete listener live until Update ends.
  std::vector<std::unique_ptr<TrackEntry>> retired_;
  std::vector<std::unique_ptr<TrackEntry>> spare_;  // retired entries, reused by the next ones
  int updating_ = 0;
};

struct Skeleton {
  std::string skinName = "ball_default";
  void SetSkin(const std::string& name) { skinName = name; }
  /// Puts the drawing back to its rest pose (face forward, no roll).
  void SetToSetupPose() { setupPose = true; }
  void SetSlotsToSetupPose() { setupPose = true; }
  bool setupPose = false;
};

class SkeletonAnimation : public Renderer {
 public:
  /// Editor fields: the skin and animation it starts with.
  std::string initialSkinName = "ball_default";
  std::string AnimationNameAtStart = "idle";
  bool loop = true;
  float timeScale = 1;
  float radius = 0.5f;           // world units
  bool rollWithMotion = true;    // the body turns as the object moves sideways
  bool useUnscaledTime = false;

  AnimationState& state() { return state_; }
  AnimationState& AnimationState_() { return state_; }
  Skeleton& skeleton() { return skeleton_; }
  Skeleton& Skeleton_() { return skeleton_; }
  /// The animation on track 0 ("" when none).
  std::string AnimationName() const;
  /// Plays on track 0 looping as `loop` says, unless it already plays.
  void SetAnimationName(const std::string& name);
  /// The face it shows now.
  BallFace CurrentFace() const;
  /// Where the eyes look (smoothed direction of motion, length up to 1).
  Vec2 Look() const { return look_; }
  float RollAngle() const { return roll_; }

  /// Once: takes the initial skin and animation.
  void Awake() override;
  /// Every frame: advances the tracks and follows the motion.
  void Update() override;
  void Draw(RenderContext& ctx) override;

 private:
  AnimationState state_;
  Skeleton skeleton_;
  Vec2 lastPos_{};
  bool hasLast_ = false;
  Vec2 look_{};
  float roll_ = 0;
};

}  // namespace engine
