/*
 * Builds and runs a kitchen with a room menu and two close-ups, the oven and the door. Tables
 * describe the components, and BuildMenus creates them in a fixed order, with the animated strips
 * set between the table parts. Progress lives in record bits: kRules turns them into component
 * states and rule steps, and kHandlers sends those steps and the player's events to the methods.
 * The hints read the same bits, so a change to a bit's meaning has to be followed through rules,
 * handlers and hints together.
 */
#include "game/scenes/floor1_kitchen/cScene51.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor1_kitchen/Scene51Steps.h"

using namespace scene51;

namespace {

constexpr int kRoom = MENU_SCENE_51;
constexpr int kOven = MENU_SCENE_51_OVEN_ZOOM;
constexpr int kDoor = MENU_SCENE_51_DOOR_ZOOM;

// In seconds: RadioCheck is posted 1.5 after the scene activates, FridgeOpens 1.0 after the
// restore step that finds the fridge still shut, and the fridge door fades in over 0.25.
constexpr float kRadioAfter = 1.5f;
constexpr float kFridgeOpensAfter = 1.0f;
constexpr float kFridgeFade = 0.25f;
// Once the colour blocks are solved the fridge hot spot covers the whole fridge.
constexpr Rect4f kWholeFridge{-0.769f, 0.1706f, -0.4714f, -0.4007f};
// Where the entrance sparkles are created. The point lies inside kWholeFridge: -0.6007 is between
// -0.769 and -0.4714, and -0.1496 is between 0.1706 and -0.4007.
constexpr Vec2 kEntrance{-0.6007f, -0.1496f};

// ---------------------------------------------------------------- the room

constexpr unsigned kGlow = kAdditive | kLinear;
constexpr int kBurnerGroup = 2;  // the burner's light, shown exactly while it burns

// The room's rows are cut into four parts so that BuildRoom can put the fire after this one, the
// fridge panel after the second and the entrance sparkles after the third. The exit starts
// disabled because the door's hot spot in kRoomD has the same rectangle; kDoorOpen swaps the two.
constexpr cBuildRow kRoomA[] = {
    cMenuRow{kRoom},
    cHotspotRow{.id = CMP_EXIT_52, .hit = {0.5901f, 0.2022f, 0.7630f, -0.3240f}, .click = EV_GOTO_SCENE_52,
                .hover = 108043 /* EV_CURSOR_NORTHEAST */, .flags = kDisabled},
    cPictureRow{.id = 11, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 12, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_FRIDGE_DOOR, .picture = L"fridgeDoor.png", .at = OnPixel(99, 460), .size = Pixels(198, 380),
                .flags = kHidden},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = OnPixel(300, 110),
                .flags = kHidden | kAdditive},
    cPictureRow{.id = CMP_PIPE_LIGHT, .picture = L"pipe_light.png", .at = OnPixel(560, 330), .flags = kLinear,
                .group = kBurnerGroup},
    cPictureRow{.id = CMP_PIPE_REFLECTION, .picture = L"pipe_light_reflection.jpg", .at = OnPixel(560, 300),
                .size = Scaled(2.0f), .flags = kGlow, .group = kBurnerGroup},
};
// A table that begins with cInMenuRow adds to the menu that an earlier cMenuRow opened, so kRoomA
// has to be built first.
constexpr cBuildRow kRoomB[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_ROOM_FIRE_GLOW, .picture = L"fire_glow.jpg", .at = OnPixel(505, 460), .flags = kGlow,
                .group = kBurnerGroup},
};
// The pictures not hidden here are the state of an empty record: ice on the door and the can
// standing. The fallen can, the open door, the wheel lock and the marks start hidden, and the
// rules or the handlers bring them out.
constexpr cBuildRow kRoomC[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_SUNLIGHT, .picture = L"sunLight.jpg", .at = OnPixel(800, 200), .size = Scaled(2.0f),
                .flags = kGlow},
    cPictureRow{.id = CMP_DOOR_ICE, .picture = L"withIce.png", .at = OnPixel(962, 425), .size = Pixels(115, 350)},
    cPictureRow{.id = 21, .picture = L"window.png", .at = OnPixel(780, 150)},
    cPictureRow{.id = CMP_BULB_LIGHT, .picture = L"bulbLight.jpg", .at = OnPixel(400, 60), .flags = kGlow,
                .opacity = 0.75f},
    cPictureRow{.id = CMP_BULB_REFLECTION, .picture = L"lightBulbReflection.jpg", .at = OnPixel(400, 200),
                .size = Scaled(2.0f), .flags = kGlow},
    cPictureRow{.id = 25, .picture = L"shadow.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear},
    cPictureRow{.id = CMP_DOOR_OPEN, .picture = L"door.png", .at = OnPixel(962, 425), .size = Pixels(115, 350),
                .flags = kHidden},
    cPictureRow{.id = CMP_CAN, .picture = L"can.png", .at = OnPixel(600, 400)},
    cPictureRow{.id = CMP_CAN_FALLEN, .picture = L"canFallen.png", .at = OnPixel(600, 405), .flags = kHidden},
    cPictureRow{.id = CMP_OPENER_AT_CAN, .picture = L"canOpener.png", .at = OnPixel(622, 410), .flags = kHidden},
    cPictureRow{.id = CMP_ROOM_GAS_HANDLE, .picture = L"handle.png", .at = OnPixel(370, 395),
                .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_ROOM_HOT_SIGN, .picture = L"hotSign.png", .at = OnPixel(505, 455), .flags = kHidden | kGlow},
    cPictureRow{.id = CMP_WHEEL_LOCK, .picture = L"wheelLockScene.png", .at = OnPixel(950, 430), .flags = kHidden},
    cPictureRow{.id = CMP_MARK_COLD, .picture = L"steelMarkInPlaceCold.png", .at = OnPixel(975, 400),
                .flags = kHidden},
    cPictureRow{.id = CMP_MARK_HOT, .picture = L"steelMarkInPlaceHot.png", .at = OnPixel(975, 400),
                .flags = kHidden},
    cHotspotRow{.id = CMP_OVEN_SPOT, .hit = {-0.1691f, 0.0819f, 0.1616f, -0.2639f}, .click = EV_SCENE_51_OPEN_OVEN,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_OVEN, .target = CMP_OVEN_SPOT, .at = {-0.0098f, -0.0759f}},
    cHotspotRow{.id = CMP_FRIDGE_SPOT, .hit = {-0.6653f, 0.0519f, -0.5450f, -0.0684f},
                .click = EV_SCENE_51_FRIDGE_CLICK, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_FRIDGE, .target = CMP_FRIDGE_SPOT, .at = {-0.6052f, -0.0098f}},
};
// The lamp flickers over a steady glow; the flame's light (shown only while
// the burner burns) flickers from nothing; the sunlight breathes slowly.
constexpr cLightTarget kLamp[] = {{CMP_BULB_LIGHT}, {CMP_BULB_REFLECTION}};
// The first two targets belong to the oven and the others to the room, so one flicker row drives
// the flame's light in both menus. That row is built with the room, before BuildOven creates the
// oven's lights, which are therefore named by menu and id.
constexpr cLightTarget kFireLight[] = {{CMP_OVEN_FIRE_GLOW, 1.0f, kOven}, {CMP_OVEN_FIRE_LIGHT, 1.0f, kOven},
                                       {CMP_PIPE_REFLECTION}, {CMP_ROOM_FIRE_GLOW}};
