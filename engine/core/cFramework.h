#pragma once

#include <memory>

#include "engine/core/FrameworkSeams.h"
#include "engine/core/cTimer.h"

namespace plat {
class iWindow;
}

// The application object: owns the front-end cartridges the engine starts
// itself (and through the main menu the whole game; the game makes them, see
// SetFrameworkFrontEnd), initialises the
// graphics device, the sound engine and the event bus, runs one step of the
// main loop whenever no window message waits (Tick), and carries out the
// framework commands that arrive as events: pausing and resuming, the
// hand-over from the splash screens to the main menu, full-screen
// switching, quitting, storing and applying the options, writing the
// settings file.
//
// A singleton made on first use; after DestroyInstance GetInstance answers
// null for the rest of the run, so that messages and events that arrive
// during or after the destruction reach no framework code.
class cFramework {
 public:
  static cFramework* GetInstance();
  static void DestroyInstance();
  // Lets a new framework be made after DestroyInstance (the test driver
  // starts the program more than once in one process).
  static void AllowNewInstance();

  int Init(plat::iWindow* window, bool windowed);
  int Tick();
  void Update();
  void Render();
  void RouteMouseInput();
  void OnEvent(int id, void* extraData, int extraDesc);
  void HandleFrameworkEvent(int id, void* extraData, int extraDesc);
  void StoreOptions();
  void SaveSettings();
  void RefreshWindowInfo();

  void RequestQuit() { quitRequested = true; }
  bool IsQuitRequested() const { return quitRequested; }
  void RequestSkipFrame() { skipFrameRequested = true; }
  void RequestFullscreenToggle() { fullscreenToggleRequested = true; }
  bool IsDestroyed() const { return destroyed; }
  bool IsFullscreenToggleRequested() const { return fullscreenToggleRequested; }

  // Window activation, kept by the window procedure.
  void SetAppActive(bool active) { appActive = active; }
  bool IsToggling() const { return toggling; }
  void ClearToggling() { toggling = false; }

  bool IsPaused() const { return paused; }
  bool IsDeviceLost() const { return deviceLost; }
  int GetPresentFailures() const { return presentFailures; }
  int GetMouseHoldOff() const { return mouseHoldOff; }

  // The front end this framework was made with (null when none was set).
  iFrameworkFrontEnd* GetFrontEnd() { return frontEnd.get(); }

 private:
  cFramework();
  ~cFramework();

  void InitGraphics(plat::iWindow* window, bool windowed);
  void InitSound();
  void InitEvents();
  void StartCartridges();
  void ApplyVolumes();
  void Pause();
  void Resume(bool resync);
  void DrawFrame();
  void ShowCover(float seconds, int endEvent, float interval);

  std::unique_ptr<iFrameworkFrontEnd> frontEnd;
  bool fullscreenToggleRequested = false;
  bool skipFrameRequested = false;
  int presentFailures = 0;
  bool captureRequested = false;
  bool savePosted = false;
  bool pausedByMove = false;
  int mouseHoldOff = 0;
  bool paused = false;
  bool quitRequested = false;
  bool deviceLost = false;
  float frameInterval = 0.0f;  // no frame limiter: every tick draws
  cTimer frameTimer{1};        // keeps running while the game is paused
  bool pausePending = false;
  bool inUpdate = false;
  bool appActive = true;
  bool toggling = false;
  bool destroyed = false;
};

// The one listener of the event bus: hands every event to the framework.
void FrameworkEventListener(int id, void* extraData, int extraDesc);
