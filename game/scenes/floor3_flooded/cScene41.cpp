/*
 * Runs location 41, a dark room that lights up once its generator runs, with a sack to open, a
 * note to take and a lamp that bursts. Constant tables give the windows, rules, hints and timings.
 * Within a visit, event handlers play each change with frames and fades; on a later visit the
 * rules bring back the end state through steps that set the looks at once. Both ways must
 * therefore agree on the final pictures. The update then flickers the wires and the lamp from one
 * shared clock, which the wires advance.
 */
#include "game/scenes/floor3_flooded/cScene41.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene41Ids.h"
#include "game/scenes/floor3_flooded/Scene41Layout.h"

using namespace scene41;

namespace {

constexpr int kRoom = MENU_SCENE_41;
constexpr int kSack = MENU_SCENE_41_SACK_ZOOM;
constexpr int kHeatGrid = 16;

// ---------------------------------------------------------------- the sack's close-up

constexpr cBuildRow kSackRows[] = {
    cMenuRow{kSack},
    cPictureRow{.id = CMP_SACK_BACK, .picture = L"sackback.jpg", .at = OnPixel(512, 330),
                .textureRect = {31, 0, 481, 512}},
};
// Built after the sack's strip, because the first sparkle targets CMP_SACK. The pick starts hidden
// and disabled; it comes out through the Reveal row when the sack has opened, or through
// kPickOffered on a later visit. Its sparkle is not posted at build time, so OpenSackZoom has to
// post it.
constexpr cBuildRow kSackFront[] = {
    cInMenuRow{kSack},
    cSparkleRow{.window = CMP_SACK_SPARKLE, .target = CMP_SACK, .at = kSackSpot},
    cPickupRow{.item = ITEM_PICK, .picture = L"pickinv.png", .at = CentreAt(kPickSpot.x, kPickSpot.y),
               .flags = kHidden | kDisabled, .click = EV_SCENE_41_TAKE_PICK, .hit = kPickHit,
               .takenBit = BIT_PICK_TAKEN, .closeCloseUp = true},
    cSparkleRow{.window = CMP_PICK_SPARKLE, .target = ITEM_PICK, .at = kPickSpot, .postNow = false},
    cFrameRow{.width = 470, .height = 520},
};

// ---------------------------------------------------------------- the room

// The heat over the running machine shimmers; row 0 does not rise and fall.
constexpr cWave kHeatX{.amplitude = 0.0013f, .rate = 3.0f, .perColumn = 1.4f, .rowPower = 0.0f};
// The rate of 4 against 3 in kHeatX, together with the quarter-turn phase, keeps the sideways and
// upright motions from running in step.
constexpr cWave kHeatY{.amplitude = 0.0013f, .rate = 4.0f, .perRow = 1.4f, .phase = kPi / 2.0f, .rowPower = 0.1f};

// The dark and lit pictures lie on the same spot, the lit ones at alpha 0. LightUpRoom fades these
// in over the dark ones, and DarkGone hides the dark ones only when that is done, so there is no
// gap between them.
constexpr cBuildRow kRoomBack[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_DARK_ROOM, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_LIT_ROOM, .picture = L"back00.jpg", .at = AtOrigin(), .alpha = 0.0f},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.jpg", .at = CentreAt(-0.3188f, 0.2767f), .size = Scaled(0.829f),
                .flags = kLinear},
    cScrollRow{.id = CMP_CLOUDS, .by = {810.0f, 0.0f}},
    cPictureRow{.id = CMP_DARK_FRONT, .picture = L"over0.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_LIT_FRONT, .picture = L"over00.png", .at = AtOrigin(), .alpha = 0.0f},
};
// The sack, the note and the lamp each have further pictures stacked on the same centre, at alpha
// 0 until the light or the burst needs them. A change of position has to be made in the whole
// stack.
constexpr cBuildRow kRoomMiddle[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_SACK_IN_ROOM, .picture = L"sack_openpick.png", .at = CentreAt(-0.4691f, -0.3248f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LIT_SACK, .picture = L"sack_openLit.png", .at = CentreAt(-0.4691f, -0.3248f), .alpha = 0.0f},
    cJournalPageRow{.id = CMP_NOTE, .picture = L"note_dark.png", .at = CentreAt(kNoteSpot.x, kNoteSpot.y),
                    .hit = kNoteHit, .glint = CMP_NOTE_SPARKLE, .glintAt = kNoteSpot,
                    .large = L"data/journal/scene41a.png", .entry = JOURNAL_ENTRY, .readKey = L"tip4"},
    cPictureRow{.id = CMP_NOTE_LIT, .picture = L"note_light.png", .at = CentreAt(kNoteSpot.x, kNoteSpot.y),
                .alpha = 0.0f},
    cPictureRow{.id = CMP_LAMP_LIGHT, .picture = L"lamp0.png", .at = CentreAt(kLampSpot.x, kLampSpot.y), .alpha = 0.0f},
    cPictureRow{.id = CMP_LAMP_BURSTING, .picture = L"lamp1.png", .at = CentreAt(kLampSpot.x, kLampSpot.y),
                .alpha = 0.0f},
    cPictureRow{.id = CMP_LAMP_BROKEN, .picture = L"lamp2.png", .at = CentreAt(kLampSpot.x, kLampSpot.y),
                .alpha = 0.0f},
};
// The burst's sparks are only set up here: LampBursts starts them and the first lamp piece to land
// stops them. The wires' sparks are driven from FlickerWires.
constexpr cBuildRow kRoomLights[] = {
    cInMenuRow{kRoom},
    cEmitterRow{.id = CMP_BURST_SPARKS, .picture = L"spark.png", .area = {0.015f, 0.005f}, .centre = kLampSpot,
                .life = {0.5f, 0.9f}, .startSize = {0.0025f, 0.0035f}, .endSize = {0.001f, 0.002f},
                .speedMin = {-0.01f, -0.2f}, .speedMax = {0.01f, -0.13f}, .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f,
                .rate = 50, .burst = 10, .copies = 3, .maxParticles = 1024, .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_CONE, .picture = L"light1.png", .at = AtOrigin(), .alpha = 0.0f},
    cPictureRow{.id = CMP_ROOM_LIGHT, .picture = L"light0.png", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kLinear, .alpha = 0.0f},
    cGridFlipbookRow{.id = CMP_RUNNING_GENERATOR, .picture = L"generatoranim1.png", .count = 4, .cellWidth = 256,
                     .cellHeight = 256, .duration = 0.15f, .at = CentreAt(0.3579f, -0.1744f)},
    cMeshRow{.id = CMP_HEAT, .picture = L"heat.png", .grid = kHeatGrid, .at = CentreAt(0.3579f, 0.006f),
             .flags = kLinear},
    cMeshWaveRow{.id = CMP_HEAT, .x = kHeatX, .y = kHeatY},
    cPictureRow{.id = CMP_WIRES, .picture = L"wires0.png", .at = CentreAt(0.5834f, 0.1263f)},
    cGridFlipbookRow{.id = CMP_WIRE_SPARK_A, .picture = L"wiresanim0.png", .count = 8, .cellWidth = 16,
                     .cellHeight = 16, .duration = 0.5f, .at = CentreAt(0.5233f, 0.1865f), .flags = kAdditive},
    cGridFlipbookRow{.id = CMP_WIRE_SPARK_B, .picture = L"wiresanim1.png", .count = 8, .cellWidth = 16,
                     .cellHeight = 16, .duration = 0.75f, .at = CentreAt(0.6436f, 0.0662f), .flags = kAdditive},
    cEmitterRow{.id = CMP_WIRE_SPARKS, .picture = L"spark.png", .area = {0.015f, 0.005f}, .centre = {0.5233f, 0.1865f},
                .life = {0.5f, 0.9f}, .startSize = {0.0025f, 0.0035f}, .endSize = {0.001f, 0.002f},
                .speedMin = {-0.01f, -0.2f}, .speedMax = {0.01f, -0.13f}, .fade = {0.1f, 0.3f}, .rate = 110,
                .copies = 3, .maxParticles = 1024, .flags = kLinear},
    cPictureRow{.id = CMP_WIRE_GLOW_A, .picture = L"wireslight0.png", .at = CentreAt(0.5233f, 0.1865f), .flags = kAdditive},
    cPictureRow{.id = CMP_WIRE_GLOW_B, .picture = L"wireslight1.png", .at = CentreAt(0.6436f, 0.0662f), .flags = kAdditive},
    cPictureRow{.id = CMP_WIRE_GLOW_C, .picture = L"wireslight2.png", .at = CentreAt(0.5834f, 0.1263f), .flags = kAdditive},
};
// The four dust emitters take consecutive ids from CMP_DUST_FIRST, and BuildRoom starts them by
// counting to four, so a fifth needs that loop changed. They form two pairs, left and right, each
// with many small grains (100) and fewer large ones (20).
constexpr cBuildRow kRoomSpots[] = {
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_SACK_SPOT, .hit = kSackSpotHit, .click = EV_SCENE_41_OPEN_SACK_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = CMP_SACK_SPOT_SPARKLE, .target = CMP_SACK_SPOT, .at = kSackRoomSpot},
    cHotspotRow{.id = CMP_GENERATOR_SPOT, .click = EV_SCENE_41_OPEN_GENERATOR_ZOOM, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM, .polygon = kGeneratorPolygon},
    cSparkleRow{.window = CMP_GENERATOR_SPOT_SPARKLE, .target = CMP_GENERATOR_SPOT, .at = kGeneratorRoomSpot},
    cEmitterRow{.id = CMP_DUST_FIRST, .picture = L"data/ui/vane_ho_microparticle.png", .area = {0.5f, 0.5f},
                .centre = {-0.25f, 0.05f}, .life = {1.0f, 2.0f}, .startSize = {0.0054f, 0.0081f},
                .endSize = {0.006f, 0.009f}, .speedMin = {0.0f, -0.008f}, .speedMax = {0.0f, -0.005f},
                .fade = {0.25f, 0.25f}, .burstPeriod = 1.0f, .rate = 100, .burst = 50, .maxParticles = 768,
                .alpha = 0.3f},
    cEmitterRow{.id = CMP_DUST_FIRST + 1, .picture = L"data/ui/vane_ho_microparticle.png", .area = {0.5f, 0.5f},
                .centre = {-0.25f, 0.05f}, .life = {1.0f, 2.0f}, .startSize = {0.0096f, 0.0144f},
                .endSize = {0.0102f, 0.0153f}, .speedMin = {0.0f, -0.008f}, .speedMax = {0.0f, -0.005f},
                .fade = {0.25f, 0.25f}, .burstPeriod = 1.0f, .rate = 20, .burst = 3, .maxParticles = 768,
                .alpha = 0.3f},
    cEmitterRow{.id = CMP_DUST_FIRST + 2, .picture = L"data/ui/vane_ho_microparticle.png", .area = {0.5f, 0.5f},
                .centre = {0.3f, 0.1f}, .life = {1.0f, 2.0f}, .startSize = {0.0054f, 0.0081f},
                .endSize = {0.006f, 0.009f}, .speedMin = {0.0f, -0.008f}, .speedMax = {0.0f, -0.005f},
                .fade = {0.25f, 0.25f}, .burstPeriod = 1.0f, .rate = 100, .burst = 50, .maxParticles = 768,
                .alpha = 0.35f},
    cEmitterRow{.id = CMP_DUST_FIRST + 3, .picture = L"data/ui/vane_ho_microparticle.png", .area = {0.5f, 0.5f},
                .centre = {0.3f, 0.1f}, .life = {1.0f, 2.0f}, .startSize = {0.0096f, 0.0144f},
                .endSize = {0.0102f, 0.0153f}, .speedMin = {0.0f, -0.008f}, .speedMax = {0.0f, -0.005f},
                .fade = {0.25f, 0.25f}, .burstPeriod = 1.0f, .rate = 20, .burst = 3, .maxParticles = 768,
                .alpha = 0.3f},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.6165f, -0.0992f),
                .flags = kHidden, .opacity = 0.75f},
};

