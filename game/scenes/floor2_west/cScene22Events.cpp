// Location 22's Activate and its events: the shelf, the water task with its
// snake sequence, the steel mark, the mirror and its two items.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor2_west/Scene22Ids.h"
#include "game/scenes/floor2_west/cScene22.h"

using namespace scene22;

namespace {

constexpr int kRoom = cScene22::MENU_SCENE_22;
constexpr int kZoom = cScene22::MENU_SCENE_22_SNAKE_ZOOM;
// The end point of SnakeSlides' move. Only the close-up's picture is sent there; UpdateWaves reads
// that picture's centre each frame and shifts the snake mesh by the same offset.
constexpr Vec2 kSnakeAway{0.7450f, 0.4555f};
// RevealMeshAround gives a cell 1 - distance / radius, so a cell 1.0 away from the point still
// gets 0.99 and the mesh looks evenly opaque.
constexpr float kWholeMesh = 100.0f;  // a reveal radius that shows every cell

enum : int { STEP_SHELF_EXIT = 1, STEP_MIRROR_DONE = 2 };

// The picture of the empty place each of the mirror's items leaves, as the
// take shows it and a visit restores it.
constexpr struct {
  int item, emptyPlace;
} kEmptyPlaces[] = {{ITEM_PICKLOCK, CMP_NO_HANDLE}, {ITEM_HANDLE, CMP_NO_PICKLOCK}};

// Gives -1 for an item that is not in the table. TakeMirrorItem uses the result as a component id
// unchecked, so it may only ask for the two listed items.
int EmptyPlaceOf(int item) {
  for (const auto& e : kEmptyPlaces)
    if (e.item == item) return e.emptyPlace;
  return -1;
}

// False as well when there is no GUI manager; SnakesDone then takes the sequence that starts from
// the room.
bool ZoomShown() {
  cGUIManager* gui = Gui();
  return gui && gui->IsMenuShown(kZoom);
}

// `c` must not be null. The result is null for a component of another kind, so callers test it
// before use.
cAnimatedWindowUV2* Anim(iGUIComponent* c) { return c->AsAnimatedWindowUV2(); }

// Each delay counts from the step before. The close-up is told to close 2.25 s after the slide
// starts, while the slide's move takes 2.5 s and its fade 2.85 s, so the snake is still moving
// when the view goes.
constexpr cStep kSnakesInZoomSteps[] = {
    {EV_SCENE_22_SNAKE_FADES, 0.25f, 0}, {EV_SCENE_22_SNAKE_SLIDES, 0.25f, 0}, {EV_SCENE_22_CLOSE_ZOOM, 2.25f, 0}};
// Update posts the first step when the room snake has played far enough.
constexpr cStep kSnakesFromRoomSteps[] = {{EV_SCENE_22_SHOW_ZOOM, kByTween},
                                          {EV_SCENE_22_SNAKE_FADES, 0.0f},
                                          {EV_SCENE_22_SNAKE_SLIDES, 0.25f, 0},
                                          {EV_SCENE_22_CLOSE_ZOOM, 2.25f, 0}};

}  // namespace

// Blocks alone: the pointer keeps its brightness.
const cSequenceRow cScene22::kSnakesInZoom{.steps = kSnakesInZoomSteps, .dimPointer = false};
const cSequenceRow cScene22::kSnakesFromRoom{.steps = kSnakesFromRoomSteps, .dimPointer = false};

cEntranceSparkles ShelfSparkles();  // cScene22.cpp

void cScene22::StartEntranceSparkles() { ShelfSparkles().StartEntranceSparkles(kRoom); }
void cScene22::StopEntranceSparkles() { ShelfSparkles().StopEntranceSparkles(kRoom); }

// A component without a transform is passed over silently, and then endEvent does not come either.
void cScene22::Fade(int menu, int id, float from, float to, float seconds, int endEvent, int ease) {
  if (cGUITransform* t = Component(menu, id)->GetTransform()) t->Fade(from, to, seconds, endEvent, ease);
}

