/*
 * Backend-independent base of a graphics device: it converts pixels, keeps CPU copies of textures
 * and vertex buffers, and records draw state after checking it. Textures and buffers follow a
 * lock, write, unlock cycle whose end marks the data dirty. For textures, and for most state
 * changes on the device, a hook (OnUnlocked, OnStateChanged) then tells the derived class. A
 * texture's CPU copy may be dropped and is rebuilt by EnsurePixels when next needed. Draws need
 * BeginScene first, and IndexedDrawSource decides whether the recorded stream state can be drawn.
 */
#include "platform/gfx/DeviceCommon.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace plat {

// Zero marks a format this code can't store; CheckTextureArgs relies on it to refuse such textures
// before any size is computed from it.
int BytesPerPixel(Format format) {
  switch (format) {
    case FMT_A8R8G8B8:
    case FMT_X8R8G8B8:
      return 4;
    case FMT_R5G6B5:
      return 2;
    default:
      return 0;
  }
}

// Every format comes out as 32-bit ARGB. Formats without alpha read as opaque, and an unknown
// format reads as 0.
uint32_t ReadArgb(Format format, const uint8_t* p) {
  switch (format) {
    case FMT_A8R8G8B8: {
      uint32_t v;
      // The copy works at any address, while a direct 32-bit read would need an aligned one.
      std::memcpy(&v, p, 4);
      return v;
    }
    case FMT_X8R8G8B8: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      // The fourth byte of this format carries no alpha and may hold anything, so it is forced to
      // 255.
      return v | 0xFF000000u;
    }
    case FMT_R5G6B5: {
      const uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8);
      const uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
      // Scales 5 and 6 bit channels to 0..255 with rounding, so that full stays full: 31 gives
      // 255. Red 16 gives (4080 + 15) / 31 = 132, which WriteArgb turns back into 16.
      return ColorARGB(255, int((r * 255 + 15) / 31), int((g * 255 + 31) / 63), int((b * 255 + 15) / 31));
    }
    default:
      return 0;
  }
}

// Counterpart of ReadArgb. Alpha is dropped for the 16-bit format, and an unknown format writes
// nothing.
void WriteArgb(Format format, uint8_t* p, uint32_t argb) {
  switch (format) {
    case FMT_A8R8G8B8:
    case FMT_X8R8G8B8:
      std::memcpy(p, &argb, 4);
      break;
    case FMT_R5G6B5: {
      const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
      // Rounds to the nearest step: red 128 gives (3968 + 127) / 255 = 16. The largest input, 255,
      // gives 31 or 63, so a channel never spills into its neighbour's bits.
      const uint32_t v = ((r * 31 + 127) / 255) << 11 | ((g * 63 + 127) / 255) << 5 | ((b * 31 + 127) / 255);
      p[0] = uint8_t(v & 0xFF);
      p[1] = uint8_t(v >> 8);
      break;
    }
    default:
      break;
  }
}

// The value a state has until someone sets it; SetDefaults copies the whole table into the device
// state. Blending starts off, with factors that would let the source replace the target.
int DefaultRenderState(RenderState state) {
  switch (state) {
    case RS_ZENABLE:
      return 0;  // no depth buffer is ever made
    case RS_LIGHTING:
      return 1;
    case RS_CULLMODE:
      return CULL_CCW;
    case RS_ALPHABLENDENABLE:
      return 0;
    case RS_SRCBLEND:
      return BLEND_ONE;
    case RS_DESTBLEND:
      return BLEND_ZERO;
    case RS_SCISSORTESTENABLE:
      return 0;
    case RS_ALPHATESTENABLE:
      return 0;
    case RS_ALPHAREF:
      return 0;
    case RS_ALPHAFUNC:
      return CMP_ALWAYS;
    default:
      return 0;
  }
}

int DefaultSamplerState(SamplerState state) {
  switch (state) {
    case SAMP_ADDRESSU:
    case SAMP_ADDRESSV:
      return TADDRESS_WRAP;
    case SAMP_MAGFILTER:
    case SAMP_MINFILTER:
      return TEXF_POINT;
    case SAMP_MIPFILTER:
      return TEXF_NONE;
    default:
      return 0;
  }
}

