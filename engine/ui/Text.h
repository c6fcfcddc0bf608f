#pragma once
// A UI text: UTF-8, bold or regular, aligned in its rect, wrapped to its
// width, optionally shrunk to fit (bestFit) and outlined. With a `term` it
// shows that localised term (with parameters) and follows language changes.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 40;        // canvas units (line height about 1.2×)
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bestFit = false;       // shrink (down to minSize) until it fits the rect
  float minSize = 10;
  float outlineWidth = 0;     // canvas units
  Color outlineColor = Color{0, 0, 0, 0.6f};

  Text() { raycastTarget = false; }
  explicit Text(std::string t) : text(std::move(t)) { raycastTarget = false; }

  const std::string& GetText() const { return text; }
  void SetText(const std::string& t) { text = t; }
  /// Shows a localised term (empty: plain text again).
  void SetTerm(const std::string& term, std::vector<std::pair<std::string, std::string>> params = {});
  const std::string& term() const { return term_; }
  /// Size of the text as it would draw now, in canvas units.
  Vec2 PreferredSize(float maxWidth = 0) const;

  void DrawGraphic(UIDrawContext& ctx) override;
  void OnDestroy() override { languageSub_.Reset(); }

 private:
  void Relabel();
  std::string term_;
  std::vector<std::pair<std::string, std::string>> params_;
  Subscription languageSub_;
};

}  // namespace engine
