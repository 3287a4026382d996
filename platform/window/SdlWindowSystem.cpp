// The real window system: SDL2 windows, and SDL events turned into the
// window messages the program's window procedure handles.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <vector>

#include "platform/system/Text.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/Window.h"

namespace plat {

int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode) {
  const SDL_Keycode key = SDL_Keycode(sdlKeycode);
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  const SDL_Scancode sc = SDL_Scancode(sdlScancode);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_KEY_F1 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return VK_KEY_NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1);
  struct Pair {
    SDL_Scancode sc;
    int vk;
  };
  static const Pair table[] = {
      {SDL_SCANCODE_BACKSPACE, VK_KEY_BACK},     {SDL_SCANCODE_TAB, VK_KEY_TAB},
      {SDL_SCANCODE_RETURN, VK_KEY_RETURN},      {SDL_SCANCODE_KP_ENTER, VK_KEY_RETURN},
      {SDL_SCANCODE_LSHIFT, VK_KEY_SHIFT},       {SDL_SCANCODE_RSHIFT, VK_KEY_SHIFT},
      {SDL_SCANCODE_LCTRL, VK_KEY_CONTROL},      {SDL_SCANCODE_RCTRL, VK_KEY_CONTROL},
      {SDL_SCANCODE_LALT, VK_KEY_MENU},          {SDL_SCANCODE_RALT, VK_KEY_MENU},
      {SDL_SCANCODE_PAUSE, VK_KEY_PAUSE},        {SDL_SCANCODE_CAPSLOCK, VK_KEY_CAPITAL},
      {SDL_SCANCODE_ESCAPE, VK_KEY_ESCAPE},      {SDL_SCANCODE_SPACE, VK_KEY_SPACE},
      {SDL_SCANCODE_PAGEUP, VK_KEY_PRIOR},       {SDL_SCANCODE_PAGEDOWN, VK_KEY_NEXT},
      {SDL_SCANCODE_END, VK_KEY_END},            {SDL_SCANCODE_HOME, VK_KEY_HOME},
      {SDL_SCANCODE_LEFT, VK_KEY_LEFT},          {SDL_SCANCODE_UP, VK_KEY_UP},
      {SDL_SCANCODE_RIGHT, VK_KEY_RIGHT},        {SDL_SCANCODE_DOWN, VK_KEY_DOWN},
      {SDL_SCANCODE_PRINTSCREEN, VK_KEY_SNAPSHOT}, {SDL_SCANCODE_INSERT, VK_KEY_INSERT},
      {SDL_SCANCODE_DELETE, VK_KEY_DELETE},      {SDL_SCANCODE_KP_0, VK_KEY_NUMPAD0},
      {SDL_SCANCODE_KP_MULTIPLY, VK_KEY_MULTIPLY}, {SDL_SCANCODE_KP_PLUS, VK_KEY_ADD},
      {SDL_SCANCODE_KP_MINUS, VK_KEY_SUBTRACT},  {SDL_SCANCODE_KP_PERIOD, VK_KEY_DECIMAL},
      {SDL_SCANCODE_KP_DIVIDE, VK_KEY_DIVIDE},   {SDL_SCANCODE_NUMLOCKCLEAR, VK_KEY_NUMLOCK},
      {SDL_SCANCODE_SCROLLLOCK, VK_KEY_SCROLL},  {SDL_SCANCODE_SEMICOLON, VK_KEY_OEM_1},
      {SDL_SCANCODE_EQUALS, VK_KEY_OEM_PLUS},    {SDL_SCANCODE_COMMA, VK_KEY_OEM_COMMA},
      {SDL_SCANCODE_MINUS, VK_KEY_OEM_MINUS},    {SDL_SCANCODE_PERIOD, VK_KEY_OEM_PERIOD},
      {SDL_SCANCODE_SLASH, VK_KEY_OEM_2},        {SDL_SCANCODE_GRAVE, VK_KEY_OEM_3},
      {SDL_SCANCODE_LEFTBRACKET, VK_KEY_OEM_4},  {SDL_SCANCODE_BACKSLASH, VK_KEY_OEM_5},
      {SDL_SCANCODE_RIGHTBRACKET, VK_KEY_OEM_6}, {SDL_SCANCODE_APOSTROPHE, VK_KEY_OEM_7},
  };
  for (const Pair& p : table) {
    if (p.sc == sc) return p.vk;
  }
  return 0;
}