// Only stage 0 starts enabled: colour is texture times current, alpha is the texture's alone.
// GetTextureStageState also answers from here for the later stages, whose values are not stored.
int DefaultTextureStageState(int stage, TextureStageState state) {
  switch (state) {
    case TSS_COLOROP:
      return stage == 0 ? TOP_MODULATE : TOP_DISABLE;
    case TSS_ALPHAOP:
      return stage == 0 ? TOP_SELECTARG1 : TOP_DISABLE;
    case TSS_COLORARG1:
    case TSS_ALPHAARG1:
      return TA_TEXTURE;
    case TSS_COLORARG2:
    case TSS_ALPHAARG2:
      return TA_CURRENT;
    default:
      return 0;
  }
}

// --- pixel memory ---

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kPageSize = size_t{4} << 10;

// A mapping of at least `bytes` starting on a huge page's boundary, advised
// for huge pages; null when the system refuses it.
uint8_t* MapPixels(size_t bytes, size_t* mapped) {
  // Rounds up to whole 4 KB pages: 5,000,000 bytes become 1221 pages, 5,001,216 bytes. The mask
  // works because the page size is a power of two.
  const size_t length = (bytes + kPageSize - 1) & ~(kPageSize - 1);
  // Mapped a huge page longer, then cut to the aligned part.
  void* area = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return nullptr;
  const uintptr_t from = reinterpret_cast<uintptr_t>(area);
  // The first 2 MB boundary at or after the mapping's start. If the mapping begins 1 MB past a
  // boundary, 1 MB is cut in front and the remaining 1 MB of the surplus behind.
  const uintptr_t start = (from + kHugePage - 1) & ~(kHugePage - 1);
  if (start > from) ::munmap(area, start - from);
  const size_t after = kHugePage - (start - from);
  if (after > 0) ::munmap(reinterpret_cast<void*>(start + length), after);
#if defined(MADV_HUGEPAGE)
  ::madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
#endif
  *mapped = length;
  return reinterpret_cast<uint8_t*>(start);
}

// Whether the system gives huge pages to a mapping that asks for them. Where
// it does not, a mapping of its own would fault in 4 KB at a time and go
// back to the system at every free, as the heap's kept blocks do not: big
// blocks then come from the heap like the small ones.
bool HugePagesOnRequest() {
  // The static makes the file be read once per process; later calls reuse the answer, so a mode
  // changed meanwhile goes unnoticed.
  static const bool available = [] {
    std::FILE* file = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (file == nullptr) return false;
    char mode[128] = {};
    const size_t read = std::fread(mode, 1, sizeof mode - 1, file);
    std::fclose(file);
    // fread adds no terminator, and strstr needs one; reading one byte less than the array holds
    // leaves room for it.
    mode[read] = '\0';
    // The kernel lists all modes and brackets the active one, as in "always [madvise] never".
    // Under "[never]" the advice given in MapPixels would have no effect.
    return std::strstr(mode, "[always]") != nullptr || std::strstr(mode, "[madvise]") != nullptr;
  }();
  return available;
}

// A block of its own for `bytes` where that pays (see PixelMemory); none
// for a smaller block, where the system gives no huge pages, or when it
// refuses the mapping.
PixelMemory MapLargePixels(size_t bytes) {
  // A 1024 x 512 image at four bytes per pixel is exactly 2 MB and gets its own mapping; 512 x 512
  // is 1 MB and goes to the heap.
  if (bytes < kHugePage || !HugePagesOnRequest()) return nullptr;
  size_t mapped = 0;
  uint8_t* block = MapPixels(bytes, &mapped);
  // The mapped length travels in the deleter, because munmap needs the rounded size and not the
  // one asked for.
  return block != nullptr ? PixelMemory(block, PixelMemoryFree{mapped}) : nullptr;
}

}  // namespace

