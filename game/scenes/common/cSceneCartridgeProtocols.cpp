// The protocols a scene shares with the interface: delayed component
// changes, the input lock, radio lines, puzzle mode and remarks.
#include <utility>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneEvents.h"
#include "game/state/cPuzzleModeDesc.h"

namespace {

constexpr int kCursorDimPercent = 20;
constexpr int kEntryRemarkSound = 63;

}  // namespace

// The table turns the effect into the event id that AnswerComponentChange acts on; a kind outside
// the table posts nothing.
void cSceneCartridge::ChangeComponentLater(eEffect kind, iGUIComponent* component, float delay) {
  static constexpr std::pair<eEffect, int> kEvents[] = {{eEffect::Show, EV_SHOW_COMPONENT},
                                                         {eEffect::Hide, EV_HIDE_COMPONENT},
                                                         {eEffect::Enable, EV_ENABLE_COMPONENT},
                                                         {eEffect::Disable, EV_DISABLE_COMPONENT}};
  for (const auto& [k, id] : kEvents)
    if (k == kind) Post(id).Data(component).After(delay);
}

void cSceneCartridge::AnswerComponentChange(int id, iGUIComponent* component) {
  if (!component) {
    LOG_ERROR_EVENTS();  // a change that names no component
    return;
  }
  switch (id) {
    case EV_SHOW_COMPONENT:
      // Alpha goes back to full as well, so a component faded out earlier does not come back
      // transparent.
      component->SetVisible(true)->SetAlpha(1.0f);
      break;
    case EV_HIDE_COMPONENT:
      component->SetVisible(false);
      break;
    case EV_ENABLE_COMPONENT:
      component->SetEnabled(true);
      break;
    // Any id but the three above disables, so callers must pass only the four change events.
    default:
      component->SetEnabled(false);
      break;
  }
}

void cSceneCartridge::LockInput(bool dimCursor) {
  screen.LockInput();
  if (dimCursor) screen.SetPointerOpacity(kCursorDimPercent);
  inputLocked = true;
}

void cSceneCartridge::UnlockInput() {
  screen.FullInput();
  // Runs even after a lock that did not dim; it also cancels a dimming still queued, so a lock
  // undone at once leaves no dim cursor.
  screen.RestorePointer();
  inputLocked = false;
}

bool cSceneCartridge::PlayRadioLineOnce(int bit, int lineId, int journalEntry) {
  if (Bit(bit)) return false;
  SetOwnBit(bit);
  PostRadioLine(lineId, values.radioLightComponent, RadioLightMenu(), journalEntry);
  return true;
}

void cSceneCartridge::EnterPuzzleMode(const wchar_t* helpKey, Vec2 helpPosition, int skipRecord) {
  cPuzzleModeDesc desc;
  // Record 0 is a valid choice, so only a negative value means the scene's own: in scene 7, -1
  // gives 7 and 0 stays 0.
  desc.skipRecord = skipRecord >= 0 ? skipRecord : values.scene;
  desc.skipLockTime = 60.0f;
  desc.helpText = Text(helpKey);
  desc.helpTextPos = helpPosition;
  Post(EV_PUZZLE_MODE).Data(&desc);
}

// A negative solvedBit means no bit is kept: it is tested first, so Bit never gets it and the
// puzzle counts as unsolved.
bool cSceneCartridge::IsPuzzleSolved() { return values.puzzle.solvedBit >= 0 && Bit(values.puzzle.solvedBit); }

void cSceneCartridge::OpenPuzzle() {
  const cPuzzleRow& p = values.puzzle;
  OpenCloseUp(p.menu);
  if (IsPuzzleSolved()) {
    PostHintMode();
    return;
  }
  EnterPuzzleMode(p.helpKey, p.helpAt, p.skipRecord);
  if (p.mapPuzzle >= 0) Record()->SetMapPuzzle(p.mapPuzzle);
}

void cSceneCartridge::PuzzleSolved() {
  const cPuzzleRow& p = values.puzzle;
  // Set before the event is posted, so a handler that asks IsPuzzleSolved already gets true.
  if (p.solvedBit >= 0) SetOwnBit(p.solvedBit);
  Post(EV_PUZZLE_SOLVED);
  if (p.mapPuzzle >= 0) Record()->ClearMapPuzzle(p.mapPuzzle);
}

void cSceneCartridge::EntryRemark(int bit, float delay) {
  // About one first entry in two gets the remark. The bit is set either way, so the chance is not
  // offered again and later entries draw no random number.
  if (!Bit(bit) && RandomInt(0, 10000) < 5000) PostRemark(kEntryRemarkSound, delay);
  SetOwnBit(bit);
}
