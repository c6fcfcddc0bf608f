#pragma once
// The UI side of rewarded video: registers the video overlay and the consent
// form, makes them what the SDK's local ad network and consent flow show,
// silences the game around a video and opens the no-internet notice when a
// video is asked for offline. Called by RegisterUi.
namespace game {
void RegisterAdsUi();
}  // namespace game
