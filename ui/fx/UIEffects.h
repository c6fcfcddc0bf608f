#pragma once
// Small presentation components of the reward screens and the HUD. Positions
// are world positions of the transforms involved, so they work under a canvas
// (canvas units) and in the world alike. Cosmetic randomness comes from a
// generator of its own, never from the gameplay random source.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"


#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace game {

/// Coins that fly one after another to a point (the lucky spin's pay-out).
class FxCoins : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> coins;  // its children when left empty
  std::vector<engine::Vec2> startPos;
  void Start() override;
  void PlayAnimCoin(engine::Vec2 posEnd) { AnimCoins(posEnd); }
  void AnimCoins(engine::Vec2 posEnd);
};

/// A burst of coins or gems around the effect that then flies to a point and fades
/// (the treasure chests); sets the time scale to 1 and deactivates itself at the end.
class ClaimCoinFx : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> coins;
  float spread = 1;  // the burst's reach: ±spread on x and y (1 world unit; UI uses canvas units)
  void PlayCoin(engine::Vec2 posEnd);
};

/// Chasing lights around the spin wheel. Each light has two children: 0 "off", 1 "on".
class LedFx : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> led;
  std::vector<engine::Vec2> ledStart;
  bool stopLed = false;
  std::vector<int> activeLed;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void StartLed();
  /// The chase: lights swap one after another every 0.07 s until stopLed.
  void OnOffLed();
  /// The flash when the wheel stops: eight off/on pairs, then ResetLed.
  void OnOffAllLed();
  void OnOffAllLed(bool isOn);
  void ResetLed();
  void InActiveLed();

 private:
  void Swap(engine::GameObject* light);
  engine::RoutineHandle startRoutine_, chase_, flash_;
};

/// The praise banner: slides in by 650, waits, slides back and hides.
class PlayFxUI : public engine::Component {
 public:
  void PlayFx(float x, float y);
};

/// A trigger area in a level: the first time the ball (layer 8) enters, the praise
/// banner is made under the HUD at posFxAmazing and played.
class FxAmazingGame : public engine::Component {
 public:
  std::string fx = "Fx/AmazingGame";
  engine::Vec2 posFxAmazing{-1300, 260};  // off the left edge of the HUD
  bool playAnim = false;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// Makes and plays the banner under `parent` (the HUD canvas).
  void Play(engine::GameObject* parent) { PlayBanner(fx, parent, posFxAmazing); }
  static void PlayBanner(const std::string& templatePath, engine::GameObject* parent, engine::Vec2 at);
};

/// A spinner turning by oneStepAngle every timeStep seconds, with a countdown from 8.
class LoadingSpinner : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> loadingSpinner;
  float timeStep = 0.08f;
  float oneStepAngle = -30;
  engine::Handle<engine::Text> txtCountDown;
  float startTime = 0;
  void Start() override;
  void Update() override;
  void OnEnable() override;
};

/// Hides its lightning when enabled and shows it again 0.6 s later.
class LightningVfx : public engine::Component {
 public:
  engine::Handle<engine::GameObject> lightningVfx;
  void OnEnable() override { Init(); }
  void Init();
};

/// Ends an animation by hiding its object.
class TextEf : public engine::Component {
 public:
  void Deactivate() { gameObject()->SetActive(false); }
};

/// Registers the effect templates ("Fx/AmazingGame").
void RegisterUiEffects();

}  // namespace game
