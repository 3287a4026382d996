/*
 * Holds constant data and one small position function, evaluated at compile time, from which the
 * windows of one room and its close-up panel are described. A table that starts with cMenuRow
 * names its menu; the later tables for that menu start with cInMenuRow and add to it, while the
 * bare strip rows carry the menu in their own field. The room and the panel are cut into lettered
 * pieces so that strips and repeated windows can go between them, which makes the order of the
 * pieces part of the picture. Rows refer to one another by component id, as sparkles, light lists
 * and wave rows do, and related windows take consecutive ids counted from a CMP_FIRST_ value.
 * Changing an id, or the order within such a family, therefore affects more than one table.
 */
#pragma once

// The tables of location 93: its files and the rows of the room and of the
// deactivator panel, in drawing order. The grid's 36 cells are built from
// one table of their own (kGrid), since every cell is the same six windows
// at the cell's centre.
#include <array>
#include <cstddef>

#include "engine/gui/cGUIMenu.h"
#include "game/scenes/bonus_second/Scene93Ids.h"
#include "game/scenes/common/SceneAtlasStrips.h"
#include "game/scenes/common/SceneWeather.h"
#include "game/scenes/common/cSceneValues.h"
#include "game/state/CursorEvents.h"

namespace scene93rows {

using namespace scene93;

inline constexpr int kRoom = MENU_SCENE_93;
inline constexpr int kPanel = MENU_SCENE_93_PUZZLE;
// Among the rows here, the panel hot spot in kRoomF is the one that names this channel; the others
// leave theirs at the default.
inline constexpr int kHeld = cGUIMenu::CHAN_HELD_ITEM;

// ---------------------------------------------------------------- the room

inline constexpr cBuildRow kRoomA[] = {
    cMenuRow{kRoom},
    cHotspotRow{.id = CMP_EXIT, .hit = {0.2338f, 0.4924f, 0.5601f, -0.0519f}, .click = EV_SCENE_93_EXIT,
                .hover = EV_CURSOR_ZOOM},
    cPictureRow{.id = 10, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 11, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_ARROW, .picture = L"arrow.png", .at = At(0.0594f, 0.1481f), .flags = kHidden},
    cSlotRow{.id = CMP_ARROW_SLOT, .hit = {0.0549f, 0.103f, 0.2548f, -0.2112f}, .click = EV_SCENE_93_ARROW_SLOT,
             .item = ITEM_ARROW, .hint = L"hint1", .sound = SND_ARROW, .bit = BIT_LADDER, .mapLock = 0},
    cSparkleRow{.window = SPARKLE_ARROW_SLOT, .target = CMP_ARROW_SLOT, .at = {0.1646f, -0.0398f}},
    cPictureRow{.id = CMP_ELECTRICITY_A, .picture = L"electricity0.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_ELECTRICITY_B, .picture = L"electricity1.png", .at = AtOrigin(512)},
};

// The three flows: each stands on atlas frame 1 until its tick picks a frame.
inline constexpr cRun kFrameOne[] = {{1, 1}};
// These rows are not in a cBuildRow table, so no cInMenuRow precedes them and each names kRoom
// itself. The ids run on from CMP_FIRST_FLOW without a gap, so flow k is CMP_FIRST_FLOW + k, and
// the array order must keep to that.
inline constexpr cStripRow kFlows[] = {
    {.menu = kRoom, .id = CMP_FIRST_FLOW, .picture = L"energy0.png", .at = At(-0.3015f, 0.2864f), .duration = 5.0f,
     .runs = kFrameOne},
    {.menu = kRoom, .id = CMP_FIRST_FLOW + 1, .picture = L"energy1.png", .at = At(-0.4849f, 0.0684f),
     .duration = 5.0f, .runs = kFrameOne},
    {.menu = kRoom, .id = CMP_FIRST_FLOW + 2, .picture = L"energy2.png", .at = At(-0.4894f, -0.0609f),
     .duration = 5.0f, .runs = kFrameOne},
};

// Separate from kRoomA so that the flows can go between the two, above the background and
// electricity but below the ladder and water. The water mesh built here is also the one whose rest
// grid the wave rows in kRoomD borrow.
inline constexpr cBuildRow kRoomB[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_LADDER, .picture = L"ladder.png", .at = At(0.2173f, 0.3841f)},
    cMeshRow{.id = CMP_WATER, .picture = L"water.png", .grid = 16, .at = At(0.0143f, -0.3736f), .flags = kLinear},
};

// Strips whose every window shows one atlas frame alone: window `id` + k
// stands on frame k.
inline constexpr auto kSingleFrames = [] {
  // 36 is the upper limit on the windows a strip can take from this table. The ladder strips need
  // the first kLadderFrames entries; a strip with more than 36 frames would need a larger array.
  std::array<cRun, 36> runs{};
  // Equal ends make a run of one frame, so the window stands still: entry 6, for instance, is {6,
  // 6}, the last of the ladder's seven frames.
  for (int k = 0; k < 36; ++k) runs[size_t(k)] = {k, k};
  return runs;
}();

// The ladder rising and risen.
inline constexpr int kLadderFrames = 7;
// Describes the first window of the family; window k has the id CMP_FIRST_RISING + k. Unlike
// kFlows, the row names no runs, so it does not itself say which frame a window shows. It starts
// hidden, leaving the still ladder of kRoomB in view.
inline constexpr cStripRow kRising{.menu = kRoom, .id = CMP_FIRST_RISING, .picture = L"ladderAnim0.png",
                                   .at = At(0.2203f, 0.3841f), .duration = 1.0f, .hidden = true};
// The position differs slightly from that of kRising, by -0.0015 across and 0.0016 up, because it
// belongs to another atlas. Keep the two positions separate.
inline constexpr cStripRow kRisen{.menu = kRoom, .id = CMP_FIRST_RISEN, .picture = L"ladderAnim1.png",
                                  .at = At(0.2188f, 0.3857f), .duration = 1.0f, .hidden = true};

// The grid of 16 has to match that of CMP_WATER, since the wave row for this mesh takes its rest
// grid from there.
inline constexpr cBuildRow kRoomC[] = {
    cInMenuRow{kRoom},
    cMeshRow{.id = CMP_WATER_RISING, .picture = L"waterLadder0.png", .grid = 16, .at = At(0.0188f, -0.3736f),
             .flags = kLinear | kHidden},
};

// A run from frame 0 to frame 0 keeps the passage strip on its first frame, whatever its
// two-second duration, until another run is given to it.
inline constexpr cRun kPassageStill[] = {{0, 0}};

// The glow round the lamp and the light over the room share one flicker row, so the pair is driven
// from a single list.
inline constexpr cLightTarget kLampLights[] = {{CMP_LAMP_GLOW}, {CMP_ROOM_LIGHT}};
// The electricity is one picture cut in two, the second part placed at 512. Both parts are in one
// list so that they are handled together; separate rows could let the seam show.
inline constexpr cLightTarget kElectricity[] = {{CMP_ELECTRICITY_A}, {CMP_ELECTRICITY_B}};
inline constexpr cLightTarget kPassageLight[] = {{CMP_PASSAGE_LIGHT}};
// The wave rows follow the meshes they move, and the two with restOf also need CMP_WATER from
// kRoomB. A phase of 1.5707964 is a quarter turn. The three leaves share the centre (0.4262,
// 0.5014); CMP_LEAF_ANCHOR has no click or hover and is a 0.01 square centred at (0.4262, 0.7014),
// 0.2 above them. The additive lights come after the pictures they brighten. The pulse reaches
// from 0.35 to 0.35 + 0.65 = 1.0, which just meets its maximum.
inline constexpr cBuildRow kRoomD[] = {
    cInMenuRow{kRoom},
    cMeshRow{.id = CMP_WATER_RISEN, .picture = L"waterLadder1.png", .grid = 16, .at = At(0.0218f, -0.3736f),
             .flags = kLinear | kHidden},
    // The three pools share the first one's rest grid: whichever shows ripples.
    cMeshWaveRow{.id = CMP_WATER, .x = {.amplitude = 0.001f, .rate = 2.0f, .perColumn = 1.1f, .rowPower = 0.0f},
                 .y = {.amplitude = 0.001f, .rate = 3.0f, .perRow = 1.1f, .phase = 1.5707964f, .rowPower = 0.1f}},
    cMeshWaveRow{.id = CMP_WATER_RISING, .x = {.amplitude = 0.001f, .rate = 2.0f, .perColumn = 1.1f, .rowPower = 0.0f},
                 .y = {.amplitude = 0.001f, .rate = 3.0f, .perRow = 1.1f, .phase = 1.5707964f, .rowPower = 0.1f},
                 .restOf = CMP_WATER},
    cMeshWaveRow{.id = CMP_WATER_RISEN, .x = {.amplitude = 0.001f, .rate = 2.0f, .perColumn = 1.1f, .rowPower = 0.0f},
                 .y = {.amplitude = 0.001f, .rate = 3.0f, .perRow = 1.1f, .phase = 1.5707964f, .rowPower = 0.1f},
                 .restOf = CMP_WATER},
    cPictureRow{.id = 36, .picture = L"foreground0.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear},
    cPictureRow{.id = 37, .picture = L"foreground1.png", .at = AtOrigin(512)},
    cPickupRow{.item = ITEM_CONTAINER_HANDLE, .picture = L"handle.png", .at = At(-0.0158f, -0.318f), .flags = kLinear,
               .hit = {0.0068f, -0.321f, 0.1406f, -0.3977f}},
    cSparkleRow{.window = SPARKLE_HANDLE, .target = CMP_HANDLE, .at = {0.0834f, -0.3736f}},
    cPictureRow{.id = CMP_SPARK, .picture = L"spark.png", .at = CentreAt(0.5766f, 0.0008f), .alpha = 0.0f},
    cStripRow{.id = CMP_PASSAGE, .picture = L"openPassageAnim.png", .at = At(0.4623f, 0.4653f), .duration = 2.0f,
              .runs = kPassageStill},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.0113f, 0.2864f),
                .flags = kHidden},
    cPictureRow{.id = CMP_FIRST_LEAF, .picture = L"leaf0.png", .at = CentreAt(0.4262f, 0.5014f), .flags = kLinear},
    cPictureRow{.id = CMP_FIRST_LEAF + 1, .picture = L"leaf1.png", .at = CentreAt(0.4262f, 0.5014f),
                .flags = kLinear},
    cPictureRow{.id = CMP_FIRST_LEAF + 2, .picture = L"leaf2.png", .at = CentreAt(0.4262f, 0.5014f),
                .flags = kLinear},
    cPictureRow{.id = CMP_OVER_LEAVES, .picture = L"over_leaves.png", .at = At(0.3411f, 0.5014f)},
    cHotspotRow{.id = CMP_LEAF_ANCHOR, .hit = {0.4212f, 0.7064f, 0.4312f, 0.6964f}},
    cPictureRow{.id = CMP_PASSAGE_LIGHT, .picture = L"passageLight.png", .at = CentreAt(0.3811f, -0.0158f),
                .size = Scaled(2.0f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_GLOW, .picture = L"lightGlow.jpg", .at = CentreAt(-0.0429f, 0.4819f),
                .flags = kAdditive},
    cPictureRow{.id = CMP_ROOM_LIGHT, .picture = L"light.jpg", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cFlickerRow{.lights = kLampLights},
    cFlickerRow{.lights = kElectricity, .lamp = {.base = 0.0f}},
    cPulseRow{.lights = kPassageLight, .low = 0.35f, .range = 0.65f, .min = 0.0f, .max = 1.0f},
};

// The order is upper left, upper right, lower left, lower right, the same as that of the
// CMP_FIRST_PLACED and CMP_FIRST_CORNER ids on the panel. Reordering one without the others would
// show a part in a different corner in the room than in the close-up.
inline constexpr cPlace kRoomFirstPartPlaces[] = {At(-0.5105f, 0.0638f), At(-0.2593f, 0.0638f), At(-0.5105f, -0.1466f),
    At(-0.2593f, -0.1466f)};

// After the rain: the panel as the room shows it.
inline constexpr auto kRoomF = JoinRows(
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_ROOM_LEDS, .picture = L"sceneLEDs.png", .at = At(-0.4984f, 0.0563f), .flags = kHidden},
    cPictureRow{.id = CMP_ROOM_DEACTIVATOR, .picture = L"sceneMainDeacitvator.png", .at = CentreAt(-0.3511f, -0.0624f)},
    cPictureRow{.id = CMP_ROOM_GATES, .picture = L"scenePuzzGates.png", .at = At(-0.4984f, 0.0563f), .flags = kHidden},
    cPictureRow{.id = CMP_ROOM_GATES_OFF, .picture = L"scenePuzzGatesOff.png", .at = At(-0.4984f, 0.0563f)},
    Rows(cPictureRow{.id = CMP_ROOM_FIRST_PART, .picture = L"sceneDeactivatorSmall.png", .flags = kHidden},
         kRoomFirstPartPlaces),
    cHotspotRow{.id = CMP_PANEL_SPOT, .hit = {-0.518f, 0.0714f, -0.2097f, -0.1962f}, .click = EV_SCENE_93_OPEN_PANEL,
                .hover = EV_CURSOR_ZOOM, .channel = kHeld},
    cSparkleRow{.window = SPARKLE_PANEL, .target = CMP_PANEL_SPOT, .at = {-0.3511f, 0.0128f}}
);

// The drop is given by its full path, where the picture rows give bare file names. At 50 drops per
// second a new one starts every 0.02 seconds on average. The splashes take their ids from
// CMP_RAIN_SPLASHES onward, so the ids after it must stay free.
inline constexpr cRainLook kRain{.emitterId = EMIT_RAIN, .dropsPerSecond = 50, .drop = L"data/ce/scene93/drop1.png",
                                 .splashScale = 0.4f, .firstSplashId = CMP_RAIN_SPLASHES, .splashTime = 0.25f,
                                 .splashLife = 0.3f, .dropAlpha = 0.35f, .splashAlpha = 0.8f};

// ---------------------------------------------------------------- the panel

inline constexpr cBuildRow kPanelA[] = {
    cMenuRow{kPanel},
    cPictureRow{.id = 11, .picture = L"p_back.jpg", .at = At(-0.1917f, 0.2894f)},
    cPickupRow{.item = ITEM_MAIN_DEACTIVATOR, .picture = L"deactivatorMain.png", .at = At(-0.2052f, 0.1782f),
               .flags = kLinear | kDisabled, .click = EV_SCENE_93_TAKE_DEACTIVATOR,
               .takenBit = BIT_DEACTIVATOR_TAKEN, .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_DEACTIVATOR, .target = CMP_DEACTIVATOR, .at = {0.0038f, 0.0173f}, .postNow = false},
    cPictureRow{.id = CMP_GATE_LOWER, .picture = L"p_openLower0.png", .at = At(-0.1917f, 0.115f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_GATE_LOWER + 1, .picture = L"p_openLower1.png", .at = At(-0.1947f, 0.0534f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_GATE_LOWER + 2, .picture = L"p_openLower2.png", .at = At(-0.1932f, -0.0053f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = 16, .picture = L"shadowLower.png", .at = At(-0.1947f, 0.0504f)},
    cPictureRow{.id = CMP_GATE_UPPER, .picture = L"p_openHigher0.png", .at = At(-0.1932f, 0.1767f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_GATE_UPPER + 1, .picture = L"p_openHigher1.png", .at = At(-0.1917f, 0.2353f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_GATE_UPPER + 2, .picture = L"p_openHigher2.png", .at = At(-0.1917f, 0.2939f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = 20, .picture = L"shadowHigher.png", .at = At(-0.1932f, 0.336f)},
};

// The buttons' faces: window 21 + k shows atlas frame k alone.
inline constexpr cStripRow kFace{.menu = kPanel, .id = CMP_FIRST_FACE, .picture = L"button.png",
                                 .at = At(-0.1932f, 0.2894f), .duration = 5.0f};

// One cell of the grid, at its centre: the hot link, the socket, the
// element and its glow (the element's picture by its colour).
inline constexpr const wchar_t* kElementPictures[] = {L"elementRed.png",   L"elementYellow.png", L"elementBlue.png",
                                                      L"elementGreen.png", L"elementViolet.png", L"elementCyan.png"};
inline constexpr Vec2 kCellHalf{0.0175f, 0.0175f};
// Takes a cell from 0 to 35, counted along the rows from the upper left; there is no range check.
// Cell 0 is at (-0.1496, 0.2473) and cell 35 at (0.1479, -0.0502).
inline constexpr Vec2 CellCentre(int cell) {
  // The remainder and the division are done on integers before the conversion to float, which is
  // what yields a whole column and row. Cell 8 is column 2, row 1: x = -0.1496 + 0.119 = -0.0306
  // and y = 0.2473 - 0.0595 = 0.1878. The row term is subtracted because y grows upward.
  return {-0.1496f + 0.0595f * float(cell % 6), 0.2473f - 0.0595f * float(cell / 6)};
}

// The shadow and foreground lie over the grid and share the pixel centre (512, 320) with
// kPanelFrame, so moving the panel means changing all of them. The reset button starts disabled
// and needs enabling before it can be used.
inline constexpr cBuildRow kPanelB[] = {
    cInMenuRow{kPanel},
    cPictureRow{.id = 130, .picture = L"p_overShadow.png", .at = OnPixel(512, 320), .size = Scaled(2.0f),
                .flags = kLinear},
    cPictureRow{.id = 131, .picture = L"p_foreground.png", .at = OnPixel(512, 320)},
    cButtonRow{.id = CMP_RESET, .normal = L"resetIdle.png", .hovered = L"resetOver.png", .pressed = L"resetClick.png",
               .at = CentreAt(-0.0038f, 0.3526f), .flags = kPixelHit | kDisabled, .click = EV_SCENE_93_RESET_GRID,
               .hover = EV_CURSOR_FINGER},
};

// The lights at both ends of every row and column: bottom and top by
// column, left and right by row.
struct cLedLine {
  // Id of the line's first light. Light k has the id first + k and stands at at + k * step, so the
  // ids of a line must be consecutive.
  int first;
  const wchar_t* picture;
  Vec2 at;    // of the first
  Vec2 step;  // to the next
};
// The lights are spaced by 0.0611 and 0.0615, not by the cells' 0.0595, so their places cannot be
// taken from CellCentre. The third light on the left, for example, is at y = 0.2518 - 2 * 0.0615 =
// 0.1288.
inline constexpr cLedLine kLeds[] = {
    {CMP_FIRST_LED_BOTTOM, L"ledBottom.png", {-0.1526f, -0.097f}, {0.0611f, 0.0f}},
    {CMP_FIRST_LED_TOP, L"ledTop.png", {-0.1541f, 0.2909f}, {0.0611f, 0.0f}},
    {CMP_FIRST_LED_LEFT, L"ledLeft.png", {-0.1932f, 0.2518f}, {0.0f, -0.0615f}},
    {CMP_FIRST_LED_RIGHT, L"ledRight.png", {0.1917f, 0.2563f}, {0.0f, -0.0615f}},
};

// The frame's ids start at 512, well above the literal ids used for the panel's pictures. kPanelC
// keeps a pointer to this object, so it must outlive the tables, as a namespace constant does.
inline constexpr cFrameLook kPanelFrame{.firstComponentId = 512, .centerX = 512, .centerY = 320, .decorUpper = false,
                                        .decorTopLeft = false, .decorTopRight = true, .decorBottomLeft = true,
                                        .decorBottomRight = true};
// Pairs the four parts with four consecutive bits starting at BIT_FIRST_PART, so the three bits
// after the first must not be used for anything else.
inline constexpr cSlotItem kParts[] = {{ITEM_PART_A, BIT_FIRST_PART},
                                       {ITEM_PART_B, BIT_FIRST_PART + 1},
                                       {ITEM_PART_C, BIT_FIRST_PART + 2},
                                       {ITEM_PART_D, BIT_FIRST_PART + 3}};
// The placed parts are listed as 2, 0, 1, 3, which is their drawing order and not their id order.
// The four corner spots lie wholly inside the CMP_PART_SLOT rectangle and are marked kNoHit: they
// give the sparkles a target while the mouse still reaches the slot. Without the flag they would
// compete with it for the click. The frame comes last so that it is drawn over the panel's
// contents.
inline constexpr cBuildRow kPanelC[] = {
    cInMenuRow{kPanel},
    cPictureRow{.id = CMP_FIRST_PLACED + 2, .picture = L"deactivatorSmall2.png", .at = At(-0.3481f, -0.0654f),
                .flags = kHidden},
    cPictureRow{.id = CMP_FIRST_PLACED, .picture = L"deactivatorSmall0.png", .at = At(-0.3496f, 0.4533f),
                .flags = kHidden},
    cPictureRow{.id = CMP_FIRST_PLACED + 1, .picture = L"deactivatorSmall1.png", .at = At(0.1421f, 0.4593f),
                .flags = kHidden},
    cPictureRow{.id = CMP_FIRST_PLACED + 3, .picture = L"deactivatorSmall3.png", .at = At(0.1421f, -0.0639f),
                .flags = kHidden},
    cSlotRow{.id = CMP_PART_SLOT, .hit = {-0.2864f, 0.3932f, 0.2954f, -0.2007f}, .click = EV_SCENE_93_PART_SLOT,
             .items = kParts, .bitsInOrder = true, .hint = L"hint0", .sound = SND_PART_PLACED},
    cHotspotRow{.id = CMP_FIRST_CORNER, .hit = {-0.2699f, 0.3676f, -0.1391f, 0.2383f}, .flags = kNoHit},
    cSparkleRow{.window = SPARKLE_FIRST_CORNER, .target = CMP_FIRST_CORNER, .at = {-0.2112f, 0.3105f}},
    cHotspotRow{.id = CMP_FIRST_CORNER + 1, .hit = {0.1436f, 0.3766f, 0.2774f, 0.2488f}, .flags = kNoHit},
    cSparkleRow{.window = SPARKLE_FIRST_CORNER + 1, .target = CMP_FIRST_CORNER + 1, .at = {0.2127f, 0.3135f}},
    cHotspotRow{.id = CMP_FIRST_CORNER + 2, .hit = {-0.2759f, -0.0639f, -0.1421f, -0.1842f}, .flags = kNoHit},
    cSparkleRow{.window = SPARKLE_FIRST_CORNER + 2, .target = CMP_FIRST_CORNER + 2, .at = {-0.2158f, -0.1135f}},
    cHotspotRow{.id = CMP_FIRST_CORNER + 3, .hit = {0.1436f, -0.0579f, 0.2729f, -0.1797f}, .flags = kNoHit},
    cSparkleRow{.window = SPARKLE_FIRST_CORNER + 3, .target = CMP_FIRST_CORNER + 3, .at = {0.2127f, -0.115f}},
    cFrameRow{.width = 520, .height = 520, .look = &kPanelFrame},
};

}  // namespace scene93rows
