#pragma once
// SDL_mixer, loaded with dlopen when the audio device is first opened, so a
// process that never opens a device (headless runs, tools, tests) never maps
// it nor the dozens of decoder libraries it pulls in (about half of a
// headless start-up went to relocating them). Not for use outside engine/audio.
#include <SDL_mixer.h>

#include <string>

namespace engine::audio_internal {

struct MixerApi {
  decltype(&::Mix_Init) Init;
  decltype(&::Mix_Quit) Quit;
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_QuerySpec) QuerySpec;
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_ReserveChannels) ReserveChannels;
  decltype(&::Mix_LoadWAV) LoadWAV;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_PlayChannel) PlayChannel;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_Playing) Playing;
  decltype(&::Mix_Volume) Volume;
  decltype(&::Mix_Pause) Pause;
  decltype(&::Mix_Resume) Resume;
};

/// Loads the library once (thread-safe); false with a reason if it or one of
/// its functions is missing (the game then plays silently).
bool LoadMixer(std::string& error);
/// The loaded functions; only called once LoadMixer succeeded, which every
/// caller guarantees by running only with an open device.
const MixerApi& Mix();

}  // namespace engine::audio_internal
