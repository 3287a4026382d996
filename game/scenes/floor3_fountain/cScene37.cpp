/*
 * Runs a cellar room with a close-up where a dowel is knocked out and a panel pulled off to open a
 * cabinet. Tables describe the components, rules and timed sequences; the handlers add the
 * animation. The mallet's bit starts kKnock, whose end sets BIT_DOWEL_OUT, and the cup pulls the
 * panel off only once that bit is set. The pull sets BIT_CABINET_OPEN and starts kOpening, which
 * leads to OpenCabinet and the crab's reveal, by clip or by a plain fade. Bits are set ahead of
 * the animations, and OnRestore effects rebuild the finished state on a later visit. Each update
 * also ripples a cobweb mesh.
 */
#include "game/scenes/floor3_fountain/cScene37.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene37;

namespace {

constexpr int kRoom = MENU_SCENE_37;
constexpr int kZoom = MENU_SCENE_37_DOWEL_ZOOM;
constexpr int SND_AMBIENCE_47_WINE_CELLAR = 105046;
constexpr int kJournalZoom = 370;
// Must lie within the clip's length to be met by the cue; ClipReveal swaps the room's picture
// under the clip at this moment.
constexpr float kRevealAt = 5.5f;   // clip time at which the crab shows
// Reveal adds half a second, so the cue for the third line stands at 2.5 s, three seconds before
// the crab.
constexpr float kLine3From = 2.0f;  // clip time from which the third line may come

enum : int {
  STEP_DOWEL_KNOCKED = 1,
  STEP_CABINET_OPEN = 2,
};

// Outline of the panel in the close-up, where the suction cup is accepted; kCabinetOutline is the
// area in the room that opens the close-up.
constexpr Vec2 kPanelOutline[] = {{-0.28f, 0.30f}, {0.12f, 0.32f}, {0.16f, 0.10f}, {0.15f, -0.22f},
                                  {-0.05f, -0.27f}, {-0.29f, -0.24f}, {-0.31f, 0.05f}};
constexpr Vec2 kCabinetOutline[] = {{0.12f, 0.36f}, {0.46f, 0.36f}, {0.48f, 0.05f}, {0.47f, -0.30f},
                                    {0.30f, -0.34f}, {0.12f, -0.30f}, {0.10f, 0.05f}};
// The dust floats in the light of the room's two halves.
constexpr Vec2 kDustRight[] = {{0.05f, 0.28f}, {0.30f, 0.29f},   {0.55f, 0.25f}, {0.58f, 0.05f},
                               {0.45f, -0.08f}, {0.20f, -0.09f}, {0.03f, 0.05f}};
constexpr Vec2 kDustLeft[] = {{-0.57f, 0.27f}, {-0.30f, 0.29f},  {-0.04f, 0.26f}, {-0.03f, 0.02f},
                              {-0.15f, -0.18f}, {-0.45f, -0.17f}, {-0.58f, 0.0f}};
constexpr Vec2 kDowelCentre{0.24f, 0.05f};
// The flash, its growth and the sparks all use this point, 0.03 left of the dowel's centre. Moving
// it moves the whole impact together.
constexpr Vec2 kBlowPoint{0.21f, 0.06f};
// The point about which the mallet turns while it fades away in DowelOut.
constexpr Vec2 kMalletPivot{0.36f, -0.10f};
constexpr Vec2 kCrabCentre{0.30f, 0.0f};
constexpr Vec2 kTicketCentre{-0.45f, -0.36f};

// The middle picture appears twice so the loop runs up and back down, c00, c01, c02, c01, without
// a jump from the last frame to the first.
constexpr const wchar_t* kLightA[] = {L"c00.png", L"c01.png", L"c02.png", L"c01.png"};
constexpr const wchar_t* kLightC[] = {L"c01.png", L"c02.png", L"c00.png", L"c02.png"};

// The lights flicker on clocks that run on from visit to visit: the room's
// lamp and the close-up's glow in the common way from different bases, the
// three ceiling lamps faster, each with its own weights.
constexpr cLightTarget kZoomLight[] = {{10000}};
// The ids name the additive pictures in kRoomFront. Each lamp has its own list so that it can
// flicker with its own weights.
constexpr cLightTarget kLight100[] = {{100}}, kLight103[] = {{103}}, kLight105[] = {{105}}, kLight107[] = {{107}};
// The weights of each of the three lamps add up to 1, here 0.3 + 0.3 + 0.2 + 0.1 + 0.05 + 0.05.
// Only the first two differ between lamps, which keeps the three from flickering alike.
constexpr cLampFlicker kLampA{.base = 0.0f, .rates = {30, 15, 7, 1.7f, 1, 1}, .weights = {0.3f, 0.3f, 0.2f, 0.1f, 0.05f, 0.05f}};
constexpr cLampFlicker kLampB{.base = 0.0f, .rates = {30, 15, 7, 1.7f, 1, 1}, .weights = {0.2f, 0.4f, 0.2f, 0.1f, 0.05f, 0.05f}};
constexpr cLampFlicker kLampC{.base = 0.0f, .rates = {30, 15, 7, 1.7f, 1, 1}, .weights = {0.4f, 0.2f, 0.2f, 0.1f, 0.05f, 0.05f}};

// The close-up, up to the suction cup. The mallet's target spans both panel and dowel, so the
// mallet need not be aimed at the dowel itself. The cup starts hidden and disabled, and the rule
// for BIT_CUP_PLACED brings it in.
constexpr cBuildRow kZoomRows[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = 0, .picture = L"zoomback.jpg", .at = OnPixel(512, 330), .textureRect = {185, 0, 842, 512}},
    cPictureRow{.id = CMP_SHAKE, .picture = L"shakelayer.png", .at = OnPixel(500, 330), .flags = kNoHit},
    cSlotRow{.id = CMP_PANEL, .click = EV_SCENE_37_PANEL_CLICK, .hover = EV_CURSOR_GEARS, .item = ITEM_SUCTION_CUP,
             .sound = SND_CUP, .bit = BIT_CUP_PLACED, .use = eItemUse::Used, .actEmpty = true,
             .polygon = kPanelOutline},
    cSparkleRow{.window = 2, .target = CMP_PANEL, .at = {-0.08f, 0.02f}},
    cPictureRow{.id = CMP_DOWEL, .picture = L"dowel0.png", .at = CentreAt(kDowelCentre.x, kDowelCentre.y),
                .flags = kLinear, .click = EV_SCENE_37_DOWEL_CLICK, .hover = EV_CURSOR_GEARS},
    cPictureRow{.id = CMP_HOLE, .picture = L"dowel4.png", .at = CentreAt(kDowelCentre.x, kDowelCentre.y),
                .flags = kHidden | kNoHit},
    cSparkleRow{.window = 4, .target = CMP_DOWEL, .at = kDowelCentre},
    cSlotRow{.id = CMP_MALLET_TARGET, .hit = {-0.40f, 0.36f, 0.40f, -0.30f}, .click = EV_SCENE_37_USE_MALLET,
             .hover = -1, .item = ITEM_MALLET, .sound = SND_BLOW, .bit = BIT_MALLET_USED, .use = eItemUse::Used},
    cPictureRow{.id = CMP_HAMMER_FLASH, .picture = L"sparkhammer.png", .at = CentreAt(kBlowPoint.x, kBlowPoint.y),
                .flags = kNoHit | kAdditive, .alpha = 0.0f},
    cEmitterRow{.id = CMP_HAMMER_SPARKS, .picture = L"spark.png", .area = {0.02f, 0.02f}, .centre = kBlowPoint, .life = {0.2f, 0.5f},
                .startSize = {0.003f, 0.005f}, .endSize = {0.001f, 0.002f}, .speedMin = {-0.3f, 0.4f},
                .speedMax = {0.3f, 0.5f}, .fade = {0.0f, 0.8f}, .burstPeriod = 1.0f, .rate = 22, .burst = 20,
                .copies = 3, .maxParticles = 256, .flags = kLinear},
    cButtonRow{.id = CMP_CUP, .normal = L"suckeroff.png", .hovered = L"suckeroff.png", .pressed = L"suckeron.png",
               .at = CentreAt(-0.08f, 0.02f), .flags = kHidden | kDisabled | kPixelHit,
               .click = EV_SCENE_37_PULL_CUP, .hover = EV_CURSOR_HAND},
};
// Built after kZoomRows so that the mallet, the glow and the frame come later than the panel and
// the dowel. The strip waits hidden until SwingFirst gives it frames and shows it.
constexpr cBuildRow kZoomTop[] = {
    cStripRow{.menu = kZoom, .id = CMP_MALLET, .picture = L"mallet_anim.png", .at = CentreAt(0.30f, -0.02f),
              .duration = 1.0f, .hidden = true, .waiting = true, .filter = kFilterLinear},
    cInMenuRow{kZoom},
    cPictureRow{.id = 10000, .picture = L"zoombacklight.png", .at = OnPixel(512, 330), .size = Pixels(658, 512),
                .flags = kLinear | kAdditive | kNoHit},
    cFlickerRow{.lights = kZoomLight, .lamp = {.base = 0.5f}, .clock = eClock::Run},
    cFrameRow{.width = 680, .height = 530, .centreY = 330},
};

