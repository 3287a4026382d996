// Puzzle mode. A puzzle close-up announces itself with EV_PUZZLE_MODE; the
// skip button and the skip clock take the place of the hint button and
// the hint clock, and the clock counts the puzzle's lock time down (at half
// speed outside casual mode). When it has run out the skip button opens; a
// confirmed skip marks the puzzle solved for the interface and tells the
// scene to solve itself. The remaining lock of every puzzle is kept in the
// profile, so it goes on where it stopped, also after a restart.
#include <algorithm>

#include "engine/core/GlobalTimers.h"
#include "engine/core/cPost.h"
#include "game/state/SceneEvents.h"  // EV_PUZZLE_MODE, EV_PUZZLE_SOLVED, EV_SKIP_PUZZLE
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cPuzzleModeDesc.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIHintIds.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIRewardIds.h"
#include "game/ui/UITopBarIds.h"
#include "game/ui/cUICartridge.h"

namespace {

// What a skip record's lock holds besides the seconds still to run.
constexpr float kLockUnsetLow = 1000.0f;    // 1000 to 1001: never set; the next opening sets it
constexpr float kLockUnsetHigh = 1001.0f;
constexpr float kLockNoSkip = 10000.0f;     // above: the puzzle cannot be skipped
constexpr float kLockSolved = 1000000.0f;   // written when a puzzle is solved or skipped
constexpr float kDimmed = 0.3f;
constexpr int kArmed = 1;                   // the skip button's channel while puzzle mode is on

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }
iGUIComponent* SkipButton() { return uihelp::Find(MENU_UI_PANEL, CMP_SKIP_BUTTON); }

void Dim(iGUIComponent* button) {
  button->ClearAlphaModifiers();
  button->PushAlphaModifier(kDimmed);
}

}  // namespace

bool cUICartridge::OnPuzzleEvent(int id, void* extraData) {
  cGUIManager* gui = cGUIManager::GetInstance();
  switch (id) {
    case EV_PUZZLE_MODE:
      OnPuzzleMode(static_cast<const cPuzzleModeDesc*>(extraData));
      return true;
    case EV_LEAVE_PUZZLE_MODE:
      OnLeavePuzzleMode();
      return true;
    case EV_SKIP_BUTTON_CLICKED:
      Post(EV_PLAY_OPEN_SOUND);
      if (cGUIMenu* confirm = gui->GetMenu(MENU_SKIP_CONFIRM)) confirm->SetEnabled(true);
      Post(EV_OPEN_DIALOG).Desc(MENU_SKIP_CONFIRM);
      return true;
    case EV_SKIP_CONFIRM_NO:
      Post(EV_PLAY_CLOSE_SOUND);
      Post(EV_CLOSE_DIALOG).Desc(MENU_SKIP_CONFIRM);
      return true;
    case EV_SKIP_CONFIRM_YES:
      Post(EV_PLAY_CLOSE_SOUND);
      if (cGUIMenu* confirm = gui->GetMenu(MENU_SKIP_CONFIRM)) confirm->SetEnabled(false);
      Post(EV_CLOSE_DIALOG).Desc(MENU_SKIP_CONFIRM);
      Post(EV_SKIP_CONFIRMED);
      return true;
    case EV_SKIP_CONFIRMED:
      OnSkipConfirmed();
      return true;
    case EV_PUZZLE_SOLVED:
      OnPuzzleSolved();
      return true;
    default:
      return false;
  }
}

