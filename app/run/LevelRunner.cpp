/*
 * Plays one level frame by frame and reports how it went. Prepare checks the options, the map and
 * the input script, hands the map to the level loader and selects the level; it has to succeed
 * before RunHeadless. RunHeadless then ticks the engine until an outcome, an error or a limit ends
 * the play, and Report reads the result from the live game objects. The options and the script sit
 * in one static State that Prepare starts afresh.
 */
#include "app/run/LevelRunner.h"

#include "app/run/LookAheadWatch.h"

#include <filesystem>
#include <iostream>

#include "play/GameController.h"
#include "core/GameData.h"
#include "play/LevelPopups.h"
#include "play/MapReturn.h"
#include "level/MapLevel.h"
#include "play/PlayerMovement.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "level/LevelLoader.h"
#include "level/LevelRef.h"
#include "ui/boxes/PopupBooster.h"
#include "ui/boxes/PopupStartLevelHard.h"

namespace game {
namespace {

struct State {
  LevelRunOptions options;
  std::optional<InputScript> script;
};

State& S() {
  static State s;
  return s;
}

const char* KindName(LevelRunOptions::Kind k) {
  switch (k) {
    case LevelRunOptions::Kind::Main: return "main";
    case LevelRunOptions::Kind::Bonus: return "bonus";
    case LevelRunOptions::Kind::Noel: return "noel";
    case LevelRunOptions::Kind::File: return "file";
  }
  return "main";
}

LevelRef RefFor(const LevelRunOptions& o) {
  switch (o.kind) {
    // A bonus level depends on the main level selected at this moment as well as on its own
    // number, so selectedLevel must be right before Prepare is called.
    case LevelRunOptions::Kind::Bonus: return LevelRef::Bonus(o.number, GameData::selectedLevel);
    case LevelRunOptions::Kind::Noel: return LevelRef::Noel(o.number);
    case LevelRunOptions::Kind::File: return LevelRef::File(o.file);
    default: return LevelRef::Main(o.number);
  }
}

}  // namespace

const LevelRunOptions& LevelRunner::Options() { return S().options; }
const std::optional<InputScript>& LevelRunner::Script() { return S().script; }

// Also undoes what Prepare changes outside this class: the return to the map is on again and no
// file override is left.
void LevelRunner::ResetForTests() {
  S() = State{};
  LookAheadWatch::Reset();
  MapReturn::enabled = true;
  LevelLoader::SetFileOverride("");
}

bool LevelRunner::Prepare(const LevelRunOptions& options, std::string& error) {
  S() = State{};
  MapReturn::enabled = false;  // the report names a level that cannot be built
  // Stored before the checks, so WriteReport knows the report path even when Prepare fails.
  S().options = options;
  if (options.number < 1 && options.kind != LevelRunOptions::Kind::File) {
    error = "the level number must be 1 or more";
    return false;
  }
  LevelRef ref = RefFor(options);
  // Clears an override left by an earlier File run before FileFor looks up the path.
  if (options.kind != LevelRunOptions::Kind::File) LevelLoader::SetFileOverride("");
  std::string file = LevelLoader::FileFor(ref);
  // Non-throwing: a name too long or a symlink loop is reported by the reader below.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec) {
    error = file + ": no such level map";
    return false;
  }
  // The whole map is checked before anything runs, so a bad file changes
  // nothing; the level start then builds this same map without reading it again.
  auto map = LevelLoader::LoadFile(file, error);
  if (!map) return false;
  if (!options.inputPath.empty()) {
    S().script = InputScript::Load(options.inputPath, error);
    if (!S().script) return false;
  }
  // Set only after the map and the input script have both loaded, so a failed Prepare does not
  // leave this file as the override.
  if (options.kind == LevelRunOptions::Kind::File) LevelLoader::SetFileOverride(file);
  // Must come before Hand, which takes the map by move; the map is not to be read after that.
  LookAheadWatch::Begin(map);
  LevelLoader::Hand(std::move(map));
  ref.Select();
  return true;
}

// Empty while the play is still open. A win is looked at first, so it stands even if a revive or
// fail box was listed earlier; without a win, the offer to revive already counts as dead.
std::string LevelRunner::Outcome() {
  auto* gc = GameController::instance;
  if (gc && gc->winLevel) return "won";
  for (auto& d : LevelPopups::Decisions())
    if (d.popup == "revive" || d.popup == "fail") return "dead";
  return "";
}

void LevelRunner::PassStartBoxes() {
  // The scripted player takes no items or boosters: Play on a hard level's
  // start box, and the booster box closed, so the input script plays as recorded.
  if (auto* start = PopupStartLevelHard::instance.Get(); start && start->gameObject()->activeInHierarchy()) start->PlayClick();
  if (auto* booster = PopupBooster::instance.Get(); booster && booster->gameObject()->activeInHierarchy()) booster->Close();
}

