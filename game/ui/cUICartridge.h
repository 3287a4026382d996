#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Rect4f.h"
#include "engine/core/cTextTable.h"
#include "engine/core/iFrameworkCartridge.h"
#include "game/state/cFlagBinding.h"
#include "game/state/cIntPair.h"
#include "game/state/cRemarkDesc.h"

class cInventoryObject;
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
};
