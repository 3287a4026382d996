/*
 * Runs a room whose progress is kept in bits. Constant tables describe the windows, the rules that
 * tie bits to effects, the radio lines and the hints, while the methods add what the tables can't
 * express, such as the sign and lamp windows and the chained fades. Clicks arrive as events
 * through kHandlers; a handler sets a bit, and the rules bring the windows into line with it, both
 * in play and when the room is entered again. The main path runs from the signs on the board to
 * the glow, the roof light, the visit to scene 72 and the sun disk that comes down afterwards. The
 * small door with its item is a separate branch.
 */
#include "game/scenes/floor3_fountain/cScene39.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene39;

namespace {

// The room and the board's close-up use the same component ids for the signs, the lamps and the
// glow. That lets Flicker, RestoreBoard and UseOnBoard treat both menus alike, so an id changed in
// one menu must change in the other.
constexpr int kRoom = MENU_SCENE_39;
constexpr int kDoor = MENU_SCENE_39_DOOR_ZOOM;
constexpr int kBoard = MENU_SCENE_39_BOARD_ZOOM;
constexpr int kDark = MENU_SCENE_39_DARK;
constexpr int SND_AMBIENCE_49_PLANETARY = 105048;
// Long enough, at over 27 hours if counted in seconds, that the roof light's pulse and swelling
// don't run out during a visit.
constexpr float kEndless = 100000.0f;
constexpr int kDoorOpenFrame = 3;  // the small door's animation ends open

// Numbers that a rule's SceneStep hands to the OnStep or RelayStep row of the same value. A new
// step needs both: an effect that raises it and a row in kHandlers that answers it.
enum : int {
  STEP_DARK = 1,
  STEP_LIT,
  STEP_ROOF_ON,
  STEP_DISK_AT_REST,
  STEP_DISK_RADIO,
  STEP_RELEASE_DISK,
  STEP_DOOR_STANDS_OPEN,
  STEP_DOOR_EMPTIED
};

// The room's lamp, the board's glow and its lamps flicker together.
constexpr cLampFlicker kLampFlicker{.base = 0.6f, .lastTerm = 1.0f};
// This look and the next are evaluated in Flicker() and pushed as alpha modifiers, while the room
// lamp's look goes to the flicker row in kRoomTop.
constexpr cLampFlicker kGlowFlicker{.base = 0.35f, .lastTerm = 1.0f};
constexpr cLampFlicker kLampsFlicker{.base = 0.5f, .lastTerm = 1.0f, .rates = {20, 10, 7, 1.5f, 2, 2}};
// 8 is the id of the light.png picture in kRoomTop; the two must change together.
constexpr cLightTarget kLamp[] = {{8}};

// These points place the pictures and their sparkles and also aim the hints, so one edit moves
// them together. The hit rectangles of the hotspots are written out separately in the rows and
// have to be moved by hand.
constexpr Vec2 kDoorSpot{-0.50f, 0.0f};
constexpr Vec2 kBoardSpot{0.45f, 0.05f};
constexpr Vec2 kDropSpot{0.0f, 0.0f};
constexpr Vec2 kRoofSpot{-0.0053f, 0.19f};
// Same x as kRoofSpot and about 0.25 higher, at the top of the light, so that scaling about it
// makes the beam grow downwards.
constexpr Vec2 kRoofPivot{-0.0053f, 0.4398f};
constexpr Vec2 kDiskSpot{0.0f, 0.15f};
constexpr Vec2 kElementsSpot{0.0f, -0.02f};
// The dust in the air: fine and coarse motes over each half of the room.
constexpr Vec2 kDustLeft[] = {{-0.62f, 0.42f}, {-0.05f, 0.42f}, {-0.05f, -0.38f}, {-0.62f, -0.38f}};
// The emitter centres used in kRoomTop are the middles of these outlines: x (0.05 + 0.62) / 2 =
// 0.335 and y (0.42 - 0.38) / 2 = 0.02. Moving an outline means moving its centre too.
constexpr Vec2 kDustRight[] = {{0.05f, 0.42f}, {0.62f, 0.42f}, {0.62f, -0.38f}, {0.05f, -0.38f}};
constexpr cDustLook kFineDust{.area = {0.6f, 0.8f}, .size = 0.0054f, .rate = 50, .burst = 50, .burstPeriod = 1.0f,
                              .most = 768, .fade = 0.25f, .flags = kLinear, .opacity = 0.5f};
constexpr cDustLook kCoarseDust{.area = {0.6f, 0.8f}, .size = 0.0096f, .rate = 20, .burst = 3, .burstPeriod = 1.0f,
                                .most = 768, .fade = 0.25f, .flags = kLinear, .opacity = 0.3f};
// Takes the look by value and changes the copy, so one fine and one coarse look serve both halves
// of the room.
constexpr cDustLook DustAt(cDustLook look, Vec2 centre) {
  look.centre = centre;
  return look;
}
// Wide enough to take in the centres given by BigSlot and BigLamp, x from -0.28 to 0.27 and y from
// 0.18 to -0.26. The whole board is one drop area, so a sign needn't be aimed at its own slot.
constexpr Vec2 kBoardOutline[] = {{-0.36f, 0.30f}, {0.36f, 0.30f}, {0.40f, 0.0f},
                                  {0.36f, -0.30f}, {-0.36f, -0.30f}, {-0.40f, 0.0f}};

// A sign's slot: on the board in the room and in the close-up, three rows of four.
Vec2 SmallSlot(int k) { return kBoardSpot + Vec2(-0.06f + 0.04f * float(k % 4), 0.05f - 0.05f * float(k / 4)); }
// The remainder of k by 4 gives the column and the whole quotient gives the row. For k = 5 that is
// column 1, row 1: (-0.08, 0.02) here and (0.43, 0.05) on the small board.
Vec2 BigSlot(int k) { return Vec2(-0.24f + 0.16f * float(k % 4), 0.18f - 0.16f * float(k / 4)); }
// Lamps stand in one line and are numbered by how many signs are placed, not by which ones. Here
// they run from x = 0.38 for lamp 0 to about 0.52 for lamp 11.
Vec2 SmallLamp(int i) { return kBoardSpot + Vec2(-0.07f + 0.0127f * float(i), -0.10f); }
Vec2 BigLamp(int i) { return Vec2(-0.28f + 0.05f * float(i), -0.26f); }

// The board's back stands here, apart from the rest of its rows, because the signs and lamps are
// added by code after it and kBoardTop comes after them.
constexpr cBuildRow kDarkRows[] = {
    cMenuRow{kDark},
    cPictureRow{.id = 0, .picture = L"backdark.jpg", .at = AtOrigin(), .click = EV_SCENE_39_DARK_CLICKED,
                .hover = EV_CURSOR_ZOOM},
    cMenuRow{kBoard},
    cPictureRow{.id = 0, .picture = L"signszoomerback.jpg", .at = OnPixel(512, 330), .textureRect = {171, 0, 853, 512}},
};
// Pairs the sign at index k with the bit BIT_FIRST_SIGN + k, so twelve consecutive bits must be
// free for it. The order of kSigns fixes the bit as well as the slot on the board; reordering it
// would change the meaning of bits already set.
constexpr std::array<cSlotItem, 12> kSignSlots = [] {
  std::array<cSlotItem, 12> slots{};
  for (size_t k = 0; k < slots.size(); ++k) slots[k] = {kSigns[k], BIT_FIRST_SIGN + int(k)};
  return slots;
}();
// Goes on with the board's menu, then starts the door's and the room's. The four elements lie at
// the same spot as the door strip, so they start disabled and their sparkle is held back until the
// door is open.
constexpr cBuildRow kBoardTop[] = {
    cInMenuRow{kBoard},
    // Any of the twelve signs, each once.
    cSlotRow{.id = CMP_DROP_AREA, .click = EV_SCENE_39_USE_ON_BOARD, .hover = EV_CURSOR_GEARS, .items = kSignSlots,
             .hint = L"tip0", .sound = SND_SIGN, .use = eItemUse::Used, .polygon = kBoardOutline},
    cSparkleRow{.window = 2, .target = CMP_DROP_AREA, .at = kDropSpot},
    cPictureRow{.id = CMP_GLOW, .picture = L"signszoomerlight.png", .at = OnPixel(512, 330),
                .flags = kHidden | kAdditive | kNoHit, .textureRect = {171, 0, 853, 512}},
    cFrameRow{.width = 700, .height = 520, .firstId = 112000, .centreY = 330},
    cMenuRow{kDoor},
    cPictureRow{.id = 0, .picture = L"doorzoomerback.jpg", .at = OnPixel(512, 330), .textureRect = {0, 64, 512, 448}},
    cPickupRow{.item = ITEM_FOUR_ELEMENTS, .picture = L"fourElements.png", .at = CentreAt(kElementsSpot.x, kElementsSpot.y),
               .flags = kDisabled, .click = EV_SCENE_39_TAKE_FOUR_ELEMENTS, .takenBit = BIT_ELEMENTS_TAKEN,
               .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_ELEMENTS, .target = ITEM_FOUR_ELEMENTS, .at = kElementsSpot, .postNow = false},
    cStripRow{.id = CMP_DOOR_ANIM, .picture = L"dooranim.png", .at = CentreAt(kElementsSpot), .duration = 0.5f,
              .waiting = true, .click = EV_SCENE_39_OPEN_SMALL_DOOR, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = 2, .target = CMP_DOOR_ANIM, .at = kElementsSpot},
    cFrameRow{.width = 528, .height = 400, .firstId = 112000, .centreY = 330},
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"back.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_SMALL_DOOR_LOOK, .picture = L"smallDoor0.png", .at = CentreAt(kDoorSpot.x, kDoorSpot.y),
                .flags = kHidden | kNoHit},
    cHotspotRow{.id = CMP_DOOR_SPOT, .hit = {-0.58f, 0.08f, -0.42f, -0.08f}, .click = EV_SCENE_39_OPEN_DOOR_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 2, .target = CMP_DOOR_SPOT, .at = kDoorSpot},
    cPictureRow{.id = CMP_ROOF_LIGHT, .picture = L"rooflighting0.png", .at = CentreAt(kRoofSpot.x, kRoofSpot.y),
                .flags = kHidden | kDisabled | kAdditive | kLinear, .click = EV_SCENE_39_ROOF_LIGHT_CLICKED,
                .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = SPARKLE_ROOF, .target = CMP_ROOF_LIGHT, .at = kRoofSpot, .postNow = false},
    cEmitterRow{.id = CMP_SHAFT_DUST, .picture = L"fx0.png", .area = {0.12f, 0.5f}, .centre = {0.0f, 0.25f}, .life = {2.0f, 3.0f},
                .startSize = {0.003f, 0.005f}, .endSize = {0.003f, 0.005f}, .speedMin = {-0.005f, -0.01f},
                .speedMax = {0.005f, 0.0f}, .fade = {0.2f, 0.1f}, .burstPeriod = 1.0f, .rate = 50, .burst = 50,
                .maxParticles = 1024, .flags = kLinear},
    cEmitterRow{.id = CMP_SHAFT_GLINTS, .picture = L"fx1.png", .area = {0.12f, 0.5f}, .centre = {0.0f, 0.25f}, .life = {0.4f, 0.5f},
                .startSize = {0.002f, 0.003f}, .endSize = {0.008f, 0.01f}, .speedMin = {-0.005f, -0.01f},
                .speedMax = {0.005f, 0.0f}, .fade = {0.1f, 0.1f}, .burstPeriod = 1.0f, .rate = 50, .burst = 5,
                .maxParticles = 1024, .sizeEase = kEaseThereAndBack, .alpha = 0.5f, .flags = kLinear},
    cPictureRow{.id = 800, .picture = L"over0.png", .at = CentreAt(0.0f, -0.35f), .flags = kNoHit},
    cPictureRow{.id = CMP_ROOF_GLOW, .picture = L"rooflighting1.png", .at = CentreAt(kRoofSpot.x, kRoofSpot.y),
                .size = Scaled(2.0f), .flags = kHidden | kAdditive | kLinear | kNoHit},
    cPictureRow{.id = 4, .picture = L"planet0.png", .at = CentreAt(-0.1691f, 0.50f), .flags = kLinear | kNoHit},
    cPictureRow{.id = 5, .picture = L"planet1.png", .at = CentreAt(0.0323f, 0.48f), .flags = kLinear | kNoHit},
    cPictureRow{.id = 6, .picture = L"planet2.png", .at = CentreAt(0.1195f, 0.52f), .flags = kLinear | kNoHit},
    // The planets swing on their cords.
    cSwingRow{.id = 4, .pivot = {-0.1691f, 0.6781f}, .from = -0.1f, .to = 0.1f, .ease = kEaseWobble},
    cSwingRow{.id = 5, .pivot = {0.0323f, 0.6781f}, .from = 0.1f, .to = -0.1f, .ease = kEaseWobbleSlow},
    cSwingRow{.id = 6, .pivot = {0.1195f, 0.6781f}, .from = -0.05f, .to = 0.05f, .ease = kEaseWobble},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.62f, -0.30f),
                .flags = kHidden | kAdditive | kNoHit},
};
// Kept out of the row tables so that BuildRoom can add it between the room's rows and kRoomTop. It
// starts hidden and disabled; ReleaseDisk or DiskAtRest brings it out. The duration also sets when
// the disk becomes clickable, as ReleaseDisk reads it back.
constexpr cStripRow kDiskStrip{.menu = kRoom, .id = CMP_DISK, .picture = L"diskanim.png", .at = CentreAt(kDiskSpot),
                               .duration = 1.65f, .hidden = true, .disabled = true, .waiting = true,
                               .click = EV_SCENE_39_TAKE_SUN, .hover = EV_CURSOR_HAND};
