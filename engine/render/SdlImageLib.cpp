/*
 * Resolves three SDL_image functions at run time and keeps the outcome, table or failure, for the
 * life of the process.
 */
#include "engine/render/SdlImageLib.h"

#include <dlfcn.h>

#include <string>

namespace engine::render_internal {

const SdlImageApi* SdlImage(const char** error) {
  static std::string why;
  // The static initializer runs once, even with several threads calling, so a failed load is not
  // retried.
  static const SdlImageApi* api = []() -> const SdlImageApi* {
    static SdlImageApi a{};
    void* lib = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* e = dlerror();
      why = std::string("cannot load SDL_image (") + (e ? e : "unknown error") + ")";
      return nullptr;
    }
    a.Load = reinterpret_cast<decltype(a.Load)>(dlsym(lib, "IMG_Load"));
    a.SavePNG = reinterpret_cast<decltype(a.SavePNG)>(dlsym(lib, "IMG_SavePNG"));
    a.LoadRW = reinterpret_cast<decltype(a.LoadRW)>(dlsym(lib, "IMG_Load_RW"));
    if (!a.Load || !a.SavePNG || !a.LoadRW) {
      why = "SDL_image lacks IMG_Load, IMG_Load_RW or IMG_SavePNG";
      return nullptr;
    }
    return &a;
  }();
  // The text lives in a static string, so the pointer stays valid for the caller.
  if (!api && error) *error = why.c_str();
  return api;
}

}  // namespace engine::render_internal