// Writes the profile's record and leaves the component on screen as it is. Callers can so record
// the end state while the fade towards it is still running.
void cScene22::SetState(int menu, int id, bool visible, bool enabled, float alpha) {
  if (cPlayerProfile* p = Profile()) p->SetObjectState(menu, id, visible, enabled, alpha);
}

// ---------------------------------------------------------------- Activate

void cScene22::ResetVisitState() {
  waitingForRoomSnake = false;
  mirrorRunning = false;
  for (cTimer* ripple : {&rippleA, &rippleB}) {
    ripple->Reset();
    // Below 0 means idle. At 0 the ripple would still count as running, and the next UpdateRipple
    // would hide the water mesh.
    ripple->SetTime(-1.0f);
  }
  rippleAPoint = rippleBPoint = Vec2(0.0f, 0.0f);
}

// Posted on every visit without a condition, because RadioCheck tests the bits itself.
void cScene22::ActivateScene() { Post(EV_SCENE_22_RADIO_CHECK).Desc(0).After(0.5f); }

void cScene22::ShelfLeadsOn() {
  iGUIComponent* shelf = Component(kRoom, CMP_SHELF);
  shelf->SetClickEvent(EV_GOTO_SCENE_63);
  shelf->SetHoverEvent(EV_CURSOR_ZOOM);
}

void cScene22::ShelfSparklesWhileDue() {
  StartEntranceSparkles();
  // Once scene 63 is passed the shelf has nothing left to offer: it stops taking clicks, and the
  // sparkles started just above are stopped again.
  if (ScenePassed(63)) {
    Component(kRoom, CMP_SHELF)->SetEnabled(false);
    StopEntranceSparkles();
  }
}

// Mark 1 belongs to the mirror and is cleared by MirrorClicked; mark 0 belongs to the water task.
void cScene22::MirrorMarker() { Record()->SetMapMinigame(1); }

void cScene22::WallSnakesPlay() {
  for (int id : {CMP_WALL_SNAKE_A, CMP_WALL_SNAKE_B})
    if (cAnimatedWindowUV2* snake = Anim(Component(kRoom, id))) {
      snake->Restart();
      snake->SetVisible(true);
    }
}

void cScene22::MirrorStaysDone() {
  if (cAnimatedWindowUV2* mirror = Anim(Component(kRoom, CMP_MIRROR_ANIM))) {
    mirror->SetVisible(true);
    // The strip's frames give way to a single one, so the mirror stands still on later visits.
    mirror->ClearFrames();
    mirror->AddFrame(0, 1);
  }
  for (const auto& i : kEmptyPlaces) {
    // Each item is judged by itself: with one taken and one left, the visit shows one empty place
    // and one item that can still be taken.
    Component(kRoom, i.item)->SetVisible(!Found(i.item))->SetEnabled(!Found(i.item));
    if (Found(i.item)) Component(kRoom, i.emptyPlace)->SetVisible(true);
  }
}

// ---------------------------------------------------------------- events

void cScene22::RevealZoomWater() {
  if (!zoomWater) return;
  Vec2 centre;
  zoomWater->GetCenter(&centre);
  // A ripple may have left the cells faded around the last click, so all of them are made opaque
  // again before the mesh as a whole fades in.
  RevealMeshAround(centre, zoomWater, kWholeMesh);
  zoomWater->SetVisible(true);
  // A mesh at full alpha fades in from 0; one caught halfway, say at 0.6, goes on from there
  // without a jump.
  if (zoomWater->GetAlpha() >= 1.0f) zoomWater->SetAlpha(0.0f);
  Fade(kZoom, CMP_ZOOM_WATER_MESH, zoomWater->GetAlpha(), 1.0f, 0.4f);
}