engine::Json LevelRunner::RunHeadless(long maxFrames, bool carryOn) {
  LevelPopups::SetStandInContinues(carryOn);
  const double frame = 1.0 / 60.0;
  double start = engine::Time::time();
  // A negative maxFrames means no frame limit, and 0 reports without playing. At 1/60 second a
  // frame, 600 frames cover 10 seconds of ticks.
  for (long frames = 0; maxFrames < 0 || frames < maxFrames; ++frames) {
    engine::Engine::Tick(frame);
    LookAheadWatch::Frame();
    PassStartBoxes();
    if (!Outcome().empty()) break;
    if (GameController::instance && !GameController::instance->loadError.empty()) break;
    if (engine::Time::time() - start >= S().options.maxSeconds) break;
    if (engine::Engine::QuitRequested()) break;
    if (engine::PlayerPrefs::WriteFailed()) break;  // nothing more of this play can be kept
  }
  return Report();
}

engine::Json LevelRunner::Report() {
  using engine::Json;
  auto* gc = GameController::instance;
  auto* ml = MapLevel::instance;
  auto* p = PlayerMovement::instance;
  std::string outcome = Outcome();
  Json r;
  // "timeout" covers every end without a win or a death, including a quit, a level that did not
  // load or a failed save. The "error" and "saveError" fields tell the last two apart.
  r["result"] = outcome.empty() ? "timeout" : outcome;
  r["kind"] = KindName(S().options.kind);
  r["level"] = S().options.kind == LevelRunOptions::Kind::File ? GameData::selectedLevel : S().options.number;
  if (S().options.kind == LevelRunOptions::Kind::File) r["file"] = S().options.file;
  r["steps"] = GameController::StepsSinceStart();
  // Counted from physics steps, not from the clock: 150 steps of 0.02 seconds would give 3.
  r["seconds"] = static_cast<double>(GameController::StepsSinceStart()) * engine::Time::fixedDeltaTime();
  // Null when no controller exists. The fields below then fall back to 0 or an empty list, so a
  // report can be made even if the level never started.
  const Attempt* attempt = gc ? &gc->attempt : nullptr;
  int score = attempt ? attempt->score : 0;
  r["score"] = score;
  r["totalScore"] = ml ? ml->totalScore : 0;
  r["stars"] = ml ? ml->StarLevel(score) : 0;
  r["coins"] = GameData::curCoins;
  bool won = outcome == "won";
  // A win banks the keys taken (and clears the running count).
  r["keys"] = (won && attempt ? attempt->keysBanked : 0) + GameData::curKey;
  r["hitPoints"] = gc ? gc->realHealth : 0;
  r["realLife"] = gc ? gc->realLife : 0;
  r["lives"] = GameData::Life();
  r["unlimitedLives"] = GameData::UnlimitedLife();
  r["deaths"] = attempt ? attempt->deaths : 0;
  r["hurts"] = attempt ? attempt->hurts : 0;
  // A negative dieTime means no death, and both fields are then left out. The time is given from
  // the level's start.
  if (p && p->dieTime >= 0) {
    r["deathTime"] = p->dieTime - GameController::levelStartTime;
    r["deathPosition"] = {{"x", p->diePosition.x}, {"y", p->diePosition.y}};
  }
  engine::Vec2 pos = p ? p->transform().position() : engine::Vec2{};
  r["position"] = {{"x", pos.x}, {"y", pos.y}};
  r["jumpSteps"] = attempt ? attempt->jumpSteps : std::vector<long>{};
  Json decisions = Json::array();
  for (auto& d : LevelPopups::Decisions()) {
    Json j = {{"step", d.step}, {"time", d.time}, {"popup", d.popup}};
    if (!d.detail.empty()) j["detail"] = d.detail;
    decisions.push_back(std::move(j));
  }
  r["decisions"] = std::move(decisions);
  r["hazards"] = LookAheadWatch::Report();
  if (gc && !gc->loadError.empty()) r["error"] = gc->loadError;
  if (engine::PlayerPrefs::WriteFailed()) r["saveError"] = engine::PlayerPrefs::WriteFailure();
  return r;
}

bool LevelRunner::WriteReport(const engine::Json& report, std::string& error) {
  const std::string& path = S().options.reportPath;
  // No path means no report was asked for, which counts as success; "-" prints it to standard
  // output.
  if (path.empty()) return true;
  if (path == "-") {
    std::cout << engine::JsonUtil::Dump(report, 2) << std::endl;
    return true;
  }
  return engine::JsonUtil::WriteFile(path, report, error);
}

}  // namespace game
