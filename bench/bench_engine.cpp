// Store write latency and the per-frame cost of a scene of plain objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/KeyValueStore.h"

namespace {

struct EmptyUpdate : engine::Component {
  // Passing this to DoNotOptimize keeps the body from being empty, so the frame benchmark pays for
  // a real virtual call per object.
  void Update() override { benchmark::DoNotOptimize(this); }
};

// The process id in the path keeps two runs at once apart. The directory goes back through dir
// because the caller has to remove it.
std::unique_ptr<engine::KeyValueStore> TempStore(std::string& dir) {
  dir = (std::filesystem::temp_directory_path() / ("bqbench-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  std::string error;
  return engine::KeyValueStore::Open(dir + "/store.db", error);
}

void BM_StoreWriteInt(benchmark::State& state) {
  std::string dir;
  auto s = TempStore(dir);
  int i = 0;
  // The counter changes the value on each pass, so no write repeats what is already stored.
  for (auto _ : state) s->SetInt("res_Coin", ++i);
  // The store is released before its directory is deleted, so the database is not removed while
  // still open.
  s.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWriteInt)->Unit(benchmark::kMicrosecond);

void BM_StoreWriteString(benchmark::State& state) {
  std::string dir;
  auto s = TempStore(dir);
  int i = 0;
  // Each pass gives a new string of constant length: the first is -8584686739999999999.
  for (auto _ : state) s->SetString("last_time", std::to_string(-8584686740000000000LL + ++i));
  s.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWriteString)->Unit(benchmark::kMicrosecond);

void BM_StoreReadInt(benchmark::State& state) {
  std::string dir;
  auto s = TempStore(dir);
  s->SetInt("res_Coin", 5);
  for (auto _ : state) benchmark::DoNotOptimize(s->GetInt("res_Coin"));
  s.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreReadInt)->Unit(benchmark::kMicrosecond);

void BM_FrameWithObjects(benchmark::State& state) {
  engine::Engine::ResetForTests();
  for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("o")->AddComponent<EmptyUpdate>();
  // One untimed frame takes the first-frame work of the new objects out of the measurement.
  engine::Engine::Tick(1.0 / 60);
  for (auto _ : state) engine::Engine::Tick(1.0 / 60);
  engine::Engine::ResetForTests();
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
