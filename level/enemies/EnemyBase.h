#pragma once
// EnemyBase: hit points, the short immunity after a hit, and the death of every
// enemy and boss: the death effect, the score record, an optional dropped coin.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "level/Ball.h"

namespace game {

class ElementEnemy;
class ScoreObject;

class EnemyBase : public engine::Component, public Blastable {
 public:
  int totalHealth = 1;
  bool die = false;
  bool hurt = false;
  /// The skeleton stand-in: skin and the animation playing on track 0.
  std::string skin;
  std::string animation;
  bool animationLoops = true;
  ScoreObject* scoresObject = nullptr;
  /// The death effect; `exploreTrigger` is the last effect trigger it was given.
  engine::Handle<engine::GameObject> explore;
  std::string exploreTrigger;
  /// Resource path of a template dropped at death ("" for none).
  std::string coin;
  engine::Handle<engine::GameObject> posBody;
  std::vector<ElementEnemy*> elements;

  /// How long a hit keeps the enemy immune.
  static constexpr float HURT_SECONDS = 0.1f;

  /// At creation: links its hit colliders, takes its score record, makes its death effect.
  void Awake() override;

  virtual void Hurt(int dame);
  /// Runs once: a second call (a blast over two colliders, a blast and a stomp) does nothing.
  virtual void Die();
  /// An explosion or a crushing element: dies at once.
  void Blast() override { Die(); }

  /// Plays an animation on the skeleton stand-in.
  void PlayAnimation(const std::string& name, bool loop);
  /// Switches the skin (and the sprite drawn for it).
  void SetSkin(const std::string& name);
  /// Upper edge of the enemy's body in world units.
  float BodyTop() const;
  /// Whether the level has ended for enemies (won, or the ball is dead).
  static bool LevelStopped();
  /// Whether Die has run.
  bool Dead() const { return deathDone_; }

 protected:
  /// Sprite drawn for a skin (the skin name itself unless a subclass maps it).
  virtual std::string SpriteForSkin(const std::string& name) const { return name; }
  void ShowExplore(engine::Vec2 at, const std::string& trigger);

 private:
  bool deathDone_ = false;
};

}  // namespace game
