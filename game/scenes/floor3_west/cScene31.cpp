/*
 * Runs a room where two slides, put into a projector screen in either order, open a grid puzzle
 * that ends with a horn in a case. SlideIn sets a bit and posts SlidePlaced, which lights lamps;
 * after the second slide the grill scrolls away and GrillOpened starts the puzzle. These bits are
 * the shared state: on a return the rules turn them into the Look steps, which set the same
 * picture without the waiting. Apart from that, ActivateScene starts a clockwork of weight,
 * hammers and bell, whose handlers keep it going by posting one another's events.
 */
#include "game/scenes/floor3_west/cScene31.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene31;

namespace {

constexpr int kRoom = MENU_SCENE_31;
constexpr int kZoom = MENU_SCENE_31_SCREEN_ZOOM;

// Each value pairs a SceneStep effect in the tables below with an OnStep row in kHandlers. A step
// added here needs both.
enum eStep : int { kStepFirstSlide, kStepBothSlides, kStepStage1, kStepStage2, kStepSolved };

// Given both to EnterPuzzleMode and to the puzzle entry in kValues, so the help stays in one place
// whichever of them uses it.
constexpr Vec2 kHelpAt{-0.45f, 0.45f};

// Listed forwards, but BuildMenus sets the flipbook to reverse, so the watch runs from F19 towards
// F0.
constexpr const wchar_t* kWatchFrames[] = {
    L"watchF0.jpg",  L"watchF1.jpg",  L"watchF2.jpg",  L"watchF3.jpg",  L"watchF4.jpg",  L"watchF5.jpg",  L"watchF6.jpg",
    L"watchF7.jpg",  L"watchF8.jpg",  L"watchF9.jpg",  L"watchF10.jpg", L"watchF11.jpg", L"watchF12.jpg", L"watchF13.jpg",
    L"watchF14.jpg", L"watchF15.jpg", L"watchF16.jpg", L"watchF17.jpg", L"watchF18.jpg", L"watchF19.jpg"};

// The middle is (0.0053, -0.1195). The hints work it out from this rectangle, but the sparkle row
// in kRoomRows holds the same numbers as literals, so moving the screen means changing both
// places.
constexpr Rect4f kScreenHit{-0.1147f, 0.0005f, 0.1253f, -0.2395f};
// The sparkle for this spot also repeats the middle, (-0.0158, 0.2383), as literals in kSlotRows.
constexpr Rect4f kVictimHit{-0.0758f, 0.3083f, 0.0442f, 0.1683f};
constexpr Rect4f kSlotHit{-0.0932f, 0.5097f, 0.1083f, 0.4195f};

// Built dark; SlidePlaced or a restore rule shows the slides' four. The two diodes that are lit
// from the start are written out as plain rows, since this helper sets the hidden flag in every
// case. They all share one line at y -0.445, 0.03 apart.
constexpr cPictureRow Diode(int id, float x) {
  return {.id = id, .picture = L"diode.png", .at = CentreAt(x, -0.445f), .flags = kHidden | kNoHit};
}
// The conditional takes in the whole flag expression: a shown bulb gets kNoHit alone, a dark one
// kHidden together with kNoHit. In both cases clicks pass through to what lies beneath.
constexpr cPictureRow Bulb(int id, float x, bool shown) {
  return {.id = id, .picture = L"lightBulb.png", .at = CentreAt(x, 0.3819f), .flags = shown ? kNoHit : kHidden | kNoHit};
}
// Holds what the bubble emitters share: two bubbles a second at half alpha, running from the
// moment they are built. The callers vary size, place, life and speed.
constexpr cEmitterRow Bubbles(int id, const wchar_t* picture, Vec2 area, Vec2 centre, Vec2 life, Vec2 start, Vec2 end,
                              Vec2 speedMin, Vec2 speedMax, Vec2 fade) {
  return {.id = id, .picture = picture, .area = area, .centre = centre, .life = life, .startSize = start,
          .endSize = end, .speedMin = speedMin, .speedMax = speedMax, .fade = fade, .rate = 2, .alpha = 0.5f,
          .flags = kNormalBlend | kLinear, .start = true};
}

// Pictures overlap, so the order of rows matters: the figure's light comes first and its glass, on
// the same centre, later. The victim's spot is not here but at the end of kSlotRows, so it is
// added to the room after the close-up is built.
constexpr cBuildRow kRoomRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 15, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 16, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_FIGURE_LIGHT, .picture = L"figureLight.png", .at = CentreAt(-0.3187f, 0.0511f),
                .flags = kAdditive | kNoHit},
    cInMenuRow{kRoom, 1000},
    Bubbles(CMP_BUBBLES_FIRST, L"bubble0.png", {0.0015f, 0.0015f}, {-0.1406f, 0.0368f}, {4.5f, 5.0f},
            {0.004f, 0.005f}, {0.005f, 0.008f}, {-0.002f, 0.02f}, {0.002f, 0.03f}, {0.002f, 0.04f}),
    Bubbles(CMP_BUBBLES_FIRST + 1, L"bubble1.png", {0.0015f, 0.0015f}, {-0.1406f, 0.0368f}, {7.5f, 8.0f},
            {0.002f, 0.003f}, {0.003f, 0.004f}, {-0.001f, 0.02f}, {0.001f, 0.03f}, {0.002f, 0.04f}),
    Bubbles(CMP_BUBBLES_FIRST + 2, L"bubble0.png", {0.015f, 0.015f}, {0.0549f, 0.336f}, {2.5f, 3.0f},
            {0.004f, 0.005f}, {0.005f, 0.008f}, {-0.001f, 0.02f}, {-0.004f, 0.03f}, {-0.005f, 0.04f}),
    Bubbles(CMP_BUBBLES_FIRST + 3, L"bubble1.png", {0.0015f, 0.0015f}, {0.0549f, 0.336f}, {4.5f, 5.0f},
            {0.002f, 0.003f}, {0.003f, 0.004f}, {-0.001f, 0.01f}, {0.001f, 0.02f}, {0.002f, 0.04f}),
    Bubbles(CMP_BUBBLES_FIRST + 4, L"bubble0.png", {0.0015f, 0.0015f}, {0.1541f, 0.115f}, {3.5f, 4.0f},
            {0.004f, 0.005f}, {0.005f, 0.008f}, {-0.002f, 0.02f}, {0.002f, 0.03f}, {0.002f, 0.04f}),
    cInMenuRow{kRoom},
    cPictureRow{.id = 8, .picture = L"figureGlass.png", .at = CentreAt(-0.3187f, 0.0511f), .flags = kNoHit},
    cPictureRow{.id = CMP_FIGURE_GLINT, .picture = L"figureBlick.png", .at = CentreAt(-0.3187f, 0.0812f),
                .flags = kAdditive | kNoHit},
    cFlipbookRow{.id = CMP_WATCH, .frames = kWatchFrames, .duration = 4.0f, .at = CentreAt(0.2827f, 0.3518f),
                 .flags = kNoHit},
    cPictureRow{.id = 1017, .picture = L"radio.png", .at = CentreAt(0.5834f, 0.1263f), .flags = kNoHit},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_greenLight.png", .at = CentreAt(0.5909f, 0.1488f),
                .flags = kAdditive | kLinear | kHidden | kNoHit},
    cGridFlipbookRow{.id = CMP_MECHANISM, .picture = L"mech_anim.png", .count = 8, .cellWidth = 256, .cellHeight = 128,
                     .duration = 4.0f, .at = CentreAt(0.1323f, 0.2015f), .flags = kNoHit},
    cPictureRow{.id = CMP_WEIGHT, .picture = L"weight.png", .at = CentreAt(0.3729f, -0.0992f),
                .flags = kLinear | kNoHit},
    cPictureRow{.id = 20, .picture = L"weightMask.png", .at = CentreAt(0.3729f, -0.0692f), .flags = kNoHit},
    cPictureRow{.id = CMP_BELL, .picture = L"bell.png", .at = CentreAt(0.4781f, 0.2766f), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_HAMMER_A, .picture = L"hammer0.png", .at = CentreAt(0.433f, 0.2616f),
                .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_HAMMER_B, .picture = L"hammer1.png", .at = CentreAt(0.5232f, 0.2616f),
                .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_LIGHT, .picture = L"light.png", .at = CentreAt(0.0f, 0.427f), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear | kNoHit},
    cPictureRow{.id = CMP_CASE_CLOSED, .picture = L"case_colosed.png", .at = CentreAt(-0.0932f, -0.3248f),
                .flags = kNoHit},
    cPictureRow{.id = CMP_CASE_OPEN, .picture = L"case_opened.png", .at = CentreAt(-0.0932f, -0.3248f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_PROJECTOR_SLIDE_FIRST, .picture = L"slide_woron.png", .at = CentreAt(-0.4691f, -0.3248f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_PROJECTOR_SLIDE_FIRST + 1, .picture = L"slide_knight.png", .at = CentreAt(-0.4691f, -0.3248f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_PROJECTOR_SLIDE_FIRST + 2, .picture = L"slide_tree.png", .at = CentreAt(-0.4691f, -0.3248f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_HORN_IN_ROOM, .picture = L"horn.png", .at = CentreAt(-0.0932f, -0.3248f),
                .flags = kHidden | kNoHit},
    Diode(CMP_DIODE_SECOND_A, 0.1624f),
    Diode(CMP_DIODE_SECOND_B, 0.1924f),
    Diode(CMP_DIODE_FIRST_A, 0.2224f),
    Diode(CMP_DIODE_FIRST_B, 0.2524f),
    cPictureRow{.id = 35, .picture = L"diode.png", .at = CentreAt(0.2824f, -0.445f), .flags = kNoHit},
    cPictureRow{.id = 36, .picture = L"diode.png", .at = CentreAt(0.3124f, -0.445f), .flags = kNoHit},
    Diode(CMP_DIODE_STAGE_FIRST, 0.3424f),
    Diode(CMP_DIODE_STAGE_FIRST + 1, 0.3724f),
    Diode(CMP_DIODE_STAGE_FIRST + 2, 0.4024f),
    cPictureRow{.id = 29, .picture = L"shadow.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear | kNoHit},
    cHotspotRow{.id = CMP_SCREEN, .hit = kScreenHit, .click = EV_SCENE_31_OPEN_SCREEN, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_SCREEN, .target = CMP_SCREEN, .at = {0.0053f, -0.1195f}},
};

// The close-up down to the grid; the grid, the grill and the slot follow.
constexpr cBuildRow kZoomRows[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = 2, .picture = L"z_back0.png", .at = CentreAt(-0.1925f, 0.0286f), .flags = kNoHit},
    cPictureRow{.id = 3, .picture = L"z_back1.png", .at = CentreAt(0.1925f, 0.0286f), .flags = kNoHit},
    cPictureRow{.id = 10, .picture = L"z_back2.png", .at = CentreAt(0.0f, 0.2015f), .flags = kNoHit},
    cPictureRow{.id = 11, .picture = L"z_back3.png", .at = CentreAt(0.0f, -0.1443f), .flags = kNoHit},
    cPictureRow{.id = 12, .picture = L"z_blackScreen.png", .at = CentreAt(0.0f, 0.1263f), .flags = kNoHit},
    cPictureRow{.id = CMP_SLIDE_STRIP, .picture = L"z_slides.png", .at = CentreAt(0.0f, 0.1263f),
                .size = Pixels(128, 383), .flags = kLinear | kHidden | kNoHit},
    cPictureRow{.id = CMP_NUMBER_BACK, .picture = L"z_numBack.png", .at = CentreAt(0.2827f, -0.3548f), .flags = kNoHit},
    cPictureRow{.id = CMP_DIGIT_1, .picture = L"z_num1.png", .at = CentreAt(0.2827f, -0.3548f), .flags = kNoHit,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_DIGIT_2, .picture = L"z_num2.png", .at = CentreAt(0.2827f, -0.3548f), .flags = kNoHit},
    cPictureRow{.id = CMP_RADAR, .picture = L"z_numRadar.png", .at = CentreAt(0.2827f, -0.3548f),
                .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_RINGS, .picture = L"z_numRings.png", .at = CentreAt(0.2827f, -0.3548f), .flags = kNoHit},
    cPictureRow{.id = CMP_NUMBER_SHADOW, .picture = L"z_numShadow.png", .at = CentreAt(0.2827f, -0.3548f),
                .flags = kNoHit},
    cPictureRow{.id = CMP_LINES, .picture = L"z_lines.png", .at = CentreAt(0.0f, 0.1263f),
                .flags = kLinear | kWrap | kNoHit, .alpha = 0.85f},
    cScrollRow{.id = CMP_LINES, .by = {0.0f, 8000.0f}},
    cGridFlipbookRow{.id = CMP_NOISE, .picture = L"z_noise.png", .count = 3, .cellWidth = 256, .cellHeight = 256,
                     .duration = 0.3f, .at = CentreAt(0.0f, 0.1263f), .flags = kHidden | kNoHit},
    cPictureRow{.id = 17, .picture = L"case.png", .at = CentreAt(0.0f, -0.1443f), .flags = kNoHit},
    Bulb(CMP_LAMP_SECOND_A, -0.2436f, false),
    Bulb(CMP_LAMP_SECOND_B, -0.1534f, false),
    Bulb(CMP_LAMP_FIRST_A, -0.0631f, false),
    Bulb(CMP_LAMP_FIRST_B, 0.0271f, false),
    Bulb(22, 0.1173f, true),
    Bulb(23, 0.2075f, true),
    cPickupRow{.item = ITEM_HORN, .picture = L"z_horn.png", .at = CentreAt(0.0075f, -0.2601f),
               .flags = kHidden | kDisabled, .click = EV_SCENE_31_TAKE_HORN, .takenBit = BIT_HORN_TAKEN,
               .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_HORN, .target = ITEM_HORN, .at = {0.0068f, -0.2594f}, .postNow = false},
    cPictureRow{.id = CMP_CLOSED_DOOR, .picture = L"closed.png", .at = CentreAt(0.0f, -0.1143f), .flags = kNoHit},
};

// The frame row holds a pointer to this look, so it has to be a constant with static storage and
// not a temporary.
constexpr cFrameLook kScreenFrame{512, 512, 365, false, false, true, false, false, false};

// Either slide may come first; the order of the two decides the bits.
constexpr cSlotItem kSlides[] = {{ITEM_TREE_SLIDE, BIT_TREE_SLIDE_IN}, {ITEM_KNIGHT_SLIDE, BIT_KNIGHT_SLIDE_IN}};

// Built after the grid and the grill. Both slides share one place and start hidden; the masks that
// follow cover the part outside the slot, while SlideIn scrolls a slide's texture and leaves the
// component where it is. The rows use cInMenuRow because both menus already exist by now.
constexpr cBuildRow kSlotRows[] = {
    cInMenuRow{kZoom},
    cPictureRow{.id = CMP_TREE_SLIDE, .picture = L"slideTree.png", .at = CentreAt(0.0075f, 0.4646f),
                .flags = kLinear | kHidden | kNoHit},
    cPictureRow{.id = CMP_KNIGHT_SLIDE, .picture = L"slideKnight.png", .at = CentreAt(0.0075f, 0.4646f),
                .flags = kLinear | kHidden | kNoHit},
    cPictureRow{.id = 189, .picture = L"slideMask.png", .at = CentreAt(0.0075f, 0.4646f), .flags = kNoHit},
    cPictureRow{.id = 1188, .picture = L"maskOverSlides.jpg", .at = CentreAt(0.0075f, 0.4871f), .flags = kNoHit},
    cPictureRow{.id = 1189, .at = CentreAt(0.0075f, 0.4871f), .size = Pixels(256, 128), .flags = kNoHit,
                .opacity = 0.85f, .colour = {0.0f, 0.0f, 0.0f}},
    cSlotRow{.id = CMP_SLIDE_SLOT, .hit = kSlotHit, .click = EV_SCENE_31_SLIDE_SLOT, .items = kSlides, .hint = L"hint0",
             .sound = SND_SLIDE},
    cSparkleRow{.window = SPARKLE_SLOT, .target = CMP_SLIDE_SLOT, .at = {0.0068f, 0.4638f}},
    cFrameRow{.width = 620, .height = 690, .look = &kScreenFrame},
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_VICTIM, .hit = kVictimHit, .click = EV_SCENE_31_OPEN_VICTIM, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_VICTIM, .target = CMP_VICTIM, .at = {-0.0158f, 0.2383f}},
};

// Restore only, because SlideIn sets the bit at once while the slide still needs half a second to
// run in. Without OnRestore the lamps would light too early; in play SlidePlaced lights them.
constexpr cEffect kFirstSlide[] = {Show(kZoom, CMP_LAMP_FIRST_A).OnRestore(), Show(kZoom, CMP_LAMP_FIRST_B).OnRestore(),
                                   Show(kRoom, CMP_DIODE_FIRST_A).OnRestore(), Show(kRoom, CMP_DIODE_FIRST_B).OnRestore(),
                                   SceneStep(kStepFirstSlide).OnRestore()};
// The second pair of lamps, restore only for the same reason. The step closes the slot and clears
// the number display.
constexpr cEffect kBothSlides[] = {Show(kZoom, CMP_LAMP_SECOND_A).OnRestore(),
                                   Show(kZoom, CMP_LAMP_SECOND_B).OnRestore(),
                                   Show(kRoom, CMP_DIODE_SECOND_A).OnRestore(),
                                   Show(kRoom, CMP_DIODE_SECOND_B).OnRestore(),
                                   SceneStep(kStepBothSlides).OnRestore()};
constexpr cEffect kStage1[] = {SceneStep(kStepStage1).OnRestore()};
constexpr cEffect kStage2[] = {SceneStep(kStepStage2).OnRestore()};
constexpr cEffect kSolved[] = {SceneStep(kStepSolved).OnRestore()};
// Not marked OnRestore, so these also follow the bit in play: the room's horn disappears and the
// screen has nothing left to open for.
constexpr cEffect kHornTaken[] = {Disable(kRoom, CMP_SCREEN), Hide(kRoom, CMP_HORN_IN_ROOM)};

// Runs from the first slide to the taken horn, and later rules correct earlier ones. With both
// slides in, the first rule shows digit 1 and the second hides it again; swapped, the digit would
// stay on the open grid. The second rule asks for BIT_FIRST_SLIDE too, so it doesn't match without
// the first.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_FIRST_SLIDE), {}, kFirstSlide},
    {IsSet(BIT_FIRST_SLIDE), IsSet(BIT_SECOND_SLIDE), kBothSlides},
    {IsSet(BIT_STAGE_1), {}, kStage1},
    {IsSet(BIT_STAGE_1), IsSet(BIT_STAGE_2), kStage2},
    {IsSet(BIT_SOLVED), {}, kSolved},
    {IsSet(BIT_SOLVED), IsSet(BIT_HORN_TAKEN), kHornTaken},
};

// The first line waits for the victim view; the second for the case.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_31_RADIO_FIRST, .line = RADIO_LINE_FIRST, .playedBit = BIT_RADIO_FIRST, .journal = 31,
     .victimWait = 5.0f},
    {.event = EV_SCENE_31_RADIO_SOLVED, .line = RADIO_LINE_SOLVED, .playedBit = BIT_RADIO_SOLVED,
     .needBit = BIT_SOLVED, .onActivate = 0.0f, .remark = 57, .remarkDelay = 0.75f, .journal = 310},
};

