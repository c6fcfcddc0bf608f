#pragma once
// A recorded or hand-written play of one level: HUD button presses and
// releases by physics-step index (steps counted from the level's start), and,
// for a level's solution, the result and stars the play must reach.
//
//   {"events": [{"step": 0, "button": "right", "action": "press"},
//               {"step": 150, "button": "jump", "action": "press"},
//               {"step": 160, "button": "jump", "action": "release"}],
//    "expect": {"result": "won", "stars": 3}}
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace game {

struct InputEvent {
  long step = 0;
  std::string button;
  bool press = true;
  bool operator==(const InputEvent&) const = default;
};

struct InputScript {
  std::vector<InputEvent> events;  // sorted by step, stable for equal steps
  std::optional<std::string> expectResult;
  std::optional<int> expectStars;  // at least this many

  /// Buttons a script may name: the HUD's move, jump, item and skill buttons.
  static const std::vector<std::string>& Buttons();
  static bool IsButton(const std::string& name);

  static std::optional<InputScript> Parse(const engine::Json& j, const std::string& file, std::string& error);
  static std::optional<InputScript> Load(const std::string& path, std::string& error);
  engine::Json ToJson() const;
  bool Save(const std::string& path, std::string& error) const;
};

}  // namespace game
