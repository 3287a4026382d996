/*
 * Runs a pressure puzzle in a close-up: rows of up and down buttons move the bars of several
 * columns towards target arrows, and the solved machine opens on two items. The cPressurePuzzle
 * object holds the logic, while the methods here move the pictures and pass a column along by
 * delayed events that carry its number in desc. A press leads to ColumnMoved, which ends the try,
 * reopens the column or drains it through ColumnDrain and ColumnReset. The last correct column, or
 * the skip, leads to Solved, OpenCompartment and ItemsReady. RestoreOpen sets up the same end
 * state at once for a later visit.
 */
#include "game/scenes/floor1_second/cScene59.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene59;

namespace {

constexpr int kRoom = MENU_SCENE_59;
constexpr int kZoom = MENU_SCENE_59_PRESSURE_ZOOM;
// The sizes come from the puzzle, but kArrows and the emitter names in kLightRows are written out
// for five columns. Another column count means changing those by hand.
constexpr int kColumns = cPressurePuzzle::kColumns;
constexpr int kRows = cPressurePuzzle::kRows;
constexpr int STEP_OPEN = 1;
// The height of one unit of pressure. Pressure p stands at kBarLow + p * kBarStep, so zero is
// kBarLow and kMaxPressure is kBarHigh. The target arrows and MoveBar use the same formula and
// must go on doing so for bar and arrow to agree.
constexpr float kBarStep = (kBarHigh - kBarLow) / cPressurePuzzle::kMaxPressure;
// Used for the bar's movement and for the event that waits for it to end: 3 units take 0.3 s in
// both.
constexpr float kSecondsPerUnit = 0.1f;
// Shared by Solved, which slides the locks, and RestoreOpen, which places them, so both end in the
// same picture.
constexpr float kLockSlide = 0.025f;
// ResetVisitState starts this many ids counting up from CMP_ROOM_STEAM_0, so the ids of the room's
// emitters must follow one another without a gap.
constexpr int kRoomSteams = 7;  // emitters 8000 to 8006

// Sets no start flag, so these emitters wait for a call to Start: the room's get it in
// ResetVisitState, the columns' in Puff.
constexpr cEmitterRow Steam(int id, const wchar_t* points, Vec2 life, Vec2 start, Vec2 end, Vec2 low, Vec2 high,
                            int rate, float alpha) {
  return {.id = id, .picture = L"dust.png", .life = life, .startSize = start, .endSize = end, .speedMin = low,
          .speedMax = high, .fade = {0.1f, 0.8f}, .burstPeriod = 1.0f, .rate = rate, .alpha = alpha,
          .flags = kNormalBlend, .points = {L"emitter.txt", points}};
}

// ---------------------------------------------------------------- the room

// The steam breathes and the gauge's needles swing and tremble all visit.
constexpr cLightTarget kSteam[] = {{CMP_STEAM}};
constexpr cLampFlicker kSteamFlicker{};
// The exit posts its scene change straight from the row and has no handler here. Both needles turn
// about one pivot, the gauge's centre, with different ranges and eases.
constexpr cBuildRow kRoomRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin()},
    cHotspotRow{.id = CMP_EXIT, .hit = {-0.0955f, -0.106f, 0.339f, -0.2894f}, .click = EV_GOTO_SCENE_58,
                .hover = EV_CURSOR_NORTH},
    cPictureRow{.id = CMP_BACK_TOP, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_BOTTOM, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cMeshRow{.id = CMP_HEAT, .picture = L"heat.png", .grid = 16, .at = AtOrigin(), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_SMALL_NEEDLE, .picture = L"smallNeedle.png", .at = CentreAt(0.6397f, 0.0789f),
                .flags = kLinear},
    cPictureRow{.id = CMP_BIG_NEEDLE, .picture = L"bigNeedle.png", .at = At(0.6082f, 0.0624f), .flags = kLinear},
    cPictureRow{.id = CMP_MACHINE_CLOSED, .picture = L"closedPuzzle.png", .at = CentreAt(-0.5906f, -0.044f)},
    cPictureRow{.id = CMP_MACHINE_OPEN, .picture = L"openedPuzzle.png", .at = CentreAt(-0.5906f, -0.044f),
                .flags = kHidden},
    cPictureRow{.id = CMP_RADIO, .picture = L"radio.png", .at = CentreAt(0.3f, 0.3f)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenRadioLight.png", .at = CentreAt(0.3f, 0.33f),
                .flags = kHidden | kAdditive},
    cPictureRow{.id = CMP_STEAM, .picture = L"steam.jpg", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kAdditive | kNoHit},
    Steam(8000, L"emitter0", {0.5f, 0.75f}, {0.015f, 0.02f}, {0.025f, 0.05f}, {-0.1f, 0.075f}, {-0.05f, 0.175f}, 30, 1.0f),
    Steam(8001, L"emitter1", {0.25f, 0.375f}, {0.015f, 0.02f}, {0.075f, 0.1f}, {-0.175f, 0.2f}, {-0.125f, 0.3f}, 30, 1.0f),
    Steam(8002, L"emitter2", {0.25f, 0.5f}, {0.0075f, 0.01f}, {0.0125f, 0.025f}, {0.05f, 0.05f}, {0.025f, 0.125f}, 30, 0.85f),
    Steam(8003, L"emitter3", {0.35f, 0.475f}, {0.015f, 0.02f}, {0.075f, 0.1f}, {0.175f, -0.2f}, {0.125f, -0.3f}, 30, 0.85f),
    Steam(8004, L"emitter4", {0.25f, 0.5f}, {0.0075f, 0.01f}, {0.0125f, 0.025f}, {-0.05f, -0.05f}, {-0.025f, -0.125f}, 30, 0.85f),
    Steam(8005, L"emitter5", {0.5f, 0.75f}, {0.01f, 0.015f}, {0.025f, 0.05f}, {0.05f, 0.125f}, {0.025f, 0.175f}, 20, 1.0f),
    // A slow brownish haze rising without bursts.
    cEmitterRow{.id = CMP_ROOM_STEAM_0 + 6, .picture = L"dust.png", .life = {1.7f, 2.0f}, .startSize = {0.05f, 0.075f},
                .endSize = {0.1f, 0.125f}, .speedMin = {-0.02f, 0.0575f}, .speedMax = {0.02f, 0.058f},
                .fade = {0.1f, 0.8f}, .rate = 40, .colour = {130.0f, 110.0f, 76.0f}, .alpha = 0.35f,
                .flags = kNormalBlend, .points = {L"emitter.txt", L"emitter6"}},
    cHotspotRow{.id = CMP_ZOOM_SPOT, .hit = {-0.6833f, 0.0895f, -0.4984f, -0.1767f}, .click = EV_SCENE_59_OPEN_ZOOM,
                .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = CMP_ZOOM_SPARKLE, .target = CMP_ZOOM_SPOT, .at = {-0.5856f, -0.0609f}},
    cFlickerRow{.lights = kSteam, .lamp = kSteamFlicker},
    cSwingRow{.id = CMP_SMALL_NEEDLE, .pivot = {0.6322f, 0.0549f}, .from = 0.0f, .to = -0.1f, .ease = kEaseWave},
    cSwingRow{.id = CMP_BIG_NEEDLE, .pivot = {0.6322f, 0.0549f}, .from = 0.0f, .to = -0.15f, .ease = kEaseWobble6},
};

