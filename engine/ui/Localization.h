#pragma once
// Localization: the interface language and its texts. Each language is one
// JSON table under assets/strings/ ("en.json", "fr.json"...):
//
//   { "code": "fr", "name": "French", "native": "Français",
//     "terms": { "shop_use": "Utiliser", "level_label": "Niveau {LEVEL}" } }
//
// A term missing from the current language falls back to English, then to the
// term itself, so a gap shows as a readable key rather than an empty label.
// Named parameters are written {NAME} in a text. The chosen language persists
// in the store. Main thread only.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Localization {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

  struct Language {
    std::string code;    ///< "en"
    std::string name;    ///< English name: "English", "French"
    std::string native;  ///< as its speakers write it: "Français"
  };

  static constexpr const char* KEY_LANGUAGE = "localization_language";
  static constexpr const char* FALLBACK_CODE = "en";

  /// Loads every table under `directory` (default: assets/strings), replacing
  /// what was loaded, then selects the stored language (English when none is
  /// stored or it is not available). Returns false with a reason for each file
  /// that could not be read; the others still load. Any lookup loads the
  /// default directory on demand.
  static bool Load(std::string& error, const std::string& directory = "");
  /// Adds or replaces one table from a JSON text (tests, mods).
  static bool LoadTable(const std::string& jsonText, std::string& error);
  /// Forgets every table (the next lookup loads the assets again).
  static void Reset();

  /// Languages in table order with English first.
  static std::vector<Language> Languages();
  static bool HasLanguage(std::string_view codeOrName);
  /// The current language's code and English name.
  static const std::string& CurrentLanguageCode();
  static std::string CurrentLanguage();
  /// Selects by code ("fr") or English name ("French"), stores it and raises
  /// languageChanged if it changed. False (nothing changes) for an unknown
  /// language or one no installed font can draw (a stored one of those reads as English).
  static bool SetCurrentLanguage(std::string_view codeOrName);
  /// After the current language changed; labels re-read their terms.
  static Event<>& languageChanged();

  /// The text of a term in the current language (or its fallbacks).
  static std::string Get(std::string_view term);
  /// Same, with each {NAME} replaced by its parameter's value.
  static std::string Get(std::string_view term, const Params& params);
  /// True when the current language or English has the term.
  static bool TryGet(std::string_view term, std::string& out);
  /// Replaces each {NAME} in `text` whose NAME is in `params`; others stay as written.
  static std::string ApplyParameters(std::string_view text, const Params& params);
};

}  // namespace engine
