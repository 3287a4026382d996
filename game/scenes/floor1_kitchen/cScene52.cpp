/*
 * Runs location 52, a frozen room reached from location 51, with a mallet to pick up, a painting
 * close-up holding a bear and an ice close-up holding a keycard. Constant tables describe the
 * menus, rules, radio lines, hints and timed strikes; the cartridge base gets them through kValues
 * and kHandlers, and the methods add the live animation. The ice puzzle moves through saved bits
 * in a fixed order: ice broken, button pressed, keycard taken. Each bit is set at the click,
 * before its animation plays, so a visit cut short still counts as progress. The OnRestore effects
 * then rebuild on a later visit the end state the animation would have reached, so the two paths
 * must be changed together.
 */
#include "game/scenes/floor1_kitchen/cScene52.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene52;

namespace {

constexpr int kRoom = MENU_SCENE_52;
constexpr int kPainting = MENU_SCENE_52_PAINTING_ZOOM;
constexpr int kIce = MENU_SCENE_52_ICE_ZOOM;

constexpr float kFirstRadioAfterView = 5.0f;  // the first line waits for the victim view
// Counted from the click with the pick. With strikes 0.70 s apart, 1.7 s falls within the third
// one, which starts at 1.4 s.
constexpr float kPickRadioAfter = 1.7f;
constexpr float kPickRadioOnActivate = 0.5f;
constexpr float kCloseAfterTake = 1.0f;
constexpr float kGlintFade = 0.4f;
// Seconds for one full turn. TurnFan repeats the turn, so this also sets the fan's constant speed.
constexpr float kFanTurn = 2.0f;
constexpr Vec2 kFanPivot{0.6969f, 0.2248f};
// Where the card ends up. RaiseKeycard moves it here and CardRaisedAtOnce puts it here on a later
// visit; kCardPolygon is drawn around this position, so a change here needs the polygon moved as
// well.
constexpr Vec2 kCardRaised{-0.0173f, 0.1977f};

// A top-left corner in design pixels of a picture `w` x `h` pixels large:
// its centre.
constexpr cPlace TopLeft(int x, int y, int w, int h) { return OnPixel(x + w / 2, y + h / 2); }

// ---------------------------------------------------------------- the menus

constexpr Rect4f kVictimSpot{0.0714f, 0.3977f, 0.4323f, -0.0233f};
// The corners run left, top, right, bottom in world units with y growing upwards, so the top
// (-0.1286) is the larger y. The matching sparkle and hint sit near the middle: (-0.1691 + 0.0639)
// / 2 is about -0.053, against their -0.0549.
constexpr Rect4f kPaintingSpot{-0.1691f, -0.1286f, 0.0639f, -0.3090f};
constexpr Rect4f kIceSpot{-0.7405f, 0.1564f, -0.3496f, -0.0690f};
// The raised card, as an item (design pixels turned to world units).
constexpr Vec2 kCardPolygon[] = {{-0.1698f, 0.3541f}, {0.1308f, 0.3541f}, {0.1609f, 0.2037f},
                                 {0.1308f, 0.0834f},  {-0.1698f, 0.0834f}, {-0.1999f, 0.2037f}};

// TopLeft turns a corner into the centre that a row wants: the fan at 911, 162 with size 128 by
// 128 is centred on 975, 226. A sparkle's window id is its target's id plus 1000, a pairing the
// rules and handlers also rely on. The painting's rows interrupt the room's, so cInMenuRow has to
// return to the room before the ice hotspot is added.
constexpr cBuildRow kRoomRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACKGROUND, .picture = L"back.jpg", .at = AtOrigin()},
    cHotspotRow{.id = CMP_VICTIM_SPOT, .hit = kVictimSpot, .click = EV_OPEN_VICTIM_ZOOM, .hover = EV_CURSOR_ZOOM},
    cPictureRow{.id = CMP_FAN, .picture = L"fan.png", .at = TopLeft(911, 162, 128, 128), .flags = kLinear},
    cPictureRow{.id = 13, .picture = L"fan_grille.png", .at = TopLeft(907, 168, 128, 128)},
    cPictureRow{.id = 14, .picture = L"vent_2.png", .at = TopLeft(-2, 14, 128, 128)},
    cPictureRow{.id = 19, .picture = L"vent_1.png", .at = TopLeft(-61, -92, 256, 256)},
    cPictureRow{.id = CMP_GLINT_A, .picture = L"sparkle_1.png", .at = TopLeft(37, -141, 256, 256), .alpha = 0.0f},
    cPictureRow{.id = CMP_KEYCARD_IN_ROOM, .picture = L"keycard_scene.png", .at = TopLeft(150, 318, 64, 32),
                .flags = kHidden},
    cPictureRow{.id = CMP_ICE_IN_ROOM, .picture = L"ice_over_puzzle.png", .at = TopLeft(4, 285, 256, 256)},
    cPickupRow{.item = ITEM_MALLET, .picture = L"mallet_scene.png", .at = TopLeft(596, 462, 128, 64),
               .click = EV_SCENE_52_TAKE_MALLET, .takenBit = BIT_MALLET_TAKEN},
    cSparkleRow{.window = ITEM_MALLET + 1000, .target = ITEM_MALLET, .at = {0.2248f, -0.1616f}},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_light.png", .at = TopLeft(376, 9, 32, 32),
                .flags = kHidden | kAdditive},
    cPictureRow{.id = CMP_GLINT_B, .picture = L"sparkle_2.png", .at = TopLeft(-71, -125, 256, 256), .alpha = 0.0f},
    cPictureRow{.id = CMP_STEAM_TOP, .picture = L"steam_top.png", .at = TopLeft(0, -13, 1024, 256),
                .flags = kLinear | kWrap},
    cPictureRow{.id = CMP_STEAM_BOTTOM, .picture = L"steam_bottom.png", .at = TopLeft(0, 190, 1024, 512),
                .flags = kLinear | kWrap},
    // The steam drifts for the whole visit, the two layers apart.
    cScrollRow{.id = CMP_STEAM_TOP, .by = {4310.0f, 0.0f}},
    cScrollRow{.id = CMP_STEAM_BOTTOM, .by = {-4210.0f, 0.0f}},
    cPictureRow{.id = 15, .picture = L"ice_pillars.png", .at = TopLeft(0, -128, 1024, 1024)},
    cPictureRow{.id = CMP_CHAIN_1, .picture = L"chain_1.png", .at = TopLeft(66, -90, 32, 256), .flags = kLinear},
    cPictureRow{.id = CMP_CHAIN_2, .picture = L"chain_2.png", .at = TopLeft(492, -53, 32, 256), .flags = kLinear},
    cPictureRow{.id = CMP_CHAIN_3, .picture = L"chain_3.png", .at = TopLeft(853, -12, 32, 256), .flags = kLinear},
    cPictureRow{.id = 28, .picture = L"vignette.png", .at = TopLeft(0, -128, 1024, 1024)},
    cHotspotRow{.id = CMP_PAINTING_SPOT, .hit = kPaintingSpot, .click = EV_SCENE_52_OPEN_PAINTING,
                .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = CMP_PAINTING_SPOT + 1000, .target = CMP_PAINTING_SPOT, .at = {-0.0549f, -0.2173f}},

    cMenuRow{kPainting},
    cPictureRow{.id = 30, .picture = L"painting_bg.jpg", .at = OnPixel(512, 330)},
    cPickupRow{.item = ITEM_BEAR, .picture = L"painting_bear.png", .at = TopLeft(413, 301, 128, 128),
               .click = EV_SCENE_52_TAKE_BEAR, .hit = {-0.1496f, 0.1256f, 0.0429f, -0.0669f},
               .takenBit = BIT_BEAR_TAKEN},
    cSparkleRow{.window = ITEM_BEAR + 1000, .target = ITEM_BEAR, .at = {-0.0413f, 0.0383f}},
    cFrameRow{.width = 523, .height = 532, .firstId = 112000, .centreY = 330},

    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_ICE_SPOT, .hit = kIceSpot, .click = EV_SCENE_52_OPEN_ICE, .hover = EV_CURSOR_ZOOM,
                .channel = 107542},
    cSparkleRow{.window = CMP_ICE_SPOT + 1000, .target = CMP_ICE_SPOT, .at = {-0.5465f, 0.0489f}},
};

