#include "ui/home/AccountActions.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/FacebookPlatform.h"
#include "services/GameServices.h"
#include "services/ZTData.h"

namespace game {

engine::Routine AccountActions::LoginFacebook(std::function<void(bool)> done) {
  if (ZTData::PlayerId() == -1) {
    GameServices::Instance().Initialize();
    // The backend hands out an id when it answers; one that never does is a failure, not a wait forever.
    double until = engine::Time::realtimeSinceStartup() + WAIT_FOR_ID_SECONDS;
    while (ZTData::PlayerId() == -1 && engine::Time::realtimeSinceStartup() < until) co_await engine::NextFrame();
    if (ZTData::PlayerId() == -1) {
      engine::Log::Info("sign-in: the account service gave no player id");
      done(false);
      co_return;
    }
  }
  auto answered = std::make_shared<int>(-1);
  FacebookPlatform::LogInWithReadPermissions({"gaming_profile", "gaming_user_picture"},
                                             [answered](bool ok, const std::string& error) {
                                               if (!ok) engine::Log::Info("sign-in: the platform answered ", error);
                                               *answered = ok ? 1 : 0;
                                             });
  while (*answered < 0) co_await engine::NextFrame();
  if (*answered == 0) {
    done(false);
    co_return;
  }
  // The platform's login carries no token in this build; the backend is asked all the same.
  auto backend = std::make_shared<int>(-1);
  GameServices::Instance().SendFacebookLogin("", "", [backend](bool ok) { *backend = ok ? 1 : 0; });
  while (*backend < 0) co_await engine::NextFrame();
  done(*backend == 1);
}

void AccountActions::DeleteAccount(std::function<void(bool)> done) {
  GameServices::Instance().DeleteAccountData([done](bool ok) {
    // A deleted account would also clear the game's data here; a refused one keeps everything.
    if (!ok) engine::Log::Info("account deletion: the account service refused; local data kept");
    done(ok);
  });
}

}  // namespace game
