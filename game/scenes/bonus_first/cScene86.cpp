/*
 * Builds the generator room and its two close-ups from constant tables, then moves what is in
 * them. The wheels, sparks, drop, crank and pillar run as chains of events, where the handler for
 * one step posts the next, while the falling drop is moved once a frame. Progress is kept in bits:
 * a click handler sets a bit, and the rule table turns it into what is shown and what answers
 * clicks, also when a later visit restores the room. The order of play is starter into the slot,
 * one turn of the crank, pillar, falling fragment, and then the fragment can be taken.
 */
#include "game/scenes/bonus_first/cScene86.h"

#include "game/scenes/bonus_first/Scene80Ids.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene86;

namespace {

constexpr int kRoom = MENU_SCENE_86;
constexpr int kGenerator = MENU_SCENE_86_GENERATOR_ZOOM;
constexpr int kShelf = MENU_SCENE_86_ITEMS_ZOOM;

constexpr int kEaseSquare = kEaseQuadIn;
constexpr int kCrankFirst = 9;  // the turn counts on from the handle at rest (63)
constexpr int kCrankLast = 19;
constexpr int kPillarSteps = 4;

constexpr Vec2 kShelfSpot{0.4413f, -0.0519f};
constexpr Vec2 kGeneratorSpot{-0.109f, -0.342f};
constexpr Vec2 kGeneratorHintSpot{-0.1466f, -0.33f};
constexpr Vec2 kSlotSpot{0.1f, 0.115f};
constexpr Vec2 kCrankHintSpot{0.1225f, -0.0113f};
// Equal to the centre of the handle's picture in kShelfRows, which writes the numbers out again,
// so moving the picture means changing both.
constexpr Vec2 kHandleSpot{0.2669f, -0.0233f};
constexpr Vec2 kHandleHintSpot{0.2533f, -0.0338f};
constexpr Vec2 kPieceSpot{-0.0789f, 0.1646f};
constexpr Vec2 kPieceHintSpot{-0.0834f, 0.1496f};
constexpr Vec2 kStuckSpot{-0.1157f, -0.0023f};
// Left, top, right, bottom, with y growing upwards. kFragmentSpot is the middle of this box: x is
// (-0.2278 - 0.0669) / 2 = -0.1474 and y is (-0.2052 - 0.2984) / 2 = -0.2518. Move the two
// together.
constexpr Rect4f kFragmentHit{-0.2278f, -0.2052f, -0.0669f, -0.2984f};
constexpr Vec2 kFragmentSpot{-0.1474f, -0.2518f};
// The free fragment's fall: from where it hangs along these control points,
// then on to where it lies.
constexpr Vec2 kFall[3] = {{-0.1406f, 0.0008f}, {-0.1556f, -0.0413f}, {-0.1646f, -0.124f}};

// The room's dust floats in this outline of the light.
constexpr Vec2 kDustOutline[] = {{-0.4548f, 0.4924f}, {-0.748f, 0.0609f}, {-0.3571f, -0.1797f}, {0.0834f, -0.0188f},
                                 {0.4353f, -0.2233f}, {0.733f, -0.0398f},  {0.4864f, 0.4323f},  {0.3481f, 0.4323f},
                                 {0.091f, 0.1526f},   {-0.2669f, 0.5044f}};
// The fine and the coarse dust share this row and differ only in id, sizes and rate; the one rate
// argument also sets the burst.
constexpr cEmitterRow Dust(int id, Vec2 startSize, Vec2 endSize, int rate) {
  return {.id = id, .picture = L"data/ui/vane_ho_microparticle.png", .area = {1.53f, 1.0f}, .centre = {0.0f, 0.1962f},
          .life = {1.0f, 2.0f}, .startSize = startSize, .endSize = endSize,
          .speedMin = {-0.004f, -0.005f}, .speedMax = {-0.002f, -0.003f}, .fade = {0.25f, 0.25f},
          .burstPeriod = 1.0f, .rate = rate, .burst = rate, .maxParticles = 768, .flags = kLinear,
          .polygon = kDustOutline, .opacity = 0.3f, .start = true};
}
// The ripple pictures share one position and start hidden, so that showing them one after another
// animates the puddle in place.
constexpr cPictureRow Puddle(int id, const wchar_t* picture) {
  return {.id = id, .picture = picture, .at = OnPixel(681, 692), .flags = kHidden | kNoHit};
}
// Used both to build the falling drop's picture and by DropFall, which puts the picture back here
// before each new fall.
constexpr int kDropFallAt[2] = {673, 33};
constexpr float kRippleFrame = 0.025f;

// The lamp flickers on from visit to visit, a new value every 0.04 s; its
// dark glass shows what the light does not.
constexpr cLampFlicker kLamp{.base = 0.5f, .lastTerm = 1.0f, .extra = 0.0f};
// The dark glass takes 1 minus the lamp's value: at 0.7 the light has 0.7 and the glass -1 * 0.7 +
// 1 = 0.3, so the two add up to 1.
constexpr cLightTarget kFlickers[] = {{.id = CMP_LIGHT_2}, {.id = CMP_LAMP_DARK_2, .factor = -1.0f, .offset = 1.0f}};

// The plain numbers as ids form runs that the handlers walk as a base id plus an offset: 2 to 4
// for the growing drop, 6 to 12 for the ripple, 15 to 25 and 26 to 36 for the wheels, 37 to 39 for
// the sparks. A new picture must not break into a run. Of each wheel only the first picture starts
// visible, which is where ActivateScene starts the chains.
constexpr auto kRoomRows = JoinRows(
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"back.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio-light.png", .at = OnPixel(960, 590),
                .flags = kHidden | kNoHit},
    Puddle(6, L"puddle_1.png"), Puddle(7, L"puddle_2.png"), Puddle(8, L"puddle_3.png"), Puddle(9, L"puddle_4.png"),
    Puddle(10, L"puddle_5.png"), Puddle(11, L"puddle_6.png"), Puddle(12, L"puddle_7.png"),
    cPictureRow{.id = CMP_PILLAR_DOWN, .picture = L"wheel-pillar_bottom.png", .at = OnPixel(420, 420), .flags = kNoHit},
    cPictureRow{.id = CMP_PILLAR_UP, .picture = L"wheel-pillar_top.png", .at = OnPixel(420, 400),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = 2, .picture = L"drop_1.png", .at = OnPixel(674, 26), .flags = kHidden | kNoHit},
    cPictureRow{.id = 3, .picture = L"drop_2.png", .at = OnPixel(674, 26), .flags = kHidden | kNoHit},
    cPictureRow{.id = 4, .picture = L"drop_3.png", .at = OnPixel(674, 26), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DROP_FALLING, .picture = L"drop_falling.png", .at = OnPixel(kDropFallAt[0], kDropFallAt[1]),
                .flags = kHidden | kNoHit | kLinear},
    cPictureRow{.id = 15, .picture = L"wheel-big_01.png", .at = OnPixel(250, 330), .flags = kNoHit},
    Stacked<L"wheel-big_%02d.png", 2, 10>(cPictureRow{.id = 16, .at = OnPixel(250, 330), .flags = kHidden | kNoHit}),
    cPictureRow{.id = 26, .picture = L"wheel-small_01.png", .at = OnPixel(600, 300), .flags = kNoHit},
    Stacked<L"wheel-small_%02d.png", 2, 10>(cPictureRow{.id = 27, .at = OnPixel(600, 300), .flags = kHidden | kNoHit}),
    cPictureRow{.id = 37, .picture = L"spark_1.png", .at = OnPixel(820, 200), .flags = kHidden | kNoHit},
    cPictureRow{.id = 38, .picture = L"spark_2.png", .at = OnPixel(830, 210), .flags = kHidden | kNoHit},
    cPictureRow{.id = 39, .picture = L"spark_3.png", .at = OnPixel(840, 200), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_SPARK_GLOW, .picture = L"spark_glow.png", .at = OnPixel(830, 205), .flags = kNoHit,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_LAMP_DARK_1, .picture = L"lamp-dark_1.png", .at = OnPixel(300, 60), .flags = kNoHit,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_LAMP_DARK_2, .picture = L"lamp-dark_2.png", .at = OnPixel(520, 50), .flags = kNoHit,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_LAMP_DARK_3, .picture = L"lamp-dark_3.png", .at = OnPixel(760, 60), .flags = kNoHit,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_LIGHT_1, .picture = L"light_1.png", .at = OnPixel(300, 100), .flags = kNoHit},
    cPictureRow{.id = CMP_LIGHT_2, .picture = L"light_2.png", .at = OnPixel(520, 90), .flags = kNoHit},
    cPictureRow{.id = CMP_LIGHT_3, .picture = L"light_3.png", .at = OnPixel(760, 100), .flags = kNoHit},
    cPictureRow{.id = ITEM_DOOR_FRAGMENT, .picture = L"door-fragment_down.png", .at = OnPixel(403, 560),
                .flags = kHidden | kDisabled, .click = EV_SCENE_86_FRAGMENT_CLICKED, .hover = EV_CURSOR_HAND,
                .hit = kFragmentHit},
    cPictureRow{.id = CMP_FRAGMENT_FREE, .picture = L"door-fragment_free.png", .at = OnPixel(435, 385),
                .flags = kHidden | kNoHit | kLinear},
    cPictureRow{.id = CMP_FRAGMENT_STUCK, .picture = L"door-fragment_stuck.png", .at = OnPixel(435, 385),
                .flags = kNoHit},
    cSparkleRow{.window = SPARKLE_STUCK, .target = CMP_FRAGMENT_STUCK, .at = kStuckSpot, .keepWhile = 0},
    cPictureRow{.id = CMP_STARTER_IN_ROOM, .picture = L"handle-inserted-scene.png", .at = CentreAt(-0.109f, -0.30f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_PIECE_ON_SHELF, .picture = L"puzzle-piece-scene.png", .at = CentreAt(0.3766f, -0.0323f),
                .flags = kNoHit},
    cPictureRow{.id = CMP_HANDLE_ON_SHELF, .picture = L"handle-scene.png", .at = CentreAt(0.47f, -0.05f),
                .flags = kNoHit},
    cPictureRow{.id = 50, .picture = L"vignette.png", .at = AtOrigin(), .flags = kNoHit},
    cHotspotRow{.id = CMP_STUCK_FRAGMENT, .hit = {-0.1676f, 0.0489f, -0.0639f, -0.0534f},
                .click = EV_SCENE_86_STUCK_FRAGMENT_CLICKED, .hover = EV_CURSOR_HAND},
    cHotspotRow{.id = CMP_GENERATOR, .hit = {-0.2849f, -0.1992f, -0.0023f, -0.4037f},
                .click = EV_SCENE_86_GENERATOR_CLICKED, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_GENERATOR, .target = CMP_GENERATOR, .at = kGeneratorSpot},
    cHotspotRow{.id = CMP_SHELF, .hit = {0.2879f, 0.097f, 0.5946f, -0.1752f}, .click = EV_SCENE_86_ITEMS_CLICKED,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_SHELF, .target = CMP_SHELF, .at = kShelfSpot},
    cSparkleRow{.window = SPARKLE_FRAGMENT, .target = ITEM_DOOR_FRAGMENT, .at = kFragmentSpot, .postNow = false},
    Dust(CMP_DUST_FINE, {0.0054f, 0.0081f}, {0.006f, 0.009f}, 150),
    Dust(CMP_DUST_COARSE, {0.0096f, 0.0144f}, {0.0102f, 0.0153f}, 120),
    cFlickerRow{.lights = kFlickers, .lamp = kLamp, .clock = eClock::Run, .every = 0.04f}
);

// The crank pictures 54 to 62 are followed by the one at rest, and CrankFrame steps through them
// as one ring of ten. The slot and the crank cover almost the same area, so only the slot starts
// enabled; kStarterIn swaps them.
constexpr auto kGeneratorRows = JoinRows(
    cMenuRow{kGenerator},
    cPictureRow{.id = 52, .picture = L"zoomer-generator-back.png", .at = OnPixel(512, 330), .size = Pixels(435, 512)},
    cFrameRow{.width = 435, .height = 512, .look = &kCornerFrame},
    cPictureRow{.id = CMP_GENERATOR_PICTURE, .picture = L"zoomer-generator.png", .at = OnPixel(515, 319),
                .flags = kNoHit | kLinear},
    Stacked<L"handle-anim_%02d.png", 1, 9>(cPictureRow{.id = 54, .at = OnPixel(605, 316), .flags = kHidden | kNoHit}),
    cPictureRow{.id = CMP_CRANK_REST, .picture = L"handle-anim_10.png", .at = OnPixel(605, 316),
                .flags = kHidden | kNoHit},
    cHotspotRow{.id = CMP_SLOT, .hit = {-0.0534f, 0.2233f, 0.1902f, -0.1165f}, .click = EV_SCENE_86_SLOT_CLICKED,
                .hover = EV_CURSOR_GEARS, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_SLOT, .target = CMP_SLOT, .at = kSlotSpot},
    cHotspotRow{.id = CMP_CRANK, .hit = {-0.0624f, 0.2278f, 0.1887f, -0.118f}, .click = EV_SCENE_86_CRANK_CLICKED,
                .hover = EV_CURSOR_HAND, .flags = kDisabled}
);

// Each item here has a smaller double in the room, and the rules hide both, so the shelf looks the
// same from near and far.
constexpr cBuildRow kShelfRows[] = {
    cMenuRow{kShelf},
    cPictureRow{.id = 459, .picture = L"zoomer-items_back.png", .at = OnPixel(512, 330), .size = Pixels(491, 512)},
    cFrameRow{.width = 491, .height = 532, .look = &kCornerFrame},
    cPictureRow{.id = ITEM_PUZZLE_PIECE, .picture = L"zoomer_puzzle_piece.png", .at = CentreAt(-0.0849f, 0.1511f),
                .click = EV_SCENE_86_PUZZLE_PIECE_CLICKED, .hover = EV_CURSOR_HAND,
                .hit = {-0.1316f, 0.2112f, -0.0248f, 0.1105f}},
    cPictureRow{.id = ITEM_PANEL_HANDLE, .picture = L"zoomer_handle.png", .at = CentreAt(0.2669f, -0.0233f),
                .click = EV_SCENE_86_PANEL_HANDLE_CLICKED, .hover = EV_CURSOR_HAND,
                .hit = {0.1511f, 0.109f, 0.3451f, -0.094f}},
    cSparkleRow{.window = SPARKLE_HANDLE, .target = ITEM_PANEL_HANDLE, .at = kHandleSpot},
    cSparkleRow{.window = SPARKLE_PIECE, .target = ITEM_PUZZLE_PIECE, .at = kPieceSpot},
};

constexpr cEffect kHandleTaken[] = {Hide(kRoom, CMP_HANDLE_ON_SHELF), Hide(kShelf, ITEM_PANEL_HANDLE),
                                    Disable(kShelf, ITEM_PANEL_HANDLE)};
constexpr cEffect kPieceTaken[] = {Hide(kRoom, CMP_PIECE_ON_SHELF), Hide(kShelf, ITEM_PUZZLE_PIECE),
                                   Disable(kShelf, ITEM_PUZZLE_PIECE)};
// Needs both shelf bits. With one item left the shelf must still open.
constexpr cEffect kShelfEmpty[] = {Disable(kRoom, CMP_SHELF)};
// Slot off and crank on belong together: their areas overlap, and with both enabled one click
// would have two possible targets.
constexpr cEffect kStarterIn[] = {Show(kRoom, CMP_STARTER_IN_ROOM), Show(kGenerator, CMP_CRANK_REST),
                                  Disable(kGenerator, CMP_SLOT), Enable(kGenerator, CMP_CRANK)};
// The entries without OnRestore take effect as soon as the crank's turn ends, so neither the
// generator nor the stuck fragment answers clicks while the pillar moves. The OnRestore entries
// are the end state that PillarStep and FragmentLanded reach step by step. They serve a visit that
// comes back after the bit was set, even if the last one ended halfway through the fall.
constexpr cEffect kGeneratorRun[] = {
    Disable(kGenerator, CMP_CRANK),
    Disable(kRoom, CMP_GENERATOR),
    Disable(kRoom, CMP_STUCK_FRAGMENT),
    Show(kRoom, CMP_PILLAR_UP).OnRestore(),
    Hide(kRoom, CMP_PILLAR_DOWN).OnRestore(),
    Hide(kRoom, CMP_FRAGMENT_STUCK).OnRestore(),
    Hide(kRoom, CMP_FRAGMENT_FREE).OnRestore(),
    Show(kRoom, ITEM_DOOR_FRAGMENT).OnRestore(),
    Enable(kRoom, ITEM_DOOR_FRAGMENT).OnRestore(),
    SparkleOf(kRoom, SPARKLE_FRAGMENT).OnRestore(),
};
constexpr cEffect kFragmentTaken[] = {Hide(kRoom, ITEM_DOOR_FRAGMENT), Disable(kRoom, ITEM_DOOR_FRAGMENT)};
// A row holds one or two conditions and the effects that follow from them. Once the fragment is
// taken, the generator's bit is set as well: kGeneratorRun shows and enables the fragment while
// kFragmentTaken hides and disables it, so the taken row stands after the other.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_PANEL_HANDLE_TAKEN), {}, kHandleTaken},
    {IsSet(BIT_PIECE_TAKEN), {}, kPieceTaken},
    {IsSet(BIT_PANEL_HANDLE_TAKEN), IsSet(BIT_PIECE_TAKEN), kShelfEmpty},
    {IsSet(BIT_STARTER_IN), {}, kStarterIn},
    {IsSet(BIT_GENERATOR_RUN), {}, kGeneratorRun},
    {IsSet(BIT_FRAGMENT_TAKEN), {}, kFragmentTaken},
};