// Where each crack and fissure of the ice lies (top-left, design pixels).
constexpr cPictureRow Crack(int id) {
  // The crack windows have consecutive ids, and the distance from the first picks both picture and
  // place. Id 44 gives i = 8, so puzzle_crack_small_00.png at x = 400 + 296 % 230 = 466 and y =
  // 200 + 424 % 240 = 384. There are 32 names for ids 36 to 67; the calls sit in a constexpr
  // table, so an id outside that range does not compile.
  const int i = id - CMP_FIRST_BIG_CRACK;
  const wchar_t* const names[] = {
      L"puzzle_crack_big_01.png",   L"puzzle_crack_big_02.png",   L"puzzle_crack_big_03.png",
      L"puzzle_crack_big_04.png",   L"puzzle_crack_big_05.png",   L"puzzle_crack_big_06.png",
      L"puzzle_crack_big_07.png",   L"puzzle_crack_big_08.png",   L"puzzle_crack_small_00.png",
      L"puzzle_crack_small_01.png", L"puzzle_crack_small_02.png", L"puzzle_crack_small_03.png",
      L"puzzle_crack_small_04.png", L"puzzle_crack_small_05.png", L"puzzle_crack_small_06.png",
      L"puzzle_crack_small_07.png", L"puzzle_crack_small_08.png", L"puzzle_fissure_01.png",
      L"puzzle_fissure_02.png",     L"puzzle_fissure_03.png",     L"puzzle_fissure_04.png",
      L"puzzle_fissure_05.png",     L"puzzle_fissure_06.png",     L"puzzle_fissure_07.png",
      L"puzzle_fissure_08.png",     L"puzzle_fissure_09.png",     L"puzzle_fissure_10.png",
      L"puzzle_fissure_11.png",     L"puzzle_fissure_12.png",     L"puzzle_fissure_13.png",
      L"puzzle_fissure_14.png",     L"puzzle_fissure_15.png"};
  return {.id = id, .picture = names[i], .at = OnPixel(400 + (i * 37) % 230, 200 + (i * 53) % 240), .flags = kHidden};
}