constexpr cLightTarget kSun[] = {{CMP_SUNLIGHT}};

// The sunlight's low of 0.35 plus its range of 0.65 comes to 1.0, the row's maximum, so raising
// either one alone would go past the limit.
constexpr cBuildRow kRoomD[] = {
    cInMenuRow{kRoom},
    cFlickerRow{.lights = kLamp},
    cFlickerRow{.lights = kFireLight, .lamp = {.base = 0.0f}},
    cPulseRow{.lights = kSun, .low = 0.35f, .range = 0.65f, .min = 0.0f, .max = 1.0f},
    cHotspotRow{.id = CMP_DOOR_SPOT, .hit = {0.5901f, 0.2022f, 0.7630f, -0.3240f}, .click = EV_SCENE_51_OPEN_DOOR,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_DOOR, .target = CMP_DOOR_SPOT, .at = {0.6999f, -0.0624f}},
};

// ---------------------------------------------------------------- the oven close-up

constexpr int kUnlit = 1;
// The two groups hold the oven's two looks, and switching the burner means showing one and hiding
// the other. The gas handle pictures and the lit can pictures carry no group, because they depend
// on further bits as well as on the burner.
constexpr int kLit = 2;
// Shared by the socket and the handle's hot spot. kHandleFitted disables the first and enables the
// second, so the same place first takes the handle and then turns it.
constexpr Rect4f kHandleSpot{-0.3872f, 0.4202f, -0.2518f, 0.2849f};
// Shared by the can and the key inside it. kCanOpen disables the can's slot, so that it does not
// compete with the key for the click.
constexpr Rect4f kCanSpot{0.1616f, 0.2022f, 0.3120f, 0.0519f};

