#pragma once
// A HUD button that holds a game action (see InputActions) while a finger or
// the mouse presses it: move left and right, jump, items. Every pointer is
// tracked on its own, so moving and jumping at once works on a touch screen;
// sliding off the button lets go.
#include <set>
#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class OnScreenButton : public Selectable {
 public:
  std::string action = "jump";
  bool isHeld() const { return !pointers_.empty(); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerCancel(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  /// A finger sliding off the button lets go.
  void OnDrag(const PointerEventData& e) override;
  /// A press keeps its button: a hold is never turned into a scroll.
  bool KeepsDrag() const override { return true; }
  void OnDisable() override;

 private:
  void Release(int pointer);
  std::string Source() const;
  std::set<int> pointers_;
};

}  // namespace engine