// The button is built disabled and its sparkle is held back with postNow = false, because the ice
// still covers it. IceBroken releases both in the visit that breaks the ice, and the restore
// effects of kIceBroken do so later. The cracks are built hidden and appear strike by strike.
constexpr cBuildRow kIceRows[] = {
    cMenuRow{kIce},
    cPictureRow{.id = CMP_PUZZLE_BACK, .picture = L"puzzle_bg.jpg", .at = OnPixel(512, 330),
                .textureRect = {249, 0, 774, 512}},
    cPictureRow{.id = CMP_KEYCARD, .picture = L"puzzle_keycard.png", .at = OnPixel(501, 330), .flags = kLinear},
    cPictureRow{.id = CMP_MASK, .picture = L"puzzle_mask.png", .at = TopLeft(-1, 74, 1024, 512)},
    cPictureRow{.id = CMP_BUTTON, .picture = L"puzzle_button.png", .at = TopLeft(457, 343, 256, 256),
                .flags = kDisabled | kPixelHit, .click = EV_SCENE_52_PRESS_BUTTON, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = CMP_BUTTON + 1000, .target = CMP_BUTTON, .at = {0.121f, -0.1376f}, .postNow = false},
    cPictureRow{.id = CMP_ICE, .picture = L"puzzle_ice.png", .at = TopLeft(-1, 74, 1024, 512), .flags = kPixelHit,
                .click = EV_SCENE_52_ICE_CLICKED, .hover = EV_CURSOR_GEARS},
    Crack(36), Crack(37), Crack(38), Crack(39), Crack(40), Crack(41), Crack(42), Crack(43),
    Crack(44), Crack(45), Crack(46), Crack(47), Crack(48), Crack(49), Crack(50), Crack(51),
    Crack(52), Crack(53), Crack(54), Crack(55), Crack(56), Crack(57), Crack(58), Crack(59),
    Crack(60), Crack(61), Crack(62), Crack(63), Crack(64), Crack(65), Crack(66), Crack(67),
    cEmitterRow{.id = CMP_DUST, .picture = L"data/ui/smoke128.dds", .area = {0.2f, 0.2f},
                .centre = {-0.0188f, 0.2203f}, .life = {0.5f, 1.0f}, .startSize = {0.07f, 0.09f},
                .endSize = {0.25f, 0.25f}, .speedMin = {-0.2f, -0.2f}, .speedMax = {0.2f, 0.2f},
                .fade = {0.2f, 0.8f}, .burstPeriod = 0.5f, .rate = 5, .burst = 200,
                .colour = {220.0f, 253.0f, 253.0f}, .maxParticles = 1024, .alpha = 0.05f, .flags = kNormalBlend},
};
// Kept apart from kIceRows so that the card's hotspot and the frame are added after the pick,
// which BuildMenus creates in between. The hotspot fits the raised card only, so it stays disabled
// until the card has been sent up.
constexpr cBuildRow kIceRowsAfterPick[] = {
    cInMenuRow{kIce},
    cHotspotRow{.id = CMP_KEYCARD_SPOT, .click = EV_SCENE_52_TAKE_KEYCARD, .hover = EV_CURSOR_HAND,
                .flags = kDisabled, .polygon = kCardPolygon},
    cSparkleRow{.window = CMP_KEYCARD_SPOT + 1000, .target = CMP_KEYCARD_SPOT, .at = {-0.1481f, 0.3285f},
                .postNow = false},
    cFrameRow{.width = 554, .height = 532, .firstId = 112000, .centreY = 330},
};