// The sack is in (the water's slot took it and set its bit).
void cScene22::SackIntoWater() {
  Post(EV_PLAY_REMARK).Desc(REMARK_SACK).After(0.5f);
  if (roomWater) {
    roomWater->SetVisible(true)->SetAlpha(0.0f);
    Fade(kRoom, CMP_ROOM_WATER_MESH, 0.0f, 1.0f, 0.35f);
    SetState(kRoom, CMP_ROOM_WATER_MESH, true, true, 1.0f);
    Vec2 centre;
    roomWater->GetCenter(&centre);
    // Undoes the cell alphas of the last ripple. UpdateScene runs no more room ripples once the
    // sack's bit is set, so nothing hides the mesh again afterwards.
    RevealMeshAround(centre, roomWater, kWholeMesh);
  }
  if (cAnimatedWindowUV2* snake = Anim(Component(kRoom, CMP_ROOM_SNAKE))) {
    snake->SetVisible(true)->SetAlpha(0.0f);
    Fade(kRoom, CMP_ROOM_SNAKE, 0.0f, 1.0f, 0.25f);
    snake->Restart();
    snake->Update();
  }
  SetState(kRoom, CMP_ROOM_SNAKE, true, true, 1.0f);
  // The close-up's snake is made ready too, so that it is there when the close-up is next opened.
  if (cAnimatedWindowUV2* snake = Anim(Component(kZoom, CMP_ZOOM_SNAKE))) {
    snake->SetVisible(true)->SetAlpha(1.0f);
    snake->Restart();
    snake->Update();
  }
  SetState(kZoom, CMP_ZOOM_SNAKE, true, true, 1.0f);
  StoreComponentState(Component(kRoom, CMP_ROOM_WATER));
  // The task has two halves that can be done in either order, and the second one starts the
  // snakes' leaving: here for the sack, in EyeSet for the eye.
  if (!Bit(BIT_EYE_SET)) return;
  // The sack went in last, with the close-up closed: the sequence starts.
  Record()->ClearMapMinigame(0);
  RevealZoomWater();
  // SnakesDone later records this mesh as hidden, and the later record counts.
  SetState(kZoom, CMP_ZOOM_WATER_MESH, true, true, 1.0f);
  Component(kZoom, CMP_ZOOM_WATER)->SetEnabled(false);
  StoreComponentState(Component(kZoom, CMP_ZOOM_WATER));
  SetState(kRoom, CMP_LIFTING_PICTURE, false, false, 0.0f);
  Post(EV_SCENE_22_SNAKES_DONE);
  iGUIComponent* snake = Component(kZoom, CMP_ZOOM_SNAKE);
  Fade(kZoom, CMP_ZOOM_SNAKE, snake->GetAlpha(), 0.0f, 0.25f);
}

// The eye is in (the socket's slot took it and set its bit).
void cScene22::EyeIntoSocket() {
  // The delay equals the 0.25 s fade of the snake below, so EyeSet brings in its pictures when
  // that fade is over.
  Post(EV_SCENE_22_EYE_SET).Desc(0).After(0.25f);
  SetState(kZoom, 4, true, true, 1.0f);
  SetState(kZoom, 5, true, true, 1.0f);
  Component(kRoom, CMP_EYE_IN_PLACE)->SetVisible(true);
  StoreComponentState(Component(kRoom, CMP_EYE_IN_PLACE));
  StoreComponentState(Component(kZoom, CMP_EYE_SOCKET));
  iGUIComponent* snake = Component(kZoom, CMP_ZOOM_SNAKE);
  Fade(kZoom, CMP_ZOOM_SNAKE, snake->GetAlpha(), 0.0f, 0.25f);
  // With the sack already in, the finished state is recorded now and not left to EyeSet and
  // SnakesDone alone; leaving the scene before those events arrive still restores a finished room.
  if (!Bit(BIT_SACK_EMPTIED)) return;
  Record()->ClearMapMinigame(0);
  // What the room shows once the snakes are gone (a later record of one
  // component replaces an earlier one).
  SetState(kZoom, CMP_ZOOM_WATER_MESH, true, true, 1.0f);
  SetState(kZoom, CMP_ZOOM_WATER, false, false, 0.0f);
  SetState(kRoom, CMP_LIFTING_PICTURE, false, false, 0.0f);
  SetState(kRoom, CMP_ZOOM_OPENER, false, false, 0.0f);
  SetState(kRoom, CMP_ROOM_WATER_MESH, false, false, 0.0f);
  SetState(kZoom, CMP_ZOOM_WATER_MESH, false, false, 0.0f);
  SetState(kRoom, CMP_ROOM_SNAKE, false, false, 0.0f);
}

