#pragma once
// A clean engine with the presentation layer reset and a small offscreen
// target, for tests that look at pixels.
#include <SDL.h>
#include <SDL_image.h>

#include "TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/EventSystem.h"

namespace bqtest {

class PresentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Input::Reset();
    engine::InputActions::Reset();
    engine::EventSystem::Reset();
    engine::Graphics::SetDrawingEnabled(true);
    engine::Screen::SetSize(320, 180);
  }
  /// Runs a frame and draws it into a fresh offscreen target of the screen's size.
  std::unique_ptr<engine::OffscreenTarget> Shot() {
    Frames(1);
    auto t = std::make_unique<engine::OffscreenTarget>(engine::Screen::width(), engine::Screen::height());
    t->Render(engine::Graphics::frame());
    return t;
  }
  static bool Near(engine::Color a, engine::Color b, float tol = 0.06f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
  }
};

}  // namespace bqtest
