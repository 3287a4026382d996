// The graphics device on OpenGL (2.1 with framebuffer objects, the
// compatibility profile Mesa and every desktop driver offer) through SDL2.
//
// Every surface, the back buffer included, is a texture with a framebuffer
// object, stored top row first; Present copies the back buffer into the
// window (scaled, and letterboxed in full screen). Drawing flips y in the
// vertex shader for that. The fixed texture-stage arithmetic of the program
// (modulate, select, disable; texture and diffuse arguments) and the alpha
// test are one small shader driven by uniforms.

#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/gfx/DeviceCommon.h"
#include "platform/gfx/Graphics.h"
#include "platform/system/Backend.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/Window.h"

namespace plat {
namespace {

// --- the GL context, shared by the device and every object it made ---

struct cGlContext {
  SDL_GLContext context = nullptr;
  std::shared_ptr<SDL_Window> window;
  bool alive = false;
  // The draw the device holds back in case the next one continues it (see
  // cGlDevice::DrawPrimitive): triangles from `waitingFirst` on, of the
  // vertex buffer `waitingFrom`, with the OpenGL state as it is now.
  GLint waitingFirst = 0;
  GLsizei waitingCount = 0;  // 0: none
  const void* waitingFrom = nullptr;
  // Bytes of CPU copies let go since the allocator last gave free pages
  // back (see TrimAfterReleases).
  size_t releasedBytes = 0;

  // Makes this context current and sends the waiting draw, so that whatever
  // the caller does with OpenGL next comes after it; false once it is gone.
  bool Use() {
    if (!UseKeepingDraw()) return false;
    SendWaitingDraw();
    return true;
  }
  // Current, the waiting draw still waiting: only for a draw that may join it.
  bool UseKeepingDraw() {
    if (!alive) return false;
    if (SDL_GL_GetCurrentContext() != context) SDL_GL_MakeCurrent(window.get(), context);
    return true;
  }
  void SendWaitingDraw() {
    if (waitingCount == 0) return;
    glDrawArrays(GL_TRIANGLES, waitingFirst, waitingCount);
    waitingCount = 0;
    waitingFrom = nullptr;
  }
  // Copies let go after upload (and the driver's, of textures deleted) are
  // mostly freed in the middle of the allocator's heaps, which keeps such
  // pages resident for reuse: the pictures would still be held twice as far
  // as the system can tell. Once enough has gone (a room's pictures, not one
  // glyph page), the free pages go back to the system.
  void TrimAfterReleases() {
    constexpr size_t kTrimAfter = size_t(8) << 20;
    if (releasedBytes < kTrimAfter) return;
    releasedBytes = 0;
    plat::ReturnFreedMemory();
  }
};

GLint GlFilter(int filter) { return filter == TEXF_LINEAR ? GL_LINEAR : GL_NEAREST; }

GLint GlAddress(int address) {
  switch (address) {
    case TADDRESS_WRAP:
      return GL_REPEAT;
    case TADDRESS_MIRROR:
      return GL_MIRRORED_REPEAT;
    default:
      return GL_CLAMP_TO_EDGE;
  }
}

GLenum GlBlend(int blend) {
  switch (blend) {
    case BLEND_ZERO:
      return GL_ZERO;
    case BLEND_ONE:
      return GL_ONE;
    case BLEND_SRCCOLOR:
      return GL_SRC_COLOR;
    case BLEND_INVSRCCOLOR:
      return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRCALPHA:
      return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DESTALPHA:
      return GL_DST_ALPHA;
    case BLEND_INVDESTALPHA:
      return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DESTCOLOR:
      return GL_DST_COLOR;
    case BLEND_INVDESTCOLOR:
      return GL_ONE_MINUS_DST_COLOR;
    default:
      return GL_ONE;
  }
}

class cGlTexture : public cTextureBase {
 public:
  // `window`: the surface is the window's own framebuffer (rows bottom up),
  // not a texture.
  cGlTexture(const SurfaceDesc& desc, std::shared_ptr<cGlContext> context, bool window = false)
      : cTextureBase(desc), context_(std::move(context)), window_(window) {
    if (window_ || !context_->Use()) return;
    // A texture may be made between two draws of a frame (a picture decoded
    // at its first use): the binding of unit 0, which the device's state
    // still names, is left as it was.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // A texture with pixels of its own gets its storage at the first bind,
    // made from those pixels in one go (or from the cleared level a texture
    // never written shows): making storage the driver clears, only to
    // overwrite it, costs as much again, and a picture loaded but not yet
    // shown costs the device nothing. A render target needs its storage now.
    if (!HasCpuPixels()) {
      GLenum internal, format, type;
      Layout(&internal, &format, &type);
      glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), desc.width, desc.height, 0, format, type, nullptr);
      stored_ = true;
      TakeDirty();
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  }

  ~cGlTexture() override {
    if (window_ || !context_->Use()) return;
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
    // The driver's copy goes back to the heap it shares with us, in the
    // middle of it as often as not: counted as a copy let go is, so that
    // the screen that follows a loading screen does not keep its pages.
    if (stored_) context_->releasedBytes += PixelBytes();
  }

  bool Valid() const { return texture_ != 0 || window_; }
  bool IsWindow() const { return window_; }