// Once the generator has run; checked again half a second into every visit,
// so that a visit left before the line keeps it.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_86_RADIO_LINE, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .needBit = BIT_GENERATOR_RUN, .onActivate = 0.5f, .remark = REMARK_AFTER_RADIO,
                                 .remarkDelay = 11.7f}};

// Both shelf rows for the room point at the same spot, which keeps the shelf hinted until the
// second item is gone. In the generator close-up both rows fit while the starter is not yet in, so
// the slot's row comes before the crank's.
constexpr cHintRow kHints[] = {
    {.bitClear = BIT_PANEL_HANDLE_TAKEN, .menu = kRoom, .spot = kShelfSpot, .free = true},
    {.bitClear = BIT_PIECE_TAKEN, .menu = kRoom, .spot = kShelfSpot, .free = true},
    {.bitSet = BIT_GENERATOR_RUN, .bitClear = BIT_FRAGMENT_TAKEN, .menu = kRoom, .spot = kFragmentSpot},
    {.found = ITEM_STARTER, .bitClear = BIT_GENERATOR_RUN, .menu = kRoom, .spot = kGeneratorHintSpot, .free = true},
    {.bitClear = BIT_PANEL_HANDLE_TAKEN, .menu = kShelf, .spot = kHandleHintSpot},
    {.bitClear = BIT_PIECE_TAKEN, .menu = kShelf, .spot = kPieceHintSpot},
    {.found = ITEM_STARTER, .bitClear = BIT_STARTER_IN, .menu = kGenerator, .spot = kSlotSpot},
    {.found = ITEM_STARTER, .bitClear = BIT_GENERATOR_RUN, .menu = kGenerator, .spot = kCrankHintSpot},
};

