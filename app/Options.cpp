/*
 * Turns the command line into an Options value, or into one error message and no value.
 * ParseOptions walks the arguments from left to right, looks each one up in the table from Flags()
 * and lets that entry check and store its value. Rules about single values live in the table
 * entries, while rules about combinations run after the loop, when all options are known. The
 * first problem found ends the parse, and the half-filled Options is dropped with it.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

#include "app/run/AutomationScript.h"
#include "engine/platform/DateTime.h"

namespace app {
namespace {

// Accepts text only if the number uses all of it: "12" passes, while "12x", " 12", "+12" and empty
// text fail, as does a value too large for T. On "12x" the 12 has already been written to out, so
// out must not be used after a false result.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// Shared by --level, --bonus and --noel. A non-empty levelKind marks that a level was chosen, so a
// second level option is refused even when it repeats the first. Both fields are set only after
// the number has passed, so a bad number leaves them untouched.
bool SetLevel(Options& o, const char* kind, const std::string& v, std::string& e) {
  if (!o.levelKind.empty()) { e = "choose one level: --level, --bonus, --noel or --level-file"; return false; }
  int n = 0;
  // The kind "main" belongs to --level, so the message swaps the name; "bonus" and "noel" match
  // their options as they are.
  if (!ParseNumber(v, n) || n < 1 || n > 9999) { e = std::string("--") + (std::string(kind) == "main" ? "level" : kind) + " needs a level number of 1 or more, not '" + v + "'"; return false; }
  o.levelKind = kind;
  o.levelNumber = n;
  return true;
}

// One option's entry. takesValue tells the parser whether to use up the next argument, and apply
// stores the value or returns false after filling in error.
struct Flag {
  bool takesValue;
  // Options that take no value get an empty string here.
  std::function<bool(Options&, const std::string& value, std::string& error)> apply;
};

// Keys are the spellings without any "=value" part, since the parser cuts that off before the
// lookup. The map is built once, at the first call. A new option needs an entry here and its own
// lines in Usage(), as the help text is not made from this table.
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
         // Zero is allowed. Negative numbers are refused, so the default of -1, run until quit,
         // can only be had by leaving the option out.
         if (!ParseNumber(v, o.frames) || o.frames < 0) { e = "--frames needs a whole number >= 0, not '" + v + "'"; return false; }
         return true;
       }}},
      {"--seed", {true, [](Options& o, const std::string& v, std::string& e) {
         unsigned long long s = 0;
         // The unsigned type does the sign check: "-1" already fails to parse.
         if (!ParseNumber(v, s)) { e = "--seed needs a whole number >= 0, not '" + v + "'"; return false; }
         o.seed = s;
         return true;
       }}},
      {"--level", {true, [](Options& o, const std::string& v, std::string& e) { return SetLevel(o, "main", v, e); }}},
      {"--bonus", {true, [](Options& o, const std::string& v, std::string& e) { return SetLevel(o, "bonus", v, e); }}},
      {"--noel", {true, [](Options& o, const std::string& v, std::string& e) { return SetLevel(o, "noel", v, e); }}},
      {"--level-file", {true, [](Options& o, const std::string& v, std::string& e) {
         if (!o.levelKind.empty()) { e = "choose one level: --level, --bonus, --noel or --level-file"; return false; }
         if (v.empty()) { e = "--level-file needs a .tmj file"; return false; }
         o.levelKind = "file";
         o.levelFile = v;
         return true;
       }}},
      {"--input", {true, [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) { e = "--input needs a script file"; return false; }
         o.inputScript = v;
         return true;
       }}},
      {"--replay", {true, [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) { e = "--replay needs a recorded solution (an input script)"; return false; }
         o.replay = v;
         return true;
       }}},
      {"--max-seconds", {true, [](Options& o, const std::string& v, std::string& e) {
         double s = 0;
         char* end = nullptr;
         s = std::strtod(v.c_str(), &end);
         // strtod also reads forms like "1e3" (1000 s), "nan" and "inf". Writing the test as !(s >
         // 0) catches nan, which compares false with everything, and the upper limit of 86400 s,
         // one day, catches inf. The end pointer must reach the end of the text, so "10s" fails.
         if (v.empty() || end != v.c_str() + v.size() || !(s > 0) || s > 86400) {
           e = "--max-seconds needs a number of seconds above 0, not '" + v + "'";
           return false;
         }
         o.maxSeconds = s;
         return true;
       }}},
      {"--report", {true, [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) { e = "--report needs a file or -"; return false; }
         o.report = v;
         return true;
       }}},
      {"--record", {true, [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) { e = "--record needs a file"; return false; }
         o.record = v;
         return true;
       }}},
      {"--screenshot", {true, [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) { e = "--screenshot needs a .png file"; return false; }
         o.screenshot = v;
         o.headless = true;  // no window and no sound; seeded like any headless run
         return true;
       }}},
      {"--size", {true, [](Options& o, const std::string& v, std::string& e) {
         auto x = v.find('x');
         int w = 0, h = 0;
         // Split at the first lower-case x: "1280x720" gives 1280 and 720. In "1280x720x2" the
         // second half is "720x2", which does not parse, so the whole value is refused. Both
         // limits are inclusive.
         if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 64 ||
             h < 64 || w > 8192 || h > 8192) {
           e = "--size needs WIDTHxHEIGHT between 64 and 8192, like 1280x720, not '" + v + "'";
           return false;
         }
         o.shotWidth = w;
         o.shotHeight = h;
         return true;
       }}},
      {"--scene", {true, [](Options& o, const std::string& v, std::string& e) {
         // "demo" is let through by name because the lookup covers only scenes with a build index.
         if (v != "demo" && !AutomationScript::SceneIndex(SceneArgument(v))) {
           e = "--scene needs a build index (0, 1, 2), loading, map, gameplay or demo, not '" + v + "'";
           return false;
         }
         o.scene = v;
         return true;
       }}},
      // --- UI: --box, --script, --offline ---
      {"--box", {true, [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) { e = "--box needs a box class name, like NotEnoughCoins"; return false; }
         // Only emptiness is checked; an unknown box name gets past the parser.
         o.box = v;
         return true;
       }}},
      {"--script", {true, [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) { e = "--script needs a script file"; return false; }
         o.script = v;
         return true;
       }}},
      {"--ads", {true, [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) { e = "--ads needs local or a scripted ad network file"; return false; }
         o.ads = v;
         return true;
       }}},
      {"--offline", {false, [](Options& o, const std::string&, std::string&) { o.offline = true; return true; }}},
      {"--now", {true, [](Options& o, const std::string& v, std::string& e) {
         // Parsing serves only as a check here; the text itself is stored, so its reader has to
         // parse it again.
         if (!engine::DateTime::ParseIso(v)) { e = "--now needs a date-time like 2026-12-24T09:30:00, not '" + v + "'"; return false; }
         o.now = v;
         return true;
       }}},
  };
  return flags;
}

// --box and --script start in a scene of their own: neither mixes with a level or --scene.
bool CheckUiOptions(const Options& o, std::string& error) {
  // The chain reports just the first conflict. The result is read from error, so error must be
  // empty on entry. The last test is reached with --script and --screenshot together, because
  // --screenshot has already switched headless on and the test before it passes.
  if (!o.box.empty() && !o.script.empty()) error = "--box and --script cannot be combined";
  else if ((!o.box.empty() || !o.script.empty()) && (!o.levelKind.empty() || !o.scene.empty()))
    error = std::string(o.box.empty() ? "--script" : "--box") + " cannot be combined with a level or --scene";
  else if (!o.script.empty() && !o.headless) error = "--script runs headless: add --headless";
  else if (!o.script.empty() && !o.screenshot.empty()) error = "--script and --screenshot cannot be combined";
  return error.empty();
}

}  // namespace

// The caller should pass an empty error, since the check of the UI options reads it. --help and
// --version only set the mode and do not stop the parse, so a bad option next to them still fails.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  int i = 1;
  // "store" is a command only as the first argument; anywhere later it is an unexpected word.
  if (argc > 1 && std::string(argv[1]) == "store") {
    o.mode = Options::Mode::Store;
    i = 2;
  }
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
    // Cuts at the first equals sign, so "--input=a=b" gives "--input" and "a=b". Arguments without
    // two leading dashes stay whole, which keeps a store value such as "str:a=b" intact.
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    auto it = Flags().find(arg);
    if (it == Flags().end()) {
      // In store mode, words that are no option are collected in order for the store command.
      // Options may stand between them, but a word starting with a dash is still reported as
      // unknown. "int:-5" passes because it starts with its type.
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
      // Moves i on, so the loop does not read the value again as an option. The check below stops
      // only values with two dashes and more text: "--report -" passes, and "--frames -5" goes on
      // to be refused by its own rule. The form with an equals sign skips this branch, which is
      // why the message suggests it.
      value = argv[++i];
      // "--data-dir --headless" forgot the folder; it must not create one named "--headless".
      if (value.starts_with("--") && value.size() > 2) {
        error = arg + " needs a value, not the option '" + value + "' (write " + arg + "=" + value +
                " if that is really meant)";
        return std::nullopt;
      }
    } else if (!it->second.takesValue && inlineValue) {
      error = arg + " takes no value";
      return std::nullopt;
    }
    // Entries run in command-line order, so for plain options such as --seed the last one given
    // wins. An empty value, as in "--input=", gets this far and is refused by the entry itself.
    if (!it->second.apply(o, value, error)) return std::nullopt;
  }
  if (o.screenshot.empty() && std::find(argv + 1, argv + argc, std::string("--size")) != argv + argc) {
    error = "--size sets the size of a --screenshot";
    return std::nullopt;
  }
  // These checks come after the loop so that the order of the options on the command line does not
  // matter.
  if (!o.scene.empty() && !o.levelKind.empty()) {
    error = "--scene and a level (--level, --bonus, --noel, --level-file) cannot be combined";
    return std::nullopt;
  }
  if (!CheckUiOptions(o, error)) return std::nullopt;
  if (o.levelKind.empty() && !o.replay.empty()) {
    error = "--replay needs a level (--level, --bonus, --noel or --level-file)";
    return std::nullopt;
  }
  if (!o.replay.empty() && (!o.inputScript.empty() || !o.record.empty())) {
    // If --input and --record were both given with --replay, the message names --record.
    error = std::string("--replay and ") + (o.record.empty() ? "--input" : "--record") + " cannot be combined";
    return std::nullopt;
  }
  // --report has a second use: with --script it is allowed without a level. So "--headless
  // --script S.json --report -" passes, while "--report -" alone is refused.
  if (o.levelKind.empty() && (!o.inputScript.empty() || o.maxSeconds || (!o.report.empty() && o.script.empty()) || !o.record.empty())) {
    error = "--input, --max-seconds, --report and --record need a level (--level, --bonus, --noel or --level-file)";
    return std::nullopt;
  }
  // --screenshot sets headless as well, so --record together with --screenshot also ends here.
  if (!o.record.empty() && o.headless) {
    error = "--record records a play in the window; leave out --headless";
    return std::nullopt;
  }
  if (!o.record.empty() && !o.inputScript.empty()) {
    error = "--record and --input cannot be combined";
    return std::nullopt;
  }
  return o;
}

std::string Usage() {
  // A raw string, so line breaks and spaces are printed exactly as typed, and the text starts
  // right after the opening bracket to avoid a blank first line. The defaults quoted in it, such
  // as 1280x720, are copies and must be changed along with the code.
  return R"(Ball Quest — a 2D physics platformer.

Usage:
  ballquest [--data-dir DIR] [--now TIME] [--seed K]      play in a window
  ballquest --headless [--frames N] [--data-dir DIR] ...   run without window or audio
  ballquest --headless --level N | --bonus N | --noel N | --level-file F.tmj
            [--input SCRIPT.json] [--max-seconds S] [--seed K] [--report FILE|-]
                                                           play one level with scripted input, report as JSON
  ballquest --level N ... --record SCRIPT.json             play one level in the window and record the input
  ballquest --level N ... --replay SCRIPT.json             watch a recorded solution in the window at normal
                                                           speed (with --screenshot: a picture of it)
  ballquest --scene demo                                   the presentation gallery (sprites, shapes, text,
                                                           particles, every UI widget, tweens) in a window
  ballquest --screenshot FILE.png [--frames N] [--scene K|demo] [--size WxH]
                                                           render offscreen (no display needed), save a PNG
  ballquest --box NAME [--screenshot FILE.png]            one box over a neutral scene with sample data
  ballquest --headless --script S.json [--report FILE|-]   drive the game with a UI automation script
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
  --level N        play main level N (also --bonus N, --noel N, --level-file F.tmj)
  --input FILE     press the HUD buttons as the input script says
  --max-seconds S  stop a level run after S seconds of game time (default 120)
  --report FILE    write the run's JSON report to FILE (- for standard output)
  --record FILE    write the input script of the play to FILE
  --replay FILE    play a recorded solution (an input script) so it can be watched; headless
                   or with --screenshot it gives the same result as --input FILE
  --scene K        start in scene K (0 or loading, 1 or map, 2 or gameplay) or "demo"
  --screenshot F   draw frames offscreen (headless) and write the last one to F as a PNG
                   (after --frames N frames, 30 by default)
  --size WxH       size of the screenshot in pixels (default 1280x720)
  --box NAME       open one box (UIClaimResourcePanel, NotEnoughCoins, NotEnoughStars,
                   ComingSoon, PopupNoInternet, MapNotice, PopupPause, VideoAdOverlay, ConsentForm,
                   UiKit, Effects) over a neutral scene
  --script FILE    run a UI automation script (headless); exit 7 when a step fails
  --offline        start with the network switched off
  --ads local|FILE rewarded video from the local ad network (its full-screen overlay; the
                   window's default) or from a scripted network (FILE; see the README)
  --verbose        echo every log line to stderr
  --version        print the version
  --help           print this text
)";
}

}  // namespace app
