#pragma once
// CameraMove: the orthographic camera that follows the ball inside the level's
// bounds, with a vertical dead zone between two markers. The follow runs on
// the physics step; every frame the camera is drawn between its last two step
// positions with the same interpolation factor as the bodies, so a 60 or
// 120 Hz display sees it move every frame. It leads the ball in the direction
// it rolls, so more of the course ahead is in view.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace game {

class MapLevel;

class CameraMove : public engine::Component {
 public:
  static inline CameraMove* instance = nullptr;

  engine::Handle<engine::GameObject> player;
  engine::Handle<engine::GameObject> posMin;
  engine::Handle<engine::GameObject> posMax;
  float height = 0;
  float width = 0;
  engine::Vec2 camTarget;
  engine::Vec2 tempPosPlayer;
  engine::Handle<engine::GameObject> borderL;
  engine::Handle<engine::GameObject> borderR;
  engine::Handle<engine::GameObject> posSafe1;
  engine::Handle<engine::GameObject> posSafe2;
  float x = 0;
  /// Half the view's height in world units, and the view's width over height.
  float orthographicSize = 4.5f;
  float aspect = 16.0f / 9.0f;
  /// The camera's depth (pulled back to -20 while following).
  float z = -20;

  /// A level started: follow inside its bounds (a boss arena is one screen wide).
  void TakeBounds(MapLevel& level);
  /// At creation: becomes the instance and listens for the level's start.
  void Awake() override;
  /// First frame: view size, the ball, the edge objects.
  void Start() override;
  /// Every physics step: follow the ball.
  void FixedUpdate() override;
  /// Every frame: the drawn position between the last two steps.
  void Update() override;
  /// Seconds of the ball's run shown ahead of it, and the most the lead may
  /// take of the view's width.
  static constexpr float kLeadSeconds = 0.5f;
  static constexpr float kLeadMaxShare = 0.22f;
  /// The follow's position at the last step (the drawn one trails it).
  engine::Vec2 StepPosition() const { return stepCur_; }
  /// Every frame: the view's size goes to the camera that draws it.
  void LateUpdate() override;
  void OnDestroy() override;

  /// After a reload: snap onto the ball; in a boss level wall the arena in.
  void SetCam();
  /// Tweens the view size (the zoom areas).
  void ZoomTo(float size, float seconds);

 private:
  engine::RoutineHandle zoom_;
  engine::Vec2 stepPrev_, stepCur_;
  float lead_ = 0;

 private:
  engine::Subscription levelStarted_;
};

}  // namespace game
