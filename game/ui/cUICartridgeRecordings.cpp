// The recordings tab of the journal: every radio line the player has heard,
// fifteen rows at a time, played again on a tape recorder with two reels
// that spin while a recording plays, a red and a yellow light and four
// buttons (previous, stop, play, next). A recording is a voice of the sound
// engine; the interface's Update notices its end.
#include <cwchar>
#include <string>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cPost.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "game/state/SharedIds.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cRecordingEntry.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIInventoryIds.h"  // SND_UI_SCROLL
#include "game/ui/UIJournalIds.h"
#include "game/ui/cUICartridge.h"

namespace {

// The lines the recordings report their errors with.

constexpr float kEndless = 100000.0f;  // the lights pulse and the reels turn until stopped
constexpr float kDimmedArrow = 0.4f;
constexpr int kEaseReels = kEaseCubicInOut;
constexpr int kEaseCoast = kEaseThereAndBack;
constexpr int kEaseMarker = kEaseWaveTen;
constexpr int kEaseYellowFade = kEaseWaveFast;
constexpr int kEaseYellowMove = kEaseWobble;
const Vec2 kYellowLightCentre(-0.3811f, -0.0985f);
// The marker beyond these heights has scrolled out of the list.
constexpr float kMarkerLowest = -0.1902f;
constexpr float kMarkerHighest = 0.2563f;

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }
iGUIComponent* Book(int id) { return uihelp::Find(MENU_JOURNAL, id); }
int RecordingCount() {
  cPlayerProfile* profile = Profile();
  return profile != nullptr ? profile->GetRecordingCount() : 0;
}

void StopTweens(iGUIComponent* c) {
  if (cGUITransform* tweens = c != nullptr ? c->PeekTransform() : nullptr) tweens->StopAll();
}

// An arrow at the end of the list: dimmed and without input.
void DimArrow(iGUIComponent* arrow) {
  if (arrow == nullptr) return;
  arrow->PushAlphaModifier(kDimmedArrow);
  arrow->SetEnabled(false);
}

void Hide(int id) {
  if (iGUIComponent* c = Book(id)) c->SetVisible(false);
}

// A reel turns by `delta` radians from where it stands.
void TurnReel(int id, float delta, float seconds, int endEvent, int ease) {
  iGUIComponent* reel = Book(id);
  if (reel == nullptr) return;
  const float angle = reel->GetRotation();
  reel->GetTransform()->RotateTo(angle, angle + delta, seconds, endEvent, ease);
}

// The row's top-left, and the marker and highlight placed 32 pixels left of
// and 7 pixels above it.
Vec2 BesideRow(iGUIComponent* row) {
  const Vec2 d = PixelsToWorldSize(32, 7);
  const Vec2* topLeft = row->GetPosition();
  return Vec2(topLeft->x - d.x, topLeft->y + d.y);
}

void ShowMarkerAt(iGUIComponent* row) {
  iGUIComponent* marker = Book(CMP_RECORDINGS_MARKER);
  if (marker == nullptr || row == nullptr) return;
  marker->SetVisible(true);
  marker->SetPosition(BesideRow(row));
  marker->GetTransform()->Fade(0.65f, 1.0f, kEndless, -1, kEaseMarker, 0.1f);
  marker->SetOffset(Vec2(0, 0), false);
}

}  // namespace

bool cUICartridge::OnRecordingsEvent(int id, void* extraData) {
  switch (id) {
    case EV_SHOW_RECORDINGS_TAB: OnShowRecordingsTab(extraData != nullptr); return true;
    case EV_RECORDINGS_SCROLL_UP: OnScrollRecordings(-1); return true;
    case EV_RECORDINGS_SCROLL_DOWN: OnScrollRecordings(1); return true;
    case EV_RECORDING_ROW_HOVER: OnRecordingRowHover(static_cast<iGUIComponent*>(extraData)); return true;
    case EV_RECORDING_HOVER_CHECK: OnRecordingHoverCheck(); return true;
    case EV_RECORDING_ROW_CLICKED: OnRecordingRowClicked(static_cast<iGUIComponent*>(extraData)); return true;
    case EV_RECORDER_PREVIOUS: OnRecorderStep(-1); return true;
    case EV_RECORDER_STOP:
      uihelp::RestartSound(SND_UI_RECORDER);
      StopRecording();
      return true;
    case EV_RECORDER_PLAY: OnRecorderPlay(); return true;
    case EV_RECORDER_NEXT: OnRecorderStep(1); return true;
    case EV_RECORDER_REELS_SPUN_UP:
      TurnReel(CMP_RECORDER_REEL_UPPER, kEndless, kEndless, -1, 0);
      TurnReel(CMP_RECORDER_REEL_LOWER, kEndless, kEndless, -1, 0);
      return true;
    case EV_RECORDING_STOPPED:
      // The reels coast to rest.
      TurnReel(CMP_RECORDER_REEL_UPPER, 0.5f, 0.25f, -1, kEaseCoast);
      TurnReel(CMP_RECORDER_REEL_LOWER, 0.6f, 0.25f, -1, kEaseCoast);
      return true;
    default: return false;
  }
}

