/*
 * Runs a small room from tables of pictures, rules and radio lines, with handlers for what the
 * tables cannot express. kRows is handed over in kValues and kFrontRows is added by AfterBuild;
 * the bit rules then show, hide or disable those components and call the step methods. Hovering
 * the shelf's spot sets its bit and posts the fall, which times its shadow and radio line from
 * there. The slot at the spot sets the ladder bit, after which the same component becomes the way
 * up. A click flag set elsewhere makes the room post its own event for taking the mirror part.
 */
#include "game/scenes/floor3_fountain/cScene36.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene36;

namespace {

constexpr int kRoom = MENU_SCENE_36;
constexpr int SND_AMBIENCE_46_SHED = 105045;
// World y grows upward, and the spot's outline runs from 0.20 to 0.57, so 0.39 cuts it about in
// the middle.
constexpr float kSpotSplit = 0.39f;  // world y: the spot's lower and upper parts

enum : int { STEP_LADDER = 1, STEP_SHELF_DOWN = 2, STEP_HAND_OVER = 3, STEP_MARK_SPOT = 4 };

// The spot high on the wall, and the ladder with the wall above it once it stands.
constexpr Vec2 kSpotOutline[] = {{0.16f, 0.22f}, {0.24f, 0.20f}, {0.33f, 0.22f}, {0.35f, 0.38f},
                                 {0.35f, 0.55f}, {0.26f, 0.57f}, {0.16f, 0.55f}, {0.15f, 0.38f}};
// Shares the upper edge of kSpotOutline but reaches down to -0.36, so the ladder's foot is
// clickable too. The points are given in order around the edge.
constexpr Vec2 kLadderOutline[] = {{0.14f, -0.36f}, {0.36f, -0.36f}, {0.34f, 0.39f}, {0.35f, 0.55f},
                                   {0.26f, 0.57f},  {0.15f, 0.55f},  {0.16f, 0.39f}};

constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cDoorRow{.id = CMP_EXIT, .hit = {-0.66f, 0.30f, -0.45f, -0.30f}, .hover = EV_SCENE_36_DOOR_HOVER,
             .click = EV_SCENE_36_EXIT, .pictures = {CMP_DOOR, -1, -1}, .sound = SND_DOOR, .volume = 1.0f,
             .cursor = EV_CURSOR_NORTH, .gotoEvent = EV_GOTO_SCENE_37},
    cPictureRow{.id = 11, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 12, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_OPEN_PANEL, .picture = L"openPuzzle.png", .at = CentreAt(0.25f, 0.42f), .flags = kHidden},
};
// These ids must match the two additive light pictures in kFrontRows.
constexpr cLightTarget kLamps[] = {{16}, {17}};

// The shelf and its fall, played backwards; frame 24 is where it rests.
constexpr cBuildRow kFrontRows[] = {
    cStripRow{.menu = kRoom, .id = CMP_SHELF, .picture = L"shelf.png", .at = CentreAt(-0.15f, 0.20f), .duration = 2.0f,
              .hold = 24, .reverse = true, .waiting = true},
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_SHADOW, .picture = L"shadow.png", .at = CentreAt(-0.15f, -0.30f), .flags = kNoHit,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_LADDER, .picture = L"ladder.png", .at = CentreAt(0.25f, 0.05f), .flags = kHidden | kNoHit},
    cPictureRow{.id = 16, .picture = L"lightLeft.png", .at = CentreAt(-0.40f, 0.35f), .flags = kAdditive | kLinear | kNoHit},
    cPictureRow{.id = 17, .picture = L"lightRight.png", .at = CentreAt(0.55f, 0.35f), .flags = kAdditive | kLinear | kNoHit},
    cFlickerRow{.lights = kLamps},
    cPictureRow{.id = CMP_DOOR, .picture = L"door.png", .at = CentreAt(-0.555f, 0.0f), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greeRadioLight.png", .at = CentreAt(0.60f, -0.20f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = ITEM_MIRROR_PART, .picture = L"mirrorpart_scene.png", .at = CentreAt(0.25f, 0.42f),
                .flags = kHidden | kNoHit},
    cHotspotRow{.id = CMP_SHELF_SPOT, .hit = {-0.30f, 0.30f, 0.00f, 0.10f}, .hover = EV_SCENE_36_SHELF_HOVER},
    // Nothing held, the spot says what it is (by height); once the ladder
    // stands it is the way up, whatever is held.
    cSlotRow{.id = CMP_SPOT, .click = EV_SCENE_36_LADDER_SPOT, .hover = EV_SCENE_36_SPOT_HOVER, .item = ITEM_LADDER,
             .sound = SND_LADDER, .bit = BIT_LADDER_PLACED, .keepEnabled = true, .actEmpty = true,
             .polygon = kSpotOutline},
    cSparkleRow{.window = 1020, .target = CMP_SPOT, .at = {0.25f, 0.30f}},
};

