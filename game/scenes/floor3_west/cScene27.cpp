/*
 * Builds the demolition site from constant tables and runs its first-visit clip, rain, hints and
 * per-frame effects. The tables hold the windows, the effects restored from saved bits and the
 * event chains; kValues and kHandlers pass them to the base class. BIT_CUTSCENE_DONE decides the
 * visit: while it is clear a rule calls ClipDue, ActivateScene then posts the start event, and
 * each handler of the chain sets off the next through a timed event or the end of a rotation. Once
 * it is set, SiteAfterCutscene puts the finished state in place without the chain. The coin box
 * and the machine share this class and its update.
 */
#include "game/scenes/floor3_west/cScene27.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene27;

namespace {

constexpr int kSite = MENU_SCENE_27;
constexpr int kWheel = MENU_SCENE_27_WHEEL_ZOOM;
constexpr int kCoin = MENU_SCENE_27_COIN_PUZZLE;

// The plank turns about this point in CutsceneEnd, PlankFall and SiteAfterCutscene alike. A
// different pivot in one of them would make the plank jump, or rest elsewhere on later visits.
constexpr Vec2 kPlankPivot{0.5029f, -0.4247f};
constexpr Vec2 kMosaic{-0.0932f, -0.415f};
constexpr float kClipTime = 15.68f;  // the clip's length in the site's timing
// Left, top, right and bottom in the clip's pixels. BuildSite also derives the window's size from
// it: 198 - 10 = 188 wide and 214 - 10 = 204 high.
constexpr int kVideoRect[4] = {10, 10, 198, 214};

// Each value joins a SceneStep in the effect tables to an OnStep row in kHandlers. A new step
// needs both ends, and its number carries no order.
enum eStep : int { kStepAfterCutscene, kStepBeltStep, kStepMachineRan, kStepCoinBoxSolved, kStepClipDue };

constexpr cRainLook kRain{.emitterId = CMP_RAIN, .dropsPerSecond = 150, .splashScale = 0.5f,
                          .firstSplashId = CMP_FIRST_SPLASH, .splashTime = 0.25f, .splashLife = 0.6f,
                          .dropAlpha = 0.25f, .splashAlpha = 0.25f, .splashSection = L"emitter3"};

constexpr cLightTarget kLamp[] = {{CMP_LAMP_GLOW}};

// Rects run left, top, right, bottom with y pointing up, so top is the larger y. The middle here
// is ((0.0421 + 0.2827) / 2, (0.0812 - 0.1894) / 2) = (0.1624, -0.0541), the centre of the two
// machine pictures, and both the sparkle and the hints are placed there.
constexpr Rect4f kMachineHit{0.0421f, 0.0812f, 0.2827f, -0.1894f};
constexpr Rect4f kBoxHit{-0.3639f, -0.2345f, -0.1834f, -0.3548f};
// Its middle is kMosaic, (-0.0932, -0.415), where the part's picture, sparkle and hint sit. Move
// the two constants together.
constexpr Rect4f kMosaicHit{-0.1383f, -0.3699f, -0.0481f, -0.4601f};
// The mosaic part lies in the interface's back zone: while it waits there,
// a click on it takes it instead of leaving.
constexpr Rect4f kMosaicBlock = kMosaicHit;

// The site up to the clip's window, which draws in a layer of its own.
constexpr cBuildRow kSkyRows[] = {
    cMenuRow{kSite},
    cHotspotRow{.id = CMP_EXIT, .hit = {0.3428f, 0.2315f, 0.4631f, 0.021f}, .click = EV_SCENE_27_EXIT,
                .hover = EV_CURSOR_ZOOM},
    cHotspotRow{.id = CMP_PLANK_SPOT, .hit = {0.5082f, -0.3849f, 0.7337f, -0.5052f},
                .click = EV_SCENE_27_PLANK_REMARK, .hover = EV_CURSOR_ZOOM, .flags = kDisabled},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.jpg", .at = AtOrigin(), .flags = kLinear | kWrap},
    cScrollRow{.id = CMP_CLOUDS, .by = {-110.0f, 0.0f}},
    cPictureRow{.id = 11, .picture = L"background.png", .at = AtOrigin()},
    cMeshRow{.id = CMP_TREE, .picture = L"tree.png", .grid = 6, .at = AtOrigin(), .flags = kLinear},
    cPictureRow{.id = CMP_BRANCH_A, .picture = L"branch0.png", .at = CentreAt(-0.0631f, 0.1113f), .flags = kLinear},
    cPictureRow{.id = CMP_BRANCH_B, .picture = L"branch1.png", .at = CentreAt(-0.4841f, 0.2165f), .flags = kLinear},
    cPictureRow{.id = 15, .picture = L"back0.png", .at = AtOrigin()},
    cPictureRow{.id = 16, .picture = L"back1.png", .at = AtOrigin(512)},
};

constexpr const wchar_t* kDemolitionFrames[] = {L"demolitionF0.png", L"demolitionF1.png", L"demolitionF2.png",
                                                L"demolitionF3.png", L"demolitionF4.png", L"demolitionF5.png",
                                                L"demolitionF6.png"};

// Goes on filling the menu that kSkyRows opened, so it has to be built after that table. The rows
// marked kHidden wait for a bit rule or a handler to show them.
constexpr cBuildRow kSiteRows[] = {
    cInMenuRow{kSite},
    cPictureRow{.id = CMP_MACHINE_RUSTY, .picture = L"layer6.png", .at = CentreAt(0.1624f, -0.0541f)},
    cPictureRow{.id = CMP_MACHINE_CLEAN, .picture = L"layer8.png", .at = CentreAt(0.1624f, -0.0541f),
                .flags = kHidden},
    cPictureRow{.id = 6, .picture = L"radio.png", .at = CentreAt(-0.5894f, -0.0992f)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_green_Light.png", .at = CentreAt(-0.5819f, -0.0692f),
                .flags = kLinear | kHidden},
    cMeshRow{.id = CMP_WATER, .picture = L"water.png", .grid = 8, .at = CentreAt(0.0804f, -0.3887f), .flags = kLinear},
    cEmitterRow{.id = CMP_RINGS_A, .picture = L"rainCircle.png", .life = {0.75f, 1.0f}, .startSize = {0.001f, 0.025f},
                .endSize = {0.05f, 0.075f}, .fade = {0.1f, 0.8f}, .burstPeriod = 1.0f, .rate = 1,
                .colour = {160.0f, 145.0f, 120.0f}, .alpha = 0.65f, .flags = kNormalBlend | kLinear,
                .points = {L"emitter.txt", L"emitter1"}},
    cEmitterRow{.id = CMP_RINGS_B, .picture = L"rainCircle.png", .life = {0.5f, 0.75f}, .startSize = {0.001f, 0.025f},
                .endSize = {0.025f, 0.05f}, .fade = {0.1f, 0.8f}, .burstPeriod = 1.0f, .rate = 2,
                .colour = {170.0f, 150.0f, 110.0f}, .alpha = 0.65f, .flags = kNormalBlend | kLinear,
                .points = {L"emitter.txt", L"emitter2"}},
    cPictureRow{.id = 1017, .picture = L"over_water.png", .at = CentreAt(0.0804f, -0.3887f)},
    cPictureRow{.id = CMP_DOOR, .picture = L"door.png", .at = CentreAt(0.4029f, 0.1263f), .flags = kHidden},
    cPictureRow{.id = 1500, .picture = L"halvick_mask.png", .at = CentreAt(-0.5443f, -0.3248f)},
    cFlipbookRow{.id = CMP_DEMOLITION, .frames = kDemolitionFrames, .duration = 1.2f, .at = CentreAt(0.2827f, 0.2015f)},
    cPictureRow{.id = CMP_PLANK, .picture = L"wood0.png", .at = CentreAt(0.5029f, -0.2322f), .flags = kLinear},
    // The wall's dust, in two bursts.
    cEmitterRow{.id = CMP_DUST_FIRST, .picture = L"dust.png", .life = {1.0f, 2.0f}, .startSize = {0.04f, 0.05f},
                .endSize = {0.17f, 0.19f}, .speedMin = {-0.005f, 0.03f}, .speedMax = {0.005f, 0.05f},
                .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f, .burst = 40, .colour = {148.0f, 143.0f, 121.0f},
                .alpha = 0.85f, .flags = kNormalBlend, .points = {L"emitter.txt", L"emitter0"}},
    cEmitterRow{.id = CMP_DUST_SECOND, .picture = L"dust.png", .life = {1.0f, 2.0f}, .startSize = {0.04f, 0.05f},
                .endSize = {0.17f, 0.19f}, .speedMin = {-0.005f, 0.01f}, .speedMax = {0.005f, 0.03f},
                .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f, .burst = 40, .colour = {148.0f, 143.0f, 121.0f},
                .alpha = 0.85f, .flags = kNormalBlend, .points = {L"emitter.txt", L"emitter5"}},
    cPictureRow{.id = CMP_LAMP_GLOW, .picture = L"light.png", .at = CentreAt(-0.1684f, 0.427f), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cFlickerRow{.lights = kLamp},
    cPictureRow{.id = CMP_SWITCH_BELT, .picture = L"switchBelt.png", .at = CentreAt(0.2526f, 0.006f), .flags = kHidden},
    cPictureRow{.id = CMP_SWITCH_NO_BELT, .picture = L"switchNoBelt.png", .at = CentreAt(0.2526f, 0.006f),
                .flags = kHidden},
    cPictureRow{.id = CMP_PIN_IN_BOX, .picture = L"pinSmallScene.png", .at = CentreAt(-0.2736f, -0.2646f),
                .flags = kHidden},
    cPictureRow{.id = CMP_BOX_OPEN, .picture = L"puzzleOpen.png", .at = CentreAt(-0.2736f, -0.3097f), .flags = kHidden},
    cPictureRow{.id = CMP_BOX_WITH_COIN, .picture = L"puzzleOpenMoned.png", .at = CentreAt(-0.2736f, -0.3097f),
                .flags = kHidden},
    cPictureRow{.id = CMP_FOG_A, .picture = L"fog0.png", .at = CentreAt(0.0f, -0.0992f), .size = Scaled(2.0f),
                .flags = kLinear | kWrap},
    cScrollRow{.id = CMP_FOG_A, .by = {-1000.0f, 0.0f}},
    cPictureRow{.id = CMP_FOG_B, .picture = L"fog1.png", .at = CentreAt(0.0f, -0.3248f), .size = Scaled(2.0f),
                .flags = kLinear | kWrap},
    cScrollRow{.id = CMP_FOG_B, .by = {-1500.0f, 0.0f}},
    cPictureRow{.id = 26, .picture = L"shadow.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_BUSH, .picture = L"bush.png", .at = CentreAt(0.6285f, -0.3999f), .flags = kLinear},
};

constexpr cBuildRow kSiteSpots[] = {
    cInMenuRow{kSite},
    cHotspotRow{.id = CMP_MACHINE, .hit = kMachineHit, .click = EV_SCENE_27_OPEN_WHEEL_ZOOM, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_MACHINE, .target = CMP_MACHINE, .at = MiddleOf(kMachineHit)},
    cPickupRow{.item = ITEM_MOSAIC_PART, .picture = L"mosaicpart.png", .at = CentreAt(kMosaic.x, kMosaic.y),
               .hit = kMosaicHit},
    cSparkleRow{.window = SPARKLE_MOSAIC_PART, .target = ITEM_MOSAIC_PART, .at = kMosaic,
                .period = 3.25f, .scale = 0.7f, .alpha = 1.0f},
};

// Kept apart from kSiteSpots because BuildMenus adds it after BuildMachine; it therefore names the
// site's menu again.
constexpr cBuildRow kBoxSpot[] = {
    cInMenuRow{kSite},
    cHotspotRow{.id = CMP_BOX, .hit = kBoxHit, .click = EV_SCENE_27_OPEN_COIN_PUZZLE, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_BOX, .target = CMP_BOX, .at = MiddleOf(kBoxHit)},
};

// ---- what the bits restore ----

constexpr cEffect kAfterCutscene[] = {Enable(kSite, CMP_PLANK_SPOT).OnRestore(),
                                      SceneStep(kStepAfterCutscene).OnRestore()};
// The machine: its switch pictures after the belt step, the band fitted, the run.
constexpr cEffect kBeltStep[] = {Show(kSite, CMP_SWITCH_BELT).OnRestore(), Show(kSite, CMP_SWITCH_NO_BELT).OnRestore(),
                                 Disable(kWheel, CMP_WHEEL_SLOT), Enable(kWheel, CMP_BELT_SLOT).OnRestore(),
                                 SceneStep(kStepBeltStep).OnRestore()};
// Until the belt step is done the belt slot stays off and the wheel slot takes the clicks;
// kBeltStep then swaps the two.
constexpr cEffect kBeforeBeltStep[] = {Disable(kWheel, CMP_BELT_SLOT)};
// Undoes two things kBeltStep does on a restore: it hides the switch without a belt and turns the
// belt slot off again. Its rule must stay below the belt step's, or a returning player would find
// the slot live with the band already in it.
constexpr cEffect kBandFitted[] = {Show(kWheel, CMP_BAND), Disable(kWheel, CMP_BELT_SLOT),
                                   Hide(kSite, CMP_SWITCH_NO_BELT)};
// The door and the exit's cursor are left to the step, which runs on a restore; turning off the
// machine's spot and the motor button is not limited to one.
constexpr cEffect kMachineRan[] = {Disable(kSite, CMP_MACHINE), Disable(kWheel, CMP_MOTOR_BUTTON),
                                   SceneStep(kStepMachineRan).OnRestore()};
// The coin box: the pin in it, solved, the coin taken.
constexpr cEffect kPinIn[] = {Show(kSite, CMP_PIN_IN_BOX), Show(kCoin, CMP_PIN_FIRST),
                              Enable(kCoin, CMP_PIN_FIRST), Enable(kCoin, CMP_PIN_FIRST + 1),
                              Enable(kCoin, CMP_PIN_FIRST + 2)};
// Limited to restores because the live solve goes through PuzzleSolved, which slides the lid open
// over time. Without OnRestore the lid would already stand open when that slide began.
constexpr cEffect kBoxSolved[] = {SceneStep(kStepCoinBoxSolved).OnRestore()};
// CoinBoxSolvedLook shows both the open box and the box with the coin. Hiding the second leaves
// the open, empty box in the site.
constexpr cEffect kCoinTaken[] = {Disable(kSite, CMP_BOX), Hide(kSite, CMP_BOX_WITH_COIN)};

// The first visit plays the clip.
constexpr cEffect kClipDue[] = {SceneStep(kStepClipDue).OnRestore()};

// A row applies when its first test holds and its second does too, with {} for no second test.
// With the cutscene, belt step and band bits set and the others clear, the rows giving
// kAfterCutscene, kBeltStep and kBandFitted apply; kMachineRan still waits for its own bit. The
// first two rows exclude each other, so a visit gets either the clip or the finished site.
constexpr cBitRule kRules[] = {
    {IsClear(BIT_CUTSCENE_DONE), {}, kClipDue},
    {IsSet(BIT_CUTSCENE_DONE), {}, kAfterCutscene},
    {IsClear(BIT_BELT_STEP), {}, kBeforeBeltStep},
    {IsSet(BIT_BELT_STEP), {}, kBeltStep},
    {IsSet(BIT_BAND_FITTED), {}, kBandFitted},
    {IsSet(BIT_BAND_FITTED), IsSet(BIT_MACHINE_RAN), kMachineRan},
    {IsSet(BIT_PIN_IN), {}, kPinIn},
    {IsSet(BIT_PIN_IN), IsSet(BIT_SOLVED), kBoxSolved},
    {IsSet(BIT_SOLVED), IsSet(BIT_COIN_TAKEN), kCoinTaken},
};

// The first visit's clip: no click reaches the site until the plank is
// down; without a clip the same chain runs at once, the mouse free.
constexpr cStep kCutsceneSteps[] = {
    {EV_SCENE_27_CUTSCENE_END, kClipTime},
    {EV_SCENE_27_PLANK_FALL, kByTween},
    {EV_SCENE_27_PLANK_DOWN, kByTween},
};
// The kByTween steps have no time of their own: their events are the end events that CutsceneEnd
// and PlankFall hand to the plank's rotations. Changing an event there without changing it here
// breaks the chain.
constexpr cStep kNoClipSteps[] = {
    {EV_SCENE_27_CUTSCENE_END, 0.0f},
    {EV_SCENE_27_PLANK_FALL, kByTween},
    {EV_SCENE_27_PLANK_DOWN, kByTween},
};
constexpr int kCutsceneSide[] = {EV_SCENE_27_RADIO_LINE, EV_SCENE_27_DEMOLITION, EV_SCENE_27_SECOND_DUST};
constexpr cSequenceRow kCutscene{.steps = kCutsceneSteps, .sideEvents = kCutsceneSide};
constexpr cSequenceRow kNoClip{.steps = kNoClipSteps, .lockInput = false, .sideEvents = kCutsceneSide};
constexpr const cSequenceRow* kSequences[] = {&kCutscene, &kNoClip};

constexpr int kCancelled[] = {
    EV_SCENE_27_BELT_ANIM_DONE, EV_SCENE_27_MOTOR_BELTED, EV_SCENE_27_DEMOLITION,   EV_SCENE_27_OPEN_WHEEL_ZOOM,
    EV_SCENE_27_OPEN_COIN_PUZZLE, EV_SCENE_27_WHEEL_SLOT, EV_SCENE_27_MOTOR_BUTTON, EV_SCENE_27_PIN_PRESS,
    EV_SCENE_27_PUZZLE_SOLVED,  EV_SCENE_27_COIN_READY,   EV_SCENE_27_OPEN_LID,     EV_SCENE_27_PIN_SLOT,
    EV_SCENE_27_EXIT,           EV_SCENE_27_CUTSCENE_END, EV_SCENE_27_PLANK_DOWN,   EV_SCENE_27_SECOND_DUST,
    EV_SCENE_27_START_CUTSCENE, EV_SCENE_27_PLANK_REMARK,
};

// 110428 (the belt step's end) is location 5's as well, and so belongs to no block.
constexpr cIdRange kOwnIds[] = {{110429, 110442}, {119442, 119443}, {1194430, 1194433}, {108178, 108178},
                                {108180, 108181}, {108224, 108228}, {108232, 108232},   {120000, 120000}};

// The puzzle's skip event is the same one DragPin posts on a solved box, so skipping and solving
// both end in PuzzleSolved, which ignores a second call by testing BIT_SOLVED.
constexpr cSceneValues kValues{
    .scene = 27,
    .mapPage = 3,
    .mainMenu = kSite,
    .backTarget = EV_GOTO_SCENE_26,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_10_YARD,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = 4,
    .folder = L"data/scene27/",
    .mapQueryLine = 1,
    .cancelOnUnload = kCancelled,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .puzzle = {.menu = kCoin, .helpKey = L"help", .helpAt = {-0.5569f, 0.4578f}, .solvedBit = BIT_SOLVED,
               .skipEvent = EV_SCENE_27_PUZZLE_SOLVED},
    .rules = kRules,
    .sequences = kSequences,
    .ownIds = kOwnIds,
};

}  // namespace

// The methods named here are spread over the site, coin box and machine sources. Relay rows turn
// one event into another without a method, and the OnStep rows answer the steps raised by kRules.
const cHandlerRow cScene27::kHandlers[] = {
    On(EV_SCENE_27_START_CUTSCENE, &cScene27::StartCutscene),
    On(EV_SCENE_27_RADIO_LINE, &cScene27::RadioLine),
    On(EV_SCENE_27_CUTSCENE_END, &cScene27::CutsceneEnd),
    On(EV_SCENE_27_PLANK_FALL, &cScene27::PlankFall),
    On(EV_SCENE_27_DEMOLITION, &cScene27::Demolition),
    On(EV_SCENE_27_SECOND_DUST, &cScene27::SecondDust),
    On(EV_SCENE_27_PLANK_DOWN, &cScene27::PlankDown),
    On(EV_SCENE_27_PLANK_REMARK, &cScene27::PlankRemark),
    On(EV_SCENE_27_EXIT, &cScene27::Exit),
    On(EV_SCENE_27_RAIN_ON, &cScene27::RainOn),
    On(EV_SCENE_27_RAIN_OFF, &cScene27::RainOff),
    On(EV_RAIN_START, &cScene27::RainStart),
    Relay(EV_RAIN_STOP, EV_SCENE_27_RAIN_OFF),
    On(EV_IDLE_TICK, &cScene27::IdleTick),
    On(EV_RADIO_LINE_ENDED, &cScene27::LineEnded),
    On(EV_MOUSE_LEFT_UP, &cScene27::MouseUp),
    On(EV_SCENE_27_OPEN_COIN_PUZZLE, &cScene27::OpenCoinPuzzle),
    On(EV_SCENE_27_PIN_SLOT, &cScene27::PinIn),
    On(EV_SCENE_27_TAKE_COIN, &cScene27::CoinTaken),
    On(EV_SCENE_27_PIN_PRESS, &cScene27::PinPress),
    On(EV_SCENE_27_PUZZLE_SOLVED, &cScene27::PuzzleSolved),
    On(EV_SCENE_27_OPEN_LID, &cScene27::OpenLid),
    On(EV_SCENE_27_COIN_READY, &cScene27::CoinReady),
    On(EV_SCENE_27_OPEN_WHEEL_ZOOM, &cScene27::OpenWheelZoom),
    Relay(EV_SCENE_27_WHEEL_SLOT_HOVER, EV_CURSOR_HAND),
    On(EV_SCENE_27_WHEEL_SLOT, &cScene27::WheelSlot),
    On(EV_SCENE_27_RUST_SPRAY, &cScene27::RustSpray),
    On(EV_SCENE_27_RUST_SPRAY_MOVED, &cScene27::RustSprayMoved),
    On(EV_SCENE_27_RUST_FRAMES_DONE, &cScene27::RustFramesDone),
    On(EV_SCENE_27_RUST_CLEAN, &cScene27::RustClean),
    On(EV_SCENE_27_BELT_ANIM_DONE, &cScene27::BeltAnimDone),
    On(EV_SCENE_27_MOTOR_BUTTON, &cScene27::MotorButton),
    On(EV_SCENE_27_MOTOR_BELTED, &cScene27::MotorBelted),
    On(EV_SCENE_27_DOOR_OPENS, &cScene27::DoorOpens),
    On(EV_SCENE_27_MOTOR_STOP, &cScene27::MotorStop),
    OnStep(kStepClipDue, &cScene27::ClipDue),
    OnStep(kStepAfterCutscene, &cScene27::SiteAfterCutscene),
    OnStep(kStepBeltStep, &cScene27::BeltStepLook),
    OnStep(kStepMachineRan, &cScene27::MachineRanLook),
    OnStep(kStepCoinBoxSolved, &cScene27::CoinBoxSolvedRestore),
};

// The hints are added once for the object's life. Their conditions are lambdas over this that read
// the bits and items when asked, so they follow the game without being added again on each visit.
cScene27::cScene27() : cSceneCartridge(kValues, kHandlers) { AddHints(); }

// The cascade: a row answers through the first of its two menus that has
// the input, free at the opener in the site, charged at the spot inside.
void cScene27::AddHints() {
  const Vec2 box = MiddleOf(kBoxHit), machine = MiddleOf(kMachineHit);
  // The knob and pin slot positions are copies of values in the coin box's source: (0.1864,
  // 0.3368) is the middle of its kPinSlotHit. If the close-up's layout changes, these must change
  // with it.
  const Vec2 knob{-0.2436f, 0.2766f}, pinSlot{0.1864f, 0.3368f}, coin = cCoinPuzzle::kCentre;
  const Vec2 wheelSlot{0.0f, -0.0241f}, button{0.1323f, -0.2045f};
  // True while the item is held: found but not yet used. The hint rows capture this lambda by
  // value, since the local one is gone when AddHints returns.
  const auto waiting = [this](int item) { return Found(item) && !Used(item); };
  hints.AddCloseUp([this] { return !Found(ITEM_RADIO_KNOB); }, kSite, box, kCoin, knob);
  hints.AddCloseUp([waiting] { return waiting(ITEM_PIN); }, kSite, box, kCoin, pinSlot);
  // The coin: the box is free once solved, charged while the puzzle waits.
  const auto coinLeft = [this] { return Used(ITEM_PIN) && !Found(ITEM_COIN); };
  hints.Add([this, coinLeft] { return coinLeft() && Bit(BIT_SOLVED); }, kSite, box, eHintKind::Free);
  hints.Add([this, coinLeft] { return coinLeft() && !Bit(BIT_SOLVED); }, kSite, box);
  hints.Add(coinLeft, kCoin, coin);
  // The three machine hints exclude each other. With the rust still on and the remover held, the
  // slot is hinted; with the rust gone and the band held, the slot again; with the band used and
  // the machine not yet run, the button.
  hints.AddCloseUp([this, waiting] { return Bit(BIT_RUST_REMOVED) && waiting(ITEM_RUBBER_BAND); }, kSite, machine,
                   kWheel, wheelSlot);
  hints.AddCloseUp(
      [this] { return Bit(BIT_RUST_REMOVED) && !Bit(BIT_MACHINE_RAN) && Used(ITEM_RUBBER_BAND); }, kSite, machine,
      kWheel, button);
  hints.AddCloseUp([this, waiting] { return !Bit(BIT_RUST_REMOVED) && waiting(ITEM_RUST_REMOVER); }, kSite, machine,
                   kWheel, wheelSlot);
  hints.Add([this] { return !Found(ITEM_MOSAIC_PART); }, kSite, kMosaic);
}

// ---------------------------------------------------------------- Load

void cScene27::BuildMenus() {
  // The site comes first because it creates the menu that kBoxSpot adds to.
  BuildSite();
  BuildMachine();
  Build(kBoxSpot);
  BuildCoinBox();
}

void cScene27::BuildSite() {
  Build(kSkyRows);
  // Mesh looks the tree up among the windows just built, so this has to follow the table that
  // holds it.
  tree.Setup(Mesh(kSite, CMP_TREE), {-0.6849f, -0.4879f}, 2048.0f, 0.2f, 1.0f, 1.0f, 1);
  video.Open(textures, Path(L"anim.ogg").c_str(), L"cutscene0");
  // The clip's window is requested even when the file did not open, because StartCutscene and
  // SiteAfterCutscene look up CMP_VIDEO in either case. An unopened clip merely skips the styling
  // here and later leads to the kNoClip chain.
  if (cWindow* window = video.AddWindow(kSite, CMP_VIDEO, 1000, 1.0f); window && video.IsOpen()) {
    window->SetTextureFilter(kFilterLinear);
    SetTextureRect(window, kVideoRect);
    window->SetSize(PixelsToWorldSize(kVideoRect[2] - kVideoRect[0], kVideoRect[3] - kVideoRect[1]));
    window->SetCenter(Vec2(-0.3187f, 0.1263f));
  }
  Build(kSiteRows);
  // The bulge is centred on the same point as the water picture in kSiteRows; move both together.
  water.Setup(Mesh(kSite, CMP_WATER), {0.0804f, -0.3887f}, 2048.0f, 3.0f, 0.05f, 1.0f, 1);
  SetupSceneRain(rain, kSite, kRain, Path(L"emitter.txt"));
  Build(kSiteSpots);
}

// ---------------------------------------------------------------- Activate

// The intro track plays with the clip.
int cScene27::IntroTrack() const { return clipDue ? int(INTRO_TRACK) : -1; }

// Has to run before the bit rules: they set clipDue again through ClipDue when the clip was never
// seen, and clearing it afterwards would lose the clip. A pinHeld of -1 keeps DragPin idle until a
// pin is pressed.
void cScene27::ResetVisitState() {
  motorOn = false;
  cleaning = false;
  pinHeld = -1;
  clipDue = false;
  storedPointer = {};
  coins.Reset();
}

// Just notes that the clip is wanted. IntroTrack and ActivateScene read the flag later, so nothing
// starts while the rules are still being applied.
void cScene27::ClipDue() { clipDue = true; }

// The clip starts after the bit rules: its chain sets the bit they test.
void cScene27::ActivateScene() {
  PlaySceneMood();
  if (clipDue) Post(EV_SCENE_27_START_CUTSCENE);
  // The event carries a pointer, not a copy, so the rect must outlive the post; kMosaicBlock is a
  // constant with static storage. The cast is there for Data's parameter type, and whoever
  // receives the rect must not write to it. Once the part is found, nothing needs keeping out of
  // the back zone.
  if (!Found(ITEM_MOSAIC_PART)) Post(EV_BLOCK_BACK_ZONE).Data(const_cast<Rect4f*>(&kMosaicBlock));
  RequestRain();
  swings[0].Start(Component(kSite, CMP_BRANCH_A), {0.0203f, 0.1887f}, -0.01f, 0.0f, 2.2f, 15);
  swings[1].Start(Component(kSite, CMP_BRANCH_B), {-0.4247f, 0.3225f}, -0.035f, 0.0f, 1.8f, 13);
  swings[2].Start(Component(kSite, CMP_BUSH), {0.7675f, -0.527f}, -0.015f, 0.0f, 1.8f, 13);
}

// Matches what Exit does once BIT_MACHINE_RAN is set: the way on is open, so the door shows and
// the cursor points north instead of zooming.
void cScene27::MachineRanLook() {
  Component(kSite, CMP_EXIT)->SetHoverEvent(EV_CURSOR_NORTH);
  Component(kSite, CMP_DOOR)->SetVisible(true);
}

// Later visits: no clip, the plank down and the wall already fallen.
void cScene27::SiteAfterCutscene() {
  Component(kSite, CMP_VIDEO)->SetVisible(false);
  // The angle is set directly, without a rotation over time, so no end event fires and the chain
  // does not start again.
  Component(kSite, CMP_PLANK)->SetRotationAbout(-1.75f, kPlankPivot);
  cAnimatedWindow* demolition = Flipbook(kSite, CMP_DEMOLITION);
  // The row's 1.2 seconds would replay the collapse on every return. With a duration this short
  // the restarted strip reaches its end at once and the wall shows as fallen.
  demolition->SetDuration(0.0001f);
  demolition->Restart();
}

// ---------------------------------------------------------------- Update

void cScene27::UpdateScene(float /*t*/) {
  cSoundEngine& sound = Sound();
  // Checked every frame so that the motor's volume follows the close-up as it opens and closes:
  // full beside the machine, a quarter from the site.
  if (sound.IsSoundPlaying(SND_MOTOR_LOOP)) {
    const bool atMachine = Gui()->IsMenuShown(kWheel);
    sound.SetSoundVolume(SND_MOTOR_LOOP, atMachine ? 1.0f : 0.25f);
  }
  rain.Update();
  DragPin();
  // DragPin sets this timer back to 0.15 seconds whenever the pointer moves with a pin held. When
  // the pointer rests, the timer runs below zero and the drag sound stops, although the pin may
  // still be held.
  dragTimer.UpdateDown();
  if (dragTimer.GetTime() < 0.0f) sound.StopSound(SND_PIN_DRAG, 0.0f);
  tree.Update();
  water.Update();
  for (cVFXSwing& swing : swings) swing.Update();
  if (video.IsOpen()) {
    video.Update();
    // Hides the window by the video's own end. The chain does not look at this; it runs on
    // kClipTime, so a clip of another length needs that constant changed as well.
    if (video.IsDone()) Component(kSite, CMP_VIDEO)->SetVisible(false);
  }
}

// ---------------------------------------------------------------- events

void cScene27::UnloadScene() {
  video.Close();
  // Stopped here by name so that the motor's loop does not play on into the next location.
  Sound().StopSound(SND_MOTOR_LOOP, 0.0f);
}

void cScene27::IdleTick() {
  // The bit is tested as well because the video stays open after its last frame. IsOpen alone
  // would silence the idle remarks for the rest of the first visit.
  if (video.IsOpen() && !Bit(BIT_CUTSCENE_DONE)) return;  // not during the clip
  AnswerIdleTick();
}

// The event reports the end of any radio line, so desc is compared and the remark follows this
// scene's own line alone, 1.5 seconds later.
void cScene27::LineEnded(const cEvent& e) {
  if (e.desc == RADIO_LINE_CUTSCENE) PostRemark(REMARK_AFTER_LINE, 1.5f);
}

void cScene27::Exit() {
  // The bit is read at each click, so the same hotspot gives a hint before the machine has run and
  // leads on to scene 28 afterwards.
  if (Bit(BIT_MACHINE_RAN))
    Post(EV_GOTO_SCENE_28);
  else
    ShowMessage(L"hint3");
}

void cScene27::PlankRemark() { ShowMessage(L"hint4"); }

// ---------------------------------------------------------------- the clip and the plank

void cScene27::StartCutscene() {
  // Without a clip there is no sound and no radio line, and so no remark from LineEnded either.
  // The window is made transparent and the plank starts to tip at once.
  if (!video.IsOpen()) {
    Start(kNoClip);
    Component(kSite, CMP_VIDEO)->SetAlpha(0.0f);
    return;
  }
  Start(kCutscene);
  RestartSound(SND_CUTSCENE);
  Post(EV_SCENE_27_RADIO_LINE).After(3.5f);
  Component(kSite, CMP_VIDEO)->SetAlpha(1.0f);
  video.Play();
}

void cScene27::RadioLine() { PostRadioLine(RADIO_LINE_CUTSCENE, -1, -1, 27); }

void cScene27::CutsceneEnd() {
  // Set before the plank moves: a player who leaves during the fall still counts as having seen
  // the clip and returns to the finished site. The effects tied to this bit are marked OnRestore,
  // so setting it here does not snap the plank down.
  SetOwnBit(BIT_CUTSCENE_DONE);
  if (cGUITransform* tilt = Component(kSite, CMP_PLANK)->GetTransform())
    tilt->RotateAboutBy(kPlankPivot, -0.2f, 0.35f, EV_SCENE_27_PLANK_FALL, 0);
}

// The rotation speeds up from rest, so after 60% of its time it has covered 0.6 cubed, about 22%,
// of the angle. The wall starts to go then, 1.5 * 0.6 = 0.9 seconds in, while the plank is still
// well short of landing.
void cScene27::PlankFall() {
  if (cGUITransform* fall = Component(kSite, CMP_PLANK)->GetTransform())
    fall->RotateAboutBy(kPlankPivot, -1.5f, 1.5f, EV_SCENE_27_PLANK_DOWN, kEaseCubicIn);
  Post(EV_SCENE_27_DEMOLITION).After(1.5f * 0.6f);
}

void cScene27::Demolition() {
  cAnimatedWindow* demolition = Flipbook(kSite, CMP_DEMOLITION);
  demolition->Restart();
  Emitter(kSite, CMP_DUST_FIRST)->Simulate();
  // Tied to the strip's length so that the dust keeps its place in the collapse. With the row's
  // 1.2 seconds it comes 0.36 seconds after the first burst, 1.26 seconds into the plank's fall
  // and before PlankDown at 1.5.
  Post(EV_SCENE_27_SECOND_DUST).After(0.3f * demolition->GetDuration());
}

void cScene27::SecondDust() { Emitter(kSite, CMP_DUST_SECOND)->Simulate(); }

// The spot is built disabled, so the remark about the plank cannot be clicked before it lies
// there. On later visits kAfterCutscene enables it instead.
void cScene27::PlankDown() { Component(kSite, CMP_PLANK_SPOT)->SetEnabled(true); }

// ---------------------------------------------------------------- rain

void cScene27::RainStart(const cEvent& e) { AnswerRainStart(EV_SCENE_27_RAIN_ON, -1, e.desc); }

// Runs on the event that RainStart hands to AnswerRainStart. The drops and both sets of rings on
// the water must switch together, here and in RainOff, or rings would spread with no rain falling.
void cScene27::RainOn() {
  rain.Start();
  Emitter(kSite, CMP_RINGS_A)->Start();
  Emitter(kSite, CMP_RINGS_B)->Start();
}

void cScene27::RainOff() {
  rain.Stop();
  Emitter(kSite, CMP_RINGS_A)->Stop();
  Emitter(kSite, CMP_RINGS_B)->Stop();
}

REGISTER_CARTRIDGE(cScene27, cScene27::CART_SCENE_27)
