// check_levels: replays the solution beside every shipped level map and fails
// if a play does not reach the result and stars its solution promises, or if
// the map or the replay breaks a rule of a fair level (game::LevelLint: safe
// run-up, look-ahead, no repeated stretch, coins and a score, an idea, a
// finish gate).
//
//   check_levels BALLQUEST_EXECUTABLE LEVELS_DIR
//
// Each <name>.tmj needs <name>.solution.json (an input script with "expect").
// Every play runs headless in a fresh data dir with 3 lives, through the real
// executable, exactly as a player's recorded input would.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameBootstrap.h"
#include "level/LevelLint.h"
#include "level/TiledMap.h"
#include "tools/SpawnQuiet.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: check_levels BALLQUEST_EXECUTABLE LEVELS_DIR\n";
    return 2;
  }
  game::RegisterGame();  // the element catalogue: default tags and scores
  std::string exe = argv[1];
  fs::path levels = argv[2];
  std::vector<fs::path> maps;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(levels, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".tmj") maps.push_back(it->path());
  if (ec) {
    std::cerr << levels.string() << ": " << ec.message() << '\n';
    return 2;
  }
  std::sort(maps.begin(), maps.end());
  if (maps.empty()) {
    std::cerr << levels.string() << ": no level maps\n";
    return 2;
  }
  char tmpl[] = "/tmp/bq-check-XXXXXX";
  const char* tmp = mkdtemp(tmpl);
  if (!tmp) {
    std::cerr << "cannot make a temporary folder\n";
    return 2;
  }
  int failures = 0, index = 0;
  for (auto& map : maps) {
    fs::path solution = map;
    solution.replace_extension(".solution.json");
    std::string name = fs::relative(map, levels).string();
    if (!fs::exists(solution)) {
      std::cout << "FAIL " << name << ": no solution " << solution.filename().string() << '\n';
      ++failures;
      continue;
    }
    nlohmann::json script = nlohmann::json::parse(std::ifstream(solution), nullptr, false);
    if (script.is_discarded() || !script.contains("expect")) {
      std::cout << "FAIL " << name << ": the solution has no \"expect\"\n";
      ++failures;
      continue;
    }
    std::string want = script["expect"].value("result", std::string("won"));
    int wantStars = script["expect"].value("stars", 0);
    std::string dir = std::string(tmp) + "/" + std::to_string(index++);
    std::string report = dir + "/report.json";
    fs::create_directories(dir);
    // A long level states its own time limit; the runner's default is 120 s.
    std::vector<std::string> run = {exe, "--headless", "--data-dir", dir, "--level-file", map.string(), "--input",
                                    solution.string(), "--report", report};
    if (auto s = script["expect"].find("maxSeconds"); s != script["expect"].end()) {
      if (!s->is_number() || s->get<double>() <= 0) {
        std::cout << "FAIL " << name << ": \"maxSeconds\" must be a positive number\n";
        ++failures;
        continue;
      }
      run.push_back("--max-seconds");
      run.push_back(std::to_string(s->get<double>()));
    }
    if (tools::SpawnQuiet({exe, "store", "set", "res_Life", "int:3", "--data-dir", dir}) != 0 ||
        tools::SpawnQuiet(run) != 0) {
      std::cout << "FAIL " << name << ": the run did not finish\n";
      ++failures;
      continue;
    }
    nlohmann::json r = nlohmann::json::parse(std::ifstream(report), nullptr, false);
    std::string got = r.is_discarded() ? "no report" : r.value("result", std::string("?"));
    int stars = r.is_discarded() ? 0 : r.value("stars", 0);
    // The rules of a fair level, on the map and on what the replay saw.
    std::string error;
    std::vector<std::string> findings;
    if (auto tiled = game::TiledMap::Load(map.string(), error)) {
      findings = game::LevelLint::Check(*tiled);
      if (!r.is_discarded())
        for (auto& f : game::LevelLint::CheckSightings(*tiled, r.value("hazards", nlohmann::json::array())))
          findings.push_back(f);
    } else {
      findings.push_back(error);
    }
    for (auto& f : findings) std::cout << "lint " << f << '\n';
    if (got != want || stars < wantStars) {
      std::cout << "FAIL " << name << ": " << got << " with " << stars << " stars, the solution promises " << want
                << " with " << wantStars << '\n';
      ++failures;
    } else if (!findings.empty()) {
      std::cout << "FAIL " << name << ": " << findings.size() << " rule" << (findings.size() == 1 ? "" : "s")
                << " of a fair level broken\n";
      ++failures;
    } else {
      std::cout << "ok   " << name << ": " << got << " with " << stars << " stars in " << r.value("steps", 0)
                << " steps\n";
    }
  }
  fs::remove_all(tmp, ec);
  std::cout << maps.size() - static_cast<size_t>(failures) << " of " << maps.size()
            << " levels reach their solution and keep the rules\n";
  return failures == 0 ? 0 : 1;
}
