/*
 * Measures a parsed map against the level design rules and returns one line of text per finding,
 * so an empty list means nothing was found. Check flattens the layer tree once, takes the terrain
 * outline from the ground objects, and then runs its rules over the same list. The goal step
 * collects the doors, checkpoints and hazards that the run-up step needs later, so it has to come
 * first. CheckSightings works separately on timings from a replay and uses the map only for its
 * name. Nothing is kept between calls.
 */
#include "level/LevelLint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>

#include "level/ElementRegistry.h"
#include "level/LevelLoader.h"

namespace game {
namespace {

using engine::Vec2;
using Box = LevelLint::Box;

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}
// Two decimals, because a lead of 0.96 s printed with one would read as 1.0 and seem to meet the
// rule.
std::string Secs(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Turns about the origin, counterclockwise with y up: (1, 0) by 90 degrees becomes (0, 1). Callers
// turn an offset first and add the object's position afterwards.
Vec2 Turn(Vec2 p, float degrees) {
  float a = degrees * engine::DEG2RAD, c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Points into the map, which must stay alive and unchanged while the list is used.
struct Placed {
  const TiledObject* object;
  bool ground;
};

// Depth first, a layer's own objects before those of its nested layers. Ground is inherited by OR,
// so a layer inside a ground layer cannot opt out; the loader follows the same rule when it
// builds.
void Collect(const std::vector<TiledLayer>& layers, bool parentGround, std::vector<Placed>& out) {
  for (auto& l : layers) {
    bool ground = parentGround || LevelLoader::IsGroundLayer(l);
    for (auto& o : l.objects) out.push_back({&o, ground});
    Collect(l.layers, ground, out);
  }
}

// "x,y x,y ..." waypoints relative to the element.
std::vector<Vec2> Waypoints(const TiledObject& o, const char* field) {
  // A missing or non-text field gives an empty list.
  std::vector<Vec2> pts;
  const TiledProperty* p = o.Property(field);
  if (!p || !p->value.is_string()) return pts;
  std::istringstream in(p->value.get<std::string>());
  std::string pair;
  while (in >> pair) {
    float x = 0, y = 0;
    // Pairs are split at white space and a token that doesn't parse is skipped. "3,0 5,-1" gives
    // two points, while "3, 0" splits into "3," and "0" and gives none.
    if (std::sscanf(pair.c_str(), "%f,%f", &x, &y) == 2) pts.push_back({x, y});
  }
  return pts;
}

// The object's own number comes first, then the default in its class's catalogue entry, then
// `fallback`. A field the designer left unset therefore still counts with its default.
float NumberField(const TiledObject& o, const std::string& field, float fallback) {
  if (const TiledProperty* p = o.Property(field); p && p->value.is_number()) return p->value.get<float>();
  if (const ElementType* t = ElementRegistry::Find(o.className))
    if (const ElementField* f = t->FindField(field); f && f->defaultValue.is_number()) return f->defaultValue.get<float>();
  return fallback;
}

// World segments of the terrain, for the height of the ground under a point.
struct Terrain {
  std::vector<std::pair<Vec2, Vec2>> segments;

  // Keeps only outlines, so the undersides of solid shapes are segments too. An ellipse is treated
  // as its bounding rectangle, and a point adds nothing.
  explicit Terrain(const std::vector<Placed>& all) {
    for (const Placed& p : all) {
      if (!p.ground) continue;
      const TiledObject& o = *p.object;
      std::vector<Vec2> pts;
      bool closed = true;
      switch (o.shape) {
        case TiledObject::Shape::Polygon:
        case TiledObject::Shape::Polyline:
          for (Vec2 v : o.points) pts.push_back(o.position + Turn(v, o.rotation));
          closed = o.shape == TiledObject::Shape::Polygon;
          break;
        case TiledObject::Shape::Rectangle:
        case TiledObject::Shape::Ellipse: {
          Vec2 h = o.size * 0.5f;
          for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
            pts.push_back(o.position + Turn(c, o.rotation));
          break;
        }
        default: break;
      }
      // The first test walks neighbouring points; the second adds one more edge from the last
      // point back to the first, for closed shapes with more than two points. Four rectangle
      // corners give four segments, a four-point polyline gives three.
      for (size_t i = 0; i + 1 < pts.size() || (closed && i < pts.size() && pts.size() > 2); ++i)
        segments.push_back({pts[i], pts[(i + 1) % pts.size()]});
    }
  }

  /// The highest terrain at x no higher than `cap`; NaN where there is none (a pit).
  float TopAt(float x, float cap = std::numeric_limits<float>::max()) const {
    // NaN stands for "nothing found yet" and is also the answer over a pit, so callers must test
    // it with isnan; a plain comparison with NaN is false.
    float best = std::numeric_limits<float>::quiet_NaN();
    for (auto& [a, b] : segments) {
      float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
      if (x < lo || x > hi) continue;
      // Interpolates along the segment: from (0, 0) to (10, 5), x = 4 gives 2. A nearly vertical
      // segment would divide by almost zero, so its higher end is taken instead.
      float y = hi - lo < 1e-5f ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
      // The cap keeps a ceiling from being taken for the floor: with terrain at 1 and 9 and a cap
      // of 6, the answer is 1.
      if (y <= cap && (std::isnan(best) || y > best)) best = y;
    }
    return best;
  }
};

// `object 12 "Saw"`, or `object 12 (Trap)` for an unnamed one.
std::string Who(const TiledObject& o) {
  std::string kind = !o.className.empty() ? o.className : LevelLint::TagOf(o);
  return o.name.empty() && !kind.empty() ? o.Describe() + " (" + kind + ")" : o.Describe();
}

// Whole tags, case included.
bool HazardTag(const std::string& tag) {
  for (const char* t : {"Trap", "Die", "Cactus", "Water", "Enemy", "Boss", "Bomb", "HammerCollum", "Arrow"})
    if (tag == t) return true;
  return false;
}

// The first list needs the exact class name; the second matches anywhere in the name, so a new
// class whose name contains "Laser" counts as a hazard without an entry here.
bool HazardClass(const std::string& cls) {
  for (const char* c : {"FightBox", "IronBall", "Wire", "WoodCircle"})
    if (cls == c) return true;
  for (const char* part : {"Laser", "Boss", "Bullet", "Thorn"})
    if (cls.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

// Only ever grows. A default box already contains the origin, so start from a real point, as
// ShapeBox does, or (0, 0) stays inside the result.
void LevelLint::Box::Add(Vec2 p) {
  minX = std::min(minX, p.x);
  minY = std::min(minY, p.y);
  maxX = std::max(maxX, p.x);
  maxY = std::max(maxY, p.y);
}

void LevelLint::Box::Add(const Box& b) {
  Add(Vec2{b.minX, b.minY});
  Add(Vec2{b.maxX, b.maxY});
}

// On each axis at most one of the two differences is positive, and inside the box neither is,
// which gives 0. For a box from (0, 0) to (2, 2) and the point (5, 6), dx is 3, dy is 4 and the
// distance 5.
float LevelLint::Box::DistanceTo(Vec2 p) const {
  float dx = std::max({minX - p.x, 0.f, p.x - maxX}), dy = std::max({minY - p.y, 0.f, p.y - maxY});
  return std::sqrt(dx * dx + dy * dy);
}

// A text `tag` on the object wins even when it is empty, which is how an object can drop its
// class's default. An unknown class gives an empty tag.
std::string LevelLint::TagOf(const TiledObject& o) {
  if (const TiledProperty* t = o.Property("tag"); t && t->value.is_string()) return t->value.get<std::string>();
  if (const ElementType* type = o.className.empty() ? nullptr : ElementRegistry::Find(o.className))
    return type->defaultTag;
  return "";
}

// Either test is enough, so retagging an object of a hazard class does not stop it being a hazard.
bool LevelLint::IsHazard(const TiledObject& o) { return HazardTag(TagOf(o)) || HazardClass(o.className); }

bool LevelLint::IsCheckpoint(const TiledObject& o) { return o.className == "CheckRevive" || TagOf(o) == "CheckPoint"; }

// The box starts at the object's position, so a point yields a box of zero size and the position
// is inside the box for the other shapes as well. A 4 by 2 rectangle turned by 90 degrees comes
// out 2 wide and 4 high.
LevelLint::Box LevelLint::ShapeBox(const TiledObject& o) {
  Box b{o.position.x, o.position.y, o.position.x, o.position.y};
  if (o.shape == TiledObject::Shape::Polygon || o.shape == TiledObject::Shape::Polyline) {
    for (Vec2 v : o.points) b.Add(o.position + Turn(v, o.rotation));
  } else if (o.shape != TiledObject::Shape::Point) {
    Vec2 h = o.size * 0.5f;
    for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
      b.Add(o.position + Turn(c, o.rotation));
  }
  return b;
}

LevelLint::Box LevelLint::ReachBox(const TiledMap& map, const TiledObject& o) {
  Box shape = ShapeBox(o), b = shape;
  for (const char* field : {"vtMove", "checkPos"})
    for (Vec2 w : Waypoints(o, field)) {
      // The whole shape is shifted to each waypoint and added. A box from x = 0 to 2 with the
      // waypoint "5,0" grows to 0 to 7, which also covers the straight way between.
      Box moved = shape;
      moved.minX += w.x, moved.maxX += w.x, moved.minY += w.y, moved.maxY += w.y;
      b.Add(moved);
    }
  if (o.className == "IronBall") {  // the spiked ball swings round its pivot on the chain
    // A square around the pivot, whatever the starting angle: a length of 3 reaches 3.6 to each
    // side.
    float reach = NumberField(o, "length", 3) + 0.6f;
    b.Add(o.position + Vec2{-reach, -reach});
    b.Add(o.position + Vec2{reach, reach});
  }
  if (o.className == "HammerCollum")  // it slams down to its target
    if (const TiledProperty* t = o.Property("target"); t && t->value.is_number_integer()) {
      std::vector<Placed> all;
      Collect(map.layers, false, all);
      // Only the target's position is added, not its shape. An id that matches no object leaves
      // the box as it was.
      for (const Placed& p : all)
        if (p.object->id == t->value.get<int>()) b.Add(p.object->position);
    }
  return b;
}

std::string LevelLint::MapName(const TiledMap& map) { return std::filesystem::path(map.file).filename().string(); }

std::vector<std::string> LevelLint::Check(const TiledMap& map) {
  std::vector<std::string> out;
  const std::string name = MapName(map);
  auto say = [&](const std::string& where, const std::string& what) { out.push_back(name + ": " + where + ": " + what); };
  std::vector<Placed> all;
  Collect(map.layers, false, all);
  Terrain terrain(all);
  std::map<int, const TiledObject*> byId;
  for (const Placed& p : all) byId[p.object->id] = p.object;
  // Follows a map property that holds an object id. A missing property, a value that isn't an
  // integer or an unknown id gives null, so the rules below must cope without a start or bounds.
  auto object = [&](const char* property) -> const TiledObject* {
    const TiledProperty* p = map.Property(property);
    if (!p || !p->value.is_number_integer()) return nullptr;
    auto it = byId.find(p->value.get<int>());
    return it == byId.end() ? nullptr : it->second;
  };

  // The idea.
  const TiledProperty* idea = map.Property("idea");
  if (!idea || !idea->value.is_string() || idea->value.get<std::string>().find_first_not_of(" \t\n") == std::string::npos)
    say("map", "no `idea`: the map needs a non-empty \"idea\" text property naming what the level is about");

  // The goal: a "Door" finish gate, not a flag that reads as a checkpoint.
  std::vector<const TiledObject*> doors, checkpoints, hazards;
  for (const Placed& p : all) {
    if (p.ground) continue;
    std::string tag = TagOf(*p.object);
    if (tag == "Door") doors.push_back(p.object);
    if (IsCheckpoint(*p.object)) checkpoints.push_back(p.object);
    if (IsHazard(*p.object)) hazards.push_back(p.object);
  }
  if (doors.empty()) {
    const TiledObject* flag = nullptr;
    for (const Placed& p : all)
      if (!p.ground && TagOf(*p.object) == "Complete") flag = p.object;
    say(flag ? Who(*flag) : "map",
        flag ? "the goal is a \"Complete\" flag, which reads as a checkpoint; end the level at a \"Door\"-tagged finish gate"
             : "no \"Door\"-tagged finish gate");
  }
  for (const TiledObject* d : doors) {
    Box db = ShapeBox(*d);
    for (const TiledObject* c : checkpoints) {
      Box cb = ShapeBox(*c);
      // Sideways a gap of up to 1 m still counts as being at the goal, but in height the boxes
      // must meet. For a gate starting at x = 100, a checkpoint ending at 99 is reported and one
      // ending at 98.9 is not.
      if (cb.maxX >= db.minX - 1 && cb.minX <= db.maxX + 1 && cb.maxY >= db.minY && cb.minY <= db.maxY)
        say(Who(*c), "a checkpoint at the goal " + Who(*d) + " (0 m apart); the finish gate stands alone");
    }
  }

  // Coins and a score.
  int coins = 0;
  double score = 0;
  for (const Placed& p : all) {
    const TiledObject& o = *p.object;
    if (o.className == "CoinObject") ++coins;
    const ElementType* t = o.className.empty() ? nullptr : ElementRegistry::Find(o.className);
    // Only classes with a `score` field contribute, each object with its own value or the
    // catalogue's default.
    if (t && t->FindField("score")) score += NumberField(o, "score", 0);
  }
  if (coins == 0) say("map", "0 coins: every level (a bonus level too) has coins to collect");
  if (score <= 0) say("map", "a total score of " + Num(score) + ": every level needs a score to earn its stars");

  // Which way the level runs: from the start towards the goal.
  float dir = 1;
  const TiledObject* start = object("posStartPlayer");
  const TiledObject* goal = !doors.empty() ? doors.front() : nullptr;
  if (!goal)
    for (const Placed& p : all)
      if (TagOf(*p.object) == "Complete") goal = p.object;
  // Without a start or a goal the level is taken to run to the right. The sign turns "ahead" round
  // for levels that run left.
  if (start && goal && goal->position.x < start->position.x) dir = -1;

  // Safe run-up: nothing that hurts within SAFE_RUN_UP ahead of a checkpoint.
  for (const TiledObject* c : checkpoints) {
    Box cb = ShapeBox(*c);
    Vec2 at{(cb.minX + cb.maxX) / 2, (cb.minY + cb.maxY) / 2};
    float bandTop = at.y + RUN_UP_BAND, bandBottom = at.y - RUN_UP_BAND;
    const TiledObject* nearest = nullptr;
    // Starting at the limit means only hazards strictly nearer than SAFE_RUN_UP are kept, and just
    // the nearest one is reported per checkpoint.
    float nearestDistance = SAFE_RUN_UP;
    for (const TiledObject* h : hazards) {
      Box hb = ReachBox(map, *h);
      if (hb.maxY < bandBottom || hb.minY > bandTop) continue;
      // A hazard counts where it stands out of the ground: a sensor buried under
      // the floor cannot be reached, one in a pit can.
      float best = std::numeric_limits<float>::max();
      // Steps of at most a quarter metre across the hazard, capped at 4000 so that a huge sensor
      // cannot stall the check; beyond 1000 m the steps grow wider.
      int samples = std::min(4000, static_cast<int>((hb.maxX - hb.minX) / 0.25f) + 1);
      for (int i = 0; i <= samples; ++i) {
        float x = samples == 0 ? hb.minX : hb.minX + (hb.maxX - hb.minX) * static_cast<float>(i) / static_cast<float>(samples);
        float top = terrain.TopAt(x, bandTop);
        if (!std::isnan(top) && hb.maxY < top - 0.05f) continue;
        // With the checkpoint at x = 50 in a level running left, a sample at 45 is 5 m ahead.
        // Samples slightly behind, down to -0.3, count as distance 0.
        float ahead = (x - at.x) * dir;
        if (ahead < -0.3f) continue;  // behind the checkpoint
        best = std::min(best, std::max(0.f, ahead));
      }
      if (best < nearestDistance) {
        nearestDistance = best;
        nearest = h;
      }
    }
    if (nearest)
      say(Who(*nearest), Num(nearestDistance) + " m after the checkpoint " + Who(*c) + " (a safe run-up is " +
                                   Num(SAFE_RUN_UP) + " m)");
  }

  // No repeated stretch: a window of STRETCH metres of objects and ground,
  // anchored at each object, must not match another one further on, moved.
  struct Item {
    const TiledObject* o;
    Vec2 at;
    std::string kind;
  };
  std::vector<Item> items;
  const TiledObject* lo = object("posMin");
  const TiledObject* hi = object("posMax");
  for (const Placed& p : all) {
    const TiledObject& o = *p.object;
    if (p.ground || &o == start || &o == lo || &o == hi) continue;
    std::string kind = !o.className.empty() ? o.className : TagOf(o);
    // Plain shapes without class or tag share the kind "solid"; bare points are markers and drop
    // out.
    if (kind.empty()) kind = o.shape == TiledObject::Shape::Point ? "" : "solid";
    if (kind.empty()) continue;
    Box b = ShapeBox(o);
    if (b.maxX - b.minX >= STRETCH) continue;  // a sensor under the whole course is no part of a stretch
    items.push_back({&o, {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2}, kind});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at.x < b.at.x; });
  // Rounding lets small placement differences still match: offsets of 2.0 and 2.1 m both become 8,
  // while 2.2 m becomes 9.
  auto q = [](float v) { return static_cast<long>(std::lround(v * 4)); };  // quarter metres
  std::map<std::string, std::vector<const Item*>> windows;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& a = items[i];
    std::ostringstream key;
    int count = 0;
    // Positions are taken relative to the anchor object, so the same arrangement elsewhere, higher
    // or lower, gives the same key. The anchor counts as one of the objects.
    for (size_t j = i; j < items.size() && items[j].at.x < a.at.x + STRETCH; ++j, ++count)
      key << items[j].kind << '@' << q(items[j].at.x - a.at.x) << ',' << q(items[j].at.y - a.at.y) << ';';
    if (count < STRETCH_MIN_OBJECTS) continue;
    key << '|';
    // One ground height per metre, also relative to the anchor, with "-" for a pit. Equal objects
    // over different ground are therefore no repeat.
    for (int k = 0; k < static_cast<int>(STRETCH); ++k) {
      float top = terrain.TopAt(a.at.x + static_cast<float>(k));
      key << (std::isnan(top) ? std::string("-") : std::to_string(q(top - a.at.y))) << ',';
    }
    windows[key.str()].push_back(&a);
  }
  const Item* firstA = nullptr;
  const Item* firstB = nullptr;
  int repeats = 0;
  for (auto& [key, list] : windows) {
    const Item* a = list.front();
    // The lists follow the sorted order, so `a` is the leftmost window of its key. A match nearer
    // than STRETCH would overlap it and is passed over. Each key adds at most one to `repeats`,
    // and the message names the pair that starts furthest left.
    for (const Item* b : list)
      if (b->at.x - a->at.x >= STRETCH) {
        ++repeats;
        if (!firstA || a->at.x < firstA->at.x) firstA = a, firstB = b;
        break;
      }
  }
  if (firstA)
    say(Who(*firstA->o), "the " + Num(STRETCH) + " m from x = " + Num(firstA->at.x) + " repeat " +
                                   Num(firstB->at.x - firstA->at.x) + " m on at " + Who(*firstB->o) + " (" +
                                   std::to_string(repeats) + " repeated window" + (repeats == 1 ? "" : "s") + ")");
  return out;
}

std::vector<std::string> LevelLint::CheckSightings(const TiledMap& map, const engine::Json& hazards) {
  std::vector<std::string> out;
  if (!hazards.is_array()) return out;
  for (const auto& h : hazards) {
    if (!h.is_object()) continue;
    double seen = h.value("seen", -1.0), near = h.value("near", -1.0);
    if (near < 0) continue;  // the solution never came close
    // A hazard that was never seen, or seen only after the ball came near, has no lead at all.
    // Seen at 2.5 s and near at 3.2 s gives 0.7 s, which is reported.
    double lead = seen < 0 || seen > near ? 0.0 : near - seen;
    // The small tolerance keeps a lead of one second from failing through rounding in the
    // subtraction.
    if (lead + 1e-6 < LOOK_AHEAD) {
      std::string who = "object " + std::to_string(h.value("id", 0));
      if (std::string n = h.value("name", std::string()); !n.empty()) who += " \"" + n + "\"";
      else if (std::string k = h.value("kind", std::string()); !k.empty()) who += " (" + k + ")";
      out.push_back(MapName(map) + ": " + who + ": on screen " + Secs(lead) + " s before the ball could touch it, at " +
                    Secs(near) + " s (at least " + Secs(LOOK_AHEAD) + " s)");
    }
  }
  return out;
}

}  // namespace game
