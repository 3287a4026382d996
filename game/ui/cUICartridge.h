#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "engine/core/cLog.h"
#include "engine/core/cTextTable.h"
#include "engine/core/cTimer.h"
#include "engine/render/cTextureList.h"
#include "engine/vfx/cVFXFilmGrain.h"
#include "game/state/cDialogueRequest.h"
#include "game/state/cFlagBinding.h"
#include "game/state/cIntPair.h"
#include "game/state/cPuzzleModeDesc.h"
#include "game/state/cRemarkDesc.h"
#include "game/state/cRewardDesc.h"
#include "game/state/iInterfaceCartridge.h"
#include "game/ui/cSparkleEntry.h"
#include "game/ui/cFoundEffects.h"
#include "game/ui/cHOHintPick.h"
#include "game/ui/cHOList.h"

class cGUIMenu;
class cInventoryObject;
struct cJournalEntry;
struct cRecordingEntry;
class iGUIComponent;
class cTexture;
class cText;

// The in-game interface: everything drawn over a scene while the game is
// played, and the game-wide logic that answers the scenes' requests. One
// object lives for the whole run, held by the main menu and added to the
// cartridge manager under CART_UI (102101). Load builds every menu of the
// interface once; Activate runs at every scene start; while active it gets
// every event and works its menus. Scenes never call it: they post events
// that it answers, and they share the current player profile with it.
class cUICartridge : public iInterfaceCartridge {
 public:
  // The inventory object on the pointer, null when none. Program-wide: the
  // mouse cursor reads it to draw the held item.
  static inline cInventoryObject*& sHeldObject = g_heldInventoryObject;

  cUICartridge();
  ~cUICartridge() override;
  cUICartridge(const cUICartridge&) = delete;
  cUICartridge& operator=(const cUICartridge&) = delete;

  void Load() override;
  void Activate() override;
  void Deactivate() override;
  void Update() override;
  void OnEvent(int id, void* extraData, int extraDesc) override;
  // The menus stay with the GUI manager, which deletes them at exit; the
  // text tables go with the object.
  void Unload() override {}

  // Replays the current profile's saved component states over the menus
  // that exist now (the scene's and the interface's).
  void RestoreComponentStates();

  // The interface's menus in the order Load creates them.
  static std::span<const int> MenuOrder();

  cTexture* GetPanelModePicture(int mode) const { return panelModePictures[mode == 1 ? 1 : 0]; }

  // ---- the map (cUICartridgeMap.cpp) ----
  // Component ids of a map page's pieces in that page's menu: location
  // `index`, marker k of its list of that kind.
  static int MapLocationId(int page, int index) { return page * 1000000 + index; }
  static int MapLockId(int page, int index, int k) { return page * 1000000 + 100000 + index * 200 + k; }
  static int MapPuzzleId(int page, int index, int k) { return page * 1000000 + 200000 + index * 200 + k; }
  static int MapHiddenObjectId(int page, int index, int k) { return page * 100000 + 300000 + index * 200 + k; }
  static int MapDirectionId(int page, int index, int k) { return page * 100000 + 400000 + index * 200 + k; }
  static int MapMinigameId(int page, int index, int k) { return page * 100000 + 500000 + index * 200 + k; }
  static int MapPlayerId(int page) { return page * 100000 + 600000; }
  // Shows map page 1-4 over the others, the player arrow at `location`
  // (-1: none), and fades in what was discovered since the page was last shown.
  void ShowMapPage(int page, int location);
  // Adds a page's location pictures, markers and player arrow (at Load).
  void BuildMapMarkers(int page);

  // ---- sparkles (cUICartridgeSparkles.cpp) ----
  void AddSparkle(iGUIComponent* sparkle, iGUIComponent* target, int followMode, const Vec2& centre, float period,
                  float scale, float alpha);
  // Once per frame: drops the sparkles whose target or menu is gone and
  // lets at most one flash.
  void UpdateSparkles();

  // ---- the inventory bar (cUICartridgeInventory.cpp) ----
  // Before a game starts: the bar shows its last items, the recordings
  // list its first row with nothing selected.
  void ResetForGame() override;
  // Both arrows shown; each enabled only when it can scroll, else dimmed.
  void UpdateScrollArrows();
  bool CanScrollInventoryLeft() const;
  // Counts the item on its way into the bar (the item effect layer) too.
  bool CanScrollInventoryRight() const;
  // Amount text of a slot: shown with the profile's amount of the item,
  // hidden when the item is not counted.
  void SetSlotAmountText(int itemId, int slot);

