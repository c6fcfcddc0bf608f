/*
 * Plays a UI script against the running game and builds a JSON report of what happened. Begin
 * resets one shared state and subscribes to box and scene events; Run then takes the steps in
 * order, each advancing the engine by fixed frames until it is done, its condition holds or its
 * time runs out. Events and checks go into the same log, stamped with script time and frame
 * number. The first failing step ends the run, and its outcome can still be asked for afterwards.
 * Begin must come before Run, and before the start scene loads if that load is to be noticed.
 */
#include "app/run/Automation.h"

#include <filesystem>
#include <functional>
#include <regex>

#include <cmath>

#include "core/GameData.h"
#include "play/GameController.h"
#include "engine/platform/PlayerPrefs.h"
#include "play/LevelPopups.h"
#include "app/run/LevelRunner.h"
#include "app/run/ScriptedVideo.h"
#include "engine/core/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/BaseBox.h"
#include "ui/BoxController.h"
#include "ui/BoxGallery.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Json;

// The step handed to the engine on each tick, in seconds. It does not depend on how long a frame
// really took.
constexpr double FRAME = 1.0 / 60.0;

// Everything one run records. A failedStep of -1 means that no step has failed, and a lastScene of
// -1 that no scene load has been noticed since the run began or since a load_scene step reset it.
struct State {
  AutomationScript script;
  Json log = Json::array();
  Json boxes = Json::array();
  std::string failure;
  int failedStep = -1;
  double start = 0;
  int lastScene = -1;
  std::vector<engine::Subscription> subs;
  Automation::SavePicture savePicture;
};

// One state shared by the steps and the event handlers, which is why the handlers need no captures
// to reach it.
State& S() {
  static State s;
  return s;
}

// Seconds since Begin on the engine's unscaled clock. Step time-outs and log stamps both use it,
// so they can be compared directly.
double Now() { return engine::Time::unscaledTime() - S().start; }

// Adds the time, rounded to the millisecond, and the frame: 1.23456 s becomes 1.235. The caller
// supplies the other fields.
void Log(Json entry) {
  entry["t"] = std::round(Now() * 1000) / 1000;
  entry["frame"] = engine::Time::frameCount();
  S().log.push_back(std::move(entry));
}

void Tick() {
  engine::Engine::Tick(FRAME);
}

// --- finding things in the scene tree ---------------------------------------------