// The open event is the one that the victim's hotspot posts, so the click goes to the victim
// member and needs no row in kHandlers.
constexpr cVictimPictures kVictim{.frameWidth = 520, .frameHeight = 390, .viewMenu = MENU_SCENE_31_VICTIM_VIEW,
                                  .closeUpMenu = MENU_SCENE_31_VICTIM_CLOSEUP, .flashOn = EV_SCENE_31_FLASH_ON,
                                  .flashOff = EV_SCENE_31_FLASH_OFF, .openCloseUp = EV_SCENE_31_OPEN_VICTIM,
                                  .closeUpClicked = EV_SCENE_31_VICTIM_CLICK, .hintKey = L"hint1"};

// An explicit list for unload. It holds the whole run 110444 to 110465, but of the second run in
// kOwnIds it leaves out 119463 and 119464. A new timed event must be added here by hand, since the
// ranges below don't feed this list.
constexpr int kCancelled[] = {110444, 110445, 110446, 110447, 110448, 110449, 110450, 110451, 110452, 110453, 110454,
                              110455, 110456, 110457, 110458, 110459, 110460, 110461, 110462, 110463, 110464, 110465,
                              119462, 119465, 119466, 119467};

constexpr cIdRange kOwnIds[] = {{110444, 110465}, {119462, 119467}, {108174, 108175}, {kZoom, kZoom}};

