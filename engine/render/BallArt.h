#pragma once
// Draws a ball character: drop shadow, wings, the rolling body with its
// pattern, gloss, a face that matches the animation and eyes that look where
// the ball is going, and its accessories upright on top. Local units are ball
// radii (the body is the unit circle).
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

enum class BallFace { Idle, Hurt, Win, Die, Fly, Bewildered, Lose };

struct BallLook {
  std::string skin = "ball_default";
  BallFace face = BallFace::Idle;
  float rotation = 0;      // degrees the body has rolled
  Vec2 look{};             // where the eyes look, length up to 1
  float time = 0;          // seconds into the current animation (for its motion)
  Color tint = Color::White();
  bool shadow = true;
};

class BallArt {
 public:
  static void Draw(DrawList& list, const Affine& toScreen, const BallLook& look);
  /// The face an animation shows, from its name ("hurt", "win", "die", "dieWater",
  /// "fly", "bewildered", "lose"); anything else is Idle.
  static BallFace FaceFor(const std::string& animationName);
};

}  // namespace engine
