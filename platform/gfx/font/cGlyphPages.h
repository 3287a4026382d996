#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/font/cGlyphAtlas.h"

namespace plat {

// A glyph atlas and the textures made from its pages on one device. Fonts
// may share one: their glyphs then lie on the same few pages, so text in
// several fonts draws with the same textures and one draw covers a run of
// them. A texture is made from the CPU copy when first needed and rewritten
// (only the rows that changed) when glyphs were added, so glyphs survive
// device loss without being rasterised again.
class cGlyphPages {
 public:
  explicit cGlyphPages(iDevice* device) : device_(device) {}

  iDevice* Device() const { return device_; }
  cGlyphAtlas& Atlas() { return atlas_; }
  const cGlyphAtlas& Atlas() const { return atlas_; }

  // Brings every page's texture up to date; false when one cannot be made
  // or written (nothing should then be drawn from it).
  bool Upload();
  // The texture of a page, after Upload.
  const std::shared_ptr<iTexture>& Texture(int page) const { return textures_[size_t(page)]; }
  // The textures go with the device; they are made again at the next Upload.
  void ReleaseDeviceObjects();

 private:
  iDevice* device_;
  cGlyphAtlas atlas_;
  std::vector<std::shared_ptr<iTexture>> textures_;
  std::vector<uint32_t> uploadedVersions_;
};

}  // namespace plat
