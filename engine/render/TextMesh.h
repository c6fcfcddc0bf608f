#pragma once
// Text placed in the world (damage numbers, signs), sized in world units and
// rasterised at the pixel size it appears on screen, so it stays sharp.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
 public:
  std::string text;
  float characterSize = 0.5f;  // line height in world units
  bool bold = true;
  Vec2 anchor{0.5f, 0.5f};     // 0..1 of the text's box placed at the object's origin
  float outline = 0;           // outline as a fraction of the line height
  Color outlineColor = Color::Black();

  void Draw(RenderContext& ctx) override;
};

}  // namespace engine
