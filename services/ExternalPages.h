#pragma once
// Outside web pages the game sends the player to (the community group, the
// privacy policy, the terms of use). Only https addresses are opened; any other
// (a file, a script, a custom scheme from an edited settings file) is refused
// with a warning. This build has no browser hand-off: an opened page is
// recorded in "opened_urls.jsonl" in the data dir (one {"url", "at", "page"}
// per line, the file the store-page link of the review also writes).
#include <string>

namespace game {

class ExternalPages {
 public:
  /// Opens `url` for the page named `page` ("community", "privacy", "terms");
  /// false when it is empty or not https.
  static bool Open(const std::string& url, const std::string& page);
};

}  // namespace game
