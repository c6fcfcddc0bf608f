#pragma once
// CPU-side pictures (generated art, loaded PNGs, rasterised text) shared by
// every render target. A target uploads an image the first time it draws it
// and again whenever its version changes; released ids are recycled with a new
// generation so a stale id never shows another picture.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Straight (not premultiplied) RGBA, 8 bits per channel, bytes in R,G,B,A order.
struct ImageData {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  ImageData() = default;
  ImageData(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct ImageId {
  uint32_t index = 0;  // 0: none
  uint32_t generation = 0;
  constexpr bool operator==(const ImageId&) const = default;
  explicit constexpr operator bool() const { return index != 0; }
};

class ImageStore {
 public:
  static ImageId Add(ImageData data);
  /// Null once released.
  static const ImageData* Get(ImageId id);
  /// Bumped by Replace; a target re-uploads when it differs from what it holds.
  static uint64_t Version(ImageId id);
  static void Replace(ImageId id, ImageData data);
  static void Release(ImageId id);
  /// Ids released since the last call (targets free their textures).
  static std::vector<ImageId> TakeReleased();
  static size_t LiveCount();
  /// Loads a PNG (or any format SDL_image reads) from disk.
  static bool LoadFile(const std::string& path, ImageData& out, std::string& error);
  /// Decodes a picture held in memory (a download); refuses one wider or
  /// taller than `maxSide` pixels before decoding its pixels.
  static bool LoadBytes(const std::string& bytes, ImageData& out, std::string& error, int maxSide = 2048);
};

}  // namespace engine
