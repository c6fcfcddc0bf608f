#pragma once
// The shop's and the reward rooms' generated art: coin and gem piles of four
// sizes (the pictures DataHolder names for growing amounts), the gift box and
// the treasure chest, closed and open. Registered under their sprite names, so
// PNGs of the same name in assets/sprites/ replace them.
namespace game {

class ShopArt {
 public:
  /// Registers every recipe (idempotent).
  static void Register();
};

}  // namespace game
