/*
 * Builds a room and the close-up of its wall mosaic from constant tables of rows, and answers the
 * events those rows post. A part dropped on the close-up goes from DropPart through a queued event
 * to PartPlaced, which tests whether all parts are in. The last one sets the complete bit and
 * starts a chain: CloseMosaic, then SafeOpens, then the radio check. What lasts between visits is
 * the used items and the bits; kRules turns them back into looks, so the handlers and the rules
 * must agree on what a placed part or an open safe looks like.
 */
#include "game/scenes/floor2_west/cScene24.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor2_west/Scene24Ids.h"
#include "game/scenes/floor2_west/Scene24Mosaic.h"

using namespace scene24;

namespace {

constexpr int kRoom = MENU_SCENE_24;
constexpr int kZoom = MENU_SCENE_24_MOSAIC_ZOOM;
constexpr int kClothGrid = 32;

// ---------------------------------------------------------------- the mosaic's close-up

constexpr cBuildRow kZoomBack[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_BACK, .picture = L"zoomerback.jpg", .at = OnPixel(512, 330),
                .textureRect = {225, 102, 798, 410}},
};
constexpr cBuildRow kZoomFront[] = {
    cInMenuRow{kZoom},
    cPictureRow{.id = 1000, .picture = L"zoomershadow.png", .at = OnPixel(512, 330)},
    cHotspotRow{.id = CMP_MOSAIC_AREA, .hit = {-0.4037f, 0.2894f, 0.3932f, -0.1165f},
                .click = EV_SCENE_24_PART_DROPPED, .channel = CHAN_HELD_ITEM},
    cFrameRow{.width = 586, .height = 320},
};

// ---------------------------------------------------------------- the room

constexpr cLightTarget kLamp[] = {{CMP_LAMP}};

// The room is split into two tables because the placed parts' pictures are built between them, in
// a loop over kParts.
constexpr cBuildRow kRoomBack[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"back.jpg", .at = AtOrigin()},
    // The lit door, drawn only under the pointer.
    cPictureRow{.id = CMP_DOOR, .picture = L"door.jpg", .at = CentreAt(-0.5976f, 0.0188f), .flags = kHidden},
    cDoorRow{.id = CMP_DOOR_SPOT, .hit = {-0.7224f, 0.324f, -0.4593f, -0.2789f}, .hover = EV_SCENE_24_DOOR_HOVER,
             .click = EV_SCENE_24_DOOR_CLICKED, .pictures = {CMP_DOOR, -1, -1}, .sound = SND_DOOR, .volume = 1.0f,
             .cursor = EV_CURSOR_WEST, .gotoEvent = EV_GOTO_SCENE_25},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.5992f, 0.3511f),
                .flags = kHidden},
};
// The safe and the rose start hidden, the rose also disabled so that its hit area takes no clicks
// behind a closed safe. SafeOpens or RestoreSafe brings them out.
constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_MOSAIC, .hit = {-0.1661f, -0.121f, 0.2458f, -0.3601f}, .click = EV_SCENE_24_MOSAIC_CLICKED,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 4, .target = CMP_MOSAIC, .at = {0.0098f, -0.2368f}},
    cPictureRow{.id = CMP_SAFE, .picture = L"openedsafe.png", .at = At(0.1451f, -0.0789f), .flags = kHidden},
    cPickupRow{.item = ITEM_STEEL_ROSE, .picture = L"steelrose_scene.png", .at = At(0.2007f, -0.3015f),
               .flags = kHidden | kDisabled, .hit = {0.1947f, -0.2789f, 0.2879f, -0.3646f}},
    cSparkleRow{.window = CMP_ROSE_SPARKLE, .target = ITEM_STEEL_ROSE, .at = {0.2398f, -0.321f}},
    cMeshRow{.id = CMP_CURTAIN, .picture = L"curtain.png", .grid = kClothGrid, .at = CentreAt(-0.124f, 0.0083f),
             .flags = kLinear},
    cPictureRow{.id = 5001, .picture = L"curtainover.png", .at = CentreAt(-0.1165f, 0.0083f)},
    cMeshRow{.id = CMP_FIRST_SCARF, .picture = L"scarf1.png", .grid = kClothGrid, .at = CentreAt(-0.339f, -0.0023f),
             .flags = kLinear},
    cMeshRow{.id = CMP_SECOND_SCARF, .picture = L"scarf0.png", .grid = kClothGrid,
             .at = CentreAt(-0.339f, -0.0023f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP, .picture = L"lamplight.png", .at = {cPlace::eFrom::Origin, {512.0f, 0.0f}}},
    cPictureRow{.id = CMP_CEILING_LIGHT, .picture = L"light.png", .at = AtOrigin()},
    // The cloths bend in depth and lean sideways, more towards their lower
    // rows, each on a clock of its own that runs on from visit to visit.
    cMeshWaveRow{.id = CMP_CURTAIN,
                 .x = {.amplitude = 0.01f, .rate = 1.0f, .perRow = 0.05f, .lift = 1.0f},
                 .z = {.amplitude = 0.05f, .rate = 3.0f, .perRow = 0.1f, .bias = 0.05f},
                 .clock = eClock::Run},
    cMeshWaveRow{.id = CMP_SECOND_SCARF,
                 .x = {.amplitude = -0.01f, .rate = 1.0f, .perRow = 0.03f, .lift = 1.0f},
                 .z = {.amplitude = 0.02f, .rate = 3.0f, .perRow = 0.1f, .bias = -0.05f},
                 .clock = eClock::Run},
    cMeshWaveRow{.id = CMP_FIRST_SCARF,
                 .x = {.amplitude = -0.01f, .rate = 1.0f, .perRow = 0.03f, .lift = 1.0f},
                 .z = {.amplitude = 0.03f, .rate = 3.0f, .perRow = 0.1f, .phase = 1.0f, .bias = -0.05f},
                 .clock = eClock::Run},
    // The lamp takes a new value 25 times a second, on a clock of the run.
    cFlickerRow{.lights = kLamp, .lamp = {.lastTerm = 1.0f}, .clock = eClock::Run, .every = 0.04f},
};