// ---------------------------------------------------------------- tables

constexpr cRainValues kRain{.look = {.emitterId = 1500000,
                                     .dropsPerSecond = 2,
                                     .drop = L"data/ui/drop0.png",
                                     .splashScale = 0.75f,
                                     .firstSplashId = 1600000,
                                     .splashTime = 0.25f,
                                     .splashLife = 0.5f,
                                     .dropAlpha = 0.0f,
                                     .splashAlpha = 0.7f},
                            .menu = kRoom,
                            .onEvent = EV_SCENE_41_RAIN_ON,
                            .offEvent = EV_SCENE_41_RAIN_OFF,
                            .soundVariant = 1,
                            .volumeDesc = 75};

// ---------------------------------------------------------------- what the bits restore

// The sack open shows its last frame and, until it is taken, offers the
// pick; once taken the sack in the room is empty. Fuelled, the cap takes no
// more clicks and the gauge reads full. Running, the room is lit, the
// machine's close-up stays shut, and a lamp that has not burst by the next
// visit never bursts.
constexpr cEffect kSackOpen[] = {SceneStep(STEP_SACK_OPEN).OnRestore(), Disable(kSack, CMP_SACK)};
// Needed for the restore only: in the visit that opens the sack, the pick must wait until the
// frames have played, and the Reveal row sees to that.
constexpr cEffect kPickOffered[] = {Enable(kSack, ITEM_PICK).OnRestore()};
constexpr cEffect kSackInRoom[] = {Show(kRoom, CMP_SACK_IN_ROOM)};
constexpr cEffect kPickTaken[] = {SceneStep(STEP_SACK_EMPTY), Disable(kRoom, CMP_SACK_SPOT)};
constexpr cEffect kFuelled[] = {SceneStep(STEP_GAUGE_FULL).OnRestore(),
                                Disable(MENU_SCENE_41_GENERATOR_ZOOM, CMP_GEN_TANK_CAP)};