// There is no rows entry, because BuildMenus has to put the grid between two tables, and no hints
// entry, because the constructor adds conditions that a table row does not express here. With the
// mood chosen by the scene, ActivateScene must call PlaySceneMood itself.
constexpr cSceneValues kValues{
    .scene = 31,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_30,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = 0,
    .folder = L"data/scene31/",
    .mapQueryLine = 1,
    .cancelOnUnload = kCancelled,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .puzzle = {.menu = kZoom, .helpKey = L"help", .helpAt = kHelpAt, .solvedBit = BIT_SOLVED},
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
};

}  // namespace

// The Reveal row needs no method: when the case door has opened it brings out the horn, built
// hidden and disabled, together with its sparkle, which was held back by postNow = false.
const cHandlerRow cScene31::kHandlers[] = {
    On(EV_SCENE_31_OPEN_SCREEN, &cScene31::OpenScreen),
    On(EV_SCENE_31_SLIDE_SLOT, &cScene31::SlideIn),
    On(EV_SCENE_31_SLIDE_PLACED, &cScene31::SlidePlaced),
    On(EV_SCENE_31_GRILL_OPENED, &cScene31::GrillOpened),
    On(EV_SCENE_31_NEXT_STAGE, &cScene31::NextStage),
    On(EV_SCENE_31_CELL_CLICK, &cScene31::CellClick),
    On(EV_SCENE_31_HAMMER_LIFT, &cScene31::HammerLift),
    On(EV_SCENE_31_HAMMER_STRIKE, &cScene31::HammerStrike),
    On(EV_SCENE_31_BELL_OUT, &cScene31::BellOut),
    On(EV_SCENE_31_BELL_BACK, &cScene31::BellBack),
    On(EV_SCENE_31_CELL_TURN, &cScene31::CellTurn),
    On(EV_SCENE_31_CHECK_GRID, &cScene31::CheckGrid),
    On(EV_SCENE_31_SOLVED, &cScene31::Solved),
    On(EV_SCENE_31_ENABLE_GRID, &cScene31::EnableGrid),
    Reveal(EV_SCENE_31_DOOR_OPENED, kZoom, ITEM_HORN, SPARKLE_HORN),
    On(EV_SCENE_31_TAKE_HORN, &cScene31::HornTaken),
    On(EV_SCENE_31_RESET, &cScene31::Reset),
    On(EV_SCENE_31_WEIGHT_UP, &cScene31::WeightUp),
    On(EV_SCENE_31_WEIGHT_DOWN, &cScene31::WeightDown),
    On(EV_SCENE_31_WATCH_LOOP, &cScene31::WatchLoop),
    On(EV_SCENE_31_MECHANISM_LOOP, &cScene31::MechanismLoop),
    On(EV_SCENE_31_RADAR_SPIN, &cScene31::RadarSpin),
    OnStep(kStepFirstSlide, &cScene31::FirstSlideLook),
    OnStep(kStepBothSlides, &cScene31::BothSlidesLook),
    OnStep(kStepStage1, &cScene31::Stage1Look),
    OnStep(kStepStage2, &cScene31::Stage2Look),
    OnStep(kStepSolved, &cScene31::SolvedLook),
};

