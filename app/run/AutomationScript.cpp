/*
 * Turns a JSON script into a checked list of steps, or into one error text that names the file,
 * the place and the problem. Load reads the JSON and hands it to Parse, which checks the top-level
 * fields, then looks up each step's "do" in the Checks table and runs that kind's check. Parsing
 * stops at the first problem, so a caller gets a whole script or none. The step's raw JSON travels
 * on in AutomationStep::args, so whoever acts on a step reads its fields from there, and a new
 * kind of step needs an entry in the table before Parse accepts it.
 */
#include "app/run/AutomationScript.h"

#include "app/run/AdNetworkChoice.h"

#include <filesystem>
#include <map>
#include <regex>

#include "app/run/ScriptedVideo.h"
#include "core/ResourceType.h"
#include "engine/input/Input.h"
#include "engine/platform/DateTime.h"
#include "ui/SceneControllers.h"

namespace app {
namespace {

using engine::Json;

// An empty string counts as missing, so "box": "" is refused like no box at all. The contains test
// has to come first, because a const Json must not be indexed by a key it lacks.
bool Str(const Json& s, const char* key) { return s.contains(key) && s[key].is_string() && !s[key].get<std::string>().empty(); }
bool Bool(const Json& s, const char* key) { return s.contains(key) && s[key].is_boolean(); }
bool Num(const Json& s, const char* key) { return s.contains(key) && s[key].is_number(); }

// A widget is named by its path in the scene tree, or by its box and its name in the box.
std::string CheckTarget(const Json& s, const char* nameKey) {
  // A path is enough by itself: when it is given, the box and the name are not looked at.
  if (Str(s, "path")) return "";
  if (Str(s, "box") && Str(s, nameKey)) return "";
  return std::string("needs \"path\" or \"box\" and \"") + nameKey + "\"";
}

// Each kind of step and what it must name ("" = fine).
const std::map<std::string, std::string (*)(const Json&)>& Checks() {
  // The table is built on the first call and then shared. Each check returns a phrase that reads
  // on from the step's kind, since Parse puts the kind in front: a bare open_box as the third step
  // gives "steps[2]: open_box needs "box"".
  static const std::map<std::string, std::string (*)(const Json&)> m = {
      {"open_box", [](const Json& s) -> std::string { return Str(s, "box") ? "" : "needs \"box\""; }},
      {"press", [](const Json& s) { return CheckTarget(s, "button"); }},
      {"type", [](const Json& s) -> std::string {
         std::string t = CheckTarget(s, "field");
         if (!t.empty()) return t;
         // Tested by hand rather than with Str, so that typing an empty text is allowed.
         return s.contains("text") && s["text"].is_string() ? "" : "needs \"text\" (a string)";
       }},
      {"expect_interactable", [](const Json& s) -> std::string {
         std::string t = CheckTarget(s, "button");
         if (!t.empty()) return t;
         return Bool(s, "interactable") ? "" : "needs \"interactable\" (true or false)";
       }},
      {"key", [](const Json& s) -> std::string {
         if (!Str(s, "key")) return "needs \"key\"";
         std::string k = s["key"];
         // "Back" is accepted before the key table is asked; any other name must map to something
         // other than KeyCode::None.
         return k == "Back" || engine::KeyFromName(k) != engine::KeyCode::None ? "" : "has an unknown key '" + k + "'";
       }},
      {"play", [](const Json& s) -> std::string {
         // Every field of a play step is optional: an absent one passes, a present one must have
         // the right form.
         if (s.contains("input") && !Str(s, "input")) return "\"input\" must name an input script";
         if (s.contains("level") && !(s["level"].is_number_integer() && s["level"].get<int>() >= 1)) return "\"level\" must be 1 or more";
         if (s.contains("max_seconds") && !(Num(s, "max_seconds") && s["max_seconds"].get<double>() > 0)) return "\"max_seconds\" must be above 0";
         if (s.contains("expect") && !Str(s, "expect")) return "\"expect\" must be won, dead or timeout";
         if (s.contains("load") && !Bool(s, "load")) return "\"load\" must be true or false";
         // The line above has already refused a "load" that is not a boolean; without that,
         // get<bool> would throw here.
         if (s.contains("load") && !s["load"].get<bool>() && s.contains("level")) return "a level entered by the game (\"load\": false) takes no \"level\"";
         if (s.contains("seed") && !(s["seed"].is_number_integer() && s["seed"].get<int64_t>() >= 0)) return "\"seed\" must be a whole number, 0 or more";
         return "";
       }},
      {"set_store", [](const Json& s) -> std::string {
         if (!Str(s, "key")) return "needs a stored \"key\"";
         // Each contains adds 0 or 1, so kinds is the number of value fields present. "int"
         // together with "date" gives 2 and is refused, as is a step with none of them.
         int kinds = s.contains("int") + s.contains("string") + s.contains("date");
         if (kinds != 1) return "needs exactly one of \"int\", \"string\" or \"date\"";
         if (s.contains("int") && !s["int"].is_number_integer()) return "\"int\" must be a whole number";
         if (s.contains("string") && !s["string"].is_string()) return "\"string\" must be a text";
         if (s.contains("date") && !(s["date"].is_string() && engine::DateTime::ParseIso(s["date"].get<std::string>())))
           return "\"date\" must be like 2026-12-24T09:30:00";
         return "";
       }},
      {"expect_store", [](const Json& s) -> std::string {
         if (!Str(s, "key")) return "needs a stored \"key\"";
         int kinds = s.contains("int") + s.contains("string") + s.contains("date") + s.contains("absent") + s.contains("equals");
         if (kinds != 1) return "needs exactly one of \"int\", \"string\", \"date\", \"absent\" or \"equals\"";
         // "equals" takes its type from the JSON value itself; fractions, booleans, lists and
         // objects are refused.
         if (s.contains("equals") && !(s["equals"].is_number_integer() || s["equals"].is_string() || s["equals"].is_null()))
           return "\"equals\" must be a whole number, a string, or null for absent";
         if (s.contains("int") && !s["int"].is_number_integer()) return "\"int\" must be a whole number";
         if (s.contains("string") && !s["string"].is_string()) return "\"string\" must be a text";
         if (s.contains("date") && !(s["date"].is_string() && engine::DateTime::ParseIso(s["date"].get<std::string>())))
           return "\"date\" must be like 2026-12-24T09:30:00";
         if (s.contains("absent") && !Bool(s, "absent")) return "\"absent\" must be true";
         // A tolerance only makes sense for a date. As exactly one kind is present by now,
         // "within" beside "int" or "string" fails on the missing "date".
         if (s.contains("within") && !(Num(s, "within") && s.contains("date") && s["within"].get<double>() >= 0))
           return "\"within\" (seconds, 0 or more) goes with \"date\"";
         return "";
       }},
      {"swipe", [](const Json& s) -> std::string {
         auto point = [&](const char* key) {
           // The size is tested before the elements are read, and it must be exactly 2, so [10,
           // 20, 30] is refused.
           return s.contains(key) && s[key].is_array() && s[key].size() == 2 && s[key][0].is_number() && s[key][1].is_number();
         };
         return point("from") && point("to") ? "" : "needs \"from\" and \"to\" screen points ([x, y] pixels)";
       }},
      {"expect_shown", [](const Json& s) -> std::string {
         return Str(s, "path") && Bool(s, "shown") ? "" : "needs \"path\" and \"shown\" (true or false)";
       }},
      {"expect_position", [](const Json& s) -> std::string {
         if (!Str(s, "path")) return "needs \"path\"";
         // One axis is enough; the other is then left out of the step.
         if (!s.contains("x") && !s.contains("y")) return "needs \"x\" and/or \"y\"";
         if ((s.contains("x") && !Num(s, "x")) || (s.contains("y") && !Num(s, "y"))) return "\"x\" and \"y\" are numbers";
         return "";
       }},
      {"expect_text", [](const Json& s) -> std::string {
         // Here "text" names the widget in the box, unlike in a type step, where it holds what to
         // type.
         std::string t = CheckTarget(s, "text");
         if (!t.empty()) return t;
         if (s.contains("matches")) {
           if (s.contains("equals") || !Str(s, "matches")) return "needs either \"equals\" or \"matches\" (a regular expression)";
           try {
             // The pattern is compiled only to see whether it throws, so a bad one is reported
             // before the first step runs instead of in the middle of the script.
             std::regex check(s["matches"].get<std::string>());
           } catch (const std::regex_error&) {
             return "\"matches\" is not a valid regular expression";
           }
           return "";
         }
         return s.contains("equals") && s["equals"].is_string() ? "" : "needs \"equals\" (a string)";
       }},
      {"expect_box", [](const Json& s) -> std::string {
         return Str(s, "box") && Bool(s, "open") ? "" : "needs \"box\" and \"open\" (true or false)";
       }},
      {"expect_scene", [](const Json& s) -> std::string {
         // SceneIndex returns an optional, so the test asks whether there is an index, not whether
         // it is non-zero: "loading", which is 0, passes.
         return s.contains("scene") && AutomationScript::SceneIndex(s["scene"]) ? "" : "needs a \"scene\"";
       }},
      {"load_scene", [](const Json& s) -> std::string {
         return s.contains("scene") && AutomationScript::SceneIndex(s["scene"]) ? "" : "needs a \"scene\"";
       }},
      {"set_clock", [](const Json& s) -> std::string {
         return Str(s, "now") && engine::DateTime::ParseIso(s["now"].get<std::string>()) ? ""
                                                                                          : "needs \"now\" like 2026-12-24T09:30:00";
       }},
      {"set_online", [](const Json& s) -> std::string { return Bool(s, "online") ? "" : "needs \"online\" (true or false)"; }},
      {"add_resource", [](const Json& s) -> std::string {
         if (!Str(s, "type") || !game::ParseResourceType(s["type"].get<std::string>())) return "needs a resource \"type\" (Coin, Gem, ...)";
         return s.contains("quantity") && s["quantity"].is_number_integer() ? "" : "needs a whole \"quantity\"";
       }},
      {"screenshot", [](const Json& s) -> std::string { return Str(s, "file") ? "" : "needs a \"file\" (.png)"; }},
      {"set_video", [](const Json& s) -> std::string {
         // The parsed result is thrown away; only whether the word is known matters here.
         ScriptedVideo::Result r;
         return Str(s, "result") && ScriptedVideo::Parse(s["result"].get<std::string>(), r)
                    ? ""
                    : "needs \"result\": watched, skipped or none";
       }},
      {"wait", [](const Json& s) -> std::string {
         return Num(s, "seconds") && s["seconds"].get<double>() >= 0 ? "" : "needs \"seconds\" (0 or more)";
       }},
  };
  return m;
}

}  // namespace

// Lists the naming fields in the fixed order below, not in the order written. A press on BtnShop
// in the box NotEnoughCoins gives "steps[2] press box=NotEnoughCoins button=BtnShop". Values that
// are not strings are dumped as JSON, so scene 2 reads "scene=2".
std::string AutomationStep::Describe() const {
  std::string d = "steps[" + std::to_string(index) + "] " + kind;
  for (const char* k : {"box", "path", "button", "text", "key", "scene", "input", "file"})
    if (args.contains(k)) d += std::string(" ") + k + "=" + (args[k].is_string() ? args[k].get<std::string>() : args[k].dump());
  return d;
}

Json SceneArgument(const std::string& text) {
  // At most five digits become a number, which keeps stoi within an int. "map", "-1" and "123456"
  // stay text, and SceneIndex then accepts only the names it knows.
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 6) return std::stoi(text);
  return text;
}