  // Binds to unit 0, sending changed pixels and sampler settings first.
  void Bind(int magFilter, int minFilter, int addressU, int addressV) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    Upload();
    const int wanted[4] = {magFilter, minFilter, addressU, addressV};
    if (std::memcmp(wanted, sampler_, sizeof(wanted)) != 0) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(magFilter));
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(minFilter));
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlAddress(addressU));
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlAddress(addressV));
      std::memcpy(sampler_, wanted, sizeof(wanted));
    }
  }

  // Whether Upload has pixels to send.
  bool NeedsUpload() const { return HasCpuPixels() && (IsDirty() || !stored_); }

  void Upload() {
    if (!HasCpuPixels() || (!TakeDirty() && stored_)) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    GLenum internal, format, type;
    Layout(&internal, &format, &type);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (stored_) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Desc().width, Desc().height, format, type, Pixels());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), Desc().width, Desc().height, 0, format, type, Pixels());
      stored_ = true;
    }
    // The driver has its own copy now: a picture nothing locks is not held
    // twice (OpenGL keeps its textures across everything, so the copy here
    // is never needed to make one again).
    if (ReleasePixels()) context_->releasedBytes += PixelBytes();
  }

  // The pixels back from the driver, for a lock after ReleasePixels. The
  // binding of unit 0 is left as it was.
  bool ReadBack(uint8_t* into) override {
    if (window_ || !stored_ || !context_->Use()) return false;
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture_);
    GLenum internal, format, type;
    Layout(&internal, &format, &type);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, type, into);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    return glGetError() == GL_NO_ERROR;
  }

  // The framebuffer object that draws into (or reads from) this texture.
  // Making it leaves the current bindings as they were.
  GLuint Framebuffer() {
    if (fbo_ == 0 && !window_) {
      Upload();
      GLint previous = 0;
      glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
      glGenFramebuffers(1, &fbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
      glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(previous));
    }
    return fbo_;
  }

 private:
  void Layout(GLenum* internal, GLenum* format, GLenum* type) const {
    switch (Desc().format) {
      case FMT_R5G6B5:
        *internal = GL_RGB;
        *format = GL_RGB;
        *type = GL_UNSIGNED_SHORT_5_6_5;
        break;
      case FMT_X8R8G8B8:
        *internal = GL_RGB8;  // alpha reads as 1
        *format = GL_BGRA;
        *type = GL_UNSIGNED_BYTE;
        break;
      default:
        *internal = GL_RGBA8;
        *format = GL_BGRA;
        *type = GL_UNSIGNED_BYTE;
        break;
    }
  }

  std::shared_ptr<cGlContext> context_;
  bool window_ = false;
  GLuint texture_ = 0;
  bool stored_ = false;  // the texture's storage is made
  GLuint fbo_ = 0;
  int sampler_[4] = {-1, -1, -1, -1};
};

class cGlVertexBuffer : public cVertexBufferBase {
 public:
  cGlVertexBuffer(int length, std::shared_ptr<cGlContext> context)
      : cVertexBufferBase(length), context_(std::move(context)) {
    if (!context_->Use()) return;
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, length, nullptr, GL_DYNAMIC_DRAW);
  }

  ~cGlVertexBuffer() override {
    if (context_->Use()) glDeleteBuffers(1, &buffer_);
  }

  // Binds the buffer, sending the bytes written since the last draw.
  void Bind() {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    int begin = 0, end = 0;
    TakeDirty(&begin, &end);
    if (end > begin) glBufferSubData(GL_ARRAY_BUFFER, begin, end - begin, Bytes() + begin);
  }

 private:
  std::shared_ptr<cGlContext> context_;
  GLuint buffer_ = 0;
};

const char* kVertexShader = R"(#version 120
attribute vec3 aPosition;
attribute vec4 aColour;
attribute vec2 aUV;
uniform mat4 uMatrix;
uniform vec2 uScale;
varying vec4 vColour;
varying vec2 vUV;
void main() {
  vec4 p = uMatrix * vec4(aPosition, 1.0);
  // Halved when the viewport is twice the target (see BindTarget); y also
  // turned for surfaces stored top row first.
  p.xy *= uScale;
  gl_Position = p;
  vColour = aColour;
  vUV = aUV;
}
)";

// The texture-stage and alpha-test states that shape the fragment shader.
// Each combination in use gets a program of its own with the arithmetic
// written out: a shader that chose at run time costs a software rasteriser
// about as much again as the drawing itself.
struct ShaderKey {
  int colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2, alphaFunc;
  bool texture;

  uint64_t Pack() const {
    uint64_t k = texture ? 1 : 0;
    for (int v : {colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2, alphaFunc}) k = k * 64 + uint64_t(v & 63);
    return k;
  }
};

