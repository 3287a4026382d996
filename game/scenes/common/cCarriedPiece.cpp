/*
 * Moves a piece between its states in answer to the scene's clicks and the frame's updates. Pick
 * puts it in the hand and Follow keeps it on the pointer; Release then either places it, at once
 * or by way of a hold that Finish ends, or calls SendHome. The glide home ends in HandleEvent,
 * which recognises the first piece's end event and calls AtRest. Hiding the pointer, locking the
 * input, disabling the trigger and changing the drawing order are undone on the way out, so a new
 * way to end the carry has to undo them too.
 */
#include "game/scenes/common/cCarriedPiece.h"

#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/iGUIComponent.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/scenes/common/ScenePayloads.h"
#include "game/scenes/common/ScenePoints.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneScreen.h"
#include "game/state/CursorEvents.h"

namespace {

constexpr int kPointerHidden = 0;

}  // namespace

// Only the address of the row is kept, so the row must outlive the piece. The menu is settled here
// once, a negative one becoming the scene's main menu.
cCarriedPiece::cCarriedPiece(cSceneCartridge& owner, const cCarriedPieceRow& r)
    : cSceneHelper(owner), row(&r), menu(r.menu >= 0 ? r.menu : owner.GetValues().mainMenu) {}

cGUIMenu* cCarriedPiece::Menu() const {
  cGUIManager* gui = Gui();
  return gui ? gui->GetMenu(menu) : nullptr;
}

// A negative id gives null, so callers can pass unused slots of `pieces` or an unset `rest` and
// simply test the result.
iGUIComponent* cCarriedPiece::Find(int id) const {
  cGUIMenu* m = id >= 0 ? Menu() : nullptr;
  return m ? m->GetComponent(id) : nullptr;
}

// ---------------------------------------------------------------- the pointer

void cCarriedPiece::HidePointer() {
  // The pointer goes back to its idle picture at once and that one is
  // hidden, as for an item taken from the bar: hiding only the hand shown
  // over the piece would let the idle picture come back a moment later,
  // over the piece in the hand. The opacity on the next pass: the click
  // that picks the piece up is still being routed.
  Post(EV_CURSOR_DEFAULT);
  Screen().SetPointerOpacity(kPointerHidden);
  if (row->blockInput) Screen().LockInput();
  pointerTaken = true;
}

// The flag lets Finish, SendHome and Reset each call this without knowing whether the pointer is
// still taken: only the first call after HidePointer restores it, and a later one cannot unlock
// input that something else has locked since.
void cCarriedPiece::GiveBackPointer() {
  if (!pointerTaken) return;
  Screen().RestorePointer();
  if (row->blockInput) Screen().FullInput();
  pointerTaken = false;
}

// ---------------------------------------------------------------- carrying

bool cCarriedPiece::Pick() {
  // A placed piece is not busy, so it can be picked up again from its target.
  if (IsBusy()) return false;
  iGUIComponent* first = Find(row->pieces[0]);
  if (!first) return false;  // a piece that did not load stays where it is
  // Without a home in the row, the home is taken anew at each pick-up: a piece picked up again
  // after a placing glides back to where it was placed.
  home = row->home.value_or(CentreOf(first));
  if (row->sound >= 0) RestartSound(row->sound);
  // With no trigger given, a rest picture 12 and a first piece 30, the trigger is 12; without the
  // rest picture it is 30. AtRest must make the same choice, or the wrong component would be
  // enabled again.
  const int trigger = row->trigger >= 0 ? row->trigger : (row->rest >= 0 ? row->rest : row->pieces[0]);
  if (iGUIComponent* t = Find(trigger)) t->SetEnabled(false);
  if (iGUIComponent* rest = Find(row->rest)) rest->SetVisible(false)->SetEnabled(false);
  if (cGUIMenu* m = Menu()) {
    // The order is saved before the first BringToFront, so that RestoreOrder in Finish or AtRest
    // brings back the menu as it was before the pick-up.
    m->SaveOrder();
    for (int id : row->pieces)
      if (Find(id)) m->BringToFront(id);
  }
  if (row->rest >= 0)
    for (int id : row->pieces)
      if (iGUIComponent* piece = Find(id)) piece->SetVisible(true);
  HidePointer();
  state = eState::Carried;
  return true;
}

