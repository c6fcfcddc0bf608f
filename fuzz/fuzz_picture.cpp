// Downloaded pictures (an avatar) come from any server: sizing a picture from
// its header and decoding it must never crash, read out of bounds or allocate
// for a size above the cap.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::ImageData out;
  std::string error;
  if (engine::ImageStore::LoadBytes(bytes, out, error, 256) && (out.width > 256 || out.height > 256)) __builtin_trap();
  return 0;
}