  // ---- the bottom panel's slide (cUICartridgePanelSlide.cpp) ----
  // One step: the panel hides below the picture in inventory mode when the
  // pointer leaves it and comes back under the pointer.
  void UpdatePanelSlide();

  // The share of the pen stroke drawn over a found entry: all of it.
  static float GetCrossoutProgress(cText*) { return 1.0f; }

  // ---- hints (cUICartridgeHints.cpp) ----
  static constexpr int kClockTicks = 60;
  static constexpr float kHintPaceDefault = 0.7f;  // the hint effect's time factor
  static constexpr float kHintPaceAnswer = 0.5f;   // while a scene's answer plays
  // The first of the clock's 60 tick angles above `angle`, 0 when none is:
  // the arrow moves in steps and shows the next one ahead.
  float SnapClockAngle(float angle) const;
  // The hint button's hit area: its outline, or its picture's alpha.
  void UseHintButtonPolygon();
  void UseHintButtonPixelHit();
  void ResetClockLids();
  // Once per frame in hint mode: the button's enabling and the recharge countdown.
  void UpdateHintClock();
  bool WillChargeHint() const { return chargeHint; }

  // ---- the item effect layer and the held item ----
  // Seconds of a flight: the distance times k (every flight adds 0.2 s).
  static float FlightTime(const Vec2& from, const Vec2& to, float k);

  // ---- puzzle mode (cUICartridgePuzzle.cpp) ----
  // The skip clock: in view, its lid opening (the lock has run out) or
  // closing (the puzzle is done), and its face for `f` of the lock left.
  void SetSkipClockInView(bool inView);
  void OpenSkipClock();
  void CloseSkipClock();
  void ShowSkipClockFace(float f);

  // ---- the journal and its recordings (cUICartridgeJournal.cpp, cUICartridgeRecordings.cpp) ----
  // Fills both pages with the entries of a page pair.
  void FillJournalPages(int pair);
  // Clamps the first row and fills the fifteen rows.
  void FillRecordingsList();
  // Checks the selection, scrolls it into view and marks it.
  void ShowSelectedRecording();
  // Highlight off, reels still, lights out, the list filled again.
  void ResetRecordingsList();
  void PlayRecording(int i);
  // Stops the recording playing, if any, and the recorder; posts
  // EV_RECORDING_STOPPED in every case.
  void StopRecording();
  // Once per frame: a recording played to its end stops the recorder.
  void UpdateRecordingPlayback();

 private:
  // What the interface's tests read of its state (tests/game/ui/UICartridgeView.h).
  friend class cUICartridgeView;

  void LoadTexts();
  void BuildMenus();
  void DropHeldItem();
  void ResetMembers();
  void KeepOptionsOnTop();
  void KeepFilmGrainOnTop();
  void OnHoverHighlight(void* extraData);
  void OnHoverHighlightOff(void* extraData);
  void OnSkipAllTutorials();
  void OnScenesUnloaded();

  // The map: its menus at Load and its three events (cUICartridgeMap.cpp).
  void BuildMapMenu(int menuId);
  bool OnMapEvent(int id, void* extraData);
  void OnOpenMap();
  void OnMapTabClicked(void* extraData);
  void OnMapClicked();

  // Sparkles' events (cUICartridgeSparkles.cpp).
  bool OnSparkleEvent(int id, void* extraData);
  void OnAddSparkle(void* extraData);
  void OnSparkleFlash(void* extraData);
  void OnSparkleFlashDone(void* extraData);
  // Scene arrival, the back zone and close-ups (cUICartridgeNavigation.cpp).
  // Each On*Event answers the ids of its feature and tells whether it did.
  bool OnNavigationEvent(int id, void* extraData, int extraDesc);
  void OnBackTarget(int target, int mode);
  void OnSceneVisited(int location);
  void OnGoBack();
  void OnBackZoneClicked();
  void OnBackZoneHover();
  void OnBlockBackZone(void* extraData);
  bool BackZoneBlocked(const Vec2& pointer) const;
  void OnOpenCloseup(void* extraData);
  void OnArmModalShade();
  void OnCloseCloseup();
  void OnCloseupClosed();
  void OnModalShadeClicked();
  void OnMouseLeftPressed();
  bool CloseupTakesPoint(const Vec2& pointer) const;