// The step has no OnRestore, so LadderStands runs when the ladder is placed as well as on a later
// visit.
constexpr cEffect kLadder[] = {Show(kRoom, CMP_LADDER), SceneStep(STEP_LADDER)};
// ShelfDown is kept to restoring: it cuts the strip's duration to almost nothing, and run at the
// moment of the hover it would leave no fall to see.
constexpr cEffect kShelf[] = {Disable(kRoom, CMP_SHELF_SPOT), SceneStep(STEP_SHELF_DOWN).OnRestore()};
constexpr cEffect kSolved[] = {Show(kRoom, CMP_OPEN_PANEL), Show(kRoom, ITEM_MIRROR_PART)};
// Once the puzzle is solved and the part taken, kSolved and kTaken both hold, one showing the part
// and the other hiding it. Keep kTaken below kSolved in kRules.
constexpr cEffect kTaken[] = {Disable(kRoom, CMP_SPOT), Hide(kRoom, ITEM_MIRROR_PART)};
constexpr cEffect kHandOver[] = {SceneStep(STEP_HAND_OVER).OnRestore()};
// Until the ladder stands, the map marks the spot as a task of the room.
constexpr cEffect kSpotOpen[] = {SceneStep(STEP_MARK_SPOT).OnRestore()};
constexpr cBitRule kRules[] = {
    {IsClear(BIT_LADDER_PLACED), {}, kSpotOpen},
    {IsSet(BIT_LADDER_PLACED), {}, kLadder},
    {IsSet(BIT_SHELF_FALLEN), {}, kShelf},
    {IsSet(shared::kMirrorPuzzleSolved), {}, kSolved},
    {IsSet(BIT_MIRROR_TAKEN), {}, kTaken},
    {IsClear(BIT_MIRROR_TAKEN), IsSet(shared::kMirrorClicked), kHandOver},
};

// ShelfFall posts the check 1.5 s after the fall begins; needBit holds the line back on visits
// where the shelf still stands.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_36_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED, .needBit = BIT_SHELF_FALLEN,
     .onActivate = 0.5f},
};

constexpr Vec2 kSpotLow{0.25f, 0.28f};
constexpr Vec2 kLadderTop{0.25f, 0.50f};
// The hint moves with the task: to the low point while the ladder is held unused, then to the
// ladder's top until the mirror part is found.
constexpr cHintRow kHints[] = {
    {.found = ITEM_LADDER, .notUsed = ITEM_LADDER, .menu = kRoom, .spot = kSpotLow},
    {.notFound = ITEM_MIRROR_PART, .used = ITEM_LADDER, .menu = kRoom, .spot = kLadderTop, .free = true},
};

// Exceptions to cancelOwnIds, which otherwise cancels the scene's own events on unload.
constexpr int kKeptOnUnload[] = {EV_SCENE_36_SPOT_HOVER, EV_SCENE_36_LADDER_HOVER, EV_SCENE_36_RADIO_CHECK};

constexpr cIdRange kOwnIds[] = {{116483, 116490}, {108386, 108387}, {108934, 108934}};

constexpr cSceneValues kValues{
    .scene = 36,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_35,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_46_SHED,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .folder = L"data/scene36/",
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .rows = kRows,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

const cHandlerRow cScene36::kHandlers[] = {
    On(EV_SCENE_36_SHELF_HOVER, &cScene36::ShelfHovered),
    On(EV_SCENE_36_SHELF_FALL, &cScene36::ShelfFall),
    On(EV_SCENE_36_SHELF_SHADOW, &cScene36::ShadowFalls),
    On(EV_SCENE_36_LADDER_SPOT, &cScene36::LadderSpot),
    Relay(EV_SCENE_36_CLIMB, EV_GOTO_SCENE_64),
    On(EV_SCENE_36_SPOT_HOVER, &cScene36::SpotHover),
    On(EV_SCENE_36_LADDER_HOVER, &cScene36::LadderHover),
    On(EV_SCENE_36_TAKE_MIRROR_PART, &cScene36::TakeMirrorPart),
    OnStep(STEP_LADDER, &cScene36::LadderStands),
    OnStep(STEP_SHELF_DOWN, &cScene36::ShelfDown),
    OnStep(STEP_HAND_OVER, &cScene36::HandOver),
    OnStep(STEP_MARK_SPOT, &cScene36::MarkSpot),
};

cScene36::cScene36() : cSceneCartridge(kValues, kHandlers) {}

// The rules and steps reach for components built here, such as the shelf, its shadow and the spot,
// so these rows must be in place before the bits are applied.
void cScene36::AfterBuild() {
  Build(kFrontRows);
}

// The split itself counts as high: y 0.39 gives true, y 0.38 false.
bool cScene36::PointerHigh() {
  Vec2 p;
  GetMouseWorldPos(&p);
  return !(p.y < kSpotSplit);
}

// The cast is unchecked, so CMP_SHELF has to stay a strip row.
cAnimatedWindowUV2* cScene36::Shelf() { return static_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_SHELF)); }

