#pragma once
// PopupPause: the pause box the gameplay scene opens at time scale 0 (the
// back key or P with no box open). Resume (its button, the close button or
// the back key) gives the time back; Restart plays the level again (or, with
// no life left and no unlimited lives, sends the player to refill them); Home
// goes to the map; the music, sound and vibration switches are the stored
// settings; the community button pays its reward once.
#include "core/ResourceItem.h"
#include "engine/ui/Text.h"
#include "ui/BaseBox.h"

namespace game {

namespace kit {
class KitToggle;
}

class PopupPause : public BaseBox {
 public:
  static inline engine::Handle<PopupPause> instance;
  engine::Handle<kit::KitToggle> toggleMusic, toggleSound, toggleVibration;
  engine::Handle<engine::GameObject> coinsJoinGroup;  // shows the community reward until it is taken
  engine::Handle<engine::Text> holderTextLevel;

  static PopupPause* Setup();
  void Resume() { Close(); }
  void Restart();
  void Home();
  /// Opens the community page; the first time also grants the community reward.
  void SupportClick();
  void OnEnableBox() override;
  /// Closes and gives the game its time back.
  void Close() override;
  std::string ClassName() const override { return "PopupPause"; }
  static void RegisterTemplate();
};

}  // namespace game
