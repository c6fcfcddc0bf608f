#include "engine/render/Image.h"
#include "engine/render/SdlImageLib.h"

#include <SDL.h>

#include <cstring>
#include <utility>

namespace engine {
namespace {
struct Slot {
  ImageData data;
  uint32_t generation = 1;
  uint64_t version = 1;
  bool live = false;
};
struct Store {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is "none"
  std::vector<uint32_t> freeList;
  std::vector<ImageId> released;
  size_t live = 0;
};
// Never destroyed: sprites cached in other statics release into it at exit.
Store& S() {
  static Store* s = new Store;
  return *s;
}
Slot* Find(ImageId id) {
  auto& s = S();
  if (id.index == 0 || id.index >= s.slots.size()) return nullptr;
  Slot& slot = s.slots[id.index];
  return slot.live && slot.generation == id.generation ? &slot : nullptr;
}
}  // namespace

ImageId ImageStore::Add(ImageData data) {
  auto& s = S();
  uint32_t index;
  if (!s.freeList.empty()) {
    index = s.freeList.back();
    s.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(s.slots.size());
    s.slots.emplace_back();
  }
  Slot& slot = s.slots[index];
  slot.data = std::move(data);
  slot.live = true;
  slot.version++;
  ++s.live;
  return {index, slot.generation};
}

const ImageData* ImageStore::Get(ImageId id) {
  Slot* s = Find(id);
  return s ? &s->data : nullptr;
}

uint64_t ImageStore::Version(ImageId id) {
  Slot* s = Find(id);
  return s ? s->version : 0;
}

void ImageStore::Replace(ImageId id, ImageData data) {
  if (Slot* s = Find(id)) {
    s->data = std::move(data);
    s->version++;
  }
}

void ImageStore::Release(ImageId id) {
  Slot* slot = Find(id);
  if (!slot) return;
  slot->live = false;
  slot->data = ImageData();
  slot->generation++;
  S().freeList.push_back(id.index);
  S().released.push_back(id);
  --S().live;
}

std::vector<ImageId> ImageStore::TakeReleased() { return std::exchange(S().released, {}); }

size_t ImageStore::LiveCount() { return S().live; }

bool ImageStore::LoadFile(const std::string& path, ImageData& out, std::string& error) {
  const char* why = "";
  const render_internal::SdlImageApi* img = render_internal::SdlImage(&why);
  if (!img) {
    error = "cannot read image '" + path + "': " + why;
    return false;
  }
  SDL_Surface* raw = img->Load(path.c_str());
  if (!raw) {
    error = "cannot read image '" + path + "': " + SDL_GetError();
    return false;
  }
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!conv) {
    error = "cannot convert image '" + path + "': " + SDL_GetError();
    return false;
  }
  out = ImageData(conv->w, conv->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y)
    std::memcpy(out.Pixel(0, y), static_cast<uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch,
                static_cast<size_t>(conv->w) * 4);
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return true;
}

}  // namespace engine
