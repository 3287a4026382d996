/*
 * Plays a graphics adapter and its devices without drawing anything: arguments are checked, state
 * is tracked through the base classes, and calls are counted and, on request, kept for tests to
 * read. CreateRecordingGraphics gives the adapter, whose CreateDevice makes the device, and both
 * take their answers from the one process-wide RecordingConfig. A recorded device call typically
 * does its work first, then asks the recorder's Note to count it, and only on a yes builds a
 * RecordedCall for Keep. The failure counters in the config are used up as calls fail, so what is
 * left of them carries over to later devices until ResetRecordingConfig.
 */
#include "platform/gfx/cRecorder.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/gfx/DeviceCommon.h"

namespace plat {

// Leaves the keeping switch as it is, so a test can clear between frames and go on recording.
void cRecorder::Clear() {
  calls_.clear();
  counts_.fill(0);
}

// The pointers lead into calls_ itself, so they hold only until the next Keep, which may move the
// vector's storage, or the next Clear. Call it again after more device calls instead of holding on
// to the result.
std::vector<const RecordedCall*> cRecorder::Of(CallType type) const {
  std::vector<const RecordedCall*> out;
  for (const auto& c : calls_) {
    if (c.type == type) out.push_back(&c);
  }
  return out;
}

DeviceCaps RecordingConfig::DefaultCaps() {
  DeviceCaps caps;
  caps.presentationIntervals = PRESENT_INTERVAL_ONE | PRESENT_INTERVAL_IMMEDIATE;
  caps.vertexProcessingCaps = 1;
  caps.dynamicTextures = true;
  caps.canStretchRectFromTextures = true;
  caps.stretchRectFilterCaps = FILTERCAP_MINFPOINT | FILTERCAP_MINFLINEAR | FILTERCAP_MAGFPOINT | FILTERCAP_MAGFLINEAR;
  caps.alphaCmpCaps = CMPCAP_ALL;
  caps.maxTextureWidth = 8192;
  caps.maxTextureHeight = 8192;
  return caps;
}

std::vector<DisplayMode> RecordingConfig::TypicalModes() {
  // Two formats, twelve sizes and two rates make 48 modes. The order is by format, then size, then
  // rate, and EnumAdapterModes exposes it: in either format index 0 is 640x480 at 60 Hz, index 1
  // the same size at 75 Hz and index 2 is 800x600 at 60 Hz.
  static const int sizes[][2] = {{640, 480},   {800, 600},   {1024, 768}, {1152, 864},
                                 {1280, 720},  {1280, 768},  {1280, 800}, {1280, 960},
                                 {1280, 1024}, {1366, 768},  {1600, 900}, {1920, 1080}};
  std::vector<DisplayMode> modes;
  for (Format f : {FMT_X8R8G8B8, FMT_R5G6B5}) {
    for (const auto& s : sizes) {
      for (int hz : {60, 75}) modes.push_back({s[0], s[1], hz, f});
    }
  }
  return modes;
}

RecordingConfig& GetRecordingConfig() {
  // Built on the first call. The plain RecordingConfig leaves its mode list empty, so TypicalModes
  // has to be filled in here and again in ResetRecordingConfig.
  static RecordingConfig config = [] {
    RecordingConfig c;
    c.modes = RecordingConfig::TypicalModes();
    return c;
  }();
  return config;
}

void ResetRecordingConfig() {
  RecordingConfig fresh;
  fresh.modes = RecordingConfig::TypicalModes();
  // Assigns into the existing object, so references handed out earlier by GetRecordingConfig stay
  // valid and see the defaults.
  GetRecordingConfig() = fresh;
}

namespace {

// Counts down a "fail the first n calls" setting in place. A counter of 2 gives true, true and
// then false from there on; zero or a negative number never fails and is left unchanged.
bool TakeFailure(int& counter) {
  if (counter <= 0) return false;
  --counter;
  return true;
}

class cRecordingTexture : public cTextureBase {
 public:
  using cTextureBase::cTextureBase;
};

class cRecordingVertexBuffer : public cVertexBufferBase {
 public:
  using cVertexBufferBase::cVertexBufferBase;
};

class cRecordingDevice final : public cDeviceBase {
 public:
  cRecordingDevice(const PresentParams& params, const DeviceCaps& caps) : cDeviceBase(params, caps) {
    // keepCalls is read only here, at creation. Changing it later does not affect this device; use
    // SetEnabled on its recorder for that.
    recorder_.SetEnabled(GetRecordingConfig().keepCalls);
    MakeBackBuffer();
    ResetState();
  }

