/*
 * Describes a room with fires, water and chains, a close-up of a jaw and a close-up of a puzzle of
 * lights, all as compile-time rows. The room is split into several tables with single strip rows
 * between them, so that the animations fall at the right depth; the pieces have to be built in the
 * order they stand in. Effects reach their pictures by id, and a picture has to be declared under
 * the id its effect names. Small ids repeat from menu to menu, so a reference across menus also
 * names the menu. Things won later start hidden or disabled.
 */
#pragma once

// The tables of location 91: its files and the rows of its three menus, in
// drawing order.
#include "game/scenes/bonus_second/Scene91Ids.h"
#include "game/scenes/common/SceneAtlasStrips.h"
#include "game/scenes/common/cSceneValues.h"
#include "game/state/CursorEvents.h"

namespace scene91rows {

using namespace scene91;

// Four tables and four strips fill this menu, and the end of kJawB adds to it as well. Only kRoomA
// opens it with a cMenuRow; the later tables return to it with a cInMenuRow, and the strips name
// it in their own menu field.
inline constexpr int kRoom = MENU_SCENE_91;
// In this close-up the deactivator part and the box shim lie beneath the jaw pictures and start
// disabled, with sparkles that are not posted at once. Both jaw pictures start hidden, so at first
// the skull strip is what shows. The lamp-light picture, id 11, flickers along with the room's
// fire through kLightsD.
inline constexpr int kJaw = MENU_SCENE_91_JAW_ZOOM;
// The puzzle is a grid of 4 columns and 8 rows. Ids 50 to 73 are the dark lights of the border and
// cannot be clicked. The inner upright lights are 74 + 3 * row + column, so row 3, column 2 gives
// 85; the inner level lights are 98 + 4 * row + column, so row 6, column 3 gives 125. That makes
// 24 and 28 lights, all hidden at first. Each one's click spot has the picture's id plus 1000, as
// 1085 for 85, and all the spots send the same event, so the id is what tells them apart.
inline constexpr int kPuzzle = MENU_SCENE_91_PUZZLE;

// Only SND_JAWBONE is also named by a row below, as the sound of the jaw's slot. The other six are
// not tied to any row, so a change to the tables alone will not show where they are played. Each
// entry gives just the sound's id and leaves the other fields at their defaults.
inline constexpr cSceneSound kSounds[] = {{SND_OPENING}, {SND_DROP},     {SND_JAWBONE}, {SND_RESET},
                                          {SND_LIGHT_ON}, {SND_HAPPY},   {SND_SOLVED}};

// The rows below name their pictures by these file names, so a name has to be spelled the same in
// both places; hapyFace.png is written that way here and in the puzzle. The five entries with an
// xml beside the picture are the ones the strip rows play: both mines, the skull, the gates and
// the fire. One entry serves many rows: puzzLightVertical.png is drawn by 24 lights. The smoke is
// not listed, since its emitters give a full path under data/ui.
inline constexpr cScenePicture kPictures[] = {
    {L"back0.jpg"}, {L"box_shim_big.png"}, {L"projector_lamp_big.png"}, {L"deactivator.png"},
    {L"deactivatorInv.png"}, {L"back1.jpg"}, {L"circle0.png"}, {L"circle1.png"}, {L"circle2.png"}, {L"drop.png"},
    {L"hall.png"}, {L"blink.png"}, {L"dim.png"}, {L"mineAnim0.png", L"mineAnim0.xml"},
    {L"mineAnim1.png", L"mineAnim1.xml"}, {L"inscription.png"}, {L"chain.png"}, {L"lamp0.png"}, {L"lamp1.png"},
    {L"lamp2.png"}, {L"skullUpper.png"}, {L"skullUpperClosed.png"}, {L"lower_jaw.png"}, {L"chain0.png"},
    {L"chain1.png"}, {L"chain2.png"}, {L"puzzle_opened.png"}, {L"light_bulb_small.png"}, {L"fog.png"},
    {L"radioGreenLight.png"}, {L"p_back.jpg"}, {L"p_light.png"}, {L"jawOpened.png"}, {L"jawClosed.png"},
    {L"skullAnim.png", L"skullAnim.xml"}, {L"puzz_back0.jpg"}, {L"puzz_back1.jpg"}, {L"reset.png"},
    {L"resetOver.png"}, {L"resetClick.png"}, {L"puzz_face.png"}, {L"puzz_faceLight.png"},
    {L"puzzLightVertical.png"}, {L"puzzLightHorizontal.png"}, {L"puzzLightVerticalDark.png"},
    {L"puzzLightHorizontalDark.png"}, {L"hapyFace.png"}, {L"sadFace.png"}, {L"puzz_bottom.png"},
    {L"puzz_lightBulb.png"}, {L"gatesAnim.png", L"gatesAnim.xml"}, {L"fireAnim.png", L"fireAnim.xml"},
    {L"overDrop.png"}, {L"water.png"}, {L"bubble.png"}, {L"box_shim.png"}, {L"fireGlow0.png"}, {L"fireGlow1.png"},
};

// ---------------------------------------------------------------- the room

inline constexpr cColour kSmoke{50.0f, 40.0f, 39.0f};
// The lowest layer of the room. The wave row repeats the id of the water mesh, so it must follow
// it. Its sideways and upright waves run at rates 2 and 3 and the upright one starts a quarter
// turn ahead (1.5707964 is half of pi), so the surface does not slide as one piece. The drop and
// the three rings share x 0.4473, which puts the rings straight below the drop; moving one means
// moving all. Picture 1015 comes after the drop and covers it where it starts. The smoke here
// drifts downward, its upright speeds being -0.03 to -0.05.
inline constexpr cBuildRow kRoomA[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 10, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 11, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cMeshRow{.id = CMP_WATER, .picture = L"water.png", .grid = 16, .at = At(0.2699f, -0.4428f), .flags = kLinear},
    cMeshWaveRow{.id = CMP_WATER, .x = {.amplitude = 0.001f, .rate = 2.0f, .perColumn = 1.1f, .rowPower = 0.0f},
                 .y = {.amplitude = 0.001f, .rate = 3.0f, .perRow = 1.1f, .phase = 1.5707964f, .rowPower = 0.1f}},
    cPictureRow{.id = 12, .picture = L"circle0.png", .at = CentreAt(0.4473f, -0.4834f), .size = Scaled(0.5f),
                .flags = kLinear, .alpha = 0.0f},
    cPictureRow{.id = 13, .picture = L"circle1.png", .at = CentreAt(0.4473f, -0.4834f), .size = Scaled(0.5f),
                .flags = kLinear, .alpha = 0.0f},
    cPictureRow{.id = 14, .picture = L"circle2.png", .at = CentreAt(0.4473f, -0.4834f), .size = Scaled(0.5f),
                .flags = kLinear, .alpha = 0.0f},
    cPictureRow{.id = CMP_DROP, .picture = L"drop.png", .at = CentreAt(0.4473f, 0.3345f), .size = Scaled(0.5f),
                .flags = kLinear},
    cPictureRow{.id = 1015, .picture = L"overDrop.png", .at = CentreAt(0.4473f, 0.3375f)},
    cPictureRow{.id = 16, .picture = L"hall.png", .at = At(-0.2939f, 0.2744f), .flags = kAdditive},
    cPictureRow{.id = 17, .picture = L"blink.png", .at = At(-0.0368f, -0.1737f), .flags = kAdditive},
    cPictureRow{.id = 18, .picture = L"dim.png", .at = CentreAt(0.1225f, -0.1346f), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cEmitterRow{.id = CMP_SMOKE_1, .picture = L"data/ui/smoke32.dds", .life = {1.0f, 2.0f}, .startSize = {0.04f, 0.05f},
                .endSize = {0.1f, 0.2f}, .speedMin = {-0.004f, -0.03f}, .speedMax = {0.004f, -0.05f},
                .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f, .rate = 15, .burst = 30, .colour = kSmoke, .alpha = 0.5f,
                .points = {L"emitter.txt", L"emitter0"}},
};
// Stands outside the tables, so it has to name its menu itself. It plays mineAnim0.png although
// its id is CMP_MINE_2; the numbers of the files and of the ids run opposite ways. It starts both
// hidden and waiting, so it has to be shown as well as started.
inline constexpr cStripRow kMine2{.menu = kRoom, .id = CMP_MINE_2, .picture = L"mineAnim0.png",
                                  .at = At(-0.3165f, 0.3992f), .duration = 1.0f, .hidden = true, .waiting = true};
// Unlike kMine2 this one is visible from the start and only waits to be played, so its resting
// frame is part of the room's first picture. It takes 0.75 seconds against the other's 1, and
// anything timed to follow one mine cannot use the other's length.
inline constexpr cStripRow kMine1{.menu = kRoom, .id = CMP_MINE_1, .picture = L"mineAnim1.png",
                                  .at = At(-0.5255f, 0.0504f), .duration = 0.75f, .waiting = true};
// Continues the room above the two mines. The cInMenuRow is needed because the strips in between
// are not part of any table. The smoke takes its points from the second section of the same
// emitter.txt and rises, with upright speeds of 0.01 to 0.03, where the smoke of kRoomA sinks; its
// bursts are smaller too, 20 against 30. CMP_CHAIN is a different picture from CMP_SWAYING_CHAIN
// in kRoomD.
inline constexpr cBuildRow kRoomB[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_INSCRIPTION, .picture = L"inscription.png", .at = At(-0.106f, 0.4804f)},
    cEmitterRow{.id = CMP_SMOKE_2, .picture = L"data/ui/smoke32.dds", .life = {1.0f, 2.0f}, .startSize = {0.04f, 0.05f},
                .endSize = {0.1f, 0.2f}, .speedMin = {-0.004f, 0.01f}, .speedMax = {0.004f, 0.03f},
                .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f, .rate = 15, .burst = 20, .colour = kSmoke, .alpha = 0.5f,
                .points = {L"emitter.txt", L"emitter1"}},
    cPictureRow{.id = CMP_CHAIN, .picture = L"chain.png", .at = At(0.091f, 0.3796f), .flags = kLinear},
};
// Loops from the moment it is built, with no event needed to start it. Its glow is picture 1023 in
// kRoomC, declared after it so that the added light falls on the flames.
inline constexpr cStripRow kFire{.menu = kRoom, .id = 23, .picture = L"fireAnim.png", .at = At(-0.6067f, 0.4007f),
                                 .duration = 1.75f, .loop = true, .playing = true};
// Plays the same picture as kFire but takes 1.8 seconds instead of 1.75, so the two fires slip
// apart by 0.05 seconds a loop. They meet again only after 63 seconds, which is 36 loops of one
// and 35 of the other; equal lengths would make them burn in step. It alone is put in the group
// FIRE_LAYER, so whatever is done to that group leaves kFire untouched.
inline constexpr cStripRow kFireFar{.menu = kRoom, .id = 24, .picture = L"fireAnim.png", .at = At(-0.1706f, 0.4172f),
                                    .duration = 1.8f, .loop = true, .group = FIRE_LAYER, .playing = true};
// The lights that follow the first flicker: hall, blink, dim and the glow of kFire in the room,
// then one picture in each close-up. The last two have to name their menu, because id 11 in the
// room is the right half of the backdrop, and without kJaw the flicker would fall on that. Driving
// them from one row keeps the close-ups in step with the room behind them.
inline constexpr cLightTarget kLightsD[] = {{16}, {17}, {18}, {1023}, {11, 1.0f, kJaw}, {CMP_PLATE_LIGHT, 1.0f, kPuzzle}};
// Picture 25 is the lamp drawn from lamp0.png. It has a list of its own so that it can run at its
// own speed, 1.1, the fastest of the four.
inline constexpr cLightTarget kLightsA[] = {{25}};
// Picture 26 is drawn from lamp1.png and runs at speed 0.9. Ids 25 and 26 are used again in the
// puzzle for faces, so these lists rely on being taken as ids of the room.
inline constexpr cLightTarget kLightsB[] = {{26}};
// Picture 27 and the glow 1024 beside kFireFar share one flicker at speed 0.8, so the lamp and the
// far fire brighten and dim together. Put in separate lists they would need the same speed to stay
// matched.
inline constexpr cLightTarget kLightsC[] = {{27}, {1024}};
// The four flickers run at their own speeds: the formula's rates scaled.
constexpr cLampFlicker Flicker(float speed) {
  // All six rates are multiplied by the same factor, so the shape of the flicker stays and only
  // its pace changes: 0.8 gives 20, 8, 4, 1.2, 0.8 and 0.8. A speed of 0 would set every rate to
  // 0. The function is constexpr because kRoomD, itself constexpr, calls it in its flicker rows.
  return {.base = 0.0f, .rates = {25 * speed, 10 * speed, 5 * speed, 1.5f * speed, speed, speed}};
}
// Holds just the glow of the near fire. It follows both fire strips, so the light is added on top
// of them, and it comes before kRoomD, whose flicker row reaches it through kLightsD by the id
// 1023.
inline constexpr cBuildRow kRoomC[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = 1023, .picture = L"fireGlow0.png", .at = CentreAt(-0.5586f, 0.2624f), .flags = kAdditive},
};
// The top of the room. The closed skull is shown while the open skull, the loose jaw, the opened
// door, the small lamp and the radio's light wait hidden, so each change of state is a swap of
// ready pictures. The fog comes after the skull and the door and lies over them. The swing and
// flicker rows stand last because they name pictures by id: 32 and 33 for the chains, 25 to 27 and
// 1024 for the lamps. Each chain turns between 0.03 and -0.03 about its own pivot, so a chain that
// is moved needs its pivot moved by the same amount.
inline constexpr cBuildRow kRoomD[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = 1024, .picture = L"fireGlow1.png", .at = CentreAt(-0.106f, 0.2383f), .flags = kAdditive},
    cPictureRow{.id = 25, .picture = L"lamp0.png", .at = CentreAt(0.5811f, 0.115f), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = 26, .picture = L"lamp1.png", .at = At(-0.7194f, -0.0985f), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = 27, .picture = L"lamp2.png", .at = CentreAt(-0.2624f, 0.1842f), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_SKULL_OPEN, .picture = L"skullUpper.png", .at = At(-0.2458f, 0.1255f), .flags = kHidden},
    cPictureRow{.id = CMP_SKULL_CLOSED, .picture = L"skullUpperClosed.png", .at = At(-0.2428f, 0.0849f)},
    cPictureRow{.id = CMP_ROOM_JAW, .picture = L"lower_jaw.png", .at = At(-0.2398f, 0.0323f), .flags = kHidden},
    cPictureRow{.id = CMP_SWAYING_CHAIN, .picture = L"chain0.png", .at = At(0.0669f, 0.5616f), .flags = kLinear},
    cPictureRow{.id = 32, .picture = L"chain1.png", .at = At(-0.0729f, 0.5345f), .flags = kLinear},
    cPictureRow{.id = 33, .picture = L"chain2.png", .at = At(-0.5225f, 0.5059f), .flags = kLinear},
    cPictureRow{.id = CMP_DOOR_OPEN, .picture = L"puzzle_opened.png", .at = At(0.1481f, 0.2548f), .flags = kHidden},
    cPictureRow{.id = CMP_SMALL_LAMP, .picture = L"light_bulb_small.png", .at = At(0.3165f, 0.0173f),
                .flags = kHidden},
    cPictureRow{.id = 36, .picture = L"fog.png", .at = At(-0.7706f, -0.1902f), .size = Scaled(2.0f), .flags = kLinear},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(0.4864f, 0.1977f),
                .flags = kHidden | kAdditive},
    cHotspotRow{.id = CMP_SKULL_SPOT, .hit = {-0.312f, 0.1496f, -0.0804f, -0.109f}, .click = EV_SCENE_91_OPEN_JAW_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_SKULL, .target = CMP_SKULL_SPOT, .at = {-0.1857f, 0.0218f}},
    cSwingRow{.id = 33, .pivot = {-0.4984f, 0.4428f}, .from = 0.03f, .to = -0.03f, .ease = 102},
    cSwingRow{.id = 32, .pivot = {-0.0489f, 0.4759f}, .from = 0.03f, .to = -0.03f, .ease = 101},
    cFlickerRow{.lights = kLightsD, .lamp = Flicker(1.0f)},
    cFlickerRow{.lights = kLightsA, .lamp = Flicker(1.1f)},
    cFlickerRow{.lights = kLightsB, .lamp = Flicker(0.9f)},
    cFlickerRow{.lights = kLightsC, .lamp = Flicker(0.8f)},
};