constexpr cEffect kRunning[] = {SceneStep(STEP_ROOM_LIT).OnRestore(), Disable(kRoom, CMP_GENERATOR_SPOT)};
constexpr cEffect kLampDue[] = {SceneStep(STEP_LAMP_SETTLED).OnRestore()};
// Pairs of conditions limit a look to one stretch of the game. With the sack open, the pick not
// taken and the generator off, rules one to three hold: the sack is shown open, the pick is
// offered and the dark sack picture stands in the room. When the generator runs, rule three stops
// holding, since CMP_LIT_SACK takes that picture's place.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_SACK_OPEN), {}, kSackOpen},
    {IsSet(BIT_SACK_OPEN), IsClear(BIT_PICK_TAKEN), kPickOffered},
    {IsSet(BIT_SACK_OPEN), IsClear(BIT_GENERATOR_RUNS), kSackInRoom},
    {IsSet(BIT_PICK_TAKEN), {}, kPickTaken},
    {IsSet(BIT_FUELLED), {}, kFuelled},
    {IsSet(BIT_GENERATOR_RUNS), {}, kRunning},
    {IsSet(BIT_GENERATOR_RUNS), IsClear(BIT_LAMP_BURST), kLampDue},
};

// The second line has two ways in: this row on entering the room with the generator running, and
// CloseUpClosed, which posts the same event in the visit itself.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_41_RADIO_FIRST, .line = RADIO_FIRST, .playedBit = BIT_RADIO_FIRST, .onActivate = 0.75f},
    {.event = EV_SCENE_41_RADIO_GENERATOR, .line = RADIO_GENERATOR, .playedBit = BIT_RADIO_GENERATOR,
     .needBit = BIT_GENERATOR_RUNS, .onActivate = 0.75f},
};

