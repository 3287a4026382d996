/*
 * Lays out a striker room, its control panel and its box as compile-time rows. A cMenuRow starts
 * each of the three menus and a cInMenuRow turns back to one started earlier, so kRoomC and the
 * tail of kPanelRows add to the room and need kRoomRows built before them. Rows are tied together
 * by id: a sparkle names the spot it marks, the scroll row names the clouds picture. Slots, spots
 * and pickups carry the event of their click, and what is not open at the start is hidden or
 * disabled here.
 */
#pragma once

// The tables of location 88: its files and the rows of its three menus, in
// drawing order.
#include "game/scenes/bonus_second/Scene88Ids.h"
#include "game/scenes/common/SceneAtlasStrips.h"
#include "game/scenes/common/cSceneValues.h"
#include "game/state/CursorEvents.h"

namespace scene88rows {

using namespace scene88;

inline constexpr int kRoom = MENU_SCENE_88;
// The panel's table ends by turning back to kRoom, because the spot that opens the box lies in the
// room and not on the panel. That spot starts disabled and its sparkle is not posted at once. Rows
// added after that turn would land in the room, so new panel rows belong above it.
inline constexpr int kPanel = MENU_SCENE_88_TUMBLER_ZOOM;
inline constexpr int kBox = MENU_SCENE_88_BOX_ZOOM;

// ---------------------------------------------------------------- the scene

inline constexpr cRun kSwingRuns[] = {{0, 6}, {6, 1}, {1, 1}};
// There are 52 places for the numbered pictures that follow rc_00.png, so a place added or dropped
// must go with a picture file. The path runs right from x 274 to 696 at the twentieth place, back
// left to 363 at the thirty-seventh, then creeps right to 404. The last two places are equal, so
// the run ends on a standstill.
inline constexpr cPlace kRcPlaces[] = {AtPixel(274, 270), AtPixel(299, 268), AtPixel(323, 266), AtPixel(347, 264),
    AtPixel(372, 263), AtPixel(396, 261), AtPixel(420, 259), AtPixel(445, 257), AtPixel(469, 255), AtPixel(490, 251),
    AtPixel(510, 247), AtPixel(531, 242), AtPixel(552, 238), AtPixel(572, 234), AtPixel(593, 230), AtPixel(613, 226),
    AtPixel(634, 222), AtPixel(655, 217), AtPixel(675, 213), AtPixel(696, 209), AtPixel(665, 215), AtPixel(633, 220),
    AtPixel(602, 226), AtPixel(570, 231), AtPixel(539, 237), AtPixel(507, 242), AtPixel(476, 248), AtPixel(444, 253),
    AtPixel(413, 259), AtPixel(407, 261), AtPixel(400, 263), AtPixel(394, 265), AtPixel(388, 267), AtPixel(382, 269),
    AtPixel(376, 271), AtPixel(369, 273), AtPixel(363, 275), AtPixel(366, 275), AtPixel(369, 275), AtPixel(372, 275),
    AtPixel(375, 275), AtPixel(378, 275), AtPixel(381, 275), AtPixel(384, 275), AtPixel(386, 275), AtPixel(389, 275),
    AtPixel(392, 275), AtPixel(395, 275), AtPixel(398, 275), AtPixel(401, 275), AtPixel(404, 275), AtPixel(404, 275)};
// JoinRows is needed because Rows expands one pattern row into a row for each of kRcPlaces, which
// a plain brace list cannot splice in. The light rays, ids 7 to 11, start unseen through alpha 0
// and not through kHidden, so raising the alpha is enough to show them. The spot of the resting
// hammer lies wholly inside the base slot: x -0.6773 to -0.4668 within -0.733 to -0.4278. It
// starts disabled, so the two do not compete for a click before the hammer is placed.
inline constexpr auto kRoomRows = JoinRows(
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin(), .size = Pixels(1024, 768)},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.png", .at = CentreAt(-0.0977f, 0.3142f), .flags = kWrap | kLinear},
    cPictureRow{.id = 16, .picture = L"main.png", .at = CentreAt(-0.0015f, 0.0015f), .size = Pixels(1024, 768)},
    cPictureRow{.id = 500, .picture = L"radio.png", .at = AtPixel(255, 330)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_light.png", .at = AtPixel(263, 326),
                .flags = kHidden | kAdditive},
    cPictureRow{.id = 25, .picture = L"rc_00.png", .at = AtPixel(250, 272)},
    Rows<L"rc_%02d.png", 1>(cPictureRow{.id = 26, .flags = kHidden}, kRcPlaces),
    cPictureRow{.id = CMP_TREE_LEFT, .picture = L"tree-left.png", .at = CentreAt(-0.6382f, 0.121f), .flags = kLinear},
    cPictureRow{.id = CMP_TREE_RIGHT, .picture = L"tree-right.png", .at = CentreAt(0.6728f, 0.0985f), .flags = kLinear},
    cPictureRow{.id = 501, .picture = L"over-trees-right.png", .at = AtPixel(773, 245)},
    cPictureRow{.id = 502, .picture = L"over-trees-left.png", .at = AtPixel(-3, -210)},
    cPictureRow{.id = 4, .picture = L"lamp.png", .at = CentreAt(-0.2977f, -0.2526f)},
    cPictureRow{.id = CMP_LAMP_GLOW, .picture = L"lamp-glow.png", .at = CentreAt(-0.3022f, -0.2736f),
                .size = Pixels(512, 512), .flags = kAdditive},
    cPictureRow{.id = CMP_GAUGE_COLOUR, .picture = L"scale_color.png", .at = CentreAt(-0.2466f, 0.194f),
                .flags = kHidden},
    cPictureRow{.id = CMP_GAUGE_COVER, .picture = L"scale_back.png", .at = CentreAt(-0.2466f, 0.194f),
                .flags = kHidden},
    cStripRow{.id = CMP_COIN_RUN, .picture = L"coin_anim.png", .at = AtOrigin(), .duration = 1.0f, .waiting = true},
    cStripRow{.id = CMP_SWING, .picture = L"hammer_anim.png", .at = CentreAt(-0.0098f, 0.0188f), .duration = 1.0f,
              .runs = kSwingRuns, .hidden = true, .waiting = true},
    cPictureRow{.id = CMP_HAMMER_SHADOW, .picture = L"hammer_shadow.png", .at = CentreAt(-0.5804f, -0.2285f),
                .flags = kHidden},
    cPictureRow{.id = 7, .picture = L"rays_1.png", .at = CentreAt(-0.1353f, 0.2361f), .size = Pixels(512, 512),
                .flags = kAdditive, .alpha = 0.0f},
    cPictureRow{.id = 8, .picture = L"rays_2.png", .at = CentreAt(-0.0767f, 0.1609f), .size = Pixels(512, 1024),
                .flags = kAdditive, .alpha = 0.0f},
    cPictureRow{.id = 9, .picture = L"rays_3.png", .at = CentreAt(0.0556f, 0.227f), .size = Pixels(256, 512),
                .flags = kAdditive, .alpha = 0.0f},
    cPictureRow{.id = 10, .picture = L"rays_4.png", .at = CentreAt(0.1203f, 0.194f), .size = Pixels(256, 512),
                .flags = kAdditive, .alpha = 0.0f},
    cPictureRow{.id = 11, .picture = L"rays_spot.png", .at = CentreAt(0.0895f, 0.3841f), .size = Pixels(512, 512),
                .flags = kAdditive, .alpha = 0.0f},
    cSlotRow{.id = CMP_STRIKER_BASE, .hit = {-0.733f, 0.3811f, -0.4278f, -0.3601f}, .click = EV_SCENE_88_PLACE_HAMMER,
             .item = ITEM_HAMMER, .hint = L"need_hammer", .sound = SND_HAMMER_PLACED, .bit = BIT_HAMMER_PLACED,
             .use = eItemUse::Used, .hintOnWrongItem = true},
    cSparkleRow{.window = SPARKLE_BASE, .target = CMP_STRIKER_BASE, .at = {-0.5751f, -0.1045f}},
    cHotspotRow{.id = CMP_COIN, .hit = {-0.4503f, -0.2699f, -0.3255f, -0.3661f}, .click = EV_SCENE_88_TAKE_COIN,
                .hover = EV_CURSOR_HAND, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_COIN, .target = CMP_COIN, .at = {-0.3872f, -0.3285f}, .postNow = false},
    cHotspotRow{.id = CMP_HAMMER_AT_REST, .hit = {-0.6773f, -0.0594f, -0.4668f, -0.315f},
                .click = EV_SCENE_88_PICK_UP_HAMMER, .hover = EV_CURSOR_HAND, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_REST, .target = CMP_HAMMER_AT_REST, .at = {-0.5631f, -0.2082f}, .postNow = false}
);
// Comes after kRoomRows, so the loose hammer is drawn over the striker and its shadow. The scroll
// row also needs that table first, since the clouds it moves are declared there. It shifts them
// 210 in 100000 seconds, that is 0.0021 a second or 0.126 a minute, sideways only. The clouds
// picture carries kWrap for this; without it the picture's edge would come into view.
inline constexpr cBuildRow kRoomC[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_HAMMER, .picture = L"hammer.png", .at = CentreAt(-0.5683f, -0.2165f),
                .flags = kHidden | kLinear},
    cHotspotRow{.id = CMP_PANEL_SPOT, .hit = {-0.1962f, -0.0308f, -0.0158f, -0.2413f},
                .click = EV_SCENE_88_OPEN_TUMBLER_ZOOM, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_PANEL, .target = CMP_PANEL_SPOT, .at = {-0.118f, -0.115f}},
    cScrollRow{.id = CMP_CLOUDS, .by = {210.0f, 0.0f}, .seconds = 100000.0f},
};

