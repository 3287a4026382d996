#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/Graphics.h"

namespace plat {

// Begin flags of the screen sprite.
enum : unsigned {
  SPRITE_ALPHABLEND = 0x10,
  SPRITE_SORT_TEXTURE = 0x20,
};

// The four corners (left-top, right-top, left-bottom, right-bottom) of the
// part `source` of a texture of tw x th texels drawn with its top-left
// corner at (x, y), moved by `transform`; a null texture (tw, th 0) has no
// texture coordinates.
void MakeSpriteQuad(const Matrix& transform, const Rect& source, float tw, float th, float x, float y,
                    uint32_t colour, Vertex out[4]);

// Draws textured, tinted rectangles in pixels of the current render target
// (x right, y down), batched between Begin and End; text drawing uses it
// for its glyphs. Begin saves the device states it changes and sets its own
// (alpha blending when asked, alpha test off, linear filtering, clamp,
// modulate), so a state set after Begin (a filter, for one draw of text)
// overrides them for this batch; End draws the batch and restores the saved
// states. Transform applies to every quad drawn after it, also one set
// before Begin.
class cScreenSprite {
 public:
  explicit cScreenSprite(iDevice* device);
  ~cScreenSprite();
  cScreenSprite(const cScreenSprite&) = delete;
  cScreenSprite& operator=(const cScreenSprite&) = delete;

  Result Begin(unsigned flags);
  Result SetTransform(const Matrix& transform);
  // Draws the part `source` (null: all) of the texture with its top-left
  // corner at (x, y) and its size in texels, tinted by colour (0xAARRGGBB).
  // A null texture draws a plain rectangle of colour with the size of
  // `source`.
  Result Draw(const std::shared_ptr<iTexture>& texture, const Rect* source, float x, float y, uint32_t colour);
  // Draws what is queued so far, keeping the sprite begun.
  Result Flush();
  Result End();

  // The device was lost or reset: nothing survives in the default pool, so
  // there is nothing to do beyond refusing to be begun across the reset.
  void OnLostDevice();
  void OnResetDevice();
  bool IsBegun() const { return begun_; }

 private:
  struct Quad {
    std::shared_ptr<iTexture> texture;
    Vertex v[4];
  };
  struct SavedStates;

  iDevice* device_;
  bool begun_ = false;
  unsigned flags_ = 0;
  Matrix transform_;
  std::vector<Quad> quads_;
  std::unique_ptr<SavedStates> saved_;
};

}  // namespace plat