// ---------------------------------------------------------------- the close-up

constexpr cPickupRow Item(int item, const wchar_t* picture, Rect4f hit, int click, int takenBit) {
  // The picture is centred on the hit box, so the box alone places the item: the can's runs from
  // 0.0233 to 0.321 across and from 0.2654 to -0.0714 down, which puts its centre at (0.17215,
  // 0.097). Items start hidden and disabled until ItemsReady, or the kOpen rule on a later visit,
  // turns them on.
  return {.item = item, .picture = picture, .at = CentreAt((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2),
          .flags = kHidden | kDisabled, .click = click, .hit = hit, .takenBit = takenBit};
}

// Later rows are drawn over earlier ones, so the order is the layering: the items come before the
// gauges and the front that covers them. The item sparkles have postNow off because they would
// otherwise glint on a shut machine; ItemsReady posts them.
constexpr cBuildRow kZoomRows[] = {
    cMenuRow{kZoom},
    // The backdrop in four quarters, each the top-left part of its picture.
    cPictureRow{.id = CMP_Z_BACK, .picture = L"z_back0.jpg", .at = OnPixel(317, 171), .textureRect = {0, 0, 390, 296}},
    cPictureRow{.id = CMP_Z_BACK + 1, .picture = L"z_back1.jpg", .at = OnPixel(707, 171),
                .textureRect = {0, 0, 390, 296}},
    cPictureRow{.id = CMP_Z_BACK + 2, .picture = L"z_back2.jpg", .at = OnPixel(317, 466),
                .textureRect = {0, 0, 390, 294}},
    cPictureRow{.id = CMP_Z_BACK + 3, .picture = L"z_back3.jpg", .at = OnPixel(707, 466),
                .textureRect = {0, 0, 390, 294}},
    Item(ITEM_CAN, L"can.png", {0.0233f, 0.2654f, 0.321f, -0.0714f}, EV_SCENE_59_TAKE_CAN, BIT_CAN_TAKEN),
    cSparkleRow{.window = CMP_CAN_SPARKLE, .target = ITEM_CAN, .at = {0.1391f, 0.0398f}, .postNow = false},
    Item(ITEM_HOSE, L"hose.png", {-0.2804f, -0.0804f, 0.2939f, -0.1827f}, EV_SCENE_59_TAKE_HOSE, BIT_HOSE_TAKEN),
    cSparkleRow{.window = CMP_HOSE_SPARKLE, .target = ITEM_HOSE, .at = {-0.0218f, -0.127f}, .postNow = false},
    // The gauges' dark window: the scales, the target arrows and the glowing
    // (additive) bars are drawn over it, and it stays when the machine opens.
    cPictureRow{.id = CMP_OVER_BARS, .picture = L"overPressBars.jpg", .at = CentreAt(0.0f, kGaugesY),
                .size = Pixels(433, 134), .flags = kNoHit},
    cPictureRow{.id = CMP_OVER_BARS_SHADE, .at = CentreAt(0.0f, kGaugesY), .size = Pixels(433, 134),
                .flags = kNoHit, .opacity = 0.85f, .colour = {0.0f, 0.0f, 0.0f}},
    cPictureRow{.id = CMP_RULER_0, .picture = L"rullers0.png", .at = CentreAt(0.0f, kGaugesY), .flags = kNoHit},
    cPictureRow{.id = CMP_RULER_1, .picture = L"rullers1.png", .at = CentreAt(0.0f, kGaugesY), .flags = kNoHit},
};

// Arrows fill the first half of the array and bars the second, so the bars are drawn after the
// arrows. With five columns, column 2 has its arrow at index 2 and its bar at index 7. Bars are
// built at kBarLow, which is pressure zero.
constexpr auto kColumnRows = [] {
  std::array<cBuildRow, 2 * kColumns> rows{};
  for (int c = 0; c < kColumns; ++c) {
    rows[size_t(c)] = cPictureRow{.id = CMP_ARROW_0 + c, .picture = L"arrow.png",
                                  .at = CentreAt(ColumnX(c) - 0.05f,
                                                 kBarLow + kBarStep * float(cPressurePuzzle::kGame.targets[size_t(c)])),
                                  .flags = kNoHit};
    rows[size_t(kColumns + c)] = cPictureRow{.id = CMP_BAR_0 + c, .picture = L"presBar.png",
                                             .at = At(BarX(c), kBarLow), .flags = kNoHit | kAdditive};
  }
  return rows;
}();

// Has no menu row of its own and so goes on in the close-up that kZoomRows opened. Built after the
// bars, it lies over them.
constexpr cBuildRow kFrontRows[] = {
    cPictureRow{.id = CMP_OVER_PRESSURE, .picture = L"overPressure.png", .at = CentreAt(0.0f, kGaugesY), .flags = kNoHit},
    cPictureRow{.id = CMP_LOCK_RIGHT, .picture = L"locksRight.png", .at = CentreAt(0.33f, kFrontY), .flags = kNoHit},
    cPictureRow{.id = CMP_LOCK_LEFT, .picture = L"locksLeft.png", .at = CentreAt(-0.33f, kFrontY), .flags = kNoHit},
    cPictureRow{.id = CMP_PIPES_0, .picture = L"steamPipes0.png", .at = CentreAt(0.0f, kFrontY), .flags = kNoHit},
    cPictureRow{.id = CMP_PIPES_1, .picture = L"steamPipes1.png", .at = CentreAt(0.0f, kFrontY), .flags = kNoHit},
    cPictureRow{.id = CMP_BASE, .picture = L"base.png", .at = CentreAt(0.0f, -0.1f), .flags = kNoHit},
    cPictureRow{.id = CMP_BASE_0, .picture = L"base0.png", .at = CentreAt(0.0f, -0.1f), .flags = kNoHit},
};

// Three rows of up and down buttons under each column, each with the
// highlight the pointer lights.
constexpr auto kButtonRows = [] {
  std::array<cBuildRow, 4 * kRows * kColumns> rows{};
  size_t i = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const cPlace up = At(ButtonX(c), UpButtonY(r)), down = At(ButtonX(c), DownButtonY(r));
      rows[i++] = cPictureRow{.id = UpButton(r, c), .picture = L"buttonUp.png", .at = up,
                              .click = EV_SCENE_59_UP_CLICKED, .hover = EV_CURSOR_FINGER};
      // The highlight has the button's place and the button's id plus CMP_HIGHLIGHT, which is how
      // HighlightButtons finds it. It lies over the button, and kNoHit keeps it from taking the
      // pointer away.
      rows[i++] = cPictureRow{.id = CMP_HIGHLIGHT + UpButton(r, c), .picture = L"buttonUp_over.png", .at = up,
                              .flags = kHidden | kAdditive | kNoHit};
      rows[i++] = cPictureRow{.id = DownButton(r, c), .picture = L"buttonDown.png", .at = down,
                              .click = EV_SCENE_59_DOWN_CLICKED, .hover = EV_CURSOR_FINGER};
      rows[i++] = cPictureRow{.id = CMP_HIGHLIGHT + DownButton(r, c), .picture = L"buttonDown_over.png", .at = down,
                              .flags = kHidden | kAdditive | kNoHit};
    }
  }
  return rows;
}();

