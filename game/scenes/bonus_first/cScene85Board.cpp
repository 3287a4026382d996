// Location 85's board close-up: five buttons fitted into their places open
// the cover; then pieces are dragged between the tray and the board's rows
// (the rules are cPlayBoard's) until every row's button lights, the board
// opens and gives the key.
#include "game/scenes/bonus_first/Scene85Rows.h"
#include "game/scenes/bonus_first/cScene85.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene85;
using namespace scene85tables;

namespace {

using cSpot = cPlayBoard::cSpot;

constexpr int kLastPiece = CMP_PIECE_0 + cPlayBoard::kPieces - 1;
constexpr Vec2 kHelpAt{-0.4488f, 0.4518f};

// A piece's picture in each of the three piece atlases.
constexpr int FrameOf(int piece) { return kLastPiece - piece; }

Vec2 CentreOfSpot(cSpot spot) {
  return spot.board ? cPlayBoard::kBoardCentres[size_t(spot.slot)] : cPlayBoard::kTrayCentres[size_t(spot.slot)];
}

void MoveCentre(iGUIComponent* c, Vec2 from, Vec2 to, float seconds) {
  if (cGUITransform* move = c->GetTransform()) move->MoveTo(from, to, seconds, -1, kEaseCubicInOut, true);
}

}  // namespace

void cScene85::BuildBoard() {
  Build(kBoardRows);
  for (int m = 0; m < cPlayBoard::kBoardSlots; ++m) {
    const Vec2 c = cPlayBoard::kBoardCentres[size_t(m)];
    const cRun frame[] = {{0, 0}};
    BuildAtlasStrip({.menu = kBoardZoom, .id = CMP_BOARD_PICTURE_0 + m, .picture = L"p_buttonLeft.png",
                     .at = CentreAt(c.x, c.y), .duration = 5.0f, .runs = frame, .hidden = true, .disabled = true},
                    Tex(L"p_buttonLeft.png"));
  }
  for (int k = 0; k < cPlayBoard::kPieces; ++k) {
    const Vec2 c = cPlayBoard::kTrayCentres[size_t(k)];
    const int piece = CMP_PIECE_0 + k;
    const cRun frame[] = {{FrameOf(piece), FrameOf(piece)}};
    BuildAtlasStrip({.menu = kBoardZoom, .id = piece, .picture = L"p_buttonRight.png", .at = CentreAt(c.x, c.y),
                     .duration = 5.0f, .runs = frame, .disabled = true, .hover = EV_CURSOR_HAND},
                    Tex(L"p_buttonRight.png"));
  }
  const cRun none[] = {{0, 0}};
  BuildAtlasStrip({.menu = kBoardZoom, .id = CMP_DRAG_VIEW, .picture = L"p_buttonDrag.png", .at = CentreAt(0, 0),
                   .duration = 5.0f, .runs = none, .hidden = true, .disabled = true},
                  Tex(L"p_buttonDrag.png"));
  Build(kBoardRowsAfterPieces);
}

void cScene85::SetPuzzleEnabled(bool on) {
  // A solved board takes no more moves, whatever lands after the solve.
  on = on && !Bit(BIT_BOARD_SOLVED);
  for (int id = CMP_BOARD_PICTURE_0; id <= kLastPiece; ++id) Component(kBoardZoom, id)->SetEnabled(on);
  Component(kBoardZoom, CMP_RESET)->SetEnabled(on);
}

void cScene85::LightRow(int row, bool lit) {
  Component(kBoardZoom, CMP_LIT_BUTTON_0 + 2 * row)->SetVisible(lit);
  Component(kBoardZoom, CMP_UNLIT_BUTTON_0 + 2 * row)->SetVisible(!lit);
}

// An atlas window standing still on one frame (its sequence that frame only).
void cScene85::ShowFrameOf(int menu, int id, int frame) {
  cAnimatedWindowUV2* strip = GridFlipbook(menu, id);
  strip->ClearFrames();
  strip->AddFrame(frame, 1);
  strip->ShowFrame(frame);
}

// ---------------------------------------------------------------- the close-up, the buttons, the cover

void cScene85::OpenBoard() {
  Record()->SetMapPuzzle(0);
  OpenCloseUp(kBoardZoom);
  if (Bit(BIT_COVER_OPEN) && !Bit(BIT_BOARD_SOLVED))
    EnterPuzzleMode(L"help", kHelpAt);
  else
    PostHintMode();
}