  // The in-game menu, pause and leaving the game (cUICartridgeGameMenu.cpp).
  bool OnGameMenuEvent(int id);
  void OnMenuButtonClicked();
  void OnGameResumed();
  void OnCloseOptions();
  void OnQuitToMainMenu();

  // Rain, scene sounds and the idle tick (cUICartridgeWeather.cpp).
  bool OnWeatherEvent(int id, int extraDesc);
  void OnRainStart();
  void OnRainStop();
  void OnPlayRainSound(int percent);
  void OnStopRainSound();
  void OnLeaveSceneSound(int n);
  void OnIdleTick();
  // At a scene start: runs the idle tick's handler unless a tick is queued.
  void EnsureIdleTick();

  // The inventory bar (cUICartridgeInventory.cpp): its events, answered
  // when the id is one of them.
  bool OnInventoryEvent(int id, void* extraData);
  void OnRefreshInventoryBar();
  void OnScrollInventory(int step);
  void OnScrollInventoryToEnd();
  void OnInventorySlotHover(iGUIComponent* slot);
  void StartSlotWiggle(int step, void* extraData);
  int CountFilledSlots() const;
  void ResetInventoryMembers();
  // Per-frame steps: the hover wiggle's end and the item label.
  void UpdateSlotWiggleCheck();
  void UpdateItemLabel();

  // The panel slide (cUICartridgePanelSlide.cpp).
  bool OnPanelSlideEvent(int id);
  void RegisterSlideComponents();
  void PlaceSlideComponents();
  void ResetPanelSlide();

  // Hints (cUICartridgeHints.cpp).
  void FillClockTicks();
  void BuildHintWindow();
  void RestHintLid();
  void ResetHintsOnActivate();
  bool OnHintEvent(int id, void* extraData, int extraDesc);
  void OnHintMode();
  void OnLeaveHintMode();
  void OnHintRecharged();
  void OnHintAnswer(void* extraData);
  void OnNoHint();
  void OnHiddenObjectHint(void* extraData);
  void OnShowHintEffect(void* extraData);
  void OnHintEffectShown();
  void OnHintEffectFade();
  void OnHintEffectDone();
  // The top bar and the puzzle help window (cUICartridgeTopBar.cpp).
  void BuildTopBarMenus(int menuId);
  void BuildTopBar();
  void BuildHelpMenu();
  bool OnTopBarEvent(int id, void* extraData, int extraDesc);
  void OnShowMessage(const wchar_t* text);
  void OnHideMessage();
  void OnMessageHidden();
  void OnShowPuzzleHelp(void* extraData);
  void OnBlinkHelpHighlight(int togglesLeft);
  void OnHelpHighlightHover();
  void OnHelpButtonClicked();
  void OnCloseHelp();
  void OnHelpClosed();

  // Voice remarks (cUICartridgeRemarks.cpp).
  bool OnRemarkEvent(int id, void* extraData, int extraDesc);
  void OnPlayRemark(const cRemarkDesc* request, int soundId);
  void OnRemarkStep(cRemarkDesc* record);
  // At a scene start: a remark the scene started on arrival plays on,
  // else the remark voices are silenced.
  void ResetRemarksForScene();

  // One-time popups (cUICartridgePopups.cpp).
  bool OnPopupEvent(int id, void* extraData, int extraDesc);
  void OnShowPopupOnce(const cFlagBinding* request);
  void OnPopupShow();
  void OnPopupBeat(int beat);
  void OnPopupClosing();
  void OnPopupClosed();

  // The item effect layer and flights into the bar
  // (cUICartridgeItemEffect.cpp).
  bool OnItemEffectEvent(int id, void* extraData);
  void OnFlyItemToBar();
  bool StartFlight(int slot, int endEvent);
  void OnItemBackInSlot();
  void OnItemInNewSlot();
  void OnItemEffectDone();
  void AbandonFlight(const cLogLine& at);
  void UpdateItemEffectEmitters();

  // The held item (cUICartridgeHeldItem.cpp).
  bool OnHeldItemEvent(int id, void* extraData);
  void OnPickUp(iGUIComponent* slot);
  void OnPickupSound();
  void OnHoldItem(cInventoryObject* object);
  void OnMouseLeftUp();
  void OnMouseRightUp();
  void OnWiggleHeldItem(bool refused);
  void OnHeldWiggleStep(int step, void* extraData);
  void OnReleaseHeldItem();
  void OnHideHeldItemCopy();
  void OnFlyHeldItemBack();
  void OnHeldItemUsed();
  void OnUseEffectDone();
  void UpdateHeldItemFollow();