// The sun's picture is hidden and placed far from the rest of the room: it is there for TakeSun to
// hand to EV_TAKE_ITEM.
constexpr cBuildRow kRoomTop[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_GLOW, .picture = L"signszoomerlightsmall.png", .at = CentreAt(kBoardSpot.x, kBoardSpot.y),
                .flags = kHidden | kAdditive | kNoHit},
    cPictureRow{.id = ITEM_SUN, .picture = L"sunInv.png", .at = CentreAt(3.0f, 3.0f), .flags = kHidden | kNoHit},
    cPictureRow{.id = 99999, .picture = L"victim_in_scene.png", .at = CentreAt(0.30f, -0.25f),
                .click = EV_OPEN_VICTIM_ZOOM, .hover = EV_CURSOR_ZOOM},
    cPictureRow{.id = 8, .picture = L"light.png", .at = CentreAt(-0.20f, 0.35f), .size = Scaled(2.0f),
                .flags = kLinear | kNoHit},
    cFlickerRow{.lights = kLamp, .lamp = kLampFlicker, .clock = eClock::Run, .every = 0.04f},
    FloatingDust(CMP_DUST_FIRST, kDustLeft, DustAt(kFineDust, {-0.335f, 0.02f})),
    FloatingDust(CMP_DUST_FIRST + 1, kDustLeft, DustAt(kCoarseDust, {-0.335f, 0.02f})),
    FloatingDust(CMP_DUST_FIRST + 2, kDustRight, DustAt(kFineDust, {0.335f, 0.02f})),
    FloatingDust(CMP_DUST_FIRST + 3, kDustRight, DustAt(kCoarseDust, {0.335f, 0.02f})),
    cHotspotRow{.id = CMP_BOARD_SPOT, .hit = {0.36f, 0.14f, 0.54f, -0.08f}, .click = EV_SCENE_39_OPEN_BOARD_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 10, .target = CMP_BOARD_SPOT, .at = kBoardSpot},
    // The disk's sparkle waits for it to come down.
    cSparkleRow{.window = SPARKLE_DISK, .target = CMP_DISK, .at = kDiskSpot, .postNow = false},
};