// The slot took a button (its bit shows it, top row first); the fifth opens the cover.
void cScene85::ButtonPlaced(const cEvent& e) {
  if (e.item >= 0 && Bit(BIT_BUTTON_5)) Post(EV_SCENE_85_OPEN_COVER);
}

void cScene85::OpenCover() {
  SetOwnBitWithSound(BIT_COVER_OPEN, SND_COVER);
  EnterPuzzleMode(L"help", kHelpAt);
  iGUIComponent* cover = Component(kBoardZoom, CMP_COVER);
  const Vec2 from = *cover->GetPosition();
  if (cGUITransform* slide = cover->GetTransform())
    slide->MoveTo(from, {from.x + 0.75f, from.y}, 1.0f, -1, kEaseCubicInOut);
  Post(EV_SCENE_85_COVER_OPENED).After(1.0f);
}

void cScene85::CoverOpened() {
  SetPuzzleEnabled(true);
  EntryRemark(BIT_COVER_REMARK, 0.0f);
}

// ---------------------------------------------------------------- a piece's way

void cScene85::PiecePressed(const cEvent& e) {
  iGUIComponent* piece = e.Sender();
  const int id = piece ? piece->GetId() : -1;
  if (id < CMP_PIECE_0 || id > kLastPiece || dragging) return;
  RestartSound(SND_PIECE_UP);
  draggedPiece = id;
  dragOrigin = CentreOf(piece);
  piece->SetVisible(false);
  if (const cSpot at = board.SlotOf(id); at.board) Component(kBoardZoom, CMP_BOARD_PICTURE_0 + at.slot)->SetVisible(false);
  if (const int row = board.Pick(id); row >= 0) LightRow(row, false);
  ShowFrameOf(kBoardZoom, CMP_DRAG_VIEW, FrameOf(id));
  Component(kBoardZoom, CMP_DRAG_VIEW)->SetVisible(true)->SetCenter(dragOrigin);
  dragging = true;
  SetPuzzleEnabled(false);
}

// The piece follows the pointer; leaving the board's area drops it there.
void cScene85::UpdateDrag() {
  cGUIManager* gui = Gui();
  if (!dragging || !gui || !gui->IsMenuShown(kBoardZoom)) return;
  const Vec2 p = PointerInWorld();
  if (!InDragArea(p)) {
    Post(EV_MOUSE_LEFT_UP);
    return;
  }
  Component(kBoardZoom, CMP_DRAG_VIEW)->SetCenter(p);
  Component(kBoardZoom, draggedPiece)->SetCenter(p);
}

void cScene85::Drop() {
  dragging = false;
  if (draggedPiece < 0) return;
  const cSpot target = board.DropTarget(CentreOf(Component(kBoardZoom, CMP_DRAG_VIEW)));
  targetIsBoard = target.board;
  Post(EV_SCENE_85_PIECE_DROPPED).Desc(target.slot);
}

// To the chosen slot, or back where it was picked up.
void cScene85::PieceDropped(const cEvent& e) {
  if (draggedPiece < 0) return;
  cSpot to{targetIsBoard, e.desc};
  Vec2 destination = dragOrigin;
  if (e.desc >= 0 && board.Place(draggedPiece, to)) {
    RestartSound(SND_PIECE_DOWN);
    destination = CentreOfSpot(to);
  } else {
    to = board.SlotOf(draggedPiece);
    if (to.slot < 0) LogErrorWithEvents(kValues.sourceName, 1609);
  }
  targetIsBoard = to.board;
  iGUIComponent* view = Component(kBoardZoom, CMP_DRAG_VIEW);
  const Vec2 from = CentreOf(view);
  const float seconds = std::hypot(destination.x - from.x, destination.y - from.y) / 2.0f + 0.25f;
  MoveCentre(view, from, destination, seconds);
  MoveCentre(Component(kBoardZoom, draggedPiece), from, destination, seconds);
  Post(EV_SCENE_85_PIECE_LANDED).Desc(to.slot).After(seconds);
}

// On the board the slot's picture shows the piece and its row is tested;
// in the tray the piece itself shows again. A piece that no slot holds
// (never by the board's own moves) lands as in the tray.
void cScene85::PieceLanded(const cEvent& e) {
  const int piece = draggedPiece;
  if (piece < 0) return;
  draggedPiece = -1;
  Component(kBoardZoom, CMP_DRAG_VIEW)->SetVisible(false);
  const int slot = e.desc;
  if (targetIsBoard && slot >= 0 && slot < cPlayBoard::kBoardSlots) {
    ShowFrameOf(kBoardZoom, CMP_BOARD_PICTURE_0 + slot, FrameOf(piece));
    Component(kBoardZoom, CMP_BOARD_PICTURE_0 + slot)->SetVisible(true);
    Post(EV_SCENE_85_CHECK_PAIR).Desc(slot);
    return;
  }
  Component(kBoardZoom, piece)->SetVisible(true);
  SetPuzzleEnabled(true);
}