cScene31::cScene31() : cSceneCartridge(kValues, kHandlers), victim(*this, kVictim) {
  const Vec2 screen = MiddleOf(kScreenHit), slot = MiddleOf(kSlotHit);
  // True for a slide that is in the player's hands and not yet in the slot. The hints below
  // capture this lambda by value, since the local is gone once the constructor returns, while the
  // scene it points to lives on.
  const auto waiting = [this](int item) { return Found(item) && !Used(item); };
  hints.AddCloseUp([waiting] { return waiting(ITEM_TREE_SLIDE); }, kRoom, screen, kZoom, slot);
  hints.AddCloseUp([waiting] { return waiting(ITEM_KNIGHT_SLIDE); }, kRoom, screen, kZoom, slot);
  // Takes over once both slides are used and lasts until the horn is found, so it covers the
  // unsolved grid as well as a horn still lying in the open case.
  hints.Add([this] { return Used(ITEM_TREE_SLIDE) && Used(ITEM_KNIGHT_SLIDE) && !Found(ITEM_HORN); }, kRoom, screen,
            eHintKind::Free);
}

// ---------------------------------------------------------------- Load

void cScene31::BuildMenus() {
  victim.Build();
  Build(kRoomRows);
  Flipbook(kRoom, CMP_WATCH)->SetReverse(true);
  cAnimatedWindowUV2* mechanism = GridFlipbook(kRoom, CMP_MECHANISM);
  // The row filled in the eight cells evenly, so they are cleared and listed anew. Cells 0, 2, 4
  // and 6 are held for four counts and the odd ones for one, which makes 20. Cell 0 is split into
  // two at the start and two at the end, so the loop closes without a jump.
  mechanism->ClearFrames();
  for (const auto& [frame, times] : {std::pair{0, 2}, {1, 1}, {2, 4}, {3, 1}, {4, 4}, {5, 1}, {6, 4}, {7, 1}, {0, 2}})
    mechanism->AddFrame(frame, times);
  // The order is fixed: the grid goes into the close-up made here, and the slot rows add to the
  // same menu on top of it.
  Build(kZoomRows);
  BuildGrid();
  Build(kSlotRows);
  // The scroll row pushes the lines' texture far past its own edge, so it has to repeat; otherwise
  // the pattern would soon run out.
  Component(kZoom, CMP_LINES)->SetRenderStates(kRenderWrapBlend);
}