// ---------------------------------------------------------------- the rules

constexpr cEffect kBearTaken[] = {Disable(kRoom, CMP_PAINTING_SPOT)};
// Used for windows that IceBroken fades out itself. Without OnRestore the rule would hide them as
// soon as the bit is set, which is before the first strike.
constexpr cEffect Hides(int id) { return Hide(kIce, id).OnRestore(); }
// The ice broken: the strikes and the fade show it in the visit that breaks
// it; later visits find it gone and the button ready.
constexpr cEffect kIceBroken[] = {
    Disable(kIce, CMP_ICE),
    Hide(kRoom, CMP_ICE_IN_ROOM).OnRestore(), Hides(CMP_PICK), Hides(CMP_ICE),
    Hides(36), Hides(37), Hides(38), Hides(39), Hides(40), Hides(41), Hides(42), Hides(43), Hides(44),
    Hides(45), Hides(46), Hides(47), Hides(48), Hides(49), Hides(50), Hides(51), Hides(52), Hides(53),
    Hides(54), Hides(55), Hides(56), Hides(57), Hides(58), Hides(59), Hides(60), Hides(61), Hides(62),
    Hides(63), Hides(64), Hides(65), Hides(66), Hides(67),
    Enable(kIce, CMP_BUTTON).OnRestore(), SparkleOf(kIce, CMP_BUTTON + 1000).OnRestore(),
    Show(kIce, CMP_KEYCARD).OnRestore(), Show(kIce, CMP_MASK).OnRestore(),
};
// Links the rule below to CardRaisedAtOnce through the OnStep row in kHandlers; both use this
// constant, so the number may change but has to stay unique among the scene's steps.
constexpr int kCardRaisedStep = 0;
// The first two effects apply at the press itself: the card shows in the room view and the button
// cannot be pressed twice. The restore effects stand in for RaiseKeycard, which does the same work
// with movement during the visit.
constexpr cEffect kButtonPressed[] = {
    Show(kRoom, CMP_KEYCARD_IN_ROOM), Disable(kIce, CMP_BUTTON),
    SceneStep(kCardRaisedStep).OnRestore(), Enable(kIce, CMP_KEYCARD_SPOT).OnRestore(),
    SparkleOf(kIce, CMP_KEYCARD_SPOT + 1000).OnRestore(),
};
// No effect here waits for a restore, so the card disappears and both hotspots go dead at the
// moment of taking. That also covers the second before the close-up closes, when another click
// could otherwise take the card again.
constexpr cEffect kKeycardTaken[] = {
    Hide(kRoom, CMP_KEYCARD_IN_ROOM), Disable(kRoom, CMP_ICE_SPOT), Hide(kIce, CMP_KEYCARD),
    Disable(kIce, CMP_KEYCARD_SPOT),
};

// The rows overlap once several bits are set. The broken ice enables the button on restore while
// the pressed button disables it, and the card is shown by one row and hidden by a later one. The
// row of the later puzzle stage must have the last word, so keep them in puzzle order.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_BEAR_TAKEN), {}, kBearTaken},
    {IsSet(BIT_ICE_BROKEN), {}, kIceBroken},
    {IsSet(BIT_BUTTON_PRESSED), {}, kButtonPressed},
    {IsSet(BIT_KEYCARD_TAKEN), {}, kKeycardTaken},
};

