#pragma once
// Executes a DrawList on an SDL renderer: the window's, or an offscreen
// software renderer drawing into memory (no display needed) for screenshots,
// tests and benchmarks.
#include <memory>
#include <string>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class RenderTarget {
 public:
  /// Draws into an existing renderer (not owned).
  explicit RenderTarget(SDL_Renderer* renderer);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// Clears to the list's clear colour and draws every batch (does not present).
  void Render(const DrawList& list);
  SDL_Renderer* renderer() const;
  /// Textures currently uploaded.
  size_t TextureCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// A software renderer drawing into an RGBA surface in memory.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool ok() const { return target_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  void Render(const DrawList& list);
  /// The pixel at (x, y), top-left origin.
  Color ReadPixel(int x, int y) const;
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<RenderTarget> target_;
};

}  // namespace engine
