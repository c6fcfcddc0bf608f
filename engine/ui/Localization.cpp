/*
 * Keeps one table of terms per language in a single shared state, filled from files on the first
 * lookup or by an explicit load. Each load ends by choosing the current language again from the
 * stored preference. A lookup re-reads that preference, then tries the current table, the English
 * table and finally the term itself. Changing the language writes the preference before listeners
 * are told, so they already read the new texts.
 */
#include "engine/ui/Localization.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

// The transparent comparator lets terms be found by string_view without building a string for each
// lookup.
struct Table {
  Localization::Language language;
  std::map<std::string, std::string, std::less<>> terms;
};

struct LocState {
  bool loaded = false;
  std::vector<Table> tables;  // English first, then by code
  std::string current = Localization::FALLBACK_CODE;
  // Terms already reported as missing, so that each is logged once until the next Load or Reset.
  std::map<std::string, bool, std::less<>> warned;
  Event<> changed;
};

LocState& L() {
  static LocState s;
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // UTF-8 bytes can be in a signed char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Matches code or English name, ignoring ASCII case. The pointer leads into the tables vector, so
// adding or clearing tables makes it invalid.
const Table* FindTable(std::string_view codeOrName) {
  std::string key = Lower(codeOrName);
  for (const Table& t : L().tables)
    if (Lower(t.language.code) == key || Lower(t.language.name) == key) return &t;
  return nullptr;
}

void SortTables() {
  // English sorts first whatever its code would give: de, en, fr becomes en, de, fr.
  std::stable_sort(L().tables.begin(), L().tables.end(), [](const Table& a, const Table& b) {
    bool ae = a.language.code == Localization::FALLBACK_CODE, be = b.language.code == Localization::FALLBACK_CODE;
    if (ae != be) return ae;
    return a.language.code < b.language.code;
  });
}

bool ParseTable(const Json& doc, Table& out, std::string& error) {
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto str = [&](const char* k) { return doc.contains(k) && doc[k].is_string() ? doc[k].get<std::string>() : std::string(); };
  // Codes are stored in lower case, so "FR" and "fr" name the same table and English compares
  // equal to FALLBACK_CODE.
  out.language.code = Lower(str("code"));
  out.language.name = str("name");
  out.language.native = str("native");
  if (out.language.code.empty() || out.language.name.empty()) {
    error = "needs \"code\" and \"name\"";
    return false;
  }
  if (out.language.native.empty()) out.language.native = out.language.name;
  if (!doc.contains("terms") || !doc["terms"].is_object()) {
    error = "needs a \"terms\" object";
    return false;
  }
  // Values that are not strings are skipped without an error, and such terms then fall back like
  // missing ones.
  for (auto& [term, value] : doc["terms"].items())
    if (value.is_string()) out.terms[term] = value.get<std::string>();
  return true;
}

void AddTable(Table t) {
  auto& tables = L().tables;
  // A later table replaces the whole earlier one with the same code; their terms are not merged.
  std::erase_if(tables, [&](const Table& x) { return x.language.code == t.language.code; });
  tables.push_back(std::move(t));
  SortTables();
}

// A language whose letters this device has no face for would show boxes.
bool Drawable(const Table& t) {
  // The language's own name stands in for all its letters. English passes unchecked, as does
  // everything when fonts are unavailable.
  if (t.language.code == Localization::FALLBACK_CODE || !Fonts::Available() || Fonts::CanDraw(t.language.native)) return true;
  Log::Warn("localization: no font draws ", t.language.name, "; staying with English");
  return false;
}

// Falls back to English without rewriting the preference, so a stored language comes back once its
// table is loaded.
void SelectStored() {
  LocState& s = L();
  std::string stored = PlayerPrefs::GetString(Localization::KEY_LANGUAGE, "");
  const Table* t = stored.empty() ? nullptr : FindTable(stored);
  if (t && !Drawable(*t)) t = nullptr;
  s.current = t ? t->language.code : Localization::FALLBACK_CODE;
}

void EnsureLoaded() {
  if (L().loaded) return;
  std::string error;
  if (!Localization::Load(error)) Log::Warn("localization: ", error);
}

const std::string* Lookup(std::string_view code, std::string_view term) {
  const Table* t = FindTable(code);
  if (!t) return nullptr;
  auto it = t->terms.find(term);
  return it == t->terms.end() ? nullptr : &it->second;
}

}  // namespace

