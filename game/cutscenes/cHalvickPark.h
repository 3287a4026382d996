#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/cEventTimer.h"
#include "engine/core/cTextTable.h"
#include "engine/core/cTimer.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "engine/vfx/cVFXFlicker.h"
#include "engine/vfx/cVFXRain.h"

class cAnimatedWindowUV2;
class iGUIComponent;

// The main story's epilogue, the last screen before the bonus chapter: a
// caption on black, a slow pan across a rainy park panorama built of
// parallax layers (a wheel turns, a figure walks off, a chain and a door
// move, lamps flicker, the moon pulses), a zoom into it, a close-up with
// swinging chains and lightning, and a fade to black. At the end the profile
// enters the bonus chapter and the game returns to the main menu.
//
// Draw layers (component groups) that the moves select: 1001 the panorama
// (pan and zoom), 1002 its drops (zoom only, so they stay put on screen
// during the pan), 2001 the close-up (push), 0 the close-up's splashes and
// 2005 the cover layer (skip button, black cover, caption).
class cHalvickPark : public iFrameworkCartridge {
 public:
  void Load() override;
  void Activate() override;
  void Deactivate() override {}
  void Update() override;
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  int GetThunderCount() const { return thunderCount; }
  bool IsFinished() const { return finished; }
  bool IsCloseUpShown() const { return closeUpShown; }
  bool IsLightningOn() const { return lightningOn; }
  const cVFXRain& GetCloseUpRain() const { return closeUpRain; }

 private:
  // Layout (Load).
  void SetMembers();
  void LoadFiles();
  void CreatePanorama();
  void CreateFigureAndDoor();
  void CreateLamps();
  void CreateRains();
  void CreateCloseUp();
  void CreateCover();

  // Continuous effects (Update).
  void UpdateLamps();
  void UpdateLightning();
  void UpdateFigureTriggers();

  // Script (OnEvent).
  void OnBegin();
  void OnPan();
  void OnPanStep();
  void OnZoom();
  void OnZoomStep();
  void OnCloseUp();
  void OnCloseUpShown();
  void OnPush();
  void OnPushStep();
  void OnFinish(void* clickedButton);
  void OnFaded();
  void OnEnd();
  void StartAnimationNow(int componentId);
  float PanWidth() const;

  cVFXFlicker lightning;
  cVFXRain rainDrops;
  cVFXRain closeUpRain;
  cVFXRain rainSplashesA;
  cVFXRain rainSplashesB;
  cEventTimer panTimer;
  cEventTimer zoomInTimer;
  cEventTimer pushTimer;
  float zoomInScale = 0.65f;
  Vec2 zoomInOffset{0.1f, 0.1f};
  float zoomInDuration = 4.0f;
  float panDelay = 3.25f;
  float panDuration = 13.0f;
  int panDistance = 3260;
  cTextureList textures;
  cTextTable texts;
  cTimer lightClockA;
  cTimer lightClockB;
  cTimer lightClockC;
  // The one clock the lamp and moonlight formulas read; it starts at the
  // first Update.
  cTimer effectClock;
  bool effectClockStarted = false;
  // Triggers: live while above 0, set to -1 once fired.
  float wheelStart = 0.32f;
  float figureStart = 0.83f;
  int figureSoundFrame = 144;
  int chainFrame = 84;
  int doorFrame = 76;
  int figureFadeFrame = 70;
  int doorSwapFrame = 55;
  int figureBackFrame = 50;
  int thunderCount = 0;
  bool finished = false;
  bool closeUpShown = false;
  bool lightningOn = false;
};