// The seven strikes: each strike's cracks come 0.8 of the pick's swing
// later, the next strike right after; the ice fades after the last.
constexpr float kCrackAfter = 0.68f;
constexpr float kNextStrike = 0.02f;
// Each delay counts from the step before, so a strike starts every 0.68 + 0.02 = 0.70 s. The
// seventh starts at 4.2 s, its cracks come at 4.88 s and the ice breaks in the same moment. The
// third value is the strike's number, which CrackStep uses as a row of kCrackRows; adding a strike
// needs a new row there and a larger CRACK_STEPS.
constexpr cStep kStrikes[] = {
    {EV_SCENE_52_PICK_STRIKE, 0.0f, 0}, {EV_SCENE_52_CRACK_STEP, kCrackAfter, 0},
    {EV_SCENE_52_PICK_STRIKE, kNextStrike, 1}, {EV_SCENE_52_CRACK_STEP, kCrackAfter, 1},
    {EV_SCENE_52_PICK_STRIKE, kNextStrike, 2}, {EV_SCENE_52_CRACK_STEP, kCrackAfter, 2},
    {EV_SCENE_52_PICK_STRIKE, kNextStrike, 3}, {EV_SCENE_52_CRACK_STEP, kCrackAfter, 3},
    {EV_SCENE_52_PICK_STRIKE, kNextStrike, 4}, {EV_SCENE_52_CRACK_STEP, kCrackAfter, 4},
    {EV_SCENE_52_PICK_STRIKE, kNextStrike, 5}, {EV_SCENE_52_CRACK_STEP, kCrackAfter, 5},
    {EV_SCENE_52_PICK_STRIKE, kNextStrike, 6}, {EV_SCENE_52_CRACK_STEP, kCrackAfter, 6},
    {EV_SCENE_52_ICE_BROKEN, 0.0f},
};
// Input stays open during the nearly five seconds of strikes. A second run cannot be started by
// clicking, since BIT_ICE_BROKEN has already disabled the ice and the button is not enabled until
// IceBroken.
constexpr cSequenceRow kStrikeSequence{.steps = kStrikes, .lockInput = false};
constexpr const cSequenceRow* kSequences[] = {&kStrikeSequence};

// The windows of the ice close-up each strike's cracks show.
constexpr int kCrackRows[CRACK_STEPS][6] = {
    {44, 45, 36, 46, 47, -1}, {48, 49, 37, 50, 51, 52}, {38, 53, -1, -1, -1, -1}, {39, 40, 41, 54, 55, -1},
    {56, 57, 58, 59, 60, -1}, {43, 61, 62, 63, -1, -1}, {42, 64, 65, 66, 67, -1},
};

// The pick's line has two ways in: IceClicked posts it during the strikes, and if the visit ends
// before it has played, needBit and onActivate bring it up half a second into a later visit.
// playedBit keeps it from being heard twice.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_52_FIRST_RADIO, .line = RADIO_FIRST, .playedBit = BIT_FIRST_RADIO, .journal = JOURNAL_ENTRY,
     .victimWait = kFirstRadioAfterView},
    {.event = EV_SCENE_52_PICK_RADIO, .line = RADIO_PICK, .playedBit = BIT_PICK_RADIO, .needBit = BIT_PICK_USED,
     .onActivate = kPickRadioOnActivate},
};

// The three rows for the ice close-up split the puzzle by its bits, so just one of them fits at a
// time: the ice until it breaks, the button until it is pressed, the card until it is taken. The
// spots for the mallet, painting, bear, button and card repeat the positions of their sparkles and
// need to move with them.
constexpr cHintRow kHints[] = {
    {.bitClear = BIT_MALLET_TAKEN, .menu = kRoom, .spot = {0.2248f, -0.1616f}},
    {.bitClear = BIT_BEAR_TAKEN, .menu = kRoom, .spot = {-0.0549f, -0.2173f}, .free = true, .closeUp = kPainting,
     .inside = {-0.0413f, 0.0383f}},
    {.found = ITEM_ICE_PICK, .bitClear = BIT_KEYCARD_TAKEN, .menu = kRoom, .spot = {-0.5465f, 0.0489f}, .free = true},
    {.found = ITEM_ICE_PICK, .bitClear = BIT_ICE_BROKEN, .menu = kIce, .spot = {0.0023f, 0.0669f}},
    {.found = ITEM_ICE_PICK, .bitSet = BIT_ICE_BROKEN, .bitClear = BIT_BUTTON_PRESSED, .menu = kIce,
     .spot = {0.121f, -0.1376f}},
    {.found = ITEM_ICE_PICK, .bitSet = BIT_BUTTON_PRESSED, .bitClear = BIT_KEYCARD_TAKEN, .menu = kIce,
     .spot = {-0.1481f, 0.3285f}},
};

// These events can still be waiting when the player leaves. The fan's event renews itself every
// two seconds, and the show and hide events belong to the button's delayed blink; left queued,
// they would arrive after the scene's menus are gone.
constexpr int kCancelOnUnload[] = {EV_SCENE_52_FAN_TURN,      EV_SCENE_52_TAKE_MALLET,    EV_SCENE_52_OPEN_PAINTING,
                                   EV_SCENE_52_TAKE_BEAR,     EV_SCENE_52_OPEN_ICE,       EV_SCENE_52_ICE_CLICKED,
                                   EV_SCENE_52_PRESS_BUTTON,  EV_SCENE_52_TAKE_KEYCARD,   EV_SCENE_52_RAISE_KEYCARD,
                                   EV_SCENE_52_GLINT_OUT,     EV_SHOW_COMPONENT,          EV_HIDE_COMPONENT};
