// Heap allocations per steady step of every shipped level. Each level is
// played in this process exactly as `ballquest --headless --level-file MAP
// --input SOLUTION` plays it (the real store on disk, the services, the
// analytics log) while every malloc of the main thread is counted per frame.
// A steady frame is one in which no object was created, destroyed, activated
// or deactivated (no pickup, spawn, burst or popup), the ball did not reach
// the finish, and nothing was recorded in the analytics log (no game event,
// no service's one-off such as an ad load answering or the attribution id
// arriving); those must not allocate, and the benchmark fails with a non-zero
// exit naming the level when one does.
// The frames left out for a record alone are counted (`event_frames`), and
// their allocations too (`event_allocs`), so nothing hides there unseen.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameBootstrap.h"
#include "app/run/LevelRunner.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "play/PlayerMovement.h"
#include "services/ServicesStartup.h"

// ------------------------------------------------------------ counting malloc
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);
extern "C" void __libc_free(void*);

namespace {
thread_local bool t_counting = false;
thread_local long t_allocs = 0;
// BQ_ALLOC_TRACE=N prints the call stacks of the first N allocations made in
// steady frames (symbols: addr2line -e build/bench/bench_alloc ADDR).
long g_traceLeft = 0;
constexpr int kDepth = 24, kPerFrame = 32;
void* g_stacks[kPerFrame][kDepth];
int g_stackDepth[kPerFrame];
int g_stackCount = 0;
inline void Count() {
  if (!t_counting) return;
  ++t_allocs;
  if (g_traceLeft > 0 && g_stackCount < kPerFrame) {
    t_counting = false;  // backtrace may allocate on first use
    g_stackDepth[g_stackCount] = backtrace(g_stacks[g_stackCount], kDepth);
    ++g_stackCount;
    t_counting = true;
  }
}
void PrintStacks() {
  for (int i = 0; i < g_stackCount && g_traceLeft > 0; ++i, --g_traceLeft) {
    backtrace_symbols_fd(g_stacks[i], g_stackDepth[i], STDERR_FILENO);
    ::write(STDERR_FILENO, "----\n", 5);
  }
}
}  // namespace

extern "C" {
void* malloc(size_t n) {
  Count();
  return __libc_malloc(n);
}
void* calloc(size_t a, size_t b) {
  Count();
  return __libc_calloc(a, b);
}
void* realloc(void* p, size_t n) {
  Count();
  return __libc_realloc(p, n);
}
void* aligned_alloc(size_t a, size_t n) {
  Count();
  return __libc_memalign(a, n);
}
int posix_memalign(void** out, size_t a, size_t n) {
  Count();
  *out = __libc_memalign(a, n);
  return *out ? 0 : 12;
}
void free(void* p) { __libc_free(p); }
}