bool InitSdlVideo() {
  static const bool ready = [] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
      return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) std::fprintf(stderr, "SDL GL library: %s\n", SDL_GetError());
    return true;
  }();
  return ready;
}

namespace {

class cSdlWindow : public iWindow {
 public:
  explicit cSdlWindow(SDL_Window* window) : window_(window, SDL_DestroyWindow) {}

  void Show() override { SDL_ShowWindow(window_.get()); }

  bool SetWindowPos(const Rect& outer, unsigned flags) override {
    if (outer.Width() < 1 || outer.Height() < 1) return false;
    if (!FullScreen()) {
      SDL_SetWindowSize(window_.get(), outer.Width(), outer.Height());
      if ((flags & SWP_FLAG_NOMOVE) == 0) {
        const Rect frame = Frame();
        SDL_SetWindowPosition(window_.get(), outer.left + frame.left, outer.top + frame.top);
      }
    }
    if ((flags & SWP_FLAG_SHOWWINDOW) != 0) SDL_ShowWindow(window_.get());
    return true;
  }

  void SetStyle(WindowStyle style) override {
    style_ = style;
    // SDL changes no border of a window that covers the desktop, and a
    // window with a caption is never one: it leaves full screen first, so
    // that it comes back with its frame, its title bar and its close button,
    // at the size it had as a window.
    if (style == STYLE_WINDOWED && FullScreen()) SDL_SetWindowFullscreen(window_.get(), 0);
    SDL_SetWindowBordered(window_.get(), style == STYLE_WINDOWED ? SDL_TRUE : SDL_FALSE);
  }

  WindowStyle GetStyle() const override { return style_; }

  // The window manager draws the frame. The rectangle's size is the client
  // area's; its corner is the frame's, where the window manager puts a new
  // window made at a position, so that a position saved from here and given
  // back at the next start puts the window where it was.
  Rect GetWindowRect() const override {
    const Rect client = ClientRect();
    const Rect frame = Frame();
    return {client.left - frame.left, client.top - frame.top, client.right - frame.left, client.bottom - frame.top};
  }

  WindowInfo GetWindowInfo() const override { return {GetWindowRect(), ClientRect(), style_}; }

  Point GetCursorClientPos() const override {
    // The place of the last motion (or click) this window received, in its
    // own coordinates. The desktop-wide position is not used: under
    // synthetic input (XTEST, remote desktops) SDL refreshes it only at a
    // click. Before any motion, the last place SDL saw over the window.
    Point p = pointer_;
    if (!pointerKnown_) SDL_GetMouseState(&p.x, &p.y);
    if (mapped_ && inClient_.Width() > 0 && inClient_.Height() > 0) {
      p.x = int((int64_t(p.x - inClient_.left) * backWidth_) / inClient_.Width());
      p.y = int((int64_t(p.y - inClient_.top) * backHeight_) / inClient_.Height());
    }
    return p;
  }

  void SetTitle(std::wstring_view title) override { SDL_SetWindowTitle(window_.get(), ToUtf8(title).c_str()); }

  void SetPresentMapping(const Rect& inClient, int backBufferWidth, int backBufferHeight) override {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    mapped_ = !(inClient == Rect{0, 0, w, h} && backBufferWidth == w && backBufferHeight == h);
    inClient_ = inClient;
    backWidth_ = backBufferWidth;
    backHeight_ = backBufferHeight;
  }

  // The pointer moved (or clicked) at this place of the window.
  void SetPointer(int x, int y) {
    pointer_ = {x, y};
    pointerKnown_ = true;
  }

  bool FullScreen() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0; }

  // The client area in screen pixels.
  Rect ClientRect() const {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {x, y, x + w, y + h};
  }

  // The frame's width on each side (left, top, right, bottom); none where
  // the window manager does not tell it, and none in full screen.
  Rect Frame() const {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (FullScreen() || SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) return {};
    return {left, top, right, bottom};
  }

