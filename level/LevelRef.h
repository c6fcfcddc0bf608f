#pragma once
// LevelRef: which level is played, as a kind and a number (or a map file for
// the runner's --level-file), carried from the map screen to the loader. It
// names the level's resource path, its map file, its world (the theme) and
// the key prefix under which its keys and eaten pickups are remembered.
#include <string>

namespace game {

struct LevelRef {
  enum class Kind { Main, Bonus, Noel, File };
  Kind kind = Kind::Main;
  int number = 1;
  std::string file;  ///< Kind::File only
  /// Palette and music: the world 0..4 (4 is Christmas). A bonus level takes
  /// the world of the main level it was opened from.
  int world = 0;

  static LevelRef Main(int n);
  static LevelRef Bonus(int n, int fromMainLevel);
  static LevelRef Noel(int n);
  static LevelRef File(const std::string& path);

  /// The level the player data has selected (GameData's selection fields).
  static LevelRef Selected();
  /// Makes this the selected level in the player data (what the game's screens read).
  void Select() const;

  /// "Level/Level7", "Level/LevelBonus2", "LevelNoel/Level3" (a file plays as main level 1).
  std::string ResourcePath() const;
  /// The map file (assets/levels/... or the given file).
  std::string MapFile() const;
  /// The key prefix of its kind ("", "bonus_", "event_noel_") and the number
  /// its keys and pickups are remembered under.
  std::string KeyPrefix() const;
  int PlayedNumber() const { return number; }
  /// A key or an eaten pickup of this level remembered from an earlier play.
  bool KeyTakenBefore(int id) const;
  bool EatenBefore(int id) const;
  void MarkEaten(int id) const;

  bool operator==(const LevelRef&) const = default;
};

}  // namespace game
