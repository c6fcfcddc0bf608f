/*
 * Stores each new total before raising its event, so listeners that read the state back find it up
 * to date. Score and counters live in the attempt, while coins, keys and the revive point go to
 * GameData. The events are statics shared by successive attempts, so a subscription does not
 * depend on one being alive.
 */
#include "level/Attempt.h"

#include <algorithm>

#include "core/GameData.h"
#include "level/Ball.h"

namespace game {
namespace {
Attempt* g_current = nullptr;
Ball* g_ball = nullptr;
}  // namespace

Ball* Ball::Current() { return g_ball; }
void Ball::SetCurrent(Ball* ball) { g_ball = ball; }

Attempt::Attempt() {
  g_current = this;
  jumpSteps.reserve(1024);  // recording a jump does not allocate in play
}
Attempt::~Attempt() {
  // If a newer attempt has already taken over, its registration must survive the old one's
  // destruction.
  if (g_current == this) g_current = nullptr;
}
Attempt* Attempt::Current() { return g_current; }

void Attempt::AddScore(int points) { SetScore(score + points); }

void Attempt::SetScore(int value) {
  score = value;
  scoreChanged().Invoke(score);
}

void Attempt::AddCoins(int coins) {
  GameData::curCoins += coins;
  coinsChanged().Invoke(GameData::curCoins);
}

void Attempt::TakeKey(int objectId) {
  GameData::curKey += 1;
  if (objectId >= 0) keyIds.push_back(objectId);
  keysChanged().Invoke(GameData::curKey);
}

void Attempt::BankKeys() {
  // Copied before curKey is cleared, and not capped: with 2 keys stored and 2 taken, the store
  // ends at 3 while keysBanked is 2. A second call would reset keysBanked to 0.
  keysBanked = GameData::curKey;
  GameData::SetKeys(std::min(GameData::Keys() + GameData::curKey, 3));
  GameData::curKey = 0;
}

void Attempt::SetRevivePoint(engine::Vec2 p) { GameData::posRevive = {p.x, p.y, 0}; }

void Attempt::CountHurt() {
  ++hurts;
  hurt().Invoke();
}

void Attempt::CountDeath() {
  ++deaths;
  died().Invoke();
}

void Attempt::CountJump(long step) { jumpSteps.push_back(step); }

void Attempt::SetBossHealth(int health) { GameData::curBoss = health; }

void Attempt::ShowKeys() { keysShown().Invoke(GameData::curKey); }
void Attempt::LifeArrived() { lifeArrived().Invoke(); }
void Attempt::CharacterLent() { characterLent().Invoke(); }

// Each event is built on its first use, so subscribing during static initialisation is possible
// too.
#define BQ_ATTEMPT_EVENT(name, ...)            \
  engine::Event<__VA_ARGS__>& Attempt::name() { \
    static engine::Event<__VA_ARGS__> e;        \
    return e;                                   \
  }
BQ_ATTEMPT_EVENT(scoreChanged, int)
BQ_ATTEMPT_EVENT(coinsChanged, int)
BQ_ATTEMPT_EVENT(keysChanged, int)
BQ_ATTEMPT_EVENT(keysShown, int)
BQ_ATTEMPT_EVENT(lifeArrived)
BQ_ATTEMPT_EVENT(characterLent)
BQ_ATTEMPT_EVENT(hurt)
BQ_ATTEMPT_EVENT(died)
BQ_ATTEMPT_EVENT(starLimits, float, float, float)
#undef BQ_ATTEMPT_EVENT

}  // namespace game