// The small door stands open on its last frame; once the elements are
// taken it is seen empty from the room.
constexpr cEffect kDoorOpen[] = {Disable(kDoor, CMP_DOOR_ANIM), Show(kRoom, CMP_SMALL_DOOR_LOOK),
                                 Enable(kDoor, ITEM_FOUR_ELEMENTS).OnRestore(),
                                 SceneStep(STEP_DOOR_STANDS_OPEN).OnRestore()};
// The step isn't limited to a restore, unlike the one in kDoorOpen, so the small door turns empty
// in the room as soon as the item is taken.
constexpr cEffect kElementsTaken[] = {Disable(kRoom, CMP_DOOR_SPOT), SceneStep(STEP_DOOR_EMPTIED)};
constexpr cEffect kComplete[] = {Disable(kRoom, CMP_BOARD_SPOT), Disable(kBoard, CMP_DROP_AREA), Show(kRoom, CMP_GLOW),
                                 Show(kBoard, CMP_GLOW), Show(kRoom, CMP_ROOF_LIGHT), Show(kRoom, CMP_ROOF_GLOW)};
// The step is left to restores because in play the beam has to wait for the board's glow;
// CloseBoard then calls RoofOn itself.
constexpr cEffect kRoofOn[] = {Enable(kRoom, CMP_ROOF_LIGHT), SparkleOf(kRoom, SPARKLE_ROOF), SceneStep(STEP_ROOF_ON).OnRestore()};
// On a restore kComplete has just shown the light and its glow, and these effects hide them again.
// The rule must therefore stay below kComplete's in kRules.
constexpr cEffect kDiskSolved[] = {Disable(kRoom, CMP_ROOF_LIGHT), Hide(kRoom, CMP_ROOF_LIGHT).OnRestore(),
                                   Hide(kRoom, CMP_ROOF_GLOW).OnRestore()};
