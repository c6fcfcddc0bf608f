/*
 * Draws a string as a rendered image placed in its rect, and can keep that string tied to a
 * localised term. SetTerm fills text and subscribes to language changes, which call Relabel;
 * drawing and measuring read only text. Glyphs are rendered at screen resolution and scaled back
 * to canvas units.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetTerm(const std::string& term, std::vector<std::pair<std::string, std::string>> params) {
  term_ = term;
  params_ = std::move(params);
  if (term_.empty()) {
    // Clearing the term leaves the last label in text and stops following the language.
    languageSub_.Reset();
    return;
  }
  // One subscription serves later terms too. It captures this, so OnDestroy has to release it.
  if (!languageSub_.Active()) languageSub_ = Localization::languageChanged().Subscribe([this] { Relabel(); });
  Relabel();
}

void Text::Relabel() {
  if (!term_.empty()) text = params_.empty() ? Localization::Get(term_) : Localization::Get(term_, params_);
}

Vec2 Text::PreferredSize(float maxWidth) const {
  TextStyle st;
  st.pixelSize = std::max(4, static_cast<int>(std::lround(fontSize)));
  st.bold = bold;
  st.wrapWidth = wrap && maxWidth > 0 ? static_cast<int>(maxWidth) : 0;
  return Fonts::Measure(text, st);
}

void Text::DrawGraphic(UIDrawContext& ctx) {
  auto* rt = rectTransform();
  if (!rt || text.empty()) return;
  Color c = DrawColor(ctx.alpha);
  if (c.a <= 0) return;
  Rect r = rt->rect();
  float k = ctx.pixelScale;  // screen px per canvas unit here
  if (k <= 0) return;
  int h = static_cast<int>(std::lround(alignment == TextAnchor::UpperLeft || alignment == TextAnchor::MiddleLeft ||
                                               alignment == TextAnchor::LowerLeft ? 0 : alignment == TextAnchor::UpperRight ||
                                               alignment == TextAnchor::MiddleRight || alignment == TextAnchor::LowerRight ? 2 : 1));
  TextStyle st;
  st.bold = bold;
  st.align = h;
  st.wrapWidth = wrap ? std::max(1, static_cast<int>(r.w * k)) : 0;
  st.outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * k))) : 0;
  st.outlineColor = outlineColor;
  float size = fontSize;
  TextImage img;
  // Each try shrinks the size by 15% and renders again. From 40 with minSize 10, the tenth render
  // is at 10 and ends the loop. The last image is used even if it does not fit.
  for (int guard = 0; guard < 12; ++guard) {
    st.pixelSize = std::clamp(static_cast<int>(std::lround(size * k)), 4, 400);
    img = Fonts::Render(text, st);
    if (!bestFit || size <= minSize) break;
    // The outline is left out of the test, and one pixel of slack is allowed.
    bool fits = img.width - 2 * img.outline <= r.w * k + 1 && img.height - 2 * img.outline <= r.h * k + 1;
    if (fits) break;
    size = std::max(minSize, size * 0.85f);
  }
  if (!img.image) return;
  // Back from pixels to canvas units: at k = 2, an image 300 pixels wide covers 150 units.
  float w = img.width / k, hgt = img.height / k;
  float x = h == 0 ? r.x : h == 2 ? r.x + r.w - w : r.x + (r.w - w) / 2;
  // Relies on TextAnchor listing three anchors per row: MiddleRight is 5, and 5 / 3 = 1.
  int v = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
  float y = v == 0 ? r.y + r.h - hgt : v == 2 ? r.y : r.y + (r.h - hgt) / 2;
  if (h == 0) x -= img.outline / k;  // glyphs, not their outline, start at the left edge
  Sprite s;
  s.image = img.image;
  s.width = img.width;
  s.height = img.height;
  SpriteDraw::Simple(ctx.list, s, ctx.toScreen, {x, y, w, hgt}, c);
}

}  // namespace engine