// The two dowel pictures share one centre, and kKnocked swaps them so the room shows what was done
// in the close-up.
constexpr cBuildRow kRoomBack[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_DOWEL_IN, .picture = L"over.png", .at = CentreAt(0.30f, 0.02f), .flags = kNoHit},
    cPictureRow{.id = CMP_DOWEL_OUT, .picture = L"back0.jpg", .at = CentreAt(0.30f, 0.02f), .flags = kHidden | kNoHit},
};
// The crab begins disabled and its sparkle is not posted at build, because it lies behind the
// closed cabinet. Either the rules on a later visit or ShowCrab in this one make it ready.
constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{kRoom},
    cPickupRow{.item = ITEM_STONECRAB, .picture = L"stonecrab.png", .at = CentreAt(kCrabCentre.x, kCrabCentre.y),
               .flags = kDisabled, .click = EV_SCENE_37_TAKE_STONE_CRAB, .takenBit = BIT_CRAB_TAKEN},
    cSparkleRow{.window = SPARKLE_CRAB, .target = ITEM_STONECRAB, .at = kCrabCentre, .postNow = false},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenlight.png", .at = CentreAt(-0.62f, 0.10f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = 103, .picture = L"c03.png", .at = CentreAt(-0.30f, 0.40f), .flags = kAdditive | kNoHit,
                .opacity = 0.5f},
    cFlipbookRow{.id = 102, .frames = kLightA, .duration = 0.5f, .at = CentreAt(-0.30f, 0.40f), .flags = kNoHit},
    cPictureRow{.id = 105, .picture = L"c03.png", .at = CentreAt(0.0f, 0.42f), .flags = kAdditive | kNoHit,
                .opacity = 0.5f},
    cFlipbookRow{.id = 104, .frames = kLightA, .duration = 0.55f, .at = CentreAt(0.0f, 0.42f), .flags = kNoHit},
    cPictureRow{.id = 107, .picture = L"c03.png", .at = CentreAt(0.55f, 0.40f), .flags = kAdditive | kNoHit,
                .opacity = 0.5f},
    cFlipbookRow{.id = 106, .frames = kLightC, .duration = 0.6f, .at = CentreAt(0.55f, 0.40f), .flags = kNoHit},
    cEmitterRow{.id = 108, .picture = L"data/ui/vane_ho_microparticle.png", .area = {0.6f, 0.4f},
                .centre = {0.30f, 0.10f}, .life = {1.0f, 2.0f}, .startSize = {0.0063f, 0.00945f},
                .endSize = {0.0066f, 0.0099f}, .speedMin = {0.0f, -0.005f}, .speedMax = {0.0f, -0.012f},
                .fade = {0.25f, 0.25f}, .rate = 150, .maxParticles = 768, .alpha = 0.28f, .flags = kLinear,
                .polygon = kDustRight, .start = true},
    cEmitterRow{.id = 109, .picture = L"data/ui/vane_ho_microparticle.png", .area = {0.6f, 0.5f},
                .centre = {-0.30f, 0.05f}, .life = {1.0f, 2.0f}, .startSize = {0.0063f, 0.00945f},
                .endSize = {0.0066f, 0.0099f}, .speedMin = {0.0f, -0.005f}, .speedMax = {0.0f, -0.012f},
                .fade = {0.25f, 0.25f}, .rate = 150, .maxParticles = 768, .alpha = 0.22f, .flags = kLinear,
                .polygon = kDustLeft, .start = true},
    cPickupRow{.item = ITEM_TICKET, .picture = L"wardrobeticket71.png", .at = CentreAt(kTicketCentre.x, kTicketCentre.y)},
    cSparkleRow{.window = 5088, .target = ITEM_TICKET, .at = kTicketCentre},
    cPictureRow{.id = CMP_CUP_SMALL, .picture = L"suckersmall.png", .at = CentreAt(0.28f, 0.02f),
                .flags = kHidden | kNoHit},
    cMeshRow{.id = CMP_COBWEB, .picture = L"cobweb.png", .grid = 32, .at = CentreAt(-0.55f, 0.35f), .flags = kLinear},
    cPictureRow{.id = 100, .picture = L"light.png", .at = CentreAt(0.0f, 0.30f), .flags = kAdditive | kNoHit},
    cFlickerRow{.lights = kLight100, .lamp = {.base = 0.0f}, .clock = eClock::Run},
    cFlickerRow{.lights = kLight103, .lamp = kLampA, .clock = eClock::Run},
    cFlickerRow{.lights = kLight105, .lamp = kLampB, .clock = eClock::Run},
    cFlickerRow{.lights = kLight107, .lamp = kLampC, .clock = eClock::Run},
    cHotspotRow{.id = CMP_CABINET, .click = EV_SCENE_37_OPEN_DOWEL_ZOOM, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM, .polygon = kCabinetOutline},
    cSparkleRow{.window = 111, .target = CMP_CABINET, .at = {0.29f, 0.03f}},
};