  cRecorder* GetRecorder() override { return &recorder_; }

  Result TestCooperativeLevel() override { return GetRecordingConfig().cooperativeLevel; }

  Result Reset(const PresentParams& params) override {
    RecordingConfig& config = GetRecordingConfig();
    Result r = GFX_OK;
    // The counter is tested first, so a planned failure is used up even while the device is lost.
    // With resetFailures at 2 and the level not GFX_E_DEVICELOST, two calls fail and the third
    // succeeds. With the level at GFX_E_DEVICELOST every Reset fails until the test changes it.
    if (TakeFailure(config.resetFailures) || config.cooperativeLevel == GFX_E_DEVICELOST) {
      r = GFX_E_DEVICELOST;
    } else {
      // Reached only on success: after a failed Reset the old parameters, back buffer and bound
      // texture are all still in place.
      params_ = params;
      if (params_.windowed && params_.backBufferFormat == FMT_UNKNOWN) params_.backBufferFormat = config.desktop.format;
      MakeBackBuffer();
      ResetState();
      // bound_ belongs to this class and not to the base state, so ResetState cannot clear it.
      // Without this line, draws after a Reset would still be recorded with the earlier texture.
      bound_ = nullptr;
      config.cooperativeLevel = GFX_OK;
    }
    if (recorder_.Note(CALL_RESET)) {
      // Failed resets are recorded too, with the size the caller asked for.
      KeepCall(CALL_RESET, {r, params.windowed ? 1 : 0, params.backBufferWidth, params.backBufferHeight});
    }
    return r;
  }

  int64_t GetAvailableTextureMem() const override { return GetRecordingConfig().textureMemory; }

  Result BeginScene() override {
    const Result r = cDeviceBase::BeginScene();
    if (recorder_.Note(CALL_BEGINSCENE)) recorder_.Keep({CALL_BEGINSCENE});
    return r;
  }

  Result EndScene() override {
    const Result r = cDeviceBase::EndScene();
    if (recorder_.Note(CALL_ENDSCENE)) recorder_.Keep({CALL_ENDSCENE});
    return r;
  }

  Result Clear(unsigned flags, uint32_t colour, float, int) override {
    if (recorder_.Note(CALL_CLEAR)) {
      // The depth and stencil values are not kept. The object is the render target current at the
      // time of the call, which tells a test what was cleared.
      KeepCall(CALL_CLEAR, {int(flags), int(colour)}, state_.renderTarget.get());
    }
    return GFX_OK;
  }

  Result Present() override {
    RecordingConfig& config = GetRecordingConfig();
    Result r = GFX_OK;
    // A cooperative level other than GFX_OK wins over presentFailures and uses none of them up, so
    // the planned failures wait until the device is usable again.
    if (config.cooperativeLevel != GFX_OK) {
      r = GFX_E_DEVICELOST;
    } else if (TakeFailure(config.presentFailures)) {
      r = GFX_E_FAIL;
    }
    if (recorder_.Note(CALL_PRESENT)) {
      KeepCall(CALL_PRESENT, {r});
    }
    return r;
  }

  Result SetRenderTarget(int index, const std::shared_ptr<iSurface>& surface) override {
    const Result r = cDeviceBase::SetRenderTarget(index, surface);
    if (recorder_.Note(CALL_SETRENDERTARGET)) {
      // The target index is not kept; a[0] holds the result, so refused calls can be told from
      // accepted ones.
      KeepCall(CALL_SETRENDERTARGET, {r}, surface.get());
    }
    return r;
  }

  Result StretchRect(iSurface* source, const Rect* sourceRect, iSurface* dest, const Rect* destRect,
                     TextureFilter filter) override {
    auto* s = dynamic_cast<cSurfaceBase*>(source);
    auto* d = dynamic_cast<cSurfaceBase*>(dest);
    // The dynamic_cast gives null both for a null surface and for one that is not a cSurfaceBase,
    // so one test refuses both. The destination must also belong to a render target. Refused calls
    // return before Note and are not counted.
    if (s == nullptr || d == nullptr || !d->Owner()->IsRenderTarget()) return GFX_E_INVALIDCALL;
    if (!InRange(s, sourceRect) || !InRange(d, destRect)) return GFX_E_INVALIDCALL;
    if (recorder_.Note(CALL_STRETCHRECT)) {
      RecordedCall c{CALL_STRETCHRECT};
      c.object = source;
      c.object2 = dest;
      if (destRect != nullptr) c.rect = *destRect;
      c.a[0] = filter;
      // a[1] and a[2] tell whether a source and a destination rectangle were given. A null
      // destination leaves rect at its default, so a[2] is what marks a copy to the whole surface.
      c.a[1] = sourceRect != nullptr ? 1 : 0;
      c.a[2] = destRect != nullptr ? 1 : 0;
      recorder_.Keep(std::move(c));
    }
    return GFX_OK;
  }