GameObject* FindPath(const std::string& path) {
  // Only the first slash splits off the root's name. For "Canvas/Box/Ok" the root is "Canvas" and
  // "Box/Ok" is looked up beneath it; without a slash the whole path is the root's name.
  auto slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (auto& o : engine::World::Get().objects()) {
    // Objects with a parent are not roots, and one being destroyed may still be in the list beside
    // its replacement of the same name.
    if (o->transform().parent() || o->IsDestroying() || o->name() != rootName) continue;
    if (slash == std::string::npos) return o.get();
    // A root without the child does not end the search, since another root may share its name.
    if (auto* t = o->transform().Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

// Finding a box does not mean it is open; callers test that themselves. One being destroyed is
// passed over.
game::BaseBox* FindBox(const std::string& className) {
  for (auto* b : engine::FindObjectsOfType<game::BaseBox>(true))
    if (b->ClassName() == className && !b->gameObject()->IsDestroying()) return b;
  return nullptr;
}

// Depth first, with the object itself tested before its children, so the first match in tree order
// wins when names repeat. Hidden objects are found too.
GameObject* FindNamed(GameObject* root, const std::string& name) {
  if (root->name() == name) return root;
  for (auto* c : root->transform().children())
    if (auto* f = FindNamed(c->gameObject(), name)) return f;
  return nullptr;
}

// The target of a press or a text check, or null with what was seen instead.
GameObject* Target(const AutomationStep& step, const char* nameKey, std::string& seen) {
  // A path takes precedence over a box name.
  if (step.args.contains("path")) {
    GameObject* g = FindPath(step.args["path"]);
    if (!g) seen = "nothing at " + step.args["path"].get<std::string>();
    return g;
  }
  // Without a path the step must carry both "box" and the field called nameKey, which is "button",
  // "field" or "text" depending on the kind of step.
  std::string box = step.args["box"];
  game::BaseBox* b = FindBox(box);
  if (!b) {
    seen = "no box " + box + " has been set up";
    return nullptr;
  }
  GameObject* g = FindNamed(b->gameObject(), step.args[nameKey]);
  if (!g) seen = "box " + box + " has no " + step.args[nameKey].get<std::string>();
  return g;
}

// A player can press it: shown, interactive, and not under another box.
bool Usable(GameObject* g, std::string& seen) {
  if (!g->activeInHierarchy()) {
    seen = g->name() + " is not shown";
    return false;
  }
  // A dropdown is pressed as a button that opens its list.
  engine::Selectable* button = g->GetComponent<engine::Button>();
  if (!button) button = g->GetComponent<engine::Dropdown>();
  if (!button) {
    seen = g->name() + " is not a button";
    return false;
  }
  if (!button->IsInteractive()) {
    seen = g->name() + " is not interactable";
    return false;
  }
  // An object outside any box has no box of its own, so whatever box is on top covers it. A box
  // with isNotStack set is exempt, because it can be in use without being the top one.
  game::BaseBox* own = g->GetComponentInParent<game::BaseBox>();
  game::BaseBox* top = game::BoxController::Instance().Top();
  if (top && own != top && !(own && own->isNotStack)) {
    seen = g->name() + " is covered by " + top->ClassName();
    return false;
  }
  return true;
}

// --- the steps ----------------------------------------------------------------------

// A step that waits: `ready` is asked once a frame until it is true or the time-out.
bool WaitFor(const AutomationStep& step, const std::function<bool(std::string& seen)>& ready, std::string& seen) {
  // The condition is asked before the clock is looked at, so a time-out of 0 still gets one try.
  // On failure `seen` keeps what the last try reported, which becomes the error text.
  double until = Now() + step.timeout;
  for (;;) {
    if (ready(seen)) return true;
    if (Now() >= until || engine::Engine::QuitRequested()) return false;
    Tick();
  }
}

bool Play(const AutomationStep& step, std::string& seen) {
  // "load": false plays the level the game itself is entering (a map button
  // was pressed): the runner waits for the gameplay scene, and the game then
  // carries on as a player's would (a win goes back to the map).
  bool load = step.args.value("load", true);
  // The level's input is wired in when its scene is built: a level already
  // playing would run without it, so say where the step belongs instead.
  if (!load && S().lastScene == 2 && game::GameController::instance) {
    seen = "the level is already playing: a play with \"load\": false goes right after the press that enters "
           "the level, before its scene loads";
    return false;
  }
  game::LevelRunOptions o;
  // The script's level comes first, then the level selected in the game if it is above 0, then
  // level 1.
  o.number = step.args.value("level", game::GameData::selectedLevel > 0 ? game::GameData::selectedLevel : 1);
  if (step.args.contains("input")) {
    std::filesystem::path p = step.args["input"].get<std::string>();
    // A relative input file is looked up beside the script: with the directory "tests", "a.txt"
    // becomes "tests/a.txt". An absolute path, or a script without a directory, leaves it as
    // written.
    o.inputPath = p.is_absolute() || S().script.dir.empty() ? p.string() : (std::filesystem::path(S().script.dir) / p).string();
  }
  o.maxSeconds = step.args.value("max_seconds", 120.0);
  std::string error;
  // Has to come before the scene loads, because the level's input is wired in while the scene is
  // built.
  if (!game::LevelRunner::Prepare(o, error)) {
    seen = error;
    return false;
  }
  game::LevelPopups::SetStandInContinues(false);
  // A seed makes the level's luck (its weather, for one) the same on every run.
  if (step.args.contains("seed")) engine::Random::InitState(step.args["seed"].get<uint64_t>());
  if (load) {
    engine::SceneManager::LoadScene(2);
    // The old scene (which may hold a won level) goes before the runner looks.
    Tick();
    Tick();
  } else if (!WaitFor(step, [](std::string& s) {
               s = "scene " + std::to_string(engine::SceneManager::GetActiveSceneIndex());
               return S().lastScene == 2 && game::GameController::instance;
             }, seen)) {
    return false;
  }
  // No frame limit is given here; max_seconds was set above. The second argument is true when the
  // game itself entered the level.
  Json report = game::LevelRunner::RunHeadless(-1, !load);
  Log({{"event", "level"}, {"step", step.index}, {"report", report}});
  // Without "expect" any result passes. The report is logged before the comparison, so a wrong
  // result can still be studied in the log.
  if (step.args.contains("expect") && report["result"] != step.args["expect"]) {
    seen = "the level ended " + report["result"].get<std::string>();
    return false;
  }
  return true;
}

// Picks the action by the step's kind and returns whether it succeeded, leaving the reason for a
// failure in `seen`. Actions generally tick at least once so their effects are in place for the
// next step, while checks wait for their condition and log what they saw, passed or not.
bool RunStep(const AutomationStep& step, std::string& seen) {
  const Json& a = step.args;
  const std::string& k = step.kind;
  if (k == "open_box") {
    if (!game::BoxGallery::Open(a["box"], a.value("args", Json::object()), seen)) return false;
    Tick();
    return true;
  }
  if (k == "press") {
    GameObject* target = nullptr;
    // The target is looked up again on each try, so a control that appears late or is rebuilt
    // during the wait is still caught. When the wait succeeds, target is not null and has passed
    // Usable.
    if (!WaitFor(step, [&](std::string& s) { return (target = Target(step, "button", s)) && Usable(target, s); }, seen))
      return false;
    // The same order as in Usable, which has made sure that one of the two components is there.
    if (auto* b = target->GetComponent<engine::Button>()) b->Press();
    else target->GetComponent<engine::Dropdown>()->Show();
    Tick();
    return true;
  }
  if (k == "type") {
    // As a player would: focus the field, clear it, type the text.
    GameObject* target = nullptr;
    engine::InputField* field = nullptr;
    // Both pointers are set afresh on each try, and success means the field exists, is shown and
    // accepts input. They are used below before any further tick could destroy them.
    if (!WaitFor(step, [&](std::string& s) {
          if (!(target = Target(step, "field", s))) return false;
          field = target->GetComponent<engine::InputField>();
          if (!field) s = target->name() + " is not a text field";
          else if (!target->activeInHierarchy() || !field->IsInteractive()) s = target->name() + " cannot be typed into";
          return field && target->activeInHierarchy() && field->IsInteractive();
        }, seen))
      return false;
    field->ActivateInputField();
    field->SetText("");
    // The text is queued as typed input, not set on the field, so it needs the ticks below to
    // arrive. The field must have the focus by then.
    engine::Input::QueueText(a["text"].get<std::string>());
    Tick();
    Tick();
    return true;
  }
  if (k == "expect_interactable") {
    bool want = a["interactable"];
    bool ok = WaitFor(step, [&](std::string& s) {
      GameObject* g = Target(step, "button", s);
      if (!g) return false;
      auto* sel = g->GetComponent<engine::Selectable>();
      if (!sel) {
        s = g->name() + " is not a control";
        return false;
      }
      // A hidden control counts as not interactable, so "interactable": false accepts it. A target
      // that cannot be found meets neither wish and runs into the time-out.
      bool on = g->activeInHierarchy() && sel->IsInteractive();
      s = g->name() + (on ? " is interactable" : " is not interactable");
      return on == want;
    }, seen);
    Log({{"event", "expect"}, {"step", step.index}, {"what", "interactable"}, {"want", want}, {"saw", seen}, {"ok", ok}});
    return ok;
  }
  if (k == "key") {
    std::string name = a["key"];
    // "Back" is a second name for Escape; other names go through the engine's key table.
    engine::KeyCode key = name == "Back" ? engine::KeyCode::Escape : engine::KeyFromName(name);
    engine::Input::QueueKey(key, true);
    Tick();
    // Released one frame after the press, so the game gets a frame in which the key is down.
    engine::Input::QueueKey(key, false);
    Tick();
    return true;
  }
  if (k == "swipe") {
    // A mouse drag from one screen point to another (pixels of the 1280x720 screen) over 12 frames.
    engine::Vec2 from{a["from"][0].get<float>(), a["from"][1].get<float>()};
    engine::Vec2 to{a["to"][0].get<float>(), a["to"][1].get<float>()};
    // The pointer is brought to the start before the button goes down, so the jump there is not
    // part of the drag.
    engine::Input::QueueMouseMove(from);
    Tick();
    engine::Input::QueueMouseButton(0, true, from);
    Tick();
    // Equal shares of the distance, ending exactly on the target: from x = 100 to x = 340 the
    // pointer moves 20 a frame, to 120 first and 340 last.
    for (int i = 1; i <= 12; ++i) {
      engine::Input::QueueMouseMove(from + (to - from) * (static_cast<float>(i) / 12));
      Tick();
    }
    engine::Input::QueueMouseButton(0, false, to);
    Tick();
    return true;
  }
  if (k == "play") return Play(step, seen);
  if (k == "expect_text") {
    // "equals" the exact text, or "matches" a regular expression (a clock that may be a second on).
    bool exact = a.contains("equals");
    std::string want = exact ? a["equals"].get<std::string>() : a["matches"].get<std::string>();
    // An exact comparison does not use the pattern, so it gets one that merely compiles.
    // regex_match has to cover the whole text: "0:0[0-9]" accepts "0:05" but not "in 0:05".
    std::regex pattern(exact ? std::string(".*") : want);
    bool ok = WaitFor(step, [&](std::string& s) {
      GameObject* g = Target(step, "text", s);
      if (!g) return false;
      auto* t = g->GetComponent<engine::Text>();
      // The name may belong to an object that only holds the text, such as a button with a label
      // below it.
      if (!t) t = g->GetComponentInChildren<engine::Text>(true);
      if (!t) { s = g->name() + " has no text"; return false; }
      s = "'" + t->GetText() + "'";
      return exact ? t->GetText() == want : std::regex_match(t->GetText(), pattern);
    }, seen);
    Log({{"event", "expect"}, {"step", step.index}, {"what", "text"}, {"want", want}, {"saw", seen}, {"ok", ok}});
    return ok;
  }
  if (k == "expect_box") {
    bool want = a["open"];
    std::string box = a["box"];
    bool ok = WaitFor(step, [&](std::string& s) {
      game::BaseBox* b = FindBox(box);
      // A box that was never set up counts as closed, so "open": false holds for it at once.
      bool open = b && b->IsOpen();
      s = box + (open ? " is open" : " is closed");
      return open == want;
    }, seen);
    Log({{"event", "expect"}, {"step", step.index}, {"what", "box"}, {"box", box}, {"open", want}, {"saw", seen}, {"ok", ok}});
    return ok;
  }
  if (k == "expect_scene" || k == "load_scene") {
    // The dereference needs a scene that SceneIndex knows.
    int want = *AutomationScript::SceneIndex(a["scene"]);
    if (k == "load_scene") {
      // Forgets the last load so that only a new one ends the wait. Otherwise reloading scene 2
      // while in scene 2 would seem finished before it began.
      S().lastScene = -1;
      engine::SceneManager::LoadScene(want);
    }
    bool ok = WaitFor(step, [&](std::string& s) {
      s = "scene " + std::to_string(engine::SceneManager::GetActiveSceneIndex());
      // A check is also content with the scene that is active now, while load_scene insists on the
      // load event.
      return S().lastScene == want || (k == "expect_scene" && engine::SceneManager::GetActiveSceneIndex() == want);
    }, seen);
    if (k == "expect_scene")
      Log({{"event", "expect"}, {"step", step.index}, {"what", "scene"}, {"scene", want}, {"saw", seen}, {"ok", ok}});
    return ok;
  }
  if (k == "set_clock") {
    engine::GameClock::SetDeviceTime(*engine::DateTime::ParseIso(a["now"].get<std::string>()));
    return true;
  }
  if (k == "set_online") {
    engine::Http::SetReachable(a["online"].get<bool>());
    return true;
  }
  if (k == "add_resource") {
    game::GameData::AddResource(*game::ParseResourceType(a["type"].get<std::string>()), a["quantity"].get<int>());
    Tick();
    return true;
  }
  if (k == "set_video") {
    ScriptedVideo::Result r = ScriptedVideo::Result::None;
    ScriptedVideo::Parse(a["result"].get<std::string>(), r);
    // The step number is copied into the handler, because a video may be answered many steps later
    // and its log entry should still name the step that set the result.
    ScriptedVideo::Set(r, [i = step.index](const std::string& placement, const std::string& answer) {
      Log({{"event", "video"}, {"step", i}, {"placement", placement}, {"answer", answer}});
    });
    return true;
  }
  if (k == "set_store") {
    // The field that is present decides the type: "int", then "string", otherwise "date", which is
    // stored through the game's own date format.
    std::string key = a["key"];
    if (a.contains("int")) engine::PlayerPrefs::SetInt(key, a["int"].get<int>());
    else if (a.contains("string")) engine::PlayerPrefs::SetString(key, a["string"].get<std::string>());
    else game::GameData::SetDateTime(key, *engine::DateTime::ParseIso(a["date"].get<std::string>()));
    Tick();
    return true;
  }
  if (k == "expect_store") {
    std::string key = a["key"];
    bool ok = WaitFor(step, [&](std::string& s) {
      bool has = engine::PlayerPrefs::HasKey(key);
      if (a.contains("absent")) {
        s = has ? key + " is stored" : key + " is absent";
        return !has;
      }
      if (a.contains("equals")) {
        // Any kind: the stored value as JSON against the one the script names.
        auto entry = engine::PlayerPrefs::Store().Get(key);
        // Stays null when nothing is stored, so "equals": null is met by a missing key. That is
        // why this comes before the test for a stored key.
        Json saw = nullptr;
        if (entry) {
          if (entry->kind == engine::StoreValueKind::Int) saw = entry->intValue;
          else if (entry->kind == engine::StoreValueKind::String) saw = entry->stringValue;
          else saw = entry->floatValue;
        }
        s = key + " = " + saw.dump();
        return saw == a["equals"];
      }
      // The getters below fall back to a default, so without this test "int": 0 would match a key
      // that was never stored.
      if (!has) {
        s = key + " is not stored";
        return false;
      }
      if (a.contains("int")) {
        int v = engine::PlayerPrefs::GetInt(key, 0);
        s = key + " = " + std::to_string(v);
        return v == a["int"].get<int>();
      }
      if (a.contains("string")) {
        std::string v = engine::PlayerPrefs::GetString(key, "");
        s = key + " = '" + v + "'";
        return v == a["string"].get<std::string>();
      }
      // Without "within" the two moments must be equal. With "within": 2, a stored time one second
      // off in either direction passes.
      engine::DateTime v = game::GameData::GetDateTime(key, game::GameData::MinDate());
      s = key + " = " + v.ToIsoString();
      // "within": seconds of slack for a moment taken while frames run.
      return std::abs(v.SecondsSince(*engine::DateTime::ParseIso(a["date"].get<std::string>()))) <= a.value("within", 0.0);
    }, seen);
    Log({{"event", "expect"}, {"step", step.index}, {"what", "store"}, {"key", key}, {"saw", seen}, {"ok", ok}});
    return ok;
  }
  if (k == "expect_shown") {
    std::string path = a["path"];
    bool want = a["shown"];
    bool ok = WaitFor(step, [&](std::string& s) {
      GameObject* g = FindPath(path);
      // A path that leads nowhere counts as not shown, so "shown": false accepts both a hidden
      // object and a missing one; the log tells them apart.
      bool shown = g && g->activeInHierarchy();
      s = path + (shown ? " is shown" : g ? " is hidden" : " does not exist");
      return shown == want;
    }, seen);
    Log({{"event", "expect"}, {"step", step.index}, {"what", "shown"}, {"path", path}, {"saw", seen}, {"ok", ok}});
    return ok;
  }
  if (k == "expect_position") {
    std::string path = a["path"];
    bool ok = WaitFor(step, [&](std::string& s) {
      GameObject* g = FindPath(path);
      if (!g) {
        s = "nothing at " + path;
        return false;
      }
      // The position is relative to the parent. An axis the step leaves out is not compared, so a
      // step with only "x" ignores any change in y.
      engine::Vec2 p = g->transform().localPosition();
      s = "at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
      // Canvas units: a hundredth is closer than any pixel.
      return (!a.contains("x") || std::abs(p.x - a["x"].get<double>()) < 0.01) &&
             (!a.contains("y") || std::abs(p.y - a["y"].get<double>()) < 0.01);
    }, seen);
    Log({{"event", "expect"}, {"step", step.index}, {"what", "position"}, {"path", path}, {"saw", seen}, {"ok", ok}});
    return ok;
  }
  if (k == "screenshot") {
    Tick();  // a frame drawn after the previous step's effects
    std::string file = a["file"];
    // Calling an empty std::function throws, so its absence is reported as a failed step instead.
    if (!S().savePicture) {
      seen = "no offscreen picture is being drawn";
      return false;
    }
    if (!S().savePicture(file, seen)) return false;
    Log({{"event", "screenshot"}, {"step", step.index}, {"file", file}});
    return true;
  }
  if (k == "wait") {
    // The end is fixed once, before the first tick. A quit request cuts the wait short, yet the
    // step still counts as done.
    double until = Now() + a["seconds"].get<double>();
    while (Now() < until && !engine::Engine::QuitRequested()) Tick();
    return true;
  }
  seen = "unknown step";
  return false;
}

}  // namespace

// Replacing the whole state drops the log, failure and subscriptions of an earlier run. The start
// time is taken before subscribing, since the handlers stamp their entries with it.
void Automation::Begin(AutomationScript script, SavePicture savePicture) {
  S() = State{};
  S().script = std::move(script);
  S().savePicture = std::move(savePicture);
  S().start = engine::Time::unscaledTime();
  S().subs.push_back(game::BoxController::boxChanged().Subscribe([](const std::string& box, bool open) {
    Log({{"event", open ? "box_opened" : "box_closed"}, {"box", box}});
    // The same event goes into a second, shorter list, so the report shows the order of boxes
    // without the rest of the log.
    S().boxes.push_back({{"box", box}, {"open", open}, {"t", std::round(Now() * 1000) / 1000}});
  }));
  // Steps that wait for a scene depend on this handler, as it is what sets lastScene after a load.
  S().subs.push_back(engine::SceneManager::sceneLoaded().Subscribe([](int index) {
    S().lastScene = index;
    Log({{"event", "scene_loaded"}, {"scene", index}, {"name", engine::SceneManager::GetActiveSceneName()}});
  }));
}

// Runs the steps until one fails, then builds the report from the shared state. Later steps are
// not tried, since they would start from a screen the script did not expect.
Json Automation::Run() {
  Tick();  // the start scene's first frame
  for (const AutomationStep& step : S().script.steps) {
    Log({{"event", "step"}, {"step", step.index}, {"do", step.kind}, {"args", step.args}});
    std::string seen;
    if (!RunStep(step, seen)) {
      // The step's own index is kept for the report. If the step left no reason, the message says
      // it timed out.
      S().failedStep = static_cast<int>(step.index);
      S().failure = step.Describe() + ": " + (seen.empty() ? "timed out" : seen);
      Log({{"event", "failed"}, {"step", step.index}, {"error", S().failure}});
      engine::Log::Error("script: ", S().failure);
      break;
    }
  }
  Json r;
  r["script"] = S().script.file;
  r["result"] = Passed() ? "passed" : "failed";
  // Counts the steps in the script, not those that ran, so it is the same after an early failure.
  r["steps"] = S().script.steps.size();
  if (!Passed()) r["failure"] = {{"step", S().failedStep}, {"error", S().failure}};
  r["boxes"] = S().boxes;
  r["log"] = S().log;
  // The report has its copies by now, so the handlers can go. The failure fields stay, because
  // Passed and Failure are asked after the run.
  S().subs.clear();
  return r;
}

bool Automation::Passed() { return S().failedStep < 0; }
std::string Automation::Failure() { return S().failure; }

}  // namespace app
