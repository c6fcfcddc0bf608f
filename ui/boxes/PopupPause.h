#pragma once
// PopupPause: the pause box the gameplay scene opens at time scale 0 (the
// back key or P with no box open). Resume (its button, the close button or
// the back key) gives the time back; Restart plays the level again; Home goes
// to the map; the music and sound switches are the stored audio settings.
#include "ui/BaseBox.h"

namespace game {

namespace kit {
class KitToggle;
}

class PopupPause : public BaseBox {
 public:
  static inline engine::Handle<PopupPause> instance;
  engine::Handle<kit::KitToggle> toggleMusic, toggleSound;

  static PopupPause* Setup();
  void Resume() { Close(); }
  void Restart();
  void Home();
  void OnEnableBox() override;
  /// Closes and gives the game its time back.
  void Close() override;
  std::string ClassName() const override { return "PopupPause"; }
  static void RegisterTemplate();
};

}  // namespace game
