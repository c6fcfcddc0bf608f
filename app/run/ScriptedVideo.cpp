/*
 * One shared source answers the game's video requests from the result last passed to Set, calling
 * back within Show itself, so a request is over when Show returns.
 */
#include "app/run/ScriptedVideo.h"

#include <memory>

#include "level/elements/RewardedVideo.h"

namespace app {
namespace {

class Source : public game::RewardedVideoSource {
 public:
  ScriptedVideo::Result result = ScriptedVideo::Result::None;
  std::function<void(const std::string&, const std::string&)> onRequest;

  void Show(const std::string& placement, Callbacks callbacks) override {
    const char* answer = result == ScriptedVideo::Result::Watched ? "watched"
                         : result == ScriptedVideo::Result::Skipped ? "skipped"
                                                                    : "none";
    // Reported before the callbacks, so the note precedes whatever the game does in response.
    if (onRequest) onRequest(placement, answer);
    if (result == ScriptedVideo::Result::None) {
      if (callbacks.notAvailable) callbacks.notAvailable();
      return;
    }
    if (callbacks.started) callbacks.started();
    if (callbacks.closed) callbacks.closed(result == ScriptedVideo::Result::Watched);
  }
};

std::shared_ptr<Source>& Installed() {
  static std::shared_ptr<Source> s;
  return s;
}

}  // namespace

// Matches exact lower-case words; on anything else `out` keeps its old value.
bool ScriptedVideo::Parse(const std::string& text, Result& out) {
  if (text == "watched") out = Result::Watched;
  else if (text == "skipped") out = Result::Skipped;
  else if (text == "none") out = Result::None;
  else return false;
  return true;
}

void ScriptedVideo::Set(Result result, std::function<void(const std::string&, const std::string&)> onRequest) {
  // Later calls change the same object, so a source already installed gives the new answer from
  // its next Show.
  auto& s = Installed();
  if (!s) s = std::make_shared<Source>();
  s->result = result;
  s->onRequest = std::move(onRequest);
  game::RewardedVideo::Install(s);
}

}  // namespace app
