#pragma once
// The command line: parsed completely before anything is opened or written,
// so a bad option never leaves a trace.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  enum class Mode { Play, Help, Version, Store };
  Mode mode = Mode::Play;
  std::string dataDir;              // empty: the platform's per-user data dir
  bool headless = false;
  long frames = -1;                 // < 0: run until quit
  std::optional<std::string> now;   // pinned device time
  std::optional<unsigned long long> seed;
  bool verbose = false;
  std::vector<std::string> storeArgs;  // after "store"
  // One level played from the command line (--level, --bonus, --noel, --level-file).
  std::string levelKind;            // "", "main", "bonus", "noel" or "file"
  int levelNumber = 0;
  std::string levelFile;
  std::string inputScript;          // --input
  std::optional<double> maxSeconds; // --max-seconds
  std::string report;               // --report FILE or "-"
  std::string record;               // --record FILE
  std::string replay;               // --replay FILE: a recorded solution to watch
  // Offscreen picture (--screenshot FILE.png [--size WxH]) and the scene to start in.
  std::string screenshot;           // --screenshot FILE.png
  int shotWidth = 1280, shotHeight = 720;  // --size WxH
  std::string scene;                // --scene K or "demo"
  // --- UI: one box over the neutral scene, a UI automation script, the network switch ---
  std::string box;                  // --box NAME
  std::string script;               // --script S.json (headless; --report FILE|-)
  bool offline = false;             // --offline
  std::string ads;                  // --ads local|FILE (which network serves rewarded video)
};

/// Parses argv. On a bad command line returns nothing and sets `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::string Usage();

}  // namespace app