// The dowel knocked out: a hole where it was, the mallet's target and the
// dowel at rest, the cabinet seen with it out.
constexpr cEffect kKnocked[] = {
    Disable(kZoom, CMP_DOWEL),
    Disable(kZoom, CMP_MALLET_TARGET),
    Hide(kRoom, CMP_DOWEL_IN),
    Show(kRoom, CMP_DOWEL_OUT),
    Show(kZoom, CMP_HOLE).OnRestore(),
    SceneStep(STEP_DOWEL_KNOCKED).OnRestore(),
};
// The cup is shown as soon as its bit is set but enabled here only on restore; during play
// PanelClick delays the enabling by a pass. The panel is disabled because it takes one cup.
constexpr cEffect kCup[] = {Show(kZoom, CMP_CUP), Enable(kZoom, CMP_CUP).OnRestore(), Show(kRoom, CMP_CUP_SMALL),
                            Disable(kZoom, CMP_PANEL)};
// The background step and the enabling of the crab are for restoring only. Applied during the
// pull, they would show the open cabinet and free the crab before the reveal had played.
constexpr cEffect kOpen[] = {
    Hide(kRoom, CMP_CUP_SMALL),
    Hide(kRoom, CMP_DOWEL_OUT),
    Disable(kRoom, CMP_CABINET),
    SceneStep(STEP_CABINET_OPEN).OnRestore(),
    Enable(kRoom, ITEM_STONECRAB).OnRestore(),
};
// A rule of its own, since it also needs the crab not to be taken; kOpen holds with or without the
// crab.
constexpr cEffect kCrabWaits[] = {SparkleOf(kRoom, SPARKLE_CRAB).OnRestore()};
constexpr cBitRule kRules[] = {
    {IsSet(BIT_MALLET_USED), {}, kKnocked},
    {IsSet(BIT_CUP_PLACED), {}, kCup},
    {IsSet(BIT_CABINET_OPEN), {}, kOpen},
    {IsSet(BIT_CABINET_OPEN), IsClear(BIT_CRAB_TAKEN), kCrabWaits},
};

