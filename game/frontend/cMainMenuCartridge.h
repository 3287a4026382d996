#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/cTextTable.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "engine/vfx/cVFXFilmGrain.h"
#include "game/state/cEntryCartridge.h"

// The host of the front end and of the game, one object for the whole run.
// Its Load makes everything the screens share (the game's own font face,
// the interface texts, the fonts, the mood settings, the shared sounds and
// pictures) and the front end's menus, adds the scene host, and reports
// every step to the loading screen, which presents a frame on each. It
// marks itself active at the start of its Load and stays active for the
// rest of the run, also while the game plays, so its events keep working
// over the scenes.
class cMainMenuCartridge : public iFrameworkCartridge {
 public:
  enum : int {
    EV_ENTER_GAME = 107574,
    EV_LEAVE_GAME = 107576,
    EV_UNLOAD_GAME = 107545,
  };
  // Progress steps posted by Load: 0 to 117.
  static constexpr int kLastLoadingStep = 117;

  cMainMenuCartridge() = default;
  ~cMainMenuCartridge() override = default;

  void Load() override;
  void Activate() override;
  void Deactivate() override {}
  void Update() override;
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  // The main menu's music: six times the main theme, queued behind a mood
  // that still plays.
  void PlayMenuMood();
  // Restarts the main screen's bonus-chapter lights.
  void RefreshMainScreen();

  cEntryCartridge& GetSceneHost() { return game; }
  const cTextTable& GetUIText() const { return uiText; }
  const cTextTable& GetGuideText() const { return guideText; }
  const cTextureList& GetPreloadTextures() const { return preloadTextures; }
  int GetHoveredMainButton() const { return hoveredMainButton; }
  int GetHoveredBonusButton() const { return hoveredBonusButton; }
  const Vec2& GetLightJitter(int light) const { return lightJitter[light]; }
  bool AreBonusLightsOn() const { return bonusLightsOn; }
  // Frames left before the options' test sounds stop (-1: none running).
  void SetTestSoundFrames(int frames) { testSoundFrames = frames; }
  int GetTestSoundFrames() const { return testSoundFrames; }

 private:
  void NextLoadingStep();
  void BuildFilmGrainOverlay();
  void BuildPauseNotice();
  void UpdateFilmGrain();
  void UpdateTestSounds();

  cVFXFilmGrain filmGrain;
  cTextTable guideText;
  int testSoundFrames = -1;
  cTextureList preloadTextures;
  // The interface texts every screen reads ("data/Text/ui.txt").
  cTextTable uiText;
  // The in-game interface (102101), the extras (102104) and the credits
  // (102132) join the scene host here as they are built.
  cEntryCartridge game;
  int hoveredMainButton = -1;
  int hoveredBonusButton = -1;
  Vec2 lightJitter[8];
  bool bonusLightsOn = false;
  int loadingStep = 0;
};