// ---------------------------------------------------------------- Activate

int cScene31::IntroTrack() const { return popupDue ? int(INTRO_TRACK) : -1; }

// The victim view once, with the intro track; the first radio line waits for it.
void cScene31::ActivateScene() {
  // Must be set before PlaySceneMood, because IntroTrack answers from it: the intro track when the
  // victim view is due on this visit, -1 when it is not.
  popupDue = victim.ShowOnce();
  PlaySceneMood();
  // Weight and hammers each need a single post, as their handlers go on to post the next movement.
  // A second post would start another cycle running alongside the first.
  Post(EV_SCENE_31_WEIGHT_UP);
  Post(EV_SCENE_31_HAMMER_LIFT).After(1.5f);
  Post(EV_SCENE_31_WATCH_LOOP);
  Post(EV_SCENE_31_MECHANISM_LOOP);
  // The noise was built hidden and idle, so it is shown, set to loop and then started from its
  // first frame.
  cAnimatedWindowUV2* noise = GridFlipbook(kZoom, CMP_NOISE);
  noise->SetVisible(true);
  noise->SetLoop(true);
  noise->Restart();
  Post(EV_SCENE_31_RADAR_SPIN);
}

// A revisit after the solve: the case stands open at once.
void cScene31::SolvedLook() {
  // Shortens the case door's flipbook to almost nothing before the normal solved event is posted.
  // The restored room so takes the same path as a fresh solve, without making the player watch the
  // door.
  GridFlipbook(kZoom, CMP_CASE_DOOR)->SetDuration(0.0001f);
  Post(EV_SCENE_31_SOLVED);
}

