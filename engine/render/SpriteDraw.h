#pragma once
// Drawing a sprite into a rectangle given in local units (y up) with a map to
// the screen: plain, nine-sliced, tiled or partially filled (progress bars,
// radial timers). Shared by world sprites and UI images.
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

namespace SpriteDraw {

void Simple(DrawList& list, const Sprite& s, const Affine& toScreen, Rect local, Color c, bool flipX = false,
            bool flipY = false);
/// Nine-slice: corners keep their size (`unitsPerPixel` local units per sprite pixel).
void Sliced(DrawList& list, const Sprite& s, const Affine& toScreen, Rect local, Color c, float unitsPerPixel);
/// Repeats the sprite in tiles of `tile` local units from the lower-left corner.
void Tiled(DrawList& list, const Sprite& s, const Affine& toScreen, Rect local, Vec2 tile, Color c);
/// Only `amount` (0..1) of the sprite, growing from `origin`.
void Filled(DrawList& list, const Sprite& s, const Affine& toScreen, Rect local, Color c, FillMethod method,
            FillOrigin origin, float amount, bool clockwise);

}  // namespace SpriteDraw
}  // namespace engine