// These chains post their own next step. ActivateScene starts the wheels, sparks and drop anew, so
// a step left over from the last visit would run a second chain beside the new one. The crank,
// shake, pillar and landing are not started again there: a turn cut short leaves its bit unset and
// has to be repeated, and after the turn the rules supply the end state.
constexpr int kCancelOnUnload[] = {
    EV_SCENE_86_BIG_WHEEL_FRAME,   EV_SCENE_86_SMALL_WHEEL_FRAME, EV_SCENE_86_SPARKS,
    EV_SCENE_86_DROP_GROW_1,       EV_SCENE_86_DROP_GROW_1 + 1,   EV_SCENE_86_DROP_GROW_3,
    EV_SCENE_86_DROP_FALL,         EV_SCENE_86_RIPPLE_FRAME,      EV_SCENE_86_DROP_CLEAR,
    EV_SCENE_86_CRANK_FRAME,       EV_SCENE_86_GENERATOR_SHAKE,   EV_SCENE_86_PILLAR_STEP,
    EV_SCENE_86_FRAGMENT_LANDED,
};
// The lamp fades from a random dimness every 2 to 4 s.
constexpr cRepeatRow kRepeats[] = {
    {.event = EV_SCENE_86_LAMP_FADE, .first = {2.0f, 4.0f}, .every = {2.0f, 4.0f}, .onActivate = false}};

