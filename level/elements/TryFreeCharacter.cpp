/*
 * Offers a character in exchange for a rewarded video when the player touches the stand. Awake
 * turns the designer's name into a resource, the trigger asks for the video, and
 * OnRewardedAdsClosed either lends the character and removes the stand or leaves it ready for
 * another touch. The flag asked_ is held from the request until the video is unavailable or
 * closed, so the ball's repeated trigger contacts cannot stack requests.
 */
#include "level/elements/TryFreeCharacter.h"

#include "core/Constants.h"
#include "core/GameData.h"
#include "level/Attempt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "level/elements/RewardedVideo.h"
#include "services/GameAnalytics.h"

namespace game {

void TryFreeCharacter::Awake() {
  if (!character.empty()) {
    // An unknown name only logs a warning; resourceDetail keeps the value it had before.
    if (auto d = ParseResourceDetail(character)) resourceDetail = *d;
    else engine::Log::Warn("TryFreeCharacter: unknown character '", character, "'");
  }
  resourceItem.type = ResourceType::Character;
  resourceItem.detail = resourceDetail;
  resourceItem.quantity = 1;
}

std::string TryFreeCharacter::Placement() const { return "in_game_try_free" + ToString(resourceDetail); }

void TryFreeCharacter::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject()->CompareTag(Constants::TAG_PLAYER) || asked_) return;
  // One request per touch: the stand stays until a video is watched.
  asked_ = true;
  GameAnalytics::LogButtonClick("in_game", "try_free_" + ToString(resourceDetail), GameData::strNoel);
  // The callbacks can arrive after the stand is destroyed, so they hold a handle and do nothing
  // when it is empty.
  engine::Handle<TryFreeCharacter> h(this);
  RewardedVideo::Show(Placement(), {[h] {
                                      if (auto* s = h.Get()) s->asked_ = false;
                                    },
                                    nullptr,
                                    [h](bool ok) {
                                      if (auto* s = h.Get()) s->OnRewardedAdsClosed(ok);
                                    }});
}

void TryFreeCharacter::OnRewardedAdsClosed(bool success) {
  asked_ = false;
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::LAST_SCENARIOS, std::string("in_game_try_free"));
  GameAnalytics::LogWatchRewardAdsDone("in_game_try_free" + ToString(resourceDetail), true, true,
                                       success ? "true" : "false", GameData::strNoel);
  // A video closed early is still logged above, but it lends nothing and the stand stays active.
  if (!success) return;
  GameData::SetTemporarySelectedCharacter(resourceDetail);
  engine::Time::SetTimeScale(1);
  GameAnalytics::LogGetItem(resourceItem.type, 1, "watch_ads", "game_play", "try_free_character_in_gameplay");
  gameObject()->SetActive(false);
  // The attempt is told last, once the temporary character is already stored in GameData.
  if (auto* a = Attempt::Current()) a->CharacterLent();
}

}  // namespace game
