// The level elements that live in core/: the map's own MapLevel, and the
// revive point and hidden-area cover a designer places in a level.
#include "level/elements/CheckRevive.h"
#include "level/elements/MapHide.h"
#include "level/MapLevel.h"
#include "level/ElementRegistry.h"

namespace game {

void RegisterLevelElements() {
  ElementRegistry::Register(
      ElementBuilder<MapLevel>("MapLevel", "The level itself: set as the map's class; its fields are map properties.")
          .MapClass()
          .Field("posStartPlayer", &MapLevel::posStartPlayer, "point where the ball starts")
          .Field("oneStar", &MapLevel::oneStar, "share of the total score for one star")
          .Field("twoStar", &MapLevel::twoStar, "share of the total score for two stars")
          .Field("threeStar", &MapLevel::threeStar, "share of the total score for three stars")
          .Field("objects", &MapLevel::objects, "container of the level's props")
          .Field("items", &MapLevel::items, "container of the scoring objects, in id order (default: the layer \"items\")")
          .Field("posMin", &MapLevel::posMin, "rectangle at the left camera bound")
          .Field("posMax", &MapLevel::posMax, "rectangle at the right camera bound")
          .Field("levelBoss", &MapLevel::levelBoss, "a boss arena: the camera stands still, the bounds are walls")
          .Field("hardLevel", &MapLevel::hardLevel, "shows the hard-level popup before play")
          .Field("levelBonus", &MapLevel::levelBonus, "a bonus level")
          .Field("pool", &MapLevel::pool, "size of the effect pools")
          .Field("breakIce", &MapLevel::breakIce, "the level has breaking ice")
          .Build());
  ElementRegistry::Register(
      ElementBuilder<CheckRevive>("CheckRevive", "Trigger: once the ball passes it, a revive starts here.").Build());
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
