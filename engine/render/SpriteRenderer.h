#pragma once
// Draws a sprite at its object's pose, with tint, flips, and sliced or tiled
// modes for sizes other than the sprite's own.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(const std::string& spriteName) { SetSprite(spriteName); }

  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// World size for Sliced and Tiled (Simple uses the sprite's own size).
  Vec2 size{1, 1};

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
  void SetSprite(const std::string& name);
  /// World-space rectangle of the sprite around the pivot, before the pose.
  Rect LocalBounds() const;

  void Draw(RenderContext& ctx) override;

 private:
  SpritePtr sprite_;
};

}  // namespace engine
