/*
 * Routes the scene's events to their handlers, builds and resets its menus, and keeps the hall's
 * lamps, arcs and dust in motion. Arcs and dust are loops of delayed events: ActivateScene posts
 * the first ones, and the handlers then post their successors after random waits. UpdateScene does
 * the continuous work, setting the lamp level first, then the arcs' glow and sound, then any
 * dragged piece or magnet. The event side and the update side of the arcs meet in lightningOn,
 * which the handlers set and UpdateArcs reads. The hints are conditions registered once by the
 * constructor and depend on the scene's bits and the items found or used.
 */
#include "game/scenes/bonus_first/cScene85.h"

#include "game/scenes/bonus_first/Scene85Rows.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene85;
using namespace scene85tables;

namespace {

// Dust sheet 0 sets off the rising cloud; sheet 1 falls alone.
struct cDustSheet {
  // The three events of one sheet's cycle; SheetOf uses them to get from an event back to its row,
  // so no id may appear in both rows.
  int start, fall, emitterOff;
  int sheet, emitter;
  // Where the middle of the sheet's lower edge stands before the fall; DustStart turns it into a
  // position once the sheet's size is known.
  Vec2 bottomMiddle;
  // Also decides which handler restarts the cycle: DustCloudOff when true, DustEmitterOff when
  // false.
  bool cloud;
};
constexpr cDustSheet kSheets[] = {
    {EV_SCENE_85_DUST_0_START, EV_SCENE_85_DUST_0_FALL, EV_SCENE_85_DUST_0_EMITTER_OFF, CMP_DUST_SHEET_0, CMP_DUST_0,
     {-0.2323f, 0.5781f}, true},
    {EV_SCENE_85_DUST_1_START, EV_SCENE_85_DUST_1_FALL, EV_SCENE_85_DUST_1_EMITTER_OFF, CMP_DUST_SHEET_1, CMP_DUST_1,
     {0.5856f, 0.5781f}, false},
};
// The cloud's times and the fade are fractions of this, so changing it stretches the whole fall
// together.
constexpr float kFallSeconds = 4.0f;

// An id found in neither row falls back to sheet 0, so a new dust event must be added to kSheets
// as well as to the handler table.
int SheetOf(int id) {
  for (int k = 0; k < 2; ++k) {
    const cDustSheet& s = kSheets[k];
    if (id == s.start || id == s.fall || id == s.emitterOff) return k;
  }
  return 0;
}

}  // namespace