void cUICartridge::FillRecordingsList() {
  for (int i = 0; i < RECORDINGS_ROWS; ++i) Hide(CMP_RECORDINGS_ROW_FIRST + i);
  iGUIComponent* up = Book(CMP_RECORDINGS_UP);
  iGUIComponent* down = Book(CMP_RECORDINGS_DOWN);
  for (iGUIComponent* arrow : {up, down}) {
    if (arrow == nullptr) continue;
    arrow->ClearAlphaModifiers();
    arrow->SetEnabled(true);
  }
  const int n = RecordingCount();
  if (recordingsFirstRow + RECORDINGS_ROWS >= n) {
    DimArrow(down);
    recordingsFirstRow = n - RECORDINGS_ROWS;
  }
  if (recordingsFirstRow < 1) {
    DimArrow(up);
    recordingsFirstRow = 0;
  }
  cPlayerProfile* profile = Profile();
  for (int j = recordingsFirstRow; j < n && j < recordingsFirstRow + RECORDINGS_ROWS; ++j) {
    const cRecordingEntry* record = profile->GetRecording(j);
    if (record == nullptr) {
      uihelp::LogError(uicartridge_log::kListMissing);
      return;
    }
    iGUIComponent* row = Book(CMP_RECORDINGS_ROW_FIRST + j - recordingsFirstRow);
    if (row == nullptr) continue;
    row->SetVisible(true);
    const wchar_t* title = recordingTexts.Get(record->titleID.c_str());
    if (title == nullptr) {
      uihelp::LogError(uicartridge_log::kListTitleMissing);  // the row keeps its last text
      continue;
    }
    if (cText* text = row->AsText()) text->SetText((L" " + std::to_wstring(j + 1) + L". " + title).c_str());
  }
}

// The selection is scrolled into view and marked.
void cUICartridge::ShowSelectedRecording() {
  const int n = RecordingCount();
  if (n == 0 || selectedRecording >= n) selectedRecording = -1;
  if (selectedRecording < 0) return;
  if (selectedRecording < recordingsFirstRow) {
    recordingsFirstRow = selectedRecording;
    FillRecordingsList();
  } else if (selectedRecording > recordingsFirstRow + RECORDINGS_ROWS - 1) {
    recordingsFirstRow = selectedRecording - (RECORDINGS_ROWS - 1);
    FillRecordingsList();
  }
  iGUIComponent* row = Book(CMP_RECORDINGS_ROW_FIRST + selectedRecording - recordingsFirstRow);
  if (row != nullptr && row->IsVisible()) ShowMarkerAt(row);
}

// The highlight goes, the reels stop where they are and point up, the
// lights go out, and the list is filled again.
void cUICartridge::ResetRecordingsList() {
  if (iGUIComponent* highlight = Book(CMP_RECORDINGS_HOVER)) {
    highlight->SetVisible(false);
    highlight->SetInputChannel(-1);
  }
  for (int id : {CMP_RECORDER_REEL_UPPER, CMP_RECORDER_REEL_LOWER}) {
    iGUIComponent* reel = Book(id);
    StopTweens(reel);
    if (reel != nullptr) reel->SetRotation(0.0f);
  }
  Hide(CMP_RECORDER_RED_LIGHT);
  Hide(CMP_RECORDER_YELLOW_LIGHT);
  FillRecordingsList();
}