// The background is two halves of 660 by 250 centred at heights 193 and 443. They meet at 193 +
// 125 = 318, the centre of the close-up, and together fill the 660 by 500 frame that ends kOvenE.
// The socket's click event has no row in kHandlers: its slot row carries item, sound and bit, and
// kHandleFitted supplies the visible result.
constexpr cBuildRow kOvenA[] = {
    cMenuRow{kOven},
    cPictureRow{.id = 10, .picture = L"zm_back0.jpg", .at = OnPixel(512, 193), .size = Pixels(660, 250),
                .group = kUnlit},
    cPictureRow{.id = 11, .picture = L"zm_back1.jpg", .at = OnPixel(512, 443), .size = Pixels(660, 250),
                .group = kUnlit},
    cPictureRow{.id = CMP_OVEN_GAS_HANDLE, .picture = L"zm_gasHandle.png", .at = OnPixel(300, 150),
                .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_OVEN_BACK_LIT_UPPER, .picture = L"zm_back0light.jpg", .at = OnPixel(512, 193),
                .size = Pixels(660, 250), .flags = kHidden, .group = kLit},
    cPictureRow{.id = CMP_OVEN_BACK_LIT_LOWER, .picture = L"zm_back1light.jpg", .at = OnPixel(512, 443),
                .size = Pixels(660, 250), .flags = kHidden, .group = kLit},
    cPictureRow{.id = CMP_OVEN_GAS_HANDLE_LIT, .picture = L"zm_gasHandle_Light.png", .at = OnPixel(300, 150),
                .flags = kHidden | kLinear},
    cHotspotRow{.id = CMP_GAS_HANDLE_SPOT, .hit = kHandleSpot, .click = EV_SCENE_51_TURN_GAS, .hover = EV_CURSOR_HAND,
                .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_GAS_HANDLE, .target = CMP_GAS_HANDLE_SPOT, .at = {-0.3315f, 0.3601f},
                .postNow = false},
    cSlotRow{.id = CMP_GAS_SOCKET, .hit = kHandleSpot, .click = EV_SCENE_51_GAS_SOCKET, .item = ITEM_GAS_HANDLE,
             .hint = L"hint5", .sound = SND_GAS_HANDLE_FITTED, .bit = BIT_GAS_HANDLE_FITTED},
    cSparkleRow{.window = SPARKLE_SOCKET, .target = CMP_GAS_SOCKET, .at = {-0.3255f, 0.3571f}},
};
// Built right after the igniter strip, as the sparkle's target is the component that strip
// creates.
constexpr cBuildRow kOvenB[] = {
    cInMenuRow{kOven},
    cSparkleRow{.window = SPARKLE_IGNITER, .target = CMP_IGNITER, .at = {-0.0564f, -0.0639f}},
};
// The closed can belongs to the unlit group and so disappears with it, while the emptied can has
// no group and must be chosen by a step.
constexpr cBuildRow kOvenC[] = {
    cInMenuRow{kOven},
    cPictureRow{.id = CMP_CAN_CLOSED, .picture = L"canClosed.png", .at = OnPixel(669, 301), .group = kUnlit},
    cPictureRow{.id = CMP_CAN_EMPTY, .picture = L"overKey.png", .at = OnPixel(669, 301), .flags = kHidden},
};
constexpr cBuildRow kOvenD[] = {
    cInMenuRow{kOven},
    cPictureRow{.id = CMP_CAN_CLOSED_LIT, .picture = L"canClosedLight.png", .at = OnPixel(669, 301),
                .flags = kHidden},
    cPictureRow{.id = CMP_CAN_EMPTY_LIT, .picture = L"overKeyLight.png", .at = OnPixel(669, 301), .flags = kHidden},
    // With nothing held the can rattles too.
    cSlotRow{.id = CMP_CAN_SPOT, .hit = kCanSpot, .click = EV_SCENE_51_CAN_CLICK, .item = ITEM_BOTTLE_OPENER,
             .hint = L"hint1", .sound = SND_CAN_OPENED, .bit = BIT_CAN_OPEN, .actEmpty = true},
    cSparkleRow{.window = SPARKLE_CAN, .target = CMP_CAN_SPOT, .at = {0.2353f, 0.1255f}},
    cHotspotRow{.id = CMP_KEY, .hit = kCanSpot, .click = EV_SCENE_51_TAKE_KEY, .hover = EV_CURSOR_HAND,
                .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_KEY, .target = CMP_KEY, .at = {0.2353f, 0.1255f}, .postNow = false},
};
// The hot mark is three pictures on one pixel. The base starts hidden and disabled; the red and
// yellow ones start at alpha 0 instead, so raising their alpha is enough to bring out the glow.
constexpr cBuildRow kOvenE[] = {
    cInMenuRow{kOven},
    cPictureRow{.id = CMP_OVEN_FIRE_GLOW, .picture = L"zm_fireGlow.png", .at = OnPixel(483, 333),
                .size = Scaled(2.0f), .flags = kHidden | kLinear, .group = kLit},
    cPictureRow{.id = CMP_OVEN_FIRE_LIGHT, .picture = L"zm_light.jpg", .at = OnPixel(483, 333), .size = Scaled(2.0f),
                .flags = kHidden | kGlow, .group = kLit},
    cPictureRow{.id = CMP_HOT_MARK, .picture = L"zm_signAnim.png", .at = OnPixel(483, 333),
                .flags = kHidden | kDisabled, .click = EV_SCENE_51_TAKE_HOT_MARK, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_HOT_MARK, .target = CMP_HOT_MARK, .at = {-0.0444f, 0.0774f}, .postNow = false},
    cPictureRow{.id = CMP_HOT_MARK_RED, .picture = L"zm_signAnimRed.png", .at = OnPixel(483, 333), .alpha = 0.0f},
    cPictureRow{.id = CMP_HOT_MARK_YELLOW, .picture = L"zm_signAnimYellow.png", .at = OnPixel(483, 333),
                .alpha = 0.0f},
    // Disabled by Load until the burner burns.
    cSlotRow{.id = CMP_FLAME_SPOT, .hit = {-0.1090f, 0.1421f, 0.0263f, 0.0068f}, .click = EV_SCENE_51_FIRE_SPOT,
             .item = ITEM_STEEL_MARK, .hint = L"hint6", .sound = SND_MARK_IN_FIRE, .bit = BIT_MARK_IN_FIRE},
    cSparkleRow{.window = SPARKLE_FLAME, .target = CMP_FLAME_SPOT, .at = {-0.0444f, 0.0774f}, .postNow = false},
    cPictureRow{.id = CMP_OVEN_SHADOW_HOT, .picture = L"zm_shadowHot.png", .at = OnPixel(512, 318),
                .size = Scaled(2.0f), .flags = kHidden | kLinear, .group = kLit},
    cPictureRow{.id = CMP_OVEN_SHADOW_COLD, .picture = L"zm_shadowCold.png", .at = OnPixel(512, 318),
                .size = Scaled(2.0f), .flags = kLinear, .group = kUnlit},
    cEmitterRow{.id = CMP_IGNITER_SPARKS, .picture = L"spark.png", .area = {0.0001f, 0.0001f},
                .centre = {-0.0925f, 0.0323f}, .life = {0.2f, 0.2f}, .startSize = {0.02f, 0.02f},
                .endSize = {0.005f, 0.005f}, .speedMin = {0.002f, 0.002f}, .speedMax = {0.002f, 0.002f},
                .fade = {0.1f, 0.3f}, .rate = 4},
    cFrameRow{.width = 660, .height = 500},
};

// ---------------------------------------------------------------- the door close-up

