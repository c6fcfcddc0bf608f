/*
 * Keeps decoded pictures in reusable slots and turns image files or bytes into the RGBA form those
 * slots hold. Ids pass through one lookup that checks index, live flag and generation, so a stale
 * id finds nothing. Release queues the old id for render targets to collect and frees the slot for
 * the next Add. Loading is separate from storing: both loaders end in the same surface conversion
 * and hand back data that the caller may then add.
 */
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

// Slot 0 is reserved, so the first picture gets index 1, generation 1. After its release the next
// Add reuses index 1 with generation 2, and the first id no longer matches.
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

// The pointer leads into the slot vector: an Add that grows the vector invalidates it, and Release
// empties the picture behind it.
const ImageData* ImageStore::Get(ImageId id) {
  Slot* s = Find(id);
  return s ? &s->data : nullptr;
}

// 0 means the id is not live; a stored picture starts at 2, as Add already bumps the initial 1.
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
  // Queued with the generation it had while live, so a target can match it to the texture it
  // holds.
  S().released.push_back(id);
  --S().live;
}

std::vector<ImageId> ImageStore::TakeReleased() { return std::exchange(S().released, {}); }

size_t ImageStore::LiveCount() { return S().live; }

namespace {
bool FromSurface(SDL_Surface* raw, const std::string& what, ImageData& out, std::string& error);

// Width and height from a PNG's IHDR or a JPEG's first frame header, without decoding.
bool PictureSize(const std::string& b, int& w, int& h) {
  auto u8 = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(b[i])); };
  auto be16 = [&](size_t i) { return static_cast<int>((u8(i) << 8) | u8(i + 1)); };
  if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
    auto be32 = [&](size_t i) { return (u8(i) << 24) | (u8(i + 1) << 16) | (u8(i + 2) << 8) | u8(i + 3); };
    unsigned pw = be32(16), ph = be32(20);
    // Huge sizes become INT32_MAX instead of wrapping to a negative int, so they still fail the
    // size limit.
    w = pw > 1u << 30 ? INT32_MAX : static_cast<int>(pw);
    h = ph > 1u << 30 ? INT32_MAX : static_cast<int>(ph);
    return true;
  }
  if (b.size() >= 4 && u8(0) == 0xFF && u8(1) == 0xD8) {
    size_t i = 2;
    // Walks the segments from just after the two-byte start marker. The bound keeps the width's
    // last byte, at i + 8, inside the buffer.
    while (i + 9 < b.size()) {
      if (u8(i) != 0xFF) return false;
      unsigned marker = u8(i + 1);
      if (marker == 0xFF) { ++i; continue; }
      int len = be16(i + 2);
      // C4, C8 and CC lie in the same range but are not frame headers, so their bytes must not be
      // read as a size.
      bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (sof) {
        h = be16(i + 5);
        w = be16(i + 7);
        return true;
      }
      if (len < 2) return false;
      // The length counts its own two bytes but not the marker: a segment at 2 with length 16
      // leads to 20.
      i += 2 + static_cast<size_t>(len);
    }
  }
  return false;
}
}  // namespace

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
  return FromSurface(raw, path, out, error);
}

bool ImageStore::LoadBytes(const std::string& bytes, ImageData& out, std::string& error, int maxSide) {
  // The upper bound keeps the size valid for the int that SDL_RWFromConstMem takes below.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    error = "no picture";
    return false;
  }
  // The header's size first: a small file can claim a huge picture.
  int w = 0, h = 0;
  if (!PictureSize(bytes, w, h)) {
    error = "not a PNG or JPEG picture";
    return false;
  }
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than allowed";
    return false;
  }
  const char* why = "";
  const render_internal::SdlImageApi* img = render_internal::SdlImage(&why);
  if (!img) {
    error = std::string("cannot decode a picture: ") + why;
    return false;
  }
  SDL_RWops* probe = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!probe) {
    error = SDL_GetError();
    return false;
  }
  // The 1 makes the loader close the stream, on failure too, so it is not closed here.
  SDL_Surface* raw = img->LoadRW(probe, 1);
  if (!raw) {
    error = std::string("not a picture: ") + SDL_GetError();
    return false;
  }
  // Checked again on the decoded surface, because the first check trusted only the header.
  if (raw->w <= 0 || raw->h <= 0 || raw->w > maxSide || raw->h > maxSide) {
    error = "picture of " + std::to_string(raw->w) + "x" + std::to_string(raw->h) + " pixels is larger than allowed";
    SDL_FreeSurface(raw);
    return false;
  }
  return FromSurface(raw, "picture", out, error);
}

namespace {
// Takes ownership of `raw` and frees it on success and failure. `out` is written only once the
// conversion has worked.
bool FromSurface(SDL_Surface* raw, const std::string& path, ImageData& out, std::string& error) {
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!conv) {
    error = "cannot convert image '" + path + "': " + SDL_GetError();
    return false;
  }
  out = ImageData(conv->w, conv->h);
  SDL_LockSurface(conv);
  // Copied row by row because a surface's pitch may be larger than width times 4.
  for (int y = 0; y < conv->h; ++y)
    std::memcpy(out.Pixel(0, y), static_cast<uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch,
                static_cast<size_t>(conv->w) * 4);
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return true;
}
}  // namespace

}  // namespace engine