// Flash and end ids alternate, two per arc group: group k flashes on the first flash id + 2k and
// ends on the id right after it. ArcFlash and ArcEnd rely on this spacing to work out the group
// and each other's event.
const cHandlerRow cScene85::kHandlers[] = {
    On(EV_SCENE_85_LIGHTNING_0_FLASH, &cScene85::ArcFlash),
    On(EV_SCENE_85_LIGHTNING_0_FLASH + 2, &cScene85::ArcFlash),
    On(EV_SCENE_85_LIGHTNING_0_FLASH + 4, &cScene85::ArcFlash),
    On(EV_SCENE_85_LIGHTNING_0_FLASH + 6, &cScene85::ArcFlash),
    On(EV_SCENE_85_LIGHTNING_0_END, &cScene85::ArcEnd),
    On(EV_SCENE_85_LIGHTNING_0_END + 2, &cScene85::ArcEnd),
    On(EV_SCENE_85_LIGHTNING_0_END + 4, &cScene85::ArcEnd),
    On(EV_SCENE_85_LIGHTNING_0_END + 6, &cScene85::ArcEnd),
    On(EV_SCENE_85_DUST_0_START, &cScene85::DustStart),
    On(EV_SCENE_85_DUST_1_START, &cScene85::DustStart),
    On(EV_SCENE_85_DUST_0_FALL, &cScene85::DustFall),
    On(EV_SCENE_85_DUST_1_FALL, &cScene85::DustFall),
    On(EV_SCENE_85_DUST_0_EMITTER_OFF, &cScene85::DustEmitterOff),
    On(EV_SCENE_85_DUST_1_EMITTER_OFF, &cScene85::DustEmitterOff),
    On(EV_SCENE_85_DUST_CLOUD_ON, &cScene85::DustCloudOn),
    On(EV_SCENE_85_DUST_CLOUD_OFF, &cScene85::DustCloudOff),
    RelayLater(EV_REWARD_CLOSED, EV_SCENE_85_RADIO_LINE, 0.5f, 0),
    On(EV_MOUSE_LEFT_UP, &cScene85::Released),
    // The magnet close-up.
    On(EV_SCENE_85_OPEN_MAGNET_ZOOM, &cScene85::OpenMagnetZoom),
    On(EV_SCENE_85_MAGNET_SPOT, &cScene85::MagnetSpot),
    OnStep(STEP_MAGNET_PLACED, &cScene85::MagnetPlacedLooks),
    On(EV_SCENE_85_MAGNET_TAKE_OUT, &cScene85::MagnetTakeOut),
    On(EV_SCENE_85_MAGNET_PRESSED, &cScene85::MagnetPressed),
    On(EV_SCENE_85_MAGNET_DELIVER, &cScene85::Deliver),
    On(EV_SCENE_85_ITEM_DELIVERED, &cScene85::ItemDelivered),
    On(EV_SCENE_85_DELIVERY_DONE, &cScene85::DeliveryDone),
    On(EV_SCENE_85_PULLED_ITEM_HOVER, &cScene85::PulledItemHover),
    On(EV_SCENE_85_DEACTIVATOR_CLICK, &cScene85::DeactivatorClicked),
    On(EV_SCENE_85_SNOWFLAKE_CLICK, &cScene85::SnowflakeClicked),
    // The board close-up.
    On(EV_SCENE_85_OPEN_BOARD, &cScene85::OpenBoard),
    On(EV_SCENE_85_BOARD_SPOT, &cScene85::ButtonPlaced),
    On(EV_SCENE_85_OPEN_COVER, &cScene85::OpenCover),
    On(EV_SCENE_85_COVER_OPENED, &cScene85::CoverOpened),
    On(EV_SCENE_85_PIECE_PRESSED, &cScene85::PiecePressed),
    On(EV_SCENE_85_PIECE_DROPPED, &cScene85::PieceDropped),
    On(EV_SCENE_85_PIECE_LANDED, &cScene85::PieceLanded),
    On(EV_SCENE_85_CHECK_PAIR, &cScene85::CheckPair),
    On(EV_SCENE_85_CHECK_BOARD, &cScene85::CheckBoard),
    On(EV_SCENE_85_BOARD_SOLVED, &cScene85::BoardSolved),
    Reveal(EV_SCENE_85_SHOW_KEY, kBoardZoom, ITEM_KEY, SPARKLE_KEY),
    On(EV_SCENE_85_KEY_TAKEN, &cScene85::KeyTaken),
    On(EV_SCENE_85_RESET_BOARD, &cScene85::ResetBoard),
    OnStep(STEP_BOARD_RESTORED, &cScene85::RestoreBoard),
    OnStep(STEP_BOARD_SOLVED, &cScene85::RestoreSolvedBoard),
    OnStep(STEP_MAGNET_ZOOM, &cScene85::RestoreMagnetZoom),
};

cScene85::cScene85() : cSceneCartridge(kValues, kHandlers) { AddHints(); }

bool cScene85::InMagnetArea(Vec2 p) { return Inside(kMagnetArea, p); }
bool cScene85::InCatchZone(Vec2 p) { return Inside(kCatchZone, p); }
// Unlike the other areas this one has no far edges: everything beyond the corner in both x and y
// counts, and a point exactly on either limit does not.
bool cScene85::InDropZone(Vec2 p) { return p.x > kDropZone.x && p.y > kDropZone.y; }
bool cScene85::InDragArea(Vec2 p) { return Inside(kDragArea, p); }

// ---------------------------------------------------------------- Load and Activate

void cScene85::BuildMenus() {
  // The board is built by code instead of from a table alone, because its slots and pieces take
  // their places from cPlayBoard. AfterBuild looks up components of all these menus, so they must
  // exist by then.
  Build(kHallTable);
  Build(kMagnetRows);
  BuildBoard();
}

void cScene85::AfterBuild() {
  // The magnets answer a press, not a click; the hanging one's hit box
  // moves with it.
  Component(kMagnetZoom, CMP_MAGNET_IN_PLACE)->SetPressEvent(EV_SCENE_85_MAGNET_TAKE_OUT);
  Component(kMagnetZoom, CMP_MAGNET)->SetClipRect(kMagnetHit, true);
  Component(kMagnetZoom, CMP_MAGNET)->SetPressEvent(EV_SCENE_85_MAGNET_PRESSED);
  for (int k = 0; k < cPlayBoard::kPieces; ++k) {
    iGUIComponent* piece = Component(kBoardZoom, CMP_PIECE_0 + k);
    piece->SetPressEvent(EV_SCENE_85_PIECE_PRESSED);
    piece->SetHitCircle(cPlayBoard::kTrayCentres[size_t(k)], 0.025f, true);
  }
}

void cScene85::ResetVisitState() {
  magnetHeld = magnetOut = carrying = deliveryLock = false;
  // -1 stands for no item here and for no piece in draggedPiece; zero could be mistaken for a real
  // id.
  carriedItem = -1;
  lightningOn = {};
  glowLevel = 0.0f;
  dragging = false;
  draggedPiece = -1;
  dragOrigin = {};
  targetIsBoard = false;
  // The model has to start empty like the freshly built board, or Pick and Place would work on
  // positions the player doesn't see.
  board.Reset();
}