// Both ends of a range count, so a row with the same id twice stands for that single event.
constexpr cIdRange kOwnIds[] = {{EV_SCENE_86_BIG_WHEEL_FRAME, EV_SCENE_86_PUZZLE_PIECE_CLICKED},
                                {EV_SCENE_86_LAMP_FADE, EV_SCENE_86_LAMP_FADE},
                                {EV_SCENE_86_RADIO_LINE, EV_SCENE_86_RADIO_LINE}};

// The generator's click has no row in kHandlers because this table opens its close-up; the shelf
// goes through ItemsClicked instead. Minigame 0 is the number CrankFrame clears when the turn is
// done.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_86_GENERATOR_CLICKED, .menu = kGenerator, .minigame = 0, .doneBits = {BIT_GENERATOR_RUN}},
};

// The menu rows are not handed over here; BuildMenus builds them itself.
constexpr cSceneValues kValues{
    .scene = 86,
    .mapPage = 4,
    .mainMenu = kRoom,
    .backTarget = scene80::EV_GOTO_SCENE_82,
    .tracks = {SND_TRACK_DAYS_GONE_BY, SND_TRACK_IDLE_MADNESS, -1, -1, -1, -1},
    .ambience = SND_CE_AMBIENCE_04_TECHICAL,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 2,
    .folder = L"data/ce/scene86/",
    .mapQueryLine = 862,
    .cancelOnUnload = kCancelOnUnload,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

}  // namespace

