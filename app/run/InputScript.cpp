/*
 * Converts between the JSON form of a play and its list of button events. Load reads a file and
 * hands the JSON to Parse, which refuses the first bad entry with the file and the place in the
 * error; Save writes what ToJson builds. The checks sit on the reading side only, so a script
 * filled in by code is written as it stands.
 */
#include "app/run/InputScript.h"

#include <algorithm>

#include "play/PlayInput.h"

namespace game {

const std::vector<std::string>& InputScript::Buttons() {
  // The lambda runs once, on the first call, and copies the names out of PlayInput's button table,
  // so a button added there is accepted here too.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& m : PlayInput::Buttons()) n.push_back(m.button);
    return n;
  }();
  return names;
}

bool InputScript::IsButton(const std::string& name) {
  auto& b = Buttons();
  return std::find(b.begin(), b.end(), name) != b.end();
}

std::optional<InputScript> InputScript::Parse(const engine::Json& j, const std::string& file, std::string& error) {
  auto fail = [&](const std::string& where, const std::string& problem) -> std::optional<InputScript> {
    error = file + ": " + where + ": " + problem;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("script", "must be a JSON object");
  InputScript s;
  auto ev = j.find("events");
  if (ev == j.end()) return fail("script", "missing \"events\" list");
  if (!ev->is_array()) return fail("script", "\"events\" must be a list");
  for (size_t i = 0; i < ev->size(); ++i) {
    const auto& e = (*ev)[i];
    std::string where = "event " + std::to_string(i);
    if (!e.is_object()) return fail(where, "must be an object");
    if (!e.contains("step") || !e["step"].is_number_integer() || e["step"].get<long long>() < 0)
      return fail(where, "\"step\" must be a whole number >= 0");
    if (!e.contains("button") || !e["button"].is_string()) return fail(where, "\"button\" must be text");
    if (!e.contains("action") || !e["action"].is_string()) return fail(where, "\"action\" must be \"press\" or \"release\"");
    InputEvent in;
    in.step = static_cast<long>(e["step"].get<long long>());
    in.button = e["button"].get<std::string>();
    if (!IsButton(in.button)) {
      std::string known;
      for (auto& b : Buttons()) known += (known.empty() ? "" : ", ") + b;
      return fail(where, "unknown button '" + in.button + "' (known: " + known + ")");
    }
    std::string action = e["action"].get<std::string>();
    if (action != "press" && action != "release") return fail(where, "\"action\" must be \"press\" or \"release\"");
    in.press = action == "press";
    s.events.push_back(std::move(in));
  }
  // Events may be written in any order. The sort must be stable: a press and a release of "jump"
  // both at step 150 keep their written order, and swapping them would change the play.
  std::stable_sort(s.events.begin(), s.events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.step < b.step; });
  // The whole block and both its fields are optional. An absent one stays unset, which is not the
  // same as expecting 0 stars.
  if (auto ex = j.find("expect"); ex != j.end()) {
    if (!ex->is_object()) return fail("expect", "must be an object");
    if (ex->contains("result")) {
      const auto& r = (*ex)["result"];
      if (!r.is_string() || (r != "won" && r != "dead" && r != "timeout"))
        return fail("expect", "\"result\" must be \"won\", \"dead\" or \"timeout\"");
      s.expectResult = r.get<std::string>();
    }
    if (ex->contains("stars")) {
      const auto& st = (*ex)["stars"];
      // Read at full width: 4294967298 must not pass as 2.
      if (!st.is_number_integer() || st.get<long long>() < 0 || st.get<long long>() > 3)
        return fail("expect", "\"stars\" must be 0 to 3");
      s.expectStars = st.get<int>();
    }
  }
  return s;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  auto j = engine::JsonUtil::ReadFile(path, error);
  if (!j) return std::nullopt;
  return Parse(*j, path, error);
}

engine::Json InputScript::ToJson() const {
  engine::Json ev = engine::Json::array();
  for (auto& e : events)
    ev.push_back({{"step", e.step}, {"button", e.button}, {"action", e.press ? "press" : "release"}});
  engine::Json j = {{"events", std::move(ev)}};
  // Written only when there is something to expect. The tests ask whether the optionals are set,
  // so an expectation of 0 stars is kept.
  if (expectResult || expectStars) {
    engine::Json ex = engine::Json::object();
    if (expectResult) ex["result"] = *expectResult;
    if (expectStars) ex["stars"] = *expectStars;
    j["expect"] = std::move(ex);
  }
  return j;
}

bool InputScript::Save(const std::string& path, std::string& error) const {
  return engine::JsonUtil::WriteFile(path, ToJson(), error);
}

}  // namespace game
