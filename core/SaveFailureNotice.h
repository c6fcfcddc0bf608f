#pragma once
// The on-screen notice shown once the store could not save: the game plays
// on, but the player must know that progress from here on is not kept.
#include "engine/core/Component.h"

namespace engine { class GameObject; class Text; }

namespace game {

class SaveFailureNotice : public engine::Component {
 public:
  /// Creates the notice object (kept across scene loads); it stays hidden until a write fails.
  static void Install();
  void Awake() override;
  void LateUpdate() override;
  /// The notice's text, empty while it is hidden.
  static const char* Message();

 private:
  engine::GameObject* panel_ = nullptr;
  engine::Text* text_ = nullptr;
};

}  // namespace game