namespace {

namespace fs = std::filesystem;

struct LevelAllocs {
  long frames = 0, steadyFrames = 0, steadyAllocs = 0, allAllocs = 0, steps = 0;
  long eventFrames = 0, eventAllocs = 0;
  int worstFrame = -1;
  long worstAllocs = 0;
  std::string error;
};

bool Finished() { return game::PlayerMovement::instance && game::PlayerMovement::instance->complete; }

LevelAllocs PlayCounting(const fs::path& map, const fs::path& solution, const fs::path& dir) {
  LevelAllocs out;
  engine::Engine::ResetForTests();
  game::LevelRunner::ResetForTests();
  game::RegisterGame();  // the reset dropped the scenes
  std::string error;
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (!engine::Paths::SetDataDir(dir.string(), error) || !engine::PlayerPrefs::Open(dir.string(), error)) {
    out.error = error;
    return out;
  }
  engine::PlayerPrefs::SetInt("res_Life", 3);
  engine::Random::InitState(1);
  engine::GameClock::OnApplicationStart();
  game::LevelRunOptions run;
  run.kind = game::LevelRunOptions::Kind::File;
  run.file = map.string();
  run.inputPath = solution.string();
  if (!game::LevelRunner::Prepare(run, error)) {
    out.error = error;
    return out;
  }
  engine::HeadlessBackend backend;  // no drawing, as --headless
  if (!backend.Init(error)) {
    out.error = error;
    return out;
  }
  engine::AudioManager::Init(false);
  engine::SceneManager::LoadScene(2);
  engine::SceneManager::ProcessPendingLoads();
  game::StartServices();
  const double frame = 1.0 / 60.0;
  // The first second builds the level, plays the intro and warms the caches.
  for (int i = 0; i < 60; ++i) engine::Engine::Tick(frame);
  long steps0 = engine::Time::fixedStepCount();
  // The log is written at each frame's end: a record made in a frame grows the file.
  const fs::path analytics = dir / "analytics.jsonl";
  auto logSize = [&analytics] {
    std::error_code ec;
    auto n = fs::file_size(analytics, ec);
    return ec ? std::uintmax_t{0} : n;
  };
  for (int f = 0; f < 60 * 120; ++f) {
    size_t live = engine::Object::LiveCount();
    uint64_t epoch = engine::GameObject::ActivationEpoch();
    std::uintmax_t logged = logSize();
    bool finished = Finished();
    t_allocs = 0;
    g_stackCount = 0;
    t_counting = true;
    engine::Engine::Tick(frame);
    t_counting = false;
    ++out.frames;
    out.allAllocs += t_allocs;
    bool ended = !game::LevelRunner::Outcome().empty();  // the winning frame opens the end of the level
    // The frame the ball reaches the finish is the win itself (its score is banked).
    bool quiet = !ended && Finished() == finished && engine::Object::LiveCount() == live &&
                 engine::GameObject::ActivationEpoch() == epoch;
    if (quiet && logSize() != logged) {
      ++out.eventFrames;
      out.eventAllocs += t_allocs;
      quiet = false;
    }
    if (quiet) {
      PrintStacks();
      ++out.steadyFrames;
      out.steadyAllocs += t_allocs;
      if (t_allocs > out.worstAllocs) {
        out.worstAllocs = t_allocs;
        out.worstFrame = f + 60;
      }
    }
    if (ended) break;
  }
  out.steps = engine::Time::fixedStepCount() - steps0;
  engine::Engine::ResetForTests();
  engine::PlayerPrefs::UseInMemory();
  return out;
}

bool g_failed = false;

void AllocsPerStep(benchmark::State& state, fs::path map, fs::path solution) {
  fs::path dir = fs::temp_directory_path() / ("bqbench-alloc-" + std::to_string(::getpid()));
  LevelAllocs r;
  for (auto _ : state) r = PlayCounting(map, solution, dir);
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!r.error.empty()) {
    state.SkipWithError(r.error.c_str());
    g_failed = true;
    return;
  }
  double stepsPerFrame = r.frames ? static_cast<double>(r.steps) / r.frames : 1;
  state.counters["steady_allocs_per_step"] =
      r.steadyFrames ? static_cast<double>(r.steadyAllocs) / (r.steadyFrames * stepsPerFrame) : 0;
  state.counters["all_allocs_per_step"] = r.steps ? static_cast<double>(r.allAllocs) / r.steps : 0;
  state.counters["steady_frames"] = static_cast<double>(r.steadyFrames);
  state.counters["frames"] = static_cast<double>(r.frames);
  state.counters["event_frames"] = static_cast<double>(r.eventFrames);
  state.counters["event_allocs"] = static_cast<double>(r.eventAllocs);
  if (r.steadyAllocs != 0) {
    std::fprintf(stderr, "FAIL %s: %ld allocations in %ld steady frames (worst: frame %d, %ld)\n",
                 map.filename().c_str(), r.steadyAllocs, r.steadyFrames, r.worstFrame, r.worstAllocs);
    g_failed = true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::Paths::SetAssetDir(BQ_ASSET_DIR);
  if (const char* t = std::getenv("BQ_ALLOC_TRACE")) g_traceLeft = std::atol(t);
  fs::path levels = fs::path(BQ_ASSET_DIR) / "levels";
  std::vector<fs::path> maps;
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(levels, ec))
    if (e.path().extension() == ".tmj") maps.push_back(e.path());
  std::sort(maps.begin(), maps.end());
  for (auto& map : maps) {
    fs::path solution = map;
    solution.replace_extension(".solution.json");
    if (!fs::exists(solution)) continue;
    std::string name = "BM_AllocsPerStep/" + fs::relative(map, levels).replace_extension().string();
    benchmark::RegisterBenchmark(name.c_str(), AllocsPerStep, map, solution)->Unit(benchmark::kMillisecond)->Iterations(1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_failed) std::fprintf(stderr, "bench_alloc: steady steps allocate (see FAIL lines above)\n");
  return g_failed ? 1 : 0;
}
