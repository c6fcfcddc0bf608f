#pragma once
// The one rule for a player's display name, applied before a name is stored
// or sent: surrounding white space trimmed, control characters and broken
// UTF-8 dropped, and at most MAX_CHARACTERS characters kept.
#include <cstddef>
#include <string>

namespace game {

class PlayerName {
 public:
  static constexpr size_t MAX_CHARACTERS = 20;
  /// The stored form of `raw`; "" when nothing printable is left.
  static std::string Clean(const std::string& raw);
};

}  // namespace game
