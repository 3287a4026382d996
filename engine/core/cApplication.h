#pragma once

#include <string>

#include "engine/core/cTextTable.h"
#include "platform/system/cNamedMutex.h"

namespace plat {
class iWindow;
struct WindowMessage;
}  // namespace plat

// The program's entry and everything around the main loop: one instance
// only, the user data folder, the log, the settings file, the player
// profiles, the main window, the framework, the message loop and the
// shut-down. The window procedure turns window messages into events.
//
// Run does it all; the test driver calls the three stages itself so that
// it can push input and read state between passes of the loop.
class cApplication {
 public:
  static constexpr int kGoOn = -1;
  // The exit code when the last save of a file failed (it is then named in
  // the log, or on standard error).
  static constexpr int kSaveFailed = 2;

  cApplication();
  ~cApplication();
  cApplication(const cApplication&) = delete;
  cApplication& operator=(const cApplication&) = delete;

  // The whole program; returns the exit code.
  static int Run();

  // Everything before the message loop; kGoOn, or the exit code when the
  // program must end at once (second instance, no window, failed graphics).
  int Startup();
  // One pass of the message loop: dispatch one message, or when none
  // waits, tick the framework (or destroy the window when it asks to quit).
  // False once the quit message has been taken.
  bool Pass();
  // After the loop: save, destroy the framework, release the mutex. The
  // exit code is kSaveFailed when a file's last save failed.
  int Shutdown();

  // Closes the game the way the window's close button does. Safe to call
  // at any time; SIGINT and SIGTERM end here.
  void RequestClose();
  // Headless runs close the game this way after this many framework ticks
  // (0: never). GAME_MAX_TICKS sets it for the program.
  void SetTickBudget(long ticks) { tickBudget = ticks; }
  long GetTickCount() const { return ticks; }
  plat::iWindow* GetWindow() const { return window; }

  static cApplication* Current() { return current; }

 private:
  bool CreateMainWindow();

  plat::cNamedMutex mutex;
  plat::iWindow* window = nullptr;
  int exitCode = 0;
  long ticks = 0;
  long tickBudget = 0;
  bool closeRequested = false;
  bool started = false;
  static cApplication* current;
};

// The window procedure.
void WndProc(const plat::WindowMessage& message);

// User files. The folder is "data/core/" until BuildUserDataFolder has
// run; once built it always ends with "/".
void BuildUserDataFolder();
void CreateDefaultSettings();
const std::wstring& GetUserDataFolder();
const std::wstring& GetSettingsPath();
cTextTable& GetSettingsTable();

// Copies bounded to 512 wide characters, terminator included.
void SafeStrCopy(std::wstring& destination, const wchar_t* source);
void SafeStrCat(std::wstring& destination, const wchar_t* source);

// The product's title, shown in the window caption.
extern const wchar_t* const kWindowTitle;
