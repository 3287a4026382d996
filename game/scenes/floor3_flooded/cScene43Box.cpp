// The dynamite box of location 43: its covers lifted by the four-elements
// item, the lattice's sticks turned about their ends by the pointer (the
// rules are cDynamiteLattice's), the LEDs, the solve and the dynamite.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene43Ids.h"
#include "game/scenes/floor3_flooded/Scene43Layout.h"
#include "game/scenes/floor3_flooded/cScene43.h"

using namespace scene43;

namespace {

constexpr int kRoom = MENU_SCENE_43;
constexpr int kBox = MENU_SCENE_43_BOX_PUZZLE;
constexpr Vec2 kUpperHalf{0.0f, 0.24f};
constexpr Vec2 kLowerHalf{0.0f, -0.15f};
constexpr Vec2 kVerticalGrip{0.026f, 0.092f};

constexpr cBuildRow kBoxBack[] = {
    cMenuRow{kBox},
    cPictureRow{.id = CMP_RESET_SOCKET, .picture = L"underReset.png", .at = CentreAt(kResetSpot.x, kResetSpot.y)},
    cPictureRow{.id = CMP_RESET, .picture = L"reset.png", .at = CentreAt(kResetSpot.x, kResetSpot.y),
                .flags = kDisabled | kLinear, .click = EV_SCENE_43_RESET, .hover = EV_CURSOR_HAND, .hit = kResetHit},
    cPictureRow{.id = CMP_BOX_UPPER, .picture = L"p_dynamiteBase0.png", .at = CentreAt(kUpperHalf.x, kUpperHalf.y)},
    cPictureRow{.id = CMP_BOX_LOWER, .picture = L"p_dynamiteBase1.png", .at = CentreAt(kLowerHalf.x, kLowerHalf.y)},
    cPickupRow{.item = ITEM_DYNAMITE, .picture = L"p_dynamite.png", .at = CentreAt(kDynamiteSpot.x, kDynamiteSpot.y),
               .flags = kDisabled, .click = EV_SCENE_43_DYNAMITE_CLICK, .takenBit = BIT_DYNAMITE_TAKEN,
               .closeCloseUp = true},
    cSparkleRow{.window = CMP_DYNAMITE_SPARKLE, .target = ITEM_DYNAMITE, .at = kDynamiteSpot, .postNow = false},
    cPictureRow{.id = CMP_INNER_COVER_A, .picture = L"p_dynamiteCover0.png", .at = CentreAt(kUpperHalf.x, kUpperHalf.y)},
    cPictureRow{.id = CMP_INNER_COVER_B, .picture = L"p_dynamiteCover1.png", .at = CentreAt(kLowerHalf.x, kLowerHalf.y)},
};
constexpr cBuildRow kBoxFront[] = {
    cInMenuRow{kBox},
    cPictureRow{.id = CMP_OUTER_COVER_A, .picture = L"p_cover0.png", .at = CentreAt(kUpperHalf.x, kUpperHalf.y + 0.15f)},
    cPictureRow{.id = CMP_OUTER_COVER_B, .picture = L"p_cover1.png", .at = CentreAt(kLowerHalf.x, kLowerHalf.y + 0.15f)},
    cPictureRow{.id = CMP_BOX_BACK_A, .picture = L"p_back0.png", .at = OnPixel(512, 288)},
    cPictureRow{.id = CMP_BOX_BACK_B, .picture = L"p_back1.png", .at = OnPixel(512, 608)},
    // Bottom LEDs under the coloured sticks' start (blue, green, brown,
    // red), top LEDs over their targets (red, brown, green, blue).
    cPictureRow{.id = CMP_LED_BOTTOM_FIRST, .picture = L"p_blueLEDbottom.png", .at = CentreAt(0.1878f, -0.4f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LED_BOTTOM_FIRST + 1, .picture = L"p_greenLEDbottom.png", .at = CentreAt(0.0588f, -0.4f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LED_BOTTOM_FIRST + 2, .picture = L"p_brownLEDbottom.png", .at = CentreAt(-0.0702f, -0.4f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LED_BOTTOM_FIRST + 3, .picture = L"p_redLEDbottom.png", .at = CentreAt(-0.1992f, -0.4f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LED_TOP_FIRST, .picture = L"p_redLEDtop.png", .at = CentreAt(0.1878f, 0.48f), .flags = kHidden},
    cPictureRow{.id = CMP_LED_TOP_FIRST + 1, .picture = L"p_brownLEDtop.png", .at = CentreAt(0.0588f, 0.48f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LED_TOP_FIRST + 2, .picture = L"p_greenLEDtop.png", .at = CentreAt(-0.0702f, 0.48f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LED_TOP_FIRST + 3, .picture = L"p_blueLEDtop.png", .at = CentreAt(-0.1992f, 0.48f),
                .flags = kHidden},
    cPictureRow{.id = CMP_BOX_SHADOW, .picture = L"p_shadow.png", .at = OnPixel(512, 352), .size = Pixels(512, 640),
                .flags = kLinear},
    cPictureRow{.id = CMP_BOX_MASK, .picture = L"p_mask.jpg", .at = OnPixel(512, 648), .flags = kNoHit},
    cPictureRow{.id = CMP_BOX_SHADE, .at = OnPixel(512, 648), .size = Pixels(512, 64), .flags = kNoHit,
                .opacity = 0.85f, .colour = {0.0f, 0.0f, 0.0f}},
    cSlotRow{.id = CMP_SLOT, .hit = kSlotHit, .click = EV_SCENE_43_SLOT_CLICK, .item = ITEM_FOUR_ELEMENTS,
             .hint = L"hint0", .sound = SND_ITEM_PLACED, .bit = BIT_ITEM_PLACED},
    cSparkleRow{.window = CMP_SLOT_SPARKLE, .target = CMP_SLOT, .at = kSlotSpot},
    cFrameRow{.width = 520, .height = 660},
};

// The picture of a stick by its colour and the way its edge runs.
const wchar_t* PiecePicture(int id, bool vertical) {
  static constexpr const wchar_t* kUpright[] = {L"p_redItem.png", L"p_brownItem.png", L"p_greenItem.png",
                                                L"p_blueItem.png", L"p_blackItem.png"};
  static constexpr const wchar_t* kLying[] = {L"p_redItem_horizontal.png", L"p_brownItem_horizontal.png",
                                              L"p_greenItem_horizontal.png", L"p_blueItem_horizontal.png",
                                              L"p_blackItem_horizontal.png"};
  const int colour = IsColoured(id) ? id - 478 : 4;
  return vertical ? kUpright[colour] : kLying[colour];
}

Vec2 GripSize(bool vertical) { return vertical ? kVerticalGrip : Vec2(kVerticalGrip.y, kVerticalGrip.x); }

Vec2 Plus(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }

void Raise(iGUIComponent* c, float by) { c->SetPosition(Plus(*c->GetPosition(), Vec2(0.0f, by))); }

}  // namespace

// ---------------------------------------------------------------- Load

void cScene43::BuildBox() {
  Build(kBoxBack);
  BuildPieces();
  Build(kBoxFront);
}

// Each stick: its picture (id - 400) and over it the grip that takes the
// pointer (id), never drawn.
void cScene43::BuildPieces() {
  lattice.Reset();
  cGUIManager* gui = Gui();
  for (int e = 0; e < kEdges; ++e) {
    const int id = lattice.Edge(e).id;
    if (id == kEmpty || id == kBar) continue;
    const cBuildRow picture[] = {
        cInMenuRow{kBox},
        cPictureRow{.id = id - 400, .picture = PiecePicture(id, lattice.Edge(e).vertical),
                    .at = CentreAt(lattice.Edge(e).centre.x, lattice.Edge(e).centre.y),
                    .flags = unsigned(kLinear | (IsColoured(id) ? kHidden : 0u))}};
    Build(picture);
    cHotlink* grip = gui ? gui->AddHotlink(kBox) : nullptr;
    if (!grip) continue;
    grip->Create(0, id, Vec2(0.0f, 0.0f), GripSize(lattice.Edge(e).vertical));
    grip->SetCenter(lattice.Edge(e).centre);
    grip->SetTextureFilter(2);
    grip->SetPressEvent(EV_SCENE_43_PIECE_PRESS)->SetHeldEvent(EV_CURSOR_FINGER)->SetHoverEvent(EV_CURSOR_HAND);
    grip->SetVisible(false);
    grip->SetEnabled(false);
  }
}

// ---------------------------------------------------------------- the bits' steps

// The outer covers stand open over a box that took its item.
void cScene43::CoversStandOpen() {
  for (int id : {CMP_OUTER_COVER_A, CMP_OUTER_COVER_B}) Raise(Component(kBox, id), 0.7f);
}

void cScene43::PuzzleReady() {
  SetPuzzleEnabled(true);
  Component(kBox, CMP_RESET)->SetEnabled(true);
}

// The sticks and the inner covers are out of the solved box.
void cScene43::BoxStandsEmpty() {
  SetPuzzleEnabled(false);
  for (int e = 0; e < kEdges; ++e)
    if (const int id = lattice.Edge(e).id; id != kEmpty && id != kBar) Raise(Component(kBox, id - 400), 1.0f);
  for (int id : {CMP_INNER_COVER_A, CMP_INNER_COVER_B}) Raise(Component(kBox, id), 1.0f);
}

// ---------------------------------------------------------------- the box

void cScene43::OpenBox() {
  OpenCloseUp(kBox);
  Record()->SetMapPuzzle(0);
  if (Bit(BIT_SOLVED) || !Bit(BIT_ITEM_PLACED))
    PostHintMode();
  else
    EnterPuzzleMode(L"help", kHelpAt, LOCATION);
}

// The kit took the item and set its bit (the coloured sticks show).
void cScene43::ItemPlaced() {
  Post(EV_SCENE_43_COVERS_OPEN);
  EnterPuzzleMode(L"help", kHelpAt, LOCATION);
}

void cScene43::CoversOpen() {
  for (int id : {CMP_OUTER_COVER_A, CMP_OUTER_COVER_B}) {
    iGUIComponent* c = Component(kBox, id);
    const Vec2 from = *c->GetPosition();
    c->GetTransform()->MoveTo(from, Plus(from, Vec2(0.0f, 0.7f)), 1.5f, -1, kEaseCubicInOut);
  }
  Component(kRoom, CMP_BOX_ITEM_IN)->GetTransform()->Fade(0.0f, 1.0f, 1.5f, -1);
  Post(EV_SCENE_43_PUZZLE_READY).After(1.5f);
}

void cScene43::SetPuzzleEnabled(bool on) {
  for (int e = 0; e < kEdges; ++e)
    if (const int id = lattice.Edge(e).id; id != kEmpty && id != kBar) Component(kBox, id)->SetEnabled(on);
}

// The skip counts only in an open, unsolved box (the kit asks only while
// the box is shown and unsolved).
void cScene43::SolvePuzzle() {
  if (Bit(BIT_ITEM_PLACED)) Post(EV_SCENE_43_SOLVED);
}

// ---------------------------------------------------------------- the drag

void cScene43::PressPiece(const cEvent& e) {
  pressed = true;
  SetPuzzleEnabled(false);
  dragged = e.Sender();
  if (!dragged) {
    LogErrorWithEvents("cScene43", 1);
    return;
  }
  dragged->SetEnabled(true);  // it alone keeps taking the pointer
  Vec2 m;
  GetMouseWorldPos(&m);
  const cGrip grip = lattice.Grip(lattice.FindPiece(dragged->GetId()), m);
  pivot = grip.pivot;
  halfTurn = grip.halfTurn;
  lastTurn = 0.0f;
  dragging = true;
  RestartSound(SND_PIECE_UP);
}

// The stick follows the pointer round its pivot within what its
// neighbours allow; too far past a limit, or out of the box, it drops.
void cScene43::DragPiece() {
  if (!dragging || !dragged) return;
  const int e = lattice.FindPiece(dragged->GetId());
  Vec2 m;
  GetMouseWorldPos(&m);
  const cDragStep step = lattice.Drag(e, pivot, m, halfTurn);
  if (step.drop) {
    Post(EV_MOUSE_LEFT_UP);
    return;
  }
  lastTurn = step.turn;
  const Vec2 p = lattice.Junction(pivot).position;
  dragged->SetRotationAbout(step.angle, p);
  Component(kBox, dragged->GetId() - 400)->SetRotationAbout(step.angle, p);
}

void cScene43::DropPiece() {
  pressed = false;
  if (!dragging || !dragged) return;
  dragging = false;
  dragged->SetEnabled(false);
  const int id = dragged->GetId();
  const int from = lattice.FindPiece(id);
  const int to = lattice.Settle(from, pivot, -lastTurn);
  lattice.Move(from, to);
  LayPiece(to);
  pivot = -1;
  dragged = nullptr;
  Post(EV_SCENE_43_PIECE_DROPPED);
}

// The stick on `edge` drawn there unturned: the picture of the edge's way
// and the grip's size follow it.
void cScene43::LayPiece(int edge) {
  const cEdge& e = lattice.Edge(edge);
  iGUIComponent* grip = Component(kBox, e.id);
  iGUIComponent* picture = Component(kBox, e.id - 400);
  if (cWindow* w = picture->AsWindow()) {
    cTexture* t = Tex(PiecePicture(e.id, e.vertical));
    w->SetTexture(t);
    Vec2 size;
    t->GetWorldSize(&size);
    picture->SetSizeKeepCenter(size);
  }
  grip->SetSizeKeepCenter(GripSize(e.vertical));
  for (iGUIComponent* c : {grip, picture}) {
    c->SetRotation(0.0f);
    c->SetCenter(e.centre);
  }
}

void cScene43::PieceDropped() {
  cGUIManager* gui = Gui();
  const bool shown = gui && gui->IsMenuShown(kBox);
  int lit = 0;
  for (const cColouredPiece& piece : kColoured) {
    iGUIComponent* led = Component(kBox, piece.topLed);
    if (!lattice.OnTarget(piece)) {
      led->SetVisible(false);
      continue;
    }
    if (!led->IsVisible() && shown) RestartSound(SND_LED);
    led->SetVisible(true);
    ++lit;
  }
  if (shown && !Sound().IsSoundPlaying(SND_LED)) RestartSound(SND_PIECE_DOWN);
  if (lit == int(std::size(kColoured)))
    Post(EV_SCENE_43_SOLVED);
  else
    SetPuzzleEnabled(true);
}

// The sticks and the inner covers slide out of the box upwards; the
// dynamite can be taken once they are out.
void cScene43::Solve() {
  if (Bit(BIT_SOLVED)) return;
  SetOwnBitWithSound(BIT_SOLVED, SND_SOLVED);
  SetPuzzleEnabled(false);
  const auto slide = [this](int id) {
    iGUIComponent* c = Component(kBox, id);
    const Vec2 from = *c->GetPosition();
    c->GetTransform()->MoveTo(from, Plus(from, Vec2(0.0f, 1.0f)), 1.5f, -1, kEaseCubicInOut);
  };
  for (int e = 0; e < kEdges; ++e)
    if (const int id = lattice.Edge(e).id; id != kEmpty && id != kBar) slide(id - 400);
  for (int id : {CMP_INNER_COVER_A, CMP_INNER_COVER_B}) slide(id);
  Post(EV_SCENE_43_DYNAMITE_READY).After(1.5f);
  PostHintMode();
}

// The kit handed the dynamite on and set its bit (the box is empty now).
void cScene43::DynamiteTaken() { Record()->ClearMapPuzzle(0); }

// Not in the middle of a drag.
void cScene43::ResetClicked() {
  if (!pressed) ResetBox();
}

void cScene43::ResetDone() { Component(kBox, CMP_RESET)->SetEnabled(Bit(BIT_ITEM_PLACED) && !Bit(BIT_SOLVED)); }

// Every stick back on its start edge, the top LEDs dark; the button
// springs back.
void cScene43::ResetBox() {
  cGUIManager* gui = Gui();
  if (gui && gui->IsMenuShown(kBox)) RestartSound(SND_RESET);
  for (int k = 0; k < 4; ++k) Component(kBox, CMP_LED_TOP_FIRST + k)->SetVisible(false);
  iGUIComponent* button = Component(kBox, CMP_RESET)->SetEnabled(false);
  const Vec2 at = *button->GetPosition();
  button->GetTransform()->MoveTo(at, Plus(at, Vec2(0.02f, 0.0f)), 0.25f, EV_SCENE_43_RESET_DONE, kEaseThereAndBack);
  lattice.Reset();
  for (int e = 0; e < kEdges; ++e)
    if (const int id = lattice.Edge(e).id; id != kEmpty && id != kBar) LayPiece(e);
}
