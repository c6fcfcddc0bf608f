#pragma once
// The sky behind a level: the world's sky colour, a sun (or moon; hidden while
// a BGController's world landscape lies behind, which brings its own), and two or
// three parallax layers (clouds, far and near hills, dunes, factory roofs, ice
// peaks or snowy pines) that move slower than the camera the farther they are.
// Each ridge stands on land of its own colour reaching far below, so the hills
// stay anchored to the ground however low the camera goes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine { class GameObject; }

namespace game {

class LevelBackdrop : public engine::Component {
 public:
  /// 0 spring, 1 temple, 2 factory, 3 ice, 4 Christmas.
  int world = 0;
  /// Horizontal extent the camera can travel (world units).
  float minX = -20, maxX = 200;
  /// Height of the ground line the hills stand on.
  float baseY = -4;

  /// Builds the layers once the level's bounds are known.
  void Start() override;
  /// After the camera moved this frame: place each layer by its depth.
  void LateUpdate() override;

 private:
  struct Layer {
    engine::Handle<engine::GameObject> object;
    float depth;  // 0 moves with the world, 1 stays with the camera
  };
  engine::GameObject* AddLayer(const char* name, float depth);
  std::vector<Layer> layers_;
  engine::Handle<engine::GameObject> sun_;
};

}  // namespace game
