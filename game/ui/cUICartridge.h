#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "engine/core/cTextTable.h"
#include "engine/core/iFrameworkCartridge.h"
#include "game/state/cFlagBinding.h"
#include "game/state/cIntPair.h"
#include "game/state/cRemarkDesc.h"
#include "game/ui/cSparkleEntry.h"

class cInventoryObject;
class iGUIComponent;
class cTexture;

// The in-game interface: everything drawn over a scene while the game is
// played, and the game-wide logic that answers the scenes' requests. One
// object lives for the whole run, held by the main menu and added to the
// cartridge manager under CART_UI (102101). Load builds every menu of the
// interface once; Activate runs at every scene start; while active it gets
// every event and works its menus. Scenes never call it: they post events
// that it answers, and they share the current player profile with it.
class cUICartridge : public iFrameworkCartridge {
 public:
  // The inventory object on the pointer, null when none. Program-wide: the
  // mouse cursor reads it to draw the held item.
  static cInventoryObject* sHeldObject;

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

  const cTextTable& GetJournalTexts() const { return journalTexts; }
  const cTextTable& GetRecordingTexts() const { return recordingTexts; }
  cTexture* GetPanelModePicture(int mode) const { return panelModePictures[mode == 1 ? 1 : 0]; }
  int GetPanelLock() const { return panelLock; }
  int GetTopBarState() const { return topBarState; }
  int GetSavedBackTarget() const { return savedBackTarget; }
  const cIntPair& GetOpenCloseup() const { return openCloseup; }
  bool IsCloseupClosing() const { return closeupClosing; }
  bool IsHintModeOn() const { return hintModeOn; }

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
  const std::vector<cSparkleEntry>& GetSparkles() const { return sparkles; }

 private:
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

  cTextTable journalTexts;
  cTextTable recordingTexts;
  // The panel-mode pictures of the slide: inventory mode, hidden-object mode.
  cTexture* panelModePictures[2] = {nullptr, nullptr};
  int panelMode = 0;   // 0 inventory mode, 1 hidden-object mode of the bottom panel
  int panelLock = -1;  // 0 while a scene holds the bottom panel in place
  cFlagBinding popupBinding;  // the last one-time popup request
  cRemarkDesc remark;         // the interface's own remark record
  int rainSoundVariant = -1;  // rain loop chosen for the next rain sound
  // Top-bar text waiting for the bar to fade out (at most 511 characters).
  std::wstring waitingMessage;
  int topBarState = 0;  // 0 showing or idle, 1 fading out, 2 fading out with a text waiting
  bool closeupClosing = false;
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
};