// The three growth events share one handler, which tells them apart by id. Handlers that need the
// event's id, data or desc take it as an argument, the others take none.
const cHandlerRow cScene86::kHandlers[] = {
    On(EV_SCENE_86_DROP_GROW_1, &cScene86::DropGrow),
    On(EV_SCENE_86_DROP_GROW_1 + 1, &cScene86::DropGrow),
    On(EV_SCENE_86_DROP_GROW_3, &cScene86::DropGrow),
    On(EV_SCENE_86_DROP_FALL, &cScene86::DropFall),
    On(EV_SCENE_86_DROP_CLEAR, &cScene86::DropClear),
    On(EV_SCENE_86_RIPPLE_FRAME, &cScene86::RippleFrame),
    On(EV_SCENE_86_BIG_WHEEL_FRAME, &cScene86::BigWheelFrame),
    On(EV_SCENE_86_SMALL_WHEEL_FRAME, &cScene86::SmallWheelFrame),
    On(EV_SCENE_86_SPARKS, &cScene86::Sparks),
    On(EV_SCENE_86_LAMP_FADE, &cScene86::LampFade),
    On(EV_SCENE_86_STUCK_FRAGMENT_CLICKED, &cScene86::StuckFragmentClicked),
    On(EV_SCENE_86_ITEMS_CLICKED, &cScene86::ItemsClicked),
    On(EV_SCENE_86_SLOT_CLICKED, &cScene86::SlotClicked),
    On(EV_SCENE_86_CRANK_CLICKED, &cScene86::CrankClicked),
    On(EV_SCENE_86_CRANK_FRAME, &cScene86::CrankFrame),
    On(EV_SCENE_86_GENERATOR_SHAKE, &cScene86::GeneratorShake),
    On(EV_SCENE_86_PILLAR_STEP, &cScene86::PillarStep),
    On(EV_SCENE_86_FRAGMENT_LANDED, &cScene86::FragmentLanded),
    On(EV_SCENE_86_FRAGMENT_CLICKED, &cScene86::FragmentTaken),
    On(EV_SCENE_86_PANEL_HANDLE_CLICKED, &cScene86::PanelHandleTaken),
    On(EV_SCENE_86_PUZZLE_PIECE_CLICKED, &cScene86::PieceTaken),
};

cScene86::cScene86() : cSceneCartridge(kValues, kHandlers) {}

float cScene86::LampFlicker(float t) {
  // The leading :: is needed. Inside the class the plain name finds this one-argument member
  // first, and the call with two arguments would not compile.
  return ::LampFlicker(t, kLamp);
}

// ---------------------------------------------------------------- Load and Activate

void cScene86::BuildMenus() {
  Build(kRoomRows);
  Build(kGeneratorRows);
  Build(kShelfRows);
}

// Starts the room's endless chains, one first event for each. The sparks' flag and timer are
// deliberately left as they are, since a burst carries over between visits.
void cScene86::ActivateScene() {
  Post(EV_SCENE_86_BIG_WHEEL_FRAME).Desc(CMP_BIG_WHEEL).After(0.07f);
  Post(EV_SCENE_86_SMALL_WHEEL_FRAME).Desc(CMP_SMALL_WHEEL).After(0.08f);
  Post(EV_SCENE_86_SPARKS).After(3.5f);
  StartRepeat(EV_SCENE_86_LAMP_FADE);
  Post(EV_SCENE_86_DROP_GROW_1).After(RandomFloat(1.0f, 3.0f));
}

