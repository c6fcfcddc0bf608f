/*
 * Draws a sprite into the object's rect in one of four modes, after tinting it and optionally
 * fitting it to the sprite's proportions. Without a rect nothing is drawn, and without a sprite a
 * shared white one carries the colour.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(const std::string& name) { sprite_ = name.empty() ? nullptr : Sprites::Get(name); }

void Image::SetNativeSize() {
  if (auto* rt = rectTransform(); rt && sprite_) rt->SetSize({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

void Image::DrawGraphic(UIDrawContext& ctx) {
  auto* rt = rectTransform();
  if (!rt) return;
  Color c = DrawColor(ctx.alpha);
  if (c.a <= 0) return;
  Rect r = rt->rect();
  static const SpritePtr white = Sprites::Get("ui_white");
  const Sprite& s = sprite_ ? *sprite_ : *white;
  // Shrinks the side that is too long and centres it: a square sprite in a 200x100 rect gets w =
  // 100 and x moved by 50. The height checks keep both ratios from dividing by zero.
  if (preserveAspect && sprite_ && sprite_->height > 0 && r.h > 0) {
    float aspect = static_cast<float>(sprite_->width) / sprite_->height;
    if (r.w / r.h > aspect) {
      float w = r.h * aspect;
      r.x += (r.w - w) / 2;
      r.w = w;
    } else {
      float h = r.w / aspect;
      r.y += (r.h - h) / 2;
      r.h = h;
    }
  }
  switch (type) {
    case Type::Simple: SpriteDraw::Simple(ctx.list, s, ctx.toScreen, r, c); break;
    case Type::Sliced: SpriteDraw::Sliced(ctx.list, s, ctx.toScreen, r, c, pixelsPerUnitMultiplier); break;
    case Type::Tiled:
      SpriteDraw::Tiled(ctx.list, s, ctx.toScreen, r, {s.width * pixelsPerUnitMultiplier, s.height * pixelsPerUnitMultiplier}, c);
      break;
    case Type::Filled:
      SpriteDraw::Filled(ctx.list, s, ctx.toScreen, r, c, fillMethod, fillOrigin, fillAmount, fillClockwise);
      break;
  }
}

}  // namespace engine