  SDL_Window* Sdl() const { return window_.get(); }
  const std::shared_ptr<SDL_Window>& Shared() const { return window_; }
  Uint32 Id() const { return SDL_GetWindowID(window_.get()); }

  bool destroyed = false;
  bool focused = false;

 private:
  std::shared_ptr<SDL_Window> window_;
  WindowStyle style_ = STYLE_WINDOWED;
  bool mapped_ = false;
  Point pointer_;
  bool pointerKnown_ = false;
  Rect inClient_;
  int backWidth_ = 0, backHeight_ = 0;
};

class cSdlWindowSystem : public iWindowSystem {
 public:
  cSdlWindowSystem() {
    videoReady_ = InitSdlVideo();
    if (videoReady_) ReadDesktop(&desktopW_, &desktopH_);
  }

  void RegisterWindowProc(WindowProc proc) override { proc_ = proc; }

  Rect AdjustWindowRect(const Rect& client, WindowStyle) const override { return client; }

  iWindow* CreateWindow(std::wstring_view title, WindowStyle style, int x, int y, int outerWidth,
                        int outerHeight) override {
    if (!videoReady_ || outerWidth < 1 || outerHeight < 1) return nullptr;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (style == STYLE_POPUP) flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* sdl = SDL_CreateWindow(ToUtf8(title).c_str(), x, y, outerWidth, outerHeight, flags);
    if (sdl == nullptr) {
      std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
      return nullptr;
    }
    windows_.push_back(std::make_unique<cSdlWindow>(sdl));
    cSdlWindow* window = windows_.back().get();
    window->SetStyle(style);
    const Rect r = window->GetWindowRect();
    Queue(MSG_MOVE, window, r.left, r.top);
    return window;
  }

  void DestroyWindow(iWindow* window) override {
    cSdlWindow* w = Find(window);
    if (w == nullptr || w->destroyed) return;
    w->destroyed = true;
    SDL_HideWindow(w->Sdl());
    Queue(MSG_DESTROY, w, 0, 0);
  }

  bool PeekMessage(WindowMessage& out) override {
    if (queue_.empty() && videoReady_) {
      SDL_Event e;
      while (queue_.empty() && SDL_PollEvent(&e) != 0) Translate(e);
    }
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
  }

  void DispatchMessage(const WindowMessage& message) override {
    if (proc_ != nullptr && message.type != MSG_QUIT) proc_(message);
    if (message.type == MSG_DESTROY) {
      // A device still drawing into the window keeps the SDL window alive
      // through its own reference.
      std::erase_if(windows_, [&message](const auto& w) { return w.get() == message.window; });
    }
  }

  void PostMessage(const WindowMessage& message) override { queue_.push_back(message); }

  void PostQuitMessage(int exitCode) override {
    WindowMessage quit;
    quit.type = MSG_QUIT;
    quit.code = exitCode;
    queue_.push_back(quit);
  }

  cSdlWindow* Find(iWindow* window) const {
    for (const auto& w : windows_) {
      if (w.get() == window) return w.get();
    }
    return nullptr;
  }