// The last two hints share the generator's spot in the room and differ only inside the close-up:
// the tank cap while the full can is found but unused, the handle until the generator runs.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_PICK, .menu = kRoom, .spot = kSackRoomSpot, .free = true, .closeUp = kSack, .inside = kSackSpot},
    {.found = ITEM_FULL_CAN, .notUsed = ITEM_FULL_CAN, .menu = kRoom, .spot = kGeneratorRoomSpot, .free = true,
     .closeUp = MENU_SCENE_41_GENERATOR_ZOOM, .inside = kTankCapSpot},
    {.bitClear = BIT_GENERATOR_RUNS, .menu = kRoom, .spot = kGeneratorRoomSpot, .free = true,
     .closeUp = MENU_SCENE_41_GENERATOR_ZOOM, .inside = kHandleSpot},
};

// Every own event still queued goes with the visit: the burst, the pour,
// the shake's steps. The radio checks may stay.
constexpr int kCancelOnUnload[] = {108672, 108673, 108674, 108675, 108676, 108678, 108679, 108680, 108683,
                                   108684, 108685, 108686, 108689, 108690, 108691, 108693, 108694, 108695,
                                   108701};
// The room's noise, again every 2 to 8 s from the start of the visit.
constexpr cRepeatRow kRepeats[] = {
    {.event = EV_SCENE_41_ROOM_NOISE, .desc = 0, .first = {2.0f, 8.0f}, .every = {2.0f, 8.0f}, .onActivate = false}};

constexpr cIdRange kOwnIds[] = {{108672, 108702}, {108758, 108758}, {108945, 108946}, {103247, 103248}};

// Only the generator's close-up is opened by a row. The sack's goes through OpenSackZoom, which
// also has the pick's sparkle to post.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_41_OPEN_GENERATOR_ZOOM, .menu = MENU_SCENE_41_GENERATOR_ZOOM, .minigame = 0},
};

constexpr cSceneValues kValues{
    .scene = LOCATION,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_40,
    .tracks = {SND_TRACK_RAZORS_EDGE, SND_TRACK_PUPPETEER, SND_TRACK_FALSE_CALM, -1, -1, -1},
    .ambience = SND_AMBIENCE_51_GENERATOR_ROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 2,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene41/",
    .mapQueryLine = 957,
    .cancelOnUnload = kCancelOnUnload,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = kCornerFrame,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

// What lights up with the generator; the first fade's end hides the dark room.
constexpr int kLit[] = {CMP_LIT_ROOM, CMP_LIT_FRONT, CMP_RUNNING_GENERATOR, CMP_LIT_SACK,
                        CMP_LAMP_CONE, CMP_ROOM_LIGHT, CMP_HEAT};

// Caps the top only; the sums given to it start from 0.1 and add terms that are never negative, so
// they need no lower limit.
float Clamp1(float v) { return v > 1.0f ? 1.0f : v; }

}  // namespace