// ---------------------------------------------------------------- the jaw close-up

inline constexpr cBuildRow kJawA[] = {
    cMenuRow{kJaw},
    cPictureRow{.id = 10, .picture = L"p_back.jpg", .at = OnPixel(512, 320)},
    cPictureRow{.id = 11, .picture = L"p_light.png", .at = OnPixel(512, 320), .flags = kAdditive},
    cPictureRow{.id = CMP_PART, .picture = L"deactivator.png", .at = At(-0.1165f, 0.2413f),
                .flags = kLinear | kPixelHit | kDisabled, .click = EV_SCENE_91_TAKE_DEACTIVATOR_PART,
                .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_PART, .target = CMP_PART, .at = {-0.0293f, 0.2143f}, .postNow = false, .alpha = 0.95f},
    cPictureRow{.id = CMP_SHIM, .picture = L"box_shim.png", .at = At(-0.0128f, 0.2819f),
                .flags = kLinear | kPixelHit | kDisabled, .click = EV_SCENE_91_TAKE_BOX_SHIM, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_SHIM, .target = CMP_SHIM, .at = {0.0338f, 0.2308f}, .postNow = false, .alpha = 0.95f},
    cPictureRow{.id = CMP_JAW_OPENED, .picture = L"jawOpened.png", .at = At(-0.1165f, 0.0624f), .flags = kHidden},
    cPictureRow{.id = CMP_JAW_CLOSED, .picture = L"jawClosed.png", .at = At(-0.1165f, 0.0624f), .flags = kHidden},
};
// Two runs that meet at 4, declared ahead of the strip that refers to them. Standing at namespace
// scope they last as long as the program, so the row can refer to them without owning a copy.
inline constexpr cRun kSkullRuns[] = {{0, 4}, {4, 4}};
// Comes between kJawA and kJawB, so the skull is drawn over the part, the shim and both jaw
// pictures, and beneath the frame. It names kJaw itself, being outside the tables. It sets neither
// hidden nor waiting nor playing, unlike the mines and the fires, and so relies on the row's
// defaults for its start. With reverse set, a change to kSkullRuns has to be checked in both
// directions.
inline constexpr cStripRow kSkull{.menu = kJaw, .id = CMP_SKULL_ANIM, .picture = L"skullAnim.png",
                                  .at = At(-0.2233f, 0.5059f), .duration = 0.5f, .runs = kSkullRuns, .reverse = true};