 private:
  static void ReadDesktop(int* w, int* h) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      *w = mode.w;
      *h = mode.h;
    }
  }

  // The window an event names; events without one (SDL fills 0 when no
  // window has the focus) go to the main window.
  cSdlWindow* ById(Uint32 id) const {
    for (const auto& w : windows_) {
      if (!w->destroyed && w->Id() == id) return w.get();
    }
    return id == 0 ? Main() : nullptr;
  }

  cSdlWindow* Main() const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
      if (!(*it)->destroyed) return it->get();
    }
    return nullptr;
  }

  WindowMessage& Queue(MessageType type, iWindow* window, int x, int y) {
    WindowMessage m;
    m.type = type;
    m.window = window;
    m.x = x;
    m.y = y;
    queue_.push_back(m);
    return queue_.back();
  }

  void SetFocus(cSdlWindow* w, bool focused) {
    if (w->focused == focused) return;
    w->focused = focused;
    Queue(MSG_ACTIVATEAPP, w, 0, 0).active = focused;
  }

  void Translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        // An interrupt from the terminal or the session: close as the
        // window's close box would.
        if (cSdlWindow* w = Main()) Queue(MSG_CLOSE, w, 0, 0);
        break;
      case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window);
        break;
      case SDL_DISPLAYEVENT: {
        int w = desktopW_, h = desktopH_;
        ReadDesktop(&w, &h);
        if (w != desktopW_ || h != desktopH_) {
          desktopW_ = w;
          desktopH_ = h;
          if (cSdlWindow* win = Main()) Queue(MSG_DISPLAYCHANGE, win, w, h);
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        TranslateKey(e.key);
        break;
      case SDL_TEXTINPUT:
        if (cSdlWindow* w = ById(e.text.windowID)) {
          for (char16_t unit : ToUtf16(FromUtf8(e.text.text))) Queue(MSG_CHAR, w, 0, 0).code = int(unit);
        }
        break;
      case SDL_MOUSEMOTION:
        if (cSdlWindow* w = ById(e.motion.windowID)) w->SetPointer(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (cSdlWindow* w = ById(e.button.windowID)) {
          w->SetPointer(e.button.x, e.button.y);
          const bool down = e.type == SDL_MOUSEBUTTONDOWN;
          if (e.button.button == SDL_BUTTON_LEFT) Queue(down ? MSG_LBUTTONDOWN : MSG_LBUTTONUP, w, 0, 0);
          if (e.button.button == SDL_BUTTON_RIGHT) Queue(down ? MSG_RBUTTONDOWN : MSG_RBUTTONUP, w, 0, 0);
        }
        break;
      case SDL_MOUSEWHEEL:
        if (cSdlWindow* w = ById(e.wheel.windowID)) {
          const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
          if (notches != 0) Queue(MSG_MOUSEWHEEL, w, 0, 0).code = notches * 120;
        }
        break;
      default:
        break;
    }
  }

  void TranslateWindowEvent(const SDL_WindowEvent& e) {
    cSdlWindow* w = ById(e.windowID);
    if (w == nullptr) return;
    switch (e.event) {
      case SDL_WINDOWEVENT_MOVED:
        Queue(MSG_MOVE, w, e.data1, e.data2);
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        Queue(MSG_PAINT, w, 0, 0);
        break;
      case SDL_WINDOWEVENT_CLOSE:
        Queue(MSG_CLOSE, w, 0, 0);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        SetFocus(w, true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
        SetFocus(w, false);
        break;
      default:
        break;
    }
  }

  void TranslateKey(const SDL_KeyboardEvent& e) {
    cSdlWindow* w = ById(e.windowID);
    if (w == nullptr) return;
    const int vk = VirtualKeyFromSdl(e.keysym.sym, e.keysym.scancode);
    const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    const bool down = e.type == SDL_KEYDOWN;
    // Keys pressed with Alt held, Alt itself and F10 are system keys.
    const bool system = alt || vk == VK_KEY_MENU || vk == VK_KEY_F10;
    if (vk != 0) {
      WindowMessage& m = Queue(system ? (down ? MSG_SYSKEYDOWN : MSG_SYSKEYUP) : (down ? MSG_KEYDOWN : MSG_KEYUP), w,
                               0, 0);
      m.code = vk;
      m.altDown = alt || (vk == VK_KEY_MENU && down);
    }
    // SDL's text input carries no control characters; the edit box needs
    // backspace, enter and escape as typed characters.
    if (down && !alt && (vk == VK_KEY_BACK || vk == VK_KEY_RETURN || vk == VK_KEY_ESCAPE)) {
      Queue(MSG_CHAR, w, 0, 0).code = vk;
    }
  }

  bool videoReady_ = false;
  WindowProc proc_ = nullptr;
  std::deque<WindowMessage> queue_;
  std::vector<std::unique_ptr<cSdlWindow>> windows_;
  int desktopW_ = 0, desktopH_ = 0;
};

}  // namespace

std::unique_ptr<iWindowSystem> CreateSdlWindowSystem() {
  return std::make_unique<cSdlWindowSystem>();
}

std::shared_ptr<SDL_Window> GetSdlWindow(iWindow* window) {
  auto* w = dynamic_cast<cSdlWindow*>(window);
  return w != nullptr ? w->Shared() : nullptr;
}

}  // namespace plat
