/*
 * Runs the rating flow as coroutines on one persistent service object. Init obtains a numbered
 * ticket; StartReview waits for a pending request, spends the ticket on the installed prompt, and
 * opens the store page if ticket or prompt is absent or the prompt reports failure. Opening the
 * store appends a JSON line to a file, which OpenedUrls reads back. The prompt is held apart from
 * the service, so it can be installed first.
 */
#include "services/InAppReview.h"

#include <fstream>

#include "ZentrofaFoundation/ZentrofaAppSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"

namespace game {
namespace {
InAppReviewService::ReviewPrompt& Prompt() {
  static InAppReviewService::ReviewPrompt p;
  return p;
}
engine::Handle<InAppReviewService>& Live() {
  static engine::Handle<InAppReviewService> h;
  return h;
}
}  // namespace

InAppReviewService& InAppReviewService::Instance() {
  // An object already being destroyed is not reused; a new one takes its place in Live.
  if (auto* s = Live().Get(); s && !s->gameObject()->IsDestroying()) return *s;
  engine::GameObject* go = engine::GameObject::Create(OBJECT_NAME);
  engine::DontDestroyOnLoad(go);
  auto* s = go->AddComponent<InAppReviewService>();
  Live() = s;
  return *s;
}

void InAppReviewService::SetReviewPrompt(ReviewPrompt prompt) { Prompt() = std::move(prompt); }

void InAppReviewService::OnDestroy() {
  // Instance may already have put a successor in Live, and the old service's OnDestroy must not
  // clear that one.
  if (Live().Get() == this) Live() = nullptr;
}

std::string InAppReviewService::StorePageUrl() {
  const std::string& package = ZentrofaFoundation::ZentrofaAppSettingsLoader::AppSettings().packageName;
  return "market://details?id=" + package;
}

std::vector<std::string> InAppReviewService::OpenedUrls() {
  std::vector<std::string> out;
  std::ifstream in(engine::Paths::Data(URL_FILE));
  std::string line, error;
  while (std::getline(in, line)) {
    auto j = engine::JsonUtil::Parse(line, error);
    // Lines that do not parse or lack a string url are skipped. A missing file gives an empty
    // list.
    if (j && j->is_object() && (*j)["url"].is_string()) out.push_back((*j)["url"].get<std::string>());
  }
  return out;
}

void InAppReviewService::Init() {
  _reviewManager = true;
  // Set before the coroutine starts, so a StartReview in the same frame waits for the ticket
  // instead of opening the store.
  _requesting = true;
  StartCoroutine(RequestFlow());
}

engine::Routine InAppReviewService::RequestFlow() {
  // The simulated manager answers a frame later, as a platform call would.
  co_await engine::NextFrame();
  // With a prompt installed, the first Init takes ticket 1 and the next takes 2, replacing one not
  // yet spent.
  if (Prompt()) _playReviewInfo = nextTicket_++;
  else engine::Log::Info("in-app review: no review prompt; the store page will open instead");
  _requesting = false;
}

void InAppReviewService::StartReview() { StartCoroutine(Review()); }

engine::Routine InAppReviewService::Review() {
  co_await engine::WaitWhile([this] { return _requesting; });
  if (!_playReviewInfo || !Prompt()) {
    OpenGooglePlay();
    co_return;
  }
  bool finished = false, ok = false;
  // Both flags live in this coroutine's frame, so a reply that comes after the service is gone
  // must return before writing to them.
  Prompt()([&finished, &ok, alive = engine::Handle<InAppReviewService>(this)](bool success) {
    if (!alive) return;
    ok = success;
    finished = true;
  });
  co_await engine::WaitUntil([&finished] { return finished; });
  _playReviewInfo.reset();  // a ticket is good for one launch
  if (!ok) OpenGooglePlay();
}

void InAppReviewService::OpenGooglePlay() {
  std::string url = StorePageUrl();
  std::ofstream out(engine::Paths::Data(URL_FILE), std::ios::app);
  out << engine::Json{{"url", url}, {"at", engine::GameClock::Now().ToIsoString()}}.dump() << '\n';
  if (!out) engine::Log::Warn("in-app review: could not record the store link in ", URL_FILE);
  engine::Log::Info("in-app review: opened ", url);
}

void InAppReviewController::Start() { InAppReviewService::Instance().Init(); }
void InAppReviewController::StartReview() { InAppReviewService::Instance().StartReview(); }

void AskAttController::CheckAndShowATTPopup(std::function<void()> finished, std::function<void()> openSettings) {
  askAttFinished = std::move(finished);
  askOpenSettings = std::move(openSettings);
  StartCoroutine(Check());
}

engine::Routine AskAttController::Check() {
  // This platform has no app-tracking authorisation request.
  if (askAttFinished) askAttFinished();
  co_return;
}

}  // namespace game
