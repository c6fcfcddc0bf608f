#pragma once
// Lays out the active children of its object in a row, a column or a grid,
// with padding, spacing and alignment; it can size its own rect to fit them
// (scroll view content). Runs before every input pass and draw.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {

class LayoutGroup : public Component {
 public:
  enum class Kind { Horizontal, Vertical, Grid };
  Kind kind = Kind::Vertical;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false, childControlHeight = false;   // stretch across the cross axis
  bool fitContent = false;   // grow or shrink this rect along the main axis (both for grids)
  Vec2 cellSize{100, 100};   // grid
  int constraintCount = 0;   // grid columns; 0: as many as fit

  LayoutGroup() { ++s_live; }
  ~LayoutGroup() override { --s_live; }
  LayoutGroup(const LayoutGroup&) = delete;
  LayoutGroup& operator=(const LayoutGroup&) = delete;

  void SetPadding(float all) { paddingLeft = paddingRight = paddingTop = paddingBottom = all; }
  /// Places the children now.
  void Apply();
  /// How many exist (main thread): with none, the per-frame layout pass has nothing to do.
  static int LiveCount() { return s_live; }

 private:
  static inline int s_live = 0;
};

}  // namespace engine