constexpr auto kLightRows = [] {
  // Layout for five columns, 21 rows: red lights at 0 to 4, green at 5 to 9, the compartment at
  // 10, upward puffs at 11 to 15 and downward puffs at 16 to 20. The extra 1 in the puffs' indices
  // steps over the compartment.
  std::array<cBuildRow, 4 * kColumns + 1> rows{};
  for (int c = 0; c < kColumns; ++c) {
    rows[size_t(c)] = cPictureRow{.id = CMP_RED_0 + c, .picture = L"redLight.png", .at = CentreAt(ColumnX(c), 0.2834f),
                                  .flags = kHidden | kNoHit};
    rows[size_t(kColumns + c)] = cPictureRow{.id = CMP_GREEN_0 + c, .picture = L"greenLight.png",
                                             .at = CentreAt(ColumnX(c) - 0.0005f, 0.2834f), .flags = kHidden | kNoHit};
  }
  rows[2 * kColumns] = cPictureRow{.id = CMP_COMPARTMENT, .picture = L"z_openedDoor.png", .at = OnPixel(512, 318),
                                   .flags = kHidden | kNoHit};
  for (int c = 0; c < kColumns; ++c) {
    constexpr const wchar_t* kUp[] = {L"emitter10", L"emitter11", L"emitter12", L"emitter13", L"emitter14"};
    constexpr const wchar_t* kDown[] = {L"emitter15", L"emitter16", L"emitter17", L"emitter18", L"emitter19"};
    rows[size_t(2 * kColumns + 1 + c)] = Steam(CMP_PUFF_UP_0 + c, kUp[c], {0.35f, 0.475f}, {0.015f, 0.02f},
                                               {0.075f, 0.1f}, {-0.02f, 0.3f}, {0.02f, 0.4f}, 30, 0.85f);
    rows[size_t(3 * kColumns + 1 + c)] = Steam(CMP_PUFF_DOWN_0 + c, kDown[c], {0.35f, 0.475f}, {0.015f, 0.02f},
                                               {0.075f, 0.1f}, {-0.02f, -0.3f}, {0.02f, -0.4f}, 30, 0.85f);
  }
  return rows;
}();

