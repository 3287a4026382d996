#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/cApplication.h"
#include "game/state/SceneResume.h"
#include "platform/system/Clock.h"
#include "platform/window/cScriptedWindowSystem.h"

namespace plat {
class cRecorder;
}
class cPlayerProfile;

// Runs the real program headless inside a test: a temporary user folder, a
// virtual clock and a seeded random generator, so that a run with the same
// input gives the same frames, files and log. Input goes through the window
// procedure as window messages (pointer moves and clicks at design pixels,
// held buttons, typed characters, key releases, focus changes, closing);
// ticks run until a condition holds or a budget runs out; state is read
// back (log, user files, cartridges, menus, the profile).
//
// One driver runs the program at a time; a second one may be made to play
// a second instance (it must fail on the single-instance lock).
class cTestDriver {
 public:
  struct cOptions {
    uint32_t seed = 12345;           // the wall clock the program seeds its dice with
    double stepSeconds = 1.0 / 60.0; // virtual time per tick
    std::string userDataHome;        // empty: a fresh temporary folder
    // Pulls the headless sound mixer by each tick's virtual time, so that
    // sounds play on and end as they would with a sound device.
    bool mixSound = false;
  };

  cTestDriver();
  explicit cTestDriver(const cOptions& options);
  ~cTestDriver();
  cTestDriver(const cTestDriver&) = delete;
  cTestDriver& operator=(const cTestDriver&) = delete;

  // The program's start-up; cApplication::kGoOn when it entered its loop,
  // else its exit code.
  int Start();
  bool IsRunning() const { return running; }

  // Passes of the message loop until `ticks` framework ticks have run;
  // false when the program ended first.
  bool RunTicks(int ticks);
  // Ticks until the condition holds (checked before every tick); false when
  // the budget runs out or the program ends first.
  bool RunUntil(const std::function<bool()>& condition, int tickBudget);
  // Dispatches the messages waiting, without ticking.
  void Pump();
  // The window's close button, then the loop to its end and the shut-down.
  int Close();
  int GetExitCode() const { return exitCode; }
  // Turns the pulling of the headless mixer on or off from now on (cOptions::mixSound).
  void SetMixSound(bool on) { options.mixSound = on; }

  // Input, at design pixels (the window's client area is the design screen).
  void MoveTo(int x, int y);
  void Click(int x, int y);
  // Clicks the centre of a component of a menu of the GUI manager (found by
  // menu id and component id); false when there is no such component.
  bool ClickComponent(int menuId, int componentId);
  void PressLeft();
  void ReleaseLeft();
  void PressRight();
  void ReleaseRight();
  void Type(wchar_t character);
  void KeyUp(int virtualKey);
  void AltEnter();
  void LoseFocus();
  void GainFocus();
  void BeginWindowMove();
  void EndWindowMove();

  // State.
  std::string UserFolder() const;                   // with a trailing "/"
  const std::string& UserDataHome() const { return userDataHome; }
  std::string ReadUserFile(const std::string& name) const;  // bytes; empty when missing
  bool UserFileExists(const std::string& name) const;
  std::string Log() const;                          // the log file, UTF-8
  bool LogContains(const std::string& text) const;
  bool HasCartridge(int id) const;
  bool IsCartridgeActive(int id) const;
  std::vector<int> ShownMenus() const;              // bottom to top
  cResumeFields ProfileFields() const;
  // The player the main menu's profile screens would make: created, made
  // current and saved (at a first start through the main menu's name prompt,
  // which then closes). False when the name was refused.
  bool CreateProfile(const std::wstring& name);
  cPlayerProfile* CurrentProfile() const;  // null without one
  // The recording device's calls (headless), or null before the device is made.
  const plat::cRecorder* Recorder() const;
  plat::cScriptedWindowSystem& Windows() { return windows; }
  plat::cVirtualClock& Clock() { return clock; }
  long Ticks() const;
  // Every event delivered since the start (or the last ClearEvents), by id.
  int CountEvents(int id) const;
  const std::vector<int>& Events() const { return events; }
  void ClearEvents() { events.clear(); }

 private:
  static void RecordEvent(int id, void* extraData, int extraDesc);
  void Finish();
  void RestoreEnvironment();
  void Push(plat::MessageType type, int code = 0, bool active = false, bool altDown = false);

  cOptions options;
  std::string tempFolder;  // made by the driver, removed with it
  std::string userDataHome;
  // An environment variable the run sets, and what it held before.
  struct cSavedVariable {
    const char* name;
    bool had = false;
    std::string value{};
    void Set(const std::string& to);
    void Restore() const;
  };
  cSavedVariable dataHome{"XDG_DATA_HOME"};
  cSavedVariable runtimeDir{"XDG_RUNTIME_DIR"};
  plat::iClock* savedClock = nullptr;
  plat::iWindowSystem* savedWindows = nullptr;
  plat::cScriptedWindowSystem windows;
  plat::cVirtualClock clock;
  std::unique_ptr<cApplication> app;
  bool running = false;
  int exitCode = 0;
  std::vector<int> events;
  std::vector<int16_t> mixBuffer;  // the frames a tick mixes (mixSound)
};