// A mapped length of 0 means a heap block. The two kinds must not be mixed up: munmap fits only a
// mapping, delete[] only memory from new[].
void PixelMemoryFree::operator()(uint8_t* bytes) const {
  if (bytes == nullptr) return;
  if (mapped > 0) {
    ::munmap(bytes, mapped);
  } else {
    delete[] bytes;
  }
}

// The contents are unspecified when the block comes from the heap, so the caller has to fill all
// of it.
PixelMemory AllocatePixels(size_t bytes) {
  if (PixelMemory block = MapLargePixels(bytes)) return block;
  return PixelMemory(new uint8_t[bytes], PixelMemoryFree{});
}

PixelMemory AllocateClearedPixels(size_t bytes) {
  // No clearing is needed here: the system hands out anonymous mappings filled with zeros. Only
  // the heap block below has to be zeroed, by its trailing parentheses.
  if (PixelMemory block = MapLargePixels(bytes)) return block;
  return PixelMemory(new uint8_t[bytes](), PixelMemoryFree{});
}

// --- surfaces and textures ---

SurfaceDesc cSurfaceBase::GetDesc() const { return owner_->Desc(); }

cTextureBase::cTextureBase(const SurfaceDesc& desc) : desc_(desc) {}

// Returns the CPU copy, making it if there is none; null if the texture has none and HasCpuPixels
// says no. Pass keep as false only when every pixel is about to be overwritten, since released
// contents are then not read back.
uint8_t* cTextureBase::EnsurePixels(bool keep) {
  if (!pixels_ && HasCpuPixels()) {
    if (released_ && keep) {
      pixels_ = AllocatePixels(PixelBytes());
      // A failed read-back may leave the fresh block unfilled, so it is zeroed rather than shown
      // as leftover memory.
      if (!ReadBack(pixels_.get())) std::memset(pixels_.get(), 0, PixelBytes());
    } else {
      pixels_ = AllocateClearedPixels(PixelBytes());
    }
    released_ = false;
  }
  return pixels_.get();
}

// Drops the CPU copy to save memory and returns whether it did. It refuses while a lock's pointer
// is in use, after a lock that marked the texture as likely to be written again, and while the
// copy holds changes still marked dirty.
bool cTextureBase::ReleasePixels() {
  if (!pixels_ || locked_ || everLocked_ || dirty_) return false;
  pixels_.reset();
  // Tells EnsurePixels that the texture had contents, so that it reads them back instead of
  // starting from zeros.
  released_ = true;
  return true;
}

const uint8_t* cTextureBase::Pixels() { return EnsurePixels(); }

// Takes over the caller's block without copying. The block must hold PixelBytes() bytes in the
// texture's format; when the result is false it still belongs to the caller.
bool cTextureBase::AdoptPixels(PixelMemory& pixels) {
  if (!HasCpuPixels() || locked_ || !pixels) return false;
  pixels_ = std::move(pixels);
  released_ = false;
  dirty_ = true;
  OnUnlocked();
  return true;
}

Result cTextureBase::GetLevelDesc(int level, SurfaceDesc* out) const {
  if (level != 0 || out == nullptr) return GFX_E_INVALIDCALL;
  *out = desc_;
  return GFX_OK;
}

Result cTextureBase::LockRect(int level, LockedRect* out, const Rect* rect, unsigned flags) {
  // One lock at a time. EnsurePixels comes last, so an invalid or repeated call does not trigger a
  // read-back.
  if (level != 0 || out == nullptr || locked_ || EnsurePixels() == nullptr) return GFX_E_INVALIDCALL;
  int x = 0, y = 0;
  if (rect != nullptr) {
    if (rect->left < 0 || rect->top < 0 || rect->right > desc_.width || rect->bottom > desc_.height ||
        rect->left >= rect->right || rect->top >= rect->bottom) {
      return GFX_E_INVALIDCALL;
    }
    x = rect->left;
    y = rect->top;
  }
  out->pitch = Pitch();
  // The pointer is to the rectangle's first pixel, but rows are still a full texture pitch apart.
  // With a pitch of 400 and four bytes per pixel, left 10 and top 2 give offset 840.
  out->bits = pixels_.get() + size_t(y) * size_t(Pitch()) + size_t(x) * size_t(BytesPerPixel(desc_.format));
  locked_ = true;
  readOnly_ = (flags & LOCK_READONLY) != 0;
  // A writer may well write again; a reader (a pixel hit test) keeps the
  // copy it read anyway, as nothing sends the unchanged pixels again.
  if (!readOnly_ && !writtenFromSource_) everLocked_ = true;
  return GFX_OK;
}

