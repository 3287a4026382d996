#pragma once

#include <vector>

#include "engine/render/cTexture.h"

// The textures one cartridge loaded for itself. Every list is registered
// process-wide, so a picture can also be found without knowing who loaded
// it. Lookups ignore letter case and never answer null: a missing picture
// is the null texture.
class cTextureList {
 public:
  cTextureList();
  ~cTextureList();
  cTextureList(const cTextureList&) = delete;
  cTextureList& operator=(const cTextureList&) = delete;

  bool Load(const wchar_t* file, int format, const wchar_t* atlasDescription = nullptr);
  // As Load, from a picture already read and decoded.
  bool LoadPrepared(const wchar_t* file, int format, plat::PreparedTexture& prepared,
                    const wchar_t* atlasDescription = nullptr);
  // As Load for a plain picture, decoded at its first use (cTexture::LoadDeferred).
  bool LoadDeferred(const wchar_t* file, int format);
  bool LoadShared(const wchar_t* file, int format, const wchar_t* atlasDescription = nullptr);
  bool AddVideoTarget(const wchar_t* name);
  cTexture* Find(const wchar_t* fileName) const;
  void ReleaseAll();
  int GetMemoryUsage() const;
  size_t GetCount() const { return textures.size(); }

 private:
  std::vector<cTexture*> textures;
};

cTexture* FindTexture(const wchar_t* fileName);
int GetTotalMemoryUsage();