std::string FragmentSource(const ShaderKey& key) {
  const auto arg = [](int a) { return std::string(a == TA_TEXTURE ? "t" : "vColour"); };
  const auto op = [&arg](int o, int a1, int a2, const char* part) {
    if (o == TOP_SELECTARG1) return arg(a1) + part;
    if (o == TOP_SELECTARG2) return arg(a2) + part;
    return arg(a1) + part + " * " + arg(a2) + part;
  };
  std::string src = "#version 120\nuniform sampler2D uTexture;\nuniform float uAlphaRef;\n"
                    "varying vec4 vColour;\nvarying vec2 vUV;\nvoid main() {\n";
  src += key.texture ? "  vec4 t = texture2D(uTexture, vUV);\n" : "  vec4 t = vec4(1.0);\n";
  src += "  vec4 c = vColour;\n";
  if (key.colourOp != TOP_DISABLE) {  // a disabled stage passes the diffuse colour and alpha on
    src += "  c.rgb = " + op(key.colourOp, key.colourArg1, key.colourArg2, ".rgb") + ";\n";
    if (key.alphaOp != TOP_DISABLE) src += "  c.a = " + op(key.alphaOp, key.alphaArg1, key.alphaArg2, ".a") + ";\n";
  }
  static const char* const tests[] = {"", "false", "a < uAlphaRef", "a == uAlphaRef", "a <= uAlphaRef",
                                      "a > uAlphaRef", "a != uAlphaRef", "a >= uAlphaRef"};
  if (key.alphaFunc >= CMP_NEVER && key.alphaFunc < CMP_ALWAYS) {
    src += std::string("  float a = floor(c.a * 255.0 + 0.5);\n  if (!(") + tests[key.alphaFunc] + ")) discard;\n";
  }
  src += "  gl_FragColor = c;\n}\n";
  return src;
}

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    std::fprintf(stderr, "GL shader: %s\n", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

enum Dirty : unsigned {
  DIRTY_MATRIX = 1,
  DIRTY_BLEND = 2,
  DIRTY_STAGE = 4,
  DIRTY_TEXTURE = 8,
  DIRTY_TARGET = 16,
  DIRTY_ALL = 31,
};

constexpr int kAttribPosition = 0, kAttribColour = 1, kAttribUV = 2;

class cGlDevice : public cDeviceBase {
 public:
  cGlDevice(const PresentParams& params, const DeviceCaps& caps, std::shared_ptr<cGlContext> context, iWindow* window)
      : cDeviceBase(params, caps), context_(std::move(context)), window_(window) {}

  ~cGlDevice() override {
    if (context_->Use()) {
      state_.SetDefaults();
      backBufferSurface_.reset();
      backBuffer_.reset();
      for (auto& [key, program] : programs_) glDeleteProgram(program.id);
      if (vertexShader_ != 0) glDeleteShader(vertexShader_);
    }
    context_->alive = false;
    SDL_GL_MakeCurrent(context_->window.get(), nullptr);
    SDL_GL_DeleteContext(context_->context);
  }

  bool Init() {
    context_->Use();
    vertexShader_ = Compile(GL_VERTEX_SHADER, kVertexShader);
    if (vertexShader_ == 0) return false;
    glEnableVertexAttribArray(kAttribPosition);
    glEnableVertexAttribArray(kAttribColour);
    glEnableVertexAttribArray(kAttribUV);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport_);
    if (UseProgram(CurrentKey()) == nullptr) return false;
    return ApplyPresentParams(params_, true);
  }

  Result TestCooperativeLevel() override {
    // OpenGL keeps its objects across everything; a full-screen window that
    // is minimised counts as lost, as it would be elsewhere, and can be
    // reset once it is back.
    const bool minimised = (SDL_GetWindowFlags(context_->window.get()) & SDL_WINDOW_MINIMIZED) != 0;
    if (!params_.windowed && minimised) lost_ = true;
    if (!lost_) return GFX_OK;
    return minimised ? GFX_E_DEVICELOST : GFX_E_DEVICENOTRESET;
  }

  Result Reset(const PresentParams& params) override {
    if (!context_->Use()) return GFX_E_FAIL;
    if (lost_ && (SDL_GetWindowFlags(context_->window.get()) & SDL_WINDOW_MINIMIZED) != 0) return GFX_E_DEVICELOST;
    const bool wasWindowed = params_.windowed;
    PresentParams p = params;
    if (!ApplyPresentParams(p, false)) return GFX_E_FAIL;
    lost_ = false;
    if (wasWindowed != p.windowed) {
      // The platform tells the window about the display after a switch
      // between windowed and full screen; the program expects that message.
      int w = 0, h = 0;
      SDL_DisplayMode mode;
      if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
      }
      WindowMessage m;
      m.type = MSG_DISPLAYCHANGE;
      m.window = window_;
      m.x = w;
      m.y = h;
      GetWindowSystem().PostMessage(m);
    }
    return GFX_OK;
  }

  int64_t GetAvailableTextureMem() const override { return 512ll * 1024 * 1024; }

  Result Clear(unsigned flags, uint32_t colour, float, int) override {
    if (!context_->Use()) return GFX_E_FAIL;
    if ((flags & CLEAR_TARGET) == 0) return GFX_OK;
    BindTarget();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f,
                 (colour >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return GFX_OK;
  }

  Result Present() override {
    if (!context_->Use()) return GFX_E_FAIL;
    if (TestCooperativeLevel() != GFX_OK) return GFX_E_DEVICELOST;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(context_->window.get(), &dw, &dh);
    const int bw = params_.backBufferWidth, bh = params_.backBufferHeight;
    Rect into{0, 0, dw, dh};
    if (!params_.windowed && bw > 0 && bh > 0) {
      // Full screen keeps the back buffer's shape, centred.
      const double scale = std::min(double(dw) / bw, double(dh) / bh);
      const int w = int(bw * scale + 0.5), h = int(bh * scale + 0.5);
      into = {(dw - w) / 2, (dh - h) / 2, (dw - w) / 2 + w, (dh - h) / 2 + h};
    }
    if (!Gl(backBuffer_.get())->IsWindow()) {
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glDisable(GL_SCISSOR_TEST);
      if (into != Rect{0, 0, dw, dh}) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
      }
      glBindFramebuffer(GL_READ_FRAMEBUFFER, Gl(backBuffer_.get())->Framebuffer());
      // The window's rows run bottom up.
      glBlitFramebuffer(0, 0, bw, bh, into.left, dh - into.top, into.right, dh - into.bottom, GL_COLOR_BUFFER_BIT,
                        (into.Width() == bw && into.Height() == bh) ? GL_NEAREST : GL_LINEAR);
    }
    SDL_GL_SwapWindow(context_->window.get());
    dirty_ |= DIRTY_TARGET | DIRTY_TEXTURE;
    if (window_ != nullptr) window_->SetPresentMapping(into, bw, bh);
    // The window may have changed size since the back buffer was made.
    if (WantDirect() != Gl(backBuffer_.get())->IsWindow()) MakeBackBuffer(WantDirect());
    context_->TrimAfterReleases();
    return GFX_OK;
  }

  Result SetRenderTarget(int index, const std::shared_ptr<iSurface>& surface) override {
    const Result r = cDeviceBase::SetRenderTarget(index, surface);
    dirty_ |= DIRTY_TARGET;
    return r;
  }

  Result StretchRect(iSurface* source, const Rect* sourceRect, iSurface* dest, const Rect* destRect,
                     TextureFilter filter) override {
    auto* s = dynamic_cast<cSurfaceBase*>(source);
    auto* d = dynamic_cast<cSurfaceBase*>(dest);
    if (s == nullptr || d == nullptr || !d->Owner()->IsRenderTarget() || !context_->Use()) return GFX_E_INVALIDCALL;
    const Rect sr = sourceRect != nullptr ? *sourceRect : Whole(s);
    const Rect dr = destRect != nullptr ? *destRect : Whole(d);
    if (!Inside(sr, s) || !Inside(dr, d)) return GFX_E_INVALIDCALL;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Gl(s->Owner())->Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Gl(d->Owner())->Framebuffer());
    int sy0, sy1, dy0, dy1;
    GlRows(s->Owner(), sr, &sy0, &sy1);
    GlRows(d->Owner(), dr, &dy0, &dy1);
    glBlitFramebuffer(sr.left, sy0, sr.right, sy1, dr.left, dy0, dr.right, dy1, GL_COLOR_BUFFER_BIT,
                      filter == TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    dirty_ |= DIRTY_TARGET | DIRTY_TEXTURE;
    return GFX_OK;
  }

  Result ColorFill(iSurface* surface, const Rect* rect, uint32_t colour) override {
    auto* s = dynamic_cast<cSurfaceBase*>(surface);
    if (s == nullptr || !context_->Use()) return GFX_E_INVALIDCALL;
    const Rect r = rect != nullptr ? *rect : Whole(s);
    if (!Inside(r, s)) return GFX_E_INVALIDCALL;
    cGlTexture* t = Gl(s->Owner());
    if (!t->IsRenderTarget()) {
      // A texture with pixels here: fill them.
      LockedRect locked;
      if (Failed(t->LockRect(0, &locked, &r, LOCK_NONE))) return GFX_E_INVALIDCALL;
      const int bpp = BytesPerPixel(t->Desc().format);
      for (int y = 0; y < r.Height(); ++y) {
        for (int x = 0; x < r.Width(); ++x) {
          WriteArgb(t->Desc().format, static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * bpp, colour);
        }
      }
      return t->UnlockRect(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t->Framebuffer());
    glViewport(0, 0, t->Desc().width, t->Desc().height);
    glEnable(GL_SCISSOR_TEST);
    int y0, y1;
    GlRows(t, r, &y0, &y1);
    glScissor(r.left, std::min(y0, y1), r.Width(), r.Height());
    glClearColor(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f,
                 (colour >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    dirty_ |= DIRTY_TARGET | DIRTY_TEXTURE;
    return GFX_OK;
  }

  Result CreateTexture(int width, int height, int levels, unsigned usage, Format format, Pool pool,
                       std::shared_ptr<iTexture>* out) override {
    if (out == nullptr || levels > 1) return GFX_E_INVALIDCALL;
    out->reset();
    const Result r = CheckTextureArgs(width, height, usage, format, pool);
    if (Failed(r)) return r;
    if (!context_->Use()) return GFX_E_FAIL;
    SurfaceDesc desc;
    desc.format = format;
    desc.usage = usage;
    desc.pool = pool;
    desc.width = width;
    desc.height = height;
    while (glGetError() != GL_NO_ERROR) {
    }
    auto texture = std::make_shared<cGlTexture>(desc, context_);
    if (!texture->Valid() || glGetError() == GL_OUT_OF_MEMORY) return GFX_E_OUTOFVIDEOMEMORY;
    TrackTexture(texture);
    *out = texture;
    dirty_ |= DIRTY_TEXTURE;  // making it bound it
    return GFX_OK;
  }

  Result CreateVertexBuffer(int length, unsigned, uint32_t, Pool, std::shared_ptr<iVertexBuffer>* out) override {
    if (out == nullptr || length < 1) return GFX_E_INVALIDCALL;
    if (!context_->Use()) return GFX_E_FAIL;
    *out = std::make_shared<cGlVertexBuffer>(length, context_);
    return GFX_OK;
  }

  Result SetRenderState(RenderState state, int value) override {
    if (state >= 0 && state < RS_COUNT && state_.render[size_t(state)] == value) return GFX_OK;
    const Result r = cDeviceBase::SetRenderState(state, value);
    dirty_ |= (state == RS_ALPHATESTENABLE || state == RS_ALPHAREF || state == RS_ALPHAFUNC) ? DIRTY_STAGE : DIRTY_BLEND;
    return r;
  }

  Result SetSamplerState(int sampler, SamplerState state, int value) override {
    const Result r = cDeviceBase::SetSamplerState(sampler, state, value);
    dirty_ |= DIRTY_TEXTURE;
    return r;
  }

  Result SetTextureStageState(int stage, TextureStageState state, int value) override {
    const Result r = cDeviceBase::SetTextureStageState(stage, state, value);
    dirty_ |= DIRTY_STAGE;
    return r;
  }

  Result SetTransform(TransformType type, const Matrix& matrix) override {
    const Result r = cDeviceBase::SetTransform(type, matrix);
    dirty_ |= DIRTY_MATRIX;
    return r;
  }

  Result SetTexture(int stage, const std::shared_ptr<iTexture>& texture) override {
    if (stage == 0 && texture == state_.texture) return GFX_OK;
    const Result r = cDeviceBase::SetTexture(stage, texture);
    NoteBindings();
    dirty_ |= DIRTY_TEXTURE | DIRTY_STAGE;
    return r;
  }

  Result SetStreamSource(int stream, const std::shared_ptr<iVertexBuffer>& buffer, int offset, int stride) override {
    const Result r = cDeviceBase::SetStreamSource(stream, buffer, offset, stride);
    NoteBindings();
    pointersFrom_ = nullptr;
    return r;
  }

  Result DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) override {
    cGlVertexBuffer* vb = boundBuffer_;
    if (!inScene_ || vb == nullptr || vb->IsLocked() || state_.streamStride != int(sizeof(Vertex)) ||
        state_.fvf != FVF_XYZ_DIFFUSE_TEX1 || type != PT_TRIANGLELIST || startVertex < 0 || primitiveCount < 1) {
      return GFX_E_INVALIDCALL;
    }
    const int64_t end = int64_t(state_.streamOffset) + (int64_t(startVertex) + int64_t(primitiveCount) * 3) * 24;
    if (end > vb->GetLength() || !context_->UseKeepingDraw()) return GFX_E_INVALIDCALL;
    // A draw that takes up where the waiting one ends, with nothing changed
    // in between (no state, no vertex bytes, no pixels of the bound
    // texture), joins it: a run of quads drawn one call each reaches the
    // driver as one draw. Anything else that touches OpenGL sends the
    // waiting draw first (cGlContext::Use).
    cGlContext& gl = *context_;
    const GLint first = startVertex;
    const GLsizei count = primitiveCount * 3;
    if (gl.waitingCount > 0 && dirty_ == 0 && gl.waitingFrom == vb && pointersFrom_ == vb &&
        int64_t(first) == int64_t(gl.waitingFirst) + gl.waitingCount && !vb->IsDirty() && !BoundTextureNeedsUpload()) {
      gl.waitingCount += count;
      return GFX_OK;
    }
    gl.SendWaitingDraw();
    Apply();
    vb->Bind();
    if (pointersFrom_ != vb) {
      SetPointers(reinterpret_cast<const uint8_t*>(intptr_t(state_.streamOffset)));
      pointersFrom_ = vb;
    }
    gl.waitingFirst = first;
    gl.waitingCount = count;
    gl.waitingFrom = vb;
    return GFX_OK;
  }

  // The indices stay in memory (no element buffer is ever bound); the
  // attribute pointers are moved to the grid's first vertex, so the next
  // plain draw sets them again.
  Result DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int vertexCount, int primitiveCount,
                              const uint32_t* indices) override {
    int64_t first = 0;
    auto* vb = dynamic_cast<cGlVertexBuffer*>(
        IndexedDrawSource(type, baseVertex, vertexCount, primitiveCount, indices, &first));
    if (vb == nullptr) return GFX_E_INVALIDCALL;
    const GLsizei count = primitiveCount * 3;
    // OpenGL reads whatever lies past the buffer for an index out of range.
    uint32_t highest = 0;
    for (GLsizei k = 0; k < count; ++k) highest = std::max(highest, indices[k]);
    if (highest >= uint32_t(vertexCount)) return GFX_E_INVALIDCALL;
    if (!context_->Use()) return GFX_E_INVALIDCALL;
    Apply();
    vb->Bind();
    SetPointers(reinterpret_cast<const uint8_t*>(intptr_t(first)));
    pointersFrom_ = nullptr;
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, indices);
    return GFX_OK;
  }

  Result EndScene() override {
    context_->Use();  // the scene's last draw goes now
    return cDeviceBase::EndScene();
  }

  Result DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const Vertex* vertices) override {
    if (!inScene_ || vertices == nullptr || type != PT_TRIANGLELIST || primitiveCount < 1) return GFX_E_INVALIDCALL;
    if (!context_->Use()) return GFX_E_FAIL;
    ClearStream();
    NoteBindings();
    Apply();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    SetPointers(reinterpret_cast<const uint8_t*>(vertices));
    pointersFrom_ = nullptr;
    glDrawArrays(GL_TRIANGLES, 0, primitiveCount * 3);
    return GFX_OK;
  }

  Result ReadSurface(iSurface* surface, std::vector<uint32_t>* pixels, int* width, int* height) override {
    auto* s = dynamic_cast<cSurfaceBase*>(surface);
    if (s == nullptr || pixels == nullptr || !context_->Use()) return GFX_E_INVALIDCALL;
    const SurfaceDesc d = s->GetDesc();
    pixels->assign(size_t(d.width) * size_t(d.height), 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Gl(s->Owner())->Framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, d.width, d.height, GL_BGRA, GL_UNSIGNED_BYTE, pixels->data());
    if (Gl(s->Owner())->IsWindow()) {
      for (int y = 0; y < d.height / 2; ++y) {
        std::swap_ranges(pixels->begin() + ptrdiff_t(y) * d.width, pixels->begin() + ptrdiff_t(y + 1) * d.width,
                         pixels->begin() + ptrdiff_t(d.height - 1 - y) * d.width);
      }
    }
    if (d.format == FMT_X8R8G8B8 || d.format == FMT_R5G6B5) {
      for (uint32_t& p : *pixels) p |= 0xFF000000u;
    }
    if (width != nullptr) *width = d.width;
    if (height != nullptr) *height = d.height;
    dirty_ |= DIRTY_TARGET | DIRTY_TEXTURE;
    return GFX_OK;
  }

 private:
  static cGlTexture* Gl(cTextureBase* t) { return static_cast<cGlTexture*>(t); }
  static Rect Whole(cSurfaceBase* s) { return {0, 0, s->GetDesc().width, s->GetDesc().height}; }
  static bool Inside(const Rect& r, cSurfaceBase* s) {
    const SurfaceDesc d = s->GetDesc();
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= d.width &&
           r.bottom <= d.height;
  }

  bool ApplyPresentParams(PresentParams& p, bool first) {
    SDL_Window* window = context_->window.get();
    if (p.windowed && p.backBufferFormat == FMT_UNKNOWN) p.backBufferFormat = FMT_X8R8G8B8;
    if (p.backBufferWidth <= 0 || p.backBufferHeight <= 0) SDL_GL_GetDrawableSize(window, &p.backBufferWidth, &p.backBufferHeight);
    const bool fullscreenNow = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (first || fullscreenNow == p.windowed) {
      // Full screen covers the desktop at its own resolution; Present scales
      // the back buffer into it.
      SDL_SetWindowFullscreen(window, p.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_GL_SetSwapInterval(p.presentationInterval == PRESENT_INTERVAL_IMMEDIATE ? 0 : 1);

    state_.SetDefaults();
    NoteBindings();
    params_ = p;
    if (!MakeBackBuffer(WantDirect())) return false;
    ResetState();
    NoteBindings();
    dirty_ = DIRTY_ALL;
    pointersFrom_ = nullptr;
    return true;
  }

  // Whether frames can be drawn straight into the window: a window whose
  // drawable has the back buffer's size. Otherwise the back buffer is a
  // texture that Present scales into the window.
  bool WantDirect() const {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(context_->window.get(), &dw, &dh);
    return params_.windowed && dw == params_.backBufferWidth && dh == params_.backBufferHeight;
  }

  bool MakeBackBuffer(bool direct) {
    const bool wasTarget = state_.renderTarget != nullptr && state_.renderTarget == backBufferSurface_;
    backBufferSurface_.reset();
    backBuffer_.reset();
    SurfaceDesc desc;
    desc.format = params_.backBufferFormat == FMT_R5G6B5 ? FMT_R5G6B5 : FMT_X8R8G8B8;
    desc.usage = USAGE_RENDERTARGET;
    desc.pool = POOL_DEFAULT;
    desc.width = params_.backBufferWidth;
    desc.height = params_.backBufferHeight;
    auto back = std::make_shared<cGlTexture>(desc, context_, direct);
    if (!back->Valid()) return false;
    backBuffer_ = back;
    backBuffer_->GetSurfaceLevel(0, &backBufferSurface_);
    if (wasTarget) state_.renderTarget = backBufferSurface_;
    dirty_ |= DIRTY_TARGET;
    return true;
  }

  // A rectangle of a surface in the framebuffer's own rows: the window's
  // run bottom up.
  static void GlRows(cTextureBase* t, const Rect& r, int* y0, int* y1) {
    if (static_cast<cGlTexture*>(t)->IsWindow()) {
      *y0 = t->Desc().height - r.top;
      *y1 = t->Desc().height - r.bottom;
    } else {
      *y0 = r.top;
      *y1 = r.bottom;
    }
  }

  void SetPointers(const uint8_t* base) {
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, 24, base);
    glVertexAttribPointer(kAttribColour, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 24, base + 12);
    glVertexAttribPointer(kAttribUV, 2, GL_FLOAT, GL_FALSE, 24, base + 16);
  }

  void BindTarget() {
    auto* s = static_cast<cSurfaceBase*>(state_.renderTarget.get());
    cGlTexture* t = Gl(s->Owner());
    glBindFramebuffer(GL_FRAMEBUFFER, t->Framebuffer());
    // A viewport twice the target's size, about the same centre, with the
    // positions halved in the vertex shader, puts every pixel where the
    // target's own viewport would (both factors are powers of two, so the
    // arithmetic is exact), while a triangle reaching up to half the target
    // past its edges needs no clipping: OpenGL writes no pixel outside the
    // target, and clipping is most of what a software rasteriser spends on
    // a sprite partly off the screen. Odd sizes have no whole-pixel centre
    // for it and keep the plain viewport.
    const int w = t->Desc().width, h = t->Desc().height;
    const float flip = t->IsWindow() ? 1.0f : -1.0f;
    if (w % 2 == 0 && h % 2 == 0 && 2 * w <= maxViewport_[0] && 2 * h <= maxViewport_[1]) {
      glViewport(-w / 2, -h / 2, 2 * w, 2 * h);
      scale_[0] = 0.5f;
      scale_[1] = 0.5f * flip;
    } else {
      glViewport(0, 0, w, h);
      scale_[0] = 1.0f;
      scale_[1] = flip;
    }
  }

  struct Program {
    GLuint id = 0;
    GLint uMatrix = -1, uScale = -1, uAlphaRef = -1;
    uint64_t matrixVersion = 0;
    float scale[2] = {0, 0};
    int alphaRef = -1;
  };

  ShaderKey CurrentKey() const {
    const auto& s = state_.stage0;
    const int func = state_.render[RS_ALPHATESTENABLE] != 0 ? state_.render[RS_ALPHAFUNC] : 0;
    return {s[TSS_COLOROP], s[TSS_COLORARG1], s[TSS_COLORARG2], s[TSS_ALPHAOP], s[TSS_ALPHAARG1], s[TSS_ALPHAARG2],
            func, state_.texture != nullptr};
  }

  // Makes the program for `key` current, building it on first use.
  Program* UseProgram(const ShaderKey& key) {
    const uint64_t packed = key.Pack();
    auto it = programs_.find(packed);
    if (it == programs_.end()) {
      Program program;
      const GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentSource(key).c_str());
      if (fs == 0) return nullptr;
      program.id = glCreateProgram();
      glAttachShader(program.id, vertexShader_);
      glAttachShader(program.id, fs);
      glBindAttribLocation(program.id, kAttribPosition, "aPosition");
      glBindAttribLocation(program.id, kAttribColour, "aColour");
      glBindAttribLocation(program.id, kAttribUV, "aUV");
      glLinkProgram(program.id);
      glDetachShader(program.id, fs);
      glDeleteShader(fs);
      GLint ok = 0;
      glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
      if (ok == 0) {
        glDeleteProgram(program.id);
        return nullptr;
      }
      glUseProgram(program.id);
      program.uMatrix = glGetUniformLocation(program.id, "uMatrix");
      program.uScale = glGetUniformLocation(program.id, "uScale");
      program.uAlphaRef = glGetUniformLocation(program.id, "uAlphaRef");
      glUniform1i(glGetUniformLocation(program.id, "uTexture"), 0);
      it = programs_.emplace(packed, program).first;
      currentProgram_ = nullptr;
    }
    if (currentProgram_ != &it->second) {
      glUseProgram(it->second.id);
      currentProgram_ = &it->second;
    }
    return currentProgram_;
  }

  bool BoundTextureNeedsUpload() const {
    return boundTexture_ != nullptr && boundTexture_->NeedsUpload();
  }

  // Sends the states changed since the last draw.
  void Apply() {
    if (dirty_ == 0) {
      // Pixels written into the bound texture since the last draw.
      if (boundTexture_ != nullptr) boundTexture_->Upload();
      return;
    }
    if ((dirty_ & DIRTY_TARGET) != 0) {
      BindTarget();  // may have sent a texture's pixels, binding that texture
      dirty_ |= DIRTY_TEXTURE;
    }
    if ((dirty_ & DIRTY_MATRIX) != 0) {
      Matrix wv;
      MatrixMultiply(&wv, &state_.transforms[TS_WORLD], &state_.transforms[TS_VIEW]);
      MatrixMultiply(&matrix_, &wv, &state_.transforms[TS_PROJECTION]);
      ++matrixVersion_;
    }
    if ((dirty_ & DIRTY_BLEND) != 0) {
      if (state_.render[RS_ALPHABLENDENABLE] != 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GlBlend(state_.render[RS_SRCBLEND]), GlBlend(state_.render[RS_DESTBLEND]));
      } else {
        glDisable(GL_BLEND);
      }
    }
    cGlTexture* texture = boundTexture_;
    if ((dirty_ & DIRTY_TEXTURE) != 0) {
      if (texture != nullptr) {
        texture->Bind(state_.sampler[SAMP_MAGFILTER], state_.sampler[SAMP_MINFILTER], state_.sampler[SAMP_ADDRESSU],
                      state_.sampler[SAMP_ADDRESSV]);
      } else {
        glBindTexture(GL_TEXTURE_2D, 0);
      }
    } else if (texture != nullptr) {
      // Still bound, but written since the last draw: other states changed
      // too, and the pixels are sent all the same.
      texture->Upload();
    }
    if ((dirty_ & DIRTY_STAGE) != 0) UseProgram(CurrentKey());
    if (Program* p = currentProgram_) {
      if (p->matrixVersion != matrixVersion_) {
        // Row-major rows read as columns: exactly the transpose GLSL needs
        // for matrix * column vector.
        glUniformMatrix4fv(p->uMatrix, 1, GL_FALSE, matrix_.Values().data());
        p->matrixVersion = matrixVersion_;
      }
      if (p->scale[0] != scale_[0] || p->scale[1] != scale_[1]) {
        glUniform2f(p->uScale, scale_[0], scale_[1]);
        p->scale[0] = scale_[0];
        p->scale[1] = scale_[1];
      }
      if (p->alphaRef != state_.render[RS_ALPHAREF]) {
        glUniform1f(p->uAlphaRef, float(state_.render[RS_ALPHAREF]));
        p->alphaRef = state_.render[RS_ALPHAREF];
      }
    }
    dirty_ = 0;
  }

  std::shared_ptr<cGlContext> context_;
  iWindow* window_;
  GLuint vertexShader_ = 0;
  std::unordered_map<uint64_t, Program> programs_;
  Program* currentProgram_ = nullptr;
  Matrix matrix_;
  uint64_t matrixVersion_ = 1;
  float scale_[2] = {1.0f, -1.0f};
  GLint maxViewport_[2] = {0, 0};  // read once the context is current
  unsigned dirty_ = DIRTY_ALL;
  const void* pointersFrom_ = nullptr;
  bool lost_ = false;
  // The bound texture and stream as this device's own classes, found when
  // they are bound rather than at every draw (null: none, or not ours).
  cGlTexture* boundTexture_ = nullptr;
  cGlVertexBuffer* boundBuffer_ = nullptr;

  void NoteBindings() {
    boundTexture_ = static_cast<cGlTexture*>(dynamic_cast<cTextureBase*>(state_.texture.get()));
    boundBuffer_ = dynamic_cast<cGlVertexBuffer*>(state_.stream.get());
  }
};

