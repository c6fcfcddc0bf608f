#include "engine/render/SdlImageLib.h"

#include <dlfcn.h>

#include <string>

namespace engine::render_internal {

const SdlImageApi* SdlImage(const char** error) {
  static std::string why;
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
    if (!a.Load || !a.SavePNG) {
      why = "SDL_image lacks IMG_Load or IMG_SavePNG";
      return nullptr;
    }
    return &a;
  }();
  if (!api && error) *error = why.c_str();
  return api;
}

}  // namespace engine::render_internal