Result cTextureBase::UnlockRect(int level) {
  if (level != 0 || !locked_) return GFX_E_INVALIDCALL;
  locked_ = false;
  // A read-only lock leaves the dirty flag alone, so a mere look at the pixels causes no new
  // upload.
  if (readOnly_) return GFX_OK;
  dirty_ = true;
  OnUnlocked();
  return GFX_OK;
}

Result cTextureBase::GetSurfaceLevel(int level, std::shared_ptr<iSurface>* out) {
  if (level != 0 || out == nullptr) return GFX_E_INVALIDCALL;
  *out = std::make_shared<cSurfaceBase>(shared_from_this());
  return GFX_OK;
}

// Replaces the whole image. The source must hold width times height pixels in rows without gaps.
void cTextureBase::SetFromArgb(const uint32_t* argb) {
  uint8_t* pixels = EnsurePixels(false);
  if (pixels == nullptr) return;
  const int bpp = BytesPerPixel(desc_.format);
  const size_t count = size_t(desc_.width) * size_t(desc_.height);
  if (desc_.format == FMT_A8R8G8B8) {
    std::memcpy(pixels, argb, count * 4);
  } else {
    for (size_t i = 0; i < count; ++i) WriteArgb(desc_.format, pixels + i * size_t(bpp), argb[i]);
  }
  dirty_ = true;
  OnUnlocked();
}

// --- vertex buffers ---

Result cVertexBufferBase::Lock(int offset, int size, void** data, unsigned /*flags*/) {
  const int length = GetLength();
  if (data == nullptr || locked_ || offset < 0 || size < 0 || offset > length) return GFX_E_INVALIDCALL;
  // Size 0 means up to the end: offset 200 in a 1000-byte buffer locks 800 bytes.
  if (size == 0) size = length - offset;
  // Compared by subtraction, as offset + size could overflow an int.
  if (size > length - offset) return GFX_E_INVALIDCALL;
  *data = bytes_.get() + offset;
  locked_ = true;
  lockBegin_ = offset;
  lockEnd_ = offset + size;
  return GFX_OK;
}

Result cVertexBufferBase::Unlock() {
  if (!locked_) return GFX_E_INVALIDCALL;
  locked_ = false;
  // Equal ends mean nothing is dirty yet. Otherwise the range grows to cover both locks: 0..100
  // and 300..400 become 0..400, including the untouched bytes between.
  if (dirtyEnd_ == dirtyBegin_) {
    dirtyBegin_ = lockBegin_;
    dirtyEnd_ = lockEnd_;
  } else {
    dirtyBegin_ = std::min(dirtyBegin_, lockBegin_);
    dirtyEnd_ = std::max(dirtyEnd_, lockEnd_);
  }
  return GFX_OK;
}

// --- device state ---

void DeviceState::SetDefaults() {
  for (int i = 0; i < RS_COUNT; ++i) render[size_t(i)] = DefaultRenderState(RenderState(i));
  for (int i = 0; i < SAMP_COUNT; ++i) sampler[size_t(i)] = DefaultSamplerState(SamplerState(i));
  for (int i = 0; i < TSS_COUNT; ++i) stage0[size_t(i)] = DefaultTextureStageState(0, TextureStageState(i));
  for (auto& m : transforms) m = Matrix{};
  texture.reset();
  stream.reset();
  // With a stride of 0, IndexedDrawSource refuses to draw until SetStreamSource is called.
  streamOffset = streamStride = 0;
  fvf = 0;
  renderTarget.reset();
}

cDeviceBase::cDeviceBase(const PresentParams& params, const DeviceCaps& caps) : params_(params), caps_(caps) {
  state_.SetDefaults();
}

