/*
 * Appends one JSON line for each accepted https address and answers whether it was accepted.
 */
#include "services/ExternalPages.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "services/InAppReview.h"

namespace game {

bool ExternalPages::Open(const std::string& url, const std::string& page) {
  // The scheme alone is 8 characters, so a longer address is required; the match is
  // case-sensitive.
  if (url.rfind("https://", 0) != 0 || url.size() <= 8) {
    engine::Log::Warn("the ", page, " page is not opened: its address is not https (", url.empty() ? "not set" : url, ")");
    return false;
  }
  std::ofstream out(engine::Paths::Data(InAppReviewService::URL_FILE), std::ios::app);
  out << engine::Json{{"url", url}, {"at", engine::GameClock::Now().ToIsoString()}, {"page", page}}.dump() << '\n';
  // A failed write only warns: the caller still gets true.
  if (!out) engine::Log::Warn("could not record the opened page in ", InAppReviewService::URL_FILE);
  engine::Log::Info("opened the ", page, " page: ", url);
  return true;
}

}  // namespace game