// Without power the room is dark; lit, the victim is seen once.
constexpr cEffect kUnlit[] = {SceneStep(STEP_DARK).OnRestore()};
constexpr cEffect kLit[] = {SceneStep(STEP_LIT).OnRestore()};
// Once the disc is solved the sun disk comes down on the next visit (its bit
// set as it starts), and waits at rest on later ones, each with the check of
// its radio line.
constexpr cEffect kDiskAtRest[] = {SceneStep(STEP_DISK_AT_REST).OnRestore(), SparkleOf(kRoom, SPARKLE_DISK).OnRestore()};
constexpr cEffect kDiskRadio[] = {SceneStep(STEP_DISK_RADIO).OnRestore()};
constexpr cEffect kReleaseDisk[] = {SceneStep(STEP_RELEASE_DISK).OnRestore()};
// A row applies when both conditions hold, and an empty second one asks for nothing more. The
// first two rows are opposites, so the room comes up either dark or lit. On the first visit after
// the disc is solved, BIT_DISK_PLAYED is still clear: the two rows before the last are passed over
// and the last one starts the descent.
constexpr cBitRule kRules[] = {
    {IsClear(shared::kGeneratorRuns), {}, kUnlit},
    {IsSet(shared::kGeneratorRuns), {}, kLit},
    {IsSet(BIT_DOOR_OPEN), {}, kDoorOpen},
    {IsSet(BIT_ELEMENTS_TAKEN), {}, kElementsTaken},
    {IsSet(BIT_BOARD_COMPLETE), {}, kComplete},
    {IsSet(BIT_BOARD_COMPLETE), IsClear(shared::kDiskSolved), kRoofOn},
    {IsSet(BIT_BOARD_COMPLETE), IsSet(shared::kDiskSolved), kDiskSolved},
    {IsSet(BIT_DISK_PLAYED), IsClear(BIT_SUN_TAKEN), kDiskAtRest},
    {IsSet(shared::kDiskSolved), IsSet(BIT_DISK_PLAYED), kDiskRadio},
    {IsSet(shared::kDiskSolved), IsClear(BIT_DISK_PLAYED), kReleaseDisk},  // last: it sets the bit the two above ask for
};

