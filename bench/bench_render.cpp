// Frame cost of the software renderer: building the draw list for 2,000
// sprites and 200 texts (world and UI) and executing it offscreen at 1280×720.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Resets the engine first, so each benchmark starts from the same scene rather than adding to the
// previous one.
void BuildScene(int sprites, int texts) {
  Engine::ResetForTests();
  Screen::SetSize(1280, 720);
  GameObject* cam = GameObject::Create("cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->orthographicSize = 5.4f;
  const char* names[] = {"coin", "heart", "star", "gem", "key", "tile_grass", "saw", "spikes"};
  for (int i = 0; i < sprites; ++i) {
    GameObject* o = GameObject::Create("s");
    // Fifty sprites to a row: 2,000 make 40 rows, and the last, i = 1999, lands in column 49, row
    // 39, at about (9.13, 5.14).
    o->transform().SetPosition({-9.f + (i % 50) * 0.37f, -5.f + (i / 50) * 0.26f});
    o->transform().SetLocalScale({0.4f, 0.4f});
    // 7 and 360 share no factor, so 360 sprites in a row get different whole-degree angles before
    // the sequence repeats.
    o->transform().SetLocalRotation(static_cast<float>(i * 7 % 360));
    o->AddComponent<SpriteRenderer>(names[i % 8]);
  }
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < texts; ++i) {
    GameObject* o = GameObject::Create("t", canvas);
    // Ten texts to a row, with steps of 190 by 52 around boxes of 180 by 48, so neighbours do not
    // overlap.
    o->AddComponent<RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, {20.f + (i % 10) * 190, -20.f - (i / 10) * 52}, {180, 48});
    // The factor makes each string different, so no two texts share the same content.
    auto* t = o->AddComponent<Text>("Score " + std::to_string(i * 37));
    t->fontSize = 34;
  }
}

void BM_BuildDrawList(benchmark::State& st) {
  BuildScene(2000, 200);
  Graphics::RenderNow(0);  // rasterise the texts once, as a running game would have
  for (auto _ : st) {
    Graphics::RenderNow(0);
    benchmark::DoNotOptimize(Graphics::frame().triangleCount());
  }
  // The scene stands still, so the last frame's counts describe the timed frames too.
  st.counters["triangles"] = static_cast<double>(Graphics::frame().triangleCount());
  st.counters["batches"] = static_cast<double>(Graphics::frame().batches().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

void BM_SoftwareRasterise(benchmark::State& st) {
  BuildScene(2000, 200);
  // The draw list is built once here; the loop below times only its execution.
  Graphics::RenderNow(0);
  OffscreenTarget target(1280, 720);
  target.Render(Graphics::frame());  // textures uploaded once
  for (auto _ : st) target.Render(Graphics::frame());
}
BENCHMARK(BM_SoftwareRasterise)->Unit(benchmark::kMillisecond);

void BM_WholeFrame(benchmark::State& st) {
  BuildScene(2000, 200);
  OffscreenTarget target(1280, 720);
  Engine::Tick(1.0 / 60);
  target.Render(Graphics::frame());
  for (auto _ : st) {
    // Unlike the two benchmarks above, this one has no RenderNow: the target draws the frame that
    // Tick leaves behind, so both halves are timed together.
    Engine::Tick(1.0 / 60);
    target.Render(Graphics::frame());
  }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