// ---------------------------------------------------------------- the control panel

inline constexpr cBuildRow kPanelRows[] = {
    cMenuRow{kPanel},
    cPictureRow{.id = 20, .picture = L"rollercoaster-back.jpg", .at = OnPixel(512, 330)},
    cSlotRow{.id = CMP_TUMBLER_SLOT, .hit = {-0.3405f, 0.4247f, 0.115f, -0.2579f}, .click = EV_SCENE_88_INSERT_TUMBLER,
             .item = ITEM_TUMBLER, .hint = L"need_tumbler", .sound = SND_TUMBLER_IN, .bit = BIT_TUMBLER_IN,
             .use = eItemUse::Used, .hintOnWrongItem = true, .keepEnabled = true},
    cSparkleRow{.window = SPARKLE_SLOT, .target = CMP_TUMBLER_SLOT, .at = {-0.121f, 0.0474f}},
    cStripRow{.id = CMP_TUMBLER, .picture = L"tumbler_anim.png", .at = CentreAt(-0.0008f, 0.0804f), .duration = 0.7f,
              .hidden = true, .waiting = true},
    cFrameRow{.width = 542, .height = 532},
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_BOX_SPOT, .hit = {0.309f, -0.0413f, 0.4714f, -0.1812f}, .click = EV_SCENE_88_OPEN_BOX_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_BOX, .target = CMP_BOX_SPOT, .at = {0.3631f, -0.1361f}, .postNow = false},
};