constexpr cBuildRow kDoorA[] = {
    cMenuRow{kDoor},
    cPictureRow{.id = 10, .picture = L"zmd2_back.jpg", .at = OnPixel(512, 318), .size = Pixels(525, 496),
                .group = 1},
    cPictureRow{.id = CMP_MELT_WATER, .picture = L"zmd2_water.png", .at = OnPixel(600, 318),
                .size = Pixels(128, 474), .flags = kWrap, .alpha = 0.0f, .group = 1},
    cPictureRow{.id = 12, .picture = L"zmd2_overWater.png", .at = OnPixel(600, 318), .group = 1},
    cPictureRow{.id = CMP_ICE, .picture = L"zmd2_ice.png", .at = OnPixel(560, 318), .size = Pixels(250, 480),
                .group = 1},
    cPictureRow{.id = CMP_DOOR_MARK_HOT, .picture = L"zmd2_redSign.png", .at = OnPixel(671, 414), .flags = kHidden,
                .group = 1},
    cPictureRow{.id = CMP_DOOR_MARK_COLD, .picture = L"zmd2_redSignCold.png", .at = OnPixel(671, 414),
                .flags = kHidden, .group = 1},
};
// Built after both door strips, since the first sparkle points at the wheel strip. The mark's slot
// names BIT_ICE_MELTED itself, so the record has no separate bit for a mark that is in place while
// the ice still melts.
constexpr cBuildRow kDoorB[] = {
    cInMenuRow{kDoor},
    cSparkleRow{.window = SPARKLE_WHEEL, .target = CMP_WHEEL, .at = {-0.088f, -0.0594f}, .postNow = false},
    cPictureRow{.id = 16, .picture = L"zmd2_shadow.png", .at = OnPixel(512, 318), .size = Scaled(2.0f),
                .flags = kLinear, .group = 1},
    cHotspotRow{.id = CMP_ICE_SPOT, .hit = {-0.1391f, 0.3526f, 0.1015f, -0.1737f}, .click = EV_SCENE_51_DOOR_LOOK,
                .hover = EV_CURSOR_ZOOM, .group = 1},
    cSlotRow{.id = CMP_MARK_SLOT, .hit = {0.1767f, 0.0218f, 0.2969f, -0.1135f}, .click = EV_SCENE_51_MARK_SLOT,
             .item = ITEM_HOT_STEEL_MARK, .hint = L"hint3", .sound = SND_MARK_ON_DOOR, .bit = BIT_ICE_MELTED},
    cSparkleRow{.window = SPARKLE_MARK_SLOT, .target = CMP_MARK_SLOT, .at = {0.2383f, -0.0444f}},
    // The steam of the melt, born at the points of the scene's list.
    cEmitterRow{.id = CMP_STEAM, .picture = L"data/ui/smoke32.dds", .life = {1.0f, 2.0f}, .startSize = {0.04f, 0.05f},
                .endSize = {0.1f, 0.12f}, .speedMin = {-0.003f, 0.03f}, .speedMax = {0.003f, 0.05f},
                .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f, .rate = 15, .burst = 10,
                .colour = {151.0f, 173.0f, 186.0f}, .alpha = 0.35f,
                .points = {L"emitter.txt", L"emitter0"}},
};

// The atlas strips, in the places the rows leave for them.
constexpr cRun kFireRuns[] = {{28, 1}, {0, 29}};
constexpr cRun kPanelRuns[] = {{0, 4}, {4, 4}};
// The runs join up: 18 frames from 0, then 18 more from 18, which makes 36 for the opening can.
// The lit and unlit strips share them, so both atlases must be laid out alike.
constexpr cRun kCanRuns[] = {{0, 18}, {18, 18}};
constexpr cRun kMechanismRuns[] = {{3, 8}};
// The wheel and the mechanism use the same atlas picture. The wheel takes two frames from 0 and
// the mechanism eight from 3, so they have no frame in common.
constexpr cRun kWheelRuns[] = {{0, 2}};
// Both fires loop and are marked as playing, so their groups alone decide whether they are seen.
// The strips marked as waiting stand still until something restarts them, as FridgeClicked does
// with the panel.
constexpr cStripRow kStrips[] = {
    {.menu = kRoom, .id = CMP_ROOM_FIRE, .picture = L"fire.png", .at = OnPixel(505, 470), .duration = 0.5f,
     .runs = kFireRuns, .loop = true, .reverse = true, .group = kBurnerGroup, .playing = true},
    {.menu = kRoom, .id = CMP_FRIDGE_PANEL, .picture = L"openPuzzle_anim.png", .at = OnPixel(110, 390),
     .duration = 0.5f, .runs = kPanelRuns, .reverse = true, .waiting = true},
    {.menu = kOven, .id = CMP_IGNITER, .picture = L"ovenHandle.png", .at = OnPixel(475, 427), .duration = 0.75f,
     .ease = kEaseQuadIn, .waiting = true, .click = EV_SCENE_51_OVEN_HANDLE, .hover = EV_CURSOR_HAND,
     .hit = {-0.1241f, 0.0068f, 0.0113f, -0.1285f}},
    {.menu = kOven, .id = CMP_CAN_OPENS, .picture = L"canOpens.png", .at = OnPixel(669, 301), .duration = 3.5f,
     .ease = kEaseQuadIn, .runs = kCanRuns, .reverse = true, .hidden = true},
    {.menu = kOven, .id = CMP_CAN_OPENS_LIT, .picture = L"canOpensLight.png", .at = OnPixel(669, 301),
     .duration = 3.5f, .ease = kEaseQuadIn, .runs = kCanRuns, .reverse = true, .hidden = true},
    {.menu = kOven, .id = CMP_OVEN_FIRE, .picture = L"zm_fire.png", .at = OnPixel(483, 333), .duration = 3.0f,
     .runs = kFireRuns, .loop = true, .reverse = true, .group = kLit, .hidden = true, .playing = true},
    {.menu = kDoor, .id = CMP_MECHANISM, .picture = L"mechAnim.png", .at = OnPixel(454, 424), .duration = 0.65f,
     .runs = kMechanismRuns, .reverse = true, .alpha = 0.0f},
    {.menu = kDoor, .id = CMP_WHEEL, .picture = L"mechAnim.png", .at = OnPixel(454, 424), .duration = 0.45f,
     .runs = kWheelRuns, .reverse = true, .hidden = true, .disabled = true, .waiting = true, .click = EV_SCENE_51_TURN_WHEEL,
     .hover = EV_CURSOR_HAND},
};
// Indexes kStrips, so the names must keep the order of its rows: kWheel is 7 and picks the eighth
// row. Inserting a strip in one place only would make Strip() build the wrong component.
enum eStrip : int { kFire, kPanel, kIgniter, kCanOpens, kCanOpensLit, kOvenFire, kMechanism, kWheel };

