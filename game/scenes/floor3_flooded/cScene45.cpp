/*
 * Runs location 45, where two latches on a chest free a gas handle, and dynamite with a fuse, lit
 * by the lighter, opens the way to location 46. The room and its close-ups are built from row
 * tables, while the player's progress lives in bits. kRules turns those bits into shows, hides and
 * scene steps, and kHandlers routes the steps, clicks and delayed events to the methods. Clicks
 * play a change live; the steps marked OnRestore bring its result back on a later visit. A burnt
 * fuse sets BIT_DOOR_BLOWN and sends the player to location 44, so the ruins are first met on the
 * way back.
 */
#include "game/scenes/floor3_flooded/cScene45.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene45Ids.h"
#include "game/scenes/floor3_flooded/Scene45Layout.h"

using namespace scene45;

namespace {

// Components are looked up by menu and id together. The same object often has one picture in a
// close-up and another in the room, so a change of state has to touch both: the placed dynamite is
// CMP_DZ_DYNAMITE in kDoor and CMP_DYNAMITE_AT_DOOR in kRoom.
constexpr int kRoom = MENU_SCENE_45;
constexpr int kChest = MENU_SCENE_45_CHEST_ZOOM;
constexpr int kDoor = MENU_SCENE_45_DOOR_ZOOM;
// Shared by the water and its two light meshes. The lights take their rest positions from
// CMP_WATER through restOf, so the three grids must keep the same number of cells.
constexpr int kGrid = 16;

// What the helmet says when clicked, one of three at random.
constexpr const wchar_t* kHelmetTexts[] = {L"hint3", L"hint4", L"hint5"};

// Two frames for each latch, with 0.1 s as the flip-book's duration. LatchClicked opens the chest
// 0.15 s after the second click, so a longer duration here would call for a longer delay there.
constexpr const wchar_t* kLatchA[] = {L"z_lock0F0.png", L"z_lock0F1.png"};
constexpr const wchar_t* kLatchB[] = {L"z_lock1F0.png", L"z_lock1F1.png"};

// One recipe for both dust falls; they differ in their points, rate and burst. Y grows upwards in
// this room (the lamps hang at 0.4511, a water light lies at -0.3308), so the negative vertical
// speeds make the puffs sink. They blend normally, unlike the additive lights and motes.
constexpr cEmitterRow Dust(int id, const wchar_t* points, int rate, int burst) {
  return {.id = id, .picture = L"data/ui/smoke32.dds", .life = {1.0f, 2.0f}, .startSize = {0.04f, 0.05f},
          .endSize = {0.08f, 0.1f}, .speedMin = {-0.003f, -0.03f}, .speedMax = {0.003f, -0.05f},
          .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f, .rate = rate, .burst = burst,
          .colour = {169.0f, 188.0f, 159.0f}, .alpha = 0.5f, .flags = kNormalBlend, .points = {L"emitter.txt", points}};
}

// ---------------------------------------------------------------- the room, in the layer the shake moves

// The water and its two lights sway on the water's rest grid.
constexpr cWave kSwayX{.amplitude = 0.002f, .rate = 3.0f, .perColumn = 1.4f, .rowPower = 0.0f};
// The vertical sway varies by row and the horizontal one by column. Their rates, 4 and 3, differ
// and this one starts a quarter turn along, so the two movements do not keep step and the water
// does not slide back and forth along one line.
constexpr cWave kSwayY{.amplitude = 0.002f, .rate = 4.0f, .perRow = 1.4f, .phase = kPi / 2.0f, .rowPower = 0.1f};

// The lamps' light flickers on every light of the room and its close-ups.
constexpr cLightTarget kFlickering[] = {
    {CMP_LAMP_LIGHT_B},  {CMP_LAMP_LIGHT_A},       {CMP_LAMP_LIGHT_C},      {CMP_WATER_LIGHT_A},
    {CMP_WATER_LIGHT_B}, {CMP_WATER_LIGHT_C},      {CMP_DOOR_LIGHT},        {CMP_DZ_LIGHT, 1.0f, MENU_SCENE_45_DOOR_ZOOM},
    {CMP_DZ_SPOT, 1.0f, MENU_SCENE_45_DOOR_ZOOM}, {CMP_CHEST_LIGHT, 1.0f, MENU_SCENE_45_CHEST_ZOOM}};

// The first of three room tables. Later states are built here already, hidden: the blown door
// halves, the broken lamps, the lids and the fuse, so a change of state merely switches
// visibility. The letters of lamps and pivots cross over: CMP_LAMP_A, its broken picture and
// CMP_LAMP_LIGHT_A hang at kLampBPivot, and the B set hangs at kLampAPivot. Moving a pivot
// therefore moves the lamp of the other letter.
constexpr cBuildRow kRoomRows[] = {
    cMenuRow{kRoom, GROUP_ROOM},
    cHotspotRow{.id = CMP_DOOR_SPOT, .hit = kDoorHit, .click = EV_SCENE_45_DOOR_CLICKED, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cPictureRow{.id = CMP_BEHIND_DOOR, .picture = L"behindDoor.png", .at = CentreAt(kDoorSpot.x, kDoorSpot.y)},
    cPictureRow{.id = CMP_DOOR_LIGHT, .picture = L"lightBehindDoor.jpg", .at = CentreAt(kDoorSpot.x, kDoorSpot.y),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = 13, .picture = L"back0.png", .at = AtOrigin()},
    cPictureRow{.id = 14, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cMeshRow{.id = CMP_WATER, .picture = L"water.png", .grid = kGrid, .at = AtOrigin(512), .flags = kLinear},
    cMeshRow{.id = CMP_WATER_LIGHT_A, .picture = L"lightInWater0.png", .grid = kGrid, .at = AtOrigin(512),
             .flags = kLinear},
    cMeshRow{.id = CMP_WATER_LIGHT_B, .picture = L"lightInWater1.png", .grid = kGrid, .at = AtOrigin(512),
             .flags = kLinear},
    cMeshWaveRow{.id = CMP_WATER, .x = kSwayX, .y = kSwayY},
    cMeshWaveRow{.id = CMP_WATER_LIGHT_A, .x = kSwayX, .y = kSwayY, .restOf = CMP_WATER},
    cMeshWaveRow{.id = CMP_WATER_LIGHT_B, .x = kSwayX, .y = kSwayY, .restOf = CMP_WATER},
    cPictureRow{.id = CMP_WATER_LIGHT_C, .picture = L"lightInWater2.jpg", .at = CentreAt(0.0f, -0.3308f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_DOOR, .picture = L"doorGood.png", .at = CentreAt(kDoorSpot.x, kDoorSpot.y)},
    cPictureRow{.id = CMP_DOOR_BLOWN_A, .picture = L"doorBroken0.png", .at = CentreAt(-0.0902f, kDoorSpot.y),
                .flags = kHidden},
    cPictureRow{.id = CMP_DOOR_BLOWN_B, .picture = L"doorBroken1.png", .at = CentreAt(0.0902f, kDoorSpot.y),
                .flags = kHidden},
    cPictureRow{.id = CMP_FUSE, .picture = L"rope.png", .at = CentreAt(kFuseSpot.x, kFuseSpot.y), .flags = kHidden},
    cPictureRow{.id = CMP_FUSE_LOOSE, .picture = L"ropeDetached.png", .at = CentreAt(0.0602f, -0.0602f),
                .flags = kHidden},
    cPictureRow{.id = CMP_DYNAMITE_AT_DOOR, .picture = L"dynamite.png", .at = CentreAt(0.0f, -0.0301f),
                .flags = kHidden},
    cPictureRow{.id = CMP_WOOD_PIECE, .picture = L"woodPiece0.png", .at = CentreAt(-0.2406f, -0.1504f)},
    cPictureRow{.id = CMP_LID_CLOSED, .picture = L"chestCoverClosed.png", .at = CentreAt(kChestSpot.x, kChestSpot.y)},
    cPictureRow{.id = CMP_DUST_1, .picture = L"dust.png", .at = OnPixel(400, 200), .flags = kLinear, .alpha = 0.0f},
    Dust(CMP_DUST_1_PUFFS, L"emitter0", 25, 10),
    cPictureRow{.id = CMP_LID_BROKEN, .picture = L"chestCoverBroken.png", .at = CentreAt(kChestSpot.x, kChestSpot.y),
                .flags = kHidden},
    cPictureRow{.id = CMP_LID_OPEN, .picture = L"chestCoverOpened.png", .at = CentreAt(kChestSpot.x, kChestSpot.y + 0.06f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LATCH_A_OPEN, .picture = L"z_lock0.png", .at = CentreAt(kChestSpot.x - 0.05f, kChestSpot.y),
                .flags = kHidden},
    cPictureRow{.id = CMP_LATCH_B_OPEN, .picture = L"z_lock1.png", .at = CentreAt(kChestSpot.x + 0.05f, kChestSpot.y),
                .flags = kHidden},
    cEmitterRow{.id = CMP_MOTES, .picture = L"data/ui/vane_ho_microparticle.png", .area = {0.5f, 0.7f},
                .centre = {-0.0083f, 0.1691f}, .life = {1.0f, 2.0f}, .startSize = {0.0045f, 0.00675f},
                .endSize = {0.0045f, 0.00675f}, .speedMin = {-0.01f, -0.001f}, .speedMax = {0.01f, -0.002f},
                .fade = {0.5f, 0.5f}, .rate = 50, .maxParticles = 512, .alpha = 0.85f, .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_RADIO, .picture = L"radio.png", .at = CentreAt(-0.6015f, 0.0902f), .flags = kLinear},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.6015f, 0.1203f),
                .flags = kHidden | kAdditive | kLinear},
    cPictureRow{.id = CMP_LAMP_A, .picture = L"lamp0.png", .at = CentreAt(kLampBPivot.x, 0.4511f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_B, .picture = L"lamp1.png", .at = CentreAt(kLampAPivot.x, 0.4511f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_A_BROKEN, .picture = L"lamp0broken.png", .at = CentreAt(kLampBPivot.x, 0.4511f),
                .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_LAMP_B_BROKEN, .picture = L"lamp1broken.png", .at = CentreAt(kLampAPivot.x, 0.4511f),
                .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_HELMET_SHADOW, .picture = L"shadowHelmet.png", .at = CentreAt(kHelmetSpot.x + 0.03f, kHelmetSpot.y - 0.03f)},
    cPictureRow{.id = CMP_HELMET, .picture = L"helmet.png", .at = CentreAt(kHelmetSpot.x, kHelmetSpot.y),
                .flags = kLinear | kPixelHit, .click = EV_SCENE_45_HELMET_CLICKED},
};
// Goes on in the same menu and group as kRoomRows. The daylight and the ruin light start hidden,
// as they belong to the blown room. The centres of the three ripple meshes are repeated in
// BuildCloseUps, which sets up their ripples, so a mesh moved here must be moved there too.
constexpr cBuildRow kRoomLights[] = {
    cInMenuRow{kRoom, GROUP_ROOM},
    cPictureRow{.id = CMP_LAMP_LIGHT_B, .picture = L"lampLight0.jpg", .at = CentreAt(kLampAPivot.x, 0.3910f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_LAMP_LIGHT_A, .picture = L"lampLight1.jpg", .at = CentreAt(kLampBPivot.x, 0.3910f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_LAMP_LIGHT_C, .picture = L"lampLight2.jpg", .at = CentreAt(0.0f, 0.3308f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_DAYLIGHT_A, .picture = L"sunLight0.jpg", .at = CentreAt(kDoorSpot.x, kDoorSpot.y),
                .size = Scaled(2.0f), .flags = kHidden | kAdditive | kLinear},
    cPictureRow{.id = CMP_DAYLIGHT_B, .picture = L"sunLight1.jpg", .at = CentreAt(kDoorSpot.x, 0.0f),
                .size = Scaled(2.0f), .flags = kHidden | kAdditive | kLinear},
    cPictureRow{.id = CMP_RUIN_LIGHT, .picture = L"lampLight3.jpg", .at = CentreAt(0.0f, 0.3308f),
                .size = Scaled(2.0f), .flags = kHidden | kAdditive | kLinear},
    cMeshRow{.id = CMP_RIPPLE_FIRST, .picture = L"waterSFX0.png", .grid = 32, .at = CentreAt(-0.3f, -0.3f),
             .flags = kLinear},
    cMeshRow{.id = CMP_RIPPLE_FIRST + 1, .picture = L"waterSFX1.png", .grid = 32, .at = CentreAt(0.1f, -0.35f),
             .flags = kLinear},
    cMeshRow{.id = CMP_RIPPLE_FIRST + 2, .picture = L"waterSFX2.png", .grid = 32, .at = CentreAt(0.45f, -0.3f),
             .flags = kLinear},
    cPictureRow{.id = CMP_TIMBER_STANDING, .picture = L"woodStatic.png", .at = CentreAt(0.2406f, 0.2406f)},
};
// Built after the falling timber's strip, which is made in code between the tables. The fuse end
// takes the lighter and sets BIT_FUSE_LIT. Its sparkle is not posted at once, because BuildRoom
// disables the slot until the explosives are laid out and ExplosivesLaidOut then enables both
// together.
constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{kRoom, GROUP_ROOM},
    cSlotRow{.id = CMP_FUSE_END, .hit = kFuseEndHit, .click = EV_SCENE_45_FUSE_END_CLICKED, .item = ITEM_LIGHTER,
             .hint = L"hint2", .sound = SND_FUSE_LIT, .bit = BIT_FUSE_LIT, .mapLock = 0},
    cSparkleRow{.window = CMP_FUSE_END_SPARKLE, .target = CMP_FUSE_END, .at = kFuseEndSpot, .postNow = false},
    cEmitterRow{.id = CMP_SPARK, .picture = L"spark.png", .area = {0.0001f, 0.0001f}, .centre = kFuseEndSpot,
                .life = {0.2f, 0.2f}, .startSize = {0.02f, 0.02f}, .endSize = {0.005f, 0.005f},
                .speedMin = {-0.06f, -0.06f}, .speedMax = {0.06f, 0.06f}, .fade = {0.1f, 0.3f}, .rate = 20},
    cPictureRow{.id = CMP_DUST_2, .picture = L"dust.png", .at = OnPixel(650, 220), .flags = kLinear, .alpha = 0.0f},
    Dust(CMP_DUST_2_PUFFS, L"emitter1", 0, 25),
    cEmitterRow{.id = CMP_SMOKE, .picture = L"data/ui/smoke128.dds", .area = {1.6f, 1.2f}, .life = {2.75f, 4.0f},
                .startSize = {0.35f, 0.35f}, .endSize = {0.35f, 0.35f}, .speedMin = {-0.01f, -0.02f},
                .speedMax = {0.01f, 0.0f}, .fade = {0.5f, 0.5f}, .burstPeriod = 0.5f, .rate = 150, .burst = 500,
                .colour = {169.0f, 188.0f, 159.0f}, .maxParticles = 1024, .alpha = 0.2f, .flags = kLinear},
    cHotspotRow{.id = CMP_CHEST_SPOT, .hit = kChestHit, .click = EV_SCENE_45_CHEST_CLICKED, .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = CMP_CHEST_SPOT_SPARKLE, .target = CMP_CHEST_SPOT, .at = kChestSpot},
    cFlickerRow{.lights = kFlickering},
};

// ---------------------------------------------------------------- the close-ups

constexpr cBuildRow kChestRows[] = {
    cMenuRow{kChest},
    cPictureRow{.id = CMP_CHEST_BACK, .picture = L"z_back.jpg", .at = OnPixel(512, 318),
                .textureRect = {0, 55, 512, 455}},
    cMeshRow{.id = CMP_CHEST_WATER, .picture = L"z_water_animation.png", .grid = 32, .at = CentreAt(0.0f, -0.2406f),
             .size = Scaled(2.0f), .flags = kLinear},
    cPictureRow{.id = CMP_CHEST_DOOR_OPEN, .picture = L"z_chest_door_opened.png", .at = OnPixel(512, 318),
                .flags = kHidden},
    cPickupRow{.item = ITEM_GAS_HANDLE, .picture = L"z_handle.png", .at = CentreAt(kHandleSpot.x, kHandleSpot.y),
               .flags = kDisabled, .click = EV_SCENE_45_HANDLE_CLICKED, .takenBit = BIT_HANDLE_TAKEN,
               .closeCloseUp = true},
    cSparkleRow{.window = CMP_GAS_HANDLE_SPARKLE, .target = ITEM_GAS_HANDLE, .at = kHandleSpot, .postNow = false},
    cPictureRow{.id = CMP_CHEST_DOOR_CLOSED, .picture = L"z_chest_door_closed.png", .at = OnPixel(512, 318),
                .textureRect = {0, 55, 512, 455}},
    cFlipbookRow{.id = CMP_LATCH_A_ANIM, .frames = kLatchA, .duration = 0.1f, .at = CentreAt(kLatchASpot.x, kLatchASpot.y)},
    cFlipbookRow{.id = CMP_LATCH_B_ANIM, .frames = kLatchB, .duration = 0.1f, .at = CentreAt(kLatchBSpot.x, kLatchBSpot.y)},
    cPictureRow{.id = CMP_CHEST_LIGHT, .picture = L"z_light.jpg", .at = OnPixel(512, 320), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear, .textureRect = {0, 55, 512, 455}},
    cHotspotRow{.id = CMP_LATCH_A, .hit = kLatchAHit, .click = EV_SCENE_45_LATCH_CLICKED, .hover = EV_CURSOR_HAND},
    cHotspotRow{.id = CMP_LATCH_B, .hit = kLatchBHit, .click = EV_SCENE_45_LATCH_CLICKED, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = CMP_LATCH_A_SPARKLE, .target = CMP_LATCH_A, .at = kLatchASpot},
    cSparkleRow{.window = CMP_LATCH_B_SPARKLE, .target = CMP_LATCH_B, .at = kLatchBSpot},
    cFrameRow{.width = 520, .height = 420},
};
// The dynamite and the fuse, in either order.
constexpr cSlotItem kExplosives[] = {{ITEM_DYNAMITE, BIT_DYNAMITE_PLACED}, {ITEM_FUSE, BIT_FUSE_PLACED}};

// The fuse has two pictures here: CMP_DZ_FUSE for a fuse lying alone and CMP_DZ_FUSE_JOINED for
// one tied to the dynamite; ExplosivesLaidOut swaps them. The slot also acts on a click with an
// empty hand, which is how ExplosivePlaced gets to show its hints.
constexpr cBuildRow kDoorRows[] = {
    cMenuRow{kDoor},
    cPictureRow{.id = CMP_DZ_BACK, .picture = L"d_back.jpg", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_DZ_LIGHT, .picture = L"d_light.jpg", .at = OnPixel(512, 320), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_DZ_DYNAMITE, .picture = L"d_dynamite.png", .at = CentreAt(kDoorZoomSpot.x, kDoorZoomSpot.y),
                .flags = kHidden},
    cPictureRow{.id = CMP_DZ_FUSE_JOINED, .picture = L"d_rope0.png", .at = CentreAt(0.0f, -0.0602f), .flags = kHidden},
    cPictureRow{.id = CMP_DZ_FUSE, .picture = L"d_rope1.png", .at = CentreAt(0.0f, -0.0602f), .flags = kHidden},
    cPictureRow{.id = CMP_DZ_LIGHT_DYNAMITE, .picture = L"d_light_another.jpg", .at = OnPixel(512, 320),
                .size = Scaled(2.0f), .flags = kHidden | kAdditive | kLinear},
    cSlotRow{.id = CMP_DZ_SPOT, .hit = kDoorZoomHit, .click = EV_SCENE_45_DOOR_SPOT_CLICKED, .items = kExplosives,
             .actEmpty = true},
    cSparkleRow{.window = CMP_DZ_SPOT_SPARKLE, .target = CMP_DZ_SPOT, .at = kDoorZoomSpot},
    cFrameRow{.width = 520, .height = 520},
    // The spot's second sparkle, on a window of the room.
    cInMenuRow{kRoom, 0},
    cSparkleRow{.window = CMP_DOOR_SPOT_ROOM_SPARKLE, .target = CMP_DZ_SPOT, .targetMenu = kDoor, .at = kDoorZoomSpot},
};

// ---------------------------------------------------------------- what the bits restore

// Each latch open shows open in the chest and in the room; both open the
// chest, which offers the handle until it is taken. The explosives show
// where they lie; both laid out, the fuse runs to its end in the room. The
// intact room sways; a fuse lit and left before it burnt burns anew. The
// blown door shows the ruins: the first visit plays the aftermath, later
// ones find it settled (listed first, so that the first visit's own bit
// does not settle it at once).
constexpr cEffect kLatchAOpen[] = {SceneStep(STEP_LATCH_A).OnRestore(), Disable(kChest, CMP_LATCH_A),
                               Show(kRoom, CMP_LATCH_A_OPEN)};
// The step is for restoring, since a live click restarts the flip-book in LatchClicked. The
// Disable and Show beside it carry no such mark: they also serve the click, which itself neither
// turns the hot spot off nor touches the room's picture.
constexpr cEffect kLatchBOpen[] = {SceneStep(STEP_LATCH_B).OnRestore(), Disable(kChest, CMP_LATCH_B),
                               Show(kRoom, CMP_LATCH_B_OPEN)};
// The step swaps the close-up's doors at once on a later visit; in live play ChestOpens fades them
// instead. The lid in the room needs no fade, because the close-up is open when the second latch
// gives way.
constexpr cEffect kChestOpen[] = {SceneStep(STEP_CHEST_OPEN).OnRestore(), Show(kRoom, CMP_LID_OPEN),
                                  Hide(kRoom, CMP_LID_CLOSED)};
// For a player who opened the chest and left without the handle. In live play the offer comes from
// ChestOpens through EV_SCENE_45_SHOW_HANDLE.
constexpr cEffect kHandleOffered[] = {SceneStep(STEP_HANDLE_OFFERED).OnRestore()};
// With the handle gone the chest has nothing more to give, so its close-up can no longer be opened
// from the room.
constexpr cEffect kHandleTaken[] = {Disable(kRoom, CMP_CHEST_SPOT)};
// The close-up's light is a whole picture that has to match what lies at the door, so the plain
// one gives way to the one with the dynamite in it.
constexpr cEffect kDynamite[] = {Hide(kDoor, CMP_DZ_LIGHT), Show(kDoor, CMP_DZ_DYNAMITE),
                                 Show(kDoor, CMP_DZ_LIGHT_DYNAMITE), Show(kRoom, CMP_DYNAMITE_AT_DOOR)};
// Shows the fuse lying loose. If the dynamite is there too, the step of kLaidOut hides both of
// these pictures again, which is why kRules lists this effect before that one.
constexpr cEffect kFuse[] = {Show(kDoor, CMP_DZ_FUSE), Show(kRoom, CMP_FUSE_LOOSE)};
// This step has no OnRestore, unlike the other steps here. Nothing else calls ExplosivesLaidOut,
// so the same step has to serve both the moment the second piece is placed and every later visit.
constexpr cEffect kLaidOut[] = {SceneStep(STEP_LAID_OUT)};
constexpr cEffect kIntact[] = {SceneStep(STEP_INTACT).OnRestore()};
constexpr cEffect kRelight[] = {SceneStep(STEP_RELIGHT).OnRestore()};
constexpr cEffect kRuins[] = {SceneStep(STEP_RUINS).OnRestore()};
constexpr cEffect kSettled[] = {SceneStep(STEP_SETTLED).OnRestore()};
constexpr cEffect kAftermath[] = {SceneStep(STEP_AFTERMATH).OnRestore()};
// Each rule holds when both its conditions do, and an empty one asks for nothing. With only the
// fuse placed, kFuse and kIntact apply. With the fuse lit and the door whole, kLaidOut and
// kRelight join in. Once the door is blown, kIntact and kRelight drop out and kRuins applies with
// exactly one of kSettled and kAftermath. FuseBurnt leaves the placed bits set, so kLaidOut still
// applies then, ahead of kRuins in the list.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_LATCH_A), {}, kLatchAOpen},
    {IsSet(BIT_LATCH_B), {}, kLatchBOpen},
    {IsSet(BIT_LATCH_A), IsSet(BIT_LATCH_B), kChestOpen},
    {IsSet(BIT_LATCH_B), IsClear(BIT_HANDLE_TAKEN), kHandleOffered},
    {IsSet(BIT_HANDLE_TAKEN), {}, kHandleTaken},
    {IsSet(BIT_DYNAMITE_PLACED), {}, kDynamite},
    {IsSet(BIT_FUSE_PLACED), {}, kFuse},
    {IsSet(BIT_DYNAMITE_PLACED), IsSet(BIT_FUSE_PLACED), kLaidOut},
    {IsClear(BIT_DOOR_BLOWN), {}, kIntact},
    {IsSet(BIT_FUSE_LIT), IsClear(BIT_DOOR_BLOWN), kRelight},
    {IsSet(BIT_DOOR_BLOWN), {}, kRuins},
    {IsSet(BIT_DOOR_BLOWN), IsSet(BIT_AFTERMATH_SEEN), kSettled},
    {IsSet(BIT_DOOR_BLOWN), IsClear(BIT_AFTERMATH_SEEN), kAftermath},
};

// Half a second into the first visit that finds the door blown.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_45_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED, .needBit = BIT_AFTERMATH_SEEN,
     .onActivate = 0.5f},
};

// The searches this visit makes due: the curiosities' first hunt (the
// seahorse), the kitchen's second set (the fuse) and the study's first game
// (the pump).
constexpr int kFirstVisitHunts[] = {65, 67, 68};

// Delayed events stay queued after the method that posted them has returned, so these are dropped
// when the scene unloads; otherwise one could arrive after the player has left. A new delayed
// event of this scene belongs here if it must not outlive the visit. The list is not a full range:
// 116576, 116580 and 116586 are left out.
constexpr int kCancelOnUnload[] = {116570, 116571, 116572, 116573, 116574, 116575, 116577, 116578, 116579,
                                   116581, 116582, 116583, 116584, 116585, 116587, 116588, 116589,
                                   116590, 116591, 116592, 116593, 116594, 116595, 116596, 1165960, 1165961};
// The helmet of the intact room swings now and then.
constexpr cRepeatRow kRepeats[] = {
    {.event = EV_SCENE_45_HELMET_SWING, .first = {3.0f, 5.0f}, .every = {5.0f, 7.0f}, .onActivate = false}};

// Each pair gives the first and the last id, so {108941, 108941} is a single one. The first range
// also takes in ids that kCancelOnUnload leaves out, such as 116569.
constexpr cIdRange kOwnIds[] = {{116569, 116596}, {1165960, 1165961}, {108941, 108941}};

// Hands the tables above to the base class: rules, radio, repeats, hunts and cancelled events take
// effect by being named here. The row tables are the exception, as BuildRoom and BuildCloseUps
// pass them to Build. Unused music slots hold -1.
constexpr cSceneValues kValues{
    .scene = LOCATION,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_44,
    .tracks = {SND_TRACK_RAZORS_EDGE, SND_TRACK_PUPPETEER, SND_TRACK_FALSE_CALM, -1, -1, -1},
    .ambience = SND_AMBIENCE_43_CATACOMBS3,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 12,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene45/",
    .mapQueryLine = 815,
    .firstVisitScript = L"data/scripts/45.xml",
    .firstVisitBit = BIT_SCRIPT_APPLIED,
    .firstVisitHost = 51,
    .firstVisitHunts = kFirstVisitHunts,
    .cancelOnUnload = kCancelOnUnload,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
};

}  // namespace

// Joins the steps of kRules and the scene's events to methods, which may take the event or leave
// it out. HandleOffered is listed twice, for the restored chest and for the one just opened. The
// click on the fuse end is relayed as EV_SCENE_45_LIGHT_FUSE, so LightFuse answers to that event
// and not to the click itself.
const cHandlerRow cScene45::kHandlers[] = {
    OnStep(STEP_LATCH_A, &cScene45::LatchAOpen),
    OnStep(STEP_LATCH_B, &cScene45::LatchBOpen),
    OnStep(STEP_CHEST_OPEN, &cScene45::ChestOpenLook),
    OnStep(STEP_HANDLE_OFFERED, &cScene45::HandleOffered),
    OnStep(STEP_LAID_OUT, &cScene45::ExplosivesLaidOut),
    OnStep(STEP_INTACT, &cScene45::StartSway),
    OnStep(STEP_RELIGHT, &cScene45::Relight),
    OnStep(STEP_RUINS, &cScene45::Ruins),
    OnStep(STEP_SETTLED, &cScene45::SettledAftermath),
    OnStep(STEP_AFTERMATH, &cScene45::FirstAftermath),
    On(EV_SCENE_45_CHEST_CLICKED, &cScene45::OpenChest),
    On(EV_SCENE_45_LATCH_CLICKED, &cScene45::LatchClicked),
    On(EV_SCENE_45_CHEST_OPENS, &cScene45::ChestOpens),
    On(EV_SCENE_45_SHOW_HANDLE, &cScene45::HandleOffered),
    On(EV_SCENE_45_DOOR_CLICKED, &cScene45::DoorClicked),
    On(EV_SCENE_45_DOOR_SPOT_CLICKED, &cScene45::ExplosivePlaced),
    On(EV_SCENE_45_HELMET_CLICKED, &cScene45::HelmetClicked),
    Relay(EV_SCENE_45_FUSE_END_CLICKED, EV_SCENE_45_LIGHT_FUSE),
    On(EV_SCENE_45_FUSE_BURNT, &cScene45::FuseBurnt),
    On(EV_IDLE_TICK, &cScene45::Idle),
    On(EV_SCENE_45_HELMET_SWING, &cScene45::HelmetSwings),
    On(EV_SCENE_45_SHOW_RUINS, &cScene45::ShowRuins),
    On(EV_SCENE_45_LIGHT_FUSE, &cScene45::LightFuse),
    On(EV_SCENE_45_FUSE_TICK, &cScene45::BurnStep),
    On(EV_SCENE_45_AFTERMATH, &cScene45::Aftermath),
    On(EV_SCENE_45_SMOKE_AGE_OFF, &cScene45::SmokeAgeOff),
    On(EV_SCENE_45_SMOKE_DONE, &cScene45::SmokeDone),
    On(EV_SCENE_45_TIMBER_FALL, &cScene45::TimberFalls),
    On(EV_SCENE_45_SHAKE, &cScene45::Shake),
    On(EV_SCENE_45_DUST1, &cScene45::Dust1),
    On(EV_SCENE_45_DUST1_FALL, &cScene45::Dust1Falls),
    On(EV_SCENE_45_DUST1_STOP, &cScene45::Dust1Stops),
    On(EV_SCENE_45_DUST2, &cScene45::Dust2),
    On(EV_SCENE_45_DUST2_FALL, &cScene45::Dust2Falls),
    On(EV_SCENE_45_DUST2_STOP, &cScene45::Dust2Stops),
};

// The hints are conditions tested later, as bits and items change, so the lambdas must not refer
// to locals of this constructor. That is why handleDue is captured by value in the two latch
// hints.
cScene45::cScene45() : cSceneCartridge(kValues, kHandlers) {
  const auto handleDue = [this] { return !Found(ITEM_GAS_HANDLE); };
  hints.Add(handleDue, kRoom, kChestSpot, eHintKind::Free);
  // A latch is hinted while it is shut and the handle has not been found. With latch A open and B
  // shut, this condition fails and the next one holds. The handle's own hint holds all through
  // that time, so the latches are listed ahead of it.
  hints.Add([this, handleDue] { return handleDue() && !Bit(BIT_LATCH_A); }, kChest, kLatchASpot);
  hints.Add([this, handleDue] { return handleDue() && !Bit(BIT_LATCH_B); }, kChest, kLatchBSpot);
  hints.Add(handleDue, kChest, kHandleSpot);
  // True while the player has a piece found but not yet placed. With the dynamite placed and the
  // fuse still to be found it is false, so the door is not hinted until there is something to
  // bring to it.
  const auto explosivesDue = [this] {
    return (Found(ITEM_DYNAMITE) && !Used(ITEM_DYNAMITE)) || (Found(ITEM_FUSE) && !Used(ITEM_FUSE));
  };
  hints.Add(explosivesDue, kRoom, kDoorSpot, eHintKind::Free);
  hints.Add(explosivesDue, kDoor, kDoorZoomSpot);
  // The lighter is hinted once both explosives are used, because the fuse end takes no click
  // before that.
  hints.Add(
      [this] { return Found(ITEM_LIGHTER) && !Used(ITEM_LIGHTER) && Used(ITEM_DYNAMITE) && Used(ITEM_FUSE); }, kRoom,
      kFuseEndSpot);
}

// ---------------------------------------------------------------- Load

void cScene45::BuildMenus() {
  // The room has to come first: BuildCloseUps sets up ripples on three of the room's meshes, and
  // kDoorRows ends with a sparkle that is placed in the room's menu.
  BuildRoom();
  BuildCloseUps();
}

void cScene45::BuildRoom() {
  Build(kRoomRows);
  Build(kRoomLights);
  // The strip is made in code between two tables to keep its place after the lights and before the
  // dust and smoke. If it cannot be made, the rest of the room is still built.
  if (cAnimatedWindowUV2* timber =
          AddAtlasStrip(kRoom, GROUP_ROOM, CMP_TIMBER, Tex(L"wood.png"), Vec2(0.0f, 0.0f), 2.0f)) {
    timber->SetEaseCurve(110);
    timber->SetCenter(Vec2(0.2406f, 0.1504f));
    timber->AddFrame(15, 1);
    timber->SetLoop(false);
    timber->SetReverse(true);
    // Hidden at first, because CMP_TIMBER_STANDING shows the timber while it is still in place.
    timber->SetVisible(false);
  }
  Build(kRoomFront);
  // Without this the lighter could be used before any fuse lies there. ExplosivesLaidOut enables
  // the slot.
  Component(kRoom, CMP_FUSE_END)->SetEnabled(false);
  Emitter(kRoom, CMP_SMOKE)->SetEmissionMask(Tex(L"map.png"));
  // A copy of the size, taken while the picture is still untouched, so later changes to the
  // picture leave this value alone.
  fuseSize = *Component(kRoom, CMP_FUSE)->GetSize();
}

void cScene45::BuildCloseUps() {
  Build(kChestRows);
  Build(kDoorRows);
  // Entry i belongs to ripples[i], and the loop runs to the size of that array, so the table needs
  // at least as many entries as there are ripples. The centres repeat those of the mesh rows.
  const struct {
    int menu, id;
    Vec2 centre;
  } ripplesAt[] = {{kChest, CMP_CHEST_WATER, {0.0f, -0.2406f}},
                   {kRoom, CMP_RIPPLE_FIRST, {-0.3f, -0.3f}},
                   {kRoom, CMP_RIPPLE_FIRST + 1, {0.1f, -0.35f}},
                   {kRoom, CMP_RIPPLE_FIRST + 2, {0.45f, -0.3f}}};
  for (size_t i = 0; i < ripples.size(); ++i)
    ripples[i].Setup(Mesh(ripplesAt[i].menu, ripplesAt[i].id), ripplesAt[i].centre, 2048.0f, 3.0f, 0.05f, 1.0f, 1);
}

// ---------------------------------------------------------------- the chest

// An open latch: its hot spot off, its flip-book at its end.
void cScene45::LatchOpenLook(int latch, int anim) {
  // The matching effect disables the same hot spot; here it goes together with the flip-book, so a
  // restored latch cannot be clicked again.
  Component(kChest, latch)->SetEnabled(false);
  Flipbook(kChest, anim)->Restart();
}
// A step carries no latch of its own, so each latch has a handler that supplies its pair of ids.
void cScene45::LatchAOpen() { LatchOpenLook(CMP_LATCH_A, CMP_LATCH_A_ANIM); }
void cScene45::LatchBOpen() { LatchOpenLook(CMP_LATCH_B, CMP_LATCH_B_ANIM); }

// The restored chest, without the half-second fade that ChestOpens plays.
void cScene45::ChestOpenLook() {
  Component(kChest, CMP_CHEST_DOOR_OPEN)->SetVisible(true);
  Component(kChest, CMP_CHEST_DOOR_CLOSED)->SetVisible(false);
}

// The handle lies free once both latches are open.
void cScene45::HandleOffered() {
  // The rule behind the step tests latch B and the handle but not latch A. If the player opened
  // only B and came back, the step still runs and must stop here, or the handle could be taken out
  // of a closed chest.
  if (!Bit(BIT_LATCH_A) || !Bit(BIT_LATCH_B)) return;
  EnableWithSparkle(kChest, ITEM_GAS_HANDLE, CMP_GAS_HANDLE_SPARKLE);
}

void cScene45::OpenChest() { OpenCloseUp(kChest); }

// A latch opens; the second one opens the chest.
void cScene45::LatchClicked(const cEvent& e) {
  // Both hot spots post the same event, so the sender tells them apart, and without one there is
  // no latch to open. Any sender other than latch A counts as latch B.
  iGUIComponent* latch = e.Sender();
  if (!latch) return;
  const bool first = latch->GetId() == CMP_LATCH_A;
  // The bit must be set before the test below. With A already open, a click on B sets its bit,
  // both read as set, and the chest opens; tested earlier, the second click would still count as
  // the first.
  SetOwnBit(first ? BIT_LATCH_A : BIT_LATCH_B);
  Flipbook(kChest, first ? CMP_LATCH_A_ANIM : CMP_LATCH_B_ANIM)->Restart();
  if (Bit(BIT_LATCH_A) && Bit(BIT_LATCH_B)) {
    RestartSound(SND_LATCHES);
    Post(EV_SCENE_45_CHEST_OPENS).After(0.15f);
  } else {
    RestartSound(SND_LATCH);
  }
}

void cScene45::ChestOpens() {
  iGUIComponent* open = Component(kChest, CMP_CHEST_DOOR_OPEN)->SetVisible(true);
  // The open door is made visible fully transparent, so that it does not flash up before its fade
  // begins. Both fades last 0.5 s, which makes one door melt into the other.
  open->SetAlpha(0.0f);
  open->GetTransform()->Fade(0.0f, 1.0f, 0.5f, -1);
  Component(kChest, CMP_CHEST_DOOR_CLOSED)->GetTransform()->Fade(-1.0f, 0.0f, 0.5f, -1);
  // The handle is offered on the next pass and does not wait for the fade to end, so it can be
  // taken while the doors are still changing.
  Post(EV_SCENE_45_SHOW_HANDLE).NextPass();
}

// ---------------------------------------------------------------- the door and the fuse

void cScene45::DoorClicked() {
  // The same hot spot leads on to location 46 once the door is blown and opens the close-up before
  // that. Between the laying out and the blast no click arrives here, since ExplosivesLaidOut
  // disables the spot.
  if (Bit(BIT_DOOR_BLOWN)) {
    Post(EV_GOTO_SCENE_46);
    return;
  }
  OpenCloseUp(kDoor);
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.5f);
}

// With nothing held the spot says what it still needs; the kit took the
// dynamite or the fuse and set its bit, and both lay the fuse out.
void cScene45::ExplosivePlaced(const cEvent& e) {
  // A negative item means an empty hand. The hint then depends on what is missing: hint8 with the
  // dynamite placed, hint7 with the fuse placed, hint0 with neither. Both cannot be placed here,
  // because the slot is disabled by then.
  if (e.item < 0) {
    ShowMessage(Bit(BIT_DYNAMITE_PLACED) ? L"hint8" : Bit(BIT_FUSE_PLACED) ? L"hint7" : L"hint0");
    return;
  }
  RestartSound(e.item == ITEM_DYNAMITE ? SND_DYNAMITE : SND_FUSE);
  // The bit of the piece just placed is already set, so this holds on the second piece whichever
  // came first. The half second lets the player see the joined fuse before the close-up closes.
  if (Bit(BIT_DYNAMITE_PLACED) && Bit(BIT_FUSE_PLACED)) Post(EV_CLOSE_CLOSEUP).After(0.5f);
}

void cScene45::ExplosivesLaidOut() {
  Component(kDoor, CMP_DZ_FUSE_JOINED)->SetVisible(true);
  Component(kDoor, CMP_DZ_FUSE)->SetVisible(false);
  Component(kRoom, CMP_FUSE_LOOSE)->SetVisible(false);
  Component(kRoom, CMP_FUSE)->SetVisible(true);
  Component(kDoor, CMP_DZ_SPOT)->SetEnabled(false);
  // The door is done with until it is blown. Its row put the spot on CHAN_HELD_ITEM, so the
  // channel is reset along with disabling it.
  iGUIComponent* door = Component(kRoom, CMP_DOOR_SPOT)->SetEnabled(false);
  door->SetInputChannel(-1);
  // On a return with the fuse already lit, the slot stays off, so the lighter is not asked for a
  // second time.
  if (Bit(BIT_FUSE_LIT)) return;
  EnableWithSparkle(kRoom, CMP_FUSE_END, CMP_FUSE_END_SPARKLE);
}

void cScene45::HelmetClicked() { ShowMessage(kHelmetTexts[RandomInt(0, 3)]); }

// Quiet while the fuse burns.
void cScene45::Idle() {
  // The queued event itself marks a burning fuse, so no separate flag has to be kept in step. This
  // relies on the event staying queued for as long as the fuse burns.
  if (!Events().IsQueued(EV_SCENE_45_FUSE_BURNT)) AnswerIdleTick();
}

// The fuse has burnt: the door is blown, and the player stands in 44 to see it.
void cScene45::FuseBurnt() {
  // Set before the move, because location 44 plays the explosion on the strength of the burnt
  // fuse. The ruins' step is for restoring, so this room changes on the next visit, when
  // BIT_AFTERMATH_SEEN is still clear and the aftermath plays.
  SetOwnBit(BIT_DOOR_BLOWN);
  // A click on the door now leads north to location 46 instead of opening a close-up, so the zoom
  // cursor from its row no longer fits.
  Component(kRoom, CMP_DOOR_SPOT)->SetHoverEvent(EV_CURSOR_NORTH);
  Post(EV_GOTO_SCENE_44);
}

// ---------------------------------------------------------------- Unload

void cScene45::UnloadScene() { burnTimer.Stop(); }

REGISTER_CARTRIDGE(cScene45, CART_SCENE_45)