void cUICartridge::PlayRecording(int i) {
  StopRecording();
  cPlayerProfile* profile = Profile();
  if (profile == nullptr || i >= profile->GetRecordingCount()) {
    uihelp::LogError(uicartridge_log::kPlayPastEnd);
    return;
  }
  playingRecording = profile->GetRecording(i);
  if (playingRecording == nullptr) {
    uihelp::LogError(uicartridge_log::kPlayMissing);
    return;
  }
  cSoundEngine::GetInstance().PlayVoice(playingRecording->soundfileindex, 1.0f, 0.0f, 0.0f, 0, false);
  // After "next" the reels start forwards, else backwards; then they spin on.
  if (recordingSpinForward != 0.0f) {
    TurnReel(CMP_RECORDER_REEL_UPPER, 9.0f, 0.4f, -1, kEaseReels);
    TurnReel(CMP_RECORDER_REEL_LOWER, 9.0f, 0.4f, EV_RECORDER_REELS_SPUN_UP, kEaseReels);
  } else {
    TurnReel(CMP_RECORDER_REEL_UPPER, -12.0f, 0.5f, -1, kEaseReels);
    TurnReel(CMP_RECORDER_REEL_LOWER, -12.0f, 0.5f, EV_RECORDER_REELS_SPUN_UP, kEaseReels);
  }
  if (iGUIComponent* red = Book(CMP_RECORDER_RED_LIGHT)) {
    red->SetVisible(true);
    red->GetTransform()->Fade(0.0f, 1.0f, kEndless, -1, kEaseMarker, 0.1f);
  }
  if (iGUIComponent* yellow = Book(CMP_RECORDER_YELLOW_LIGHT)) {
    yellow->SetVisible(true);
    cGUITransform* tweens = yellow->GetTransform();
    tweens->Fade(0.35f, 1.0f, kEndless, -1, kEaseYellowFade, 0.1f);
    const Vec2 along(kYellowLightCentre.x + PixelsToWorldSize(64, 0).x, kYellowLightCentre.y);
    tweens->MoveTo(kYellowLightCentre, along, 10000.0f, -1, kEaseYellowMove, true);
  }
  recordingSpinForward = 0.0f;
}

// Also when nothing plays: the reels then coast to rest all the same. The
// voice stops at once through a fade of no length, which also takes it off
// the engine's playing list, so that the recording can be played again.
void cUICartridge::StopRecording() {
  if (playingRecording != nullptr) {
    cSoundEngine::GetInstance().StopVoice(playingRecording->soundfileindex, 0.0f);
    playingRecording = nullptr;
  }
  StopRecorderAnimations();
  Post(EV_RECORDING_STOPPED);
}

void cUICartridge::StopRecorderAnimations() {
  StopTweens(Book(CMP_RECORDER_REEL_UPPER));
  StopTweens(Book(CMP_RECORDER_REEL_LOWER));
  Hide(CMP_RECORDER_RED_LIGHT);
  Hide(CMP_RECORDER_YELLOW_LIGHT);
  StopTweens(Book(CMP_RECORDER_YELLOW_LIGHT));
}

// Once per frame: a recording that has played to its end while its tab
// shows stops the recorder.
void cUICartridge::UpdateRecordingPlayback() {
  cPlayerProfile* profile = Profile();
  if (playingRecording == nullptr || profile == nullptr || profile->currentJournalPagePair >= 0 ||
      !cGUIManager::GetInstance()->IsMenuShown(MENU_JOURNAL) ||
      cSoundEngine::GetInstance().IsVoicePlaying(playingRecording->soundfileindex))
    return;
  StopRecorderAnimations();
  playingRecording = nullptr;
  Post(EV_RECORDING_STOPPED);
}

void cUICartridge::OnShowRecordingsTab(bool clicked) {
  if (clicked) uihelp::RestartSound(SND_UI_TAB_CHANGED);
  if (cPlayerProfile* profile = Profile()) profile->currentJournalPagePair = -1;
  if (cGUIMenu* book = cGUIManager::GetInstance()->GetMenu(MENU_JOURNAL)) {
    book->SetGroupEnabled(JOURNAL_GROUP_PAGES, false);
    book->SetGroupVisible(JOURNAL_GROUP_PAGES, false);
    book->SetGroupEnabled(JOURNAL_GROUP_RECORDINGS, true);
  }
  if (iGUIComponent* tab = Book(CMP_JOURNAL_RECORDINGS_TAB)) tab->SetEnabled(false)->SetVisible(false);
  Hide(CMP_JOURNAL_RECORDINGS_TAB_BACK);
  if (iGUIComponent* tab = Book(CMP_JOURNAL_NOTES_TAB)) tab->SetEnabled(true)->SetVisible(true);
  if (iGUIComponent* back = Book(CMP_JOURNAL_NOTES_TAB_BACK)) back->SetVisible(true);
  // The first page pair lies to the right.
  if (iGUIComponent* previous = Book(CMP_JOURNAL_PREVIOUS)) previous->SetEnabled(false);
  if (iGUIComponent* next = Book(CMP_JOURNAL_NEXT)) next->SetEnabled(true);
  if (iGUIComponent* marker = Book(CMP_RECORDINGS_MARKER)) {
    marker->SetVisible(false);
    marker->SetInputChannel(-1);
    marker->SetOffset(Vec2(0, 0), false);
  }
  ResetRecordingsList();
  ShowSelectedRecording();
}