  Result ColorFill(iSurface* surface, const Rect* rect, uint32_t colour) override {
    auto* s = dynamic_cast<cSurfaceBase*>(surface);
    if (s == nullptr || !InRange(s, rect)) return GFX_E_INVALIDCALL;
    if (recorder_.Note(CALL_COLORFILL)) {
      RecordedCall c{CALL_COLORFILL};
      c.object = surface;
      c.a[0] = int(colour);
      if (rect != nullptr) c.rect = *rect;
      recorder_.Keep(std::move(c));
    }
    return GFX_OK;
  }

  Result CreateTexture(int width, int height, int levels, unsigned usage, Format format, Pool pool,
                       std::shared_ptr<iTexture>* out) override {
    // Only single-level textures are made; levels of 0 or 1 both pass. This refusal leaves the
    // caller's pointer alone, while the later ones come after the reset and leave it empty.
    if (out == nullptr || levels > 1) return GFX_E_INVALIDCALL;
    out->reset();
    Result r = CheckTextureArgs(width, height, usage, format, pool);
    if (Failed(r)) return r;
    RecordingConfig& config = GetRecordingConfig();
    // Comes before the countdown, so render-target textures refused here use up none of
    // textureFailures.
    if ((usage & USAGE_RENDERTARGET) != 0 && config.renderTargetTexturesFail) return config.textureFailure;
    if (TakeFailure(config.textureFailures)) return config.textureFailure;
    SurfaceDesc desc;
    desc.format = format;
    desc.usage = usage;
    desc.pool = pool;
    desc.width = width;
    desc.height = height;
    auto texture = std::make_shared<cRecordingTexture>(desc);
    TrackTexture(texture);
    if (recorder_.Note(CALL_CREATETEXTURE)) {
      KeepCall(CALL_CREATETEXTURE, {width, height, format, pool, int(usage)}, texture.get());
    }
    *out = texture;
    return GFX_OK;
  }

  Result CreateVertexBuffer(int length, unsigned, uint32_t, Pool, std::shared_ptr<iVertexBuffer>* out) override {
    if (out == nullptr || length < 1) return GFX_E_INVALIDCALL;
    *out = std::make_shared<cRecordingVertexBuffer>(length);
    return GFX_OK;
  }

  Result SetRenderState(RenderState state, int value) override {
    // The base takes the state before the call is noted, and the record is made whatever it
    // answers: the log shows what was asked for, even if the base refused it. The result itself is
    // not recorded. The sampler, stage and transform setters work the same way.
    const Result r = cDeviceBase::SetRenderState(state, value);
    if (recorder_.Note(CALL_RENDERSTATE)) KeepCall(CALL_RENDERSTATE, {state, value});
    return r;
  }

  Result SetSamplerState(int sampler, SamplerState state, int value) override {
    const Result r = cDeviceBase::SetSamplerState(sampler, state, value);
    if (recorder_.Note(CALL_SAMPLERSTATE)) KeepCall(CALL_SAMPLERSTATE, {sampler, state, value});
    return r;
  }

  Result SetTextureStageState(int stage, TextureStageState state, int value) override {
    const Result r = cDeviceBase::SetTextureStageState(stage, state, value);
    if (recorder_.Note(CALL_STAGESTATE)) KeepCall(CALL_STAGESTATE, {stage, state, value});
    return r;
  }

  Result SetTransform(TransformType type, const Matrix& matrix) override {
    const Result r = cDeviceBase::SetTransform(type, matrix);
    if (recorder_.Note(CALL_TRANSFORM)) {
      RecordedCall c{CALL_TRANSFORM};
      c.a[0] = type;
      c.matrix = matrix;
      recorder_.Keep(std::move(c));
    }
    return r;
  }

