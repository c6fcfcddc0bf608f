/*
 * Rasterises the text through Fonts at its size on screen, then converts that image back to local
 * units and draws it as a plain sprite.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"

#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

void TextMesh::Draw(RenderContext& ctx) {
  if (text.empty() || color.a <= 0) return;
  Affine m = ctx.ToScreen();
  // The root of the determinant ignores rotation and averages uneven scaling: 2 by 8 gives 4.
  float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));  // screen px per local unit
  TextStyle st;
  st.pixelSize = std::clamp(static_cast<int>(std::lround(characterSize * scale * 0.8f)), 4, 400);
  st.bold = bold;
  st.outline = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * characterSize * scale))) : 0;
  st.outlineColor = outlineColor;
  st.align = 1;
  TextImage img = Fonts::Render(text, st);
  // The scale test must come before the divisions below.
  if (!img.image || scale <= 0) return;
  float w = img.width / scale, h = img.height / scale;
  Rect r{-anchor.x * w, -anchor.y * h, w, h};
  Sprite s;
  s.image = img.image;
  s.width = img.width;
  s.height = img.height;
  SpriteDraw::Simple(ctx.list, s, m, r, color);
}

}  // namespace engine
