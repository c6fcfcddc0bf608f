#pragma once
// KeyObject: a key the ball collects by touching it. Counted for the level,
// flown to the HUD's key counter, and remembered by id with the level's
// results, so a key taken in a won attempt stays gone on a replay.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ScoreObject;

class KeyObject : public engine::Component {
 public:
  ScoreObject* score = nullptr;
  std::string txtCoins;

  /// At creation: takes the score record on its own object.
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