// ---------------------------------------------------------------- what the bits restore

// The mosaic complete: its hot spot takes no more clicks; the safe stands
// open with the rose in it (shown by the safe's opening in the visit that
// completes it).
constexpr cEffect kComplete[] = {Disable(kRoom, CMP_MOSAIC), SceneStep(STEP_SAFE_OPEN).OnRestore()};
// A placed part shows in the room and the close-up, its slot taking no more
// clicks. Placed means used: a profile without the parts' stored looks
// still shows them.
constexpr std::array<cEffect, 3> PlacedLooks(const cMosaicPart& part) {
  // These are the same three changes DropPart makes by hand. The item's id names its picture in
  // both menus, so only the menu tells the two apart.
  return {Disable(kZoom, part.slot), Show(kZoom, part.item), Show(kRoom, part.item)};
}
constexpr std::array<cEffect, 3> kPlaced[] = {PlacedLooks(kParts[0]), PlacedLooks(kParts[1]), PlacedLooks(kParts[2]),
                                              PlacedLooks(kParts[3]), PlacedLooks(kParts[4]), PlacedLooks(kParts[5]),
                                              PlacedLooks(kParts[6])};
// Guards kPlaced alone: a further part also needs its own row in kRules and in kHints, which
// nothing checks here.
static_assert(std::size(kPlaced) == size_t(kPartCount));
// A condition's id is the base plus the part's index, and HoldsCondition takes the base off again.
// Part 3 becomes COND_PART_PLACED + 3, which holds once kParts[3].item is used.
constexpr cBitTest IsPlaced(int part) { return {COND_PART_PLACED + part, true, kOwnCondition}; }

constexpr cBitRule kRules[] = {
    {IsSet(BIT_MOSAIC_COMPLETE), {}, kComplete},
    {IsPlaced(0), {}, kPlaced[0]}, {IsPlaced(1), {}, kPlaced[1]}, {IsPlaced(2), {}, kPlaced[2]},
    {IsPlaced(3), {}, kPlaced[3]}, {IsPlaced(4), {}, kPlaced[4]}, {IsPlaced(5), {}, kPlaced[5]},
    {IsPlaced(6), {}, kPlaced[6]},
};

// The completion holds the mouse (a block alone) until the close-up closes.
constexpr cStep kCompletionSteps[] = {{EV_SCENE_24_CLOSE_MOSAIC, 0.25f}};
constexpr cSequenceRow kCompletion{.steps = kCompletionSteps, .dimPointer = false};
constexpr const cSequenceRow* kSequences[] = {&kCompletion};

// The line needs the complete bit, which gets set in the middle of a visit, after activation.
// SafeOpens therefore posts the same check again, so the line need not wait for the next visit.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_24_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
     .needBit = BIT_MOSAIC_COMPLETE, .onActivate = 0.5f},
};

constexpr Vec2 kMosaicSpot{0.0098f, -0.2263f};
// The hint stands while the part has been found but not yet used. In the room all parts share one
// spot; inside the close-up each points to its own.
constexpr cHintRow PartHint(const cMosaicPart& part) {
  return {.found = part.item, .notUsed = part.item, .menu = kRoom, .spot = kMosaicSpot, .free = true,
          .closeUp = kZoom, .inside = part.hint};
}
// The last row takes over when the part hints have run out: mosaic complete, rose not yet taken.
constexpr cHintRow kHints[] = {
    PartHint(kParts[0]), PartHint(kParts[1]), PartHint(kParts[2]), PartHint(kParts[3]),
    PartHint(kParts[4]), PartHint(kParts[5]), PartHint(kParts[6]),
    {.notFound = ITEM_STEEL_ROSE, .bitSet = BIT_MOSAIC_COMPLETE, .menu = kRoom, .spot = {0.2398f, -0.321f}},
};