// The centre, 512 by 320, is the same point the close-up's two backdrops are placed on; if one
// moves, the other must follow or the frame will sit askew. The frame's own parts are numbered
// from 512, and the corner ornaments asked for are the top left and the bottom right.
inline constexpr cFrameLook kJawFrame{.firstComponentId = 512, .centerX = 512, .centerY = 320, .decorTopLeft = true,
                                      .decorBottomRight = true};
// Lays the jaw's slot over the finished close-up and then the frame around it, 520 by 520 about
// (512, 320), so from 252 to 772 across and from 60 to 580 down. The slot takes the jawbone and
// records it in BIT_SKULL_OPEN. The second cInMenuRow turns back to the room for the spot that
// opens the puzzle; left out, that spot would end up inside the jaw's close-up. The spot is
// enabled from the start and, unlike the skull's, sets no channel for a held item.
inline constexpr cBuildRow kJawB[] = {
    cInMenuRow{kJaw},
    cSlotRow{.id = CMP_JAW_SOCKET, .hit = {-0.2248f, 0.1481f, 0.2022f, -0.1631f}, .click = EV_SCENE_91_USE_JAWBONE,
             .item = ITEM_JAWBONE, .hint = L"hint0", .sound = SND_JAWBONE, .bit = BIT_SKULL_OPEN},
    cSparkleRow{.window = SPARKLE_SOCKET, .target = CMP_JAW_SOCKET, .at = {0.0068f, -0.0323f}, .alpha = 0.95f},
    cFrameRow{.width = 520, .height = 520, .look = &kJawFrame},
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_PUZZLE_SPOT, .hit = {0.2323f, 0.2368f, 0.4774f, -0.1391f}, .click = EV_SCENE_91_OPEN_PUZZLE,
                .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = SPARKLE_PUZZLE, .target = CMP_PUZZLE_SPOT, .at = {0.3405f, 0.0338f}, .alpha = 0.95f},
};

