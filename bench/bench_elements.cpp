// The busy level: a gameplay scene holding 30 moving platforms, 10 springs, 20
// saws and 20 TNT crates in chains of five, with the ball riding a platform.
// Each iteration is one frame with exactly one physics step (element
// FixedUpdates, the physics step and its callbacks, Update, routines), timed
// after warm-up, with heap allocations per step counted by a global operator
// new. A second case sets the chains off and times the steps of the blasts.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameBootstrap.h"
#include "play/GameController.h"
#include "core/GameData.h"
#include "play/HudButtons.h"
#include "play/LevelPopups.h"
#include "app/run/LevelRunner.h"
#include "play/PlayerMovement.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "level/LevelLoader.h"
#include "level/elements/RegisterElements.h"
#include "level/elements/hazards/Hazards.h"

namespace {
std::atomic<long long> g_allocs{0};
}

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int T = 32, W = 120, H = 20;

struct MapWriter {
  json map;
  json objects = json::array();
  int next = 1;
  MapWriter() {
    map = {{"type", "map"}, {"orientation", "orthogonal"}, {"width", W}, {"height", H}, {"tilewidth", T},
           {"tileheight", T}, {"infinite", false}, {"class", "MapLevel"}, {"layers", json::array()},
           {"properties", json::array()}};
  }
  // Centre (x, y) in world units (y up from the map's middle), size, class, properties.
  int Rect(double x, double y, double w, double h, const std::string& cls, json props = json::array()) {
    json o = {{"id", next}, {"name", cls + std::to_string(next)}, {"type", cls}, {"x", (x - w / 2) * T},
              {"y", (H / 2.0 - (y + h / 2)) * T}, {"width", w * T}, {"height", h * T}};
    if (!props.empty()) o["properties"] = props;
    objects.push_back(o);
    return next++;
  }
  int Point(double x, double y) {
    objects.push_back({{"id", next}, {"name", "p"}, {"type", ""}, {"x", x * T}, {"y", (H / 2.0 - y) * T}, {"point", true}});
    return next++;
  }
  void Flush(const std::string& layer) {
    map["layers"].push_back({{"type", "objectgroup"}, {"name", layer}, {"objects", objects}});
    objects = json::array();
  }
};

json P(const std::string& n, json v, const std::string& t) { return {{"name", n}, {"type", t}, {"value", v}}; }

std::string WriteBusyLevel(const fs::path& dir, bool elements) {
  MapWriter m;
  int start = m.Point(10, -2.4);
  int lo = m.Rect(0.5, 0, 1, H, "");
  int hi = m.Rect(W - 0.5, 0, 1, H, "");
  m.map["properties"] = {P("posStartPlayer", start, "object"), P("posMin", lo, "object"), P("posMax", hi, "object")};
  m.Flush("bounds");
  m.objects.push_back({{"id", m.next++}, {"name", "Floor"}, {"type", ""}, {"x", 0}, {"y", (H / 2.0 + 3) * T},
                       {"polygon", json::array({{{"x", 0}, {"y", 0}}, {{"x", W * T}, {"y", 0}}, {{"x", W * T}, {"y", 7 * T}}, {{"x", 0}, {"y", 7 * T}}})}});
  m.Flush("ground");
  if (elements) {
  // 30 platforms in three rows, each on a path of three points; the first carries the ball.
  for (int i = 0; i < 30; ++i)
    m.Rect(8 + 3.5 * (i % 10) * 3, -1.5 + 2.5 * (i / 10), 2.5, 0.4, "MoveObject",
           json::array({P("vtMove", "0,0 3,0 3,1.5", "string"), P("speed", 2.5, "float"), P("distance", 1000.0, "float")}));
  // 10 springs under crates that keep bouncing on them.
  for (int i = 0; i < 10; ++i) m.Rect(12 + 9 * i, -2.75, 1, 0.5, "Springs", json::array({P("force", 700, "int")}));
  // 20 saws near the ball, half on paths.
  for (int i = 0; i < 20; ++i)
    m.Rect(2 + 1.5 * i, 6, 1.2, 1.2, "Saw", i % 2 ? json::array({P("vtMove", "0,0 0,2", "string"), P("speed", 4.0, "float")}) : json::array());
  // 20 TNT crates in four chains of five, 2 units apart on the floor.
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 5; ++k) m.Rect(60 + 14 * c + 2 * k, -2.5, 1, 1, "TNTBomb");
  }
  m.objects.push_back({{"id", m.next++}, {"name", "Door"}, {"type", ""}, {"x", (W - 4) * T}, {"y", (H / 2.0 - -1) * T},
                       {"width", T}, {"height", 2 * T}, {"properties", json::array({P("tag", "Door", "string")})}});
  m.Flush("objects");
  fs::create_directories(dir);
  std::string file = (dir / "busy.tmj").string();
  std::ofstream(file) << m.map.dump();
  return file;
}