// The second line is asked for when the disk lands and again on later visits, through
// STEP_DISK_RADIO. A player who left before the landing can thus still get it, and its played bit
// marks that it has been heard.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_39_FIRST_RADIO_LINE, .line = 10062, .playedBit = BIT_LINE_1, .journal = 39,
     .lineRemark = {53, 65, 65}, .lineRemarkDelay = 10.0f, .victimWait = 5.0f},
    {.event = EV_SCENE_39_DISK_RADIO_LINE, .line = 10063, .playedBit = BIT_LINE_2, .needBit = BIT_DISK_PLAYED,
     .journal = 390},
};

// The two rows for the door's close-up differ in BIT_DOOR_OPEN, so they can't both match: the hint
// is free while the door is shut and charged once it is open. Hints that need more than one bit or
// item are added in the constructor.
constexpr cHintRow kHints[] = {
    {.bitSet = BIT_DISK_PLAYED, .bitClear = BIT_SUN_TAKEN, .menu = kRoom, .spot = kDiskSpot},
    {.notFound = ITEM_FOUR_ELEMENTS, .menu = kRoom, .spot = kDoorSpot, .free = true},
    {.notFound = ITEM_FOUR_ELEMENTS, .bitSet = BIT_DOOR_OPEN, .menu = kDoor, .spot = kElementsSpot},
    {.notFound = ITEM_FOUR_ELEMENTS, .bitClear = BIT_DOOR_OPEN, .menu = kDoor, .spot = kElementsSpot, .free = true},
};

// Delayed events to drop when the scene unloads. The two disk events are among them because their
// handlers work on the room's windows.
constexpr int kCancel[] = {108824, 108825, 108826, 108827, 108829, 108830, 108837, 108838, 108839, 108840,
                           108841, 108843, 108847, EV_SCENE_39_DISK_READY, EV_SCENE_39_RELEASE_DISK};

constexpr cVictimPictures kVictim{.frameWidth = 520, .frameHeight = 390};

constexpr cIdRange kOwnIds[] = {{108824, 108830}, {108837, 108848}, {108863, 108865}, {108949, 108950},
                                {103272, 103274}};

// The door's close-up has no row here, since OpenDoorZoom opens it and decides about the sparkle.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_39_OPEN_BOARD_ZOOM, .menu = kBoard, .minigame = 0, .doneBits = {BIT_BOARD_COMPLETE}},
};

// Gathers the tables the base class works from. kBoardTop, kDiskStrip and kRoomTop are absent
// because AfterBuild and BuildRoom build them in their own order.
constexpr cSceneValues kValues{
    .scene = 39,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_38,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_49_PLANETARY,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = 3,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene39/",
    .cancelOnUnload = kCancel,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rows = kDarkRows,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

}  // namespace

// Plain forwarding is done by relay rows with no method behind them. The finished board takes
// about 1.8 s to close: 0.3 s until the glow starts, 0.5 s of fading in, then the 1.0 s relay to
// EV_SCENE_39_CLOSE_BOARD.
const cHandlerRow cScene39::kHandlers[] = {
    On(EV_SCENE_39_DARK_CLICKED, &cScene39::DarkText),
    On(EV_SCENE_39_OPEN_DOOR_ZOOM, &cScene39::OpenDoorZoom),
    On(EV_SCENE_39_OPEN_SMALL_DOOR, &cScene39::OpenSmallDoor),
    On(EV_SCENE_39_ENABLE_FOUR_ELEMENTS, &cScene39::EnableElements),
    On(EV_SCENE_39_USE_ON_BOARD, &cScene39::UseOnBoard),
    On(EV_SCENE_39_BOARD_COMPLETE, &cScene39::Complete),
    On(EV_SCENE_39_BOARD_GLOW, &cScene39::BoardGlow),
    RelayLater(EV_SCENE_39_BOARD_GLOW_DONE, EV_SCENE_39_CLOSE_BOARD, 1.0f, 0),
    On(EV_SCENE_39_CLOSE_BOARD, &cScene39::CloseBoard),
    On(EV_SCENE_39_LAMP_DIP, &cScene39::LampDip),
    On(EV_SCENE_39_LAMP_RESTORE, &cScene39::LampRestore),
    Relay(EV_SCENE_39_ROOF_LIGHT_CLICKED, EV_GOTO_SCENE_72),
    On(EV_SCENE_39_RELEASE_DISK, &cScene39::ReleaseDisk),
    On(EV_SCENE_39_DISK_READY, &cScene39::DiskReady),
    On(EV_SCENE_39_TAKE_SUN, &cScene39::TakeSun),
    OnStep(STEP_DARK, &cScene39::Dark),
    OnStep(STEP_LIT, &cScene39::Lit),
    OnStep(STEP_ROOF_ON, &cScene39::RoofOn),
    OnStep(STEP_DISK_AT_REST, &cScene39::DiskAtRest),
    OnStep(STEP_DOOR_STANDS_OPEN, &cScene39::DoorStandsOpen),
    OnStep(STEP_DOOR_EMPTIED, &cScene39::DoorEmptied),
    RelayStep(STEP_DISK_RADIO, EV_SCENE_39_DISK_RADIO_LINE, 0.5f),
    OnStep(STEP_RELEASE_DISK, &cScene39::ReleaseDiskLater),
};