// ---------------------------------------------------------------- the rules

constexpr cEffect kBurnerLit[] = {
    Enable(kOven, CMP_FLAME_SPOT), SparkleOf(kOven, SPARKLE_FLAME), SceneStep(kStepBurnerRestored).OnRestore()};
constexpr cEffect kBurnerOut[] = {SceneStep(kStepBurnerOut)};
// Effects without OnRestore also apply when the bit is set during play, so the can in the room
// falls over at once. Those with OnRestore put the finished look in place on entry, where the
// opening is not played again.
constexpr cEffect kCanOpen[] = {
    Hide(kRoom, CMP_CAN), Show(kRoom, CMP_CAN_FALLEN), Show(kRoom, CMP_OPENER_AT_CAN), Disable(kOven, CMP_CAN_SPOT),
    Hide(kOven, CMP_CAN_CLOSED_LIT), Hide(kOven, CMP_CAN_CLOSED), SceneStep(kStepCanOpened).OnRestore()};
constexpr cEffect kKeyTaken[] = {SceneStep(kStepEmptyCan)};
// For restoring only. In play the row for EV_SCENE_51_KEY_READY in kHandlers reveals the key, so
// it cannot be taken as soon as the bit is set.
constexpr cEffect kKeyWaiting[] = {Enable(kOven, CMP_KEY).OnRestore(), SparkleOf(kOven, SPARKLE_KEY).OnRestore()};
constexpr cEffect kCanClosed[] = {SceneStep(kStepClosedCan)};
constexpr cEffect kHandleFitted[] = {
    Disable(kOven, CMP_GAS_SOCKET), Enable(kOven, CMP_GAS_HANDLE_SPOT), SparkleOf(kOven, SPARKLE_GAS_HANDLE),
    Show(kRoom, CMP_ROOM_GAS_HANDLE), SceneStep(kStepHandleShown)};
// Takes back the hot spot that kHandleFitted enables: once the gas is on, neither the socket nor
// the handle answers a click.
constexpr cEffect kGasOn[] = {Disable(kOven, CMP_GAS_HANDLE_SPOT), SceneStep(kStepHandleTurned).OnRestore()};
constexpr cEffect kPanelOpen[] = {SceneStep(kStepPanelOpen).OnRestore()};
// The order matters: the spot is disabled first, and RestoreFridge then enables it again only if
// the fridge already stands open. The other way round, an open fridge could not be clicked.
constexpr cEffect kFridge[] = {Disable(kRoom, CMP_FRIDGE_SPOT), SceneStep(kStepFridge).OnRestore()};
// The mark is visible at once, but in play it can be taken only after EV_SCENE_51_HOT_MARK_READY.
// On restore it is ready immediately, as the heating is already over.
constexpr cEffect kMarkInFire[] = {
    Disable(kOven, CMP_FLAME_SPOT), Show(kRoom, CMP_ROOM_HOT_SIGN), Show(kOven, CMP_HOT_MARK),
    Enable(kOven, CMP_HOT_MARK).OnRestore(), SparkleOf(kOven, SPARKLE_HOT_MARK).OnRestore(),
    SceneStep(kStepMarkGlows).OnRestore()};
// Undoes what kMarkInFire shows and enables, so it has to be applied after it.
constexpr cEffect kHotMarkTaken[] = {Hide(kOven, CMP_HOT_MARK_RED), Hide(kOven, CMP_HOT_MARK_YELLOW),
                                     Hide(kRoom, CMP_ROOM_HOT_SIGN), Hide(kOven, CMP_HOT_MARK),
                                     Disable(kOven, CMP_HOT_MARK)};
// The key and the hot mark are what the oven has to give. With both taken the room's oven spot
// closes, and OvenDone clears the map's mark.
constexpr cEffect kOvenDone[] = {Disable(kRoom, CMP_OVEN_SPOT), SceneStep(kStepOvenDone)};
// In play only the ice spot changes at once, and the melting is left to the handlers. The other
// effects are the end of that melting, for a later entry: ice and water gone, the mark cold and
// the wheel ready to turn.
constexpr cEffect kIceMelted[] = {
    Disable(kDoor, CMP_ICE_SPOT), Show(kRoom, CMP_MARK_COLD).OnRestore(), Show(kDoor, CMP_DOOR_MARK_COLD).OnRestore(),
    Hide(kDoor, CMP_MELT_WATER).OnRestore(), Hide(kDoor, CMP_ICE).OnRestore(), Show(kDoor, CMP_WHEEL).OnRestore(),
    Enable(kDoor, CMP_WHEEL).OnRestore(), Show(kRoom, CMP_WHEEL_LOCK).OnRestore(), Hide(kRoom, CMP_DOOR_ICE).OnRestore()};
// Hides the wheel lock that kIceMelted shows on restore, and hands the doorway over from the
// close-up's spot to the exit.
constexpr cEffect kDoorOpen[] = {Hide(kRoom, CMP_WHEEL_LOCK), Show(kRoom, CMP_DOOR_OPEN), Enable(kRoom, CMP_EXIT_52),
                                 Disable(kRoom, CMP_DOOR_SPOT)};

