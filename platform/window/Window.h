#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/window/Geometry.h"
#include "platform/window/VirtualKeys.h"

namespace plat {

class iWindow;

// The two window styles the program uses: a normal window with a caption, a
// system menu and a minimise box, and the caption-less pop-up of full-screen
// mode.
enum WindowStyle : int {
  STYLE_WINDOWED = 0,
  STYLE_POPUP = 1,
};

// SetWindowPos flags.
enum : unsigned {
  SWP_FLAG_NOMOVE = 0x0002,
  SWP_FLAG_SHOWWINDOW = 0x0040,
};

// The messages the window procedure handles. Each carries only what its
// handler reads; the cursor position is never carried (it is read with
// iWindow::GetCursorClientPos when input is routed).
enum MessageType : int {
  MSG_NONE = 0,
  MSG_QUIT,           // code = exit code
  MSG_DESTROY,
  MSG_MOVE,           // x, y = new client origin in screen pixels
  MSG_PAINT,
  MSG_CLOSE,
  MSG_ACTIVATEAPP,    // active
  MSG_DISPLAYCHANGE,  // x, y = new desktop width and height
  MSG_KEYDOWN,        // code = virtual key
  MSG_KEYUP,          // code = virtual key
  MSG_SYSKEYDOWN,     // code = virtual key, altDown = the Alt key is held
  MSG_SYSKEYUP,       // code = virtual key, altDown
  MSG_CHAR,           // code = one UTF-16 unit (8, 13 and 27 included)
  MSG_COMMAND,        // code = command id
  MSG_SYSCOMMAND,     // code = system command (SYSCMD_*)
  MSG_LBUTTONDOWN,
  MSG_LBUTTONUP,
  MSG_RBUTTONDOWN,
  MSG_RBUTTONUP,
  MSG_MOUSEWHEEL,     // code = wheel delta, 120 per notch, positive away from the user
  MSG_MOVING,         // a window move has started (only where the platform tells)
  MSG_EXITSIZEMOVE,   // the move has ended
};

// System commands of MSG_SYSCOMMAND.
enum : int {
  SYSCMD_KEYMENU = 0xF100,
  SYSCMD_CLOSE = 0xF060,
};

struct WindowMessage {
  MessageType type = MSG_NONE;
  iWindow* window = nullptr;  // null for MSG_QUIT
  int code = 0;
  int x = 0;
  int y = 0;
  bool active = false;
  bool altDown = false;
};

// What GetWindowInfo reports: both rectangles in screen pixels.
struct WindowInfo {
  Rect window;  // outer rectangle, frame included
  Rect client;  // client area; its left and top are the client origin
  WindowStyle style = STYLE_WINDOWED;
};

// One top-level window. Windows are made and destroyed through the window
// system, which owns them; the pointer stays valid until its MSG_DESTROY has
// been taken from the queue.
class iWindow {
 public:
  virtual ~iWindow() = default;

  virtual void Show() = 0;
  // Moves and sizes the outer rectangle (SWP_FLAG_NOMOVE keeps the position);
  // false when the platform refuses.
  virtual bool SetWindowPos(const Rect& outer, unsigned flags) = 0;
  // Changes the style; the outer size stays, so the client area changes.
  virtual void SetStyle(WindowStyle style) = 0;
  virtual WindowStyle GetStyle() const = 0;
  virtual Rect GetWindowRect() const = 0;
  virtual WindowInfo GetWindowInfo() const = 0;
  // The cursor in client pixels, read now. Outside the client area the
  // values lie outside 0..size (they may be negative).
  virtual Point GetCursorClientPos() const = 0;
  virtual void SetTitle(std::wstring_view title) = 0;

  // The graphics device presents a back buffer of its own size into this
  // window; when the client area has another size (full screen on a desktop
  // of another size) it tells here how the back buffer sits in the client
  // area, so that cursor positions come back in back-buffer pixels, the
  // program's idea of its client area.
  virtual void SetPresentMapping(const Rect& inClient, int backBufferWidth, int backBufferHeight) = 0;
};

// The window procedure the program registers: it gets every message that
// DispatchMessage is given.
using WindowProc = void (*)(const WindowMessage& message);

// Windows, the message queue and the display the windows live on. One per
// process (GetWindowSystem); the headless one is scripted by tests.
class iWindowSystem {
 public:
  virtual ~iWindowSystem() = default;

  virtual void RegisterWindowProc(WindowProc proc) = 0;

  // The outer rectangle of a window whose client area is `client`.
  virtual Rect AdjustWindowRect(const Rect& client, WindowStyle style) const = 0;

  // Creates a hidden window at outer position (x, y) with the outer size
  // given; null on failure. Creation queues MSG_MOVE and MSG_ACTIVATEAPP
  // (active) as the platform would send them.
  virtual iWindow* CreateWindow(std::wstring_view title, WindowStyle style, int x, int y, int outerWidth,
                                int outerHeight) = 0;
  // Queues MSG_DESTROY for the window; the window goes when that message is
  // taken from the queue.
  virtual void DestroyWindow(iWindow* window) = 0;

  // Takes one message if there is one (the queue is filled from the
  // platform's events first). False when nothing is waiting.
  virtual bool PeekMessage(WindowMessage& out) = 0;
  // Hands a message to the registered window procedure.
  virtual void DispatchMessage(const WindowMessage& message) = 0;
  virtual void PostMessage(const WindowMessage& message) = 0;
  virtual void PostQuitMessage(int exitCode) = 0;
};

// The window system of the backend in use (IsHeadless picks the scripted
// one). SetWindowSystem installs another (not owned); nullptr restores the
// default.
iWindowSystem& GetWindowSystem();
void SetWindowSystem(iWindowSystem* system);

// The real window system on SDL2. Tests that render through OpenGL make one
// with SDL's offscreen video driver (SDL_VIDEODRIVER=offscreen).
std::unique_ptr<iWindowSystem> CreateSdlWindowSystem();

}  // namespace plat