// One slide in: the display shows 1 instead of 2.
void cScene31::FirstSlideLook() {
  // The row gives digit 1 an alpha of 0, ready for the fade in SlidePlaced. Making it visible is
  // therefore not enough; the alpha has to be set as well.
  Component(kZoom, CMP_DIGIT_1)->SetVisible(true)->SetAlpha(1.0f);
  Component(kZoom, CMP_DIGIT_2)->SetVisible(false);
}

// Both in: the grill open and the number display gone.
void cScene31::BothSlidesLook() {
  Component(kZoom, CMP_SLIDE_SLOT)->SetEnabled(false);
  Component(kZoom, CMP_GRILL)->SetVisible(false);
  // Uses the live event to bring out the strip and the projector's slides. That handler also fades
  // the number display, which can't be seen here because the display is hidden outright.
  Post(EV_SCENE_31_GRILL_OPENED);
  // Digit 2 is not in the list: the first rule also matches in this state, and FirstSlideLook has
  // already hidden it.
  for (int id : {CMP_NUMBER_SHADOW, CMP_NUMBER_BACK, CMP_RADAR, CMP_RINGS, CMP_DIGIT_1})
    Component(kZoom, id)->SetVisible(false);
}

// ---------------------------------------------------------------- Update

// The glass figure and the light glow with one slow level.
void cScene31::UpdateScene(float t) {
  // One level for three pictures keeps the glows in step. A level of 0 gives the lamp 0.4 and the
  // figure 0.2; a level of 1 gives 0.9 and 0.7.
  const float level = Ease(1.0f, kEaseWobbleSlow, 0.5f * t);
  Component(kRoom, CMP_LIGHT)->SetAlpha(0.5f * level + 0.4f);
  Component(kRoom, CMP_FIGURE_LIGHT)->SetAlpha(0.5f * level + 0.2f);
  Component(kRoom, CMP_FIGURE_GLINT)->SetAlpha(0.5f * level + 0.2f);
}

// ---------------------------------------------------------------- events

// The screen: the slides' slot, and once both are in the grid, which is a
// puzzle only until it is solved.
void cScene31::OpenScreen() {
  OpenCloseUp(kZoom);
  // Marks the puzzle on the map as soon as the screen has been opened, even before a slide is in.
  // HornTaken clears the mark.
  Record()->SetMapPuzzle(0);
  // Without both slides there is no grid to play, so the close-up opens plainly, with the grill
  // shut and the slot in use.
  if (!Bit(BIT_SECOND_SLIDE)) return;
  if (Bit(BIT_SOLVED)) {
    Component(kZoom, CMP_GRILL)->SetVisible(false);
    return;
  }
  EnterPuzzleMode(L"help", kHelpAt);
  iGUIComponent* grill = Component(kZoom, CMP_GRILL);
  // An earlier opening may have left a scroll running, and that would go on shifting the grill
  // after the restore. Stop, restore, scroll, in this order, makes each opening look the same.
  if (cGUITransform* t = grill->GetTransform()) t->StopAll();
  grill->RestoreState();
  // The end event is -1 on purpose. EV_SCENE_31_GRILL_OPENED belongs to the first opening, in
  // SlidePlaced; here the grid is already in play, and the scroll is just for show.
  if (cGUITransform* slide = grill->GetTransform()) slide->ScrollTexCoords(Vec2(0.0f, -0.8f), 0.75f, -1, -1);
}