  // This device reads nothing of the texture it has bound: a draw keeps
  // only its address, as every kept call names its objects. So it binds a
  // texture by its address alone, without owning it (GetTexture gives it
  // back as a pointer that holds no count), and a change of texture is one
  // store.
  Result SetTexture(int stage, const std::shared_ptr<iTexture>& texture) override {
    Result r = GFX_OK;
    // Stage 0 never reaches the base class; the draw methods take their texture from bound_. Other
    // stages go to the base as usual.
    if (stage == 0) {
      bound_ = texture.get();
    } else {
      r = cDeviceBase::SetTexture(stage, texture);
    }
    if (recorder_.Note(CALL_SETTEXTURE)) KeepCall(CALL_SETTEXTURE, {stage}, texture.get());
    return r;
  }

  std::shared_ptr<iTexture> GetTexture(int stage) const override {
    // The aliasing constructor with an empty owner makes a pointer whose use count is 0. Holding
    // it does not keep the texture alive, so something else must own the texture for as long as
    // the result is used.
    return stage == 0 ? std::shared_ptr<iTexture>(std::shared_ptr<iTexture>(), bound_) : nullptr;
  }

  Result SetStreamSource(int stream, const std::shared_ptr<iVertexBuffer>& buffer, int offset, int stride) override {
    const Result r = cDeviceBase::SetStreamSource(stream, buffer, offset, stride);
    if (recorder_.Note(CALL_STREAMSOURCE)) {
      KeepCall(CALL_STREAMSOURCE, {offset, stride}, buffer.get());
    }
    return r;
  }

  Result SetFVF(uint32_t fvf) override {
    const Result r = cDeviceBase::SetFVF(fvf);
    if (recorder_.Note(CALL_SETFVF)) {
      KeepCall(CALL_SETFVF, {int(fvf)});
    }
    return r;
  }

  Result DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) override {
    const cVertexBufferBase* vb = streamBuffer_;
    // Accepts only what the recorder can read back as whole Vertex records: an unlocked buffer, a
    // stride of exactly one Vertex, the matching FVF and a triangle list, inside a scene.
    if (!inScene_ || vb == nullptr || vb->IsLocked() || state_.streamStride != int(sizeof(Vertex)) ||
        state_.fvf != FVF_XYZ_DIFFUSE_TEX1 || type != PT_TRIANGLELIST || startVertex < 0 || primitiveCount < 1) {
      return GFX_E_INVALIDCALL;
    }
    // Offsets are worked out in 64 bits because the products of two ints could overflow. Two
    // triangles from start vertex 6 need vertices 6 to 11, so the draw passes only if the buffer
    // reaches the end of vertex 11, counted from the stream offset.
    const int64_t first = int64_t(state_.streamOffset) + int64_t(startVertex) * int64_t(sizeof(Vertex));
    const int64_t bytes = int64_t(primitiveCount) * 3 * int64_t(sizeof(Vertex));
    if (first + bytes > vb->cVertexBufferBase::GetLength()) return GFX_E_INVALIDCALL;
    if (recorder_.Note(CALL_DRAW)) KeepDraw(type, startVertex, primitiveCount, vb->Bytes() + first);
    return GFX_OK;
  }

  // Counted like every call; the indices are read only when the call is
  // kept (a long headless run reads none of them, and then keeps nothing
  // of the call's arguments past the checks).
  Result DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int vertexCount, int primitiveCount,
                              const uint32_t* indices) override {
    // The test comes before any checking because KeepIndexedDraw does its own checks and its own
    // count; doing either here as well would count the call twice.
    if (recorder_.IsEnabled()) return KeepIndexedDraw(type, baseVertex, vertexCount, primitiveCount, indices);
    int64_t first = 0;
    if (IndexedDrawSource(type, baseVertex, vertexCount, primitiveCount, indices, &first) == nullptr) {
      return GFX_E_INVALIDCALL;
    }
    recorder_.Note(CALL_DRAWINDEXED);
    return GFX_OK;
  }