// The knock: two blows of the mallet, then the dowel falls out and its hole shows.
constexpr cStep kKnockSteps[] = {
    {EV_SCENE_37_MALLET_HIT_1, 1.0f},   {EV_SCENE_37_MALLET_RECOIL_1, 0.05f}, {EV_SCENE_37_MALLET_SWING_2, 0.3f},
    {EV_SCENE_37_MALLET_HIT_2, 1.0f},   {EV_SCENE_37_MALLET_RECOIL_2, 0.05f}, {EV_SCENE_37_DOWEL_OUT, 0.0f},
    {EV_SCENE_37_SHOW_DOWEL_HOLE, 0.5f},
};
// Input stays open during the knock, so the cup can be pulled while the mallet is still swinging.
// Pull therefore tests BIT_DOWEL_OUT and not BIT_MALLET_USED.
constexpr cSequenceRow kKnock{.steps = kKnockSteps, .lockInput = false};
// The panel pulled off: the close-up closes and the cabinet opens, the room
// locked meanwhile.
constexpr cStep kOpenSteps[] = {{EV_CLOSE_CLOSEUP, 0.1f}, {EV_SCENE_37_OPEN_CABINET, 0.0f}};
// The close-up is closed before the cabinet opens, because the reveal plays in the room behind it.
constexpr cSequenceRow kOpening{.steps = kOpenSteps, .dimPointer = false};
constexpr const cSequenceRow* kSequences[] = {&kKnock, &kOpening};

// The second line needs the first and is posted when a line ends, the third needs the open cabinet
// and is posted by Reveal. The onActivate times offer the lines again on activation.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_37_RADIO_LINE_1, .line = 10048, .playedBit = BIT_LINE_1, .onActivate = 1.0f, .remark = 56,
     .remarkDelay = 0.9f, .lowerMusic = true},
    {.event = EV_SCENE_37_RADIO_LINE_2, .line = 10049, .playedBit = BIT_LINE_2, .needBit = BIT_LINE_1,
     .onActivate = 0.6f, .journal = 37},
    {.event = EV_SCENE_37_RADIO_LINE_3, .line = 10050, .playedBit = BIT_LINE_3, .needBit = BIT_CABINET_OPEN,
     .onActivate = 0.5f},
};

constexpr Vec2 kCabinetSpot{0.29f, 0.03f};
constexpr Vec2 kPanelSpot{-0.08f, 0.02f};
// The first row points to the ticket, and the next three share the cabinet's spot in the room but
// lead to the dowel or the panel inside the close-up. The crab is hinted at only once the cabinet
// is open.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_TICKET, .menu = kRoom, .spot = kTicketCentre},
    {.found = ITEM_MALLET, .notUsed = ITEM_MALLET, .menu = kRoom, .spot = kCabinetSpot, .free = true,
     .closeUp = kZoom, .inside = kDowelCentre},
    {.found = ITEM_SUCTION_CUP, .notUsed = ITEM_SUCTION_CUP, .menu = kRoom, .spot = kCabinetSpot, .free = true,
     .closeUp = kZoom, .inside = kPanelSpot},
    {.bitClear = BIT_CABINET_OPEN, .menu = kRoom, .spot = kCabinetSpot, .free = true, .closeUp = kZoom,
     .inside = kPanelSpot},
    {.notFound = ITEM_STONECRAB, .bitSet = BIT_CABINET_OPEN, .menu = kRoom, .spot = kCrabCentre},
};

// These handlers touch the scene's components, and several are posted with a delay or by an
// animation, as with EV_SCENE_37_DOWEL_WOBBLE_DONE. Left queued, they could arrive after the visit
// has ended.
constexpr int kCancel[] = {EV_SCENE_37_PANEL_CLICK, EV_SCENE_37_DOWEL_CLICK, EV_SCENE_37_DOWEL_WOBBLE_DONE,
                           EV_SCENE_37_USE_MALLET, EV_SCENE_37_ENABLE_CUP, EV_SCENE_37_PULL_CUP,
                           EV_SCENE_37_OPEN_CABINET, EV_SCENE_37_CLIP_REVEAL, EV_SCENE_37_TAKE_STONE_CRAB};

constexpr cIdRange kOwnIds[] = {{108273, 108293}, {108935, 108937}, {103221, 103221}};