// The other own events are left queued at Unload: no other scene handles
// their ids.
constexpr cRepeatRow kRepeats[] = {{.event = EV_SCENE_24_AMBIENT_SOUND, .desc = 0, .first = {4.0f, 8.0f}, .every = {13.0f, 25.0f}}};

// Both ends belong to a range, so a single id is written with the two equal.
constexpr cIdRange kOwnIds[] = {{108324, 108325}, {108335, 108341}, {108907, 108907}, {103226, 103226}};

constexpr cSceneValues kValues{
    .scene = 24,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_21,
    .ambience = SND_AMBIENCE_25_BEDROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 1,
    .folder = L"data/scene24/",
    .mapQueryLine = 1,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 1.0f, 0.95f},
    .frame = {112000, 512, 330, true, true, true, true, true, false},
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

void Fade(iGUIComponent* c, float seconds) {
  c->SetAlpha(0.0f);
  if (cGUITransform* t = c->GetTransform()) t->Fade(0.0f, 1.0f, seconds, -1, 0);
}

}  // namespace

// All rows but the last answer events; the last answers the step that kComplete names for a
// restored visit.
const cHandlerRow cScene24::kHandlers[] = {
    On(EV_SCENE_24_MOSAIC_CLICKED, &cScene24::OpenMosaic),
    On(EV_SCENE_24_SLOT_CLICKED, &cScene24::SlotClicked),
    On(EV_SCENE_24_PART_DROPPED, &cScene24::DropPart),
    On(EV_SCENE_24_PART_PLACED, &cScene24::PartPlaced),
    On(EV_SCENE_24_CLOSE_MOSAIC, &cScene24::CloseMosaic),
    On(EV_SCENE_24_SAFE_OPENS, &cScene24::SafeOpens),
    On(EV_SCENE_24_AMBIENT_SOUND, &cScene24::AmbientSound),
    OnStep(STEP_SAFE_OPEN, &cScene24::RestoreSafe),
};

cScene24::cScene24() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load

void cScene24::BuildMosaicParts() {
  for (const cMosaicPart& part : kParts) {
    // The rows depend on the part, so they are made afresh in each round and must be built before
    // the round ends, when the array goes.
    const cBuildRow rows[] = {
        cInMenuRow{kZoom},
        cPictureRow{.id = part.item, .picture = part.zoomPicture, .at = CentreAt(part.zoomCentre.x, part.zoomCentre.y),
                    .flags = kHidden},
        cHotspotRow{.id = part.slot, .hit = part.slotHit, .click = EV_SCENE_24_SLOT_CLICKED,
                    .hover = EV_CURSOR_GEARS, .polygon = part.slotShape},
        cSparkleRow{.window = SPARKLE_SLOT_BASE + part.slot, .target = part.slot, .at = part.sparkle, .period = 6.0f,
                    .scale = 0.8f},
    };
    Build(rows);
  }
}

void cScene24::BuildMenus() {
  // The back table has the cMenuRow that sets up the menu; the parts and the front table only add
  // to it through cInMenuRow, so it has to come first. The same goes for the room below.
  Build(kZoomBack);
  BuildMosaicParts();
  Build(kZoomFront);

  Build(kRoomBack);
  for (const cMosaicPart& part : kParts) {
    const cBuildRow row[] = {cInMenuRow{kRoom},
                             cPictureRow{.id = part.item, .picture = part.roomPicture,
                                         .at = CentreAt(part.roomCentre.x, part.roomCentre.y), .flags = kHidden}};
    Build(row);
  }
  Build(kRoomFront);
}

// ---------------------------------------------------------------- Activate

bool cScene24::HoldsCondition(int id) {
  // Ids outside the parts' range are refused before kParts is indexed: with seven parts, offsets 0
  // to 6 pass, while -1 and 7 give false.
  const int part = id - COND_PART_PLACED;
  return part >= 0 && part < kPartCount && Used(kParts[part].item);
}


void cScene24::RestoreSafe() {
  Component(kRoom, CMP_SAFE)->SetVisible(true)->SetAlpha(1.0f);
  // The safe stays open for good, but a rose already taken must not come back.
  if (!Found(ITEM_STEEL_ROSE)) Component(kRoom, ITEM_STEEL_ROSE)->SetVisible(true)->SetEnabled(true);
}

// ---------------------------------------------------------------- Update