// The first five rows answer the steps that kRules names; the rest answer clicks, timers and the
// ends of animations. The sack's opening runs through three rows: the click plays the frames,
// their end posts SACK_OPENED, and Reveal then brings out the pick.
const cHandlerRow cScene41::kHandlers[] = {
    OnStep(STEP_SACK_OPEN, &cScene41::SackOpenLook),
    OnStep(STEP_SACK_EMPTY, &cScene41::SackEmptyLook),
    OnStep(STEP_GAUGE_FULL, &cScene41::GaugeFullLook),
    OnStep(STEP_ROOM_LIT, &cScene41::RoomLitLook),
    OnStep(STEP_LAMP_SETTLED, &cScene41::LampSettles),
    On(EV_SCENE_41_OPEN_SACK_ZOOM, &cScene41::OpenSackZoom),
    On(EV_SCENE_41_SACK_CLICK, &cScene41::OpenSack),
    Reveal(EV_SCENE_41_SACK_OPENED, kSack, ITEM_PICK, CMP_PICK_SPARKLE),
    On(EV_TAKE_JOURNAL_PAGE, &cScene41::TakeNote),
    On(EV_CLOSE_CLOSEUP, &cScene41::CloseUpClosed),
    On(EV_SCENE_41_LIT, &cScene41::DarkGone),
    On(EV_SCENE_41_LAMP_BURST, &cScene41::LampBursts),
    On(EV_SCENE_41_LAMP_PIECE_LANDED, &cScene41::LampPieceLanded),
    On(EV_SCENE_41_ROOM_NOISE, &cScene41::RoomNoise),
    On(EV_SCENE_41_TANK_CLICK, &cScene41::TankClicked),
    On(EV_SCENE_41_FUEL_DROP, &cScene41::Fuel),
    On(EV_SCENE_41_POUR_START, &cScene41::PourStarts),
    On(EV_SCENE_41_POUR_END, &cScene41::PourEnds),
    On(EV_SCENE_41_HANDLE_CLICK, &cScene41::PullHandle),
    On(EV_SCENE_41_HANDLE_PULLED, &cScene41::HandleBack),
    On(EV_SCENE_41_START_ATTEMPT, &cScene41::StartAttempt),
};

cScene41::cScene41() : cSceneCartridge(kValues, kHandlers), rain(*this, kRain) {}

// ---------------------------------------------------------------- Load

void cScene41::BuildMenus() {
  BuildSack();
  BuildGenerator();
  BuildRoom();
}

// Works in three stages: kSackRows opens the menu, the animated sack is made by hand, and
// kSackFront adds what lies over it. The sack is left standing on frame 5, its shut look.
void cScene41::BuildSack() {
  Build(kSackRows);
  if (cAnimatedWindowUV2* sack = AddAtlasStrip(kSack, 0, CMP_SACK, Tex(L"sackanim.png"), Vec2(0.0f, 0.0f), 0.45f)) {
    sack->SetCenter(kSackSpot);
    // Without a loop the opening runs once and stays on its last frame.
    sack->SetLoop(false);
    for (const Vec2& p : kSackPolygon) sack->AddHitPoint(p, false);
    sack->SetClickEvent(EV_SCENE_41_SACK_CLICK)->SetHoverEvent(EV_CURSOR_HAND);
    // The frame list is cut down to frame 5, so the restart shows a sack at rest. OpenSack counts
    // on this one entry and appends the others to it.
    sack->ClearFrames();
    sack->AddFrame(5, 1);
    sack->Restart();
  }
  Build(kSackFront);
}