cScene39::cScene39() : cSceneCartridge(kValues, kHandlers), victim(*this, kVictim) {
  // A sign in the bag: the board, free from the room, charged inside.
  auto signInBag = [this] {
    // A sign counts while it has been found but not yet placed, so the board's hint goes away when
    // the bag holds no more signs and returns with the next one found.
    for (int sign : kSigns)
      if (Found(sign) && !Used(sign)) return true;
    return false;
  };
  hints.Add(signInBag, kRoom, kBoardSpot, eHintKind::Free);
  hints.Add(signInBag, kBoard, kDropSpot);
  // The window is looked up first, so the hint simply doesn't apply when the roof light isn't
  // there. After that its enabled state decides, which follows the rules for the finished board
  // and the solved disc.
  hints.Add([this] { return FindComponent(kRoom, CMP_ROOF_LIGHT) && Component(kRoom, CMP_ROOF_LIGHT)->IsEnabled(); },
            kRoom, kRoofSpot);
}

// ---------------------------------------------------------------- Load

void cScene39::AfterBuild() {
  victim.Build();
  // The windows are made hidden for the whole set, and later code just switches them on. A sign's
  // item id doubles as its window id and as the start of its file name, which is why UseOnBoard
  // can look a window up by e.item.
  for (int k = 0; k < 12; ++k) {
    const std::wstring big = std::to_wstring(kSigns[k]) + L"big.png";
    if (cWindow* w = AddPictureCentred(kBoard, kSigns[k], big.c_str(), BigSlot(k))) w->SetVisible(false);
  }
  for (int i = 0; i < 12; ++i)
    if (cWindow* lamp = AddPictureCentred(kBoard, CMP_FIRST_LAMP + i, L"greenbig.png", BigLamp(i))) {
      lamp->SetVisible(false);
      lamp->SetRenderStates(kRenderAdditive);
    }
  // Comes after the two loops so that the drop area and the glow are added over the signs and
  // lamps. It also creates the room's menu, so BuildRoom can't run before it.
  Build(kBoardTop);
  BuildRoom();
}

void cScene39::BuildRoom() {
  for (int k = 0; k < 12; ++k) {
    const std::wstring small = std::to_wstring(kSigns[k]) + L"small.png";
    if (cWindow* w = AddPictureCentred(kRoom, kSigns[k], small.c_str(), SmallSlot(k))) w->SetVisible(false);
  }
  for (int i = 0; i < 12; ++i)
    if (cWindow* lamp = AddPictureCentred(kRoom, CMP_FIRST_LAMP + i, L"greensmall.png", SmallLamp(i)))
      lamp->SetVisible(false);
  // The disk goes in after the signs and before kRoomTop, whose last sparkle row names it as its
  // target.
  BuildAtlasStrip(kDiskStrip, Tex(kDiskStrip.picture));
  Build(kRoomTop);
}

// ---------------------------------------------------------------- Activate

int cScene39::IntroTrack() const { return popupDue ? SND_TRACK_PRELUDE_TO_DANGER : -1; }

// Must run before the rules' steps, because Lit sets popupDue and RoofOn sets the clock. A
// negative time means that the beam hasn't started. popupDue also picks the intro track.
void cScene39::ResetVisitState() {
  roofClock.Reset();
  roofClock.SetTime(-1.0f);
  popupDue = false;
}

// The roof light and its glow pulse for the whole visit; the light also
// swells about its top.
void cScene39::ActivateScene() {
  RestoreBoard();
  for (int id : {CMP_ROOF_LIGHT, CMP_ROOF_GLOW})
    if (cGUITransform* t = Component(kRoom, id)->GetTransform()) t->Fade(0.3f, 1.0f, kEndless, -1, kEaseWave);
  // Stretches more in height than in width, up to 1.13 against 1.05, so the beam seems to lengthen
  // from the roof.
  if (cGUITransform* t = Component(kRoom, CMP_ROOF_LIGHT)->GetTransform())
    t->ResizeAbout(kRoofPivot, Vec2(1.03f, 1.03f), Vec2(1.05f, 1.13f), kEndless, -1, kEaseWobble);
}

// ---------------------------------------------------------------- what the bits restore

// Without power only the dark room shows.
void cScene39::Dark() {
  if (cGUIManager* gui = Gui()) {
    gui->HideMenu(kRoom);
    gui->ShowMenu(kDark, false, false);
  }
  PlaySceneMood();
}

// Lit: the victim is seen once, which holds the first radio line back.
void cScene39::Lit() {
  popupDue = victim.ShowOnce();
  PlaySceneMood();
}

// Reached from the restore step and, in play, from CloseBoard. Setting the clock to zero starts
// the one-second fade-in that UpdateScene carries out.
void cScene39::RoofOn() {
  Emitter(kRoom, CMP_SHAFT_DUST)->Start();
  Emitter(kRoom, CMP_SHAFT_GLINTS)->Start();
  roofClock.SetTime(0.0f);
}

// Puts the disk straight on its resting frame and makes it clickable at once, without the descent
// that ReleaseDisk plays.
void cScene39::DiskAtRest() {
  auto* disk = static_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_DISK));
  disk->SetVisible(true);
  disk->SetEnabled(true);
  disk->ShowFrame(24);
}