  Result DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const Vertex* vertices) override {
    if (!inScene_ || vertices == nullptr || type != PT_TRIANGLELIST || primitiveCount < 1) return GFX_E_INVALIDCALL;
    // Done before Note and regardless of its answer, so the device's state does not depend on
    // whether calls are being kept.
    ClearStream();
    if (recorder_.Note(CALL_DRAWUP)) {
      RecordedCall c{CALL_DRAWUP};
      c.a[0] = type;
      c.a[1] = primitiveCount;
      c.object = bound_;
      // Copied because the array belongs to the caller and the record outlives the call. Two
      // triangles copy six vertices.
      c.vertices.assign(vertices, vertices + size_t(primitiveCount) * 3);
      recorder_.Keep(std::move(c));
    }
    return GFX_OK;
  }

  // Nothing is ever rendered, so there are no pixels to give back.
  Result ReadSurface(iSurface*, std::vector<uint32_t>*, int*, int*) override { return GFX_E_NOTAVAILABLE; }

 private:
  // The records of kept calls are built out of line: a long run keeps none,
  // and its state and draw calls then do no more than their own work.
  // KeepCall keeps a call of numbers and at most one object.
  [[gnu::noinline, gnu::cold]] void KeepCall(CallType type, std::initializer_list<int> args,
                                             const void* object = nullptr) {
    RecordedCall c{type};
    // RecordedCall::a has five places and nothing checks the length here, so pass at most five
    // numbers. CreateTexture already uses all five; places not given stay 0.
    std::copy(args.begin(), args.end(), c.a);
    c.object = object;
    recorder_.Keep(std::move(c));
  }

  [[gnu::noinline, gnu::cold]] void KeepDraw(PrimitiveType type, int startVertex, int primitiveCount,
                                             const uint8_t* from) {
    RecordedCall c{CALL_DRAW};
    c.a[0] = type;
    c.a[1] = startVertex;
    c.a[2] = primitiveCount;
    c.object = bound_;
    c.vertices.resize(size_t(primitiveCount) * 3);
    // The vertices are copied bytewise out of the buffer, so later writes to it do not change the
    // record.
    std::memcpy(c.vertices.data(), from, c.vertices.size() * sizeof(Vertex));
    recorder_.Keep(std::move(c));
  }

  // An indexed draw while calls are kept: checked and counted as any, and
  // kept only if all its indices are in range.
  [[gnu::noinline, gnu::cold]] Result KeepIndexedDraw(PrimitiveType type, int baseVertex, int vertexCount,
                                                      int primitiveCount, const uint32_t* indices) {
    int64_t first = 0;
    const cVertexBufferBase* vb = IndexedDrawSource(type, baseVertex, vertexCount, primitiveCount, indices, &first);
    if (vb == nullptr) return GFX_E_INVALIDCALL;
    // The answer is not needed, since this method is entered only while keeping is on.
    recorder_.Note(CALL_DRAWINDEXED);
    const uint8_t* bytes = vb->Bytes() + first;
    RecordedCall c{CALL_DRAWINDEXED};
    c.a[0] = type;
    c.a[1] = baseVertex;
    c.a[2] = primitiveCount;
    c.a[3] = vertexCount;
    c.object = bound_;
    const auto* from = reinterpret_cast<const Vertex*>(bytes);
    const size_t corners = size_t(primitiveCount) * 3;
    c.vertices.resize(corners);
    for (size_t k = 0; k < corners; ++k) {
      if (indices[k] >= uint32_t(vertexCount)) return GFX_E_INVALIDCALL;
      // Indices count from first, the byte offset IndexedDrawSource worked out. Each corner is
      // stored in full, so indices 0, 1, 2, 2, 1, 3 give six vertices with 1 and 2 stored twice,
      // and a test can read the triangles without the index array.
      std::memcpy(&c.vertices[k], from + indices[k], sizeof(Vertex));
    }
    recorder_.Keep(std::move(c));
    return GFX_OK;
  }

  // Null means the whole surface. Right and bottom are exclusive: on a 64x64 surface {0, 0, 64,
  // 64} passes, while {0, 0, 65, 64} and the empty {10, 10, 10, 20} are refused.
  static bool InRange(cSurfaceBase* s, const Rect* r) {
    if (r == nullptr) return true;
    const SurfaceDesc d = s->GetDesc();
    return r->left >= 0 && r->top >= 0 && r->left < r->right && r->top < r->bottom && r->right <= d.width &&
           r->bottom <= d.height;
  }

  void MakeBackBuffer() {
    SurfaceDesc desc;
    // CreateDevice and Reset already give a windowed device the desktop's format, so this fallback
    // mainly serves full-screen parameters without one.
    desc.format = params_.backBufferFormat == FMT_UNKNOWN ? FMT_X8R8G8B8 : params_.backBufferFormat;
    desc.usage = USAGE_RENDERTARGET;
    desc.pool = POOL_DEFAULT;
    desc.width = params_.backBufferWidth;
    desc.height = params_.backBufferHeight;
    backBuffer_ = std::make_shared<cRecordingTexture>(desc);
    backBuffer_->GetSurfaceLevel(0, &backBufferSurface_);
  }

  cRecorder recorder_;
  iTexture* bound_ = nullptr;  // stage 0's texture (see SetTexture)
};

