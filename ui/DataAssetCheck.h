#pragma once
// The start-up check of every tuned table in assets/Data/: each is loaded once
// by its own loader, and a file of the wrong shape is refused there with a
// message naming the file and the entry. This gathers what was refused so the
// start logs it in one place (and tests can ask).
#include <string>
#include <vector>

namespace game {

/// Loads every table; returns one line per refused file (empty: all good).
std::vector<std::string> CheckDataAssets();

}  // namespace game