// Only the first part of the close-up is given as rows here; AfterBuild adds the rest in an order
// that leaves room for the clip's window.
constexpr cSceneValues kValues{
    .scene = 37,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_36,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_47_WINE_CELLAR,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 2,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene37/",
    .mapQueryLine = 580,
    .firstVisitScript = L"data/scripts/37.xml",
    .firstVisitHost = 22,
    .cancelOnUnload = kCancel,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 1.0f, 0.95f},
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rows = kZoomRows,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

const cHandlerRow cScene37::kHandlers[] = {
    On(EV_SCENE_37_OPEN_DOWEL_ZOOM, &cScene37::OpenCloseUpOfDowel),
    On(EV_SCENE_37_PANEL_CLICK, &cScene37::PanelClick),
    On(EV_SCENE_37_DOWEL_CLICK, &cScene37::Wobble),
    On(EV_SCENE_37_DOWEL_WOBBLE_DONE, &cScene37::WobbleDone),
    On(EV_SCENE_37_ENABLE_CUP, &cScene37::EnableCup),
    On(EV_SCENE_37_TUG_CUP, &cScene37::Tug),
    On(EV_SCENE_37_PULL_CUP, &cScene37::Pull),
    On(EV_SCENE_37_OPEN_CABINET, &cScene37::OpenCabinet),
    On(EV_SCENE_37_CLIP_REVEAL, &cScene37::ClipReveal),
    On(EV_SCENE_37_USE_MALLET, &cScene37::SwingFirst),
    On(EV_SCENE_37_MALLET_HIT_1, &cScene37::FirstBlow),
    On(EV_SCENE_37_MALLET_RECOIL_1, &cScene37::FirstRecoil),
    On(EV_SCENE_37_MALLET_SWING_2, &cScene37::SwingSecond),
    On(EV_SCENE_37_MALLET_HIT_2, &cScene37::SecondBlow),
    On(EV_SCENE_37_MALLET_RECOIL_2, &cScene37::SecondRecoil),
    On(EV_SCENE_37_DOWEL_OUT, &cScene37::DowelOut),
    On(EV_SCENE_37_SHOW_DOWEL_HOLE, &cScene37::ShowHole),
    On(EV_SCENE_37_TAKE_STONE_CRAB, &cScene37::CrabTaken),
    On(EV_RADIO_LINE_ENDED, &cScene37::RadioLineEnded),
    OnStep(STEP_DOWEL_KNOCKED, &cScene37::DowelKnocked),
    OnStep(STEP_CABINET_OPEN, &cScene37::CabinetOpen),
};

cScene37::cScene37() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load

void cScene37::AfterBuild() {
  // A dowel hit whose visit ended before the knock finished (a quit saves
  // first) still counts as knocked out.
  if (Bit(BIT_MALLET_USED)) SetOwnBit(BIT_DOWEL_OUT);
  // The build order places the clip's window between the room's back and its front, so the clip
  // covers the closed cabinet while the crab, lamps and dust are built after it.
  Build(kZoomTop);
  Build(kRoomBack);
  // The clip belongs to the moment of opening, so it is not opened again once the cabinet stands
  // open. Reveal asks IsOpen to learn whether there is a clip to play.
  if (!Bit(BIT_CABINET_OPEN)) clip.Open();
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  // The window starts hidden and Reveal shows it. If AddWindow returns null, its placement is
  // skipped.
  if (cWindow* window = clip.AddWindow(kRoom, CMP_VIDEO, 0, origin, PixelsToWorldSize(1024, 1024))) {
    window->SetPosition(origin);
    window->SetVisible(false);
  }
  Build(kRoomFront);
}

// The pulse starts just above 1, in its rising half. cobwebClock is left alone here, so the ripple
// is not set back to its start with the rest.
void cScene37::ResetVisitState() {
  revealed = false;
  pulseClock.Reset();
  pulseClock.SetTime(1.001f);
}

// ---------------------------------------------------------------- what the bits restore

void cScene37::DowelKnocked() { SetPicture(kZoom, CMP_DOWEL, L"dowel3.png"); }

// Restores the end of the reveal directly: the open background and a crab at full alpha, with no
// clip and no fade.
void cScene37::CabinetOpen() {
  SetPicture(kRoom, CMP_BACK, L"back1.jpg");
  Component(kRoom, ITEM_STONECRAB)->SetAlpha(1.0f);
}

// A component that is not a window is left as it is, but the id must exist, since the lookup
// itself is not checked.
void cScene37::SetPicture(int menu, int id, const wchar_t* picture) {
  if (auto* w = Component(menu, id)->AsWindow()) w->SetTexture(Tex(picture));
}

// ---------------------------------------------------------------- the close-up

void cScene37::OpenCloseUpOfDowel() {
  OpenCloseUp(kZoom);
  Post(EV_ADD_JOURNAL_ENTRY).Desc(kJournalZoom).After(0.5f);
  // Marks the task on the map at each opening of the close-up; Pull clears the mark when the panel
  // comes off.
  Record()->SetMapMinigame(0);
}

