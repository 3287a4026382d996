#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/window/Window.h"

namespace plat {

// The headless window system: windows are plain records, and the message
// queue holds only what the program posts and what a test pushes. Tests and
// the test driver move the cursor, click, type and change the activation
// through the helpers below, which queue exactly the messages the platform
// would send.
class cScriptedWindowSystem : public iWindowSystem {
 public:
  // Frame sizes of the emulated windows, so that outer and client
  // rectangles differ the way they do on a desktop.
  static constexpr int kBorder = 3;
  static constexpr int kCaption = 23;

  cScriptedWindowSystem();
  ~cScriptedWindowSystem() override;

  void RegisterWindowProc(WindowProc proc) override { proc_ = proc; }
  Rect AdjustWindowRect(const Rect& client, WindowStyle style) const override;
  iWindow* CreateWindow(std::wstring_view title, WindowStyle style, int x, int y, int outerWidth,
                        int outerHeight) override;
  void DestroyWindow(iWindow* window) override;
  bool PeekMessage(WindowMessage& out) override;
  void DispatchMessage(const WindowMessage& message) override;
  void PostMessage(const WindowMessage& message) override;
  void PostQuitMessage(int exitCode) override;

  // --- scripting ---
  // The window messages are aimed at: the newest live window.
  iWindow* MainWindow() const;
  void SetCursorClientPos(int x, int y);
  Point GetCursorClientPos() const { return cursor_; }
  void Push(const WindowMessage& message);  // window filled in when null
  void PushLeftDown();
  void PushLeftUp();
  void PushRightDown();
  void PushRightUp();
  void PushClick(int x, int y);  // moves the cursor, then left down and up
  void PushWheel(int delta);
  void PushKeyUp(int virtualKey);
  void PushSysKeyDown(int virtualKey, bool altDown);
  void PushSysKeyUp(int virtualKey, bool altDown);
  void PushChar(wchar_t unit);
  void PushText(std::wstring_view text);  // one MSG_CHAR per UTF-16 unit
  void PushActivate(bool active);
  void PushDisplayChange(int width, int height);
  void PushClose();
  void PushMoveStart();
  void PushMoveEnd();

  size_t PendingMessages() const { return queue_.size(); }
  const std::vector<WindowMessage>& Dispatched() const { return dispatched_; }
  void ClearDispatched() { dispatched_.clear(); }

 private:
  class cScriptedWindow;
  friend class cScriptedWindow;
  void Post(MessageType type, iWindow* window, int x, int y);
  void PushType(MessageType type, int code = 0);

  WindowProc proc_ = nullptr;
  std::deque<WindowMessage> queue_;
  std::vector<std::unique_ptr<cScriptedWindow>> windows_;
  std::vector<WindowMessage> dispatched_;
  Point cursor_;
};

}  // namespace plat
