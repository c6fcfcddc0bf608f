#pragma once
// The frame's drawing state: the output size in pixels, the draw list the
// render pass fills, and whether anything is drawn at all (a headless run
// without a screenshot skips drawing).
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/render/DrawList.h"

namespace engine {

class Screen {
 public:
  /// Output size in pixels (the window's drawable size, or the offscreen size).
  static int width();
  static int height();
  static void SetSize(int w, int h);
  static bool fullScreen();
  /// Asks the window backend to switch (no effect without a window).
  static void SetFullScreen(bool on);
  static Event<bool>& fullScreenRequested();
  /// Raised after the output size changed.
  static Event<int, int>& resized();
};

class Graphics {
 public:
  /// The list the last render pass filled; the backend presents it.
  static DrawList& frame();
  static bool DrawingEnabled();
  static void SetDrawingEnabled(bool on);
  /// Adds a pass drawn after the world (UI canvases, debug overlays); lower
  /// order first. The pass lives as long as the subscription.
  [[nodiscard]] static Subscription AddOverlay(int order, std::function<void(DrawList&)> draw);
  /// Registers the render pass with the engine (idempotent; components call it).
  static void EnsureRenderSystem();
  /// Renders the world and overlays into frame() now (the engine does this each frame).
  static void RenderNow(float interpolation);
  /// Frames rendered so far.
  static int64_t framesRendered();
  /// Physics debug drawing (F3 in the window).
  static bool debugDraw();
  static void SetDebugDraw(bool on);
};

}  // namespace engine