bool StartBusyLevel(bool elements = true) {
  engine::Engine::ResetForTests();
  engine::PlayerPrefs::UseInMemory();
  engine::Paths::SetAssetDir(BQ_ASSET_DIR);
  game::GameData::ResetRunState();
  game::HudButtons::ResetForTests();
  game::LevelRunner::ResetForTests();
  game::LevelPopups::Set(nullptr);
  game::RegisterGame();
  game::RegisterContent();
  game::GameData::SetLife(3);
  fs::path dir = fs::temp_directory_path() / ("bqbench-elements-" + std::to_string(::getpid()));
  game::LevelLoader::SetFileOverride(WriteBusyLevel(dir, elements));
  game::GameData::selectedLevel = 1;
  engine::SceneManager::LoadScene(2);
  for (int i = 0; i < 3; ++i) engine::Engine::Tick(engine::Time::fixedDeltaTime());
  auto* gc = game::GameController::instance;
  if (!gc || !gc->loadError.empty()) return false;
  // The ball rides the first platform for the whole run.
  if (auto* ball = game::PlayerMovement::instance) ball->PlaceAt({9.25f, -0.7f});
  return true;
}

void Finish() {
  game::LevelLoader::SetFileOverride("");
  engine::Engine::ResetForTests();
}

void BM_BusyElementsStep(benchmark::State& state) {
  if (!StartBusyLevel(state.range(0) != 0)) {
    state.SkipWithError("the busy level did not load");
    return;
  }
  for (int i = 0; i < 300; ++i) engine::Engine::Tick(engine::Time::fixedDeltaTime());  // settle, grow buffers
  long long before = g_allocs.load();
  for (auto _ : state) engine::Engine::Tick(engine::Time::fixedDeltaTime());
  state.counters["bodies"] = engine::Physics2D::bodyCount();
  state.counters["contacts"] = engine::Physics2D::contactCount();
  state.counters["allocs_per_step"] =
      static_cast<double>(g_allocs.load() - before) / static_cast<double>(state.iterations());
  Finish();
}
BENCHMARK(BM_BusyElementsStep)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The four chains going off: the first crate of each is set off, then the steps
// of the next 0.6 s (chain rays, blasts, effects, deactivation) are timed.
void BM_BusyElementsChains(benchmark::State& state) {
  double steps = 0;
  long long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!StartBusyLevel()) {
      state.SkipWithError("the busy level did not load");
      return;
    }
    for (int i = 0; i < 100; ++i) engine::Engine::Tick(engine::Time::fixedDeltaTime());
    int first = 0;
    for (auto* t : engine::FindObjectsOfType<game::TNTBomb>(true))
      if (first++ % 5 == 0) t->Explode();
    long long before = g_allocs.load();
    state.ResumeTiming();
    for (int i = 0; i < 30; ++i) engine::Engine::Tick(engine::Time::fixedDeltaTime());
    state.PauseTiming();
    allocs += g_allocs.load() - before;
    steps += 30;
    Finish();
    state.ResumeTiming();
  }
  state.counters["allocs_per_step"] = static_cast<double>(allocs) / steps;
  state.counters["us_per_step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusyElementsChains)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
