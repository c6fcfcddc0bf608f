// The level checker through its real program: it replays a map's solution
// with the real camera and fails a level whose hazard comes into view too late;
// a map without an `idea` (made before the rules) only gets notes.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "level/MapFixture.h"

namespace {

using bqtest::MapFixture;
using nlohmann::json;

bqtest::RunResult CheckLevels(const std::string& dir) {
  std::filesystem::path exe = BQ_EXECUTABLE;
  std::filesystem::path checker = exe.parent_path().parent_path() / "tools" / "check_levels";
  std::string cmd = "'" + checker.string() + "' '" + exe.string() + "' '" + dir + "' 2>&1";
  bqtest::RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Spikes 6 m from the start: in view from the first frame, reached in well
// under a second by a ball held right. A map without an idea breaks a rule too.
void WriteLevel(const std::string& dir, bool withIdea) {
  MapFixture m(30);
  if (withIdea) m.MapProperty("idea", "string", "spikes at once");
  m.Rect(8, -2.5, 1, 0.5, MapFixture::Tag("Trap"), "Spikes");
  m.Write(dir + "/Quick.tmj");
  json solution = {{"events", json::array({{{"step", 0}, {"button", "right"}, {"action", "press"}}})},
                   {"expect", {{"result", "won"}, {"stars", 0}}}};
  std::ofstream(dir + "/Quick.solution.json") << solution.dump();
}

TEST(CheckLevelsTest, AHazardSeenTooLateOrAMissingIdeaFailsTheLevel) {
  for (bool idea : {true, false}) {
    SCOPED_TRACE(idea ? "with an idea" : "without an idea");
    bqtest::TempDir dir;
    WriteLevel(dir.path(), idea);
    auto r = CheckLevels(dir.path());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("lint Quick.tmj: object 7 \"Spikes\": on screen 0."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("s before the ball could touch it"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("lint Quick.tmj: map: no `idea`") != std::string::npos, !idea) << r.out;
    EXPECT_NE(r.out.find("FAIL Quick.tmj"), std::string::npos) << r.out;
  }
}

}  // namespace