// A row with a second condition refines the row with the first one alone and must stay below it.
// With the handle fitted and the gas on, the seventh row enables the handle's spot and the eighth
// disables it again; swapped, the spot would stay clickable.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_BURNER_LIT), {}, kBurnerLit},
    {IsClear(BIT_BURNER_LIT), {}, kBurnerOut},
    {IsSet(BIT_CAN_OPEN), {}, kCanOpen},
    {IsSet(BIT_CAN_OPEN), IsSet(BIT_KEY_TAKEN), kKeyTaken},
    {IsSet(BIT_CAN_OPEN), IsClear(BIT_KEY_TAKEN), kKeyWaiting},
    {IsClear(BIT_CAN_OPEN), {}, kCanClosed},
    {IsSet(BIT_GAS_HANDLE_FITTED), {}, kHandleFitted},
    {IsSet(BIT_GAS_HANDLE_FITTED), IsSet(BIT_GAS_ON), kGasOn},
    {IsSet(BIT_FRIDGE_PANEL_OPEN), {}, kPanelOpen},
    {IsSet(BIT_FRIDGE_PANEL_OPEN), IsSet(shared::kColourBlocksSolved), kFridge},
    {IsSet(BIT_MARK_IN_FIRE), {}, kMarkInFire},
    {IsSet(BIT_MARK_IN_FIRE), IsSet(BIT_HOT_MARK_TAKEN), kHotMarkTaken},
    {IsSet(BIT_KEY_TAKEN), IsSet(BIT_HOT_MARK_TAKEN), kOvenDone},
    {IsSet(BIT_ICE_MELTED), {}, kIceMelted},
    {IsSet(BIT_ICE_MELTED), IsSet(BIT_DOOR_OPEN), kDoorOpen},
};

// Exceptions to cancelOwnIds: the plain numbers here, 116632 to 116644, all lie inside the second
// range of kOwnIds and would otherwise be cancelled with it.
constexpr int kKeptOnUnload[] = {EV_SCENE_51_RADIO_CHECK, MENU_SCENE_51_OVEN_ZOOM, 116632, 116633, 116634, 116635,
                                 116637, 116642, MENU_SCENE_51_DOOR_ZOOM, 116644};

// Both ends belong to a range: the first holds the single id 108917, the second the 33 ids from
// 116629 to 116661.
constexpr cIdRange kOwnIds[] = {{108917, 108917}, {116629, 116661}};

constexpr cSceneValues kValues{
    .scene = 51,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_50,
    .ambience = SND_AMBIENCE_31_KITCHEN,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/scene51/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = kCornerFrameAt318,
    .rules = kRules,
    .ownIds = kOwnIds,
};

// The entrance to the refrigerator's hidden objects: smoke drawn
// multiplied, fine particles and three layers of rising sparks.
cEntranceSparkleValues KitchenEntrance() {
  cEntranceSparkleValues v = cEntranceSparkles::Compact(51);
  // Only the first emitter is changed; the others keep the values of the compact set.
  v.emitters[0].rate = 10;
  v.emitters[0].burst = 10;
  return v;
}

}  // namespace

// On ties an event to a method, OnStep ties a rule step to one, and Reveal makes a component and
// its sparkle ready without a method. All eleven values of eRuleStep have a row here, and a new
// step needs one too before its effect can reach the scene.
const cHandlerRow cScene51::kHandlers[] = {
    // The room and the fridge.
    On(EV_SCENE_51_RADIO_CHECK, &cScene51::RadioCheck),
    On(EV_SCENE_51_FRIDGE_CLICK, &cScene51::FridgeClicked),
    On(EV_SCENE_51_FRIDGE_OPENS, &cScene51::FridgeOpens),
    OnStep(kStepPanelOpen, &cScene51::PanelStandsOpen),
    OnStep(kStepFridge, &cScene51::RestoreFridge),
    OnStep(kStepOvenDone, &cScene51::OvenDone),
    // The oven.
    On(EV_CLOSE_CLOSEUP, &cScene51::CloseUpClosed),
    On(EV_SCENE_51_OPEN_OVEN, &cScene51::OpenOven),
    On(EV_SCENE_51_TURN_GAS, &cScene51::TurnGas),
    On(EV_SCENE_51_OVEN_HANDLE, &cScene51::PressIgniter),
    On(EV_SCENE_51_IGNITER_SPARKS, &cScene51::StartSparks),
    On(EV_SCENE_51_HANDLE_DONE, &cScene51::IgniterDone),
    Reveal(EV_SCENE_51_HANDLE_BACK, kOven, CMP_IGNITER, SPARKLE_IGNITER),
    On(EV_SCENE_51_BURNER_LIT, &cScene51::BurnerLit),
    On(EV_SCENE_51_CAN_CLICK, &cScene51::CanClicked),
    Reveal(EV_SCENE_51_KEY_READY, kOven, CMP_KEY, SPARKLE_KEY),
    On(EV_SCENE_51_TAKE_KEY, &cScene51::TakeKey),
    On(EV_SCENE_51_FIRE_SPOT, &cScene51::FlameTakesMark),
    Reveal(EV_SCENE_51_HOT_MARK_READY, kOven, CMP_HOT_MARK, SPARKLE_HOT_MARK),
    On(EV_SCENE_51_TAKE_HOT_MARK, &cScene51::TakeHotMark),
    OnStep(kStepBurnerRestored, &cScene51::BurnerRestored),
    OnStep(kStepBurnerOut, &cScene51::BurnerOut),
    OnStep(kStepCanOpened, &cScene51::CanOpenedAtOnce),
    OnStep(kStepEmptyCan, &cScene51::EmptyCan),
    OnStep(kStepClosedCan, &cScene51::ClosedCan),
    OnStep(kStepHandleShown, &cScene51::HandleShown),
    OnStep(kStepHandleTurned, &cScene51::HandleTurnedAtOnce),
    OnStep(kStepMarkGlows, &cScene51::MarkGlows),
    // The door.
    On(EV_SCENE_51_OPEN_DOOR, &cScene51::OpenDoor),
    On(EV_SCENE_51_DOOR_LOOK, &cScene51::LookAtIce),
    On(EV_SCENE_51_MARK_SLOT, &cScene51::MarkSlot),
    On(EV_SCENE_51_ICE_MELTED, &cScene51::IceMelted),
    On(EV_SCENE_51_SHOW_MECHANISM, &cScene51::ShowMechanism),
    On(EV_SCENE_51_WHEEL_READY, &cScene51::WheelReady),
    On(EV_SCENE_51_TURN_WHEEL, &cScene51::TurnWheel),
    On(EV_SCENE_51_DOOR_OPENED, &cScene51::DoorOpened),
};

