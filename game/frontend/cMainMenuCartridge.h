#pragma once

#include <memory>

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "engine/core/cTextTable.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "engine/vfx/cVFXFilmGrain.h"
#include "game/frontend/cDialogService.h"
#include "game/frontend/cExtras.h"
#include "game/state/cEntryCartridge.h"
#include "game/state/iInterfaceCartridge.h"

class cGUIMenu;
class iGUIComponent;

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
    EV_BACK_IN_MAIN_MENU = 107576,
    EV_UNLOAD_SCENES = 107545,
  };
  // Fades of the black cover into and out of the game and the credits.
  static constexpr float kFadeSeconds = 0.35f;
  // Progress steps posted by Load: 0 to 117.
  static constexpr int kLastLoadingStep = 117;

  cMainMenuCartridge() = default;
  ~cMainMenuCartridge() override = default;

  // The in-game interface and the credits roll the main menu holds for the
  // whole run; the game hands them over before the main menu loads. Without
  // them the main menu runs its own screens only.
  void SetGameCartridges(std::unique_ptr<iInterfaceCartridge> interface, std::unique_ptr<iFrameworkCartridge> roll);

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
  // The main button under the pointer: the first of 5, 8, 9, 10..14 of the
  // main screen whose hit test passes, else -1.
  int GetHoveredMainButton();
  // 5 while the pointer is on the bonus-chapter button, else -1.
  int GetHoveredBonusButton();
  // The values the last frame stored (the hover sounds compare with them).
  int HoveredMainButton() const { return hoveredMainButton; }
  int HoveredBonusButton() const { return hoveredBonusButton; }
  const Vec2& GetLightJitter(int light) const { return lightJitter[light]; }
  bool AreBonusLightsOn() const { return bonusLightsOn; }
  // Frames left before the options' test sounds stop (-1: none running).
  void SetTestSoundFrames(int frames) { testSoundFrames = frames; }
  int GetTestSoundFrames() const { return testSoundFrames; }
  // The click of a key typed into a name box: effects 1, 2, 0, 1, ... in
  // turn, at a random volume from 0.4 to 0.6.
  void PlayTypingSound();
  // Fills the strategy guide's viewer for page n (0: the contents).
  void ShowStrategyGuidePage(int page);
  cExtras& GetExtras() { return extras; }

 private:
  void NextLoadingStep();
  void BuildFilmGrainOverlay();
  void BuildPauseNotice();
  void UpdateFilmGrain();
  void UpdateTestSounds();

  // The main screen (cMainMenuCartridgeScreen.cpp).
  void BuildMainScreen();
  void UpdateMainScreen();
  bool OnMainScreenEvent(int id, int extraDesc);
  void UpdateWelcomeText();
  void RestartBonusLights();
  void FlickerBonusLights(int blinksLeft);
  void FadeBonusLights();
  void SettleBonusLights();

  // The road into the game and back, the credits and quitting
  // (cMainMenuCartridgePlay.cpp).
  void BuildDifficultyDialog();
  void BuildNotices();
  void BuildQuitConfirm();
  bool OnPlayFlowEvent(int id, void* extraData, int extraDesc);
  void Play(void* extraData, int extraDesc);
  void EnterGame();
  void BackInMainMenu();
  void CreditsFadeDone();
  void LeaveCredits();
  void SetDifficultyChoice(bool first, bool playSound);

  // The players, the first-player dialog, the delete confirmation and the
  // notice of dropped profiles (cMainMenuCartridgePlayers.cpp).
  void BuildCorruptedNotice();
  void BuildPlayersDialog();
  void BuildDeleteConfirm();
  void BuildNewPlayerDialog();
  void AddNameBox(int menuId, const Vec2& centre);
  bool OnPlayersEvent(int id, void* extraData, int extraDesc);
  void OpenPlayers(int extraDesc);
  void RefreshPlayers();
  void PollPlayers();
  void CreatePlayer();
  void ClosePlayers(int extraDesc);
  void SelectPlayer(void* checkbox);
  void DeletePlayerClicked(void* button);
  void FillDeleteConfirm();
  void DeletePlayer(bool confirmed);
  void PollNewPlayer();
  void CreateFirstPlayer();
  void ComposeDroppedProfileNotice();
  // Whether a name may become a new player: a valid name no player has yet.
  bool IsNewName(const wchar_t* name) const;

  // The options dialog (cMainMenuCartridgeOptions.cpp).
  void BuildOptionsDialog();
  bool OnOptionsEvent(int id, void* extraData, int extraDesc);
  void OpenOptions(void* extraData);
  void VolumeMoved(void* trackbar);
  void FullscreenClicked();
  void ToggleWidescreenFallback();
  void SyncOptionRows();
  void SetCursorOptionUsable(bool usable);

  // The strategy guide's viewer (cMainMenuCartridgeGuide.cpp).
  void BuildGuideMenus();
  bool OnGuideEvent(int id, void* extraData, int extraDesc);
  void TurnGuidePage(int delta);
  void HighlightContentsLine(void* line);
  void DecayContentsHighlight();
  void OpenGuideContentsLine(void* line);
  void ZoomGuidePicture(void* slot);

  // The main menu's side of the extras (cMainMenuCartridgeExtras.cpp).
  bool OnExtrasEvent(int id);
  // Shows the black cover and fades it; both are its one window's tween.
  void FadeCover(float from, float to, int endEvent);
  // Back to the front end: the saved cartridges and menus, the cover fading
  // out, the scenes unloaded in the next pass.
  void RestoreFrontEnd(int fadeEndEvent);

  cVFXFilmGrain filmGrain;
  // Opening and closing of dialogs, their frames and sounds, for everyone.
  cDialogService dialogs;
  cTextTable guideText;
  // The pictures of the guide page on show, released at every page.
  cTextureList guidePageTextures;
  int testSoundFrames = -1;
  // The widest a typed player name may be, in pixels of the box's face.
  int nameBoxWidth = 200;
  cTextureList preloadTextures;
  // The delete button of the players dialog last clicked (its id minus 30
  // is the slot).
  iGUIComponent* pendingDeleteButton = nullptr;
  // The interface texts every screen reads ("data/Text/ui.txt").
  cTextTable uiText;
  // The in-game interface (102101).
  std::unique_ptr<iInterfaceCartridge> ui;
  // The extras, added as 102104 only while they are open.
  cExtras extras;
  // The credits from the main screen, added as 102132 only while they run.
  std::unique_ptr<iFrameworkCartridge> credits;
  cEntryCartridge game;
  // Clock of the main screen's flicker and sway; it runs from construction.
  cTimer animTimer{0};
  int hoveredMainButton = -1;
  int hoveredBonusButton = -1;
  Vec2 lightJitter[8];
  bool bonusLightsOn = false;
  int loadingStep = 0;
  // The typing clicks take effects 0, 1 and 2 in turn.
  int typingSound = 0;
};
