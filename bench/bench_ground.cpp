// Frame cost of drawing a level's terrain: level 1's map built as the game
// builds it, the camera moving along the course, the draw list built each
// frame. /1 is the terrain as the game draws it (tiles, edge, lip; meshed once,
// culled by chunk); /0 the same outlines as plain filled polygons with an edge
// (ear-clipped every frame), the flat look it replaced.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameBootstrap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRenderer.h"
#include "level/GroundArt.h"
#include "level/LevelLoader.h"

namespace {

using namespace engine;

void BM_LevelGroundFrame(benchmark::State& st) {
  static bool registered = false;
  if (!registered) {
    engine::Paths::SetAssetDir(BQ_ASSET_DIR);
    game::RegisterGame();
    registered = true;
  }
  Engine::ResetForTests();
  Screen::SetSize(1280, 720);
  std::string error;
  auto map = game::LevelLoader::LoadFile(std::string(BQ_ASSET_DIR) + "/levels/Level/Level1.tmj", error);
  if (!map) {
    st.SkipWithError(error.c_str());
    return;
  }
  GameObject* cam = GameObject::Create("cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->orthographicSize = 5.4f;
  GameObject* root = game::LevelLoader::Build(*map, nullptr, 0);
  int pieces = 0;
  for (auto* art : root->GetComponentsInChildren<game::GroundArt>()) {
    ++pieces;
    if (st.range(0) == 1) continue;
    art->SetEnabled(false);  // the flat look instead
    auto* flat = art->gameObject()->AddComponent<ShapeRenderer>();
    flat->shape = ShapeType::Polygon;
    flat->points = art->Outline();
    flat->color = Color::Rgb(0x8B5A2B);
    flat->outlined = true;
    flat->outlineColor = Color::Rgb(0x5A3A1C);
    flat->sortingOrder = -10;
  }
  Engine::Tick(1.0 / 60);
  float x = 0;
  for (auto _ : st) {
    x = x > 170 ? 0 : x + 0.15f;  // 9 m/s at 60 frames a second
    cam->transform().SetPosition({x, 0});
    Graphics::RenderNow(0);
    benchmark::DoNotOptimize(Graphics::frame().triangleCount());
  }
  st.counters["terrain_pieces"] = pieces;
  st.counters["triangles"] = static_cast<double>(Graphics::frame().triangleCount());
}
BENCHMARK(BM_LevelGroundFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