// Each glint comes in, goes out, and comes in again 1 to 5 s later.
constexpr cRepeatRow kRepeats[] = {
    {.event = EV_SCENE_52_GLINT_IN, .desc = CMP_GLINT_A, .first = {1.0f, 3.0f}, .every = {1.0f, 5.0f},
     .roundEnd = EV_SCENE_52_GLINT_OUT},
    {.event = EV_SCENE_52_GLINT_IN, .desc = CMP_GLINT_B, .first = {1.0f, 3.0f}, .every = {1.0f, 5.0f},
     .roundEnd = EV_SCENE_52_GLINT_OUT},
};

constexpr cIdRange kOwnIds[] = {{108918, 108919}, {120760, 120775}};

// Opening through this row ties the ice close-up to map minigame 0, the same index TakeKeycard
// clears. The painting has no minigame and is opened by its own handler.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_52_OPEN_ICE, .menu = kIce, .minigame = 0},
};

constexpr cSceneValues kValues{
    .scene = 52,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_51,
    .ambience = SND_AMBIENCE_33_FREEZING_ROOM,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/scene52/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOnUnload = kCancelOnUnload,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

// The result can be null, so callers test it before starting an animation.
cGUITransform* TransformOf(iGUIComponent* c) { return c->GetTransform(); }

}  // namespace

// Only events that need code of their own are listed. Taking the bear needs just a delayed close,
// which RelayLater provides, and the ice close-up opens through kCloseUps.
const cHandlerRow cScene52::kHandlers[] = {
    On(EV_SHOW_POPUP_ONCE, &cScene52::VictimSeen),
    On(EV_SCENE_52_FAN_TURN, &cScene52::TurnFan),
    On(EV_SCENE_52_OPEN_PAINTING, &cScene52::OpenPainting),
    RelayLater(EV_SCENE_52_TAKE_BEAR, EV_CLOSE_CLOSEUP, kCloseAfterTake),
    On(EV_SCENE_52_ICE_CLICKED, &cScene52::IceClicked),
    On(EV_SCENE_52_PICK_STRIKE, &cScene52::Strike),
    On(EV_SCENE_52_CRACK_STEP, &cScene52::CrackStep),
    On(EV_SCENE_52_ICE_BROKEN, &cScene52::IceBroken),
    On(EV_SCENE_52_PRESS_BUTTON, &cScene52::PressButton),
    On(EV_SCENE_52_RAISE_KEYCARD, &cScene52::RaiseKeycard),
    On(EV_SCENE_52_TAKE_KEYCARD, &cScene52::TakeKeycard),
    On(EV_SCENE_52_GLINT_IN, &cScene52::GlintIn),
    On(EV_SCENE_52_GLINT_OUT, &cScene52::GlintOut),
    OnStep(kCardRaisedStep, &cScene52::CardRaisedAtOnce),
};

cScene52::cScene52()
    : cSceneCartridge(kValues, kHandlers), victim(*this, cVictimPictures{.frameWidth = 520, .frameHeight = 390}) {}

// ---------------------------------------------------------------- Load

void cScene52::BuildMenus() {
  victim.Build();
  Build(kRoomRows);
  Build(kIceRows);
  // The pick strikes once through its frames and holds the swing's end
  // (frame 3) two frames longer; it stands finished and hidden until used.
  Vec2 corner;
  // The strip is aligned with the top-left corner of the close-up's picture. That picture shows
  // 774 - 249 = 525 by 512 pixels centred on 512, 330, so its corner lies at about 512 - 262.5 =
  // 249.5 and 330 - 256 = 74.
  VirtualToWorld(&corner, 249, 74);
  if (cAnimatedWindowUV2* pick = AddAtlasStrip(kIce, 0, CMP_PICK, Tex(L"icepick_anim.png"), corner, 0.85f)) {
    pick->AddFrame(3, 2);
    pick->SetLoop(false);
    pick->Finish();
    pick->SetVisible(false);
  }
  Build(kIceRowsAfterPick);
}

void cScene52::AfterBuild() {
  Component(kIce, CMP_ICE)->SetInputChannel(CHAN_HELD_ITEM);  // the pick is used on it
}

