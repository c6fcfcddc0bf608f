#include "app/Options.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/platform/DateTime.h"

namespace app {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

struct Flag {
  bool takesValue;
  std::function<bool(Options&, const std::string& value, std::string& error)> apply;
};

const std::map<std::string, Flag>& Flags() {
  static const std::map<std::string, Flag> flags = {
      {"--help", {false, [](Options& o, const std::string&, std::string&) { o.mode = Options::Mode::Help; return true; }}},
      {"-h", {false, [](Options& o, const std::string&, std::string&) { o.mode = Options::Mode::Help; return true; }}},
      {"--version", {false, [](Options& o, const std::string&, std::string&) { o.mode = Options::Mode::Version; return true; }}},
      {"--headless", {false, [](Options& o, const std::string&, std::string&) { o.headless = true; return true; }}},
      {"--verbose", {false, [](Options& o, const std::string&, std::string&) { o.verbose = true; return true; }}},
      {"--data-dir", {true, [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) { e = "--data-dir needs a folder"; return false; }
         o.dataDir = v;
         return true;
       }}},
      {"--frames", {true, [](Options& o, const std::string& v, std::string& e) {
         if (!ParseNumber(v, o.frames) || o.frames < 0) { e = "--frames needs a whole number >= 0, not '" + v + "'"; return false; }
         return true;
       }}},
      {"--seed", {true, [](Options& o, const std::string& v, std::string& e) {
         unsigned long long s = 0;
         if (!ParseNumber(v, s)) { e = "--seed needs a whole number >= 0, not '" + v + "'"; return false; }
         o.seed = s;
         return true;
       }}},
      {"--now", {true, [](Options& o, const std::string& v, std::string& e) {
         if (!engine::DateTime::ParseIso(v)) { e = "--now needs a date-time like 2026-12-24T09:30:00, not '" + v + "'"; return false; }
         o.now = v;
         return true;
       }}},
  };
  return flags;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  int i = 1;
  if (argc > 1 && std::string(argv[1]) == "store") {
    o.mode = Options::Mode::Store;
    i = 2;
  }
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    auto it = Flags().find(arg);
    if (it == Flags().end()) {
      if (o.mode == Options::Mode::Store && !arg.starts_with("-")) {
        o.storeArgs.push_back(argv[i]);
        continue;
      }
      error = arg.starts_with("-") ? "unknown option '" + arg + "'" : "unexpected argument '" + arg + "'";
      return std::nullopt;
    }
    if (it->second.takesValue && !inlineValue) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      value = argv[++i];
    } else if (!it->second.takesValue && inlineValue) {
      error = arg + " takes no value";
      return std::nullopt;
    }
    if (!it->second.apply(o, value, error)) return std::nullopt;
  }
  return o;
}

std::string Usage() {
  return R"(Ball Quest — a 2D physics platformer.

Usage:
  ballquest [--data-dir DIR] [--now TIME] [--seed K]      play in a window
  ballquest --headless [--frames N] [--data-dir DIR] ...   run without window or audio
  ballquest store dump [--data-dir DIR]                    print every stored entry as JSON
  ballquest store get KEY [--data-dir DIR]                 print one entry as TYPE:VALUE
  ballquest store set KEY TYPE:VALUE [--data-dir DIR]      write one entry (TYPE: int, float, str)
  ballquest store delete KEY [--data-dir DIR]              remove one entry

Options:
  --data-dir DIR   keep the store, logs and analytics in DIR
                   (default: the per-user data dir, ~/.local/share/Zentrofa/BallQuest/)
  --headless       no window, no audio; frames run as fast as possible
  --frames N       stop after N frames
  --now TIME       pin the device clock to TIME (YYYY-MM-DDTHH:MM:SS, local; Z for UTC);
                   the BALLQUEST_NOW environment variable does the same
  --seed K         seed of the game's random source
  --verbose        echo every log line to stderr
  --version        print the version
  --help           print this text
)";
}

}  // namespace app
