#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/window/SdlWindow.h"
#include "platform/window/Window.h"

using namespace plat;

namespace {

class SdlWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    system_ = CreateSdlWindowSystem();
    window_ = system_->CreateWindow(L"keys", STYLE_WINDOWED, 0, 0, 32, 32);
    if (window_ == nullptr) GTEST_SKIP() << "no SDL video here";
    Drain();
  }

  void TearDown() override {
    if (window_ != nullptr) system_->DestroyWindow(window_);
    Drain();
  }

  std::vector<WindowMessage> Drain() {
    std::vector<WindowMessage> out;
    WindowMessage m;
    while (system_->PeekMessage(m)) {
      out.push_back(m);
      system_->DispatchMessage(m);
    }
    return out;
  }

  void Key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<iWindowSystem> system_;
  iWindow* window_ = nullptr;
};

}  // namespace

TEST_F(SdlWindows, KeysBecomeKeyUpsSystemKeysAndTypedControlCharacters) {
  Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
  Key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
  Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "\xC3\xA9\xF0\x9F\x98\x80");  // e acute, then an emoji
  SDL_PushEvent(&text);
  const auto messages = Drain();
  struct Expected {
    MessageType type;
    int code;
    bool alt;
  } expected[] = {
      {MSG_KEYDOWN, 13, false},   {MSG_CHAR, 13, false},      {MSG_KEYUP, 13, false},
      {MSG_SYSKEYDOWN, 13, true}, {MSG_KEYDOWN, 8, false},    {MSG_CHAR, 8, false},
      {MSG_CHAR, 0xE9, false},    {MSG_CHAR, 0xD83D, false},  {MSG_CHAR, 0xDE00, false},
  };
  ASSERT_EQ(messages.size(), std::size(expected));
  for (size_t i = 0; i < messages.size(); ++i) {
    EXPECT_EQ(messages[i].type, expected[i].type) << i;
    EXPECT_EQ(messages[i].code, expected[i].code) << i;
    EXPECT_EQ(messages[i].altDown, expected[i].alt) << i;
    EXPECT_EQ(messages[i].window, window_) << i;
  }
}

TEST_F(SdlWindows, ButtonsWheelAndQuitReachTheWindow) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_RIGHT;
  SDL_PushEvent(&e);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  SDL_PushEvent(&wheel);
  SDL_Event quit{};
  quit.type = SDL_QUIT;  // an interrupt closes as the close box would
  SDL_PushEvent(&quit);
  const auto messages = Drain();
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].type, MSG_LBUTTONDOWN);
  EXPECT_EQ(messages[1].type, MSG_RBUTTONUP);
  EXPECT_EQ(messages[2].type, MSG_MOUSEWHEEL);
  EXPECT_EQ(messages[2].code, -240);
  EXPECT_EQ(messages[3].type, MSG_CLOSE);
  EXPECT_EQ(messages[3].window, window_);
}

// The pointer's place comes from the window's own motion events (and
// clicks), never from the desktop-wide position, which synthetic input
// (XTEST, remote desktops) leaves where the last click was.
TEST_F(SdlWindows, ThePointerFollowsTheWindowsMotionEvents) {
  Uint32 id = 0;  // the newest window is this test's
  for (Uint32 candidate = 1; candidate < 100000; ++candidate) {
    if (SDL_GetWindowFromID(candidate) != nullptr) id = candidate;
  }
  ASSERT_NE(id, 0u);
  for (Point at : {Point{5, 7}, Point{20, 9}, Point{31, 31}}) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = at.x;
    e.motion.y = at.y;
    SDL_PushEvent(&e);
    Drain();
    EXPECT_EQ(window_->GetCursorClientPos(), at);
  }
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.windowID = id;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 3;
  click.button.y = 4;
  SDL_PushEvent(&click);
  Drain();
  EXPECT_EQ(window_->GetCursorClientPos(), (Point{3, 4}));
}

// Going back to a window from full screen (Alt+Enter) gives back a window
// like one started as a window: out of full screen, at its window size. A
// window that stayed covering the desktop kept no frame and no close button.
TEST_F(SdlWindows, AWindowStyleBringsTheWindowOutOfFullScreen) {
  SDL_Window* sdl = GetSdlWindow(window_).get();
  window_->SetStyle(STYLE_POPUP);
  SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
  ASSERT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN, 0u);
  window_->SetStyle(STYLE_WINDOWED);
  EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN, 0u);
  EXPECT_EQ(window_->GetStyle(), STYLE_WINDOWED);
  const WindowInfo info = window_->GetWindowInfo();
  EXPECT_EQ(info.client.Width(), 32);
  EXPECT_EQ(info.client.Height(), 32);
  EXPECT_TRUE(window_->SetWindowPos({40, 50, 72, 82}, 0));
  EXPECT_EQ(window_->GetWindowRect(), (Rect{40, 50, 72, 82}));  // no frame here: the client's corner
}
