/*
 * Builds the gameplay scene's objects in code and registers the effect templates that are created
 * later by name. Build works from the outside in: input, camera, background, HUD and ball come
 * first, and the GameController comes last because it is handed pointers to what was made before
 * it. Components find each other through the public fields set here, so a new object has to be
 * created before the line that wires it. RegisterEffects only stores builder functions, which run
 * each time an effect is requested.
 */
#include "app/GamePlayScene.h"

#include "play/CameraMove.h"
#include "play/CharacterController2D.h"
#include "core/Constants.h"
#include "play/GameController.h"
#include "play/GroundPlayer.h"
#include "play/Health.h"
#include "app/run/LevelRunner.h"
#include "play/PlayerMovement.h"
#include "app/run/ScriptedInput.h"
#include "hud/UIGameController.h"
#include "level/BGController.h"
#include "hud/UIItemButtons.h"
#include "hud/WarningLevelRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonAnimation.h"
#include "hud/HudView.h"
#include "progression/GoldenTimeController.h"
#include "ui/kit/UIKit.h"

namespace game {

void GamePlayScene::Build() {
  using engine::GameObject;
  using L = Constants::LAYER;

  // Scripted input first, so its button changes come before the ball's step.
  if (auto script = LevelRunner::Script()) {
    auto* input = GameObject::Create("ScriptedInput")->AddComponent<ScriptedInput>();
    input->script = *script;
  }

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* view = cam->AddComponent<engine::Camera>();
  view->SetOrthographicSize(4.5f);
  cam->AddComponent<engine::CameraShake>();
  auto* camera = cam->AddComponent<CameraMove>();
  // Both markers are children of the camera, so they travel with it and stay 1.5 units above and
  // below its centre.
  GameObject* safe1 = GameObject::Create("PosSafe1", cam);
  safe1->transform().SetLocalPosition({0, 1.5f});
  GameObject* safe2 = GameObject::Create("PosSafe2", cam);
  safe2->transform().SetLocalPosition({0, -1.5f});
  camera->posSafe1 = safe1;
  camera->posSafe2 = safe2;
  // Unlike the markers above, the borders have no parent, so camera movement does not carry them
  // along by itself.
  camera->borderL = GameObject::Create("BorderL");
  camera->borderR = GameObject::Create("BorderR");

  // The world's landscape behind the level, and its weather on some starts.
  GameObject::Create("BG")->AddComponent<BGController>();

  GameObject* hud = GameObject::Create("CanvasGame");
  auto* ui = hud->AddComponent<UIGameController>();
  // Kept in a local because the GameController further down needs the same Health component.
  auto* health = hud->AddComponent<Health>();
  hud->AddComponent<UIItemGP>();
  hud->AddComponent<UIItemShield>();
  hud->AddComponent<HudView>();
  GameObject* warning = GameObject::Create("WarningLevelRun", hud);
  warning->AddComponent<WarningLevelRun>();
  // Starts inactive; the HUD controller holds the pointer through which it can be shown.
  warning->SetActive(false);
  ui->warningLevelRun = warning;

  GameObject* ball = GameObject::Create("Player");
  ball->SetTag(Constants::TAG_PLAYER);
  ball->SetLayer(L::PLAYERBALL);
  // Children inherit this scale: the ground probe at local -0.5 ends up 0.325 units below the
  // ball's centre.
  ball->transform().SetLocalScale({0.65f, 0.65f});
  auto* body = ball->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(3);
  body->SetMass(1);
  // The body stays upright so the ground probe stays under it; the skin rolls instead.
  body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  // Continuous detection sweeps the body along its path, so a fast ball does not pass through thin
  // ground between two steps.
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
  auto* circle = ball->AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(0.5f);
  // The body cannot roll, so friction would brake it on the ground and hold it against walls.
  circle->SetFriction(0);
  auto* controller = ball->AddComponent<CharacterController2D>();
  controller->m_Rigidbody2D = body;
  auto* movement = ball->AddComponent<PlayerMovement>();
  movement->controller2D = controller;
  // Boxes get a mask of their own here, while the ground probe below joins them with the land.
  // Borders are in the movement mask but not in the probe's, so touching one does not count as
  // ground.
  movement->layer = engine::LayerMask::Bit(L::LAND) | engine::LayerMask::Bit(L::BORDER);
  movement->layerBox = engine::LayerMask::Bit(L::BOX);
  GameObject* skin = GameObject::Create("BodyBall", ball);
  movement->bodyBall = skin;
  auto* skeleton = skin->AddComponent<engine::SkeletonAnimation>();
  skeleton->sortingLayerName = L::PLAYER;
  // Orders on the player layer go up from the ball: skin 10, landing dust 12, heal nova 19, death
  // burst 20, damage glow 21. A new effect needs a number that fits between these.
  skeleton->sortingOrder = 10;
  movement->anim = skeleton;
  GameObject* probe = GameObject::Create("GroundCheck", ball);
  // The probe shares the ball's layer but has its own tag, so contact code can tell the foot from
  // the body.
  probe->SetTag(Constants::TAG_FOOT);
  probe->SetLayer(L::PLAYERBALL);
  probe->transform().SetLocalPosition({0, -0.5f});
  auto* probeBox = probe->AddComponent<engine::BoxCollider2D>();
  // Centred on the circle's lowest point, the box spans local y -0.56 to -0.44 and so reaches 0.06
  // below the ball. At 0.7 it is narrower than the ball's diameter of 1, which keeps it off walls
  // at the side.
  probeBox->SetSize({0.7f, 0.12f});
  // As a trigger it reports overlaps without pushing the ball off the ground.
  probeBox->SetIsTrigger(true);
  auto* ground = probe->AddComponent<GroundPlayer>();
  ground->player = movement;
  ground->m_WhatIsGround = engine::LayerMask::Bit(L::LAND) | engine::LayerMask::Bit(L::BOX);
  movement->ground = probe;

  GameObject* controllerObject = GameObject::Create("GameController");
  GameObject* posLevel = GameObject::Create("PosLevel", controllerObject);
  auto* gc = controllerObject->AddComponent<GameController>();
  gc->posLevel = posLevel;
  gc->health = health;
  // Landing dust: a soft low puff, in world space so it stays where the ball touched down.
  auto* dust = GameObject::Create("Impact", controllerObject)->AddComponent<engine::ParticleSystem>();
  // Silent until it is played through the controller's impact pointer; otherwise a puff would show
  // at scene start.
  dust->playOnAwake = false;
  dust->startLifetime = {0.25f, 0.45f};
  dust->startSpeed = {0.8f, 2.0f};
  dust->startSize = {0.12f, 0.26f};
  dust->startColor = engine::Color{0.93f, 0.88f, 0.78f, 0.85f};
  dust->endSize = 1.8f;
  dust->drag = 4;
  dust->direction = 90;
  dust->spread = 150;
  dust->shapeRadius = 0.2f;
  dust->sortingLayerName = L::PLAYER;
  dust->sortingOrder = 12;
  gc->impact = dust;

  // A period of unlimited lives that ends during a level: lives count again at once.
  auto* golden = GameObject::Create("GoldenTimeController", controllerObject)->AddComponent<GoldenTimeController>();
  // The subscription is stored in a component on the same object, which keeps it held while that
  // object exists. The bool is ignored, so the HUD is refreshed both when the period starts and
  // when it ends, and the instance check covers a moment without a HUD.
  golden->gameObject()->AddComponent<kit::Bindings>()->subs.push_back(GoldenTimeController::unlimitedLifeChanged().Subscribe([](bool) {
    if (UIGameController::instance) UIGameController::instance->SetUnlimitedLife();
  }));
}

void GamePlayScene::RegisterEffects() {
  // The ball bursting: a ring of red and white shards, a short camera shake, gone after 2 s.
  engine::Resources::Register("Fx/Death", [](engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("Death", parent);
    // One emitter for each colour with 22 particles in its burst, so 44 shards in all.
    for (engine::Color c : {engine::Color::Rgb(0xE8343A), engine::Color{1, 1, 1, 0.9f}}) {
      auto* burst = engine::GameObject::Create("Burst", root)->AddComponent<engine::ParticleSystem>();
      burst->duration = 0.1f;
      burst->burstCount = 22;
      burst->startLifetime = {0.5f, 0.9f};
      burst->startSpeed = {3, 7};
      burst->startSize = {0.12f, 0.3f};
      burst->startColor = c;
      burst->endSize = 0.3f;
      burst->gravityModifier = 0.5f;
      burst->drag = 1.5f;
      burst->spriteName = "particle_star";
      burst->sortingLayerName = Constants::LAYER::PLAYER;
      burst->sortingOrder = 20;
    }
    // The shake starts while the effect is being built, so creating a copy ahead of time would
    // shake the camera early. Without a main camera or a shake component the burst still plays.
    if (auto* cam = engine::Camera::main())
      if (auto* shake = cam->GetComponent<engine::CameraShake>()) shake->Shake(0.35f, 0.3f);
    // The last shard is gone after about 1 s (0.1 s of emission plus at most 0.9 s of life), so
    // the 2 s delay cuts nothing off.
    engine::Destroy(root, 2.0f);
    return root;
  });
  // The health booster: a green nova rising from the ground under the camera
  // (the level controller places it and removes it after 3 s).
  engine::Resources::Register("Fx/HealNova", [](engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("HealNova", parent);
    auto* nova = root->AddComponent<engine::ParticleSystem>();
    nova->duration = 0.6f;
    // Looping keeps it alive until someone removes it; the 0.6 s cycle fits five times into the 3
    // s.
    nova->loop = true;
    nova->burstCount = 18;
    nova->rateOverTime = 20;
    nova->startLifetime = {0.8f, 1.4f};
    nova->startSpeed = {1.5f, 3.5f};
    nova->startSize = {0.15f, 0.35f};
    nova->startColor = engine::Color::Rgb(0x5CE07A);
    nova->shapeRadius = 1.2f;
    nova->direction = 90;
    nova->spread = 50;
    nova->endSize = 0.2f;
    nova->spriteName = "particle_star";
    nova->sortingLayerName = Constants::LAYER::PLAYER;
    nova->sortingOrder = 19;
    return root;
  });
  // The damage booster: an orange glow that clings to the ball.
  engine::Resources::Register("Fx/Damage", [](engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("Damage", parent);
    auto* glow = root->AddComponent<engine::ParticleSystem>();
    // Nothing here ends the glow, so whoever creates it must also destroy it. At 30 particles a
    // second living 0.3 to 0.6 s, roughly 9 to 18 are visible at once.
    glow->loop = true;
    glow->rateOverTime = 30;
    glow->startLifetime = {0.3f, 0.6f};
    glow->startSpeed = {0.3f, 1.0f};
    glow->startSize = {0.2f, 0.45f};
    glow->startColor = engine::Color::Rgb(0xFF7A2E);
    glow->shapeRadius = 0.35f;
    glow->endSize = 0.1f;
    glow->sortingLayerName = Constants::LAYER::PLAYER;
    glow->sortingOrder = 21;
    return root;
  });
}

}  // namespace game