void cCarriedPiece::Follow() {
  if (state != eState::Carried) return;
  const Vec2 p = PointerInWorld();
  const Vec2 at(p.x + row->offset.x, p.y + row->offset.y);
  for (int id : row->pieces)
    if (iGUIComponent* piece = Find(id)) piece->SetCenter(at);
  // SendHome leaves the Carried state, so the next frame's Follow returns at its first line and
  // does not pull the gliding piece back to the pointer.
  if (p.y < row->dropBelow) SendHome();
}

// The pointer itself is tested, not the centre of the pieces, so the row's offset has no bearing
// on what counts as a hit. A polygon, when there is one, takes precedence over the rectangle.
bool cCarriedPiece::OnTarget() const {
  const Vec2 p = PointerInWorld();
  if (!row->polygon.empty()) {
    const std::vector<Vec2> points(row->polygon.begin(), row->polygon.end());
    return PointInPolygon(&p, &points);
  }
  return PointInRect(&p, &row->target);
}

bool cCarriedPiece::Release(bool allowed) {
  if (state != eState::Carried) return false;
  const bool onTarget = OnTarget();
  // The piece stays Carried here and no event is posted; false therefore does not always mean that
  // it went home.
  if (row->keepOnTarget && onTarget) return false;
  if (!row->keepOnTarget && onTarget && allowed) {
    if (row->holdOnPlace) {
      // Holding skips Finish, which leaves the pointer hidden and the pieces on top until the
      // scene calls it.
      state = eState::Holding;
    } else {
      Place();
    }
    if (row->placedEvent >= 0) Post(row->placedEvent);
    return true;
  }
  SendHome();
  // A drop refused on the target says `refusedLine`, or `missLine` when the row has no refusal of
  // its own; if that is null too, nothing is said.
  if (const wchar_t* line = onTarget && row->refusedLine ? row->refusedLine : row->missLine) ShowMessage(line);
  return false;
}

void cCarriedPiece::Place() {
  state = eState::Placed;
  Finish();
}

void cCarriedPiece::Finish() {
  if (state == eState::Holding) state = eState::Placed;
  GiveBackPointer();
  if (cGUIMenu* m = Menu()) m->RestoreOrder();
}

void cCarriedPiece::SendHome() {
  // A held piece may be sent home as well, for a scene that changes its mind after the drop. From
  // the other states the call does nothing, so a repeated one cannot start a second glide.
  if (state != eState::Carried && state != eState::Holding) return;
  GiveBackPointer();
  state = eState::Gliding;
  if (row->droppedEvent >= 0) Post(row->droppedEvent);
  iGUIComponent* first = Find(row->pieces[0]);
  cGUITransform* glide = first ? first->GetTransform() : nullptr;
  // Without a transform or an end event nothing would ever reach HandleEvent, and the piece would
  // stay Gliding, which Pick refuses as busy.
  if (!glide || row->returnedEvent < 0) {
    AtRest();  // nothing to wait for
    return;
  }
  // Every piece from the pointer to the home; the first one's end is the end.
  for (int id : row->pieces) {
    iGUIComponent* piece = Find(id);
    cGUITransform* move = piece ? piece->GetTransform() : nullptr;
    if (!move) continue;
    // Only the first piece's move carries the end event, so a piece of several pictures comes to
    // rest once. They all glide to the same centre, as they shared one in the hand.
    move->MoveTo(CentreOf(piece), home, row->glideSeconds, piece == first ? row->returnedEvent : -1, row->glideEase,
                 true);
  }
}

bool cCarriedPiece::OnEvent(const cEvent& e) {
  HandleEvent(e.id, e.data);
  return false;
}

bool cCarriedPiece::HandleEvent(int id, void* extraData) {
  if (state != eState::Gliding || id != row->returnedEvent) return false;
  iGUIComponent* first = Find(row->pieces[0]);
  if (!first || extraData != first->GetTransform()) return false;  // another piece's glide
  AtRest();
  return true;
}

// Reverses what Pick did to the pictures, the trigger and the drawing order. The order comes back
// only now, so the pieces stay on top during the glide.
void cCarriedPiece::AtRest() {
  state = eState::Resting;
  if (iGUIComponent* rest = Find(row->rest)) {
    rest->SetVisible(true);
    for (int id : row->pieces)
      if (iGUIComponent* piece = Find(id)) piece->SetVisible(false);
  }
  const int trigger = row->trigger >= 0 ? row->trigger : (row->rest >= 0 ? row->rest : row->pieces[0]);
  if (iGUIComponent* t = Find(trigger)) t->SetEnabled(true);
  if (cGUIMenu* m = Menu()) m->RestoreOrder();
}

void cCarriedPiece::Reset() {
  GiveBackPointer();
  state = eState::Resting;
}