// ---------------------------------------------------------------- the box

inline constexpr Vec2 kLockQuad[] = {{-0.3796f, 0.2458f}, {-0.2669f, -0.0834f}, {0.3766f, 0.1301f}, {0.1301f, 0.3601f}};
// Outlines the arrow in eight corners, with y growing upward. The shape is dented at its third and
// seventh corners, so the order of the points matters. It lies wholly inside kLockQuad, which is
// why the arrow's spot starts disabled while the lock's slot is live. If the arrow is moved, its
// sparkle at (-0.0083, 0.1812) must be moved with it to stay inside.
inline constexpr Vec2 kArrowPolygon[] = {{-0.1827f, 0.0729f}, {0.0699f, 0.103f},   {0.0669f, 0.1631f},
                                         {0.1391f, 0.2007f},  {0.1421f, 0.2533f},  {0.0729f, 0.2924f},
                                         {-0.0579f, 0.2308f}, {-0.1045f, 0.2533f}};
// The lock slot comes before the arrow's spot and covers the same area, so the two take turns: the
// slot is live first and the arrow is disabled. The emptied box and the inserted shim are hidden
// pictures laid over the box strip. The puzzle piece and the pinion wheel have a taken bit each,
// so one can be gone while the other still lies there. Their rows give no id, yet their sparkles
// name CMP_PIECE and CMP_WHEEL, so a new pickup needs a matching target too. The frame row comes
// last and is drawn over the rest.
inline constexpr cBuildRow kBoxRows[] = {
    cMenuRow{kBox},
    cPictureRow{.id = 78, .picture = L"rollercoaster-box-back.jpg", .at = OnPixel(512, 330)},
    cStripRow{.id = CMP_BOX, .picture = L"rollercoaster_box_anim.png", .at = CentreAt(0.0023f, 0.0804f),
              .duration = 0.7f, .waiting = true},
    cSlotRow{.id = CMP_BOX_LOCK, .click = EV_SCENE_88_INSERT_BOX_SHIM, .item = ITEM_BOX_SHIM, .hint = L"need_box_shim",
             .sound = SND_SHIM, .bit = BIT_BOX_OPEN, .use = eItemUse::Used, .hintOnWrongItem = true,
             .polygon = kLockQuad},
    cSparkleRow{.window = SPARKLE_LOCK, .target = CMP_BOX_LOCK, .at = {0.0834f, 0.0654f}},
    cPictureRow{.id = CMP_BOX_EMPTY, .picture = L"box_7_empty.png", .at = AtPixel(258, 12), .flags = kHidden},
    cPictureRow{.id = CMP_SHIM_IN, .picture = L"box_shim_in.png", .at = CentreAt(0.0759f, 0.0549f), .flags = kHidden},
    cHotspotRow{.id = CMP_ARROW, .click = EV_SCENE_88_TAKE_ARROW, .hover = EV_CURSOR_HAND, .flags = kDisabled,
                .polygon = kArrowPolygon},
    cSparkleRow{.window = SPARKLE_ARROW, .target = CMP_ARROW, .at = {-0.0083f, 0.1812f}, .postNow = false},
    cPickupRow{.item = ITEM_PUZZLE_PIECE, .picture = L"puzzle_piece.png", .at = AtPixel(300, 439),
               .click = EV_SCENE_88_TAKE_PUZZLE_PIECE, .takenBit = BIT_PIECE_TAKEN},
    cSparkleRow{.window = SPARKLE_PIECE, .target = CMP_PIECE, .at = {-0.2188f, -0.1737f}},
    cPickupRow{.item = ITEM_PINION_WHEEL, .picture = L"pinion_wheel.png", .at = AtPixel(471, 346),
               .click = EV_SCENE_88_TAKE_PINION_WHEEL, .takenBit = BIT_WHEEL_TAKEN},
    cSparkleRow{.window = SPARKLE_WHEEL, .target = CMP_WHEEL, .at = {0.1902f, -0.1301f}},
    cFrameRow{.width = 540, .height = 532},
};

}  // namespace scene88rows