// The record indexes the profile's hundred locks: a request naming another
// record is refused whole (logged), as if no puzzle had asked.
void cUICartridge::OnPuzzleMode(const cPuzzleModeDesc* request) {
  if (request == nullptr) return;
  cPlayerProfile* profile = Profile();
  if (request->skipRecord < 0 || request->skipRecord >= cPlayerProfile::kSceneCount || profile == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  SetSkipClockInView(true);
  if (iGUIComponent* filling = uihelp::Find(MENU_UI_PANEL, CMP_HINT_CLOCK_FILLING + SKIP_CLOCK_OFFSET))
    filling->SetVisible(true);
  puzzleRecord = *request;
  puzzleRecord.helpText = nullptr;  // the scene's text lives only during this call
  float& lock = profile->skipLockTime[size_t(request->skipRecord)];
  if (lock >= kLockUnsetLow && lock <= kLockUnsetHigh) lock = request->skipLockTime;
  if (iGUIComponent* button = SkipButton()) {
    button->SetInputChannel(kArmed);
    button->SetVisible(true);
    button->SetEnabled(false);
    Dim(button);
  }
  Post(EV_LEAVE_HINT_MODE);
  if (lock > kLockNoSkip) {
    ResetClockLids();  // the skip lid rests closed; no help for a puzzle that cannot be skipped
  } else {
    Post(EV_SHOW_PUZZLE_HELP).Data(request);
  }
}

void cUICartridge::OnLeavePuzzleMode() {
  if (iGUIComponent* button = SkipButton()) {
    button->SetEnabled(false);
    button->SetInputChannel(-1);
    button->SetVisible(false);
  }
  cEventManager::GetInstance().CancelQueued(EV_BLINK_HELP_HIGHLIGHT);
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->HideMenu(MENU_HELP);
  gui->HideMenu(MENU_SKIP_CONFIRM);
  SetSkipClockInView(false);
}

// The interface solves the puzzle for itself first (the lock closes for
// good), and only then asks the scene to solve it.
void cUICartridge::OnSkipConfirmed() {
  if (puzzleRecord.skipRecord < 0) {
    uihelp::LogError(uicartridge_log::kSkipWithoutPuzzle);
    return;
  }
  OnEvent(EV_PUZZLE_SOLVED, nullptr, -1);
  cGUIManager::GetInstance()->HideMenu(MENU_SKIP_CONFIRM);
  Post(EV_SKIP_PUZZLE).Desc(0);
}

// Solved, by the player or by a skip: never skippable again. The button
// stays armed; the countdown then finds the lock closed and keeps it dimmed.
void cUICartridge::OnPuzzleSolved() {
  cPlayerProfile* profile = Profile();
  if (puzzleRecord.skipRecord >= 0 && profile != nullptr) {
    float& lock = profile->skipLockTime[size_t(puzzleRecord.skipRecord)];
    if (lock > kLockNoSkip) {
      ResetClockLids();
    } else {
      lock = kLockSolved;
      CloseSkipClock();
    }
  }
  cEventManager::GetInstance().CancelQueued(EV_BLINK_HELP_HIGHLIGHT);
  cGUIManager::GetInstance()->HideMenu(MENU_HELP);
}

// Once per frame while the skip button is armed and a puzzle is current.
void cUICartridge::UpdateSkipClock() {
  iGUIComponent* button = SkipButton();
  cPlayerProfile* profile = Profile();
  if (button == nullptr || profile == nullptr || button->GetInputChannel() != kArmed || puzzleRecord.skipRecord < 0)
    return;
  float& lock = profile->skipLockTime[size_t(puzzleRecord.skipRecord)];
  const float dt = GetInterfaceTimer().GetDelta();
  lock -= profile->IsCasualMode() ? dt : dt / 2.0f;
  if (lock > kLockNoSkip) {
    button->SetEnabled(false);
    Dim(button);
  } else if (lock > 0.0f) {
    // The face's full scale is the puzzle's own lock time.
    const float full = puzzleRecord.skipLockTime > 0.0f ? puzzleRecord.skipLockTime : lock;
    ShowSkipClockFace(std::min(1.0f, lock / full));
  } else {
    if (!button->IsEnabled()) {
      OpenSkipClock();
      uihelp::RestartSound(SND_UI_SKIP_OPEN);
    }
    button->SetEnabled(true);
    button->ClearAlphaModifiers();
  }
}
