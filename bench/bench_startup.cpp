// Start-up of the real executable, one whole process per run:
// - BM_HeadlessColdStart: `--headless --level 1 --max-seconds 0.001` (open the
//   store, load and build level 1, run one frame, write the report, quit);
// - BM_WindowFirstFrame: `--level 1 --frames 2` in a window with audio on; the
//   figure is the game's own log line "first frame presented N ms after
//   start". Needs a display (run under Xvfb: `xvfb-run -a bench/bench_startup`);
//   skipped without one. The /dummy variant gives SDL a working (silent) audio
//   device; the plain one uses whatever the machine has (often none).
// The executable is found beside the build's bench folder or through $BQ_BALLQUEST.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/SpawnQuiet.h"

namespace {

namespace fs = std::filesystem;

std::string Executable() {
  if (const char* e = std::getenv("BQ_BALLQUEST")) return e;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return (self.parent_path().parent_path() / "app" / "ballquest").string();
}

fs::path ScratchDir(const char* what) {
  fs::path dir = fs::temp_directory_path() / ("bqbench-" + std::string(what) + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void BM_HeadlessColdStart(benchmark::State& state) {
  std::string exe = Executable();
  fs::path dir = ScratchDir("cold");
  tools::SpawnQuiet({exe, "store", "set", "res_Life", "int:3", "--data-dir", dir.string()});
  std::string report = (dir / "report.json").string();
  for (auto _ : state) {
    int code = tools::SpawnQuiet(
        {exe, "--headless", "--data-dir", dir.string(), "--level", "1", "--max-seconds", "0.001", "--report", report});
    if (code != 0) {
      state.SkipWithError("the run failed");
      break;
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_HeadlessColdStart)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// The last "first frame presented N ms" of the data dir's log, or -1.
long FirstFrameMs(const fs::path& log) {
  std::ifstream in(log);
  std::string line;
  long ms = -1;
  const std::string marker = "first frame presented ";
  while (std::getline(in, line))
    if (auto at = line.find(marker); at != std::string::npos) ms = std::atol(line.c_str() + at + marker.size());
  return ms;
}

void WindowFirstFrame(benchmark::State& state, const char* audioDriver) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  std::string exe = Executable();
  fs::path dir = ScratchDir("window");
  if (audioDriver) ::setenv("SDL_AUDIODRIVER", audioDriver, 1);
  double total = 0;
  long runs = 0;
  for (auto _ : state) {
    fs::remove(dir / "ballquest.log");
    int code = tools::SpawnQuiet({exe, "--data-dir", dir.string(), "--level", "1", "--frames", "2"});
    long ms = FirstFrameMs(dir / "ballquest.log");
    if (code != 0 || ms < 0) {
      state.SkipWithError("the window run failed or logged no first frame");
      break;
    }
    total += static_cast<double>(ms);
    ++runs;
  }
  if (audioDriver) ::unsetenv("SDL_AUDIODRIVER");
  state.counters["first_frame_ms"] = runs ? total / static_cast<double>(runs) : 0;
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK_CAPTURE(WindowFirstFrame, machine_audio, nullptr)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(WindowFirstFrame, dummy_audio, "dummy")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