void cScene22::StartRipple(cTimer& timer, Vec2& point) {
  timer.Reset();
  // UpdateRipple uses the remaining time as the radius: the circle starts at 0.5 in the close-up,
  // or 0.75 in the room with its scale of 1.5, and shrinks to 0 around the clicked point.
  timer.SetTime(0.5f);
  timer.SetSpeed(0.25f);
  GetMouseWorldPos(&point);
}

void cScene22::WaterClicked(const cEvent& e) {
  // An item number of 0 or more means the sack was used on the water; a plain click carries a
  // negative one and only makes a ripple.
  if (e.item >= 0) {
    SackIntoWater();
    return;
  }
  StartRipple(rippleB, rippleBPoint);
  RestartSound(SND_WATER);
}

void cScene22::ZoomWaterClicked() {
  StartRipple(rippleA, rippleAPoint);
  RestartSound(SND_WATER);
  ShowMessage(Bit(BIT_SACK_EMPTIED) ? L"hint3" : L"hint0");
}

void cScene22::EyeSet() {
  for (int c : {4, 5}) {
    Component(kZoom, c)->SetVisible(true)->SetAlpha(0.0f);
    Fade(kZoom, c, 0.0f, 1.0f, 0.5f);
  }
  if (!Bit(BIT_SACK_EMPTIED)) return;
  // The eye went in last, with the close-up open: the sequence starts.
  RevealZoomWater();
  SetState(kZoom, CMP_ZOOM_WATER_MESH, true, true, 1.0f);
  Component(kZoom, CMP_ZOOM_WATER)->SetEnabled(false);
  SetState(kZoom, CMP_ZOOM_WATER, false, false, 0.0f);
  SetState(kRoom, CMP_LIFTING_PICTURE, false, false, 0.0f);
  Post(EV_SCENE_22_SNAKES_DONE);
}

// The snakes leave: a sequence blocks the input until the close-up closes.
void cScene22::SnakesDone() {
  // The sequence may open the close-up by itself, so the room's own way into it is shut first.
  Component(kRoom, CMP_ZOOM_OPENER)->SetEnabled(false);
  SetState(kRoom, CMP_ZOOM_OPENER, false, false, 0.0f);
  // Only the records change here. The room's water and snake stay on screen until SnakeFades and
  // SnakeSlides fade them.
  SetState(kRoom, CMP_ROOM_WATER_MESH, false, false, 0.0f);
  SetState(kZoom, CMP_ZOOM_WATER_MESH, false, false, 0.0f);
  SetState(kRoom, CMP_ROOM_SNAKE, false, false, 0.0f);
  if (ZoomShown()) {
    Start(kSnakesInZoom);
  } else {
    Start(kSnakesFromRoom);
    waitingForRoomSnake = true;  // Update opens the close-up 1.5 s into the room snake's play
    // UpdateSnakeWait compares this clock with the length of the snake's strip, so that a stuck
    // animation cannot hold the blocked input for ever.
    snakeWait.Reset();
  }
}

void cScene22::SnakeFades() {
  iGUIComponent* snake = Component(kRoom, CMP_ROOM_SNAKE);
  Fade(kRoom, CMP_ROOM_SNAKE, snake->GetAlpha(), 0.0f, 0.5f);
  RestartSound(SND_SNAKE_GOES);
}

void cScene22::SnakeSlides() {
  Component(kZoom, CMP_ZOOM_SNAKE_MESH)->SetVisible(true);
  iGUIComponent* picture = Component(kZoom, CMP_ZOOM_SNAKE_PICTURE);
  Vec2 from;
  picture->GetCenter(&from);
  if (cGUITransform* t = picture->GetTransform()) t->MoveTo(from, kSnakeAway, 2.5f, -1, 0, true);
  Fade(kZoom, CMP_ZOOM_SNAKE_MESH, 1.0f, 0.0f, 2.85f, -1, kEaseQuadIn);
  // The room's water goes while the close-up still covers it, so the room is already without it
  // when the view returns.
  if (roomWater) Fade(kRoom, CMP_ROOM_WATER_MESH, roomWater->GetAlpha(), 0.0f, 0.25f);
}