void cScene24::UpdateCeilingLight() {
  if (!lightClockStarted) {
    lightClock.Reset();
    lightClockStarted = true;
  }
  lightClock.Update();
  const float t = lightClock.GetTime();
  // The first term has no + 1: the light was tuned with it.
  float a = 0.4f + std::sin(3 * t + 1) * 0.1f / 2;
  // The first term swings by 0.05 around 0.4, and each of the five others adds 0 to 0.1, so the
  // sum stays between 0.35 and 0.95. At t = 0 it is about 0.442 + 0.1 + 0.3 = 0.842.
  a += (std::sin(2 * t) + 1) * 0.1f / 2 + (std::sin(2.75f * t) + 1) * 0.1f / 2;
  a += (std::cos(2.5f * t) + 1) * 0.1f / 2 + (std::cos(2.25f * t) + 1) * 0.1f / 2 + (std::cos(2.05f * t) + 1) * 0.1f / 2;
  // With the present weights the cap is not reached; it matters only if they are raised.
  Component(kRoom, CMP_CEILING_LIGHT)->SetAlpha(std::min(a, 1.0f));
}

void cScene24::UpdateScene(float /*t*/) { UpdateCeilingLight(); }

// ---------------------------------------------------------------- the mosaic

void cScene24::OpenMosaic() {
  OpenCloseUp(kZoom);  // an item on the cursor stays there
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.5f);
  // Stays set until PartPlaced clears it on completion.
  Record()->SetMapMinigame(0);
}

void cScene24::SlotClicked() {
  if (CheckHeldItem(-1) == eHeldItem::Nothing) ShowMessage(L"hint0");
}

void cScene24::DropPart() {
  // Only the item counts, not where it was dropped: a part let go anywhere on the mosaic area goes
  // to its own slot.
  const cMosaicPart* part = PartOf(HeldItem());
  if (!part) return;  // nothing held, or the interface refuses it
  // The setters hand back their component, so the list makes the changes and the loop then stores
  // each changed state.
  for (iGUIComponent* c : {Component(kZoom, part->slot)->SetEnabled(false), Component(kZoom, part->item)->SetVisible(true),
                           Component(kRoom, part->item)->SetVisible(true)})
    StoreComponentState(c);
  // Must be posted before the placed event. PartPlaced counts used items, so in the other order
  // the seventh part would find only six used and the mosaic would not complete.
  Post(EV_HELD_ITEM_USED);
  Post(EV_SCENE_24_PART_PLACED);
}

void cScene24::PartPlaced() {
  RestartSound(SND_PART);
  // The part just placed counts: its use was recorded before this event.
  // Completing is done once, whatever comes after.
  if (Bit(BIT_MOSAIC_COMPLETE) || !MosaicComplete([this](int item) { return Used(item); })) return;
  SetOwnBit(BIT_MOSAIC_COMPLETE);  // the mosaic's hot spot is disabled by the rule
  // Comes after the bit, so that the state stored is the hot spot already disabled by the rule.
  StoreComponentState(Component(kRoom, CMP_MOSAIC));
  if (cPlayerProfile* profile = Profile()) {
    // Written straight to the profile because the safe and the rose are still hidden on screen
    // until SafeOpens. Leaving the room before then does not lose them.
    profile->SetObjectState(kRoom, CMP_SAFE, true, true, 1.0f);
    profile->SetObjectState(kRoom, ITEM_STEEL_ROSE, true, true, 1.0f);
  }
  Record()->ClearMapMinigame(0);
  Start(kCompletion);  // input comes back once the close-up closes, or with Unload
}

void cScene24::CloseMosaic() {
  Post(EV_CLOSE_CLOSEUP);
  // The delay lets the close-up go first, so the safe is seen opening in the room.
  Post(EV_SCENE_24_SAFE_OPENS).After(0.25f);
}

void cScene24::SafeOpens() {
  RestartSound(SND_SAFE);
  Fade(Component(kRoom, CMP_SAFE)->SetVisible(true), 0.25f);
  // The rose is enabled as its fade begins, so it can be taken before it is fully visible.
  Fade(Component(kRoom, ITEM_STEEL_ROSE)->SetVisible(true)->SetEnabled(true), 0.25f);
  PostSparkleOf(kRoom, CMP_ROSE_SPARKLE);
  Post(EV_SCENE_24_RADIO_CHECK).After(0.5f);
}

void cScene24::AmbientSound() {
  cGUIManager* gui = Gui();
  // Plays at a fifth of the volume while the close-up is shown; without a GUI manager it plays at
  // full volume.
  RestartSound(SND_AMBIENT, gui && gui->IsMenuShown(kZoom) ? 0.2f : 1.0f);
}

REGISTER_CARTRIDGE(cScene24, cScene24::CART_SCENE_24)
