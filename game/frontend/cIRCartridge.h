#pragma once

#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "game/state/CursorEvents.h"

// The loading screen between the splash screens and the main menu: a short
// animated picture with a progress bar. While the main menu's Load runs
// without returning to the main loop, every progress event makes it
// advance its picture and present a frame by itself.
class cIRCartridge : public iFrameworkCartridge {
 public:
  enum : int {
    EV_LOADING_STAGE_1 = 107199,
    EV_LOADING_STAGE_1_DROPS = 107200,
    EV_LOADING_STAGE_2 = 107201,
    EV_LOADING_STAGE_2_DROPS = 107202,
    EV_LOADING_DECAY = 107203,
    EV_LOADING_LAST_STEP = 108126,
  };
  static constexpr float kBarStart = 0.05f;
  static constexpr float kBarEnd = 0.96f;
  static constexpr int kFullStep = 119;

  void Load() override;
  void Activate() override;
  void Deactivate() override;
  void Update() override {}
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  // Seconds from the loading screen's start to the main menu being added.
  float GetHoldTime() const { return 3.0f; }
  // Seconds from the main menu's last loading step to its "loaded" event.
  float GetEndHoldTime() const { return 3.5f; }
  // Fades every component of the loading menu out; only the first carries
  // the end event. Returns the component count.
  int FadeOutAll(float seconds, int endEvent);

  // The right edge of the bar's filling as a fraction of the bar picture.
  float GetBarEnd() const { return barFill; }
  bool DropsStarted() const { return dropsStarted; }
  int GetProgressFrames() const { return progressFrames; }

  // The bar's right edge for a progress step (119 is a full bar).
  static float BarEndForStep(int step);

 private:
  void StartSecondDrops();
  void ShowProgress(int step);

  bool AddAnimation(int componentId);
  void AddDesignWindow(int componentId, cTexture* texture, int group, int x, int y, int width, int height);
  void AddWidescreenBars();
  void GivePicture(int componentId, const wchar_t* file, bool ownSize, float x, float y);

  cTextureList textures;
  float stageFade = 1.0f;
  float stageAnimation = 1.2f;
  float secondStageDelay = 0.85f;
  float firstStageDelay = 0.8f;
  float lastPictureFade = 2.0f;
  bool dropsStarted = false;
  float barFill = kBarStart;
  int progressFrames = 0;
};