// The panel takes the suction cup (its bit shows the cup on the panel and
// on the cabinet); with nothing held it tells what holds it.
void cScene37::PanelClick(const cEvent& e) {
  if (e.item < 0) {
    // The text follows the progress: hint0 while the mallet is unused, hint1 from the moment its
    // bit is set, even if the knock is still playing.
    ShowMessage(Bit(BIT_MALLET_USED) ? L"hint1" : L"hint0");
    return;
  }
  // Enabled on the next pass, so the click that placed it does not pull it.
  Component(kZoom, CMP_CUP)->SetEnabled(false);
  Post(EV_SCENE_37_ENABLE_CUP).NextPass();
}

// Used only for a cup placed during this visit; on a later one the kCup rule enables it.
void cScene37::EnableCup() { Component(kZoom, CMP_CUP)->SetEnabled(true); }

void cScene37::Wobble() {
  RestartSound(SND_WOBBLE);
  iGUIComponent* dowel = Component(kZoom, CMP_DOWEL);
  // Disabled while it wobbles, so a second click cannot start a new move from a shifted position.
  // The end event of the move below enables it again.
  dowel->SetEnabled(false);
  if (cGUITransform* move = dowel->GetTransform()) {
    Vec2 from;
    dowel->GetCenter(&from);
    // The dowel rocks about a point 0.03 right of its centre, by a slightly random angle so
    // repeated clicks do not look identical. The easing brings it back to 0.
    move->RotateAbout(kDowelCentre + Vec2(0.03f, 0.0f), 0.0f, RandomFloat(-0.08f, -0.07f), 0.3f, -1,
                      kEaseGentleThereAndBack, 0.04f);
    // Goes 4 pixels left and returns to the centre read above. Only this move carries the end
    // event; the rotation passes -1, so WobbleDone is posted once.
    move->MoveTo(from, from - PixelsToWorldSize(4, 0), 0.3f, EV_SCENE_37_DOWEL_WOBBLE_DONE, kEaseGentleThereAndBack,
                 true, 0.04f);
  }
  ShowMessage(L"hint2");
}

// The mallet may be used while the dowel still wobbles. Its rule has then disabled the dowel, and
// enabling it here without the test would make it clickable again.
void cScene37::WobbleDone() { Component(kZoom, CMP_DOWEL)->SetEnabled(!Bit(BIT_MALLET_USED)); }

// ---------------------------------------------------------------- the knock

void cScene37::SwingFirst() {
  // The slot has already set BIT_MALLET_USED when this runs, so the rules have disabled the dowel
  // and the mallet's target. What follows is only the animation, up to the second recoil.
  PostRemarks({58, 59});
  Component(kZoom, CMP_MALLET)->SetVisible(true);
  // Three frames of 3 hold the mallet still, then it draws back to 0 and comes down to 4. The
  // strip lasts 1.0 s, the same time kKnockSteps gives the first hit.
  MalletFrames({3, 3, 3, 2, 1, 0, 0, 1, 2, 3, 4});
  Start(kKnock);
}

// Clears the old list first, since AddFrame appends: otherwise the second swing would run through
// the first one's frames again. The cast is unchecked, so CMP_MALLET must stay a strip.
void cScene37::MalletFrames(std::initializer_list<int> frames) {
  auto* mallet = static_cast<cAnimatedWindowUV2*>(Component(kZoom, CMP_MALLET));
  mallet->ClearFrames();
  for (int f : frames) mallet->AddFrame(f, 1);
  mallet->Restart();
}

// The mallet's offsets are design pixels with y up: it jumps left and up
// at each blow.
void cScene37::Blow(const wchar_t* dowel, Vec2 offset, bool fadeFlash) {
  SetPicture(kZoom, CMP_DOWEL, dowel);
  // The offset is cut to whole pixels, so a value such as 4.5 would count as 4.
  Component(kZoom, CMP_MALLET)->SetOffset(PixelsToWorldSize(int(offset.x), int(offset.y)), false);
  iGUIComponent* flash = Component(kZoom, CMP_HAMMER_FLASH);
  if (cGUITransform* t = flash->GetTransform()) {
    // The first blow leaves the flash fully lit until FirstRecoil puts it out. The second starts
    // it dark and lets the fade bring it up and back within 0.1 s, so SecondRecoil does not touch
    // it.
    flash->SetAlpha(fadeFlash ? 0.0f : 1.0f);
    if (fadeFlash) t->Fade(0.0f, 1.0f, 0.1f, -1, kEaseFourthRootThereAndBack);
    // The flash grows from a hundredth to full size in 0.04 s, just inside the 0.05 s between blow
    // and recoil.
    t->ResizeAbout(kBlowPoint, Vec2(0.01f, 0.01f), Vec2(1.0f, 1.0f), 0.04f, -1);
  }
  Emitter(kZoom, CMP_HAMMER_SPARKS)->Start();
}

void cScene37::FirstBlow() { Blow(L"dowel1.png", Vec2(-6, 4), false); }

void cScene37::FirstRecoil() {
  // The mallet settles only part of the way back, from (-6, 4) to (-4, 2). After the second blow
  // it goes from (-8, 6) to (-6, 4), so it ends further in than before.
  Component(kZoom, CMP_MALLET)->SetOffset(PixelsToWorldSize(-4, 2), false);
  Component(kZoom, CMP_HAMMER_FLASH)->SetAlpha(0.0f);
  Emitter(kZoom, CMP_HAMMER_SPARKS)->Stop();
}