// Fills one menu in stages, in which kRoomBack must come first because it opens that menu. The
// lamp pieces go in between the lamp's pictures and the lights.
void cScene41::BuildRoom() {
  Build(kRoomBack);
  Component(kRoom, CMP_CLOUDS)->SetBlendMode(true, false, false, false);
  rain.Build();
  Build(kRoomMiddle);
  // Eight pieces with consecutive ids, all waiting unseen at the lamp's centre; LampBursts walks
  // the same eight ids, so the two counts must match. The rows are made anew for each piece
  // because id and picture depend on i.
  for (int i = 0; i < 8; ++i) {
    const cBuildRow piece[] = {cInMenuRow{kRoom},
                               cPictureRow{.id = CMP_LAMP_PIECE_FIRST + i, .picture = kLampPieces[i],
                                           .at = CentreAt(kLampSpot.x, kLampSpot.y), .alpha = 0.0f}};
    Build(piece);
  }
  Build(kRoomLights);
  Build(kRoomSpots);
  // The wires' sparks: frames 0 to 6, then the dark frame 7 held a while.
  for (auto [id, dark] : {std::pair(CMP_WIRE_SPARK_A, 2), std::pair(CMP_WIRE_SPARK_B, 3)}) {
    cAnimatedWindowUV2* book = GridFlipbook(kRoom, id);
    // Clears the list the build row left, so that only the frames added here play.
    book->ClearFrames();
    for (int f = 0; f < 7; ++f) book->AddFrame(f, 1);
    // The dark frame weighs 2 for the first spark and 3 for the second, against 1 for each of the
    // seven others: 9 and 10 units in all. With their different durations as well, the two sparks
    // do not flash together each time.
    book->AddFrame(7, dark);
    book->SetLoop(true);
    book->Restart();
  }
  for (int id = CMP_DUST_FIRST; id < CMP_DUST_FIRST + 4; ++id) Emitter(kRoom, id)->Start();
}

// ---------------------------------------------------------------- Activate

void cScene41::ResetVisitState() {
  pourClock.SetTime(-1.0f);
  darkClock.SetTime(-1.0f);
  // The 0 matches the desc of the noise's row in kRepeats, which holds the delays.
  StartRepeat(EV_SCENE_41_ROOM_NOISE, 0);
}

// The look of an opened sack on a later visit. With frame 0 as the only entry the restart plays
// nothing and simply shows it open, where OpenSack would run through all the frames.
void cScene41::SackOpenLook() {
  cAnimatedWindowUV2* sack = GridFlipbook(kSack, CMP_SACK);
  sack->ClearFrames();
  sack->AddFrame(0, 1);
  sack->Restart();
}

// Swaps the picture with the pick for the one without. Whether the window is seen at all is
// decided elsewhere, by the kSackInRoom rule and DarkGone.
void cScene41::SackEmptyLook() {
  if (cWindow* w = Component(kRoom, CMP_SACK_IN_ROOM)->AsWindow()) w->SetTexture(Tex(L"sack_open.png"));
}

// Sets at once what LightUpRoom and DarkGone reach by fading, for a visit that begins with the
// generator running. Anything added to the fade through kLit is covered here too, as both walk
// that list.
void cScene41::RoomLitLook() {
  for (int id : {CMP_DARK_ROOM, CMP_DARK_FRONT}) Component(kRoom, id)->SetVisible(false);
  for (int id : kLit) Component(kRoom, id)->SetAlpha(1.0f);
  // The broken lamp is shown whether or not the burst was ever seen, which fits LampSettles: after
  // this visit begins the burst can no longer come.
  for (int id : {CMP_LAMP_LIGHT, CMP_LAMP_BROKEN}) Component(kRoom, id)->SetAlpha(1.0f);
  // The note's own window gets the lit picture, so the separate CMP_NOTE_LIT can stay at alpha 0.
  if (cWindow* note = Component(kRoom, CMP_NOTE)->AsWindow()) note->SetTexture(Tex(L"note_light.png"));
  cAnimatedWindowUV2* running = GridFlipbook(kRoom, CMP_RUNNING_GENERATOR);
  running->SetLoop(true);
  running->Restart();
  SetGeneratorAlpha(0.0f);
  // The same 0.3 that CloseUpClosed sets, so the machine sounds equally loud in the room on this
  // visit and on the one that started it.
  Sound().PlaySound(SND_RUNNING, 0.3f, 0.0f, 0.0f, 0, true);
}

// A lamp that has not burst by the next visit never bursts.
void cScene41::LampSettles() { SetOwnBit(BIT_LAMP_BURST); }

// ---------------------------------------------------------------- Update

void cScene41::UpdateScene(float /*t*/) {
  FlowFuel();
  // Must run before FlickerLampLight, which reads wireClock but neither starts nor advances it.
  FlickerWires();
  FadeColdMachine();
  FlickerLampLight();
}

