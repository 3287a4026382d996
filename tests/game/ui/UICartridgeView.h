/*
 * Gives tests read access to the interface's private state without widening its public surface.
 * The view is built over an existing interface object and holds a reference to it, so each getter
 * reads the state as it stands at the moment of the call, not as it was when the view was made.
 * Everything is const: a test drives the interface through events and uses the view just to check
 * the outcome.
 */
#pragma once

#include "game/ui/cUICartridge.h"

// The interface's state as its tests read it: the cartridge keeps these to
// itself and befriends this view, which the tests alone use.
class cUICartridgeView {
 public:
  // No copy is made, so the interface must outlive the view. Explicit keeps an interface from
  // turning into a view unasked.
  explicit cUICartridgeView(const cUICartridge& ui) : ui(ui) {}

  // The getters that return a reference expose the live member. A test that compares before and
  // after an event has to copy the value first, or both sides will show the new state.
  const cTextTable& GetJournalTexts() const { return ui.journalTexts; }
  const cTextTable& GetRecordingTexts() const { return ui.recordingTexts; }
  int GetPanelLock() const { return ui.panelLock; }
  int GetTopBarState() const { return ui.topBarState; }
  int GetSavedBackTarget() const { return ui.savedBackTarget; }
  const cIntPair& GetOpenCloseup() const { return ui.openCloseup; }
  bool IsCloseupClosing() const { return ui.closeupClosing; }
  bool IsHintModeOn() const { return ui.hintModeOn; }
  int GetPanelMode() const { return ui.panelMode; }
  const std::vector<Rect4f>& GetBackZoneBlocks() const { return ui.backZoneBlocks; }
  int GetRainSoundVariant() const { return ui.rainSoundVariant; }
  const std::vector<cSparkleEntry>& GetSparkles() const { return ui.sparkles; }
  int GetInventoryScrollOffset() const { return ui.invScrollOffset; }
  int GetWigglingSlot() const { return ui.wigglingSlot; }
  int GetHoverSlotId() const { return ui.hoverSlotId; }
  float GetSlideOffset() const { return ui.slideOffset; }
  // The cast to int lets tests compare the count with plain int literals without a signed/unsigned
  // mismatch.
  int GetSlideComponentCount() const { return int(ui.slideComponents.size()); }
  // The hidden-object list, the found-object flights and the hint pick.
  const cHOList& GetHOList() const { return ui.hoList; }
  const cFoundEffects& GetFoundEffects() const { return ui.foundEffects; }
  const cHOHintPick& GetHintPick() const { return ui.hintPick; }
  float GetHintEffectPace() const { return ui.hintEffectPace; }
  bool IsHintEffectPlaying() const { return ui.hintEffectPlaying; }
  const std::wstring& GetWaitingMessage() const { return ui.waitingMessage; }
  const cRemarkDesc& GetRemark() const { return ui.remark; }
  const cFlagBinding& GetPopupBinding() const { return ui.popupBinding; }
  bool IsItemFollowing() const { return ui.itemFollow; }
  int GetPickupReleaseCount() const { return ui.pickupReleaseCount; }
  const cRewardDesc& GetRewardDesc() const { return ui.rewardDesc; }
  // The current puzzle; its skip record is -1 when none is.
  const cPuzzleModeDesc& GetPuzzleRecord() const { return ui.puzzleRecord; }
  int GetSpeechState() const { return ui.speechState; }
  const cDialogueRequest& GetCurrentLine() const { return ui.currentLine; }
  const cDialogueRequest& GetQueuedLine() const { return ui.queuedLine; }
  int GetEndedLineId() const { return ui.endedLineId; }
  float GetUnreadMarkerAlpha() const { return ui.unreadMarkerAlpha; }
  int GetRecordingsFirstRow() const { return ui.recordingsFirstRow; }
  int GetSelectedRecording() const { return ui.selectedRecording; }
  // Hands out the interface's own pointer, so it is good just as long as the entry it points to.
  const cRecordingEntry* GetPlayingRecording() const { return ui.playingRecording; }

 private:
  // As a reference member it cannot be reseated, so a view stays with one interface for life and
  // cannot be assigned.
  const cUICartridge& ui;
};
