#pragma once
// Levels with pickups and enemies: the gameplay fixture with the content
// registered, and helpers to place elements and find them once built.
#include <string>

#include "play/GameplayTestSupport.h"
#include "engine/core/World.h"
#include "level/elements/RegisterElements.h"

namespace bqtest {

/// One Tiled property; the kind follows the value.
inline nlohmann::json Prop(const std::string& name, nlohmann::json value, std::string type = "") {
  if (type.empty())
    type = value.is_boolean() ? "bool" : value.is_number_integer() ? "int" : value.is_number() ? "float" : "string";
  return {{"name", name}, {"type", type}, {"value", value}};
}
inline nlohmann::json Props(std::initializer_list<nlohmann::json> list) { return nlohmann::json(list); }

class ContentTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    game::RegisterContent();
    game::GameData::SetLife(3);
  }
  /// The first component of type T in the level, active or not.
  template <typename T> static T* Find() {
    auto all = engine::FindObjectsOfType<T>(true);
    return all.empty() ? nullptr : all.front();
  }
  /// Presses a HUD button for one physics step's worth of frames.
  static void Tap(const std::string& button) {
    game::HudButtons::Press(button);
    Frames(2);
    game::HudButtons::Release(button);
  }
};

}  // namespace bqtest