// Gives each glow an alpha made of six waves at different rates, so that the flicker shows no
// plain rhythm. The third glow is built from the other two and brightens with them.
void cScene41::FlickerWires() {
  // Reset on the first update only; the flag is not cleared between visits, so the flicker runs on
  // instead of starting over.
  if (!wireClockStarted) {
    wireClock.Reset();
    wireClockStarted = true;
  }
  wireClock.Update();
  const float t = wireClock.GetTime();
  // Each term swings between 0 and its weight, and the weights add up to 1, so the sum lies
  // between 0.1 and 1.1 and is capped at 1. At t = 0 the sines give 0.075 + 0.125 + 0.1 and the
  // cosines 0.3 + 0.05 + 0.05, which makes 0.8 with the base.
  const float a = Clamp1(0.1f + (std::sin(35 * t) + 1) * 0.15f / 2 + (std::sin(40 * t) + 1) * 0.25f / 2 +
                         (std::sin(25 * t) + 1) * 0.2f / 2 + (std::cos(32.5f * t) + 1) * 0.3f / 2 +
                         (std::cos(19 * t) + 1) * 0.05f / 2 + (std::cos(15 * t) + 1) * 0.05f / 2);
  // Sparks are stepped only near the peaks of the first glow, so they come in bursts with its
  // flashes. The 0.8 at t = 0 is just too low.
  if (a > 0.825f) Emitter(kRoom, CMP_WIRE_SPARKS)->Simulate();
  Component(kRoom, CMP_WIRE_GLOW_A)->SetAlpha(a);
  // The same weights as above, hence the same range, but other rates, so the two ends of the wires
  // drift apart.
  wireB = Clamp1(0.1f + (std::sin(25 * t) + 1) * 0.15f / 2 + (std::sin(30 * t) + 1) * 0.25f / 2 +
                 (std::sin(35 * t) + 1) * 0.2f / 2 + (std::cos(32.5f * t) + 1) * 0.3f / 2 +
                 (std::cos(29 * t) + 1) * 0.05f / 2 + (std::cos(15 * t) + 1) * 0.05f / 2);
  Component(kRoom, CMP_WIRE_GLOW_B)->SetAlpha(wireB);
  // Two alphas of at least 0.1 each give at least 0.2, and the cap is often reached: at t = 0 the
  // sum is 1.6 and the glow is full.
  Component(kRoom, CMP_WIRE_GLOW_C)->SetAlpha(Clamp1(a + wireB));
}

// The lamp's cone keeps its own alpha for the fades; the flicker is a
// factor on top of it.
void cScene41::FlickerLampLight() {
  lampStep.Update();
  // The flicker changes at most 25 times a second. The reset drops any time beyond 0.04 s, so the
  // true pace depends on the frames: at 60 a second it takes three, about 0.05 s, or 20 changes a
  // second.
  if (lampStep.GetTime() < 0.04f) return;
  lampStep.Reset();
  const float d = LampFlicker(wireClock.GetTime(), {.base = 0.425f, .lastTerm = 1.0f});
  iGUIComponent* cone = Component(kRoom, CMP_LAMP_CONE);
  // Clearing comes first because modifiers would otherwise pile up and the cone would fade away.
  // It also removes any modifier another piece of code puts on the cone.
  cone->ClearAlphaModifiers();
  cone->PushAlphaModifier(d * 0.85f);
}

// ---------------------------------------------------------------- the sack and the note

void cScene41::OpenSackZoom() {
  OpenCloseUp(kSack);
  // The pick is enabled only between the sack's opening and its being taken, so no sparkle gives
  // it away while the sack is shut.
  if (Component(kSack, ITEM_PICK)->IsEnabled()) PostSparkleOf(kSack, CMP_PICK_SPARKLE);
}

void cScene41::DarkGone() {
  // Called when the lit room has fully faded in. The dark sack goes along with the dark room, as
  // its lit picture now covers the spot.
  for (int c : {CMP_DARK_ROOM, CMP_DARK_FRONT, CMP_SACK_IN_ROOM}) Component(kRoom, c)->SetVisible(false);
}

void cScene41::LampPieceLanded(const cEvent& e) {
  // Comes before the data check, so the sparks stop even for an event without a piece. The event
  // arrives once for each of the eight pieces; the first one ends the sparks and the later stops
  // change nothing.
  Emitter(kRoom, CMP_BURST_SPARKS)->Stop();
  if (!e.data) {
    LogErrorWithEvents("cScene41", 1157);
    return;
  }
  // The event carries the transform of the piece that landed, so one handler serves all eight and
  // hides just that one.
  e.Data<cGUITransform>()->GetComponent()->SetVisible(false);
}

// The sack plays its frames from shut (5) to open (0) once; the pick it
// shows takes the click through its hidden, enabled window.
void cScene41::OpenSack() {
  // The bit is set before the frames play, so the sack counts as open even if the player leaves
  // halfway through.
  SetOwnBitWithSound(BIT_SACK_OPEN, SND_SACK);
  cAnimatedWindowUV2* sack = GridFlipbook(kSack, CMP_SACK);
  // These follow the frame 5 that BuildSack left in the list, which makes the full run 5, 4, 3, 2,
  // 1, 0.
  for (int f : {4, 3, 2, 1, 0}) sack->AddFrame(f, 1);
  sack->Restart();
  // The duration is asked for after the frames are added, so that it covers the whole run. The
  // pick would otherwise show in a sack still opening.
  Post(EV_SCENE_41_SACK_OPENED).Desc(0).After(sack->GetDuration());
}