// ---------------------------------------------------------------- the puzzle close-up

inline constexpr cBuildRow kPuzzleA[] = {
    cMenuRow{kPuzzle},
    cPictureRow{.id = 10, .picture = L"puzz_back0.jpg", .at = OnPixel(512, 286), .size = Pixels(402, 512)},
    cPictureRow{.id = 11, .picture = L"puzz_back1.jpg", .at = OnPixel(512, 606), .size = Pixels(402, 128)},
    cButtonRow{.id = CMP_RESET, .normal = L"reset.png", .hovered = L"resetOver.png", .pressed = L"resetClick.png",
               .at = At(-0.0955f, -0.3451f), .click = EV_SCENE_91_RESET_PUZZLE, .hover = EV_CURSOR_FINGER},
    cPictureRow{.id = CMP_PLATE, .picture = L"puzz_face.png", .at = At(-0.0985f, 0.4969f)},
    cPictureRow{.id = CMP_PLATE_LIGHT, .picture = L"puzz_faceLight.png", .at = At(-0.0985f, 0.4969f),
                .flags = kAdditive},
    cEmitterRow{.id = CMP_BUBBLES, .picture = L"bubble.png", .area = {0.001f, 0.001f}, .centre = {0.0173f, 0.3766f},
                .life = {4.5f, 6.0f}, .startSize = {0.003f, 0.005f}, .endSize = {0.01f, 0.015f},
                .speedMin = {-0.003f, 0.008f}, .speedMax = {0.003f, 0.01f}, .fade = {0.002f, 0.06f},
                .burstPeriod = 1.0f, .rate = 3, .maxParticles = 512, .flags = kNormalBlend | kLinear, .start = true},
    cPictureRow{.id = 50, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(-0.1541f, 0.2714f)},
    cPictureRow{.id = 51, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(0.1511f, 0.2714f)},
    cPictureRow{.id = 52, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(-0.1541f, 0.1947f)},
    cPictureRow{.id = 53, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(0.1511f, 0.1947f)},
    cPictureRow{.id = 54, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(-0.1541f, 0.1180f)},
    cPictureRow{.id = 55, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(0.1511f, 0.1180f)},
    cPictureRow{.id = 56, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(-0.1541f, 0.0413f)},
    cPictureRow{.id = 57, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(0.1511f, 0.0413f)},
    cPictureRow{.id = 58, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(-0.1541f, -0.0354f)},
    cPictureRow{.id = 59, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(0.1511f, -0.0354f)},
    cPictureRow{.id = 60, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(-0.1541f, -0.1121f)},
    cPictureRow{.id = 61, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(0.1511f, -0.1121f)},
    cPictureRow{.id = 62, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(-0.1541f, -0.1888f)},
    cPictureRow{.id = 63, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(0.1511f, -0.1888f)},
    cPictureRow{.id = 64, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(-0.1541f, -0.2655f)},
    cPictureRow{.id = 65, .picture = L"puzzLightVerticalDark.png", .at = CentreAt(0.1511f, -0.2655f)},
    cPictureRow{.id = 66, .picture = L"puzzLightHorizontalDark.png", .at = At(-0.1661f, 0.3225f)},
    cPictureRow{.id = 67, .picture = L"puzzLightHorizontalDark.png", .at = At(-0.0898f, 0.3225f)},
    cPictureRow{.id = 68, .picture = L"puzzLightHorizontalDark.png", .at = At(-0.0135f, 0.3225f)},
    cPictureRow{.id = 69, .picture = L"puzzLightHorizontalDark.png", .at = At(0.0628f, 0.3225f)},
    cPictureRow{.id = 70, .picture = L"puzzLightHorizontalDark.png", .at = At(-0.1661f, -0.2919f)},
    cPictureRow{.id = 71, .picture = L"puzzLightHorizontalDark.png", .at = At(-0.0898f, -0.2919f)},
    cPictureRow{.id = 72, .picture = L"puzzLightHorizontalDark.png", .at = At(-0.0135f, -0.2919f)},
    cPictureRow{.id = 73, .picture = L"puzzLightHorizontalDark.png", .at = At(0.0628f, -0.2919f)},
    cPictureRow{.id = 74, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0778f, 0.2714f), .flags = kHidden},
    cHotspotRow{.id = 1074, .hit = {-0.0903f, 0.2909f, -0.0653f, 0.2459f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 75, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0015f, 0.2714f), .flags = kHidden},
    cHotspotRow{.id = 1075, .hit = {-0.0140f, 0.2909f, 0.0110f, 0.2459f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 76, .picture = L"puzzLightVertical.png", .at = CentreAt(0.0748f, 0.2714f), .flags = kHidden},
    cHotspotRow{.id = 1076, .hit = {0.0623f, 0.2909f, 0.0873f, 0.2459f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 77, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0778f, 0.1947f), .flags = kHidden},
    cHotspotRow{.id = 1077, .hit = {-0.0903f, 0.2142f, -0.0653f, 0.1692f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 78, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0015f, 0.1947f), .flags = kHidden},
    cHotspotRow{.id = 1078, .hit = {-0.0140f, 0.2142f, 0.0110f, 0.1692f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 79, .picture = L"puzzLightVertical.png", .at = CentreAt(0.0748f, 0.1947f), .flags = kHidden},
    cHotspotRow{.id = 1079, .hit = {0.0623f, 0.2142f, 0.0873f, 0.1692f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 80, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0778f, 0.1180f), .flags = kHidden},
    cHotspotRow{.id = 1080, .hit = {-0.0903f, 0.1375f, -0.0653f, 0.0925f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 81, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0015f, 0.1180f), .flags = kHidden},
    cHotspotRow{.id = 1081, .hit = {-0.0140f, 0.1375f, 0.0110f, 0.0925f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 82, .picture = L"puzzLightVertical.png", .at = CentreAt(0.0748f, 0.1180f), .flags = kHidden},
    cHotspotRow{.id = 1082, .hit = {0.0623f, 0.1375f, 0.0873f, 0.0925f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 83, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0778f, 0.0413f), .flags = kHidden},
    cHotspotRow{.id = 1083, .hit = {-0.0903f, 0.0608f, -0.0653f, 0.0158f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 84, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0015f, 0.0413f), .flags = kHidden},
    cHotspotRow{.id = 1084, .hit = {-0.0140f, 0.0608f, 0.0110f, 0.0158f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 85, .picture = L"puzzLightVertical.png", .at = CentreAt(0.0748f, 0.0413f), .flags = kHidden},
    cHotspotRow{.id = 1085, .hit = {0.0623f, 0.0608f, 0.0873f, 0.0158f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 86, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0778f, -0.0354f), .flags = kHidden},
    cHotspotRow{.id = 1086, .hit = {-0.0903f, -0.0159f, -0.0653f, -0.0609f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 87, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0015f, -0.0354f), .flags = kHidden},
    cHotspotRow{.id = 1087, .hit = {-0.0140f, -0.0159f, 0.0110f, -0.0609f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 88, .picture = L"puzzLightVertical.png", .at = CentreAt(0.0748f, -0.0354f), .flags = kHidden},
    cHotspotRow{.id = 1088, .hit = {0.0623f, -0.0159f, 0.0873f, -0.0609f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 89, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0778f, -0.1121f), .flags = kHidden},
    cHotspotRow{.id = 1089, .hit = {-0.0903f, -0.0926f, -0.0653f, -0.1376f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 90, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0015f, -0.1121f), .flags = kHidden},
    cHotspotRow{.id = 1090, .hit = {-0.0140f, -0.0926f, 0.0110f, -0.1376f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 91, .picture = L"puzzLightVertical.png", .at = CentreAt(0.0748f, -0.1121f), .flags = kHidden},
    cHotspotRow{.id = 1091, .hit = {0.0623f, -0.0926f, 0.0873f, -0.1376f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 92, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0778f, -0.1888f), .flags = kHidden},
    cHotspotRow{.id = 1092, .hit = {-0.0903f, -0.1693f, -0.0653f, -0.2143f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 93, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0015f, -0.1888f), .flags = kHidden},
    cHotspotRow{.id = 1093, .hit = {-0.0140f, -0.1693f, 0.0110f, -0.2143f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 94, .picture = L"puzzLightVertical.png", .at = CentreAt(0.0748f, -0.1888f), .flags = kHidden},
    cHotspotRow{.id = 1094, .hit = {0.0623f, -0.1693f, 0.0873f, -0.2143f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 95, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0778f, -0.2655f), .flags = kHidden},
    cHotspotRow{.id = 1095, .hit = {-0.0903f, -0.2460f, -0.0653f, -0.2910f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 96, .picture = L"puzzLightVertical.png", .at = CentreAt(-0.0015f, -0.2655f), .flags = kHidden},
    cHotspotRow{.id = 1096, .hit = {-0.0140f, -0.2460f, 0.0110f, -0.2910f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 97, .picture = L"puzzLightVertical.png", .at = CentreAt(0.0748f, -0.2655f), .flags = kHidden},
    cHotspotRow{.id = 1097, .hit = {0.0623f, -0.2460f, 0.0873f, -0.2910f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 98, .picture = L"puzzLightHorizontal.png", .at = At(-0.1661f, 0.2457f), .flags = kHidden},
    cHotspotRow{.id = 1098, .hit = {-0.1375f, 0.2447f, -0.0925f, 0.2197f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 99, .picture = L"puzzLightHorizontal.png", .at = At(-0.0898f, 0.2457f), .flags = kHidden},
    cHotspotRow{.id = 1099, .hit = {-0.0612f, 0.2447f, -0.0162f, 0.2197f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 100, .picture = L"puzzLightHorizontal.png", .at = At(-0.0135f, 0.2457f), .flags = kHidden},
    cHotspotRow{.id = 1100, .hit = {0.0151f, 0.2447f, 0.0601f, 0.2197f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 101, .picture = L"puzzLightHorizontal.png", .at = At(0.0628f, 0.2457f), .flags = kHidden},
    cHotspotRow{.id = 1101, .hit = {0.0914f, 0.2447f, 0.1364f, 0.2197f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 102, .picture = L"puzzLightHorizontal.png", .at = At(-0.1661f, 0.1689f), .flags = kHidden},
    cHotspotRow{.id = 1102, .hit = {-0.1375f, 0.1679f, -0.0925f, 0.1429f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 103, .picture = L"puzzLightHorizontal.png", .at = At(-0.0898f, 0.1689f), .flags = kHidden},
    cHotspotRow{.id = 1103, .hit = {-0.0612f, 0.1679f, -0.0162f, 0.1429f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 104, .picture = L"puzzLightHorizontal.png", .at = At(-0.0135f, 0.1689f), .flags = kHidden},
    cHotspotRow{.id = 1104, .hit = {0.0151f, 0.1679f, 0.0601f, 0.1429f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 105, .picture = L"puzzLightHorizontal.png", .at = At(0.0628f, 0.1689f), .flags = kHidden},
    cHotspotRow{.id = 1105, .hit = {0.0914f, 0.1679f, 0.1364f, 0.1429f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 106, .picture = L"puzzLightHorizontal.png", .at = At(-0.1661f, 0.0921f), .flags = kHidden},
    cHotspotRow{.id = 1106, .hit = {-0.1375f, 0.0911f, -0.0925f, 0.0661f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 107, .picture = L"puzzLightHorizontal.png", .at = At(-0.0898f, 0.0921f), .flags = kHidden},
    cHotspotRow{.id = 1107, .hit = {-0.0612f, 0.0911f, -0.0162f, 0.0661f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 108, .picture = L"puzzLightHorizontal.png", .at = At(-0.0135f, 0.0921f), .flags = kHidden},
    cHotspotRow{.id = 1108, .hit = {0.0151f, 0.0911f, 0.0601f, 0.0661f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 109, .picture = L"puzzLightHorizontal.png", .at = At(0.0628f, 0.0921f), .flags = kHidden},
    cHotspotRow{.id = 1109, .hit = {0.0914f, 0.0911f, 0.1364f, 0.0661f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 110, .picture = L"puzzLightHorizontal.png", .at = At(-0.1661f, 0.0153f), .flags = kHidden},
    cHotspotRow{.id = 1110, .hit = {-0.1375f, 0.0143f, -0.0925f, -0.0107f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 111, .picture = L"puzzLightHorizontal.png", .at = At(-0.0898f, 0.0153f), .flags = kHidden},
    cHotspotRow{.id = 1111, .hit = {-0.0612f, 0.0143f, -0.0162f, -0.0107f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 112, .picture = L"puzzLightHorizontal.png", .at = At(-0.0135f, 0.0153f), .flags = kHidden},
    cHotspotRow{.id = 1112, .hit = {0.0151f, 0.0143f, 0.0601f, -0.0107f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 113, .picture = L"puzzLightHorizontal.png", .at = At(0.0628f, 0.0153f), .flags = kHidden},
    cHotspotRow{.id = 1113, .hit = {0.0914f, 0.0143f, 0.1364f, -0.0107f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 114, .picture = L"puzzLightHorizontal.png", .at = At(-0.1661f, -0.0615f), .flags = kHidden},
    cHotspotRow{.id = 1114, .hit = {-0.1375f, -0.0625f, -0.0925f, -0.0875f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 115, .picture = L"puzzLightHorizontal.png", .at = At(-0.0898f, -0.0615f), .flags = kHidden},
    cHotspotRow{.id = 1115, .hit = {-0.0612f, -0.0625f, -0.0162f, -0.0875f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 116, .picture = L"puzzLightHorizontal.png", .at = At(-0.0135f, -0.0615f), .flags = kHidden},
    cHotspotRow{.id = 1116, .hit = {0.0151f, -0.0625f, 0.0601f, -0.0875f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 117, .picture = L"puzzLightHorizontal.png", .at = At(0.0628f, -0.0615f), .flags = kHidden},
    cHotspotRow{.id = 1117, .hit = {0.0914f, -0.0625f, 0.1364f, -0.0875f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 118, .picture = L"puzzLightHorizontal.png", .at = At(-0.1661f, -0.1383f), .flags = kHidden},
    cHotspotRow{.id = 1118, .hit = {-0.1375f, -0.1393f, -0.0925f, -0.1643f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 119, .picture = L"puzzLightHorizontal.png", .at = At(-0.0898f, -0.1383f), .flags = kHidden},
    cHotspotRow{.id = 1119, .hit = {-0.0612f, -0.1393f, -0.0162f, -0.1643f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 120, .picture = L"puzzLightHorizontal.png", .at = At(-0.0135f, -0.1383f), .flags = kHidden},
    cHotspotRow{.id = 1120, .hit = {0.0151f, -0.1393f, 0.0601f, -0.1643f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 121, .picture = L"puzzLightHorizontal.png", .at = At(0.0628f, -0.1383f), .flags = kHidden},
    cHotspotRow{.id = 1121, .hit = {0.0914f, -0.1393f, 0.1364f, -0.1643f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 122, .picture = L"puzzLightHorizontal.png", .at = At(-0.1661f, -0.2151f), .flags = kHidden},
    cHotspotRow{.id = 1122, .hit = {-0.1375f, -0.2161f, -0.0925f, -0.2411f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 123, .picture = L"puzzLightHorizontal.png", .at = At(-0.0898f, -0.2151f), .flags = kHidden},
    cHotspotRow{.id = 1123, .hit = {-0.0612f, -0.2161f, -0.0162f, -0.2411f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 124, .picture = L"puzzLightHorizontal.png", .at = At(-0.0135f, -0.2151f), .flags = kHidden},
    cHotspotRow{.id = 1124, .hit = {0.0151f, -0.2161f, 0.0601f, -0.2411f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 125, .picture = L"puzzLightHorizontal.png", .at = At(0.0628f, -0.2151f), .flags = kHidden},
    cHotspotRow{.id = 1125, .hit = {0.0914f, -0.2161f, 0.1364f, -0.2411f}, .click = EV_SCENE_91_TOGGLE_LIGHT, .hover = EV_CURSOR_FINGER, .held = EV_CURSOR_FINGER},
    cPictureRow{.id = 18, .picture = L"hapyFace.png", .at = CentreAt(-0.1165f, 0.2654f), .flags = kHidden},
    cPictureRow{.id = 19, .picture = L"sadFace.png", .at = CentreAt(-0.1165f, 0.2654f)},
    cPictureRow{.id = 20, .picture = L"hapyFace.png", .at = CentreAt(0.0368f, 0.1872f), .flags = kHidden},
    cPictureRow{.id = 21, .picture = L"sadFace.png", .at = CentreAt(0.0368f, 0.1872f)},
    cPictureRow{.id = 22, .picture = L"hapyFace.png", .at = CentreAt(-0.118f, 0.1872f), .flags = kHidden},
    cPictureRow{.id = 23, .picture = L"sadFace.png", .at = CentreAt(-0.118f, 0.1872f)},
    cPictureRow{.id = 24, .picture = L"hapyFace.png", .at = CentreAt(0.0383f, 0.0338f), .flags = kHidden},
    cPictureRow{.id = 25, .picture = L"sadFace.png", .at = CentreAt(0.0383f, 0.0338f)},
    cPictureRow{.id = 26, .picture = L"hapyFace.png", .at = CentreAt(-0.0368f, 0.0338f), .flags = kHidden},
    cPictureRow{.id = 27, .picture = L"sadFace.png", .at = CentreAt(-0.0368f, 0.0338f)},
    cPictureRow{.id = 28, .picture = L"hapyFace.png", .at = CentreAt(0.0368f, -0.1195f), .flags = kHidden},
    cPictureRow{.id = 29, .picture = L"sadFace.png", .at = CentreAt(0.0368f, -0.1195f)},
    cPictureRow{.id = 30, .picture = L"hapyFace.png", .at = CentreAt(0.0383f, -0.2744f), .flags = kHidden},
    cPictureRow{.id = 31, .picture = L"sadFace.png", .at = CentreAt(0.0383f, -0.2744f)},
    cPictureRow{.id = 32, .picture = L"hapyFace.png", .at = CentreAt(-0.1165f, -0.2744f), .flags = kHidden},
    cPictureRow{.id = 33, .picture = L"sadFace.png", .at = CentreAt(-0.1165f, -0.2744f)},
    cPictureRow{.id = CMP_PLATE_BACK, .picture = L"puzz_bottom.png", .at = At(-0.1932f, 0.4368f), .flags = kHidden},
    cPictureRow{.id = CMP_LAMP, .picture = L"puzz_lightBulb.png", .at = At(-0.0519f, 0.0068f),
                .flags = kHidden | kDisabled | kLinear | kPixelHit, .click = EV_SCENE_91_TAKE_LAMP,
                .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_LAMP, .target = CMP_LAMP, .at = {0.0023f, -0.0429f}, .postNow = false, .alpha = 0.95f},
};
// Uses the same two pairs as kSkullRuns but is a separate array, so the gates can be recut without
// touching the skull.
inline constexpr cRun kGateRuns[] = {{0, 4}, {4, 4}};
// Follows kPuzzleA, whose last pictures are the back of the plate and the lamp lying on it, so the
// gates are drawn over both and can cover the lamp until they open. The lamp and the gates start
// hidden, since the plate with its lights is what the player sees first; the lamp is disabled too,
// and so must be both shown and enabled before it can be taken. The strip lasts a second, twice
// the skull's half.
inline constexpr cStripRow kGates{.menu = kPuzzle, .id = CMP_GATES, .picture = L"gatesAnim.png",
                                  .at = At(-0.1917f, 0.3766f), .duration = 1.0f, .runs = kGateRuns, .reverse = true,
                                  .hidden = true};
// The centre is worked out from the two backdrops. The upper is 512 high about y 286 and covers 30
// to 542, the lower is 128 high about 606 and covers 542 to 670; together they run from 30 to 670,
// whose middle is 350. The parts are numbered from 512, as in the jaw's frame, which keeps them
// clear of the lights up to 125 and of the click spots from 1074 on. Only the bottom right
// ornament is asked for.
inline constexpr cFrameLook kPuzzleFrame{.firstComponentId = 512, .centerX = 512, .centerY = 350,
                                         .decorBottomRight = true};
// Adds the frame last, so that its border lies over the gates as well as the plate. At 420 by 660
// it reaches from 20 to 680 down and from 302 to 722 across, leaving 10 pixels above and below the
// backdrops and 9 on either side of their 402. Gates drawn after this table would cover the
// border. The menu itself is opened by kPuzzleA, which therefore has to be built first.
inline constexpr cBuildRow kPuzzleB[] = {
    cInMenuRow{kPuzzle},
    cFrameRow{.width = 420, .height = 660, .look = &kPuzzleFrame},
};

}  // namespace scene91rows