Format FormatOf(Uint32 sdlFormat) {
  return SDL_BITSPERPIXEL(sdlFormat) == 16 ? FMT_R5G6B5 : FMT_X8R8G8B8;
}

class cGlGraphics : public iGraphics {
 public:
  cGlGraphics() : ready_(InitSdlVideo()) {}
  bool Ready() const { return ready_; }

  Result CheckDeviceType(Format display, Format backBuffer, bool) override {
    const bool ok = (display == FMT_X8R8G8B8 && (backBuffer == FMT_A8R8G8B8 || backBuffer == FMT_X8R8G8B8)) ||
                    (display == FMT_R5G6B5 && backBuffer == FMT_R5G6B5);
    return ok ? GFX_OK : GFX_E_NOTAVAILABLE;
  }

  Result GetAdapterDisplayMode(DisplayMode* out) override {
    SDL_DisplayMode mode;
    if (out == nullptr || SDL_GetDesktopDisplayMode(0, &mode) != 0) return GFX_E_FAIL;
    *out = {mode.w, mode.h, mode.refresh_rate, FormatOf(mode.format)};
    return GFX_OK;
  }

  // Every mode of the display is offered in both formats: OpenGL draws
  // either into any mode.
  int GetAdapterModeCount(Format format) override {
    if (format != FMT_X8R8G8B8 && format != FMT_R5G6B5) return 0;
    return std::max(0, SDL_GetNumDisplayModes(0));
  }