void cScene85::ActivateScene() {
  Post(EV_SCENE_85_DUST_0_START);
  // The second sheet starts as the first one's four-second fall ends, so the opening falls don't
  // overlap.
  Post(EV_SCENE_85_DUST_1_START).After(4.0f);
  for (int k = 0; k < 4; ++k) {
    const cArcGroup& g = kArcGroups[k];
    // Each group draws its first delay from its own range, which keeps the four from flashing in
    // step.
    Post(EV_SCENE_85_LIGHTNING_0_FLASH + 2 * k).After(RandomFloat(g.firstFlash.x, g.firstFlash.y));
  }
}

void cScene85::UpdateScene(float /*t*/) {
  flickerTimer.Update();
  const float level = LampFlicker(flickerTimer.GetTime());
  for (int id : kLamps) Component(MENU_SCENE_85, id)->SetAlpha(level);
  // Must be stored before UpdateArcs, which gives this level to the glow of each flashing group;
  // the other way round the glow would lag one update behind the lamps.
  glowLevel = level;
  UpdateArcs();
  UpdateDrag();
  UpdateMagnet();
}


// ---------------------------------------------------------------- the arcs

// A tick of a flash: each arc of the group lit at random; the tick comes
// again and every tick queues one more end, so the first end to fire ends
// the flash and the last one times the dark pause.
void cScene85::ArcFlash(const cEvent& e) {
  // The id gives the group: the first flash id + 4 yields 4 / 2 = 2, the third group.
  const int k = (e.id - EV_SCENE_85_LIGHTNING_0_FLASH) / 2;
  const cArcGroup& g = kArcGroups[k];
  lightningOn[size_t(k)] = true;
  for (int i = 0; i < g.count; ++i) Component(MENU_SCENE_85, g.first + i)->SetVisible(std::rand() % 2 == 0);
  Post(e.id).After(0.025f);
  // The next tick comes after 0.025 s but an end no sooner than 0.5 s, so up to about twenty ends
  // can be waiting when the first one fires.
  Post(e.id + 1).After(RandomFloat(0.5f, 1.0f));
}

void cScene85::ArcEnd(const cEvent& e) {
  const int k = (e.id - EV_SCENE_85_LIGHTNING_0_END) / 2;
  const cArcGroup& g = kArcGroups[k];
  const int flash = e.id - 1;
  lightningOn[size_t(k)] = false;
  cEventManager& events = Events();
  // The last tick has already queued its successor, which would relight the arcs after the end.
  // Ends still waiting from the same flash pass here too, each replacing the restart posted by the
  // one before, so a single chain of ticks goes on.
  events.CancelQueued(flash);
  events.ConsumeFromLog(flash);
  for (int i = 0; i < g.count; ++i) Component(MENU_SCENE_85, g.first + i)->SetVisible(false);
  Post(flash).After(RandomFloat(g.pause.x, g.pause.y));
}

// The crackle sounds while an arc shows, softly while a close-up covers
// the hall; each group's glow follows the lamps while it flashes.
void cScene85::UpdateArcs() {
  bool any = false;
  for (int k = 0; k < 4; ++k) {
    const cArcGroup& g = kArcGroups[k];
    // The search stops at the first visible arc, but the outer loop must still run through all
    // groups to set their glows.
    for (int i = 0; i < g.count && !any; ++i) any = Component(MENU_SCENE_85, g.first + i)->IsVisible();
    Component(MENU_SCENE_85, CMP_GLOW_0 + k)->SetAlpha(lightningOn[size_t(k)] ? glowLevel : 0.0f);
  }
  if (!any) {
    Sound().StopSound(SND_ARCS, 0.0f);
    return;
  }
  if (!Sound().IsSoundPlaying(SND_ARCS)) Sound().PlaySound(SND_ARCS, 1.0f, 0.0f, 0.0f, 0, false);
  cGUIManager* gui = Gui();
  // With no GUI manager the quiet volume is used.
  Sound().SetSoundVolume(SND_ARCS, gui && gui->MenuReceivesInput(MENU_SCENE_85) ? 1.0f : 0.25f);
}

// ---------------------------------------------------------------- the dust

void cScene85::DustStart(const cEvent& e) {
  const cDustSheet& s = kSheets[SheetOf(e.id)];
  iGUIComponent* sheet = Component(MENU_SCENE_85, s.sheet);
  const Vec2 size = *sheet->GetSize();
  // The position is the sheet's upper left corner with y pointing up: for a size of 0.4 by 0.2, a
  // bottom middle of (0.5856, 0.5781) gives (0.3856, 0.7781). It also brings the sheet back up
  // after its last fall, and must be set before DustFall reads it as the starting point.
  sheet->SetPosition({s.bottomMiddle.x - size.x / 2.0f, s.bottomMiddle.y + size.y});
  Post(s.fall);
  Emitter(MENU_SCENE_85, s.emitter)->Start();
  Post(s.emitterOff).After(0.35f);
}

