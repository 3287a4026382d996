#include "platform/gfx/font/cGlyphPages.h"

#include "platform/gfx/DeviceCommon.h"

namespace plat {

namespace {

// White glyphs whose alpha is their coverage: the draw colour tints them.
void WriteRows(const uint8_t* coverage, int top, int bottom, uint8_t* into, int pitch) {
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(into + ptrdiff_t(y - top) * pitch);
    const uint8_t* source = coverage + size_t(y) * cGlyphAtlas::kPageSize;
    for (int x = 0; x < cGlyphAtlas::kPageSize; ++x) row[x] = uint32_t(source[x]) << 24 | 0x00FFFFFFu;
  }
}

}  // namespace

bool cGlyphPages::Upload() {
  if (device_ == nullptr) return false;
  const int pages = atlas_.PageCount();
  if (int(textures_.size()) < pages) {
    textures_.resize(size_t(pages));
    uploadedVersions_.resize(size_t(pages), 0);
  }
  for (int page = 0; page < pages; ++page) {
    std::shared_ptr<iTexture>& texture = textures_[size_t(page)];
    if (texture && uploadedVersions_[size_t(page)] == atlas_.PageVersion(page)) continue;
    int top = 0, bottom = 0;
    atlas_.TakeChangedRows(page, &top, &bottom);
    bool whole = false;
    if (!texture) {
      top = 0;
      bottom = cGlyphAtlas::kPageSize;
      const Result made = device_->CreateTexture(cGlyphAtlas::kPageSize, cGlyphAtlas::kPageSize, 1, USAGE_NONE,
                                                 FMT_A8R8G8B8, POOL_MANAGED, &texture);
      if (Failed(made) || !texture) {
        texture.reset();
        return false;
      }
      whole = true;
      // The atlas is the page's source: once sent, its copy may go again.
      if (auto* made = dynamic_cast<cTextureBase*>(texture.get())) made->SetWrittenFromSource();
    }
    auto* own = dynamic_cast<cTextureBase*>(texture.get());
    // A new texture takes the whole page, written once into pixels it
    // adopts (locking it would first clear 4 MB only for every byte of it
    // to be written over). So does one whose pixels the device alone holds
    // now (OpenGL's, once sent): a lock would first read the page back.
    if (own != nullptr && !whole && top < bottom && !own->HoldsCpuCopy()) whole = true;
    if (whole && own != nullptr && own->HasCpuPixels() && own->Pitch() == cGlyphAtlas::kPageSize * 4) {
      PixelMemory pixels = AllocatePixels(own->PixelBytes());
      WriteRows(atlas_.PagePixels(page), 0, cGlyphAtlas::kPageSize, pixels.get(), own->Pitch());
      if (own->AdoptPixels(pixels)) {
        uploadedVersions_[size_t(page)] = atlas_.PageVersion(page);
        continue;
      }
    }
    if (top >= bottom) {
      uploadedVersions_[size_t(page)] = atlas_.PageVersion(page);
      continue;
    }
    const Rect rows{0, top, cGlyphAtlas::kPageSize, bottom};
    LockedRect locked;
    if (Failed(texture->LockRect(0, &locked, &rows, LOCK_NONE))) {
      texture.reset();  // made again, whole, next time
      return false;
    }
    WriteRows(atlas_.PagePixels(page), top, bottom, static_cast<uint8_t*>(locked.bits), locked.pitch);
    texture->UnlockRect(0);
    uploadedVersions_[size_t(page)] = atlas_.PageVersion(page);
  }
  return true;
}

void cGlyphPages::ReleaseDeviceObjects() {
  textures_.clear();
  uploadedVersions_.clear();
}

}  // namespace plat
