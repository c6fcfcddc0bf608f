/*
 * Places children in two passes: the first collects each child's size and its centre relative to
 * the block of children, the second turns these into anchored positions. Between them the rect may
 * be resized to fit, and the space left over decides how far the block shifts. Offsets run down
 * from the top-left corner until the final step flips y.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Apply() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> kids;
  for (Transform* t : transform().children())
    if (t->gameObject()->activeSelf())
      if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) kids.push_back(rt);
  auto sizeOf = [](RectTransform* rt) { Rect r = rt->rect(); return Vec2{r.w, r.h}; };
  // Splits the anchor into column and row: value 5 gives h = 2 (right) and v = 1 (middle).
  int h = static_cast<int>(childAlignment) % 3, v = static_cast<int>(childAlignment) / 3;

  Rect r = self->rect();
  float innerW = r.w - paddingLeft - paddingRight, innerH = r.h - paddingTop - paddingBottom;
  std::vector<Vec2> sizes, offsets;  // offsets: cell centre from the top-left corner, y down
  Vec2 total{};
  if (kind == Kind::Grid) {
    // One spacing is added because n cells have only n - 1 gaps: width 320, cells of 100 and
    // spacing 10 give 330 / 110 = 3 columns. At least one column is kept.
    int cols = constraintCount > 0 ? constraintCount
                                   : std::max(1, static_cast<int>(std::floor((innerW + spacing) / (cellSize.x + spacing))));
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    int rows = static_cast<int>((kids.size() + cols - 1) / std::max(1, cols));
    total = {cols * cellSize.x + (cols - 1) * spacing, rows * cellSize.y + std::max(0, rows - 1) * spacing};
    for (size_t i = 0; i < kids.size(); ++i) {
      int c = static_cast<int>(i) % cols, rr = static_cast<int>(i) / cols;
      sizes.push_back(cellSize);
      offsets.push_back({c * (cellSize.x + spacing) + cellSize.x / 2, rr * (cellSize.y + spacing) + cellSize.y / 2});
    }
  } else {
    bool horiz = kind == Kind::Horizontal;
    float along = 0;
    for (RectTransform* k : kids) {
      Vec2 s = sizeOf(k);
      if (horiz && childControlHeight) s.y = innerH;
      if (!horiz && childControlWidth) s.x = innerW;
      sizes.push_back(s);
      float main = horiz ? s.x : s.y;
      offsets.push_back(horiz ? Vec2{along + main / 2, 0} : Vec2{0, along + main / 2});
      along += main + spacing;
      if (horiz) total.y = std::max(total.y, s.y);
      else total.x = std::max(total.x, s.x);
    }
    // Takes off the gap added after the last child: two of 50 with spacing 10 reach 120, so the
    // total is 110.
    along = kids.empty() ? 0 : along - spacing;
    (horiz ? total.x : total.y) = along;
    for (size_t i = 0; i < kids.size(); ++i) {
      float cross = horiz ? innerH : innerW, sz = horiz ? sizes[i].y : sizes[i].x;
      int a = horiz ? v : h;
      float c = a == 0 ? sz / 2 : a == 2 ? cross - sz / 2 : cross / 2;
      (horiz ? offsets[i].y : offsets[i].x) = c;
    }
  }
  if (fitContent) {
    Vec2 want{total.x + paddingLeft + paddingRight, total.y + paddingTop + paddingBottom};
    Vec2 size{r.w, r.h};
    if (kind != Kind::Vertical) size.x = want.x;
    if (kind != Kind::Horizontal) size.y = want.y;
    self->SetSize(size);
    // The rect is read again because the slack below must come from the new size.
    r = self->rect();
    innerW = r.w - paddingLeft - paddingRight;
    innerH = r.h - paddingTop - paddingBottom;
  }
  // Align the block of children inside the padded rect.
  Vec2 slack{innerW - total.x, innerH - total.y};
  // In rows and columns the cross axis gets no shift, since each child's offset already aligns it
  // there.
  Vec2 shift{kind == Kind::Vertical ? 0.f : (h == 0 ? 0.f : h == 1 ? slack.x / 2 : slack.x),
             kind == Kind::Horizontal ? 0.f : (v == 0 ? 0.f : v == 1 ? slack.y / 2 : slack.y)};
  for (size_t i = 0; i < kids.size(); ++i) {
    RectTransform* k = kids[i];
    // With both anchors on the top-left corner, sizeDelta is the child's full size and positions
    // count from that corner, y up.
    k->anchorMin = k->anchorMax = {0, 1};
    k->sizeDelta = sizes[i];
    Vec2 centre{paddingLeft + shift.x + offsets[i].x, -(paddingTop + shift.y + offsets[i].y)};
    // Keep the child's own pivot: place the pivot where the centre should be.
    Vec2 pivotOffset{(k->pivot.x - 0.5f) * sizes[i].x, (k->pivot.y - 0.5f) * sizes[i].y};
    // For a 100x40 child with pivot (0, 0), the pivot lands 50 left of and 20 below the centre.
    k->SetAnchoredPosition(centre + pivotOffset);
  }
}

}  // namespace engine
