#pragma once
// HeartObject: a heart that gives the ball an extra life for the level (and a
// stored life). When the level's lives are already full it pays ten times its
// coins instead. A taken heart stays gone in later runs, unless it was a video heart.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ScoreObject;

class HeartObject : public engine::Component {
 public:
  int coins = 5;
  std::string txtCoins;
  ScoreObject* score = nullptr;
  bool canAds = false;
  engine::Handle<engine::GameObject> notVideo;
  bool activeObject = false;
  engine::Handle<engine::GameObject> heartAnim;

  /// At creation: takes the score record on its own object.
  void Awake() override;
  /// First frame: the label and the value to come back to.
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void CollectedHeart();
  void OnRewardedStart();
  void OnRewardedNotAvailable();
  void OnRewardedClosed(bool success);
  void ShowFail();

  /// Lives are full at this many or more (at-least, so five or more lives are full too).
  static bool LivesFull();

 private:
  int startCoins_ = 0;
};

}  // namespace game
