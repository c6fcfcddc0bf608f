#pragma once
// The ball characters' looks, by skin name ("ball_chuck_bolt"). The game
// registers each character's colours, pattern and accessory; a name nobody
// registered still gets a distinct look derived from the name, so a new
// character never shows up as a placeholder.
//
// Sprites made per skin: "<skin>" (the rolling body with its pattern),
// "<skin>_front" (accessory drawn upright over the body), "<skin>_back"
// (drawn behind it, e.g. wings).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class BallPattern { None, Stripes, Dots, Bolt, Star, Snowflake, Hearts, Band, Checker, Spots };
enum class BallAccessory { None, Crown, Tiara, Halo, Wings, Headband, Horns, CatEars, Antenna, Cap, TopHat, SantaHat, Bow, Sprout };

struct BallSkin {
  std::string name;          // "ball_little_angel"
  Color body = Color::Rgb(0xF2C94C);
  Color accent = Color::Rgb(0xE2574C);
  BallPattern pattern = BallPattern::None;
  std::vector<BallAccessory> accessories;
  Color accessoryColor = Color::Rgb(0xFFD34E);
  /// Colour of the eyes' pupils.
  Color eyes = Color::Rgb(0x26203A);
};

class BallSkins {
 public:
  static void Register(const BallSkin& skin);
  /// The registered skin, or one derived from the name.
  static BallSkin Get(const std::string& name);
  static bool IsRegistered(const std::string& name);
  /// Registered names in registration order.
  static std::vector<std::string> Names();
  /// Registers the sprite recipes for skins (Art does this).
  static void RegisterArt();
};

}  // namespace engine