void cScene39::DoorStandsOpen() {
  GridFlipbook(kDoor, CMP_DOOR_ANIM)->ShowFrame(kDoorOpenFrame);
}

void cScene39::DoorEmptied() {
  if (cWindow* look = Component(kRoom, CMP_SMALL_DOOR_LOOK)->AsWindow()) look->SetTexture(Tex(L"smallDoor1.png"));
}

// The first visit after the disc is solved: the sun disk comes down.
void cScene39::ReleaseDiskLater() {
  // Set before the disk moves, not when it lands. If the player leaves during the wait or the
  // descent, the events are cancelled, and on the next visit kDiskAtRest shows the disk ready to
  // be taken.
  SetOwnBit(BIT_DISK_PLAYED);
  Post(EV_SCENE_39_RELEASE_DISK).After(0.75f);
}

// The placed signs and their lamps, from the used items.
void cScene39::RestoreBoard() {
  int placed = 0;
  for (int sign : kSigns)
    if (Used(sign)) {
      Component(kRoom, sign)->SetVisible(true);
      Component(kBoard, sign)->SetVisible(true);
      ++placed;
    }
  // Lamps light from the first one up, whichever signs are placed: three signs anywhere on the
  // board light lamps 0, 1 and 2.
  for (int i = 0; i < placed; ++i) {
    Component(kRoom, CMP_FIRST_LAMP + i)->SetVisible(true);
    // Full alpha has to be set here, since LightLamps passes over lamps that are already visible
    // and wouldn't fade this one in.
    Component(kBoard, CMP_FIRST_LAMP + i)->SetVisible(true)->SetAlpha(1.0f);
  }
}

// Counts the signs visible in the room, not the used items, so a newly placed sign must be shown
// before this is called.
int cScene39::CountPlacedSigns() {
  int placed = 0;
  for (int sign : kSigns) placed += FindComponent(kRoom, sign) && Component(kRoom, sign)->IsVisible();
  return placed;
}

// ---------------------------------------------------------------- the board

// Any of the twelve signs goes into its own place.
void cScene39::UseOnBoard(const cEvent& e) {
  // Both windows are shown before LightLamps and the test for twelve, as both rely on
  // CountPlacedSigns.
  Component(kBoard, e.item)->SetVisible(true);
  Component(kRoom, e.item)->SetVisible(true);
  LightLamps();
  if (CountPlacedSigns() == 12) Post(EV_SCENE_39_BOARD_COMPLETE);
}

// One lamp for each placed sign; a new one fades in and dips once.
void cScene39::LightLamps() {
  for (int i = 0; i < CountPlacedSigns(); ++i) {
    iGUIComponent* lamp = Component(kBoard, CMP_FIRST_LAMP + i);
    // Visibility marks a lamp as already lit. With the fourth sign the count is 4, lamps 0 to 2
    // are skipped and lamp 3 alone starts its fade.
    if (lamp->IsVisible()) continue;
    lamp->SetVisible(true)->SetAlpha(0.0f);
    // The event at the end of the fade carries the transform itself, so LampDip and LampRestore
    // can go on with the same lamp without knowing its number.
    if (cGUITransform* t = lamp->GetTransform()) t->Fade(0.0f, 1.0f, RandomFloat(0.1f, 0.15f), EV_SCENE_39_LAMP_DIP);
    Component(kRoom, CMP_FIRST_LAMP + i)->SetVisible(true);
  }
}

void cScene39::LampDip(const cEvent& e) {
  if (auto* fade = e.Data<cGUITransform>())
    fade->Fade(1.0f, RandomFloat(0.5f, 0.7f), RandomFloat(0.05f, 0.08f), EV_SCENE_39_LAMP_RESTORE);
  else
    LogErrorWithEvents("cScene39", 0);
}

void cScene39::LampRestore(const cEvent& e) {
  // The dip's random depth isn't kept, so -1, which is no real alpha, is passed as the start. The
  // last -1 ends the chain with no further event.
  if (auto* fade = e.Data<cGUITransform>())
    fade->Fade(-1.0f, 1.0f, RandomFloat(0.02f, 0.05f), -1);
  else
    LogErrorWithEvents("cScene39", 0);
}

void cScene39::Complete() {
  RestartSound(SND_BOARD);
  SetOwnBit(BIT_BOARD_COMPLETE);  // the board ends; the glow and the roof light come on
  Post(EV_SCENE_39_BOARD_GLOW).After(0.3f);
  // Setting the bit has just shown the glow; zero alpha keeps it unseen for the 0.3 s until
  // BoardGlow fades it in.
  Component(kBoard, CMP_GLOW)->SetAlpha(0.0f);
  Record()->ClearMapMinigame(0);
}

void cScene39::BoardGlow() {
  if (cGUITransform* t = Component(kBoard, CMP_GLOW)->GetTransform())
    t->Fade(0.0f, 1.0f, 0.5f, EV_SCENE_39_BOARD_GLOW_DONE);
}