void cScene22::CloseZoom() {
  Post(EV_CLOSE_CLOSEUP);
  Post(EV_SCENE_22_ZOOM_CLOSED).Desc(0).After(0.5f);
}

void cScene22::LiftPicture() { lift.Start(); }

void cScene22::PictureLifted() {
  for (int c : {CMP_WALL_SNAKE_A, CMP_WALL_SNAKE_B})
    if (cAnimatedWindowUV2* snake = Anim(Component(kRoom, c))) {
      snake->Restart();
      snake->SetVisible(true);
    }
  Post(EV_SCENE_22_RADIO_CHECK).Desc(0).After(0.95f);
}

void cScene22::RadioCheck() {
  if (Bit(BIT_SACK_EMPTIED) && Bit(BIT_EYE_SET)) PlayRadioLineOnce(BIT_RADIO_PLAYED, RADIO_LINE);
}

// True as soon as both bits are set, which is before the snakes have finished leaving; the
// sequence blocks the input in between.
bool cScene22::SnakesGone() { return Bit(BIT_SACK_EMPTIED) && Bit(BIT_EYE_SET); }

void cScene22::OpenShelf() {
  if (Bit(BIT_SHELF_OPEN)) return;
  SetOwnBitWithSound(BIT_SHELF_OPEN, SND_SHELF);
  iGUIComponent* shelf = Component(kRoom, CMP_SHELF);
  // Disabled until the fade's end event reaches ShelfOpened, and set to alpha 0 before it is
  // shown, so it does not flash up at full strength.
  shelf->SetEnabled(false)->SetAlpha(0.0f);
  shelf->SetVisible(true);
  Fade(kRoom, CMP_SHELF, 0.0f, 1.0f, 0.15f, EV_SCENE_22_SHELF_OPENED);
}

void cScene22::ShelfOpened() {
  ShelfLeadsOn();
  Component(kRoom, CMP_SHELF)->SetEnabled(true);
  Post(EV_SCENE_22_START_SPARKLES).Desc(0).NextPass();
}

void cScene22::SteelmarkHover() { Post(SnakesGone() ? EV_CURSOR_HAND : EV_CURSOR_ZOOM); }

void cScene22::SteelmarkClicked() {
  // The same test as in SteelmarkHover, so the hand cursor appears exactly when a click takes the
  // item.
  if (SnakesGone())
    Post(EV_TAKE_ITEM).Data(Component(kRoom, ITEM_STEELMARK));
  else
    ShowMessage(L"hint4");
}

void cScene22::MirrorClicked(const cEvent& e) {
  if (e.item < 0) {
    Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_MIRROR).After(0.5f);
    return;
  }
  // UpdateMirror watches this flag and brings out the two items when the animation is over, or at
  // once if there is no animation.
  mirrorRunning = true;
  if (cAnimatedWindowUV2* mirror = Anim(Component(kRoom, CMP_MIRROR_ANIM))) {
    mirror->SetVisible(true);
    StoreComponentState(mirror);
    mirror->Restart();
  }
  StoreComponentState(Component(kRoom, CMP_MIRROR_SPOT));
  Record()->ClearMapMinigame(1);
}

void cScene22::TakeMirrorItem(const cEvent& e) {
  Post(EV_TAKE_ITEM).Data(e.data);
  // Two events share this handler, so the event's id tells which item was clicked.
  const int item = e.id == EV_SCENE_22_PICKLOCK_CLICKED ? ITEM_PICKLOCK : ITEM_HANDLE;
  iGUIComponent* empty = Component(kRoom, EmptyPlaceOf(item));
  empty->SetVisible(true);
  StoreComponentState(empty);
}
