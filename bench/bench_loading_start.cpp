// Cold start of the whole executable to the first drawn frame of the loading
// screen: a fresh data dir each run (so the first open writes its store), the
// process told to stop after one frame (--frames 1). Headless always; in a
// window only when a display is there (run under `xvfb-run -a`).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/SpawnQuiet.h"

namespace {

namespace fs = std::filesystem;

std::string Executable() {
  if (const char* e = std::getenv("BQ_BALLQUEST")) return e;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return (self.parent_path().parent_path() / "app" / "ballquest").string();
}

void ColdStart(benchmark::State& state, bool windowed) {
  std::string exe = Executable();
  fs::path dir = fs::temp_directory_path() / ("bqbench-start-" + std::to_string(::getpid()));
  long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    fs::create_directories(dir);
    state.ResumeTiming();
    std::vector<std::string> args = {exe, "--frames", "1", "--data-dir", dir.string(), "--now", "2026-12-24T12:00:00"};
    if (!windowed) args.insert(args.begin() + 1, "--headless");
    long rss = 0;
    if (tools::SpawnQuiet(args, &rss) != 0) {
      state.SkipWithError("the start failed");
      break;
    }
    peak = std::max(peak, rss);
  }
  state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

const bool registered = [] {
  benchmark::RegisterBenchmark("ColdStartToFirstFrame/headless", ColdStart, false)->Unit(benchmark::kMillisecond)->UseRealTime();
  if (std::getenv("DISPLAY"))
    benchmark::RegisterBenchmark("ColdStartToFirstFrame/window", ColdStart, true)->Unit(benchmark::kMillisecond)->UseRealTime();
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
