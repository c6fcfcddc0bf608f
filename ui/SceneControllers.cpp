/*
 * Assembles a still backdrop scene entirely in code: a camera, then one canvas root that carries
 * the home form, the stretched sky and the hill and cloud images. Build keeps no state of its own;
 * the images hang under the root, so they go with it.
 */
#include "ui/SceneControllers.h"

#include <tuple>

#include "core/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/UIKit.h"

namespace game {

void MainHomeController::Start() { engine::Time::SetTargetFrameRate(60); }

void UiStage::Build() {
  using engine::GameObject;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.4f);
  // A calm sky with soft hills, so a box is seen as it would be over a screen.
  GameObject* root = GameObject::Create("Stage");
  root->AddComponent<engine::Canvas>()->sortingOrder = 0;
  root->AddComponent<MainHomeController>();
  GameObject* sky = GameObject::Create("Sky", root);
  sky->AddComponent<engine::RectTransform>()->Stretch();
  auto* skyImg = sky->AddComponent<engine::Image>("ui_white");
  skyImg->color = engine::Color::Rgb(0x7EC8F2);
  skyImg->raycastTarget = false;
  const engine::Color hills[] = {engine::Color::Rgb(0x8BD46A), engine::Color::Rgb(0x5DB548)};
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < 4; ++k) {
      // The second row is shifted by 300 and sits 60 lower: row 0 has x at -900, -280, 340 and
      // 960, row 1 at -600, 20, 640 and 1260. Hills are 1100 wide on a 620 step, so neighbours
      // overlap without gaps.
      float x = -900 + k * 620 + i * 300;
      auto* hill = kit::MakeImage(root, "Hill", "ui_round", {x, -600 + i * -60.f}, {1100, 700});
      hill->color = hills[i];
    }
  }
  // Clouds: three puffs each.
  for (int k = 0; k < 3; ++k) {
    // The middle cloud hangs lower: y is 330, 220, 330.
    engine::Vec2 c{-620 + k * 620.f, 330 - (k % 2) * 110.f};
    for (auto [dx, dy, r] : {std::tuple{-70.f, -10.f, 90.f}, std::tuple{0.f, 20.f, 120.f}, std::tuple{80.f, -15.f, 85.f}})
      kit::MakeImage(root, "Cloud", "ui_round", c + engine::Vec2{dx, dy}, {r * 1.6f, r * 1.2f})->color = engine::Color{1, 1, 1, 0.9f};
  }
}

}  // namespace game