void cScene86::UpdateScene(float /*t*/) {
  UpdateDrop();
}

// ---------------------------------------------------------------- the room's motion

// A drop forms under the ceiling in three sizes, 0.1 s apart, then falls.
void cScene86::DropGrow(const cEvent& e) {
  // The ids of the three growth events must be consecutive, because the offset from the first
  // picks the picture: 0, 1 or 2. Earlier sizes stay visible beneath the later ones until DropFall
  // and DropClear hide them.
  const int k = e.id - EV_SCENE_86_DROP_GROW_1;
  Component(kRoom, CMP_DROP_1 + k)->SetVisible(true);
  Post(e.id < EV_SCENE_86_DROP_GROW_3 ? e.id + 1 : int(EV_SCENE_86_DROP_FALL)).After(0.1f);
}

void cScene86::DropFall() {
  Component(kRoom, CMP_DROP_1 + 1)->SetVisible(false);
  Component(kRoom, CMP_DROP_1 + 2)->SetVisible(false);
  Post(EV_SCENE_86_DROP_CLEAR).After(0.1f);
  // Each fall is timed from zero. With the time of the previous fall still on the clock,
  // UpdateDrop would find the drop at the puddle at once.
  dropTimer.Reset();
  Vec2 at;
  // The last fall left the picture down by the puddle, so it goes back to the top before it is
  // shown.
  VirtualToWorld(&at, kDropFallAt[0], kDropFallAt[1]);
  Component(kRoom, CMP_DROP_FALLING)->SetVisible(true);
  Component(kRoom, CMP_DROP_FALLING)->SetCenter(at);
}

void cScene86::DropClear() { Component(kRoom, CMP_DROP_1)->SetVisible(false); }

// The falling drop speeds up as under gravity, scaled so that it takes
// about 0.85 s to the puddle, where the ripple starts.
void cScene86::UpdateDrop() {
  iGUIComponent* drop = Component(kRoom, CMP_DROP_FALLING);
  // The three positions are taken together, so testing one of them is enough.
  if (!dropStart) {
    dropStart = CentreOf(Component(kRoom, CMP_DROP_1 + 2));
    puddle = CentreOf(Component(kRoom, CMP_PUDDLE_FIRST));
    dropFalling = CentreOf(drop);
  }
  // Visibility is the state of the fall: DropFall turns it on, landing turns it off, and in
  // between nothing here runs.
  if (!drop->IsVisible()) return;
  dropTimer.Update();
  const float t = dropTimer.GetTime();
  const float height = dropStart->y - puddle->y;
  // The height cancels out of the falling time. The drop lands when 9.8 * t * t / 2 reaches 3.5,
  // so t is the root of 7 / 9.8, about 0.845 s, however far the puddle lies below. Only y changes;
  // x stays that of the falling picture.
  const float y = dropStart->y - 9.8f * t * t / 2.0f * (height / 3.5f);
  if (y > puddle->y) {
    drop->SetCenter({dropFalling->x, y});
    return;
  }
  drop->SetVisible(false);
  Component(kRoom, CMP_PUDDLE_FIRST)->SetVisible(true);
  Post(EV_SCENE_86_RIPPLE_FRAME).Desc(CMP_PUDDLE_FIRST).After(0.04f);
}

// The ripple's seven pictures in turn, the splash with the first; the next
// drop forms five to six seconds after the last.
void cScene86::RippleFrame(const cEvent& e) {
  // The event's desc is the id of the picture now showing. The first stands for 0.04 s and the
  // other six for 0.025 s each, so the ripple lasts 0.04 + 6 * 0.025 = 0.19 s. After the last
  // picture nothing is shown, and the chain goes back to DropGrow.
  const int n = std::clamp<int>(e.desc, CMP_PUDDLE_FIRST, CMP_PUDDLE_LAST);
  if (n == CMP_PUDDLE_FIRST) RestartSound(SND_DROP);
  Component(kRoom, n)->SetVisible(false);
  if (n + 1 > CMP_PUDDLE_LAST) {
    Post(EV_SCENE_86_DROP_GROW_1).After(RandomFloat(5.0f, 6.0f));
    return;
  }
  Component(kRoom, n + 1)->SetVisible(true);
  Post(EV_SCENE_86_RIPPLE_FRAME).Desc(n + 1).After(kRippleFrame);
}

// The flywheels: ten pictures in turn (the eleventh is never shown).
void cScene86::BigWheelFrame(const cEvent& e) {
  // The desc is the picture now visible, which must be hidden before the next one shows. Offset 9
  // wraps to 0, so ten steps of 0.07 s make a cycle of 0.7 s; the small wheel needs 0.8 s for its
  // ten, and the two drift apart.
  const int n = std::clamp<int>(e.desc, CMP_BIG_WHEEL, CMP_BIG_WHEEL + 9);
  const int next = n + 1 >= CMP_BIG_WHEEL + 10 ? CMP_BIG_WHEEL : n + 1;
  Component(kRoom, n)->SetVisible(false);
  Component(kRoom, next)->SetVisible(true);
  Post(EV_SCENE_86_BIG_WHEEL_FRAME).Desc(next).After(0.07f);
}

