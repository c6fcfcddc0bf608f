#pragma once
// Text rasterised with SDL_ttf and the bundled DejaVu fonts (a CJK face for
// Chinese and Korean, Arabic shaped right to left), in white, so a
// colour or fade is applied as a tint without rasterising again. Results are
// cached by (text, size, style) with a bounded least-recently-used cache.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct TextImage {
  ImageId image;
  int width = 0, height = 0;   // pixels
  int outline = 0;             // outline pixels included on every side
};

struct TextStyle {
  int pixelSize = 32;
  bool bold = false;
  int wrapWidth = 0;   // pixels; 0: one line per '\n'
  int outline = 0;     // pixels of outline drawn in `outlineColor` behind the glyphs
  int align = 0;       // wrapped lines: 0 left, 1 centre, 2 right
  Color outlineColor = Color::Black();
};

class Fonts {
 public:
  /// The rasterised text (cached). An empty or failed text gives an empty image.
  static TextImage Render(const std::string& utf8, const TextStyle& style);
  /// Size in pixels without rasterising (for layout).
  static Vec2 Measure(const std::string& utf8, const TextStyle& style);
  /// Line height in pixels at a size.
  static int LineHeight(int pixelSize, bool bold);
  /// Where the font files were found ("" if none): assets/fonts, then the system.
  static std::string FontPath(bool bold);
  /// The CJK face's file ("" if none): assets/fonts, then the system.
  static std::string CjkFontPath();
  /// Whether every character of the text has a glyph in the face that draws it
  /// (a language whose letters would show as boxes is not offered).
  static bool CanDraw(const std::string& utf8);
  static bool Available();
  static size_t CacheSize();
  /// Upper bound of cached texts before the least recently used are dropped.
  static constexpr size_t MAX_CACHED_TEXTS = 768;
};

}  // namespace engine
