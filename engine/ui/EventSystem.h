#pragma once
// Routes mouse and touch to the UI: at the start of each frame the pointer
// events of the frame (see Input) are hit-tested against every canvas, top
// canvas first and the last-drawn graphic first, and delivered to the nearest
// interactive component up the hierarchy. A press that moves beyond the drag
// threshold inside a scroll view becomes a drag of that scroll view (the press
// is cancelled, so buttons in lists do not fire while scrolling). Each pointer
// (the mouse, every finger) is tracked on its own, so two HUD buttons can be
// held at once. The mouse also gets hover enter/exit.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;
class Canvas;
class DrawList;

struct PointerEventData {
  int pointerId = -1;
  Vec2 position{};       // screen pixels
  Vec2 pressPosition{};
  Vec2 delta{};          // since the previous event of this pointer
  Vec2 scrollDelta{};
};

/// Base of components that react to pointers. Override what you need.
class PointerHandler : public Component {
 public:
  /// Whether it takes pointer events now (interactable and enabled).
  virtual bool IsInteractive() const { return isActiveAndEnabled(); }
  /// True: keeps a press even when it moves (sliders); scroll views never steal it.
  virtual bool KeepsDrag() const { return false; }
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  /// Down and up on the same component, without a drag in between.
  virtual void OnPointerClick(const PointerEventData&) {}
  /// A press taken over by a scroll view, or cancelled by the system.
  virtual void OnPointerCancel(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  /// Scroll views: a drag starts, moves and ends.
  virtual bool AcceptsScrollDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual void OnScroll(const PointerEventData&) {}
};

class EventSystem {
 public:
  /// Screen pixels a press may move before it becomes a drag.
  static constexpr float DRAG_THRESHOLD = 12;

  /// The topmost raycast-target graphic at a screen point, or null.
  static Graphic* RaycastTop(Vec2 screen);
  /// Whether a screen point is over any UI that blocks raycasts.
  static bool IsPointerOverUI(Vec2 screen);
  /// Whether a pointer is currently pressing any UI (the game ignores such touches).
  static bool IsPointerPressingUI(int pointerId);
  /// The component with keyboard focus (an input field), or null.
  static PointerHandler* focused();
  static void SetFocus(PointerHandler* h);
  /// Raised when text entry should start (true) or stop (false); the window backend listens.
  static Event<bool>& textInputRequested();

  /// Registers the UI with the engine (idempotent; canvases call it).
  static void EnsureRegistered();
  /// Applies layout groups and delivers this frame's pointer events now.
  static void ProcessInput();
  /// Lays out and draws every canvas into a list (the render pass does this).
  static void DrawCanvases(DrawList& list);
  /// Forgets presses, hover and focus (tests).
  static void Reset();

  // --- internal: canvases register here ------------------------------------
  static void AddCanvas(Canvas* c);
  static void RemoveCanvas(Canvas* c);
  static uint64_t NextSequence();
};

}  // namespace engine
