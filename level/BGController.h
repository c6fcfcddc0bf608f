#pragma once
// The far background of the gameplay scene: the world's landscape picture,
// held to the camera behind the level's own parallax clouds and hills, and
// now and then the world's weather hanging under the camera. Chosen once, on
// the first frame, from the selected level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BGController : public engine::Component {
 public:
  /// Weather comes when a draw in [1, WEATHER_DRAWS] is at most WEATHER_ODDS.
  static constexpr int WEATHER_DRAWS = 29;
  static constexpr int WEATHER_ODDS = 4;
  /// The grey cast over the landscape on a day of rain or snow.
  static constexpr engine::Color WEATHER_TINT{0.7490196f, 0.72156864f, 0.72156864f, 1};

  /// What a start shows: a theme index 0..4, the weather template ("" for none), the tint.
  struct Look {
    int theme = 0;
    std::string weather;
    bool tinted = false;
    bool operator==(const Look&) const = default;
  };
  /// The look of a level: Christmas, else main level `selectedLevel`'s world
  /// (a bonus level never has weather); `draw` is the start's draw in [1, 29].
  static Look LookFor(bool christmas, bool bonus, int selectedLevel, int draw);

  /// The created landscape's sprite renderer.
  engine::Handle<engine::SpriteRenderer> spritesBg;
  /// The world the landscape belongs to (4 on a Christmas level).
  int world = 0;
  /// The weather object under the camera, if this start has weather.
  engine::Handle<engine::GameObject> weather;

  /// The one in the scene, if any (the level's backdrop leaves out its own sun then).
  static BGController* Current();

  void Awake() override;
  /// First frame: picks the look from the selection and the game's random source, and builds it.
  void Start() override;
  /// After the camera moved: the landscape covers the view.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Build(const Look& look);
};

}  // namespace game