// ---------------------------------------------------------------- Activate

int cScene52::IntroTrack() const { return victimShownNow ? SND_TRACK_PRELUDE_TO_DANGER : -1; }

void cScene52::ActivateScene() {
  // IntroTrack chooses its track from this flag, so it must be settled before the scene's mood
  // starts playing.
  victimShownNow = victim.ShowOnce();  // and the first line after it, or at once
  PlaySceneMood();
  // Starts the first turn only; from then on TurnFan keeps itself going.
  Post(EV_SCENE_52_FAN_TURN);
}

// ---------------------------------------------------------------- Update

void cScene52::UpdateScene(float /*t*/) {
  // The angle is worked out afresh from the clock in each update, so it does not depend on the
  // frame rate and no error builds up.
  chainClock.Update();
  const float t = chainClock.GetTime();
  const struct {
    int id;
    Vec2 pivot;
    float degrees, period;
  } chains[] = {{CMP_CHAIN_1, {-0.6322f, 0.8f}, 2.0f, 13.0f},
                {CMP_CHAIN_2, {0.0248f, 0.8f}, 1.0f, 6.82f},
                {CMP_CHAIN_3, {0.5616f, 0.8f}, 3.0f, 9.82f}};
  for (const auto& c : chains) {
    // Moves the sine from -1..1 to 0..1, so a chain swings between 0 and its full angle and never
    // past the upright to the other side. Chain 1, with 2 degrees and a 13 s period, stands at 1
    // degree at t = 0, at 2 degrees at 3.25 s and at 0 at 9.75 s. The unequal periods keep the
    // three chains out of step.
    const float degrees = c.degrees * (std::sin(2.0f * kPi * t / c.period) + 1.0f) / 2.0f;
    Component(kRoom, c.id)->SetRotationAbout(DegToRad(degrees), c.pivot);
  }
}

// ---------------------------------------------------------------- OnEvent

void cScene52::OpenPainting() { OpenCloseUp(kPainting); }

// The strip does not loop, so every strike has to start it again. Making it visible is left to
// IceClicked.
void cScene52::Strike() { GridFlipbook(kIce, CMP_PICK)->Restart(); }

// The turn posts this handler's own event when it ends, which starts the next one. Going from 0 to
// a full circle makes the join invisible, since both ends look the same.
void cScene52::TurnFan() {
  if (cGUITransform* turn = TransformOf(Component(kRoom, CMP_FAN)))
    turn->RotateAbout(kFanPivot, 0.0f, 2.0f * kPi, kFanTurn, EV_SCENE_52_FAN_TURN, 0);
}

void cScene52::IceClicked() {
  switch (CheckHeldItem(ITEM_ICE_PICK)) {
    case eHeldItem::Accepted:
      // Both bits are saved before anything moves. The first unlocks the pick's radio line for
      // later visits; the second disables the ice at once, although it looks whole until the last
      // strike, and makes a later visit find it gone even if this one ends halfway.
      SetOwnBit(BIT_PICK_USED);
      SetOwnBit(BIT_ICE_BROKEN);  // disables the ice
      Post(EV_HELD_ITEM_USED);
      // BuildMenus left the pick hidden and the strikes only restart its frames, so it has to be
      // shown before the sequence begins.
      GridFlipbook(kIce, CMP_PICK)->SetVisible(true);
      Start(kStrikeSequence);
      Post(EV_SCENE_52_PICK_RADIO).After(kPickRadioAfter);
      PostRemarks({REMARK_PICK_A, REMARK_PICK_B});
      RestartSound(SND_PICK);
      return;
    case eHeldItem::Other:
      // Other only says that the held item is not the ice pick, so a second check singles out the
      // mallet, which gets its own message and is handed back.
      if (CheckHeldItem(ITEM_MALLET) == eHeldItem::Accepted) {
        RestartSound(SND_REFUSED);
        ReturnHeldItem();
        ShowMessage(L"mallet_no_good");
        return;
      }
      // Any other held item gets the same answer as an empty hand.
      [[fallthrough]];
    case eHeldItem::Nothing:
      RestartSound(SND_REFUSED);
      ShowMessage(L"need_icepick");
      return;
  }
}