// Scrolling stops the reels and the lights, not the voice (its end still
// stops the recorder). The marker moves with its row and goes out of
// sight while its row is scrolled out.
void cUICartridge::OnScrollRecordings(int step) {
  uihelp::RestartSound(SND_UI_SCROLL);
  recordingsFirstRow += step;
  ResetRecordingsList();
  iGUIComponent* marker = Book(CMP_RECORDINGS_MARKER);
  if (marker == nullptr) return;
  marker->SetOffset(Vec2(0, 0), false);
  Vec2 topLeft = *marker->GetPosition();
  topLeft.y += float(step) * PixelsToWorldSize(0, 20).y;  // rows 20 pixels apart
  marker->SetPosition(topLeft);
  if ((step < 0 && topLeft.y < kMarkerLowest) || (step > 0 && topLeft.y > kMarkerHighest))
    marker->SetOffset(Vec2(1, 1), false);
}

void cUICartridge::OnRecordingRowHover(iGUIComponent* row) {
  iGUIComponent* highlight = Book(CMP_RECORDINGS_HOVER);
  if (row != nullptr && highlight != nullptr && row->IsVisible() && highlight->GetInputChannel() != row->GetId()) {
    highlight->SetInputChannel(row->GetId());
    highlight->SetVisible(true);
    if (cAnimatedWindow* frames = highlight->AsAnimatedWindow()) frames->Restart();
    highlight->SetPosition(BesideRow(row));
  }
  cEventManager::GetInstance().CancelQueued(EV_RECORDING_HOVER_CHECK);
  Post(EV_RECORDING_HOVER_CHECK).NextPass();
}

// Asked again on every queue pass while the pointer stays on a row.
void cUICartridge::OnRecordingHoverCheck() {
  Vec2 p;
  GetMouseWorldPos(&p);
  for (int i = 0; i < RECORDINGS_ROWS; ++i) {
    iGUIComponent* row = Book(CMP_RECORDINGS_ROW_FIRST + i);
    if (row != nullptr && row->IsVisible() && row->HitTest(p.x, p.y)) {
      cEventManager::GetInstance().CancelQueued(EV_RECORDING_HOVER_CHECK);
      Post(EV_RECORDING_HOVER_CHECK).NextPass();
      return;
    }
  }
  if (iGUIComponent* highlight = Book(CMP_RECORDINGS_HOVER)) {
    highlight->SetVisible(false);
    highlight->SetInputChannel(-1);
  }
}

void cUICartridge::OnRecordingRowClicked(iGUIComponent* row) {
  if (row == nullptr || !row->IsVisible()) return;
  ShowMarkerAt(row);
  selectedRecording = row->GetId() - CMP_RECORDINGS_ROW_FIRST + recordingsFirstRow;
  PlayRecording(selectedRecording);
  uihelp::RestartSound(SND_UI_RECORDER);
}

// Without any recording the buttons only say how the list works.
bool cUICartridge::HintWithoutRecordings() {
  if (RecordingCount() > 0) return false;
  Post(EV_SHOW_MESSAGE).Data(recordingTexts.Get(L"rechint0"));
  return true;
}

// Previous and next wrap around the list; next starts the reels forwards.
void cUICartridge::OnRecorderStep(int step) {
  uihelp::RestartSound(SND_UI_RECORDER);
  if (HintWithoutRecordings()) return;
  const int n = RecordingCount();
  selectedRecording += step;
  if (selectedRecording < 0) selectedRecording = n - 1;
  if (selectedRecording >= n) selectedRecording = 0;
  if (step > 0) recordingSpinForward = 1.0f;
  Post(EV_RECORDER_PLAY);
}

// Plays the selection (the first recording when none is), scrolled into view.
void cUICartridge::OnRecorderPlay() {
  uihelp::RestartSound(SND_UI_RECORDER);
  if (HintWithoutRecordings()) return;
  const int n = RecordingCount();
  if (selectedRecording < 0 || selectedRecording >= n) selectedRecording = 0;
  if (selectedRecording < recordingsFirstRow) {
    recordingsFirstRow = selectedRecording;
    FillRecordingsList();
  } else if (selectedRecording > recordingsFirstRow + RECORDINGS_ROWS - 1) {
    recordingsFirstRow = selectedRecording - (RECORDINGS_ROWS - 1);
    FillRecordingsList();
  }
  Post(EV_RECORDING_ROW_CLICKED).Data(Book(CMP_RECORDINGS_ROW_FIRST + selectedRecording - recordingsFirstRow));
}
