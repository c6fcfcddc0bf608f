#pragma once
// The look of a piece of terrain: its body filled with the world's ground tile
// (the gallery's tiles), a darker edge round it, and a lip (grass, sand, hazard
// stripes, frost, snow) along every edge that faces up, with rounded ends
// where a top meets a cliff. A polyline gets a band of ground below it. The
// mesh is made once, in tiles and in chunks of a few metres, so a frame only
// transforms the chunks the camera sees.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace game {

class GroundArt : public engine::Renderer {
 public:
  std::string bodySprite = "tile_dirt";
  std::string lipSprite = "lip_grass";
  engine::Color edgeColor = engine::Color::Rgb(0x4A2E16);
  engine::Color lipColor = engine::Color::Rgb(0x5DBB3F);
  float tile = 2.0f;         ///< metres of ground one body tile covers
  float lipRise = 0.14f;     ///< how far the lip stands above the surface
  float lipDepth = 0.5f;     ///< how far it hangs down the ground
  float bandDepth = 1.2f;    ///< ground drawn below a polyline

  /// The terrain's outline in local units: a closed polygon, or an open line.
  void SetOutline(std::vector<engine::Vec2> points, bool closed);
  const std::vector<engine::Vec2>& Outline() const { return outline_; }
  /// Palette of a world (0 spring, 1 temple, 2 factory, 3 ice, 4 Christmas).
  void SetWorld(int world);
  /// Triangles of the body and the lip (built on first use), for tests and benchmarks.
  size_t TriangleCount();
  /// Area the body's tiles cover and length of ground (in x) the lip runs along.
  float BodyArea();
  float LipLength();
  /// Whether every body and lip vertex maps inside its tile (0..1 both ways).
  bool TexturesInside();

  void Draw(engine::RenderContext& ctx) override;

 private:
  struct Mesh {
    std::vector<engine::Vec2> pos, uv;
    std::vector<uint32_t> index;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  };
  void Build();
  void DrawMeshes(engine::RenderContext& ctx, const std::vector<Mesh>& meshes, const engine::Sprite& sprite,
                  float minX, float maxX, float minY, float maxY);

  std::vector<engine::Vec2> outline_;
  bool closed_ = true;
  bool built_ = false;
  std::vector<Mesh> body_, lip_;
  std::vector<engine::Vec2> caps_;  // rounded ends of the lip
  engine::SpritePtr body_sprite_, lip_sprite_;
  std::vector<engine::Vertex> scratch_;
  std::vector<engine::Vec2> screen_;
};

}  // namespace game
