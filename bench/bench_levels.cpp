// Whole-process headless replays of every shipped level with its solution:
// simulated seconds per wall-clock second and the process's peak memory. Each
// replay must end as the solution's "expect" says, field by field.
// The executable is found beside the build's bench folder (app/ballquest) or
// through $BQ_BALLQUEST.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/SpawnQuiet.h"

namespace {

namespace fs = std::filesystem;

std::string Executable() {
  if (const char* e = std::getenv("BQ_BALLQUEST")) return e;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return (self.parent_path().parent_path() / "app" / "ballquest").string();
}

void ReplayLevel(benchmark::State& state, fs::path map, fs::path solution) {
  std::string exe = Executable();
  fs::path dir = fs::temp_directory_path() / ("bqbench-levels-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string report = (dir / "report.json").string();
  auto script = nlohmann::json::parse(std::ifstream(solution), nullptr, false);
  nlohmann::json expect = script.is_object() ? script.value("expect", nlohmann::json::object()) : nlohmann::json::object();
  double simulated = 0, wall = 0;
  long peak = 0;
  for (auto _ : state) {
    fs::remove(dir / "store.db");
    long rss = 0;
    tools::SpawnQuiet({exe, "store", "set", "res_Life", "int:3", "--data-dir", dir.string()}, &rss);
    auto t0 = std::chrono::steady_clock::now();
    int code = tools::SpawnQuiet({exe, "--headless", "--data-dir", dir.string(), "--level-file", map.string(), "--input",
                                  solution.string(), "--report", report},
                                 &rss);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (code != 0) {
      state.SkipWithError("the run failed");
      break;
    }
    auto r = nlohmann::json::parse(std::ifstream(report), nullptr, false);
    // Every field the solution expects, not only the result: a replay that
    // wins with fewer stars or coins is a changed game, not a benchmark run.
    std::string mismatch = r.is_discarded() ? "the report is not JSON" : "";
    for (auto& [key, want] : expect.items())
      if (mismatch.empty() && (!r.contains(key) || r[key] != want))
        mismatch = "expected " + key + " " + want.dump() + ", got " + (r.contains(key) ? r[key].dump() : "nothing");
    if (!mismatch.empty()) {
      state.SkipWithError(mismatch.c_str());
      break;
    }
    simulated += r.value("seconds", 0.0);
    peak = std::max(peak, rss);
  }
  state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
  state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace

int main(int argc, char** argv) {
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
    std::string name = "BM_ReplayLevel/" + fs::relative(map, levels).replace_extension().string();
    benchmark::RegisterBenchmark(name.c_str(), ReplayLevel, map, solution)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
