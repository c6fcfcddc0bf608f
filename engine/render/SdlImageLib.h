#pragma once
// SDL_image, loaded with dlopen the first time an image file is read or a PNG
// written, so a run that does neither never maps it and its codec libraries.
// Not for use outside engine/render.
#include <SDL_image.h>

namespace engine::render_internal {

struct SdlImageApi {
  decltype(&::IMG_Load) Load;
  decltype(&::IMG_SavePNG) SavePNG;
  decltype(&::IMG_Load_RW) LoadRW;  // a picture in memory (a download)
};

/// The functions, or null (with the loader's reason in `error`) if the
/// library cannot be loaded.
const SdlImageApi* SdlImage(const char** error);

}  // namespace engine::render_internal
