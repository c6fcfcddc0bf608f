// The markers a designer places in a level: the revive point and the
// hidden-area cover.
#include "level/elements/CheckRevive.h"
#include "level/elements/MapHide.h"
#include "level/ElementRegistry.h"
#include "level/elements/RegisterElements.h"

namespace game {

// Puts CheckRevive and MapHide into the level catalogue. RegisterContent's registrar calls it
// after the pickups and before the mechanisms.
void RegisterMarkerElements() {
  ElementRegistry::Register(
      ElementBuilder<CheckRevive>("CheckRevive", "Trigger: once the ball passes it, a revive starts here.").Build());
  // MapHide needs all four edge markers: while one is unset its FixedUpdate returns early and the
  // cover never reacts. maskHideMap and arrow may stay empty, since each is checked before use.
  ElementRegistry::Register(
      ElementBuilder<MapHide>("MapHide", "Cover over a hidden area; fades while the ball is inside.")
          .Field("posCheckL", &MapHide::posCheckL, "marker of the area's left edge")
          .Field("posCheckR", &MapHide::posCheckR, "marker of the area's right edge")
          .Field("posCheckT", &MapHide::posCheckT, "marker of the area's top edge")
          .Field("posCheckB", &MapHide::posCheckB, "marker of the area's bottom edge")
          .Field("maskHideMap", &MapHide::maskHideMap, "object shown while the area is open")
          .Field("arrow", &MapHide::arrow, "hint hidden once the area is found")
          .Build());
}

}  // namespace game
