#pragma once
// HudView: draws the in-level HUD from UIGameController's and Health's state
// with the engine's widgets: the move and jump buttons, the star bar with its
// markers, coins, keys, lives (or the unlimited badge) and the hit-point bar,
// the character playing, the skill button with its energy gauge (for the
// characters with a skill) and the two item buttons with their counts and
// cool-down fill. Every button holds its play action while touched or clicked.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class SkeletonGraphic;
class Text;
class RectTransform;
}  // namespace engine

namespace game {

class HudView : public engine::Component {
 public:
  /// At creation: builds the widgets under its object.
  void Awake() override;
  /// Every frame after the HUD's logic: copies its state into the widgets.
  void LateUpdate() override;

 private:
  engine::Handle<engine::GameObject> left_, right_, starBar_, keyBox_, unlimited_;
  engine::Image* barFill_ = nullptr;
  engine::Image* healthFill_ = nullptr;
  std::array<engine::Image*, 3> stars_{};
  std::array<engine::RectTransform*, 3> starRects_{};
  engine::Text* coins_ = nullptr;
  engine::Text* keys_ = nullptr;
  engine::Text* lives_ = nullptr;
  engine::SkeletonGraphic* portrait_ = nullptr;
  engine::SkeletonGraphic* skillPortrait_ = nullptr;
  std::string portraitSkin_;
  engine::Handle<engine::GameObject> skill_;
  engine::Image* gauge_ = nullptr;
  struct ItemWidgets {
    engine::Image* icon = nullptr;
    engine::Image* cooldown = nullptr;
    engine::Text* count = nullptr;
    engine::Handle<engine::GameObject> video;
  };
  std::array<ItemWidgets, 2> items_;
};

}  // namespace game