// Begins at frame 4, where the first swing stopped, so the mallet is drawn back without a jump.
void cScene37::SwingSecond() { MalletFrames({4, 3, 2, 1, 0, 0, 1, 2, 3, 4}); }

void cScene37::SecondBlow() { Blow(L"dowel2.png", Vec2(-8, 6), true); }

void cScene37::SecondRecoil() {
  Component(kZoom, CMP_MALLET)->SetOffset(PixelsToWorldSize(-6, 4), false);
  Emitter(kZoom, CMP_HAMMER_SPARKS)->Stop();
  // From here Pull succeeds, even though the hole has yet to fade in. If the visit ends earlier,
  // UnloadScene or AfterBuild sets the bit instead.
  SetOwnBit(BIT_DOWEL_OUT);
}

// Shows the same dowel picture as DowelKnocked restores, while the mallet turns about its pivot
// and fades out over half a second.
void cScene37::DowelOut() {
  SetPicture(kZoom, CMP_DOWEL, L"dowel3.png");
  if (cGUITransform* t = Component(kZoom, CMP_MALLET)->GetTransform()) {
    t->Fade(1.0f, 0.0f, 0.5f, -1);
    t->RotateAbout(kMalletPivot, 0.0f, 1.0f, 0.5f, -1);
  }
}

void cScene37::ShowHole() {
  iGUIComponent* hole = Component(kZoom, CMP_HOLE);
  // Alpha goes to 0 as the hole is made visible, so it does not flash up before the fade. This
  // fade is why kKnocked shows the hole only on restore.
  hole->SetVisible(true)->SetAlpha(0.0f);
  if (cGUITransform* t = hole->GetTransform()) t->Fade(0.0f, 1.0f, 1.0f, -1);
}

// ---------------------------------------------------------------- the pull and the reveal

// A tug pulls the panel and the cup a pixel left and up, and back.
void cScene37::Tug() {
  iGUIComponent* layer = Component(kZoom, CMP_SHAKE);
  cGUITransform* shake = layer->GetTransform();
  // A tug during a tug is ignored. Otherwise the centres read below would be those of a shifted
  // layer, and with each quick tug the panel would come to rest a little further off.
  if (!shake || shake->IsBusy()) return;
  for (iGUIComponent* c : {layer, Component(kZoom, CMP_CUP)}) {
    Vec2 from;
    c->GetCenter(&from);
    if (cGUITransform* t = c->GetTransform())
      t->MoveTo(from, from + PixelsToWorldSize(-1, 1), 0.3f, -1, kEaseGentleThereAndBack, true, 0.04f);
  }
}

// Before the dowel is out, a pull gives only a hint and a sound and changes no bit, so it can be
// repeated freely.
void cScene37::Pull() {
  if (!Bit(BIT_DOWEL_OUT)) {
    ShowMessage(L"hint3");
    RestartSound(SND_FAILED_PULL);
    return;
  }
  RestartSound(SND_PANEL_OFF);
  // Set before the sequence starts, so a visit that ends during the clip finds the cabinet open
  // next time. It also meets the needBit of the third radio line.
  SetOwnBit(BIT_CABINET_OPEN);  // the cabinet ends, the crab waits behind the panel
  // The crab is shown but cannot be taken yet; Reveal makes it transparent and ShowCrab enables
  // it.
  Component(kRoom, ITEM_STONECRAB)->SetVisible(true)->SetEnabled(false);
  Start(kOpening);
  Record()->ClearMapMinigame(0);
}

void cScene37::OpenCabinet() { Reveal(clip.IsOpen()); }

// Both ways end in ShowCrab: with the clip through its cue and ClipReveal, without it directly.
// The window for the clip serves both, once for the video and once for a still picture.
void cScene37::Reveal(bool withClip) {
  iGUIComponent* window = Component(kRoom, CMP_VIDEO);
  Component(kRoom, ITEM_STONECRAB)->SetAlpha(0.0f);
  if (withClip) {
    RestartSound(SND_VIDEO);
    // Made visible at alpha 0 so the fade starts from nothing and the first frame does not pop in.
    window->SetVisible(true)->SetAlpha(0.0f);
    if (cGUITransform* t = window->GetTransform()) t->Fade(0.0f, 1.0f, 0.3f, -1);
    // The crab shows at its moment of the clip, or when the clip ends or
    // stalls before it.
    clip.Cue(kLine3From + 0.5f, EV_SCENE_37_RADIO_LINE_3);
    clip.Cue(kRevealAt, EV_SCENE_37_CLIP_REVEAL);
    clip.Play();
    return;
  }
  // No clip: the open cabinet fades in over the room.
  Post(EV_SCENE_37_RADIO_LINE_3).After(0.5f);
  if (auto* w = window->AsWindow()) {
    cTexture* open = Tex(L"back1.jpg");
    Vec2 origin;
    GetVirtualOriginWorld(&origin);
    // The video window is created anew with the open cabinet's picture. It stays over the closed
    // background for the rest of the visit, as CMP_BACK is not changed on this path.
    w->Create(0, CMP_VIDEO, open, origin, GetTextureWorldSize(open));
  }
  window->SetVisible(true)->SetAlpha(0.0f);
  if (cGUITransform* t = window->GetTransform()) t->Fade(0.0f, 1.0f, 0.6f, -1);
  // The crab fades over the same 0.6 s as the picture, so they appear together.
  ShowCrab(0.6f);
}