// The entrance gets only its host scene here; BuildMenus replaces it with the full values. The
// hints can be added this early because their conditions are lambdas that read the record when
// asked, not now. They hold `this`, so they are tied to this very object.
cScene51::cScene51() : cSceneCartridge(kValues, kHandlers), entrance(cEntranceSparkleValues{.hostScene = 51}) {
  AddHints();
}

// ---------------------------------------------------------------- Load

cAnimatedWindowUV2* cScene51::Strip(int index) { return BuildAtlasStrip(kStrips[index], Tex(kStrips[index].picture)); }

void cScene51::BuildMenus() {
  // Must come before BuildRoom, which creates the sparkles from these values.
  entrance = cEntranceSparkles(KitchenEntrance());
  BuildRoom();
  BuildOven();
  BuildDoor();
}

void cScene51::BuildRoom() {
  Build(kRoomA);
  Strip(kFire);
  Build(kRoomB);
  Strip(kPanel);
  Build(kRoomC);
  // Created here but started by RestoreFridge or FridgeOpens, once there is an open fridge to
  // mark.
  entrance.CreateEntranceSparkles(kRoom, kEntrance);
  Build(kRoomD);
}

void cScene51::BuildOven() {
  Build(kOvenA);
  Strip(kIgniter);
  Build(kOvenB);
  Strip(kCanOpens);
  Build(kOvenC);
  Strip(kCanOpensLit);
  Build(kOvenD);
  Strip(kOvenFire);
  Build(kOvenE);
  // The slot row has no disabled flag, so the spot is switched off here, after kOvenE has created
  // it. kBurnerLit enables it again when the burner's bit is set.
  Component(kOven, CMP_FLAME_SPOT)->SetEnabled(false);
  if (cGUIMenu* oven = Gui() ? Gui()->GetMenu(kOven) : nullptr) oven->SetGroupVisible(kLit, false);
}

void cScene51::BuildDoor() {
  Build(kDoorA);
  Strip(kMechanism);
  Strip(kWheel);
  Build(kDoorB);
  // The size repeats that of the background picture in kDoorA, 525 by 496, and the two have to
  // change together.
  FrameCloseUp(kDoor, 525, 496);
}

// ---------------------------------------------------------------- Activate

void cScene51::ResetVisitState() {
  // These two flags last one visit, unlike BIT_BURNER_LIT in the record, from which the rules
  // restore a burning burner.
  ovenOpen = false;
  burnerLit = false;
}

// RadioCheck reads the bits when the event arrives, so what happens during the delay still counts.
void cScene51::ActivateScene() { Post(EV_SCENE_51_RADIO_CHECK).Desc(0).After(kRadioAfter); }

bool cScene51::PuzzleSolved() { return Bit(shared::kColourBlocksSolved); }

bool cScene51::HiddenObjectsPassed() {
  return ScenePassed(RECORD_HIDDEN_OBJECTS);
}

void cScene51::PanelStandsOpen() {
  if (cAnimatedWindowUV2* panel = GridFlipbook(kRoom, CMP_FRIDGE_PANEL)) {
    // With a duration of zero the restart runs straight to the last frame, so the panel stands
    // open without the half second of movement that a click shows. The duration has to be set
    // before the restart.
    panel->SetDuration(0.0f);
    panel->Restart();
  }
  // From now on a click leads behind the panel, so the cursor changes as it does in FridgeClicked.
  Component(kRoom, CMP_FRIDGE_SPOT)->SetHoverEvent(EV_CURSOR_ZOOM);
}

void cScene51::OvenDone() { Record()->ClearMapMinigame(0); }

// Once the colour blocks are solved: a fridge of a passed hidden-object
// scene is inert; otherwise it covers the whole fridge and opens at once, or
// a second after the first entry since the blocks were solved.
void cScene51::RestoreFridge() {
  // Returning here leaves the fridge spot disabled, as kFridge has just set it, which is what
  // makes the fridge inert.
  if (HiddenObjectsPassed()) {
    entrance.StopEntranceSparkles(kRoom);
    Component(kRoom, CMP_FRIDGE_DOOR)->SetVisible(true);
    return;
  }
  // Done before the open check, so that the enlarged spot is also in place when FridgeOpens
  // enables it a second later.
  Component(kRoom, CMP_FRIDGE_SPOT)->SetClipRect(kWholeFridge, false);
  // The spot stays disabled while the opening is pending, so a click cannot enter the fridge
  // before its door is seen to open.
  if (!Bit(BIT_FRIDGE_OPEN)) {
    Post(EV_SCENE_51_FRIDGE_OPENS).After(kFridgeOpensAfter);
    return;
  }
  // An opening from an earlier visit is not repeated: the door appears without fade or sound.
  Component(kRoom, CMP_FRIDGE_DOOR)->SetVisible(true);
  entrance.StartEntranceSparkles(kRoom);
  Component(kRoom, CMP_FRIDGE_SPOT)->SetEnabled(true);
}

// ---------------------------------------------------------------- OnEvent

void cScene51::RadioCheck() {
  // Checked on each activation, so BIT_RADIO_PLAYED is what keeps the line from being played
  // again.
  if (Bit(BIT_FRIDGE_PANEL_OPEN) && PuzzleSolved()) PlayRadioLineOnce(BIT_RADIO_PLAYED, RADIO_LINE);
}