void cScene86::SmallWheelFrame(const cEvent& e) {
  const int n = std::clamp<int>(e.desc, CMP_SMALL_WHEEL, CMP_SMALL_WHEEL + 9);
  const int next = n + 1 >= CMP_SMALL_WHEEL + 10 ? CMP_SMALL_WHEEL : n + 1;
  Component(kRoom, n)->SetVisible(false);
  Component(kRoom, next)->SetVisible(true);
  Post(EV_SCENE_86_SMALL_WHEEL_FRAME).Desc(next).After(0.08f);
}

// A burst of sparks from the cable for 2.3 s, the glow and the lamp beside
// it following them; then a pause.
void cScene86::Sparks() {
  // The flag is clear only between bursts, so the clock is set back on the first pass of a burst
  // and runs on through the others.
  if (!bursting) {
    bursting = true;
    burstTimer.SetTime(0.0f);
  }
  burstTimer.Update();
  float v = 0.0f;
  const bool on = burstTimer.GetTime() < 2.3f;
  for (int id = CMP_SPARK; id < CMP_SPARK + 3; ++id) {
    const bool shown = on && RandomInt(0, 2) == 1;
    Component(kRoom, id)->SetVisible(shown);
    // Each visible spark adds a third, so v is 0, 0.3333, 0.6666 or 0.9999. With two sparks the
    // glow and the dark glass stand at 0.6666 and the light at 0.3334.
    if (shown) v += 0.3333f;
  }
  Component(kRoom, CMP_SPARK_GLOW)->SetAlpha(v);
  Component(kRoom, CMP_LIGHT_3)->SetAlpha(1.0f - v);
  Component(kRoom, CMP_LAMP_DARK_3)->SetAlpha(v);
  // The first pass after 2.3 s shows no spark, so v is 0 and the lamp is back at full light before
  // the 3.5 s pause begins.
  if (!on) bursting = false;
  Post(EV_SCENE_86_SPARKS).After(on ? RandomFloat(0.02f, 0.04f) : 3.5f);
}

void cScene86::LampFade() {
  // Light and dark glass start at x and 1 - x and run for the same time: with x = 0.3 one rises
  // from 0.3 to 1 while the other sinks from 0.7 to 0. A fade takes at most 1 s and the repeat
  // waits at least 2 s, so one ends before the next begins.
  const float x = RandomFloat(0.2f, 0.8f);
  const float d = RandomFloat(0.2f, 1.0f);
  FadeFromTo(Component(kRoom, CMP_LIGHT_1), x, 1.0f, d);
  FadeFromTo(Component(kRoom, CMP_LAMP_DARK_1), 1.0f - x, 0.0f, d);
}

// ---------------------------------------------------------------- the shelf and the fragment

void cScene86::ItemsClicked() { OpenCloseUp(kShelf); }

void cScene86::StuckFragmentClicked() { ShowMessage(L"fragment_stuck"); }

// Shared by both shelf items. Setting the bit lets the rules hide the item in the close-up and in
// the room, and the click's data and desc travel on unchanged to the take event. If the other item
// went earlier, the shelf is empty and closes after a second.
void cScene86::ShelfTaken(int bit, int otherBit, const cEvent& e) {
  SetOwnBit(bit);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  if (Bit(otherBit)) Post(EV_CLOSE_CLOSEUP).After(1.0f);
}

void cScene86::PanelHandleTaken(const cEvent& e) { ShelfTaken(BIT_PANEL_HANDLE_TAKEN, BIT_PIECE_TAKEN, e); }
void cScene86::PieceTaken(const cEvent& e) { ShelfTaken(BIT_PIECE_TAKEN, BIT_PANEL_HANDLE_TAKEN, e); }

// Works like ShelfTaken, but the fragment lies in the room itself, so there is no close-up to
// shut.
void cScene86::FragmentTaken(const cEvent& e) {
  SetOwnBit(BIT_FRAGMENT_TAKEN);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
}

// ---------------------------------------------------------------- the generator

void cScene86::SlotClicked() {
  // Anything but an accepted starter, an empty hand included, gets the message and changes
  // nothing.
  if (CheckHeldItem(ITEM_STARTER) != eHeldItem::Accepted) {
    ShowMessage(L"need_handle");
    return;
  }
  // Through kStarterIn this bit shows the resting handle, turns the slot off and turns the crank
  // on.
  SetOwnBitWithSound(BIT_STARTER_IN, SND_STARTER_IN);
  Post(EV_HELD_ITEM_USED);
}

// One turn of the handle; the pointer hides until it ends, and the kit
// gives it back if the visit ends first.
void cScene86::CrankClicked() {
  Screen().SetPointerOpacity(0);
  // A second click during the turn would start a second chain of frames, so the crank goes dead at
  // once.
  Component(kGenerator, CMP_CRANK)->SetEnabled(false);
  Post(EV_SCENE_86_CRANK_FRAME).Desc(kCrankFirst).After(0.075f);
  RestartSound(SND_CRANK);
}

