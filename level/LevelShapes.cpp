/*
 * Picks one collider for a map object from its shape and the ground flag, adds it to the game
 * object and sets its trigger state last. Points, and rectangles or ellipses without a positive
 * width and height, add nothing.
 */
#include "level/LevelShapes.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace game {

void LevelShapes::Attach(engine::GameObject& g, const TiledObject& o, bool ground, bool trigger) {
  using Shape = TiledObject::Shape;
  engine::Collider2D* c = nullptr;
  switch (o.shape) {
    case Shape::Point:
      return;
    case Shape::Rectangle: {
      if (o.size.x <= 0 || o.size.y <= 0) return;  // a marker
      if (ground) {
        // A closed chain, like the rest of the terrain, so nothing snags on box corners.
        float hx = o.size.x / 2, hy = o.size.y / 2;
        auto* chain = g.AddComponent<engine::ChainCollider2D>();
        // Corners lie around the object's own origin, so that origin has to be the rectangle's
        // centre. A 4 by 2 rectangle runs from (-2, -1) to (2, 1); the loop flag supplies the
        // fourth side.
        chain->SetPoints({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
        chain->SetLoop(true);
        c = chain;
      } else {
        auto* box = g.AddComponent<engine::BoxCollider2D>();
        box->SetSize(o.size);
        c = box;
      }
      break;
    }
    case Shape::Ellipse: {
      if (o.size.x <= 0 || o.size.y <= 0) return;
      auto* circle = g.AddComponent<engine::CircleCollider2D>();
      // Width plus height over 4 is the mean of the two radii: 2 by 4 gives 1.5.
      circle->SetRadius((o.size.x + o.size.y) / 4);
      c = circle;
      break;
    }
    case Shape::Polygon:
      if (ground) {
        auto* chain = g.AddComponent<engine::ChainCollider2D>();
        chain->SetPoints(o.points);
        chain->SetLoop(true);
        c = chain;
      } else {
        auto* poly = g.AddComponent<engine::PolygonCollider2D>();
        poly->SetPoints(o.points);
        c = poly;
      }
      break;
    case Shape::Polyline:
      if (ground) {
        auto* chain = g.AddComponent<engine::ChainCollider2D>();
        chain->SetPoints(o.points);
        // Left open, so no side joins the last point back to the first.
        chain->SetLoop(false);
        c = chain;
      } else {
        auto* edge = g.AddComponent<engine::EdgeCollider2D>();
        edge->SetPoints(o.points);
        c = edge;
      }
      break;
  }
  if (c) c->SetIsTrigger(trigger);
}

}  // namespace game