// ---------------------------------------------------------------- what the bits restore

void cScene36::MarkSpot() { Record()->SetMapMinigame(0); }

// With a duration of 0.0001 s the restarted strip is at its resting frame at once, and the shadow
// gets the full alpha that ShadowFalls would have faded it to.
void cScene36::ShelfDown() {
  Shelf()->SetDuration(0.0001f);
  Shelf()->Restart();
  Component(kRoom, CMP_SHADOW)->SetAlpha(1.0f);
}

// Picked up in the labyrinth: handed over here once.
void cScene36::HandOver() {
  // Clearing the flag ends the condition of the kHandOver rule, so the part is not handed over a
  // second time.
  SetOtherBit(shared::kMirrorClicked, false);
  Post(EV_SCENE_36_TAKE_MIRROR_PART);
}

// The spot leads up the ladder now: another cursor and the ladder's outline.
void cScene36::LadderStands() {
  // The slot's own events are replaced, so from now on a click climbs and no longer reaches
  // LadderSpot. The old polygon is cleared first because the loop only adds points.
  iGUIComponent* spot = Component(kRoom, CMP_SPOT);
  spot->SetHoverEvent(EV_SCENE_36_LADDER_HOVER)->SetClickEvent(EV_SCENE_36_CLIMB);
  spot->ClearHitPolygon();
  for (const Vec2& p : kLadderOutline) spot->AddHitPoint(p, true);
}

// ---------------------------------------------------------------- the shelf

void cScene36::ShelfHovered() {
  // Set before the fall is played, so a visit that ends halfway through it finds the shelf down
  // next time.
  SetOwnBit(BIT_SHELF_FALLEN);  // the rule disables the shelf's spot
  Post(EV_SCENE_36_SHELF_FALL);
}

// The shadow is timed from the strip's length: with 2.0 s it starts at 0.5 s and, fading for a
// tenth of the length, is full at 0.7 s. The radio check is a fixed 1.5 s and does not follow a
// changed duration.
void cScene36::ShelfFall() {
  PostRemarks({RandomInt(51, 53), 64});
  RestartSound(SND_SHELF);
  const float d = Shelf()->GetDuration();
  Shelf()->Restart();
  Post(EV_SCENE_36_SHELF_SHADOW).After(0.25f * d);
  Post(EV_SCENE_36_RADIO_CHECK).Desc(0).After(1.5f);
}

void cScene36::ShadowFalls() {
  if (cGUITransform* fade = Component(kRoom, CMP_SHADOW)->GetTransform())
    fade->Fade(0.0f, 1.0f, 0.1f * Shelf()->GetDuration(), -1);
}

// ---------------------------------------------------------------- the spot and the ladder

// The spot takes the ladder once (the slot sets the bit, which shows the
// ladder and moves the spot up it); with nothing held it tells what it is,
// by where it is pointed at.
void cScene36::LadderSpot(const cEvent& e) {
  if (e.item < 0) {
    ShowMessage(PointerHigh() ? L"hint1" : L"hint0");
    return;
  }
  // Takes back the map mark that MarkSpot set, since the ladder is now in place.
  Record()->ClearMapMinigame(0);
}

// The cursor splits at the same height as the hints in LadderSpot, so each half of the spot has
// its own cursor and text.
void cScene36::SpotHover() { Post(PointerHigh() ? EV_CURSOR_ZOOM : EV_CURSOR_GEARS); }

void cScene36::LadderHover() { Post(PointerHigh() ? EV_CURSOR_ZOOM : EV_CURSOR_NORTHEAST); }

// Looks the part up by id instead of asking the event for its sender, because HandOver posts this
// event with no click behind it.
void cScene36::TakeMirrorPart() {
  iGUIComponent* part = Component(kRoom, ITEM_MIRROR_PART);
  Post(EV_TAKE_ITEM).Data(part).Desc(part->GetInputChannel());
  SetOwnBit(BIT_MIRROR_TAKEN);  // hides the part, closes the spot
}

REGISTER_CARTRIDGE(cScene36, cScene36::CART_SCENE_36)
