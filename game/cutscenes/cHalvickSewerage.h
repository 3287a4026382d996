#pragma once

#include <optional>

#include "engine/core/cEventTimer.h"
#include "engine/core/cTextTable.h"
#include "engine/core/cTimer.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"

class iGUIComponent;

// The short cutscene that closes the main story: a still of the sewer that
// tilts in 3-D and comes nearer, a hand that moves and a flickering shine,
// with its music. After about nine seconds, or at the skip button, it fades
// to black, records ending progress 2 in the current profile and goes to
// the outro video. Everything runs on events it posts to itself.
class cHalvickSewerage : public iFrameworkCartridge {
 public:
  static constexpr int kPictureLayer = 1000;  // moved by the zoom
  static constexpr int kCoverLayer = 1001;    // left alone
  static constexpr int kBack = 0;
  static constexpr int kHand = 1;
  static constexpr int kShine = 2;
  static constexpr int kSkipButton = 999;
  static constexpr int kCover = 1000;
  static constexpr int kEndProgress = 2;

  void Load() override;
  void Activate() override;
  void Deactivate() override {}
  void Update() override;
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  // The shine's alpha t seconds into the cutscene: 0.5 to 1.
  static float ShineAlpha(float t);
  // The picture layer's distance factor at zoom progress p (0 to 1).
  float ZoomScale(float progress) const;

  bool WasSkipped() const { return skipped; }
  const cEventTimer& GetZoomTimer() const { return zoomTimer; }

 private:
  iGUIComponent* Component(int id) const;
  void Fade(int id, float from, float to, float seconds, int endEvent);
  static void SetNeutralDrawRange();
  void Finish(void* extraData);
  void End();

  cTimer flickerClock;  // the shine changes once per 0.04 s, not every frame
  cTextureList textures;
  std::optional<cTextTable> texts;  // made afresh by each Load
  cEventTimer zoomTimer;
  float zoomDuration = 12.0f;
  float zoomEndScale = 0.8f;
  float fadeInDelay = 1.0f;
  float fadeDuration = 1.5f;  // the fade from black and the fade to black
  float handDelay = 6.0f;
  float handHold = 3.0f;      // from the hand's start to the finish
  bool skipped = false;
  cTimer shineClock;          // the shine's time, from the first Update
  bool shineStarted = false;
};
