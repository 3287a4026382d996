#pragma once

#include <memory>

#include "engine/render/iResource.h"
#include "platform/gfx/cScreenSprite.h"
#include "platform/gfx/font/cGlyphPages.h"
#include "platform/gfx/font/cTextBatch.h"

// The one screen sprite the fonts draw their glyphs through, with the glyph
// pages all fonts share. While a text batch is set (the sprite batcher sets
// one while it gathers its texts), the fonts put their glyphs into it
// instead of drawing them.
class cD3DXSprite : public iResource {
 public:
  cD3DXSprite();
  ~cD3DXSprite() override;
  void OnLostDevice() override;
  void ReleaseDeviceObjects() override {
    sprite.reset();
    if (glyphPages) glyphPages->ReleaseDeviceObjects();
  }
  void OnResetDevice() override;
  plat::cScreenSprite* GetObject() const { return sprite.get(); }
  const std::shared_ptr<plat::cGlyphPages>& GetGlyphPages() const { return glyphPages; }
  void SetTextBatch(plat::cTextBatch* batch) { textBatch = batch; }
  plat::cTextBatch* GetTextBatch() const { return textBatch; }

 private:
  std::unique_ptr<plat::cScreenSprite> sprite;
  std::shared_ptr<plat::cGlyphPages> glyphPages;
  plat::cTextBatch* textBatch = nullptr;
};
