/*
 * Turns a level reference into its paths and save keys, and converts it to and from the selection
 * fields in GameData. Selected reads those fields and Select writes them. KeyPrefix keeps the
 * saved marks of the level kinds apart, and the three methods after it look marks up or store them
 * under that prefix.
 */
#include "level/LevelRef.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/GameData.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"

namespace game {
namespace {
// Levels count from 1, hence the minus one: the last level of a world stays in it and the next
// opens a new one. Zero or negative numbers count as level 1, world 0.
int WorldOf(int mainLevel) { return (std::max(mainLevel, 1) - 1) / Constants::LEVEL_PER_WORLD; }
}  // namespace

LevelRef LevelRef::Main(int n) { return {Kind::Main, n, {}, WorldOf(n)}; }
LevelRef LevelRef::Bonus(int n, int fromMainLevel) { return {Kind::Bonus, n, {}, WorldOf(fromMainLevel)}; }
LevelRef LevelRef::Noel(int n) { return {Kind::Noel, n, {}, 4}; }
LevelRef LevelRef::File(const std::string& path) { return {Kind::File, 1, path, 0}; }

LevelRef LevelRef::Selected() {
  // The Noel flag outranks a bonus number, and a bonus number outranks the main level. A selected
  // File comes back as Main(1), since its path is not stored.
  if (GameData::eventNoel) return Noel(GameData::selectedLevelNoel);
  if (GameData::selectedLevelBonus != 0) return Bonus(GameData::selectedLevelBonus, GameData::selectedLevel);
  return Main(GameData::selectedLevel);
}

void LevelRef::Select() const {
  GameData::eventNoel = kind == Kind::Noel;
  GameData::strNoel = GameData::eventNoel ? Constants::KEY::EVENT_NOEL : "";
  GameData::selectedLevelNoel = GameData::eventNoel ? number : 0;
  GameData::selectedLevelBonus = kind == Kind::Bonus ? number : 0;
  // Bonus and Noel leave selectedLevel untouched, because Selected derives a bonus level's world
  // from it.
  if (kind == Kind::Main || kind == Kind::File) GameData::selectedLevel = number;
}

std::string LevelRef::ResourcePath() const {
  switch (kind) {
    case Kind::Bonus: return "Level/LevelBonus" + std::to_string(number);
    case Kind::Noel: return "LevelNoel/Level" + std::to_string(number);
    default: return "Level/Level" + std::to_string(number);
  }
}

std::string LevelRef::MapFile() const {
  if (kind == Kind::File) return file;
  return engine::Paths::Asset("levels/" + ResourcePath() + ".tmj");
}

std::string LevelRef::KeyPrefix() const {
  if (kind == Kind::Noel) return Constants::KEY::EVENT_NOEL;
  if (kind == Kind::Bonus) return "bonus_";
  return "";
}

bool LevelRef::KeyTakenBefore(int id) const { return GameData::GetKeyLevelCollected(number, id, KeyPrefix()) == 1; }

bool LevelRef::EatenBefore(int id) const {
  std::string prefix = KeyPrefix();
  if (prefix.empty()) return GameData::GetEatHeartLevel(id, number) == 1;
  return engine::PlayerPrefs::GetInt(prefix + GameData::GetEatHeartKey(id, number), 0) == 1;
}

// Must build the same key as EatenBefore, or a pickup marked here would come back on the next
// play.
void LevelRef::MarkEaten(int id) const {
  std::string prefix = KeyPrefix();
  if (prefix.empty()) GameData::SetEatHeartLevel(id, number, 1);
  else engine::PlayerPrefs::SetInt(prefix + GameData::GetEatHeartKey(id, number), 1);
}

}  // namespace game
