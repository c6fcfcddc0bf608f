/*
 * Turns pointer events and the interactable flag into one state, shown as a tint and a press
 * scale. The handlers set hovered_ or pressed_ and call Refresh, which works the state out afresh.
 * IsInteractive walks the hierarchy at each call, whereas state_ holds the result of the last
 * Refresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic.Get())
    if (auto* g = GetComponent<Graphic>()) targetGraphic = Handle<Graphic>(g);
}

bool Selectable::IsInteractive() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // A single non-interactable CanvasGroup, on this object or any ancestor, blocks it.
  for (Transform* t = &const_cast<Selectable*>(this)->transform(); t; t = t->parent())
    if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

void Selectable::SetInteractable(bool on) {
  interactable = on;
  // Dropping the press keeps the widget from returning as Pressed when it is enabled again;
  // hovering is kept.
  if (!on) pressed_ = false;
  Refresh();
}

void Selectable::OnDisable() {
  pressed_ = hovered_ = false;
  Refresh();
}

void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; Refresh(); }
void Selectable::OnPointerExit(const PointerEventData&) { hovered_ = false; Refresh(); }
void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = true; Refresh(); }
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; Refresh(); }
void Selectable::OnPointerCancel(const PointerEventData&) { pressed_ = false; Refresh(); }

void Selectable::Refresh() {
  bool usable = interactable;
  for (Transform* t = &transform(); t && usable; t = t->parent())
    if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && !g->interactable) usable = false;
  // Disabled wins over Pressed, and Pressed over Highlighted, so a widget both hovered and held
  // shows Pressed.
  state_ = !usable ? State::Disabled : pressed_ ? State::Pressed : hovered_ ? State::Highlighted : State::Normal;
  Color tint = state_ == State::Disabled ? disabledColor : state_ == State::Pressed ? pressedColor
             : state_ == State::Highlighted ? highlightedColor : normalColor;
  if (auto* g = targetGraphic.Get()) g->stateTint = tint;
  // The press scale is applied around the resting scale and undone on release.
  if (state_ == State::Pressed && pressedScale != 1 && !scaled_) {
    // scaled_ lets the scale apply once per press; otherwise a second Refresh while held would
    // give 0.94 * 0.94. A scale set by other code during the press is overwritten on release.
    restScale_ = transform().localScale();
    transform().SetLocalScale(restScale_ * pressedScale);
    scaled_ = true;
  } else if (state_ != State::Pressed && scaled_) {
    transform().SetLocalScale(restScale_);
    scaled_ = false;
  }
}

}  // namespace engine