void cScene86::CrankFrame(const cEvent& e) {
  // Steps 9 to 18 are taken modulo 10. Step 9 hides the resting picture at offset 9 and shows
  // offset 0, step 10 goes from 0 to 1, and step 18 goes from 8 back to 9, the handle at rest.
  // That is ten steps of 0.075 s, or 0.75 s for the turn.
  const int n = std::clamp(e.desc, kCrankFirst, kCrankLast - 1);
  Component(kGenerator, n % 10 + CMP_CRANK_FRAME)->SetVisible(false);
  Component(kGenerator, (n + 1) % 10 + CMP_CRANK_FRAME)->SetVisible(true);
  if (n + 1 < kCrankLast) {
    Post(EV_SCENE_86_CRANK_FRAME).Desc(n + 1).After(0.075f);
    return;
  }
  Record()->ClearMapMinigame(0);
  // The bit is set before anything moves in the room, so leaving from here on still counts as a
  // finished generator, and the rules put the pillar and fragment in their final places.
  SetOwnBit(BIT_GENERATOR_RUN);
  Screen().RestorePointer();
  Post(EV_SCENE_86_GENERATOR_SHAKE).After(0.05f);
  Post(EV_CLOSE_CLOSEUP).After(1.8f);
  // The close-up is told to close at 1.8 s and the pillar starts at 2.5 s, which leaves 0.7 s for
  // the room to come back into view.
  Post(EV_SCENE_86_PILLAR_STEP).Desc(0).After(2.5f);
}

// The running generator shakes while its close-up is open; closed, the
// chain ends.
void cScene86::GeneratorShake() {
  cGUIManager* gui = Gui();
  if (!gui || !gui->MenuReceivesInput(kGenerator)) return;
  iGUIComponent* generator = Component(kGenerator, CMP_GENERATOR_PICTURE);
  iGUIComponent* crank = Component(kGenerator, CMP_CRANK_REST);
  generator->SetVisible(true);
  // The rest positions are taken once, before the first shake moves anything. GetCenter's result
  // is copied into each optional at once, so c can serve both calls.
  if (!generatorRest) {
    Vec2 c{};
    generatorRest = *generator->GetCenter(&c);
    crankRest = *crank->GetCenter(&c);
  }
  // One offset moves both pictures, so the handle stays fixed to the machine. It is added to the
  // rest position and not to the current one; otherwise the small steps would add up and the
  // generator would wander off.
  const Vec2 d{RandomFloat(-0.0011f, 0.0005f), RandomFloat(-0.0005f, 0.0011f)};
  generator->SetCenter({generatorRest->x + d.x, generatorRest->y + d.y});
  crank->SetCenter({crankRest->x + d.x, crankRest->y + d.y});
  Post(EV_SCENE_86_GENERATOR_SHAKE).After(0.05f);
}

// The pillar jolts four times and knocks the fragment loose; it falls along
// a curve to the floor.
void cScene86::PillarStep(const cEvent& e) {
  const int k = std::clamp(e.desc, 0, kPillarSteps - 1);
  iGUIComponent* up = Component(kRoom, CMP_PILLAR_UP);
  iGUIComponent* down = Component(kRoom, CMP_PILLAR_DOWN);
  // The pillar starts down, so the four toggles give up, down, up, down. The last call then sets
  // it up for good, whatever the toggles left.
  up->SetVisible(!up->IsVisible());
  down->SetVisible(!down->IsVisible());
  if (k + 1 < kPillarSteps) {
    Post(EV_SCENE_86_PILLAR_STEP).Desc(k + 1).After(0.1f);
    return;
  }
  up->SetVisible(true);
  down->SetVisible(false);
  Component(kRoom, CMP_FRAGMENT_STUCK)->SetVisible(false);
  iGUIComponent* fragment = Component(kRoom, CMP_FRAGMENT_FREE);
  fragment->SetRotation(-DegToRad(20.0f));
  fragment->SetVisible(true);
  Vec2 from{}, to{};
  fragment->GetCenter(&from);
  // The clickable fragment is still hidden but already stands where it will lie, so its centre
  // serves as the end of the fall.
  Component(kRoom, ITEM_DOOR_FRAGMENT)->GetCenter(&to);
  if (cGUITransform* fall = fragment->GetTransform()) {
    // The end of the motion raises the landed event, which makes the fragment clickable.
    fall->MoveAlongCurve(from, kFall[0], kFall[1], kFall[2], 0.5f, EV_SCENE_86_FRAGMENT_LANDED, kEaseSquare, true);
    fall->AddPathPoint(to);
  }
}

void cScene86::FragmentLanded() {
  // The falling picture gives way to the item that can be taken, which had to stay disabled until
  // now so that it could not be picked up in mid-air.
  Component(kRoom, CMP_FRAGMENT_FREE)->SetVisible(false);
  iGUIComponent* fragment = Component(kRoom, ITEM_DOOR_FRAGMENT);
  fragment->SetVisible(true);
  fragment->SetEnabled(true);
  // The sparkle's row is built with postNow off, because the fragment has nothing to show before
  // it lands; it is started here instead, or by kGeneratorRun on a restored visit.
  PostSparkleOf(kRoom, SPARKLE_FRAGMENT);
  Post(EV_SCENE_86_RADIO_LINE).After(0.5f);
}

REGISTER_CARTRIDGE(cScene86, cScene86::CART_SCENE_86)