void cScene85::CheckPair(const cEvent& e) {
  if (!board.CheckRow(e.desc)) {
    SetPuzzleEnabled(true);
    return;
  }
  RestartSound(SND_PAIR);
  LightRow(e.desc / 2, true);
  Post(EV_SCENE_85_CHECK_BOARD);
}

void cScene85::CheckBoard() {
  if (board.IsSolved())
    Post(EV_SCENE_85_BOARD_SOLVED);
  else
    SetPuzzleEnabled(true);
}

// ---------------------------------------------------------------- the end, the key, the reset

// By the last pair or by the skip, once: a skip that meets a solve in
// flight solves nothing more.
void cScene85::BoardSolved() {
  if (Bit(BIT_BOARD_SOLVED)) return;
  SetOwnBitWithSound(BIT_BOARD_SOLVED, SND_SOLVED);
  PostHintMode();
  if (draggedPiece >= 0) {
    // A piece in the hand or in the air goes back where it lay.
    Component(kBoardZoom, draggedPiece)->SetCenter(dragOrigin);
    Component(kBoardZoom, draggedPiece)->SetVisible(!board.SlotOf(draggedPiece).board);
    Component(kBoardZoom, CMP_DRAG_VIEW)->SetVisible(false);
    draggedPiece = -1;
  }
  dragging = false;
  SetPuzzleEnabled(false);
  for (int m = 0; m < cPlayBoard::kBoardSlots; ++m) Component(kBoardZoom, CMP_BOARD_PICTURE_0 + m)->SetVisible(false);
  Component(kBoardZoom, CMP_BOARD)->SetVisible(false);
  cAnimatedWindowUV2* opening = GridFlipbook(kBoardZoom, CMP_OPENING);
  opening->SetVisible(true);
  opening->Restart();
  Post(EV_SCENE_85_SHOW_KEY);
}

void cScene85::KeyTaken(const cEvent& e) {
  if (Bit(BIT_KEY_TAKEN)) return;
  SetOwnBit(BIT_KEY_TAKEN);
  Post(EV_CLOSE_CLOSEUP);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  Record()->ClearMapPuzzle(0);
}

void cScene85::SolvePuzzle() { Post(EV_SCENE_85_BOARD_SOLVED); }

// Every piece back in its tray slot, the board empty and dark.
void cScene85::ResetBoard() {
  RestartSound(SND_RESET);
  for (int m = 0; m < cPlayBoard::kBoardSlots; ++m) {
    const int id = CMP_BOARD_PICTURE_0 + m;
    ShowFrameOf(kBoardZoom, id, 0);
    Component(kBoardZoom, id)->SetVisible(false);
    Component(kBoardZoom, id)->SetCenter(cPlayBoard::kBoardCentres[size_t(m)]);
  }
  for (int k = 0; k < cPlayBoard::kPieces; ++k) {
    const int id = CMP_PIECE_0 + k;
    ShowFrameOf(kBoardZoom, id, FrameOf(id));
    Component(kBoardZoom, id)->SetCenter(cPlayBoard::kTrayCentres[size_t(k)]);
    Component(kBoardZoom, id)->SetVisible(true);
  }
  Component(kBoardZoom, CMP_DRAG_VIEW)->SetVisible(false);
  dragging = false;
  draggedPiece = -1;
  dragOrigin = {};
  targetIsBoard = false;
  board.Reset();
  for (int r = 0; r < cPlayBoard::kRows; ++r) LightRow(r, false);
  SetPuzzleEnabled(true);
}

// A visit after the cover opened: the pieces in the tray, ready.
void cScene85::RestoreBoard() { SetPuzzleEnabled(true); }

// A visit after the solve: the board open on the animation's end, the key
// waiting until it is taken.
void cScene85::RestoreSolvedBoard() {
  Component(kBoardZoom, CMP_BOARD)->SetVisible(false);
  cAnimatedWindowUV2* opening = GridFlipbook(kBoardZoom, CMP_OPENING);
  opening->SetVisible(true);
  StandAtEnd(opening);
  SetPuzzleEnabled(false);
  if (Bit(BIT_KEY_TAKEN)) return;
  EnableWithSparkle(kBoardZoom, ITEM_KEY, SPARKLE_KEY);
}
