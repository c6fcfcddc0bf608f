/*
 * Runs frames on simulated time and draws only on request. SetOffscreen stores the size, Init
 * turns it into a render target, and SaveScreenshot needs that target until Shutdown releases it.
 */
#include "engine/headless/HeadlessBackend.h"

#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"

namespace engine {

HeadlessBackend::HeadlessBackend() = default;
// Defined here because unique_ptr needs the complete OffscreenTarget type to delete it.
HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::SetOffscreen(int w, int h) {
  width_ = w;
  height_ = h;
}

bool HeadlessBackend::Init(std::string& error) {
  bool drawing = width_ > 0 && height_ > 0;
  Graphics::SetDrawingEnabled(drawing);
  if (!drawing) return true;
  Screen::SetSize(width_, height_);
  target_ = std::make_unique<OffscreenTarget>(width_, height_);
  if (!target_->ok()) {
    error = "cannot create the offscreen renderer";
    return false;
  }
  return true;
}

double HeadlessBackend::FrameDelta() {
  // An uncapped rate (0 or less) falls back to 60, which also avoids dividing by zero.
  int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
  return 1.0 / fps;
}

bool HeadlessBackend::SaveScreenshot(const std::string& path, std::string& error) {
  if (!target_) {
    error = "no offscreen size was set";
    return false;
  }
  target_->Render(Graphics::frame());
  return target_->SavePng(path, error);
}

void HeadlessBackend::Shutdown() { target_.reset(); }

}  // namespace engine