// A slide in the slot (the kit took it and keeps the slot open for the
// other one): the first or the second, whichever it is. The slot takes
// nothing while a slide runs in.
void cScene31::SlideIn(const cEvent& e) {
  Component(kZoom, CMP_SLIDE_SLOT)->SetEnabled(false);
  // The bits record the order, not which slide it was. If the knight comes first and the tree
  // second, the knight sets BIT_FIRST_SLIDE and posts desc 1, the tree sets BIT_SECOND_SLIDE and
  // posts desc 0. With both bits set nothing is posted.
  if (!Bit(BIT_FIRST_SLIDE)) {
    SetOwnBit(BIT_FIRST_SLIDE);
    // The delay equals the half second that the slide's texture scrolls below, so the lamps light
    // when the slide has arrived. Change the two together.
    Post(EV_SCENE_31_SLIDE_PLACED).Desc(1).After(0.5f);
  } else if (!Bit(BIT_SECOND_SLIDE)) {
    SetOwnBit(BIT_SECOND_SLIDE);
    Post(EV_SCENE_31_SLIDE_PLACED).Desc(0).After(0.5f);
  }
  // The picture goes by the item and not by the order, so the right slide runs in whichever came
  // first.
  iGUIComponent* slide = Component(kZoom, e.item == ITEM_TREE_SLIDE ? CMP_TREE_SLIDE : CMP_KNIGHT_SLIDE);
  slide->SetVisible(true);
  if (cGUITransform* scroll = slide->GetTransform()) scroll->ScrollTexCoords(Vec2(0.0f, -0.75f), 0.5f, -1, -1);
}

void cScene31::SlidePlaced(const cEvent& e) {
  // SlideIn sends 1 for the first slide and 0 for the second. The same answer picks the lamps in
  // the close-up, the matching diodes in the room and what happens afterwards.
  const bool isFirst = e.desc != 0;
  for (int id : isFirst ? std::array<int, 2>{CMP_LAMP_FIRST_A, CMP_LAMP_FIRST_B}
                        : std::array<int, 2>{CMP_LAMP_SECOND_A, CMP_LAMP_SECOND_B})
    Component(kZoom, id)->SetVisible(true);
  for (int id : isFirst ? std::array<int, 2>{CMP_DIODE_FIRST_A, CMP_DIODE_FIRST_B}
                        : std::array<int, 2>{CMP_DIODE_SECOND_A, CMP_DIODE_SECOND_B})
    Component(kRoom, id)->SetVisible(true);
  if (isFirst) {
    // The display crosses from 2 to 1 in a quarter of a second. The second slide has no such step,
    // as GrillOpened fades the whole display.
    if (cGUITransform* fade = Component(kZoom, CMP_DIGIT_2)->GetTransform()) fade->Fade(1.0f, 0.0f, 0.25f, -1, 0);
    if (cGUITransform* fade = Component(kZoom, CMP_DIGIT_1)->GetTransform()) fade->Fade(0.0f, 1.0f, 0.25f, -1, 0);
  }
  if (isFirst) {  // the slot is ready for the other slide
    // Undoes the lock that SlideIn put on the slot. After the second slide the slot stays
    // disabled, because nothing more goes in.
    if (!Bit(BIT_SECOND_SLIDE)) EnableWithSparkle(kZoom, CMP_SLIDE_SLOT, SPARKLE_SLOT);
    return;
  }
  // The grid is not ready until the grill has scrolled away, so GrillOpened hangs on the end of
  // this scroll.
  if (cGUITransform* grill = Component(kZoom, CMP_GRILL)->GetTransform())
    grill->ScrollTexCoords(Vec2(0.0f, -0.8f), 0.75f, EV_SCENE_31_GRILL_OPENED, -1);
  RestartSound(SND_GRILL);
}

// The grill is open: the grid plays, the projector shows its slides.
void cScene31::GrillOpened() {
  EntryRemark(BIT_GRILL_REMARK, 0.5f);
  for (int k = 0; k < 3; ++k) Component(kRoom, CMP_PROJECTOR_SLIDE_FIRST + k)->SetVisible(true);
  // The event also comes from BothSlidesLook on a return to the room, with the close-up shut.
  // Puzzle mode must then wait for OpenScreen, and after the solve it is not entered again.
  if (Gui()->IsMenuShown(kZoom) && !Bit(BIT_SOLVED)) EnterPuzzleMode(L"help", kHelpAt);
  SetPuzzleEnabled(true);
  iGUIComponent* strip = Component(kZoom, CMP_SLIDE_STRIP);
  strip->SetVisible(true)->SetAlpha(0.0f);
  if (cGUITransform* fade = strip->GetTransform()) fade->Fade(0.0f, 1.0f, 0.25f, -1, 0);
  // Digit 2 is left out, having faded to 0 with the first slide. The others start from their
  // present alpha and not from 1, so a part that is already faint doesn't flash up first.
  for (int id : {CMP_NUMBER_BACK, CMP_RADAR, CMP_RINGS, CMP_DIGIT_1, CMP_NUMBER_SHADOW}) {
    iGUIComponent* c = Component(kZoom, id);
    if (cGUITransform* fade = c->GetTransform()) fade->Fade(c->GetAlpha(), 0.0f, 0.25f, -1, 0);
  }
}

