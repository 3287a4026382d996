#pragma once

#include <string>

#include "engine/core/cTextTable.h"
#include "engine/core/cTimer.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "game/state/CursorEvents.h"

class cFont;

// The start-up screens: up to two branding pictures supplied beside the
// program, the developer's animated logo, and an optional sound notice that
// turns into a red warning when no sound device could be opened. Each
// screen fades in over 0.7 s, stays 2.1 s and fades out over 0.7 s; Enter,
// Escape or a left click cuts the current screen short once the splash has
// run for 0.25 s. After the last screen it posts EV_SPLASH_FINISHED and the
// framework hands over to the loading screen.
class cSplashScreenCartridge : public iFrameworkCartridge {
 public:
  static constexpr int MENU_SPLASH_PICTURES = 103167;
  static constexpr float kFade = 0.7f;
  static constexpr float kHold = 3.5f - 2.0f * kFade;
  static constexpr float kInterval = 0.025f;
  static constexpr float kSkipDelay = 0.25f;

  enum : int {
    EV_SPLASH_SHOW_FIRST = 107579,
    EV_SPLASH_FIRST_SHOWN = 107580,
    EV_SPLASH_FIRST_DONE = 107581,
    EV_SPLASH_NEXT = 107582,
    EV_SPLASH_SECOND_SHOWN = 34355,
    EV_SPLASH_SECOND_DONE = 34356,
    EV_SPLASH_LOGO_SHOWN = 107584,
    EV_SPLASH_LOGO_DONE = 107585,
    EV_SPLASH_SHOW_AUDIO = 34360,
    EV_SPLASH_AUDIO_SHOWN = 34361,
    EV_SPLASH_AUDIO_DONE = 34362,
    EV_SPLASH_ALL_DONE = 107586,
  };

  void Load() override;
  void Activate() override;
  void Deactivate() override;
  void Update() override;
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  int GetScreen() const { return screen; }
  int GetNextPicture() const { return nextPicture; }
  bool HasSoundNotice() const { return hasSoundNotice; }

 private:
  void ShowScreen(int componentId, int shownEvent);
  void HoldThenPost(int doneEvent, float seconds);
  void Skip();

  void GivePicture(int componentId, const std::wstring& file);

  cTextTable texts;
  cFont* font = nullptr;  // the warning's face, made by Load
  cTextureList textures;
  float skipDelay = kSkipDelay;
  cTimer skipTimer;
  int screen = -1;
  int nextPicture = 0;
  bool hasSoundNotice = false;
};