// The target arrows blink (0.25 to 1, 0.45 s a blink) until the machine opens.
constexpr cLightTarget kArrows[] = {{CMP_ARROW_0}, {CMP_ARROW_0 + 1}, {CMP_ARROW_0 + 2}, {CMP_ARROW_0 + 3},
                                    {CMP_ARROW_0 + 4}};
// The rate is in radians per second: a full turn of 2 pi in 0.45 s is about 13.96. Low plus range
// gives the upper end, 0.25 + 0.75 = 1.
constexpr cBuildRow kZoomFrame[] = {cInMenuRow{kZoom}, cFrameRow{.width = 780, .height = 590},
                                    cPulseRow{.lights = kArrows, .rate = 2.0f * kPi / 0.45f, .low = 0.25f,
                                              .range = 0.75f}};

// The machine once open: its front gone, the compartment shown, the can and
// the hose takeable while they are there; with both taken the close-up
// answers no more.
constexpr cEffect kOpen[] = {Show(kZoom, CMP_COMPARTMENT).OnRestore(), Hide(kRoom, CMP_MACHINE_CLOSED).OnRestore(),
                             Show(kRoom, CMP_MACHINE_OPEN).OnRestore(), Show(kZoom, ITEM_CAN).OnRestore(),
                             Enable(kZoom, ITEM_CAN).OnRestore(),      Show(kZoom, ITEM_HOSE).OnRestore(),
                             Enable(kZoom, ITEM_HOSE).OnRestore(),     SparkleOf(kZoom, CMP_CAN_SPARKLE).OnRestore(),
                             SparkleOf(kZoom, CMP_HOSE_SPARKLE).OnRestore(), SceneStep(STEP_OPEN).OnRestore()};
constexpr cEffect kEmptied[] = {Disable(kRoom, CMP_ZOOM_SPOT)};
// The effects of the first rule are marked OnRestore, since Solved and OpenCompartment play the
// opening in the visit that solves the puzzle. The second rule needs both taken bits, and its
// effect also holds in the visit that takes the last item.
constexpr cBitRule kRules[] = {{IsSet(BIT_SOLVED), {}, kOpen}, {IsSet(BIT_CAN_TAKEN), IsSet(BIT_HOSE_TAKEN), kEmptied}};

// Solved posts this line itself, 2 s after the machine unlocks; onActivate serves a visit that
// begins with the puzzle solved.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_59_RADIO_LINE, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .needBit = BIT_SOLVED, .onActivate = 1.0f}};

// Lies inside the hit box of CMP_ZOOM_SPOT. Both hints lead there first and differ in the spot
// they show inside the close-up.
constexpr Vec2 kZoomSpot{-0.5826f, -0.0639f};
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_CAN, .menu = kRoom, .spot = kZoomSpot, .free = true, .closeUp = kZoom, .inside = {0.1481f, 0.0489f}},
    {.notFound = ITEM_HOSE, .menu = kRoom, .spot = kZoomSpot, .free = true, .closeUp = kZoom,
     .inside = {-0.0023f, -0.1286f}},
};

