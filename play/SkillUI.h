#pragma once
// SkillUI: the HUD's skill energy gauge for the characters whose skill
// charges (Chuck Bolt's dash, Frozen Princess's shield). Plain data (fill,
// which step image shows) so it works headless; the HUD draws it.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class SkillUI : public engine::Component {
 public:
  static inline SkillUI* instance = nullptr;

  int maxEnergy = 100;
  int minEnergy = 0;
  float curEnergy = 0;
  bool isFullEnergy = false;
  float processEnergy = 0;               // the gauge's fill, 0..1
  std::array<bool, 4> imageChuck{};      // which step image of the bolt gauge shows
  std::array<bool, 4> imageFrozen{};     // and of the frost gauge
  bool chuckBolt = false, frozenPrincess = false;  // which gauge shows
  std::string skeletonGraphic;           // skin of the character pictured
  /// Times the full gauge played the double-damage effect on the ball.
  int fullEffects = 0;

  /// At creation: the first gauge becomes the instance.
  void Awake() override;
  /// First frame: the gauge starts at minEnergy, for the character playing.
  void Start() override;
  void OnDestroy() override;

  void UpdateSelectedCharacterAnim();
  void UpdateEnergy(float amount);
  void LoseEnergy(float amount);
  float Normalise() const { return curEnergy / static_cast<float>(maxEnergy); }

 private:
  void RefreshImages();
  engine::Subscription lent_;
};

}  // namespace game
