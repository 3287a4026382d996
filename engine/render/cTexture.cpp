/*
 * Keeps one picture as a device texture and reads or changes its pixels. A load either makes the
 * texture at once or stores only the path and planned size, and then the first GetD3DTexture call
 * decodes the file through DecodePending. Both ways end in LoadPrepared, which creates the texture
 * and settles the name. Pixel operations ask for the texture before locking it, so a waiting
 * picture is decoded in time. Installing another picture drops the waiting one, or its later
 * decode would overwrite the new texture.
 */
#include "engine/render/cTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/render/cResourceManager.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"

// Callers recognise "no picture" by comparing addresses, as GetWorldSize does, so this must stay
// one static object.
cTexture* GetNullTexture() {
  static cTexture nullTexture;
  return &nullTexture;
}

void cTexture::ReleaseDeviceObjects() {
  DropPending();
  texture.reset();
  fileName.clear();
  hasName = false;
  locked = false;
}

cMultiTexture* cTexture::AsMultiTexture() {
  LOG_ERROR();
  return nullptr;
}

bool cTexture::SetFileName(const wchar_t* name) {
  if (name == nullptr) return false;
  fileName = name;
  hasName = true;
  return true;
}

bool cTexture::Load(const wchar_t* file, int fmt, bool keepName) {
  if (file == nullptr) return true;
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  plat::PreparedTexture prepared;
  std::vector<unsigned char> bytes;
  if (device != nullptr && plat::ReadWholeFile(file, bytes, plat::FileKind::Picture) && !bytes.empty()) {
    plat::PrepareTexture(bytes.data(), bytes.size(), plat::SIZE_DEFAULT, plat::SIZE_DEFAULT, plat::Format(fmt),
                         device->GetDeviceCaps(), &prepared);
  } else {
    prepared.info.problem = plat::PictureProblem::Unreadable;
  }
  return LoadPrepared(file, fmt, keepName, prepared);
}

bool cTexture::LoadDeferred(const wchar_t* file, int fmt, bool keepName) {
  if (file == nullptr) return true;
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  plat::PreparedTexture plan;
  if (device == nullptr || !plat::PlanTextureFromFile(file, plat::SIZE_DEFAULT, plat::SIZE_DEFAULT, plat::Format(fmt),
                                                      device->GetDeviceCaps(), &plan)) {
    return LoadPrepared(file, fmt, keepName, plan);  // fails and logs as Load does
  }
  texture.reset();
  locked = false;
  if (!keepName) SetFileName(file);
  pending = true;
  // DecodePending hands this flag and the format back to Load, so a decode that fails there clears
  // the name unless it was to be kept.
  pendingKeepsName = keepName;
  pendingFile = file;
  // What the texture made at the first use will report.
  desc = plat::SurfaceDesc{};
  desc.format = plan.format;
  desc.width = plan.width;
  desc.height = plan.height;
  format = fmt;
  return true;
}

void cTexture::DecodePending() {
  // The path is moved out because DropPending clears the member. Pending has to be off before Load
  // runs, or a request for the texture during the load would start this decode again.
  const std::wstring file = std::move(pendingFile);
  const bool keepName = pendingKeepsName;
  DropPending();
  // A picture that fails here has no size, as one that failed to load.
  desc = plat::SurfaceDesc{};
  Load(file.c_str(), format, keepName);
}

bool cTexture::LoadPrepared(const wchar_t* file, int fmt, bool keepName, plat::PreparedTexture& prepared) {
  if (file == nullptr) return true;
  DropPending();
  texture.reset();
  locked = false;
  if (!keepName) SetFileName(file);
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  // Starts as a failure, so a null device and a prepared problem reach the same branch below as a
  // failed creation.
  int result = plat::GFX_E_FAIL;
  if (device != nullptr && prepared.info.problem == plat::PictureProblem::None) {
    result = plat::CreateTextureFromPrepared(*device, prepared, 1, plat::USAGE_NONE, plat::POOL_MANAGED, &texture);
  }
  if (!plat::Failed(result) && prepared.info.incomplete) {
    cLog::GetInstance().LogText(L"Picture incomplete, its file is cut short or damaged:", file);
  }
  if (plat::Failed(result)) {
    // Reported as loaded all the same: callers test the picture, not this.
    cLog::GetInstance().LogText(prepared.info.problem == plat::PictureProblem::TooLarge
                                    ? L"Picture refused, it claims more pixels than its file can hold:"
                                    : L"Could not load texture:",
                                file);
    LOG_ERROR();
    texture.reset();
    // The name given above is taken back, so lookups by name pass over the empty texture.
    if (!keepName) {
      fileName.clear();
      hasName = false;
    }
  }
  format = fmt;
  return true;
}