void cScene52::CrackStep(const cEvent& e) {
  const int step = e.desc;
  // The step number arrives with the event and indexes kCrackRows below, so a value outside the
  // table is dropped.
  if (step < 0 || step >= CRACK_STEPS) return;
  // The first six strikes raise dust; the last does not, as the ice starts to fade straight after
  // it.
  if (step < CRACK_STEPS - 1) Emitter(kIce, CMP_DUST)->Simulate();
  // Rows are filled up with -1, which is skipped: step 2 shows only windows 38 and 53. Over the
  // seven steps each window from 36 to 67 appears exactly once.
  for (int window : kCrackRows[step])
    if (window >= 0) Component(kIce, window)->SetVisible(true);
}

// The live counterpart of the restore effects in kIceBroken: what fades out here is hidden there,
// and the button, its sparkle, the card and the mask come on in both. By now all the crack windows
// have been shown, so every fade can start from full alpha.
void cScene52::IceBroken() {
  auto fadeOut = [this](int menu, int window, float seconds) {
    if (cGUITransform* fade = TransformOf(Component(menu, window))) fade->Fade(1.0f, 0.0f, seconds, -1);
  };
  fadeOut(kRoom, CMP_ICE_IN_ROOM, 0.2f);
  fadeOut(kIce, CMP_PICK, 0.2f);
  for (int window = CMP_FIRST_BIG_CRACK; window <= CMP_LAST_CRACK; ++window) fadeOut(kIce, window, 0.5f);
  fadeOut(kIce, CMP_ICE, 0.5f);
  Component(kIce, CMP_BUTTON)->SetEnabled(true);
  PostSparkleOf(kIce, CMP_BUTTON + 1000);
  Component(kIce, CMP_KEYCARD)->SetVisible(true);
  Component(kIce, CMP_MASK)->SetVisible(true);
}

// The button goes down and up again (delayed component changes, which a
// visit cut short cancels), and the card rises.
void cScene52::PressButton() {
  // Setting the bit runs kButtonPressed, which disables the button before its blink begins. If the
  // player leaves before the card rises, the saved bit lets the next visit place it directly.
  SetOwnBitWithSound(BIT_BUTTON_PRESSED, SND_BUTTON);
  iGUIComponent* button = Component(kIce, CMP_BUTTON);
  // The button is away from 0.1 to 0.3 s. The card starts up as it returns and arrives at 0.6 s.
  ChangeComponentLater(eEffect::Hide, button, 0.1f);
  ChangeComponentLater(eEffect::Show, button, 0.3f);
  Post(EV_SCENE_52_RAISE_KEYCARD).After(0.3f);
}

void cScene52::CardRaisedAtOnce() { Component(kIce, CMP_KEYCARD)->SetCenter(kCardRaised); }

void cScene52::RaiseKeycard() {
  iGUIComponent* card = Component(kIce, CMP_KEYCARD);
  Vec2 from;
  // The rise starts from wherever the card stands, so its place in kIceRows can change without
  // touching this method.
  card->GetCenter(&from);
  if (cGUITransform* rise = TransformOf(card)) rise->MoveTo(from, kCardRaised, 0.3f, -1, kEaseLinear, true);
  // The hotspot opens as the rise begins, so the card can be taken during the 0.3 s it is still
  // moving.
  Component(kIce, CMP_KEYCARD_SPOT)->SetEnabled(true);
  PostSparkleOf(kIce, CMP_KEYCARD_SPOT + 1000);
}

// The bit's rule hides the card and closes its hotspots, while the item's data and desc travel on
// unchanged from the click to EV_TAKE_ITEM. The close-up stays open one more second so the player
// sees the card go.
void cScene52::TakeKeycard(const cEvent& e) {
  Record()->ClearMapMinigame(0);
  SetOwnBit(BIT_KEYCARD_TAKEN);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  Post(EV_CLOSE_CLOSEUP).After(kCloseAfterTake);
}

void cScene52::Glint(int component, bool in) {
  // The component comes from the event, so anything but the two glints is ignored.
  if (component != CMP_GLINT_A && component != CMP_GLINT_B) return;
  if (cGUITransform* fade = TransformOf(Component(kRoom, component)))
    fade->Fade(in ? 0.0f : 1.0f, in ? 1.0f : 0.0f, kGlintFade, -1);
  // Only the way in books the way out, otherwise the fades would chase each other without a pause.
  // A glint that starts at 2.0 s is full at 2.4 s and dark again at 2.8 s. The shortest pause in
  // kRepeats, 1 s, is longer than the 0.4 s fade, so a new round does not cut into the old one.
  if (in) Post(EV_SCENE_52_GLINT_OUT).Desc(component).After(kGlintFade);
}

REGISTER_CARTRIDGE(cScene52, cScene52::CART_SCENE_52)
