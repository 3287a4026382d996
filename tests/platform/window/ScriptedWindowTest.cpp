/*
 * These tests drive a window system whose input is scripted, and check the mapping from SDL keys
 * to virtual-key numbers. Each window test creates a window, queues input or a style change or
 * destruction, then pumps the queue with Drain and compares the messages with what a registered
 * procedure saw or did.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/window/SdlWindow.h"
#include "platform/window/cScriptedWindowSystem.h"

using namespace plat;

namespace {

// Each message is kept before it is dispatched, and the loop peeks again afterwards, so a message
// posted by the procedure lands in the same result.
std::vector<WindowMessage> Drain(iWindowSystem& system) {
  std::vector<WindowMessage> out;
  WindowMessage m;
  while (system.PeekMessage(m)) {
    out.push_back(m);
    system.DispatchMessage(m);
  }
  return out;
}

}  // namespace

TEST(ScriptedWindow, FrameSizesSeparateOuterAndClientRectangles) {
  cScriptedWindowSystem system;
  // The frame is added around the wanted client size, so a window created with the outer size has
  // a client area of exactly 1024 x 768.
  const Rect outer = system.AdjustWindowRect({0, 0, 1024, 768}, STYLE_WINDOWED);
  iWindow* window = system.CreateWindow(L"t", STYLE_WINDOWED, 10, 20, outer.Width(), outer.Height());
  ASSERT_NE(window, nullptr);
  const WindowInfo info = window->GetWindowInfo();
  EXPECT_EQ(info.client.Width(), 1024);
  EXPECT_EQ(info.client.Height(), 768);
  EXPECT_EQ(info.window.left, 10);
  EXPECT_EQ(info.client.left, 10 + cScriptedWindowSystem::kBorder);
  window->SetStyle(STYLE_POPUP);
  EXPECT_EQ(window->GetWindowInfo().client, window->GetWindowRect());
  const auto created = Drain(system);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0].type, MSG_MOVE);
  EXPECT_EQ(created[1].type, MSG_ACTIVATEAPP);
  EXPECT_TRUE(created[1].active);
}

TEST(ScriptedWindow, ScriptedInputReachesTheWindowProcedureInOrder) {
  // Static, because a lambda without captures can reach it; it outlives the test, hence the clear.
  static std::vector<MessageType> seen;
  seen.clear();
  cScriptedWindowSystem system;
  system.RegisterWindowProc([](const WindowMessage& m) { seen.push_back(m.type); });
  iWindow* window = system.CreateWindow(L"t", STYLE_WINDOWED, 0, 0, 100, 100);
  Drain(system);
  // Drops the messages of the window's creation, which the procedure has already recorded.
  seen.clear();
  system.PushClick(40, 50);
  // Three characters result: one for the letter, two for the emoji. 0x1F600 - 0x10000 = 0xF600,
  // whose upper ten bits give 0xD83D and lower ten 0xDE00.
  system.PushText(L"a\U0001F600");
  system.PushSysKeyDown(VK_KEY_RETURN, true);
  system.PushActivate(false);
  const auto messages = Drain(system);
  EXPECT_EQ(window->GetCursorClientPos(), (Point{40, 50}));
  const std::vector<MessageType> expected = {MSG_LBUTTONDOWN, MSG_LBUTTONUP, MSG_CHAR,          MSG_CHAR,
                                             MSG_CHAR,        MSG_SYSKEYDOWN, MSG_ACTIVATEAPP};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(messages[3].code, 0xD83D);  // the emoji as a surrogate pair
  EXPECT_EQ(messages[4].code, 0xDE00);
  EXPECT_TRUE(messages[5].altDown);
  EXPECT_EQ(messages[5].window, window);
}

TEST(ScriptedWindow, DestroyEndsWithTheQuitMessageThatTheProcedurePosts) {
  static cScriptedWindowSystem* current = nullptr;
  cScriptedWindowSystem system;
  current = &system;
  system.RegisterWindowProc([](const WindowMessage& m) {
    if (m.type == MSG_DESTROY) current->PostQuitMessage(0);
  });
  iWindow* window = system.CreateWindow(L"t", STYLE_WINDOWED, 0, 0, 100, 100);
  system.DestroyWindow(window);
  system.DestroyWindow(window);  // once only
  const auto messages = Drain(system);
  // Two creation messages, one destroy despite the two calls, and the quit.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[2].type, MSG_DESTROY);
  EXPECT_EQ(messages[3].type, MSG_QUIT);
  EXPECT_EQ(system.MainWindow(), nullptr);
}

TEST(VirtualKeys, SdlKeysMapToWindowsNumbers) {
  // Letters map to their capitals (SDLK_a is 97, 'A' is 65), and keypad 5 differs from the digit's
  // 53.
  struct Case {
    SDL_Keycode key;
    SDL_Scancode scancode;
    int vk;
  } cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 'A'},           {SDLK_z, SDL_SCANCODE_Z, 'Z'},
      {SDLK_7, SDL_SCANCODE_7, '7'},           {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},  {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
      {SDLK_F4, SDL_SCANCODE_F4, 115},         {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},      {SDLK_KP_5, SDL_SCANCODE_KP_5, 0x65},
      {SDLK_LALT, SDL_SCANCODE_LALT, 18},      {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromSdl(c.key, c.scancode), c.vk) << c.vk;
}