// The first click opens the panel and never leaves the kitchen; later ones
// go behind it: to the colour blocks, and once they are solved to the
// hidden objects.
void cScene51::FridgeClicked() {
  // With the panel open and the blocks unsolved this goes to scene 70, with the blocks solved to
  // scene 67.
  if (Bit(BIT_FRIDGE_PANEL_OPEN)) {
    Post(PuzzleSolved() ? EV_GOTO_SCENE_67 : EV_GOTO_SCENE_70);
    return;
  }
  // The bit is set before the panel moves, so a second click during the half second of animation
  // already goes through to the puzzle.
  SetOwnBitWithSound(BIT_FRIDGE_PANEL_OPEN, SND_FRIDGE_PANEL);
  if (cAnimatedWindowUV2* panel = GridFlipbook(kRoom, CMP_FRIDGE_PANEL)) panel->Restart();
  Component(kRoom, CMP_FRIDGE_SPOT)->SetHoverEvent(EV_CURSOR_ZOOM);
  Record()->SetMapPuzzle(0);
}

void cScene51::FridgeOpens() {
  // Set when the door opens and not when the event is posted, so until then a new entry finds the
  // bit clear and RestoreFridge posts the opening again.
  SetOwnBit(BIT_FRIDGE_OPEN);
  RestartSound(SND_FRIDGE_DOOR);
  iGUIComponent* door = Component(kRoom, CMP_FRIDGE_DOOR);
  // Alpha goes to 0 before the door becomes visible, otherwise it could flash at full strength
  // ahead of the fade.
  door->SetAlpha(0.0f)->SetVisible(true);
  if (cGUITransform* fade = door->GetTransform()) fade->Fade(0.0f, 1.0f, kFridgeFade, -1);
  entrance.StartEntranceSparkles(kRoom);
  // Ends the block that kFridge put on the spot; from here a click leads to the hidden objects.
  Component(kRoom, CMP_FRIDGE_SPOT)->SetEnabled(true);
}

// ---------------------------------------------------------------- hints

void cScene51::AddHints() {
  // The lambdas below copy this one, because the local is gone when AddHints returns while the
  // hints are used later.
  auto found = [this](int item) { return Found(item); };
  // The fridge until the hidden objects behind it are passed.
  hints.Add([this] { return !PuzzleSolved(); }, kRoom, Vec2(-0.6052f, -0.0098f));
  hints.Add([this] { return Bit(BIT_FRIDGE_OPEN) && !HiddenObjectsPassed(); }, kRoom, Vec2(-0.6007f, -0.1165f));
  // Bridges the time between solving the blocks and the opening of the fridge, when the first hint
  // has ended and the second does not yet hold.
  hints.Add([this] { return !Bit(BIT_FRIDGE_OPEN) && Bit(BIT_FRIDGE_PANEL_OPEN); }, kRoom, Vec2(-0.5992f, -0.0128f));
  // The oven: the can, the gas handle, then the burner and the mark.
  hints.AddCloseUp([found] { return found(ITEM_BOTTLE_OPENER) && !found(ITEM_CABINET_KEY); }, kRoom,
                   Vec2(-0.0098f, -0.0759f), kOven, Vec2(0.2353f, 0.1255f));
  // A close-up hint has two points, one in the room that leads to the oven and one inside it. Here
  // the inner point is that of the socket's sparkle, so moving the socket means changing both.
  hints.AddCloseUp([this, found] { return found(ITEM_GAS_HANDLE) && !Bit(BIT_GAS_HANDLE_FITTED); }, kRoom,
                   Vec2(-0.1782f, -0.0413f), kOven, Vec2(-0.3255f, 0.3571f));
  auto markDue = [found] {
    return found(ITEM_GAS_HANDLE) && !found(ITEM_HOT_STEEL_MARK) && found(ITEM_STEEL_MARK);
  };
  hints.Add(markDue, kRoom, Vec2(-0.1331f, -0.0759f), eHintKind::Free);
  // This and the next two divide the work on the mark by two bits: gas off points at the handle,
  // gas on with the burner out at the igniter, and both on at the flame. For a given record at
  // most one of them holds.
  hints.Add([this, markDue] { return markDue() && !Bit(BIT_GAS_ON); }, kOven, Vec2(-0.3315f, 0.3601f),
            eHintKind::Free);
  hints.Add([this, markDue] { return markDue() && Bit(BIT_GAS_ON) && !Bit(BIT_BURNER_LIT); }, kOven,
            Vec2(-0.0564f, -0.0639f), eHintKind::Free);
  hints.Add([this, markDue] { return markDue() && Bit(BIT_GAS_ON) && Bit(BIT_BURNER_LIT); }, kOven,
            Vec2(-0.0444f, 0.0774f));
  // The door.
  auto doorDue = [this, found] { return found(ITEM_HOT_STEEL_MARK) && !Bit(BIT_DOOR_OPEN); };
  hints.Add(doorDue, kRoom, Vec2(0.6999f, -0.0624f), eHintKind::Free);
  // Found must still answer true for the hot mark after it has been used on the door, because this
  // hint for the wheel depends on it.
  hints.Add([this, doorDue] { return doorDue() && Bit(BIT_ICE_MELTED); }, kDoor, Vec2(-0.088f, -0.0594f),
            eHintKind::Free);
  // The counterpart for a door still under ice: it points at the mark's slot, and the melted bit
  // switches from this hint to the one for the wheel.
  hints.Add([this, doorDue] { return doorDue() && !Bit(BIT_ICE_MELTED); }, kDoor, Vec2(0.2383f, -0.0444f),
            eHintKind::Free);
}

REGISTER_CARTRIDGE(cScene51, cScene51::CART_SCENE_51)