void cDeviceBase::ResetState() {
  state_.SetDefaults();
  // This raw pointer lies outside DeviceState, so SetDefaults does not clear it; left alone, it
  // could outlive the buffer whose reference was just dropped.
  streamBuffer_ = nullptr;
  // Must follow SetDefaults, which leaves the device without a render target.
  state_.renderTarget = backBufferSurface_;
  inScene_ = false;
  OnStateChanged();
}

void cDeviceBase::ClearStream() {
  state_.stream.reset();
  streamBuffer_ = nullptr;
}

Result cDeviceBase::SetRenderState(RenderState state, int value) {
  if (state < 0 || state >= RS_COUNT) return GFX_E_INVALIDCALL;
  state_.render[size_t(state)] = value;
  OnStateChanged();
  return GFX_OK;
}

int cDeviceBase::GetRenderState(RenderState state) const {
  return (state < 0 || state >= RS_COUNT) ? 0 : state_.render[size_t(state)];
}

Result cDeviceBase::SetSamplerState(int sampler, SamplerState state, int value) {
  if (sampler != 0 || state < 0 || state >= SAMP_COUNT) return GFX_E_INVALIDCALL;
  state_.sampler[size_t(state)] = value;
  OnStateChanged();
  return GFX_OK;
}

int cDeviceBase::GetSamplerState(int sampler, SamplerState state) const {
  return (sampler != 0 || state < 0 || state >= SAMP_COUNT) ? 0 : state_.sampler[size_t(state)];
}

Result cDeviceBase::SetTextureStageState(int stage, TextureStageState state, int value) {
  if (state < 0 || state >= TSS_COUNT) return GFX_E_INVALIDCALL;
  if (stage != 0) return GFX_OK;  // one stage is drawn; later stages stay disabled
  state_.stage0[size_t(state)] = value;
  OnStateChanged();
  return GFX_OK;
}

// Later stages report their defaults whatever was set, because SetTextureStageState accepts their
// values without storing them.
int cDeviceBase::GetTextureStageState(int stage, TextureStageState state) const {
  if (state < 0 || state >= TSS_COUNT) return 0;
  return stage == 0 ? state_.stage0[size_t(state)] : DefaultTextureStageState(stage, state);
}

Result cDeviceBase::SetTransform(TransformType type, const Matrix& matrix) {
  if (type < 0 || type >= TS_COUNT) return GFX_E_INVALIDCALL;
  state_.transforms[size_t(type)] = matrix;
  OnStateChanged();
  return GFX_OK;
}

Matrix cDeviceBase::GetTransform(TransformType type) const {
  return (type < 0 || type >= TS_COUNT) ? Matrix{} : state_.transforms[size_t(type)];
}

Result cDeviceBase::SetTexture(int stage, const std::shared_ptr<iTexture>& texture) {
  // Clearing a later stage succeeds, as it is always empty; binding a texture there fails.
  if (stage != 0) return texture ? GFX_E_INVALIDCALL : GFX_OK;
  state_.texture = texture;
  OnStateChanged();
  return GFX_OK;
}

std::shared_ptr<iTexture> cDeviceBase::GetTexture(int stage) const { return stage == 0 ? state_.texture : nullptr; }

Result cDeviceBase::SetStreamSource(int stream, const std::shared_ptr<iVertexBuffer>& buffer, int offset,
                                    int stride) {
  if (stream != 0 || offset < 0 || stride < 0) return GFX_E_INVALIDCALL;
  state_.stream = buffer;
  // Cast once here so that draws need not. A null buffer, or one of another class, gives null, and
  // IndexedDrawSource then refuses to draw.
  streamBuffer_ = dynamic_cast<cVertexBufferBase*>(buffer.get());
  state_.streamOffset = offset;
  state_.streamStride = stride;
  return GFX_OK;
}

Result cDeviceBase::SetFVF(uint32_t fvf) {
  state_.fvf = fvf;
  return GFX_OK;
}

