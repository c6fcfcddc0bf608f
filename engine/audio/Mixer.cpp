/*
 * Opens SDL_mixer at run time and fills one table of function pointers from it. LoadMixer runs the
 * load once and keeps its outcome, success or failure, so callers must see it return true before
 * they call through Mix().
 */
#include "engine/audio/Mixer.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::audio_internal {
namespace {

MixerApi api{};
bool loaded = false;
std::string loadError;

template <typename F>
bool Bind(void* lib, const char* name, F& fn) {
  fn = reinterpret_cast<F>(dlsym(lib, name));
  // The && chain in LoadOnce stops at the first failure, so the message names the first missing
  // function.
  if (!fn) loadError = std::string("SDL_mixer has no ") + name;
  return fn != nullptr;
}

void LoadOnce() {
  // RTLD_NOW resolves symbols here, so an unresolved one fails the load instead of a later call.
  void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* e = dlerror();
    loadError = std::string("cannot load SDL_mixer (") + (e ? e : "unknown error") + ")";
    return;
  }
  loaded = Bind(lib, "Mix_Init", api.Init) && Bind(lib, "Mix_Quit", api.Quit) &&
           Bind(lib, "Mix_OpenAudio", api.OpenAudio) && Bind(lib, "Mix_CloseAudio", api.CloseAudio) &&
           Bind(lib, "Mix_QuerySpec", api.QuerySpec) && Bind(lib, "Mix_AllocateChannels", api.AllocateChannels) &&
           Bind(lib, "Mix_ReserveChannels", api.ReserveChannels) && Bind(lib, "Mix_LoadWAV", api.LoadWAV) &&
           Bind(lib, "Mix_LoadWAV_RW", api.LoadWAV_RW) && Bind(lib, "Mix_FreeChunk", api.FreeChunk) &&
           Bind(lib, "Mix_PlayChannel", api.PlayChannel) && Bind(lib, "Mix_HaltChannel", api.HaltChannel) &&
           Bind(lib, "Mix_Playing", api.Playing) && Bind(lib, "Mix_Volume", api.Volume) &&
           Bind(lib, "Mix_Pause", api.Pause) && Bind(lib, "Mix_Resume", api.Resume);
  // The library stays loaded for the life of the process (chunks may outlive a reset).
}

}  // namespace

bool LoadMixer(std::string& error) {
  static std::once_flag once;
  // A failed load is not retried: later calls return the same reason.
  std::call_once(once, LoadOnce);
  if (!loaded) error = loadError;
  return loaded;
}

const MixerApi& Mix() { return api; }

}  // namespace engine::audio_internal