// Any index from 0 up is accepted without asking whether such a scene exists. Names must match
// exactly, and digits inside a string are refused, which is why SceneArgument turns "1" into a
// number first.
std::optional<int> AutomationScript::SceneIndex(const Json& v) {
  if (v.is_number_integer() && v.get<int>() >= 0) return v.get<int>();
  if (!v.is_string()) return std::nullopt;
  static const std::map<std::string, int> names = {
      {"loading", 0}, {"map", 1}, {"gameplay", 2}, {"stage", game::UiStage::BUILD_INDEX}};
  auto it = names.find(v.get<std::string>());
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// Fields it does not know are ignored. The error text is written only on failure, so the caller
// should look at the returned optional first.
std::optional<AutomationScript> AutomationScript::Parse(const Json& j, const std::string& file, std::string& error) {
  auto fail = [&](const std::string& where, const std::string& what) {
    error = file + ": " + where + ": " + what;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("top", "a script is a JSON object with \"steps\"");
  AutomationScript s;
  s.file = file;
  // Taken from the path as given: "runs/a.json" gives "runs", and a bare "a.json" gives an empty
  // dir.
  s.dir = std::filesystem::path(file).parent_path().string();
  if (j.contains("scene")) {
    auto idx = SceneIndex(j["scene"]);
    if (!idx) return fail("scene", "must be stage, loading, map, gameplay or a build index");
    s.startScene = *idx;
  }
  if (j.contains("ads")) {
    std::string e;
    // Called only to check the field; the script keeps the JSON as written.
    if (!AdNetworkChoice::FromJson(j["ads"], e)) return fail("ads", e);
    s.ads = j["ads"];
  }
  // The time-out is settled in three layers: 5 seconds, then the script's own value, then the
  // step's. With 10 at the top and 2 on one step, that step gets 2 and the others 10.
  double timeout = 5;
  if (j.contains("timeout")) {
    if (!Num(j, "timeout") || j["timeout"].get<double>() <= 0) return fail("timeout", "must be a number of seconds above 0");
    timeout = j["timeout"].get<double>();
  }
  if (!j.contains("steps") || !j["steps"].is_array()) return fail("steps", "must be an array of steps");
  // An empty array passes and gives a script without steps.
  for (size_t i = 0; i < j["steps"].size(); ++i) {
    const Json& st = j["steps"][i];
    std::string where = "steps[" + std::to_string(i) + "]";
    if (!st.is_object() || !Str(st, "do")) return fail(where, "each step is an object with \"do\"");
    AutomationStep step;
    step.index = i;
    step.kind = st["do"];
    step.args = st;
    auto check = Checks().find(step.kind);
    if (check == Checks().end()) return fail(where, "unknown step '" + step.kind + "'");
    // The kind's check has to pass before the step is stored, so steps never holds one with a
    // known problem.
    if (std::string e = check->second(st); !e.empty()) return fail(where, step.kind + " " + e);
    step.timeout = timeout;
    if (st.contains("timeout")) {
      if (!Num(st, "timeout") || st["timeout"].get<double>() <= 0) return fail(where, "timeout must be above 0");
      step.timeout = st["timeout"].get<double>();
    }
    s.steps.push_back(std::move(step));
  }
  return s;
}

bool AutomationScript::NeedsPictures() const {
  for (auto& s : steps)
    if (s.kind == "screenshot") return true;
  return false;
}

std::optional<AutomationScript> AutomationScript::Load(const std::string& path, std::string& error) {
  std::string e;
  // The path goes on to Parse as the file name, so it heads each parse error and also decides dir.
  auto j = engine::JsonUtil::ReadFile(path, e);
  if (!j) {
    error = e;
    return std::nullopt;
  }
  return Parse(*j, path, error);
}

}  // namespace app