  // Taking items and the reward tip (cUICartridgeReward.cpp).
  void BuildRewardTip();
  bool OnRewardEvent(int id, void* extraData);
  void OnTakeItem(iGUIComponent* component);
  void OnShowReward(const cRewardDesc* reward);
  void ShowRewardPicture(cGUIMenu& tip, const cInventoryObject& object);
  void OnRewardClosed();
  void HideFinishedHOList();
  void OnRewardInputResume();
  void OnItemToInventory(iGUIComponent* picture);

  // Puzzle mode (cUICartridgePuzzle.cpp).
  bool OnPuzzleEvent(int id, void* extraData);
  void OnPuzzleMode(const cPuzzleModeDesc* request);
  void OnLeavePuzzleMode();
  void OnSkipConfirmed();
  void OnPuzzleSolved();
  // Once per frame: the skip countdown while a puzzle is current.
  void UpdateSkipClock();

  // The radio speech bar (cUICartridgeSpeech.cpp).
  void BuildSpeechBar();
  bool OnSpeechEvent(int id, void* extraData, int extraDesc);
  void OnPlayRadioLine(cDialogueRequest* request);
  void QueueRadioLine(const cDialogueRequest& request);
  void ShowRadioLine(const cDialogueRequest& request);
  void StopCurrentVoice();
  void HideRadioLight();
  void OnStopRadioLine();
  void OnCloseSpeechBar();
  void OnSpeechBarClosed();
  void GrantLineJournalEntry();
  void SetSpeechForm(bool collapsed);
  void OnSpeechGrainFlash(iGUIComponent* strip, int stepsLeft);
  void OnSpeechBarRightUp();
  // Once per frame: the end of the voice and the place under the top bar;
  // then the grain of the bar.
  void UpdateSpeechBar();
  void UpdateSpeechGrain();

  // The journal (cUICartridgeJournal.cpp).
  bool OnJournalEvent(int id, void* extraData, int extraDesc);
  void OnOpenJournal();
  void OnTurnJournalPage(int step);
  void OnAddJournalEntry(int entry);
  void OnShowJournalPages(int pair);
  void FillJournalPage(const cJournalEntry& entry, int page, int shiftPixels, int position, int stain,
                       const cLogLine& missingStain);
  void OnShowJournalPicture(iGUIComponent* picture);
  void OnJournalBackdropClicked();
  void OnJournalButtonHover();
  // Once per frame: the unread marker's pulse.
  void UpdateJournalGlow();

  // The recordings tab (cUICartridgeRecordings.cpp).
  bool OnRecordingsEvent(int id, void* extraData);
  void StopRecorderAnimations();
  void OnShowRecordingsTab(bool clicked);
  void OnScrollRecordings(int step);
  void OnRecordingRowHover(iGUIComponent* row);
  void OnRecordingHoverCheck();
  void OnRecordingRowClicked(iGUIComponent* row);
  bool HintWithoutRecordings();
  void OnRecorderStep(int step);
  void OnRecorderPlay();

  cTextTable journalTexts;
  cTextTable recordingTexts;
  cTextureList ownPictures;  // the interface's pictures that not every data folder has
  // The panel-mode pictures of the slide: inventory mode, hidden-object mode.
  cTexture* panelModePictures[2] = {nullptr, nullptr};
  int panelMode = 0;   // 0 inventory mode, 1 hidden-object mode of the bottom panel
  int panelLock = -1;  // 0 while a scene holds the bottom panel in place
  cFlagBinding popupBinding;  // the last one-time popup request
  cRemarkDesc remark;         // the interface's own remark record
  // The fright remark a popup queues; its own record, so that the remark
  // in progress and the one waiting 4 s do not overwrite each other.
  cRemarkDesc popupRemark;
  int rainSoundVariant = -1;  // rain loop chosen for the next rain sound
  // Top-bar text waiting for the bar to fade out (at most 511 characters).
  std::wstring waitingMessage;
  int topBarState = 0;  // 0 showing or idle, 1 fading out, 2 fading out with a text waiting
  bool closeupClosing = false;
  // The left button went down on the open close-up: its release ends a drag
  // or a click there, never a click beside the close-up.
  bool pressOnCloseup = false;
  cIntPair openCloseup;     // {menu id, excluded component group}; menu id -1: none
  cIntPair pendingCloseup;  // a close-up waiting for the open one to close
  std::vector<Rect4f> backZoneBlocks;  // where the back zone does not react
  int savedBackTarget = -1;            // the back target put aside during a close-up
  bool hintModeOn = false;             // the scene asked for hints

