#pragma once
// Catalogue fields that live on an element's score record rather than on the
// element itself ("score", "typeObject"), shared by pickups and enemies.
#include "level/ElementRegistry.h"
#include "level/ScoreObject.h"

namespace game {

/// Adds "score" (default `score`) and "typeObject" fields to a catalogue entry.
inline void AddScoreFields(ElementType& type, int score, ScoringObject::TypeObject kind) {
  ElementField s;
  s.name = "score";
  s.kind = FieldKind::Int;
  s.defaultValue = score;
  s.help = "points paid into the level score when taken or killed";
  s.apply = [](engine::Component& c, const engine::Json& v, engine::GameObject*) {
    if (auto* r = c.GetComponent<ScoreObject>()) r->score = static_cast<int>(v.get<long long>());
  };
  type.fields.push_back(std::move(s));
  ElementField t;
  t.name = "typeObject";
  t.kind = FieldKind::Int;
  t.defaultValue = static_cast<int>(kind);
  t.help = "kind of score record: 0 coin, 1 enemy, 2 key, 3 heart, 4 video coins (pays 50 coins)";
  t.apply = [](engine::Component& c, const engine::Json& v, engine::GameObject*) {
    long long k = v.get<long long>();
    if (k < 0 || k > 4) return;
    if (auto* r = c.GetComponent<ScoreObject>()) r->typeObject = static_cast<ScoringObject::TypeObject>(k);
  };
  type.fields.push_back(std::move(t));
}

/// Adds the score record an element carries, with its defaults.
inline ScoreObject* AddScoreRecord(engine::GameObject& o, int score, ScoringObject::TypeObject kind) {
  auto* r = o.AddComponent<ScoreObject>();
  r->score = score;
  r->typeObject = kind;
  return r;
}

}  // namespace game
