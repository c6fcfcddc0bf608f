/*
 * Replays a DrawList through SDL, batch by batch, uploading images to textures on first use and
 * caching them by image index. Render first frees textures of released images, then clears, then
 * sets clip and texture for each batch before submitting its triangles. OffscreenTarget wraps the
 * same path around a software renderer and a memory surface, which ReadPixel and SavePng then read
 * directly.
 */
#include "engine/render/RenderTarget.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SdlImageLib.h"

namespace engine {

struct RenderTarget::Impl {
  SDL_Renderer* renderer;
  struct Tex {
    SDL_Texture* texture = nullptr;
    uint32_t generation = 0;
    uint64_t version = 0;
  };
  std::vector<Tex> textures;  // by image index

  // Returns the cached texture when it is current, and otherwise uploads the pixels again. Null
  // means there is nothing to draw: an unknown or empty image, or a failed creation. The store's
  // data is looked up first, so a released id does not reach the cache.
  SDL_Texture* TextureFor(ImageId id) {
    const ImageData* data = ImageStore::Get(id);
    if (!data || data->width == 0 || data->height == 0) return nullptr;
    // The resize may move the elements, so the reference is taken after it.
    if (textures.size() <= id.index) textures.resize(id.index + 1);
    Tex& t = textures[id.index];
    uint64_t version = ImageStore::Version(id);
    // The generation tells a reused slot from its former image; the version tells changed pixels
    // within the same image.
    if (t.texture && t.generation == id.generation && t.version == version) return t.texture;
    int w = 0, h = 0;
    if (t.texture) SDL_QueryTexture(t.texture, nullptr, nullptr, &w, &h);
    // A texture of the right size is kept and only its pixels replaced, even if the slot now
    // belongs to another image.
    if (!t.texture || w != data->width || h != data->height) {
      if (t.texture) SDL_DestroyTexture(t.texture);
      t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, data->width,
                                    data->height);
      if (!t.texture) {
        Log::Error("cannot create a texture: ", SDL_GetError());
        return nullptr;
      }
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
    // The pitch is in bytes: four per pixel, with no padding between rows.
    SDL_UpdateTexture(t.texture, nullptr, data->rgba.data(), data->width * 4);
    t.generation = id.generation;
    t.version = version;
    return t.texture;
  }

  // Destroys a texture only if its generation matches the released id, since the slot may already
  // hold a newer image's texture.
  void FreeReleased() {
    for (ImageId id : ImageStore::TakeReleased())
      if (id.index < textures.size() && textures[id.index].texture && textures[id.index].generation == id.generation) {
        SDL_DestroyTexture(textures[id.index].texture);
        textures[id.index] = {};
      }
  }
};

// Released ids are handed out once, so with several targets alive the others
// keep a stale texture until the slot is reused (then the generation differs
// and the texture is rebuilt): correct, only a little memory held longer.

RenderTarget::RenderTarget(SDL_Renderer* r) : impl_(std::make_unique<Impl>()) { impl_->renderer = r; }

// Textures belong to the SDL renderer, so that renderer must still exist when this runs.
RenderTarget::~RenderTarget() {
  for (auto& t : impl_->textures)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

SDL_Renderer* RenderTarget::renderer() const { return impl_->renderer; }

size_t RenderTarget::TextureCount() const {
  size_t n = 0;
  for (auto& t : impl_->textures) n += t.texture ? 1 : 0;
  return n;
}

void RenderTarget::Render(const DrawList& list) {
  SDL_Renderer* r = impl_->renderer;
  impl_->FreeReleased();
  SDL_RenderSetClipRect(r, nullptr);
  Color c = list.clearColor;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, DrawList::ToByte(c.r), DrawList::ToByte(c.g), DrawList::ToByte(c.b), 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  const auto& v = list.vertices();
  const auto& ix = list.indices();
  // Leaves after the clear, so an empty list still wipes the previous frame.
  if (v.empty()) return;
  const int stride = static_cast<int>(sizeof(Vertex));
  for (const DrawBatch& b : list.batches()) {
    // SDL counts indices from the pointer it is given, so a batch's indices are relative to its
    // own first vertex.
    const auto* base = reinterpret_cast<const uint8_t*>(v.data() + b.firstVertex);
    if (b.indexCount == 0) continue;
    // A negative clip width means no clipping, while a zero width or height hides the whole batch.
    if (b.clip.w >= 0) {
      SDL_Rect rc{b.clip.x, b.clip.y, b.clip.w, b.clip.h};
      if (rc.w == 0 || rc.h == 0) continue;
      SDL_RenderSetClipRect(r, &rc);
    } else {
      SDL_RenderSetClipRect(r, nullptr);
    }
    // A batch without an image passes a null texture and is filled with its vertex colours alone.
    SDL_Texture* tex = b.image ? impl_->TextureFor(b.image) : nullptr;
    if (b.image && !tex) continue;  // released or empty image: draw nothing rather than a white box
    // Position, colour and texture coordinates are read from the same interleaved vertices, at
    // different offsets with one stride. The final 4 is the size of an index in bytes.
    SDL_RenderGeometryRaw(r, tex, reinterpret_cast<const float*>(base + offsetof(Vertex, x)), stride,
                          reinterpret_cast<const SDL_Color*>(base + offsetof(Vertex, r)), stride,
                          reinterpret_cast<const float*>(base + offsetof(Vertex, u)), stride,
                          static_cast<int>(b.vertexCount), ix.data() + b.firstIndex, static_cast<int>(b.indexCount), 4);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

// A failure at either step leaves target_ null, which ok() reports and Render checks.
OffscreenTarget::OffscreenTarget(int w, int h) : width_(w), height_(h) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface_) {
    Log::Error("cannot create an offscreen surface: ", SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error("cannot create a software renderer: ", SDL_GetError());
    return;
  }
  target_ = std::make_unique<RenderTarget>(renderer_);
}

// Teardown runs against creation: the target's textures need the renderer, and the renderer draws
// into the surface.
OffscreenTarget::~OffscreenTarget() {
  target_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Render(const DrawList& list) {
  if (!target_) return;
  target_->Render(list);
  // SDL may queue draw commands; flushing makes them reach the surface before its pixels are read.
  SDL_RenderFlush(renderer_);
}

Color OffscreenTarget::ReadPixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // Rows are stepped by the surface's pitch, which may exceed width times four. With a pitch of
  // 400, pixel (3, 2) starts at byte 812.
  const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch + x * 4;
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

bool OffscreenTarget::SavePng(const std::string& path, std::string& error) const {
  if (!surface_) {
    error = "no offscreen surface";
    return false;
  }
  const char* why = "";
  const render_internal::SdlImageApi* img = render_internal::SdlImage(&why);
  if (!img) {
    error = "cannot write '" + path + "': " + why;
    return false;
  }
  if (img->SavePNG(surface_, path.c_str()) != 0) {
    error = "cannot write '" + path + "': " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
