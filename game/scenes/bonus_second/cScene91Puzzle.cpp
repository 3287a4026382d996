// The face-and-lights board of location 91: every switch lights or darkens a
// bar, the regions regrow from the faces at once, and the board opens when
// every face smiles over the target's bars.
#include "game/scenes/bonus_second/Scene91Rows.h"
#include "game/scenes/bonus_second/cScene91.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene91;
using namespace scene91rows;

void cScene91::OpenBoard() {
  OpenPuzzle();
  EntryRemark(BIT_PUZZLE_OPENED, 1.15f);
  Record()->SetMapPuzzle(0);
}

void cScene91::SetSwitchesEnabled(bool on) {
  for (int id = CMP_FIRST_SWITCH; id <= CMP_LAST_SWITCH; ++id) Component(kPuzzle, id)->SetEnabled(on);
  Component(kPuzzle, CMP_RESET)->SetEnabled(on);
}

void cScene91::Toggle(const cEvent& e) {
  iGUIComponent* hit = e.Sender();
  if (!hit) return;
  const int id = hit->GetId();
  const bool lit = board.Toggle(id);
  if (lit) RestartSound(SND_LIGHT_ON);
  Component(kPuzzle, id - 1000)->SetVisible(lit);
  board.Evaluate();
  ShowFaces();
  if (board.IsSolved()) {
    SetSwitchesEnabled(false);
    Post(EV_SCENE_91_SOLVED);
    return;
  }
  // Regions that qualify over other bars than the target's: the faces sadden again.
  if (board.RegionsQualify()) {
    board.SaddenAll();
    ShowFaces();
  }
}

void cScene91::ShowFaces() {
  for (int k = 0; k < cFaceBoard::kFaces; ++k) {
    iGUIComponent* happy = Component(kPuzzle, CMP_FIRST_FACE + 2 * k);
    if (board.IsHappy(k) && !happy->IsVisible()) RestartSound(SND_HAPPY);
    happy->SetVisible(board.IsHappy(k));
    Component(kPuzzle, CMP_FIRST_FACE + 2 * k + 1)->SetVisible(!board.IsHappy(k));
  }
}

void cScene91::ResetBoard() {
  cGUIManager* gui = Gui();
  if (gui && gui->IsMenuShown(kPuzzle)) RestartSound(SND_RESET);
  ResetQuietly();
}

// Every visit to an unsolved board starts from no lit bars.
void cScene91::ResetQuietly() {
  board.Reset();
  for (int id = CMP_FIRST_BAR; id <= CMP_LAST_BAR; ++id) Component(kPuzzle, id)->SetVisible(false);
  ShowFaces();
}

void cScene91::SolvePuzzle() { Post(EV_SCENE_91_SOLVED); }

void cScene91::Solved() {
  RestartSound(SND_SOLVED);
  SetSwitchesEnabled(false);
  PostHintMode();  // the board is done: the hint button comes back while the gates open
  PuzzleSolved();
  if (cGUITransform* t = Component(kPuzzle, CMP_PLATE)->GetTransform()) t->Fade(1.0f, 0.0f, 0.5f, -1);
  Component(kPuzzle, CMP_PLATE_LIGHT)->SetVisible(false);
  Post(EV_SCENE_91_OPEN_GATES).After(0.5f);
}

void cScene91::OpenGates() {
  Component(kPuzzle, CMP_PLATE_BACK)->SetVisible(true);
  Component(kPuzzle, CMP_LAMP)->SetVisible(true);
  for (int id = CMP_FIRST_FACE; id < CMP_FIRST_FACE + 16; ++id) Component(kPuzzle, id)->SetVisible(false);
  for (int id = CMP_FIRST_FRAME_BAR; id <= CMP_LAST_BAR; ++id) Component(kPuzzle, id)->SetVisible(false);
  Component(kRoom, CMP_DOOR_OPEN)->SetVisible(true);
  Component(kRoom, CMP_SMALL_LAMP)->SetVisible(true);
  Component(kPuzzle, CMP_GATES)->SetVisible(true);
  GridFlipbook(kPuzzle, CMP_GATES)->Restart();
  Post(EV_SCENE_91_LAMP_READY).After(1.0f);
}

// Solved on an earlier visit: the plate gone, the gates open, the lamp there.
void cScene91::GatesStandOpen() {
  Component(kPuzzle, CMP_PLATE)->SetVisible(false);
  Component(kPuzzle, CMP_PLATE_LIGHT)->SetVisible(false);
  SetSwitchesEnabled(false);
  OpenGates();
  Events().CancelQueued(EV_SCENE_91_LAMP_READY);
  StandAtEnd(GridFlipbook(kPuzzle, CMP_GATES));
  LampReady();
}

void cScene91::LampReady() {
  EnableWithSparkle(kPuzzle, CMP_LAMP, SPARKLE_LAMP);
}

void cScene91::TakeLamp(const cEvent& e) {
  SetOwnBit(BIT_LAMP_TAKEN);
  Record()->ClearMapPuzzle(0);
  Post(EV_CLOSE_CLOSEUP);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
}
