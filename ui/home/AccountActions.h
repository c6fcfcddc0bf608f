#pragma once
// The social sign-in and the account deletion, shared by the settings panel
// and the profile panel. This build has no account backend: the backend gives
// no player id and answers every request with failure, so both end in
// done(false) (the sign-in after waiting WAIT_FOR_ID_SECONDS for an id); the
// panels then give the button back and say so, and nothing stored on the
// device is touched.
#include <functional>

#include "engine/core/Routine.h"

namespace game {

class AccountActions {
 public:
  static constexpr float WAIT_FOR_ID_SECONDS = 5;
  /// The sign-in: a backend identity first, then the platform's login, then
  /// the backend's. Started by the panel (the routine dies with it).
  static engine::Routine LoginFacebook(std::function<void(bool success)> done);
  /// Asks the backend to delete the account; done(true) only when it did.
  static void DeleteAccount(std::function<void(bool success)> done);
};

}  // namespace game
