#pragma once
// A sprite in a UI rect: simple (optionally keeping its aspect), nine-sliced
// (rounded panels and buttons at any size), tiled, or filled by an amount
// (horizontal, vertical or radial) for bars and timers. With no sprite it is a
// plain coloured rectangle.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  /// Canvas units per sprite pixel for nine-slice borders and tiles.
  float pixelsPerUnitMultiplier = 1;

  Image() = default;
  explicit Image(const std::string& spriteName) { SetSprite(spriteName); }

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
  void SetSprite(const std::string& name);
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
  /// Sizes the rect to the sprite's pixels.
  void SetNativeSize();

  void DrawGraphic(UIDrawContext& ctx) override;

 private:
  SpritePtr sprite_;
};

}  // namespace engine