void cScene39::CloseBoard() {
  Post(EV_CLOSE_CLOSEUP);
  RoofOn();
}

// ---------------------------------------------------------------- the small door and the disk

void cScene39::DarkText() { ShowMessage(L"tip1"); }

void cScene39::OpenDoorZoom() {
  OpenCloseUp(kDoor);
  // Behind a closed door the elements can't be taken yet, so the sparkle would give them away.
  if (Bit(BIT_DOOR_OPEN)) PostSparkleOf(kDoor, SPARKLE_ELEMENTS);
}

void cScene39::OpenSmallDoor() {
  RestartSound(SND_SMALL_DOOR);
  static_cast<cAnimatedWindowUV2*>(Component(kDoor, CMP_DOOR_ANIM))->Restart();
  SetOwnBit(BIT_DOOR_OPEN);  // the door opened for good, the small door seen open from the room
  Component(kDoor, ITEM_FOUR_ELEMENTS)->SetEnabled(false);
  PostSparkleOf(kDoor, SPARKLE_ELEMENTS);
  // Not the same click: the elements take clicks from the next pass.
  Post(EV_SCENE_39_ENABLE_FOUR_ELEMENTS).NextPass();
}

void cScene39::EnableElements() { Component(kDoor, ITEM_FOUR_ELEMENTS)->SetEnabled(true); }

void cScene39::ReleaseDisk() {
  RestartSound(SND_DISK);
  Component(kRoom, CMP_ROOF_LIGHT)->SetEnabled(false);
  auto* disk = static_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_DISK));
  disk->SetVisible(true);
  disk->Restart();
  // The disk is visible but not clickable while it falls; DiskReady enables it once the strip's
  // duration, 1.65 s in kDiskStrip, has passed.
  Post(EV_SCENE_39_DISK_READY).After(disk->GetDuration());
  // A member: the record is read when the delayed remark comes.
  diskRemark = {{RandomInt(51, 53), 57, -1, -1}};
  // Timed to start half a second before the disk lands, 1.15 s against 1.65 s.
  Post(EV_PLAY_REMARK).Data(&diskRemark).Desc(0).After(1.15f);
}

void cScene39::DiskReady() {
  Post(EV_SCENE_39_DISK_RADIO_LINE);
  EnableWithSparkle(kRoom, CMP_DISK, SPARKLE_DISK);
}

void cScene39::TakeSun() {
  Component(kRoom, CMP_DISK)->SetVisible(false)->SetEnabled(false);
  Post(EV_TAKE_ITEM).Data(Component(kRoom, ITEM_SUN)).Desc(-1);
  // With this bit set kDiskAtRest no longer applies, so the disk doesn't come back on later
  // visits.
  SetOwnBit(BIT_SUN_TAKEN);
}

// ---------------------------------------------------------------- Update

void cScene39::UpdateScene(float /*t*/) {
  Flicker();
  // Stays at zero until the clock starts, which keeps the roof light and its glow dark even though
  // kComplete has already shown them.
  float modifier = 0.0f;
  if (roofClock.GetTime() >= 0.0f) {
    roofClock.Update();
    modifier = std::min(1.0f, roofClock.GetTime());
  }
  // The fade-in is a modifier, so it works alongside the pulse that ActivateScene started on the
  // alpha. Clearing before pushing keeps modifiers from piling up frame after frame. A quarter of
  // a second in, the modifier is 0.25; from one second on none is pushed.
  for (int id : {CMP_ROOF_LIGHT, CMP_ROOF_GLOW}) {
    Component(kRoom, id)->ClearAlphaModifiers();
    if (modifier < 1.0f) Component(kRoom, id)->PushAlphaModifier(modifier);
  }
}

// The board's glow and its lamps flicker with the room's lamp (its row), in
// steps of 0.04 s on a clock that never starts over.
void cScene39::Flicker() {
  // The flag survives ResetVisitState, so the clock is reset on the first call and then runs on
  // across visits.
  if (!flickerStarted) {
    flickerClock.Reset();
    flickerStarted = true;
  }
  flickerClock.Update();
  flickerTick.Update();
  // At 60 frames a second two frames make 0.033 s and three make 0.05 s, so the brightness changes
  // on every third frame. In between, the modifiers already pushed stay in force.
  if (flickerTick.GetTime() < 0.04f) return;
  flickerTick.Reset();
  const float t = flickerClock.GetTime();
  const float glow = LampFlicker(t, kGlowFlicker), lamps = LampFlicker(t, kLampsFlicker);
  // Both menus get the same two values, so the board looks alike in the room and in its close-up
  // when one gives way to the other.
  for (int menu : {kRoom, kBoard}) {
    Component(menu, CMP_GLOW)->ClearAlphaModifiers();
    Component(menu, CMP_GLOW)->PushAlphaModifier(glow);
    for (int i = 0; i < 12; ++i) {
      Component(menu, CMP_FIRST_LAMP + i)->ClearAlphaModifiers();
      Component(menu, CMP_FIRST_LAMP + i)->PushAlphaModifier(lamps);
    }
  }
}

REGISTER_CARTRIDGE(cScene39, cScene39::CART_SCENE_39)