bool cTexture::SetPixels(int width, int height, const std::vector<uint32_t>& argb) {
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  // The sides are multiplied as size_t because their product could overflow an int.
  if (device == nullptr || width < 1 || height < 1 || argb.size() != size_t(width) * size_t(height)) {
    LOG_ERROR();
    return false;
  }
  std::shared_ptr<plat::iTexture> created;
  plat::LockedRect rect;
  if (plat::Failed(device->CreateTexture(width, height, 1, plat::USAGE_NONE, plat::FMT_A8R8G8B8,
                                         plat::POOL_MANAGED, &created)) ||
      plat::Failed(created->LockRect(0, &rect, nullptr, plat::LOCK_NONE))) {
    LOG_ERROR();
    return false;
  }
  // An A8R8G8B8 pixel in memory is the 0xAARRGGBB value in the machine's order.
  for (int y = 0; y < height; ++y) {
    // Rows are copied one by one because the pitch may exceed the pixel bytes: with width 3 and
    // pitch 16, row 1 goes to byte 16 but comes from element 3.
    std::memcpy(static_cast<uint8_t*>(rect.bits) + y * rect.pitch, argb.data() + size_t(y) * size_t(width),
                size_t(width) * 4);
  }
  created->UnlockRect(0);
  DropPending();
  texture = std::move(created);
  locked = false;
  format = plat::FMT_A8R8G8B8;
  return true;
}

// A waiting picture answers with the planned size in desc and is not decoded. The pointer leads to
// the member itself, so a later call can change what it shows.
plat::SurfaceDesc* cTexture::GetDesc(int level) {
  if (texture) texture->GetLevelDesc(level, &desc);
  return &desc;
}

Vec2* cTexture::GetPixelSize(Vec2* out) {
  const plat::SurfaceDesc* d = GetDesc(0);
  *out = {float(d->width), float(d->height)};
  return out;
}

Vec2* cTexture::GetWorldSize(Vec2* out) {
  if (this == GetNullTexture()) {
    *out = {0.1f, 0.1f};
    return out;
  }
  const plat::SurfaceDesc* d = GetDesc(0);
  PixelsToWorldSize(out, d->width, d->height);
  return out;
}

bool cTexture::Lock() {
  // GetD3DTexture decodes a waiting picture, which must happen before the size is taken below.
  if (locked || GetD3DTexture() == nullptr) {
    LOG_ERROR();
    return false;
  }
  lockedWidth = GetDesc(0)->width;
  lockedHeight = desc.height;
  if (plat::Failed(texture->LockRect(0, &lockedRect, nullptr, plat::LOCK_NONE))) {
    LOG_ERROR();
    return false;
  }
  locked = true;
  return true;
}

bool cTexture::Unlock() {
  if (!locked) {
    LOG_ERROR();
    return false;
  }
  // Cleared before the device call, so even after a failed unlock Lock can be tried again.
  locked = false;
  if (plat::Failed(texture->UnlockRect(0))) {
    LOG_ERROR();
    return false;
  }
  return true;
}

void cTexture::Fill(float alpha, float c1, float c2, float c3) {
  if (GetD3DTexture() == nullptr) {
    LOG_ERROR();
    return;
  }
  uint8_t bytes[4];
  const float values[4] = {c1, c2, c3, alpha};
  for (int i = 0; i < 4; ++i) {
    // Values above 1 are read on a 0 to 255 scale, others on 0 to 1: 128 and 0.5 are both stored
    // as 128, and 1 means full, not 1/255. The clamp turns 300 into 255 and -1 into 0.
    const float v = values[i] > 1.00001f ? values[i] / 255.0f : values[i];
    bytes[i] = uint8_t(std::clamp(std::lround(v * 255.0f), 0l, 255l));
  }
  if (!Lock()) return;
  const int bpp = plat::BytesPerPixel(desc.format);
  for (int y = 0; y < lockedHeight; ++y) {
    auto* row = static_cast<uint8_t*>(lockedRect.bits) + y * lockedRect.pitch;
    for (int x = 0; x < lockedWidth; ++x) std::memcpy(row + x * bpp, bytes, size_t(std::min(bpp, 4)));
  }
  Unlock();
}

namespace {

// Reads one pixel's bytes without marking the texture changed.
bool ReadPixelBytes(plat::iTexture* texture, int x, int y, uint8_t out[4]) {
  plat::LockedRect locked;
  const plat::Rect one{x, y, x + 1, y + 1};
  if (plat::Failed(texture->LockRect(0, &locked, &one, plat::LOCK_READONLY))) return false;
  // Four bytes are copied whatever the format, so callers first check that a pixel has four.
  std::memcpy(out, locked.bits, 4);
  return plat::Succeeded(texture->UnlockRect(0));
}

}  // namespace