// The horn taken (its bit retires the screen and the room's horn).
void cScene31::HornTaken() { Record()->ClearMapPuzzle(0); }

// ---------------------------------------------------------------- the clockwork

void cScene31::Rotate(int menu, int id, float by, float seconds) {
  iGUIComponent* c = Component(menu, id);
  // The pivot is the middle of the upper edge: a part centred at y 0.26 and 0.10 high turns about
  // y 0.31. The turn is added to the present angle, so callers must pair each turn with an equal
  // one back, or the part creeps round.
  Vec2 pivot = CentreOf(c);
  pivot.y += c->GetSize()->y / 2.0f;  // hung from the top
  if (cGUITransform* turn = c->GetTransform()) turn->RotateAboutBy(pivot, by, seconds, -1, 0);
}

void cScene31::MoveWeight(float by, int endEvent) {
  iGUIComponent* weight = Component(kRoom, CMP_WEIGHT);
  // Starts from the present place, so the up and down calls must use the same distance. The weight
  // covers 0.4 in 180 s, about 0.0022 a second, and needs six minutes to go both ways.
  const Vec2 p = *weight->GetPosition();
  if (cGUITransform* move = weight->GetTransform()) move->MoveTo(p, Vec2(p.x, p.y + by), 180.0f, endEvent, 0);
}

// The end event of each direction starts the other, and so the weight keeps moving without a
// timer.
void cScene31::WeightUp() { MoveWeight(0.4f, EV_SCENE_31_WEIGHT_DOWN); }

void cScene31::WeightDown() { MoveWeight(-0.4f, EV_SCENE_31_WEIGHT_UP); }

void cScene31::HammerLift() {
  Rotate(kRoom, CMP_HAMMER_A, 0.15f, 2.4f);
  Rotate(kRoom, CMP_HAMMER_B, 0.15f, 2.4f);
  // The lift takes 2.4 s, so the hammers stay raised for 0.9 s before they fall. With the 0.7 s
  // from strike to next lift, a full round lasts 4 s.
  Post(EV_SCENE_31_HAMMER_STRIKE).After(3.3f);
}

void cScene31::HammerStrike() {
  Rotate(kRoom, CMP_HAMMER_A, -0.15f, 0.05f);
  Rotate(kRoom, CMP_HAMMER_B, -0.15f, 0.05f);
  // The bell waits until the hammers have come down. Six swings of 0.1 s, started at 0.05, end at
  // 0.65, just before the next lift at 0.7. More swings would run into it.
  Post(EV_SCENE_31_BELL_OUT).Desc(6).After(0.05f);
  Post(EV_SCENE_31_HAMMER_LIFT).After(0.7f);
}

// One strike swings the bell six times; the sound comes with the first.
void cScene31::BellOut(const cEvent& e) {
  // desc carries the number of swings still to do, this one included, so the count needs no field
  // and HammerStrike's 6 marks the first. Another start value would have to be changed in the test
  // below as well, or the bell stays silent.
  const int swings = e.desc;
  if (swings == 6) RestartSound(SND_BELL);
  Rotate(kRoom, CMP_BELL, -0.002f, 0.05f);
  Post(EV_SCENE_31_BELL_BACK).Desc(swings).After(0.05f);
}

void cScene31::BellBack(const cEvent& e) {
  const int swings = e.desc;
  Rotate(kRoom, CMP_BELL, 0.002f, 0.05f);
  // The count goes down after the swing back, so the bell ends at its resting angle. A count of 6
  // gives swings 6, 5, 4, 3, 2, 1, and at 1 nothing more is posted.
  if (swings - 1 > 0) Post(EV_SCENE_31_BELL_OUT).Desc(swings - 1).After(0.05f);
}

void cScene31::WatchLoop() { Flipbook(kRoom, CMP_WATCH)->SetLoop(true); }

void cScene31::MechanismLoop() { GridFlipbook(kRoom, CMP_MECHANISM)->SetLoop(true); }

void cScene31::RadarSpin() {
  iGUIComponent* radar = Component(kZoom, CMP_RADAR);
  // The radar turns about its own centre, so it doesn't use Rotate, which hangs a part from its
  // top. A single order covers -200 in 100 s, a steady 2 a second on average, and no event is
  // posted at its end.
  Vec2 pivot = CentreOf(radar);
  if (cGUITransform* spin = radar->GetTransform()) spin->RotateAboutBy(pivot, -200.0f, 100.0f, -1, 0);
}

REGISTER_CARTRIDGE(cScene31, cScene31::CART_SCENE_31)