class cRecordingGraphics : public iGraphics {
 public:
  Result CheckDeviceType(Format display, Format backBuffer, bool) override {
    const auto& pairs = GetRecordingConfig().deviceTypes;
    // A list set by the test replaces the built-in pairs instead of adding to them, so it must
    // name every pair that should pass.
    if (pairs.empty()) {
      const bool ok = (display == FMT_X8R8G8B8 && (backBuffer == FMT_A8R8G8B8 || backBuffer == FMT_X8R8G8B8)) ||
                      (display == FMT_R5G6B5 && backBuffer == FMT_R5G6B5);
      return ok ? GFX_OK : GFX_E_NOTAVAILABLE;
    }
    for (const auto& p : pairs) {
      if (p.first == display && p.second == backBuffer) return GFX_OK;
    }
    return GFX_E_NOTAVAILABLE;
  }

  Result GetAdapterDisplayMode(DisplayMode* out) override {
    const RecordingConfig& config = GetRecordingConfig();
    if (out == nullptr || config.displayModeFails) return GFX_E_FAIL;
    *out = config.desktop;
    return GFX_OK;
  }

  int GetAdapterModeCount(Format format) override {
    const auto& modes = GetRecordingConfig().modes;
    return int(std::count_if(modes.begin(), modes.end(), [format](const DisplayMode& m) { return m.format == format; }));
  }

  Result EnumAdapterModes(Format format, int index, DisplayMode* out) override {
    if (out == nullptr || index < 0) return GFX_E_INVALIDCALL;
    for (const auto& m : GetRecordingConfig().modes) {
      // The && keeps index from counting down on modes of another format. With TypicalModes, index
      // 0 of R5G6B5 passes over the 24 X8R8G8B8 modes and stops at the first R5G6B5 one. An index
      // past the last match ends in GFX_E_INVALIDCALL, which callers can take as the end of the
      // list.
      if (m.format == format && index-- == 0) {
        *out = m;
        return GFX_OK;
      }
    }
    return GFX_E_INVALIDCALL;
  }

  Result GetDeviceCaps(DeviceCaps* out) override {
    const RecordingConfig& config = GetRecordingConfig();
    if (out == nullptr || config.capsFail) return GFX_E_FAIL;
    *out = config.caps;
    return GFX_OK;
  }

  Result GetAdapterIdentifier(AdapterIdentifier* out) override {
    const RecordingConfig& config = GetRecordingConfig();
    if (out == nullptr || config.identifierFails) return GFX_E_FAIL;
    *out = config.identifier;
    return GFX_OK;
  }

  Result CreateDevice(iWindow*, uint32_t, PresentParams* params, std::unique_ptr<iDevice>* out) override {
    RecordingConfig& config = GetRecordingConfig();
    if (params == nullptr || out == nullptr) return GFX_E_INVALIDCALL;
    // Comes before the parameters are filled in, so a planned failure leaves the caller's
    // structure as it was.
    if (TakeFailure(config.createDeviceFailures)) return GFX_E_NOTAVAILABLE;
    if (params->windowed && params->backBufferFormat == FMT_UNKNOWN) params->backBufferFormat = config.desktop.format;
    // One missing side replaces both: 800x0 on the default desktop becomes 1024x768. The changes
    // are made in the caller's structure, which therefore shows what the device really got.
    if (params->backBufferWidth <= 0 || params->backBufferHeight <= 0) {
      params->backBufferWidth = config.desktop.width;
      params->backBufferHeight = config.desktop.height;
    }
    *out = std::make_unique<cRecordingDevice>(*params, config.caps);
    return GFX_OK;
  }
};

}  // namespace

std::unique_ptr<iGraphics> CreateRecordingGraphics() {
  // Null stands for a machine without graphics, so callers must test the result. createFails is
  // looked at only here; an adapter already made goes on working.
  if (GetRecordingConfig().createFails) return nullptr;
  return std::make_unique<cRecordingGraphics>();
}

}  // namespace plat
