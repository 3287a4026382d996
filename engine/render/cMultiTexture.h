#pragma once

#include <vector>

#include "engine/render/cAtlasFrame.h"
#include "engine/render/cTexture.h"

// A texture with an atlas: frame rectangles read from an XML description
// beside the picture.
class cMultiTexture : public cTexture {
 public:
  cMultiTexture* AsMultiTexture() override { return this; }
  virtual bool LoadAtlas(const wchar_t* file, int format, bool keepName, const wchar_t* description);
  // As LoadAtlas, the picture already read and decoded (on another thread).
  bool LoadAtlasPrepared(const wchar_t* file, int format, bool keepName, const wchar_t* description,
                         plat::PreparedTexture& prepared);
  const cAtlasFrame* GetFrame(int index) const;
  int GetFrameCount() const { return int(frames.size()); }

  std::vector<cAtlasFrame> frames;

 private:
  // The frame rectangles from the XML description beside the picture.
  bool ReadFrames(const wchar_t* description);
};
