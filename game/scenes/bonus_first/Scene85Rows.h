/*
 * Constant data, put together at compile time, from which the hall and its two close-ups are laid
 * out and kept in step with the scene's bits. A menu row says where the rows after it belong, and
 * those rows are listed from the back layer to the front, so they cannot be reordered freely. The
 * slots in the close-ups name the bits they set, and kRules ties such bits to what is shown,
 * hidden or switched off. kValues gathers the rules, the radio line and the id ranges; the row
 * tables stand apart from it. The board's rows come as two tables because its pieces belong
 * between them.
 */
#pragma once

// Location 85's tables: its sounds and pictures, the rows of its three
// menus, its bit rules, radio line and values.
#include <array>

#include "game/scenes/bonus_first/Scene85Tables.h"
#include "game/scenes/bonus_first/cPlayBoard.h"
#include "game/scenes/common/cSceneValues.h"
#include "game/state/CursorEvents.h"
#include "game/state/SceneEvents.h"
#include "game/state/SharedIds.h"

namespace scene85tables {

// ---------------------------------------------------------------- the hall

inline constexpr cBuildRow kHallRows[] = {
    cMenuRow{kHall},
    cPictureRow{.id = 0, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 10, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 11, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenRadioLight.png", .at = OnPixel(80, 110),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_MAGNET_IN_HALL, .picture = L"magnetSmall.png", .at = CentreAt(-0.3391f, 0.0195f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = 12, .picture = L"car0lamp0.png", .at = OnPixel(290, 470), .flags = kNoHit},
    cPictureRow{.id = 13, .picture = L"car0lamp1.png", .at = OnPixel(350, 470), .flags = kNoHit},
    cPictureRow{.id = 14, .picture = L"car0reflex.png", .at = OnPixel(320, 610), .flags = kNoHit},
    cPictureRow{.id = 15, .picture = L"car1lamp0.png", .at = OnPixel(640, 500), .flags = kNoHit},
    cPictureRow{.id = 16, .picture = L"car1lamp1.png", .at = OnPixel(700, 500), .flags = kNoHit},
    cPictureRow{.id = 17, .picture = L"car1reflex.png", .at = OnPixel(670, 640), .flags = kNoHit},
};

// The components run well past 1, so this is not a 0 to 1 colour; how strongly the dust shows is
// set apart from it, by each emitter's alpha.
inline constexpr cColour kDustColour{169.0f, 188.0f, 159.0f};

// One recipe for the hall's three dust emitters, which differ only in what is passed in. World y
// grows upwards, so the negative speeds of CMP_DUST_0 and CMP_DUST_1 let dust fall, while
// CMP_DUST_CLOUD rises. Min and max go by size, not by sign: falling dust has -0.03 as its minimum
// and -0.05 as its maximum.
constexpr cEmitterRow DustEmitter(int id, const wchar_t* points, Vec2 speedMin, Vec2 speedMax, int rate, int burst,
                                  float alpha) {
  // A puff ends at twice the size it starts with, 0.04 to 0.05 growing to 0.08 to 0.1. The points
  // come from emitter.txt under the name passed in, so that name must match an entry there. With
  // rate 0, as CMP_DUST_1 has it, only the burst of 25 is left to make dust.
  return {.id = id, .picture = L"data/ui/smoke32.dds", .life = {1.0f, 2.0f}, .startSize = {0.04f, 0.05f},
          .endSize = {0.08f, 0.1f}, .speedMin = speedMin, .speedMax = speedMax, .fade = {0.1f, 0.3f},
          .burstPeriod = 1.0f, .rate = rate, .burst = burst, .colour = kDustColour, .alpha = alpha,
          .flags = kNormalBlend, .points = {L"emitter.txt", points}};
}

// One centre for each group of kArcGroups, in the same order. Each x lies 0.1 to 0.14 right of its
// group's own, as 0.2 does for the third group at 0.08, so moving a group means moving its glow
// too.
inline constexpr cPlace kGlowPlaces[] = {CentreAt(-0.52f, 0.4f), CentreAt(-0.13f, 0.42f), CentreAt(0.2f, 0.4f),
    CentreAt(0.5f, 0.38f)};

// The glows start at alpha 0, so they are in place but unseen until something raises it. The dust
// and light layers carry kNoHit because they lie across the picture and would otherwise take the
// pointer from the two zoom hotspots. Each hotspot has a sparkle that names it as target, so an id
// changed in one row must change in the other.
inline constexpr auto kHallRowsAfterArcs = JoinRows(
    Rows<L"lightningGlow%d.jpg">(cPictureRow{.id = CMP_GLOW_0, .flags = kAdditive | kLinear | kNoHit, .alpha = 0.0f},
                                 kGlowPlaces),
    cPictureRow{.id = CMP_DUST_SHEET_0, .picture = L"dust0.png", .at = At(-0.2823f, 0.6781f), .flags = kNoHit},
    DustEmitter(CMP_DUST_0, L"emitter0", {-0.003f, -0.03f}, {0.003f, -0.05f}, 15, 10, 0.5f),
    DustEmitter(CMP_DUST_CLOUD, L"emitter2", {-0.007f, 0.03f}, {0.007f, 0.05f}, 15, 10, 0.25f),
    cPictureRow{.id = 25, .picture = L"overDust.png", .at = AtOrigin(), .flags = kNoHit},
    cPictureRow{.id = CMP_DUST_SHEET_1, .picture = L"dust1.png", .at = At(0.5356f, 0.6781f), .flags = kNoHit},
    DustEmitter(CMP_DUST_1, L"emitter1", {-0.003f, -0.03f}, {0.003f, -0.05f}, 0, 25, 0.25f),
    cPictureRow{.id = CMP_LIGHT, .picture = L"light.jpg", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear | kNoHit},
    cHotspotRow{.id = CMP_MAGNET_ZOOM, .hit = {-0.4623f, 0.0338f, -0.2158f, -0.109f},
                .click = EV_SCENE_85_OPEN_MAGNET_ZOOM, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_MAGNET_ZOOM, .target = CMP_MAGNET_ZOOM, .at = {-0.3315f, -0.0383f}},
    cHotspotRow{.id = CMP_BOARD_ZOOM, .hit = {-0.0023f, -0.1661f, 0.2969f, -0.3571f}, .click = EV_SCENE_85_OPEN_BOARD,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_BOARD_ZOOM, .target = CMP_BOARD_ZOOM, .at = {0.1601f, -0.2789f}}
);

// Each arc is one still frame of its group's atlas, between the cars and
// the glows.
inline constexpr cRun kStillFrames[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3},   {4, 4},   {5, 5},  {6, 6},
                                        {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}};
// The array type below needs its length as a constant, so the groups are added up at compile time:
// 8 + 10 + 10 + 13 = 41.
inline constexpr int kArcCount = [] {
  int n = 0;
  for (const cArcGroup& group : kArcGroups) n += group.count;
  return n;
}();
// Makes one hidden strip for each frame of each group, so that every arc is a component of its
// own. Ids count up from the group's first, and the groups start 10 apart: the first three may
// hold at most 10 arcs before their ids run into the next group. The last holds 13 and ends at
// CMP_ARCS_0 + 42.
constexpr std::array<cBuildRow, kArcCount> ArcRows() {
  std::array<cBuildRow, kArcCount> rows{};
  int k = 0;
  for (const cArcGroup& group : kArcGroups) {
    // The same i picks the id and the frame: i = 3 in the second group gives CMP_ARCS_0 + 13,
    // showing frame 3 of lightning1anim.png. The row only points into kStillFrames, so a group may
    // not have more arcs than the 13 entries there.
    for (int i = 0; i < group.count; ++i)
      rows[size_t(k++)] = cBuildRow(cStripRow{.id = group.first + i, .picture = group.picture, .at = group.at,
                                              .duration = 5.0f, .runs = std::span(&kStillFrames[i], 1),
                                              .hidden = true});
  }
  // Both loops walk the same counts that kArcCount adds up, so k has reached 41 here and no row is
  // left at its default.
  return rows;
}
// kHallRows must come first, since it alone holds the menu row that the other two parts rely on.
inline constexpr auto kHallTable = JoinRows(kHallRows, ArcRows(), kHallRowsAfterArcs);

// ---------------------------------------------------------------- the magnet close-up

inline constexpr cFrameLook kMagnetFrame{.firstComponentId = 512, .centerX = 512, .centerY = 320,
                                         .decorBottomRight = true};

// The snowflake and the deactivator share one starting corner and are listed before the z_back
// pictures, which therefore cover them. They start disabled, as the magnet does, and their
// sparkles have postNow off because there is nothing to take yet. Filling CMP_MAGNET_SPOT with
// ITEM_MAGNET sets BIT_MAGNET_PLACED, and the rule for that bit carries on from there.
inline constexpr cBuildRow kMagnetRows[] = {
    cMenuRow{kMagnetZoom},
    cPictureRow{.id = 28, .picture = L"z_bottom.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = ITEM_SNOWFLAKE, .picture = L"snowflake.png", .at = At(-0.2127f, 0.2007f),
                .flags = kDisabled | kPixelHit | kLinear, .click = EV_SCENE_85_SNOWFLAKE_CLICK,
                .hover = EV_SCENE_85_PULLED_ITEM_HOVER},
    cPictureRow{.id = ITEM_DEACTIVATOR, .picture = L"deactivator.png", .at = At(-0.2127f, 0.2007f),
                .flags = kDisabled | kPixelHit | kLinear, .click = EV_SCENE_85_DEACTIVATOR_CLICK,
                .hover = EV_SCENE_85_PULLED_ITEM_HOVER},
    cPictureRow{.id = 31, .picture = L"z_back0.png", .at = OnPixel(448, 320), .flags = kNoHit},
    cPictureRow{.id = 32, .picture = L"z_back1.png", .at = OnPixel(768, 320), .flags = kNoHit},
    cPictureRow{.id = CMP_MAGNET_IN_PLACE, .picture = L"magnetInPlace.png", .at = CentreAt(-0.4496f, 0.1993f),
                .flags = kHidden | kDisabled, .hover = EV_CURSOR_HAND, .hit = {-0.4789f, 0.2579f, -0.4202f, 0.1406f}},
    cPictureRow{.id = CMP_MAGNET, .picture = L"z_magnet.png", .at = At(-0.1722f, 0.2398f),
                .flags = kHidden | kDisabled | kLinear, .hover = EV_CURSOR_HAND},
    cSlotRow{.id = CMP_MAGNET_SPOT, .hit = {-0.4262f, 0.327f, 0.2293f, -0.0789f}, .click = EV_SCENE_85_MAGNET_SPOT,
             .item = ITEM_MAGNET, .sound = SND_MAGNET_PLACED, .bit = BIT_MAGNET_PLACED, .actEmpty = true},
    cSparkleRow{.window = SPARKLE_MAGNET_SPOT, .target = CMP_MAGNET_SPOT, .at = {0.1601f, -0.2789f}},
    cHotspotRow{.id = CMP_CATCH_ZONE, .hit = kCatchZone},
    cSparkleRow{.window = SPARKLE_SNOWFLAKE, .target = ITEM_SNOWFLAKE, .at = kRestingPlace, .postNow = false},
    cSparkleRow{.window = SPARKLE_DEACTIVATOR, .target = ITEM_DEACTIVATOR, .at = kRestingPlace, .postNow = false},
    cSparkleRow{.window = SPARKLE_MAGNET_IN_PLACE, .target = CMP_MAGNET_IN_PLACE, .at = {-0.4578f, 0.2338f},
                .postNow = false},
    cFrameRow{.width = 666, .height = 500, .look = &kMagnetFrame},
};

// ---------------------------------------------------------------- the board close-up

inline constexpr cFrameLook kBoardFrame{.firstComponentId = 512, .centerX = 512, .centerY = 320,
                                        .decorBottomRight = true};

// The board's opening, played backwards: every frame, then frame 10 again.
inline constexpr cRun kOpeningRuns[] = {{0, 10}, {10, 10}};
// The runs add up to twelve frames, 0 to 10 and then 10 once more, so frame 10 stays up for two
// steps. The strip is hidden until it is wanted.
inline constexpr cStripRow kOpening{.id = CMP_OPENING, .picture = L"p_anim.png",
                                    .at = At(-0.306f, 0.3631f), .duration = 1.0f, .runs = kOpeningRuns,
                                    .reverse = true, .hidden = true};

// The lit and unlit button of each row, top row first.
constexpr cPictureRow Button(int id, const wchar_t* picture, float x, float y) {
  // Hidden, because a row has no button until its bit shows one, and kNoHit, because the pointer
  // belongs to CMP_BUTTON_SPOT, which covers the whole column.
  return {.id = id, .picture = picture, .at = At(x, y), .flags = kHidden | kNoHit};
}
// Everything here lies beneath the pieces. Button ids go in pairs, the Click picture and then the
// Idle one at the same spot, from 42 and 43 in the top row to 50 and 51 in the bottom row. Keep
// that spacing: the button rules reach the next row by adding 2.
inline constexpr cBuildRow kBoardRows[] = {
    cMenuRow{kBoardZoom},
    cPictureRow{.id = 35, .picture = L"p_back0.jpg", .at = OnPixel(448, 320)},
    cPictureRow{.id = 36, .picture = L"p_back1.jpg", .at = OnPixel(768, 320)},
    cPictureRow{.id = CMP_BOARD, .picture = L"p_playBoard.png", .at = At(-0.2834f, 0.5059f), .flags = kNoHit},
    cButtonRow{.id = CMP_RESET, .normal = L"reset.png", .hovered = L"resetOver.png", .pressed = L"resetClick.png",
               .at = At(0.3556f, 0.2097f), .flags = kDisabled | kPixelHit, .click = EV_SCENE_85_RESET_BOARD,
               .hover = EV_CURSOR_FINGER},
    kOpening,
    Button(42, L"p_button4Click.png", -0.3631f, 0.33f),   Button(43, L"p_button4Idle.png", -0.3631f, 0.33f),
    Button(44, L"p_button3Click.png", -0.3781f, 0.2533f), Button(45, L"p_button3Idle.png", -0.3781f, 0.2533f),
    Button(46, L"p_button2Click.png", -0.3811f, 0.1586f), Button(47, L"p_button2Idle.png", -0.3811f, 0.1586f),
    Button(48, L"p_button1Click.png", -0.3736f, 0.0669f), Button(49, L"p_button1Idle.png", -0.3736f, 0.0669f),
    Button(50, L"p_button0Click.png", -0.3586f, -0.0113f), Button(51, L"p_button0Idle.png", -0.3586f, -0.0113f),
};

// Each inventory button is paired with a bit, so the order matters. kButtonItems holds the same
// five items in another order; an index into one does not fit the other.
inline constexpr cSlotItem kButtons[] = {{ITEM_BUTTON_CAR, BIT_BUTTON_1},
                                         {ITEM_BUTTON_TUMBLER, BIT_BUTTON_1 + 1},
                                         {ITEM_BUTTON_OTHER, BIT_BUTTON_1 + 2},
                                         {ITEM_BUTTON_LADDER, BIT_BUTTON_1 + 3},
                                         {ITEM_BUTTON_PIECE, BIT_BUTTON_5}};

// cInMenuRow goes back to the board's menu instead of starting a new one. The cover comes first so
// that it lies over the pieces but under the frame's shading. Component 83 has no picture: it is a
// black panel of the same place and size as 82, and at opacity 0.85 it lets only 15 percent of
// that picture through.
inline constexpr cBuildRow kBoardRowsAfterPieces[] = {
    cInMenuRow{kBoardZoom},
    cPictureRow{.id = CMP_COVER, .picture = L"p_cover.png", .at = At(-0.2984f, 0.5255f),
                .flags = kDisabled | kPixelHit | kLinear},
    cPictureRow{.id = ITEM_KEY, .picture = L"keyInv.png", .at = AtOrigin(), .flags = kHidden | kDisabled | kLinear,
                .click = EV_SCENE_85_KEY_TAKEN, .hover = EV_CURSOR_HAND, .hit = {-0.2007f, 0.2563f, -0.0053f, 0.0323f}},
    cPictureRow{.id = 82, .picture = L"maskOverCover.jpg", .at = CentreAt(0.6217f, 0.091f), .size = Pixels(196, 512),
                .flags = kNoHit},
    cPictureRow{.id = 83, .at = CentreAt(0.6217f, 0.091f), .size = Pixels(196, 512), .flags = kNoHit,
                .opacity = 0.85f, .colour = {0.0f, 0.0f, 0.0f}},
    cPictureRow{.id = 81, .picture = L"p_shadow.png", .at = OnPixel(512, 320), .size = Scaled(2.0f),
                .flags = kNoHit | kLinear},
    cSlotRow{.id = CMP_BUTTON_SPOT, .hit = {-0.4112f, 0.3646f, -0.2203f, -0.1526f}, .click = EV_SCENE_85_BOARD_SPOT,
             .items = kButtons, .bitsInOrder = true, .hint = L"hint1", .sound = SND_BUTTON_PLACED},
    cSparkleRow{.window = SPARKLE_BUTTON_SPOT, .target = CMP_BUTTON_SPOT, .at = {-0.336f, 0.118f}},
    cSparkleRow{.window = SPARKLE_KEY, .target = ITEM_KEY, .at = {-0.0774f, 0.1406f}, .postNow = false},
    cFrameRow{.width = 646, .height = 520, .look = &kBoardFrame},
};

// ---------------------------------------------------------------- rules, radio, values

inline constexpr cEffect kMagnetPlaced[] = {SceneStep(STEP_MAGNET_PLACED), SceneStep(STEP_MAGNET_ZOOM).OnRestore()};
// The hall's way into the close-up stays open here; it is the snowflake's rule that shuts it.
inline constexpr cEffect kDeactivatorTaken[] = {Hide(kMagnetZoom, ITEM_DEACTIVATOR),
                                                Disable(kMagnetZoom, ITEM_DEACTIVATOR)};
// Besides removing the item, this switches off the hall's hotspot, so the magnet close-up can no
// longer be opened from there.
inline constexpr cEffect kSnowflakeTaken[] = {Hide(kMagnetZoom, ITEM_SNOWFLAKE), Disable(kMagnetZoom, ITEM_SNOWFLAKE),
                                              Disable(kHall, CMP_MAGNET_ZOOM)};
// Each of the five button rules shows only the unlit picture; whether a row is lit is not a matter
// for these bits.
inline constexpr cEffect kButton1[] = {Show(kBoardZoom, CMP_UNLIT_BUTTON_0)};
inline constexpr cEffect kButton2[] = {Show(kBoardZoom, CMP_UNLIT_BUTTON_0 + 2)};
inline constexpr cEffect kButton3[] = {Show(kBoardZoom, CMP_UNLIT_BUTTON_0 + 4)};
inline constexpr cEffect kButton4[] = {Show(kBoardZoom, CMP_UNLIT_BUTTON_0 + 6)};
// The offset is twice the row: the bottom row is row 4, hence 8.
inline constexpr cEffect kButton5[] = {Show(kBoardZoom, CMP_UNLIT_BUTTON_0 + 8)};
// The cover stops taking the pointer in either case, but hiding it outright is kept for a restore,
// when it has to be gone at once.
inline constexpr cEffect kCoverOpen[] = {Disable(kBoardZoom, CMP_COVER), Hide(kBoardZoom, CMP_COVER).OnRestore(),
                                         SceneStep(STEP_BOARD_RESTORED).OnRestore()};
// Only for a restore. Its rule names BIT_BOARD_SOLVED as well as BIT_COVER_OPEN and stands after
// kCoverOpen's, so the board is restored before it is marked as solved.
inline constexpr cEffect kBoardSolved[] = {SceneStep(STEP_BOARD_SOLVED).OnRestore()};
// Taking the key closes the board for good: its hotspot in the hall goes off along with the key
// itself. The same bit is what the radio line waits for.
inline constexpr cEffect kKeyTaken[] = {Disable(kHall, CMP_BOARD_ZOOM), Hide(kBoardZoom, ITEM_KEY),
                                        Disable(kBoardZoom, ITEM_KEY)};
inline constexpr cBitRule kRules[] = {
    {IsSet(BIT_MAGNET_PLACED), {}, kMagnetPlaced},
    {IsSet(BIT_DEACTIVATOR_TAKEN), {}, kDeactivatorTaken},
    {IsSet(BIT_SNOWFLAKE_TAKEN), {}, kSnowflakeTaken},
    {IsSet(BIT_BUTTON_1), {}, kButton1},
    {IsSet(BIT_BUTTON_1 + 1), {}, kButton2},
    {IsSet(BIT_BUTTON_1 + 2), {}, kButton3},
    {IsSet(BIT_BUTTON_1 + 3), {}, kButton4},
    {IsSet(BIT_BUTTON_5), {}, kButton5},
    {IsSet(BIT_COVER_OPEN), {}, kCoverOpen},
    {IsSet(BIT_COVER_OPEN), IsSet(BIT_BOARD_SOLVED), kBoardSolved},
    {IsSet(BIT_KEY_TAKEN), {}, kKeyTaken},
};

// Once the key is taken: checked half a second into every visit and after
// every closed reward.
inline constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_85_RADIO_LINE, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED, .needBit = BIT_KEY_TAKEN,
     .onActivate = 0.5f}};

