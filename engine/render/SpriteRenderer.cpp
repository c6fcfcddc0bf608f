/*
 * Lays out a sprite's rectangle around its pivot and hands it, with the object's transform, to the
 * SpriteDraw function for the chosen mode.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

#include "engine/render/SpriteDraw.h"

namespace engine {

// An empty name clears the sprite, so nothing is drawn instead of a placeholder.
void SpriteRenderer::SetSprite(const std::string& name) { sprite_ = name.empty() ? nullptr : Sprites::Get(name); }

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite_) return {};
  Vec2 sz = drawMode == SpriteDrawMode::Simple ? sprite_->WorldSize() : size;
  // A 2 by 1 sprite with a centred pivot gives (-1, -0.5, 2, 1).
  return {-sprite_->pivot.x * sz.x, -sprite_->pivot.y * sz.y, sz.x, sz.y};
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (!sprite_ || color.a <= 0) return;
  Affine m = ctx.ToScreen();
  Rect r = LocalBounds();
  switch (drawMode) {
    case SpriteDrawMode::Simple: SpriteDraw::Simple(ctx.list, *sprite_, m, r, color, flipX, flipY); break;
    case SpriteDrawMode::Sliced: SpriteDraw::Sliced(ctx.list, *sprite_, m, r, color, 1.f / sprite_->pixelsPerUnit); break;
    case SpriteDrawMode::Tiled: SpriteDraw::Tiled(ctx.list, *sprite_, m, r, sprite_->WorldSize(), color); break;
  }
}

}  // namespace engine