Result cDeviceBase::GetBackBuffer(std::shared_ptr<iSurface>* out) {
  if (out == nullptr) return GFX_E_INVALIDCALL;
  *out = backBufferSurface_;
  return GFX_OK;
}

Result cDeviceBase::GetRenderTarget(int index, std::shared_ptr<iSurface>* out) {
  if (index != 0 || out == nullptr) return GFX_E_INVALIDCALL;
  *out = state_.renderTarget;
  // The output is written even on failure; it is then null.
  return *out ? GFX_OK : GFX_E_NOTAVAILABLE;
}

Result cDeviceBase::SetRenderTarget(int index, const std::shared_ptr<iSurface>& surface) {
  // A null surface fails the cast too, so the target can be replaced but not unset through this
  // call.
  auto* s = dynamic_cast<cSurfaceBase*>(surface.get());
  if (index != 0 || s == nullptr || !s->Owner()->IsRenderTarget()) return GFX_E_INVALIDCALL;
  state_.renderTarget = surface;
  OnStateChanged();
  return GFX_OK;
}

Result cDeviceBase::BeginScene() {
  if (inScene_) return GFX_E_INVALIDCALL;
  inScene_ = true;
  return GFX_OK;
}

Result cDeviceBase::EndScene() {
  if (!inScene_) return GFX_E_INVALIDCALL;
  inScene_ = false;
  return GFX_OK;
}

int cDeviceBase::CountDefaultPoolTextures() const {
  int n = 0;
  for (const auto& w : defaultPool_) n += w.expired() ? 0 : 1;
  return n;
}

// Checks an indexed draw and returns the buffer to draw from, or null if it can't be drawn. Only
// unlocked buffers with this one vertex layout and triangle lists pass. The byte offset of the
// first vertex is valid only with a non-null result.
cVertexBufferBase* cDeviceBase::IndexedDrawSource(PrimitiveType type, int baseVertex, int vertexCount,
                                                  int primitiveCount, const uint32_t* indices, int64_t* first) const {
  cVertexBufferBase* vb = streamBuffer_;
  if (!inScene_ || vb == nullptr || vb->IsLocked() || state_.streamStride != int(sizeof(Vertex)) ||
      state_.fvf != FVF_XYZ_DIFFUSE_TEX1 || type != PT_TRIANGLELIST || baseVertex < 0 || vertexCount < 1 ||
      primitiveCount < 1 || indices == nullptr) {
    return nullptr;
  }
  *first = int64_t(state_.streamOffset) + int64_t(baseVertex) * int64_t(sizeof(Vertex));
  // Computed in 64 bits so that large arguments can't wrap. For a 24-byte vertex, stream offset
  // 48, base vertex 10 and 4 vertices span bytes 288 to 384, which must lie within the buffer.
  if (*first + int64_t(vertexCount) * int64_t(sizeof(Vertex)) > vb->GetLength()) return nullptr;
  return vb;
}

Result cDeviceBase::CheckTextureArgs(int width, int height, unsigned usage, Format format, Pool pool) const {
  if (width < 1 || height < 1 || BytesPerPixel(format) == 0) return GFX_E_INVALIDCALL;
  // A maximum width of 0 means no known limit, and the height is then not limited either.
  if (caps_.maxTextureWidth > 0 && (width > caps_.maxTextureWidth || height > caps_.maxTextureHeight)) {
    return GFX_E_INVALIDCALL;
  }
  // Render targets and dynamic textures are accepted in the default pool only.
  if ((usage & (USAGE_RENDERTARGET | USAGE_DYNAMIC)) != 0 && pool != POOL_DEFAULT) return GFX_E_INVALIDCALL;
  return GFX_OK;
}

void cDeviceBase::TrackTexture(const std::shared_ptr<cTextureBase>& texture) {
  if (texture->Desc().pool != POOL_DEFAULT) return;
  // Entries are weak, so tracking keeps no texture alive. Dead ones are removed at each addition,
  // or the list would grow with every texture ever made.
  std::erase_if(defaultPool_, [](const std::weak_ptr<cTextureBase>& w) { return w.expired(); });
  defaultPool_.push_back(texture);
}

}  // namespace plat