Vec3* cTexture::GetPixel(Vec3* out, float u, float v) {
  *out = {1, 1, 1};
  if (u < 0 || u > 1 || v < 0 || v > 1) return out;
  if (GetD3DTexture() == nullptr) {
    LOG_ERROR();
    return out;
  }
  const plat::SurfaceDesc* d = GetDesc(0);
  const int x = int(u * float(d->width)), y = int(v * float(d->height));
  // A u or v of exactly 1 passes the range check but lands one past the edge, as 1.0 * 64 gives
  // column 64, and so returns white.
  if (x >= d->width || y >= d->height || plat::BytesPerPixel(d->format) != 4) return out;
  uint8_t b[4];
  if (!ReadPixelBytes(texture.get(), x, y, b)) {
    LOG_ERROR();
    return out;
  }
  *out = {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f};
  return out;
}

float cTexture::GetAlphaAt(int x, int y) {
  if (GetD3DTexture() == nullptr) {
    LOG_ERROR();
    return 1.0f;
  }
  const plat::SurfaceDesc* d = GetDesc(0);
  if (x < 0 || y < 0 || x >= d->width || y >= d->height || plat::BytesPerPixel(d->format) != 4) return 1.0f;
  uint8_t b[4];
  if (!ReadPixelBytes(texture.get(), x, y, b)) {
    LOG_ERROR();
    return 1.0f;
  }
  // The fourth byte of X8R8G8B8 is padding and carries no alpha.
  return d->format == plat::FMT_X8R8G8B8 ? 1.0f : b[3] / 255.0f;
}

float cTexture::GetAlphaAtUV(float u, float v) {
  const plat::SurfaceDesc* d = GetDesc(0);
  return GetAlphaAt(int(float(d->width) * u), int(float(d->height) * v));
}

// Points outside count as transparent here, although GetAlphaAt calls them opaque. Exactly 1 is
// not outside: it reads as alpha 1, above any threshold below 1.
bool cTexture::IsTransparentAt(float u, float v, float threshold) {
  if (u < 0 || u > 1 || v < 0 || v > 1) return true;
  return GetAlphaAtUV(u, v) <= threshold;
}

void cTexture::SubtractAlpha(cTexture* source, float u, float v) {
  if (GetD3DTexture() == nullptr || source == nullptr || source->GetD3DTexture() == nullptr) {
    LOG_ERROR();
    return;
  }
  const plat::SurfaceDesc t = *GetDesc(0);
  const plat::SurfaceDesc s = *source->GetDesc(0);
  // The source must be smaller both ways, which also rules out subtracting a texture from itself
  // and locking it twice.
  if (s.width >= t.width || s.height >= t.height || plat::BytesPerPixel(t.format) != 4 ||
      plat::BytesPerPixel(s.format) != 4) {
    LOG_ERROR();
    return;
  }
  const int cx = int(u * float(t.width)), cy = int(v * float(t.height));
  // With a target 100 wide, a source 20 wide and u at 0.5, cx is 50 and the span runs from 40 to
  // 60.
  const int x0 = cx - s.width / 2, y0 = cy - s.height / 2, x1 = cx + s.width / 2, y1 = cy + s.height / 2;
  const auto inside = [&t](int x, int y) { return x > 0 && x < t.width && y > 0 && y < t.height; };
  // With no corner inside, both locks are spared. A corner on row or column 0 does not count as
  // inside.
  if (!inside(x0, y0) && !inside(x1, y0) && !inside(x0, y1) && !inside(x1, y1)) return;
  if (!source->Lock()) return;
  if (!Lock()) {
    source->Unlock();
    return;
  }
  for (int i = 0; i < s.height; ++i) {
    for (int j = 0; j < s.width; ++j) {
      const int tx = x0 + j, ty = y0 + i;
      if (tx < 0 || ty < 0 || tx >= t.width || ty >= t.height) continue;
      // Offset 3 is the alpha byte. The difference stops at 0: 200 less 80 leaves 120, but 50 less
      // 80 leaves 0 instead of wrapping to 226.
      uint8_t* target = static_cast<uint8_t*>(lockedRect.bits) + ty * lockedRect.pitch + tx * 4 + 3;
      const uint8_t* from = static_cast<uint8_t*>(source->lockedRect.bits) + i * source->lockedRect.pitch + j * 4 + 3;
      *target = uint8_t(std::max(0, int(*target) - int(*from)));
    }
  }
  Unlock();
  source->Unlock();
}