// The crab fades in and waits to be taken.
void cScene37::ShowCrab(float fade) {
  // Set first, so a later EV_SCENE_37_CLIP_REVEAL finds the crab already shown and does nothing.
  revealed = true;
  iGUIComponent* crab = Component(kRoom, ITEM_STONECRAB);
  if (cGUITransform* t = crab->GetTransform()) t->Fade(0.0f, 1.0f, fade, -1);
  // Enabled at once and not at the end of the fade, so a quick player can take the crab early;
  // CrabTaken deals with that case.
  crab->SetEnabled(true);
  PostSparkleOf(kRoom, SPARKLE_CRAB);
}

// The crab taken while it fades in stops where it is.
void cScene37::CrabTaken(const cEvent& e) {
  // Without this the fade would go on changing the crab's alpha after it has been taken.
  if (cGUITransform* t = e.Sender()->GetTransform()) t->StopAll();
}

void cScene37::RadioLineEnded(const cEvent& e) {
  // The test looks at the bits and not at which line ended, so any line that ends while the second
  // is still due posts it.
  if (Bit(BIT_LINE_1) && !Bit(BIT_LINE_2)) Post(EV_SCENE_37_RADIO_LINE_2).After(0.95f);
  Events().CancelQueued(EV_PLAY_REMARK);
  if (e.desc == 10049) PostRemark(65);
}

// ---------------------------------------------------------------- Update

void cScene37::UpdateScene(float /*t*/) {
  // The pulse goes first because it sets the speed of cobwebClock and advances it; UpdateCobweb
  // only reads the time.
  UpdatePulse();
  UpdateCobweb();
}

void cScene37::UpdatePulse() {
  // A triangle wave: 1.001 up to 2, 0.999 down to 0, one second each way.
  const float v = pulseClock.GetTime();
  // The side of 1 on which the clock stands is also its direction, so no flag is needed. That is
  // why the turns jump to 0.999 and 1.001 and not to 1 itself.
  if (v > 1.0f) {
    pulseClock.Update();
    if (pulseClock.GetTime() > 2.0f) pulseClock.SetTime(0.999f);
  } else {
    pulseClock.UpdateDown();
    if (pulseClock.GetTime() < 0.0f) pulseClock.SetTime(1.001f);
  }
  // The speed swings evenly between 1.35 and 2.7. Rising, v from 1 to 2 gives 1.35 to 2.7;
  // falling, v from 1 to 0 gives 2.7 back to 1.35, so neither turn makes a visible jump.
  cobwebClock.SetSpeed(v > 1.0f ? 1.35f * v : 1.35f * (v + 1.0f));
  cobwebClock.Update();
}

void cScene37::UpdateCobweb() {
  // Looked up on each update and skipped if the cobweb is not there.
  cMesh* web = FindComponent(kRoom, CMP_COBWEB) ? Mesh(kRoom, CMP_COBWEB) : nullptr;
  if (!web) return;
  const float t = cobwebClock.GetTime();
  // Works out 32 sines per update instead of 1024. The size must match the grid of 32 in the
  // CMP_COBWEB row, as must the loops below.
  std::array<float, 32> columnSine;  // the sine depends on the column alone
  for (int j = 0; j < 32; ++j) columnSine[size_t(j)] = std::sin(t + 0.15f * float(j));
  // Each row lies a little deeper than the last, from 0 at row 0 through 0.025 at row 16 to about
  // 0.048 at row 31. The ripple adds at most 0.005 either way, and its phase of 0.15 per column
  // puts about three quarters of a wave across the web.
  for (int i = 0; i < 32; ++i)
    for (int j = 0; j < 32; ++j) web->SetVertexDepth(i, j, 0.005f * columnSine[size_t(j)] + 0.05f * float(i) / 32.0f);
}

void cScene37::ClipReveal() {
  // The reveal may be asked for more than once, by the cue and by the clip's end; a second run
  // would restart the crab's fade.
  if (revealed) return;
  // The background is changed while the clip still covers it, so the open cabinet is already there
  // as the clip fades out over 2 s.
  SetPicture(kRoom, CMP_BACK, L"back1.jpg");
  if (cGUITransform* t = Component(kRoom, CMP_VIDEO)->GetTransform()) t->Fade(1.0f, 0.0f, 2.0f, -1);
  ShowCrab(1.0f);
}

// AfterBuild makes the same correction on loading, for a visit that was saved without passing
// through here.
void cScene37::UnloadScene() {
  // Bit 0 is saved at the blow, bit 2 at its end: a visit cut short between
  // them still leaves the dowel out.
  if (Bit(BIT_MALLET_USED)) SetOwnBit(BIT_DOWEL_OUT);
}

REGISTER_CARTRIDGE(cScene37, cScene37::CART_SCENE_37)