// The column's own events, cancelled when the machine opens.
constexpr int kColumnEvents[] = {EV_SCENE_59_COLUMN_RESET, EV_SCENE_59_CHECK_ALL, EV_SCENE_59_COLUMN_DRAIN,
                                 EV_SCENE_59_COLUMN_MOVED, EV_SCENE_59_COLUMN_CORRECT};
// The exceptions to cancelOwnIds in kValues: these ids stay queued when the scene unloads.
constexpr int kKeptOnUnload[] = {EV_SCENE_59_RADIO_LINE, EV_SCENE_59_OPEN_ZOOM, MENU_SCENE_59_PRESSURE_ZOOM, 116516};

constexpr cIdRange kOwnIds[] = {{116491, 116492}, {116513, 116525}, {1165240, 1165240}, {108948, 108948}};

// The skip event is the same one CheckAll posts, so a skipped puzzle and a played one open through
// the same Solved. Fields must keep the order in which the struct declares them.
constexpr cSceneValues kValues{
    .scene = 59,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_56,
    .ambience = SND_AMBIENCE_56_BOILER_ROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/scene59/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = kCornerFrameAt318,
    .puzzle = {.menu = kZoom, .helpAt = {-0.551f, 0.5074f}, .solvedBit = BIT_SOLVED, .mapPuzzle = 0,
               .skipEvent = EV_SCENE_59_SOLVED},
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

// Both take events share ItemTaken, which looks at the taken bits and so need not know which item
// went.
const cHandlerRow cScene59::kHandlers[] = {
    On(EV_SCENE_59_OPEN_ZOOM, &cScene59::OpenZoom),
    On(EV_SCENE_59_UP_CLICKED, &cScene59::UpClicked),
    On(EV_SCENE_59_DOWN_CLICKED, &cScene59::DownClicked),
    On(EV_SCENE_59_COLUMN_MOVED, &cScene59::ColumnMoved),
    On(EV_SCENE_59_COLUMN_DRAIN, &cScene59::ColumnDrain),
    On(EV_SCENE_59_COLUMN_RESET, &cScene59::ColumnReset),
    On(EV_SCENE_59_COLUMN_CORRECT, &cScene59::ColumnCorrect),
    On(EV_SCENE_59_CHECK_ALL, &cScene59::CheckAll),
    On(EV_SCENE_59_SOLVED, &cScene59::Solved),
    On(EV_SCENE_59_OPEN_COMPARTMENT, &cScene59::OpenCompartment),
    On(EV_SCENE_59_ITEMS_READY, &cScene59::ItemsReady),
    On(EV_SCENE_59_TAKE_CAN, &cScene59::ItemTaken),
    On(EV_SCENE_59_TAKE_HOSE, &cScene59::ItemTaken),
    OnStep(STEP_OPEN, &cScene59::RestoreOpen),
};

cScene59::cScene59() : cSceneCartridge(kValues, kHandlers) {}

// The order matters twice. Tables without a menu row go into the menu opened last, so kRoomRows,
// which opens the room, must not come between the close-up's tables; and later tables are drawn
// over earlier ones. NarrowButtons and the heat mesh look up components, so they come after the
// rows that make them.
void cScene59::BuildMenus() {
  Build(kZoomRows);
  Build(kColumnRows);
  Build(kFrontRows);
  Build(kButtonRows);
  Build(kLightRows);
  Build(kZoomFrame);
  Build(kRoomRows);
  NarrowButtons();
  heatBulge.Setup(Mesh(kRoom, CMP_HEAT), Vec2(0.0579f, 0.5781f), 2048.0f, 3.0f, 0.035f, 1.0f, 1);
}

// A button takes clicks only in the middle of its picture: its box scaled
// by 0.7 across and 0.54 up and down about its centre.
void cScene59::NarrowButtons() {
  // One loop covers up and down buttons, since the down ids follow straight on from the up ids:
  // with 3 rows of 5 columns, 15 and 15. The other loops over 2 * kRows * kColumns rely on this
  // too.
  for (int n = CMP_UP_0; n < CMP_UP_0 + 2 * kRows * kColumns; ++n) {
    iGUIComponent* button = Component(kZoom, n);
    const Vec2 size = *button->GetSize();
    const Vec2 c = CentreOf(button);
    const Vec2 half{size.x * 0.7f / 2.0f, size.y * 0.54f / 2.0f};
    // Y grows upwards here, so the top edge is the centre plus the half height. A button 0.1 wide
    // keeps 0.035 on either side of its centre.
    button->SetClipRect(Rect4f{c.x - half.x, c.y + half.y, c.x + half.x, c.y - half.y}, false);
  }
}

// Every visit starts the puzzle afresh (a solved one is restored open by
// its rule); the room's steam runs the whole visit.
void cScene59::ResetVisitState() {
  puzzle.Reset();
  for (int id = CMP_ROOM_STEAM_0; id < CMP_ROOM_STEAM_0 + kRoomSteams; ++id)
    if (iParticleEmitter* steam = Component(kRoom, id)->AsParticleEmitter()) steam->Start();
}

void cScene59::UpdateScene(float /*t*/) {
  heatBulge.Update();
  // The pointer is tested against the buttons only while the close-up is shown, and the null check
  // covers a missing manager.
  if (cGUIManager* gui = Gui(); gui && gui->IsMenuShown(kZoom)) HighlightButtons();
}

// At most one button under the pointer lights up, and none while an item is held.
void cScene59::HighlightButtons() {
  const Vec2 p = PointerInWorld();
  // Starting as lit when an item is in hand makes the loop below switch off every highlight.
  // Otherwise the first button hit sets it, and later ones are switched off in the same pass, so
  // no separate clearing is needed.
  bool lit = CheckHeldItem(-1) != eHeldItem::Nothing;
  for (int n = CMP_UP_0; n < CMP_UP_0 + 2 * kRows * kColumns; ++n) {
    iGUIComponent* button = Component(kZoom, n);
    const bool on = !lit && button->IsEnabled() && button->HitTest(p.x, p.y);
    Component(kZoom, CMP_HIGHLIGHT + n)->SetVisible(on);
    if (on) {
      Component(kZoom, CMP_HIGHLIGHT + n)->SetAlpha(0.75f);
      lit = true;
    }
  }
}

// OpenPuzzle takes no arguments; the menu and the solved bit stand in the puzzle block of kValues.
void cScene59::OpenZoom() { OpenPuzzle(); }

// ---------------------------------------------------------------- a column

void cScene59::UpClicked(const cEvent& e) {
  // The handlers differ in the sign they pass, and Press uses that sign to choose the id base, so
  // it must match the button's kind.
  if (iGUIComponent* button = e.Sender()) Press(button->GetId(), +1);
}

void cScene59::DownClicked(const cEvent& e) {
  if (iGUIComponent* button = e.Sender()) Press(button->GetId(), -1);
}

// A row moves its column once per try; the column takes no other press
// while its bar moves.
void cScene59::Press(int button, int direction) {
  // Turns the id back into row and column, the reverse of UpButton and DownButton: with five
  // columns, offset 7 is row 1, column 2. A negative offset gives useless values, but the check
  // below returns before they are used.
  const int n = button - (direction > 0 ? CMP_UP_0 : CMP_DOWN_0);
  const int row = n / kColumns, column = n % kColumns;
  if (n < 0 || !puzzle.CanPress(row, column)) return;
  RestartSound(direction > 0 ? SND_UP : SND_DOWN);
  // Read before puzzle.Press, which changes the pressure; the bar needs the old value as its
  // starting point.
  const int from = puzzle.Pressure(column);
  const int delta = puzzle.Press(row, column, direction);
  ShowRowUsed(row, column, true);
  // Shuts the whole column while its bar moves. What reopens it is the Open case in ColumnMoved,
  // or ColumnReset after a failed try.
  EnableColumn(column, false);
  MoveBar(column, from, from + delta);
  Puff(column, true);
  // Waits as long as the bar moves: a delta of -3 takes 0.3 s. A delta of 0 sends the event on
  // without delay.
  Post(EV_SCENE_59_COLUMN_MOVED).Desc(column).After(float(std::abs(delta)) * kSecondsPerUnit);
}

void cScene59::ColumnMoved(const cEvent& e) {
  const int column = e.desc;
  // Only the column is in question here; row 0 is passed to satisfy the check. It guards the id
  // arithmetic below, as the desc value comes from outside the method.
  if (!cPressurePuzzle::InRange(0, column)) return;
  Puff(column, false);
  // The verdict decides about the buttons Press switched off. Correct leaves them off, so a
  // finished column cannot be moved again; Open gives back the free rows; Failed keeps them off
  // until the column has drained and ColumnReset runs.
  switch (puzzle.Judge(column)) {
    case cPressurePuzzle::eJudge::Correct:
      Post(EV_SCENE_59_COLUMN_CORRECT).Desc(column);
      break;
    case cPressurePuzzle::eJudge::Open:
      EnableColumn(column, true);
      break;
    case cPressurePuzzle::eJudge::Failed:
      RestartSound(SND_COLUMN_FAILED);
      // Zero alpha before it becomes visible, since FadeLight starts from the current alpha and
      // the light would otherwise appear at once.
      Component(kZoom, CMP_RED_0 + column)->SetAlpha(0.0f)->SetVisible(true);
      FadeLight(CMP_RED_0 + column, 1.0f);
      // The red light takes 0.25 s to come up, which leaves it fully lit for 0.5 s before the bar
      // falls.
      Post(EV_SCENE_59_COLUMN_DRAIN).Desc(column).After(0.75f);
      break;
  }
}

void cScene59::ColumnDrain(const cEvent& e) {
  const int column = e.desc;
  if (!cPressurePuzzle::InRange(0, column)) return;
  // Only the bar moves now. The puzzle keeps its pressure until ColumnReset, and that value sets
  // both the fall and the wait: a pressure of 4 drains in 0.4 s.
  const int from = puzzle.Pressure(column);
  MoveBar(column, from, 0);
  Post(EV_SCENE_59_COLUMN_RESET).Desc(column).After(float(from) * kSecondsPerUnit);
}

void cScene59::ColumnReset(const cEvent& e) {
  const int column = e.desc;
  if (!cPressurePuzzle::InRange(0, column)) return;
  // Must come before EnableColumn, which asks CanPress which rows are free and would otherwise
  // still get the answers of the failed try.
  puzzle.Drain(column);
  for (int r = 0; r < kRows; ++r) ShowRowUsed(r, column, false);
  EnableColumn(column, true);
  FadeLight(CMP_RED_0 + column, 0.0f);
}

void cScene59::ColumnCorrect(const cEvent& e) {
  const int column = e.desc;
  if (!cPressurePuzzle::InRange(0, column)) return;
  RestartSound(SND_COLUMN_CORRECT);
  Component(kZoom, CMP_GREEN_0 + column)->SetAlpha(0.0f)->SetVisible(true);
  FadeLight(CMP_GREEN_0 + column, 1.0f);
  // Waits for the green light's fade of 0.25 s. Every correct column asks for this check, and
  // CheckAll goes on only when the whole puzzle is solved.
  Post(EV_SCENE_59_CHECK_ALL).After(0.25f);
}

void cScene59::CheckAll() {
  if (puzzle.IsSolved()) Post(EV_SCENE_59_SOLVED);
}

// The buttons of the column's free rows, or none.
void cScene59::EnableColumn(int column, bool enable) {
  for (int r = 0; r < kRows; ++r) {
    // Enabling still passes over rows that CanPress refuses, so a row used in this try stays off
    // when its column reopens.
    const bool on = enable && puzzle.CanPress(r, column);
    Component(kZoom, UpButton(r, column))->SetEnabled(on);
    Component(kZoom, DownButton(r, column))->SetEnabled(on);
  }
}

// A used row shows both its buttons idle.
void cScene59::ShowRowUsed(int row, int column, bool used) {
  // The pictures serve the way back: unused rows get their own up or down texture again, while
  // used ones share a single idle texture.
  const std::pair<int, const wchar_t*> buttons[] = {{UpButton(row, column), L"buttonUp.png"},
                                                    {DownButton(row, column), L"buttonDown.png"}};
  for (auto [id, picture] : buttons)
    if (cWindow* window = Component(kZoom, id)->AsWindow()) window->SetTexture(Tex(used ? L"buttonIdle.png" : picture));
}

// Steam leaves above and below the column together. Press and Solved turn it on; ColumnMoved and
// OpenCompartment turn it off.
void cScene59::Puff(int column, bool on) {
  for (int id : {CMP_PUFF_UP_0 + column, CMP_PUFF_DOWN_0 + column}) {
    iParticleEmitter* puff = Component(kZoom, id)->AsParticleEmitter();
    if (!puff) continue;
    if (on)
      puff->Start();
    else
      puff->Stop();
  }
}

void cScene59::MoveBar(int column, int from, int to) {
  iGUIComponent* bar = Component(kZoom, CMP_BAR_0 + column);
  // The bar sets out from where it stands, and from counts only towards the duration. X is kept,
  // so the bar moves straight up or down at an even speed.
  const Vec2 start = *bar->GetPosition();
  const Vec2 end{start.x, kBarLow + kBarStep * float(to)};
  if (cGUITransform* move = bar->GetTransform())
    move->MoveTo(start, end, float(std::abs(to - from)) * kSecondsPerUnit, -1, kEaseLinear);
}

void cScene59::FadeLight(int id, float to) {
  iGUIComponent* light = Component(kZoom, id);
  // Fading from the current alpha lets a light turn round in the middle of a fade without a jump.
  if (cGUITransform* fade = light->GetTransform()) fade->Fade(light->GetAlpha(), to, 0.25f, -1);
}

// ---------------------------------------------------------------- the machine opens

// Solved by the last column or by the skip, once: the machine unlocks and
// opens a second later.
void cScene59::Solved() {
  // The event can come from CheckAll and from the skip; a second one must not slide the locks
  // again or restart the opening.
  if (IsPuzzleSolved()) return;
  puzzle.Solve();
  PuzzleSolved();
  PostHintMode();
  RestartSound(SND_SOLVED);
  // A skip can arrive while a bar is moving. A ColumnMoved still in the queue would then stop the
  // steam or switch buttons back on, and a drain would run on the opening machine. So this comes
  // before the loop that sets every column's final state.
  for (int id : kColumnEvents) Events().CancelQueued(id);
  Post(EV_SCENE_59_RADIO_LINE).After(2.0f);
  for (int c = 0; c < kColumns; ++c) {
    EnableColumn(c, false);
    Puff(c, true);
  }
  // The locks part: the right one's centre goes from 0.33 to 0.355 and the left one's from -0.33
  // to -0.355. The slide takes 1 s, the same as the delay before OpenCompartment.
  for (auto [id, by] : {std::pair{CMP_LOCK_RIGHT, kLockSlide}, {CMP_LOCK_LEFT, -kLockSlide}}) {
    iGUIComponent* lock = Component(kZoom, id);
    const Vec2 at = *lock->GetPosition();
    if (cGUITransform* slide = lock->GetTransform())
      slide->MoveTo(at, Vec2(at.x + by, at.y), 1.0f, -1, kEaseCubicInOut);
  }
  Post(EV_SCENE_59_OPEN_COMPARTMENT).After(1.0f);
}

// The front fades away on the compartment.
void cScene59::OpenCompartment() {
  for (int c = 0; c < kColumns; ++c) Puff(c, false);
  // Goes by id order, both ends included, so an id placed between these two is hidden as well.
  // RestoreOpen has the same loop.
  for (int id = CMP_RULER_0; id <= CMP_OVER_PRESSURE; ++id) Component(kZoom, id)->SetVisible(false);
  auto fadeOut = [this](int id) {
    iGUIComponent* c = Component(kZoom, id);
    if (cGUITransform* fade = c->GetTransform()) fade->Fade(c->GetAlpha(), 0.0f, 0.5f, -1);
  };
  for (int n = CMP_UP_0; n < CMP_UP_0 + 2 * kRows * kColumns; ++n) fadeOut(n);
  for (int id : {CMP_PIPES_0, CMP_PIPES_1, CMP_BASE, CMP_BASE_0}) fadeOut(id);
  // Runs from the first red light to the last green one, which needs the green ids to come after
  // the red. Lights that were never shown stay hidden, as a fade changes only the alpha.
  for (int id = CMP_RED_0; id < CMP_GREEN_0 + kColumns; ++id) fadeOut(id);
  iGUIComponent* compartment = Component(kZoom, CMP_COMPARTMENT);
  compartment->SetAlpha(0.0f)->SetVisible(true);
  if (cGUITransform* fade = compartment->GetTransform()) fade->Fade(0.0f, 1.0f, 0.5f, -1);
  // The room's two pictures change while the close-up is open, so the machine is already open when
  // the player returns to the room.
  Component(kRoom, CMP_MACHINE_CLOSED)->SetVisible(false);
  Component(kRoom, CMP_MACHINE_OPEN)->SetVisible(true);
  // Matches the 0.5 s fade, so the items cannot be taken before the compartment is fully shown.
  Post(EV_SCENE_59_ITEMS_READY).After(0.5f);
}

void cScene59::ItemsReady() {
  for (int item : {ITEM_CAN, ITEM_HOSE}) {
    // An item already found must not appear a second time.
    if (Found(item)) continue;
    Component(kZoom, item)->SetVisible(true)->SetEnabled(true);
  }
  PostSparkleOf(kZoom, CMP_CAN_SPARKLE);
  PostSparkleOf(kZoom, CMP_HOSE_SPARKLE);
}

// The kit handed the item on; with both gone the close-up closes for good.
void cScene59::ItemTaken() {
  // Reads the bits instead of counting, so either item may go first. The same pair of bits
  // triggers kEmptied, which shuts the way back into the close-up.
  if (Bit(BIT_CAN_TAKEN) && Bit(BIT_HOSE_TAKEN)) Post(EV_CLOSE_CLOSEUP);
}

// An open machine seen again: no buttons, no gauges, the locks slid apart.
void cScene59::RestoreOpen() {
  // Reaches the end state of Solved and OpenCompartment without fades or sounds. The compartment,
  // the items and the room's pictures are not touched here, because the other effects of kOpen
  // restore them.
  for (int c = 0; c < kColumns; ++c) EnableColumn(c, false);
  for (int id = CMP_RULER_0; id <= CMP_OVER_PRESSURE; ++id) Component(kZoom, id)->SetVisible(false);
  for (int n = CMP_UP_0; n < CMP_UP_0 + 2 * kRows * kColumns; ++n) Component(kZoom, n)->SetVisible(false);
  for (int id : {CMP_PIPES_0, CMP_PIPES_1, CMP_BASE, CMP_BASE_0}) Component(kZoom, id)->SetVisible(false);
  for (auto [id, by] : {std::pair{CMP_LOCK_RIGHT, kLockSlide}, {CMP_LOCK_LEFT, -kLockSlide}}) {
    iGUIComponent* lock = Component(kZoom, id);
    const Vec2 at = *lock->GetPosition();
    // The shift is added to where the lock stands, so the step counts on locks at their built
    // position and must run once per build; a second run would push them 0.025 further.
    lock->SetPosition(Vec2(at.x + by, at.y));
  }
}

REGISTER_CARTRIDGE(cScene59, cScene59::CART_SCENE_59)