  // Sparkles, for the whole run: the registered ones in firing order, the
  // time since the last flash anywhere and the least time between two.
  std::vector<cSparkleEntry> sparkles;
  cTimer sparkleGapTimer;
  float sparkleGap = 5.25f;
  // The shown menus and whether each receives input, collected on the
  // frames where a flash may happen; kept so that frames allocate nothing.
  std::vector<int> sparkleMenus;
  std::vector<bool> sparkleMenuInput;

  // The inventory bar. Its layout is fixed (UIInventoryBar.h); what changes:
  int invScrollOffset = 0;  // bar items skipped on the left; not saved
  int hoverSlotId = -1;     // slot whose label is being prepared, -1 none
  float hoverTime = 0;      // seconds the pointer has rested on that slot
  int wigglingSlot = -1;    // index 0..7 of the slot whose hover wiggle runs

  // The panel slide: the components that move with it, each with the
  // centre it was created at.
  struct cSlideEntry {
    iGUIComponent* component;
    Vec2 baseCenter;
  };
  std::vector<cSlideEntry> slideComponents;
  float slideOffset = 0;  // 0 fully up, -0.13 fully down
  cTimer slideTimer;      // restarted while the panel is up under the pointer
  bool slideMoving = false;
  bool slideBottomKnown = false;
  float slideBottomEdge = 0;  // bottom of the design area, world units
  // The indicator's pictures: per mode, pointer over the panel / elsewhere.
  cTexture* panelPictures[4] = {nullptr, nullptr, nullptr, nullptr};

  // Hints. Whether the next hint effect spends a charge (a free answer
  // clears it); the effect's time factor; the last answer's position; an
  // effect running; the clock arrow's steps.
  bool chargeHint = true;
  float hintEffectPace = kHintPaceDefault;
  Vec2 hintTarget{0, 0};
  float clockTickAngles[kClockTicks] = {};

  // A hint effect is playing; the hint pick's shade leaves the mouse alone meanwhile.
  bool hintEffectPlaying = false;
  cHOList hoList;
  cFoundEffects foundEffects;
  cHOHintPick hintPick{hoList};

  // The item effect layer and the held item.
  bool itemFollow = false;           // the layer's image follows the pointer
  bool panelReleasePending = false;  // the reward tip locked the panel; released after the flight
  int effectFirstFrame = 1;          // 1 while the image is hidden; its first shown frame clears the particles
  int pickupReleaseCount = 0;        // releases a pick-up may use before one refuses

  // The reward tip: a copy of the last request shown; its item id goes back
  // to -1 when the tip closes, its go-back flag stays.
  cRewardDesc rewardDesc;
  // The current puzzle, a copy of its request without the help text.
  cPuzzleModeDesc puzzleRecord{.skipRecord = -1};

  // The speech bar: -1 idle, 0 showing a line, 1 closing after it, 2
  // closing so that the waiting line can play. The line shown (its text
  // not kept) and the one waiting, whose text is the interface's own copy
  // (a scene's text lives only during its request).
  int speechState = -1;
  cDialogueRequest currentLine;
  cDialogueRequest queuedLine;
  std::wstring queuedLineText;
  int endedLineId = -1;     // what EV_RADIO_LINE_ENDED reports once the bar has closed
  cVFXFilmGrain grainEffect;  // renews the bar's grain picture

  // The journal's unread marker: its pulse clock and this frame's alpha,
  // and its pictures (pointer elsewhere, pointer on the button).
  cTimer unreadMarkerTimer;
  float unreadMarkerAlpha = 0;
  cTexture* unreadPictures[2] = {nullptr, nullptr};

  // The recordings tab: the recording in the first row, the one selected
  // (-1 none), the one playing, and whether the reels start forwards.
  int recordingsFirstRow = 0;
  int selectedRecording = -1;
  const cRecordingEntry* playingRecording = nullptr;
  float recordingSpinForward = 0;
};
