#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Graphics.h"

namespace plat {

// What the recording backend was told to draw: one entry per device call
// that changes state or draws, in call order. Tests read it to check what
// the engine sent; the fonts record their text draws here too.
enum CallType : int {
  CALL_BEGINSCENE,
  CALL_ENDSCENE,
  CALL_CLEAR,           // a[0] flags, a[1] colour
  CALL_PRESENT,         // a[0] result
  CALL_RESET,           // a[0] result, a[1] windowed, a[2] width, a[3] height
  CALL_SETRENDERTARGET, // object = surface
  CALL_STRETCHRECT,     // object = source, object2 = dest, rect = dest rect (whole: 0), a[0] filter
  CALL_COLORFILL,       // object = surface, a[0] colour
  CALL_RENDERSTATE,     // a[0] state, a[1] value
  CALL_SAMPLERSTATE,    // a[0] sampler, a[1] state, a[2] value
  CALL_STAGESTATE,      // a[0] stage, a[1] state, a[2] value
  CALL_TRANSFORM,       // a[0] type, matrix
  CALL_SETTEXTURE,      // a[0] stage, object = texture (null: none)
  CALL_STREAMSOURCE,    // object = vertex buffer, a[0] offset, a[1] stride
  CALL_SETFVF,          // a[0] fvf
  CALL_DRAW,            // a[0] primitive type, a[1] start vertex, a[2] primitives, vertices
  CALL_DRAWUP,          // a[0] primitive type, a[1] primitives, vertices
  CALL_DRAWINDEXED,     // a[0] primitive type, a[1] base vertex, a[2] primitives, a[3] vertex count,
                        // vertices: the triangles' corners as the indices pick them
  CALL_CREATETEXTURE,   // object = texture, a[0] width, a[1] height, a[2] format, a[3] pool, a[4] usage
  CALL_VBLOCK,          // object = buffer, a[0] offset, a[1] size, a[2] flags
  CALL_VBUNLOCK,        // object = buffer
  CALL_TEXT,            // text, rect, a[0] format flags, a[1] colour, a[2] font height
  CALL_NOTE,            // text: anything a layer above wants in the log
};

struct RecordedCall {
  RecordedCall() = default;
  RecordedCall(CallType t) : type(t) {}  // NOLINT: implicit on purpose, {CALL_X} reads well

  CallType type = CALL_NOTE;
  int a[5] = {0, 0, 0, 0, 0};
  const void* object = nullptr;
  const void* object2 = nullptr;
  Rect rect;
  Matrix matrix;
  std::wstring text;
  std::vector<Vertex> vertices;  // the vertices a draw call used
};

// Every call is counted; the calls themselves are kept only while keeping
// is on. It is off on a new device, so that a long headless run (a soak, a
// playthrough) neither grows nor slows: a test that reads the calls turns it
// on. Counts and kept calls start again at Clear.
class cRecorder {
 public:
  // Counts a call of this type and answers whether it is to be kept; a
  // device builds the record only then and hands it to Keep.
  bool Note(CallType type) {
    ++counts_[size_t(type)];
    return enabled_;
  }
  void Keep(RecordedCall call) { calls_.push_back(std::move(call)); }
  // Note and Keep in one, for calls that are cheap to build.
  void Add(RecordedCall call) {
    if (Note(call.type)) Keep(std::move(call));
  }
  const std::vector<RecordedCall>& Calls() const { return calls_; }
  void Clear();
  // Calls of the type since the last Clear, kept or not.
  size_t Count(CallType type) const { return counts_[size_t(type)]; }
  // The kept calls of the type.
  std::vector<const RecordedCall*> Of(CallType type) const;
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }

 private:
  std::vector<RecordedCall> calls_;
  std::array<size_t, CALL_NOTE + 1> counts_{};
  bool enabled_ = false;
};

// What the recording adapter reports and which failures it plays. One
// process-wide instance, read live by the recording objects, so a test can
// change it between calls (for example lose the device after a few frames).
struct RecordingConfig {
  // --- the adapter ---
  bool createFails = false;            // CreateGraphics gives null
  DisplayMode desktop{1024, 768, 60, FMT_X8R8G8B8};
  bool displayModeFails = false;
  // Modes per format, in enumeration order. Formats without an entry list
  // nothing.
  std::vector<DisplayMode> modes;      // each with its format set
  // Accepted (display, back-buffer) pairs of CheckDeviceType, regardless of
  // windowed; empty accepts X8R8G8B8 / A8R8G8B8, X8R8G8B8 / X8R8G8B8 and
  // R5G6B5 / R5G6B5.
  std::vector<std::pair<Format, Format>> deviceTypes;
  DeviceCaps caps = DefaultCaps();
  bool capsFail = false;
  AdapterIdentifier identifier{"recording", "Recording adapter", "\\\\.\\DISPLAY1"};
  bool identifierFails = false;
  int64_t textureMemory = 256ll * 1024 * 1024;

  // --- the display queries ---
  int dpiX = 96;
  int dpiY = 96;
  bool dpiFails = false;  // no screen context: 96 is kept

  // Whether a new device keeps the calls it records (see cRecorder).
  bool keepCalls = false;

  // --- failures the devices play ---
  int createDeviceFailures = 0;   // this many CreateDevice calls fail first
  Result cooperativeLevel = GFX_OK;  // what TestCooperativeLevel answers
  int resetFailures = 0;          // this many Reset calls fail first
  int presentFailures = 0;        // this many Present calls fail first
  int textureFailures = 0;        // this many CreateTexture calls fail first
  Result textureFailure = GFX_E_OUTOFVIDEOMEMORY;  // ... with this result
  bool renderTargetTexturesFail = false;  // every render-target CreateTexture fails
  // After a Reset that succeeded, cooperativeLevel returns to GFX_OK.

  static DeviceCaps DefaultCaps();
  // A typical adapter: 640x480 .. 1920x1080 in X8R8G8B8 and R5G6B5 at 60
  // and 75 Hz.
  static std::vector<DisplayMode> TypicalModes();
};

RecordingConfig& GetRecordingConfig();
void ResetRecordingConfig();  // back to the defaults above, with TypicalModes

std::unique_ptr<iGraphics> CreateRecordingGraphics();

}  // namespace plat
