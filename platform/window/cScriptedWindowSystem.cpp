/*
 * Runs a desktop window system without a screen, around one first-in, first-out message queue.
 * Creating, moving and destroying windows queue messages of their own, and the Push helpers add
 * scripted input aimed at the newest live window. PeekMessage takes the front message out;
 * DispatchMessage then logs it, hands it to the registered procedure and, for MSG_DESTROY, frees
 * the window. A window pointer from CreateWindow therefore stays valid until a MSG_DESTROY for it
 * is dispatched.
 */
#include "platform/window/cScriptedWindowSystem.h"

#include <algorithm>

namespace plat {

class cScriptedWindowSystem::cScriptedWindow : public iWindow {
 public:
  cScriptedWindow(cScriptedWindowSystem* owner, std::wstring_view title, WindowStyle style, const Rect& outer)
      : owner_(owner), title_(title), style_(style), outer_(outer) {}

  void Show() override { shown_ = true; }

  bool SetWindowPos(const Rect& outer, unsigned flags) override {
    const int w = outer.Width(), h = outer.Height();
    // With NOMOVE the rectangle gives just a size: a window at 50,60 passed {0,0,200,100} becomes
    // {50,60,250,160}, and no message is queued.
    if ((flags & SWP_FLAG_NOMOVE) != 0) {
      outer_.right = outer_.left + w;
      outer_.bottom = outer_.top + h;
    } else {
      outer_ = outer;
      // ClientRect reads outer_, so the new rectangle must be stored first. A framed window moved
      // to 100,100 reports 103,123.
      owner_->Post(MSG_MOVE, this, ClientRect().left, ClientRect().top);
    }
    if ((flags & SWP_FLAG_SHOWWINDOW) != 0) shown_ = true;
    return true;
  }

  // The outer rectangle stays, so the client area changes: 206 x 126 outside holds 200 x 100 with
  // a frame and 206 x 126 as a popup.
  void SetStyle(WindowStyle style) override { style_ = style; }
  WindowStyle GetStyle() const override { return style_; }
  Rect GetWindowRect() const override { return outer_; }
  WindowInfo GetWindowInfo() const override { return {outer_, ClientRect(), style_}; }

  Point GetCursorClientPos() const override {
    // The scripted cursor is given in the program's client pixels already.
    return owner_->cursor_;
  }

  void SetTitle(std::wstring_view title) override { title_ = title; }
  void SetPresentMapping(const Rect&, int, int) override {}

  Rect ClientRect() const {
    if (style_ == STYLE_POPUP) return outer_;
    return {outer_.left + kBorder, outer_.top + kCaption, outer_.right - kBorder, outer_.bottom - kBorder};
  }

  // Set by DestroyWindow while the record still waits in windows_ for its MSG_DESTROY; MainWindow
  // skips such windows.
  bool destroyed = false;

 private:
  cScriptedWindowSystem* owner_;
  std::wstring title_;
  WindowStyle style_;
  Rect outer_;
  bool shown_ = false;
};

// Both are defined here, after cScriptedWindow, because the unique_ptr members need the complete
// type to delete it.
cScriptedWindowSystem::cScriptedWindowSystem() = default;
cScriptedWindowSystem::~cScriptedWindowSystem() = default;

// The inverse of ClientRect: a framed client of {0,0,640,480} gives {-3,-23,643,483}.
Rect cScriptedWindowSystem::AdjustWindowRect(const Rect& client, WindowStyle style) const {
  if (style == STYLE_POPUP) return client;
  return {client.left - kBorder, client.top - kCaption, client.right + kBorder, client.bottom + kBorder};
}

iWindow* cScriptedWindowSystem::CreateWindow(std::wstring_view title, WindowStyle style, int x, int y,
                                             int outerWidth, int outerHeight) {
  if (outerWidth < 1 || outerHeight < 1) return nullptr;
  windows_.push_back(std::make_unique<cScriptedWindow>(this, title, style, Rect{x, y, x + outerWidth, y + outerHeight}));
  cScriptedWindow* window = windows_.back().get();
  Post(MSG_MOVE, window, window->ClientRect().left, window->ClientRect().top);
  WindowMessage activate;
  activate.type = MSG_ACTIVATEAPP;
  activate.window = window;
  activate.active = true;
  queue_.push_back(activate);
  return window;
}

void cScriptedWindowSystem::DestroyWindow(iWindow* window) {
  auto it = std::find_if(windows_.begin(), windows_.end(), [window](const auto& w) { return w.get() == window; });
  // An unknown pointer or a second call is ignored, so one window gets one MSG_DESTROY from here.
  if (it == windows_.end() || (*it)->destroyed) return;
  (*it)->destroyed = true;
  Post(MSG_DESTROY, window, 0, 0);
}

bool cScriptedWindowSystem::PeekMessage(WindowMessage& out) {
  if (queue_.empty()) return false;
  out = queue_.front();
  queue_.pop_front();
  return true;
}

void cScriptedWindowSystem::DispatchMessage(const WindowMessage& message) {
  dispatched_.push_back(message);
  // MSG_QUIT is logged but belongs to no window, so the procedure does not see it.
  if (proc_ != nullptr && message.type != MSG_QUIT) proc_(message);
  if (message.type == MSG_DESTROY) {
    // The window goes once its last message has been handled.
    std::erase_if(windows_, [&message](const auto& w) { return w.get() == message.window; });
  }
}

void cScriptedWindowSystem::PostMessage(const WindowMessage& message) { queue_.push_back(message); }

void cScriptedWindowSystem::PostQuitMessage(int exitCode) {
  WindowMessage quit;
  quit.type = MSG_QUIT;
  quit.code = exitCode;
  queue_.push_back(quit);
}

iWindow* cScriptedWindowSystem::MainWindow() const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (!(*it)->destroyed) return it->get();
  }
  return nullptr;
}