void cScene41::TakeNote() {
  // The lit note is a window of its own over the page, so it has to go when the page is taken. Its
  // state is stored so that it stays gone.
  StoreComponentState(Component(kRoom, CMP_NOTE_LIT)->SetVisible(false)->SetEnabled(false));
}

// Any close-up closing gives the whole screen its input back; once the
// generator runs, the lamp bursts half a second later (the first time) and
// the radio line follows. The generator's own close, still queued when the
// player shut it by hand, goes (only that one: a close queued by anyone
// else stays): it would shut whatever close-up is open then, and the lamp
// bursts once.
void cScene41::CloseUpClosed() {
  Screen().FullInput();
  Events().CancelQueuedData(&kGeneratorClose);
  if (!Bit(BIT_GENERATOR_RUNS)) return;
  // The bit covers a burst that has happened, the queue check one that is still on its way.
  // Without the second, shutting another close-up within that half second would queue a second
  // burst.
  if (!Bit(BIT_LAMP_BURST) && !Events().IsQueued(EV_SCENE_41_LAMP_BURST)) {
    cSoundEngine& sound = Sound();
    if (sound.IsSoundPlaying(SND_RUNNING)) sound.SetSoundVolume(SND_RUNNING, 0.3f);
    Post(EV_SCENE_41_LAMP_BURST).After(0.5f);
  }
  Post(EV_SCENE_41_RADIO_GENERATOR).After(1.75f);
}

// Fades each part of kLit from 0 to 1 over one second. Only the lit room carries an end event; if
// all seven did, DarkGone would be called seven times.
void cScene41::LightUpRoom() {
  for (int id : kLit)
    Component(kRoom, id)->GetTransform()->Fade(0.0f, 1.0f, 1.0f, id == CMP_LIT_ROOM ? EV_SCENE_41_LIT : -1);
}

// Plays the burst: sound and remark, the lamp's pictures, eight falling pieces and the sparks. The
// pieces end the show themselves, through LampPieceLanded.
void cScene41::LampBursts() {
  // Set at the start, so that a close-up shut during the burst does not queue another.
  SetOwnBit(BIT_LAMP_BURST);
  RestartSound(SND_LAMP_BURST);
  lampRemark = {};
  lampRemark.soundIds[0] = RandomInt(51, 53);
  lampRemark.soundIds[1] = 54;
  // The event holds the address of the member lampRemark, not of a local, because it is read 0.1 s
  // after this method has returned.
  Post(EV_PLAY_REMARK).Data(&lampRemark).Desc(0).After(0.1f);
  Component(kRoom, CMP_LAMP_LIGHT)->GetTransform()->Fade(0.0f, 1.0f, 0.25f, -1);
  // Rises and falls back within the quarter second, as a flash, while CMP_LAMP_LIGHT above fades
  // in and stays.
  Component(kRoom, CMP_LAMP_BURSTING)->GetTransform()->Fade(0.0f, 1.0f, 0.25f, -1, kEaseThereAndBack);
  for (int i = 0; i < 8; ++i) {
    iGUIComponent* piece = Component(kRoom, CMP_LAMP_PIECE_FIRST + i)->SetVisible(true);
    Vec2 from;
    piece->GetCenter(&from);
    // The last piece takes at least 0.75 s and the others at most 0.65 s, so it always lands after
    // them. The random times keep the other seven from landing all at once.
    const float fall = i < 7 ? RandomFloat(0.5f, 0.65f) : RandomFloat(0.75f, 1.0f);
    cGUITransform* t = piece->GetTransform();
    t->Fade(0.0f, 1.0f, 0.05f, -1);
    t->MoveTo(from, kLampPieceRests[i], fall, EV_SCENE_41_LAMP_PIECE_LANDED, 0, true);
  }
  Emitter(kRoom, CMP_BURST_SPARKS)->Start();
}

void cScene41::RoomNoise() {
  cGUIManager* gui = Gui();
  // A missing GUI manager counts as no close-up, and the noise then plays at full volume; behind
  // either close-up it drops to 0.3.
  const bool closeUp = gui && (gui->IsMenuShown(kSack) || gui->IsMenuShown(MENU_SCENE_41_GENERATOR_ZOOM));
  RestartSound(SND_ROOM_NOISE, closeUp ? 0.3f : 1.0f);
}

// ---------------------------------------------------------------- Unload

void cScene41::UnloadScene() { streamMesh = nullptr; }

REGISTER_CARTRIDGE(cScene41, CART_SCENE_41)
