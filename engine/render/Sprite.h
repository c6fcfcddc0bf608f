#pragma once
// Sprites by name. A name resolves, in order, to a PNG in the assets
// ("sprites/<name>.png", so artists can override anything), to art generated
// by code (see Art), or to a loud placeholder with one warning in the log.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

class Painter;

struct Sprite {
  std::string name;
  ImageId image;
  int width = 0, height = 0;      // pixels
  Vec2 pivot{0.5f, 0.5f};          // 0..1 from the lower-left corner
  float pixelsPerUnit = 100;
  /// Nine-slice borders in pixels (left, bottom, right, top); all zero: not sliced.
  float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
  bool placeholder = false;
  bool unpainted = false;  // no image yet (drawing off, or being painted): not drawn
  Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
  bool HasBorder() const { return borderL + borderB + borderR + borderT > 0; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

/// How to make a sprite with code.
struct ArtRecipe {
  int width = 128, height = 128;
  float unit = 64;                  // pixels per art unit (the painter's coordinates)
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 128;        // world size = pixels / pixelsPerUnit
  float border = 0;                 // nine-slice border in pixels on every side
  std::function<void(Painter&)> paint;
};

class Sprites {
 public:
  /// The sprite of that name (cached). Never null.
  static SpritePtr Get(const std::string& name);
  /// Whether the name resolves to a file or a recipe (not a placeholder).
  static bool Exists(const std::string& name);
  static void RegisterArt(const std::string& name, ArtRecipe recipe);
  /// Recipes for a family of names ("ball_" + skin): the resolver returns
  /// nothing for names it does not know.
  static void RegisterArtPrefix(const std::string& prefix,
                                std::function<std::optional<ArtRecipe>(const std::string& name)> resolver);
  /// Drops one cached sprite so the next Get makes it again.
  static void Forget(const std::string& name);
  /// Drops cached sprites (their images are released) so files are re-read.
  static void ClearCache();
  /// In the window, sprites made from recipes are painted on a thread of their
  /// own and appear once painted, so no frame waits for the art (off: painted
  /// at once, as headless screenshots need). Stopping waits for the thread.
  static void SetBackgroundPainting(bool on);
  /// Takes the sprites painted since the last call into use (once a frame).
  static void AdoptPainted();
  /// Makes an uncached sprite from an image the caller owns (text, render-to-image).
  static SpritePtr FromImage(const std::string& name, ImageId image, int w, int h, float pixelsPerUnit = 100);
};

}  // namespace engine