// Takes the window from the caller, unlike Push. DestroyWindow needs this, since MainWindow no
// longer returns a window marked destroyed.
void cScriptedWindowSystem::Post(MessageType type, iWindow* window, int x, int y) {
  WindowMessage m;
  m.type = type;
  m.window = window;
  m.x = x;
  m.y = y;
  queue_.push_back(m);
}

void cScriptedWindowSystem::SetCursorClientPos(int x, int y) { cursor_ = {x, y}; }

void cScriptedWindowSystem::Push(const WindowMessage& message) {
  WindowMessage m = message;
  // The target is fixed now, not at dispatch, and stays null when no window is live.
  if (m.window == nullptr && m.type != MSG_QUIT) m.window = MainWindow();
  queue_.push_back(m);
}

void cScriptedWindowSystem::PushType(MessageType type, int code) {
  WindowMessage m;
  m.type = type;
  m.code = code;
  Push(m);
}

void cScriptedWindowSystem::PushLeftDown() { PushType(MSG_LBUTTONDOWN); }
void cScriptedWindowSystem::PushLeftUp() { PushType(MSG_LBUTTONUP); }
void cScriptedWindowSystem::PushRightDown() { PushType(MSG_RBUTTONDOWN); }
void cScriptedWindowSystem::PushRightUp() { PushType(MSG_RBUTTONUP); }

void cScriptedWindowSystem::PushClick(int x, int y) {
  // The cursor moves at once and the messages carry no position, so a second PushClick before the
  // queue is drained changes what the first click's handler reads.
  SetCursorClientPos(x, y);
  PushLeftDown();
  PushLeftUp();
}

void cScriptedWindowSystem::PushWheel(int delta) { PushType(MSG_MOUSEWHEEL, delta); }
void cScriptedWindowSystem::PushKeyUp(int virtualKey) { PushType(MSG_KEYUP, virtualKey); }

void cScriptedWindowSystem::PushSysKeyDown(int virtualKey, bool altDown) {
  WindowMessage m;
  m.type = MSG_SYSKEYDOWN;
  m.code = virtualKey;
  m.altDown = altDown;
  Push(m);
}

void cScriptedWindowSystem::PushSysKeyUp(int virtualKey, bool altDown) {
  WindowMessage m;
  m.type = MSG_SYSKEYUP;
  m.code = virtualKey;
  m.altDown = altDown;
  Push(m);
}

void cScriptedWindowSystem::PushChar(wchar_t unit) { PushType(MSG_CHAR, int(unit)); }

void cScriptedWindowSystem::PushText(std::wstring_view text) {
  for (wchar_t c : text) {
    const uint32_t cp = uint32_t(c);
    // Possible where wchar_t has 32 bits. For 0x1F600, v is 0xF600, which gives the pair 0xD83D
    // and 0xDE00.
    if (cp > 0xFFFF) {
      const uint32_t v = cp - 0x10000;
      PushChar(wchar_t(0xD800 + (v >> 10)));
      PushChar(wchar_t(0xDC00 + (v & 0x3FF)));
    } else {
      PushChar(c);
    }
  }
}

void cScriptedWindowSystem::PushActivate(bool active) {
  WindowMessage m;
  m.type = MSG_ACTIVATEAPP;
  m.active = active;
  Push(m);
}

void cScriptedWindowSystem::PushDisplayChange(int width, int height) {
  WindowMessage m;
  m.type = MSG_DISPLAYCHANGE;
  m.x = width;
  m.y = height;
  Push(m);
}

void cScriptedWindowSystem::PushClose() { PushType(MSG_CLOSE); }
// These two queue messages alone; the window's rectangle does not change.
void cScriptedWindowSystem::PushMoveStart() { PushType(MSG_MOVING); }
void cScriptedWindowSystem::PushMoveEnd() { PushType(MSG_EXITSIZEMOVE); }

}  // namespace plat