// Leaving cancels every own event but the radio line.
inline constexpr int kKeptOnUnload[] = {MENU_SCENE_85_MAGNET_ZOOM, MENU_SCENE_85_BOARD_PUZZLE, EV_SCENE_85_RADIO_LINE};

// Both ends belong to a range, so the radio line, which has an entry to itself, is given as first
// and last alike. A new event outside these ranges would not be cancelled on leaving.
inline constexpr cIdRange kOwnIds[] = {{MENU_SCENE_85_MAGNET_ZOOM, EV_SCENE_85_DELIVERY_DONE},
                                       {EV_SCENE_85_RADIO_LINE, EV_SCENE_85_RADIO_LINE}};

// cancelOwnIds works on ownIds less keepOnUnload, so the three must be changed together. Places
// without a track hold -1. solvedBit is the same bit that the kBoardSolved rule tests.
inline constexpr cSceneValues kValues{
    .scene = 85,
    .mapPage = 4,
    .mainMenu = kHall,
    .backTarget = EV_GOTO_SCENE_81,
    .tracks = {SND_TRACK_DAYS_GONE_BY, SND_TRACK_IDLE_MADNESS, -1, -1, -1, -1},
    .ambience = SND_CE_AMBIENCE_06_ELECTROCARS,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 2,
    .folder = L"data/ce/scene85/",
    .mapQueryLine = 1919,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .puzzle = {.menu = kBoardZoom, .helpAt = {-0.4488f, 0.4518f}, .solvedBit = BIT_BOARD_SOLVED},
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
};

}  // namespace scene85tables