bool Localization::Load(std::string& error, const std::string& directory) {
  LocState& s = L();
  // Set before reading, so a failed load is not repeated by every lookup.
  s.loaded = true;
  s.tables.clear();
  s.warned.clear();
  std::string dir = directory.empty() ? Paths::Asset("strings") : directory;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With an error_code, a missing directory gives an empty loop and sets ec instead of throwing.
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting makes it predictable which file wins when two share a
  // code.
  std::sort(files.begin(), files.end());
  error.clear();
  if (ec) error = "cannot read " + dir + ": " + ec.message();
  for (auto& f : files) {
    std::string why;
    Table t;
    auto doc = JsonUtil::ReadFile(f.string(), why);
    if (!doc || !ParseTable(*doc, t, why)) {
      error += (error.empty() ? "" : "; ") + f.string() + ": " + why;
      continue;
    }
    AddTable(std::move(t));
  }
  SelectStored();
  return error.empty();
}

bool Localization::LoadTable(const std::string& jsonText, std::string& error) {
  // The default tables must come first: a later on-demand load would clear the table added here.
  EnsureLoaded();
  Table t;
  auto doc = JsonUtil::Parse(jsonText, error);
  if (!doc || !ParseTable(*doc, t, error)) return false;
  AddTable(std::move(t));
  SelectStored();
  return true;
}

// Listeners of languageChanged stay subscribed, and the stored preference is left alone.
void Localization::Reset() {
  LocState& s = L();
  s.loaded = false;
  s.tables.clear();
  s.warned.clear();
  s.current = FALLBACK_CODE;
}

std::vector<Localization::Language> Localization::Languages() {
  EnsureLoaded();
  std::vector<Language> out;
  for (const Table& t : L().tables) out.push_back(t.language);
  return out;
}

bool Localization::HasLanguage(std::string_view codeOrName) {
  EnsureLoaded();
  return FindTable(codeOrName) != nullptr;
}

// The reference is to shared state that later calls may overwrite, so copy it to keep the value.
const std::string& Localization::CurrentLanguageCode() {
  EnsureLoaded();
  // The store may have been wiped or edited since: it is the source of truth.
  SelectStored();
  return L().current;
}

std::string Localization::CurrentLanguage() {
  const Table* t = FindTable(CurrentLanguageCode());
  return t ? t->language.name : "English";
}

bool Localization::SetCurrentLanguage(std::string_view codeOrName) {
  EnsureLoaded();
  const Table* t = FindTable(codeOrName);
  if (!t || !Drawable(*t)) return false;
  // Taken by value, because L().current is overwritten two lines below and the old code is still
  // needed for the comparison.
  std::string before = CurrentLanguageCode();
  PlayerPrefs::SetString(KEY_LANGUAGE, t->language.code);
  L().current = t->language.code;
  if (before != t->language.code) L().changed.Invoke();
  return true;
}

Event<>& Localization::languageChanged() { return L().changed; }

bool Localization::TryGet(std::string_view term, std::string& out) {
  const std::string& code = CurrentLanguageCode();
  if (const std::string* v = Lookup(code, term)) {
    out = *v;
    return true;
  }
  if (const std::string* v = Lookup(FALLBACK_CODE, term)) {
    out = *v;
    return true;
  }
  return false;
}

std::string Localization::Get(std::string_view term) {
  std::string out;
  if (TryGet(term, out)) return out;
  LocState& s = L();
  // emplace reports true only when the term is new, which limits the warning to the first miss.
  if (!term.empty() && s.warned.emplace(std::string(term), true).second)
    Log::Warn("localization: no text for term \"", term, "\"");
  return std::string(term);
}

std::string Localization::Get(std::string_view term, const Params& params) {
  // Parameters are also replaced when Get falls back to the term itself.
  return ApplyParameters(Get(term), params);
}

std::string Localization::ApplyParameters(std::string_view text, const Params& params) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('{', i);
    if (open == std::string_view::npos) break;
    size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    // With B = "x", "Hi {A {B}!" becomes "Hi {A x!": the search back from the closing brace skips
    // the unmatched one, which is copied as text.
    open = text.rfind('{', close);  // "{a {B}": the placeholder is {B}
    std::string_view name = text.substr(open + 1, close - open - 1);
    out.append(text.substr(i, open - i));
    auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
    // Values are inserted as they are: a value holding "{X}" is never expanded again.
    if (it != params.end()) out += it->second;
    else out.append(text.substr(open, close - open + 1));
    i = close + 1;
  }
  // Copies what follows the last placeholder, including an opening brace that is never closed.
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

}  // namespace engine