void cScene85::DustFall(const cEvent& e) {
  const cDustSheet& s = kSheets[SheetOf(e.id)];
  iGUIComponent* sheet = Component(MENU_SCENE_85, s.sheet);
  const Vec2 from = *sheet->GetPosition();
  sheet->SetVisible(true);
  sheet->SetAlpha(0.0f);
  if (cGUITransform* fall = sheet->GetTransform()) {
    fall->MoveTo(from, {from.x, from.y - 1.5f}, kFallSeconds, -1, kEaseLinear);
    // The fade takes 0.75 * 4 = 3 seconds, so it is over one second before the movement stops.
    fall->Fade(0.0f, 0.75f, 0.75f * kFallSeconds, -1, kEaseThereAndBack);
  }
  if (!s.cloud) return;
  // With a fall of 4 seconds the cloud starts at 2.6 s and stops at 3.2 s.
  Post(EV_SCENE_85_DUST_CLOUD_ON).After(0.65f * kFallSeconds);
  Post(EV_SCENE_85_DUST_CLOUD_OFF).After(0.8f * kFallSeconds);
}

void cScene85::DustEmitterOff(const cEvent& e) {
  const cDustSheet& s = kSheets[SheetOf(e.id)];
  Emitter(MENU_SCENE_85, s.emitter)->Stop();
  // Each sheet is restarted from one place only; posting the start here for the cloud's sheet too
  // would leave two cycles running on it.
  if (!s.cloud) Post(s.start).After(RandomFloat(10.0f, 15.0f));
}

void cScene85::DustCloudOn() { Emitter(MENU_SCENE_85, CMP_DUST_CLOUD)->Start(); }

void cScene85::DustCloudOff() {
  Emitter(MENU_SCENE_85, CMP_DUST_CLOUD)->Stop();
  Post(EV_SCENE_85_DUST_0_START).After(RandomFloat(10.0f, 15.0f));
}

// ---------------------------------------------------------------- hints

void cScene85::AddHints() {
  // The conditions capture by value because they are kept and asked long after this function's
  // locals are gone.
  auto buttonDue = [this] {
    for (int item : kButtonItems)
      if (Found(item) && !Used(item)) return true;
    return false;
  };
  hints.Add(buttonDue, MENU_SCENE_85, kBoardHint);
  hints.Add([this, buttonDue] { return buttonDue() && !Bit(BIT_COVER_OPEN); }, MENU_SCENE_85_BOARD_PUZZLE,
            kButtonSpotHint);
  // Waits until no found button is left unused, so the hint for placing buttons and the one for
  // playing the board never apply together.
  auto keyDue = [this, buttonDue] { return !buttonDue() && Bit(BIT_COVER_OPEN) && !Found(ITEM_KEY); };
  hints.Add(keyDue, MENU_SCENE_85, kBoardHint);
  hints.Add(keyDue, MENU_SCENE_85_BOARD_PUZZLE, kBoardPlayHint);
  auto magnetDue = [this] { return !Bit(BIT_SNOWFLAKE_TAKEN) && Found(ITEM_MAGNET); };
  constexpr int kZoom = MENU_SCENE_85_MAGNET_ZOOM;
  hints.Add(magnetDue, MENU_SCENE_85, kMagnetZoomHint, eHintKind::Free);
  hints.Add([this, magnetDue] { return magnetDue() && !Bit(BIT_MAGNET_PLACED); }, kZoom, kMagnetSpotHint);
  hints.Add(
      [this, magnetDue] {
        // FindComponent's result is tested for null because a hint may be asked for while the
        // component doesn't exist.
        const iGUIComponent* inPlace = FindComponent(kZoom, CMP_MAGNET_IN_PLACE);
        return magnetDue() && Bit(BIT_MAGNET_PLACED) && inPlace && inPlace->IsEnabled();
      },
      kZoom, kMagnetInPlaceHint, eHintKind::Free);
  // Once the part is out, the hint moves from the magnet to the item at rest, which has to be
  // taken before the magnet is enabled again.
  hints.Add([this, magnetDue] { return magnetDue() && Bit(BIT_DEACTIVATOR_OUT) && !Bit(BIT_DEACTIVATOR_TAKEN); },
            kZoom, kRestingPlace);
  hints.Add([this, magnetDue] { return magnetDue() && Bit(BIT_SNOWFLAKE_OUT); }, kZoom, kRestingPlace);
}

REGISTER_CARTRIDGE(cScene85, cScene85::CART_SCENE_85)