  Result EnumAdapterModes(Format format, int index, DisplayMode* out) override {
    SDL_DisplayMode mode;
    if (out == nullptr || index < 0 || index >= GetAdapterModeCount(format) || SDL_GetDisplayMode(0, index, &mode) != 0) {
      return GFX_E_INVALIDCALL;
    }
    *out = {mode.w, mode.h, mode.refresh_rate, format};
    return GFX_OK;
  }

  Result GetDeviceCaps(DeviceCaps* out) override {
    if (out == nullptr) return GFX_E_INVALIDCALL;
    *out = Caps();
    return GFX_OK;
  }

  Result GetAdapterIdentifier(AdapterIdentifier* out) override {
    if (out == nullptr) return GFX_E_INVALIDCALL;
    const char* driver = SDL_GetCurrentVideoDriver();
    out->driver = std::string("OpenGL on ") + (driver != nullptr ? driver : "SDL");
    out->description = Renderer().empty() ? "OpenGL" : Renderer();
    out->deviceName = "display 0";
    return GFX_OK;
  }

  Result CreateDevice(iWindow* focusWindow, uint32_t, PresentParams* params, std::unique_ptr<iDevice>* out) override {
    if (params == nullptr || out == nullptr) return GFX_E_INVALIDCALL;
    iWindow* window = params->deviceWindow != nullptr ? params->deviceWindow : focusWindow;
    auto context = std::make_shared<cGlContext>();
    context->window = GetSdlWindow(window);
    if (!context->window) return GFX_E_INVALIDCALL;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    context->context = SDL_GL_CreateContext(context->window.get());
    if (context->context == nullptr) {
      std::fprintf(stderr, "GL context: %s\n", SDL_GetError());
      return GFX_E_NOTAVAILABLE;
    }
    context->alive = true;
    context->Use();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer != nullptr) Renderer() = renderer;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize > 0) MaxTexture() = maxSize;
    auto device = std::make_unique<cGlDevice>(*params, Caps(), context, window);
    if (!device->Init()) return GFX_E_NOTAVAILABLE;
    *params = device->GetPresentParams();
    *out = std::move(device);
    return GFX_OK;
  }

 private:
  static std::string& Renderer() {
    static std::string renderer;
    return renderer;
  }
  static int& MaxTexture() {
    static int size = 8192;
    return size;
  }
  static DeviceCaps Caps() {
    DeviceCaps caps;
    caps.presentationIntervals = PRESENT_INTERVAL_ONE | PRESENT_INTERVAL_IMMEDIATE;
    caps.vertexProcessingCaps = 1;
    caps.dynamicTextures = true;
    caps.canStretchRectFromTextures = true;
    caps.stretchRectFilterCaps = FILTERCAP_MINFPOINT | FILTERCAP_MINFLINEAR | FILTERCAP_MAGFPOINT | FILTERCAP_MAGFLINEAR;
    caps.alphaCmpCaps = CMPCAP_ALL;
    caps.maxTextureWidth = caps.maxTextureHeight = MaxTexture();
    return caps;
  }

  bool ready_ = false;
};

}  // namespace

std::unique_ptr<iGraphics> CreateOpenGLGraphics() {
  auto graphics = std::make_unique<cGlGraphics>();
  if (!graphics->Ready()) return nullptr;
  return graphics;
}

}  // namespace plat
