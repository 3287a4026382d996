/*
 * Builds and runs a candle-lit crypt where a horseshoe laid on a tray opens it and uncovers a
 * horse to take. Tables describe the pictures, bit rules, hints and close-up, and the class adds
 * what depends on time or on a loop: the candles, the opening strip, the ripples and the flicker.
 * Placing the horseshoe plays the strip, whose end posts the event that offers the horse; on a
 * later visit the bit rules reach the same look through scene steps, without the strip. On each
 * update the ripples move and the light levels are worked out afresh from the time, so apart from
 * the radio's flag the flicker keeps no state.
 */
#include "game/scenes/floor3_flooded/cScene46.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene46Layout.h"

using namespace scene46;

namespace {

constexpr int kRoom = MENU_SCENE_46;
constexpr int kTray = MENU_SCENE_46_TRAY_ZOOM;
constexpr int kSpeechBar = 103194;  // the radio's speech bar: no idle remark over it

// The water sheet sways on a clock that never stops; its first row only
// sideways.
constexpr cWave kSwayX{.amplitude = 0.001f, .rate = 3.0f, .perColumn = 1.4f, .rowPower = 0.0f};
// Row 0 raised to 0.1 is 0, so the sheet's top edge keeps its height; raised to 0, as in kSwayX,
// it is 1, so sideways that row sways in full.
constexpr cWave kSwayY{.amplitude = 0.001f, .rate = 4.0f, .perRow = 1.4f, .phase = kPi / 2.0f, .rowPower = 0.1f};

// Creates the room's menu, so it must be built before the tables that only continue it with
// cInMenuRow. The wave row names CMP_WATER and has to follow the mesh row that creates it.
constexpr cBuildRow kRoomBack[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK_UPPER, .picture = L"back0.jpg", .at = AtOrigin(), .click = EV_OPEN_VICTIM_ZOOM,
                .hover = EV_CURSOR_ZOOM, .hit = kVictimHit},
    cPictureRow{.id = CMP_BACK_LOWER, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cMeshRow{.id = CMP_WEB_A, .picture = L"web0.png", .grid = 32, .at = CentreAt(0.24f, 0.30f), .flags = kLinear},
    cMeshRow{.id = CMP_WEB_B, .picture = L"web1.png", .grid = 32, .at = CentreAt(-0.62f, 0.30f), .flags = kLinear},
    cMeshRow{.id = CMP_WATER, .picture = L"water.png", .grid = 16, .at = AtOrigin(512), .flags = kLinear},
    cMeshWaveRow{.id = CMP_WATER, .x = kSwayX, .y = kSwayY, .clock = eClock::Run},
};

constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_OVERLAY, .picture = L"over0.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_LIGHT_FIRST, .picture = L"light0.png", .at = CentreAt(-0.48f, 0.30f)},
    cPictureRow{.id = CMP_LIGHT_FIRST + 1, .picture = L"light1.png", .at = CentreAt(0.0f, 0.36f)},
    cPictureRow{.id = CMP_LIGHT_FIRST + 2, .picture = L"light2.png", .at = CentreAt(0.48f, 0.30f)},
    cPictureRow{.id = CMP_TRAY_OPEN, .picture = L"tray.png", .at = CentreAt(kTraySpot.x, kTraySpot.y), .flags = kHidden},
    cPictureRow{.id = CMP_HORSE_ON_TRAY, .picture = L"horseOutside.png", .at = CentreAt(kTraySpot.x, kTraySpot.y),
                .flags = kHidden},
    cPictureRow{.id = CMP_CANDLES_LIGHT, .picture = L"candlesLight.png", .at = CentreAt(0.0f, 0.08f)},
};

// Two of these wait for code: the radio light stays hidden until RadioLightOn, and the entrance
// stays disabled until ActivateScene finds the hunt not yet passed.
constexpr cBuildRow kRoomLights[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(0.56f, -0.10f),
                .flags = kHidden | kAdditive | kLinear},
    cPictureRow{.id = CMP_RED_LIGHT, .picture = L"redLight.jpg", .at = CentreAt(0.60f, 0.20f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_ORANGE_LIGHT, .picture = L"orangeLight.jpg", .at = CentreAt(-0.60f, 0.20f),
                .flags = kAdditive | kLinear},
    cHotspotRow{.id = CMP_TRAY_SPOT, .hit = kTrayHit, .click = EV_SCENE_46_OPEN_TRAY_ZOOM, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = CMP_TRAY_SPOT_SPARKLE, .target = CMP_TRAY_SPOT, .at = kTraySpot},
    cHotspotRow{.id = CMP_ENTRANCE, .click = EV_GOTO_SCENE_65, .hover = EV_CURSOR_ZOOM, .flags = kDisabled,
                .polygon = kEntrancePolygon},
};

// The thirteen candles: each flame plays its four frames in its own order,
// its glow lies just below it and follows one of four flicker groups.
constexpr const wchar_t* kFramesA[] = {L"flameF0.png", L"flameF1.png", L"flameF2.png", L"flameF3.png"};
constexpr const wchar_t* kFramesB[] = {L"flameF1.png", L"flameF3.png", L"flameF2.png", L"flameF0.png"};
constexpr const wchar_t* kFramesC[] = {L"flameF2.png", L"flameF1.png", L"flameF3.png", L"flameF0.png"};
constexpr const wchar_t* kFramesD[] = {L"flameF3.png", L"flameF0.png", L"flameF2.png", L"flameF1.png"};
// One candle: the frame order, the scales of flame and glow, the flicker group and the flame's
// centre.
struct cCandle {
  std::span<const wchar_t* const> frames;
  float flame, glow;
  // Runs from 1 to 4; FlickerLights subtracts 1 to index its four levels, so 0 or 5 would read
  // outside the array.
  int group;
  Vec2 at;
};
// A candle's place in this list is its id offset: the first uses CMP_FLAME_FIRST and
// CMP_GLOW_FIRST, the thirteenth those plus 12. BuildCandles and FlickerLights both count this
// way, so a new entry needs a free id in both runs.
constexpr cCandle kCandles[] = {
    {kFramesA, 1.0f, 1.0f, 1, {-0.60f, -0.02f}},  {kFramesB, 0.6f, 0.65f, 2, {-0.50f, 0.04f}},
    {kFramesC, 0.6f, 0.65f, 3, {-0.40f, -0.04f}}, {kFramesA, 0.65f, 0.6f, 4, {-0.30f, 0.02f}},
    {kFramesB, 0.75f, 0.7f, 1, {-0.20f, -0.06f}}, {kFramesA, 0.75f, 0.8f, 2, {-0.10f, 0.00f}},
    {kFramesB, 0.75f, 1.0f, 3, {0.00f, -0.08f}},  {kFramesD, 0.9f, 1.0f, 4, {0.10f, 0.00f}},
    {kFramesA, 0.9f, 1.0f, 1, {0.20f, -0.06f}},   {kFramesB, 0.9f, 1.0f, 2, {0.30f, 0.02f}},
    {kFramesA, 0.9f, 0.8f, 3, {0.40f, -0.04f}},   {kFramesB, 0.9f, 1.0f, 4, {0.50f, 0.04f}},
    {kFramesA, 0.75f, 1.0f, 1, {0.60f, -0.02f}},
};
// Subtracted from the flame's y: the first candle's flame at -0.02 has its glow at -0.05.
constexpr float kGlowBelow = 0.03f;

// ---------------------------------------------------------------- the tray's close-up

constexpr cBuildRow kTrayBack[] = {
    cMenuRow{kTray},
    cPictureRow{.id = CMP_TZ_BACK, .picture = L"z_back.jpg", .at = OnPixel(512, 318),
                .textureRect = {15, 46, 495, 466}},
    cPictureRow{.id = CMP_TZ_HORSESHOE, .picture = L"z_horseshoe.png", .at = CentreAt(kDropSpot.x, kDropSpot.y),
                .flags = kHidden},
    cMeshRow{.id = CMP_TZ_WATER, .picture = L"z_water.png", .grid = 32, .at = CentreAt(0.0f, -0.20f), .flags = kLinear},
};
// Built after the opening strip, so that the mask lies over it. The horse starts hidden and
// disabled and its sparkle is not posted on building; HorseOfferedLook turns on all three.
constexpr cBuildRow kTrayFront[] = {
    cInMenuRow{kTray},
    cPictureRow{.id = CMP_TZ_MASK, .picture = L"z_animMask.png", .at = CentreAt(0.0f, 0.0f)},
    cPictureRow{.id = CMP_TZ_TRAY_OPEN, .picture = L"z_trayOpened.png", .at = CentreAt(0.0f, 0.0f), .flags = kHidden},
    cPickupRow{.item = ITEM_HORSE, .picture = L"z_horse.png", .at = CentreAt(kHorseSpot.x, kHorseSpot.y),
               .flags = kHidden | kDisabled, .click = EV_SCENE_46_TAKE_HORSE, .takenBit = BIT_HORSE_TAKEN,
               .clearMinigame = 0, .closeCloseUp = true},
    cSparkleRow{.window = CMP_HORSE_SPARKLE, .target = ITEM_HORSE, .at = kHorseSpot, .postNow = false},
    cSlotRow{.id = CMP_TZ_DROP, .hit = kDropHit, .click = EV_SCENE_46_USE_ON_TRAY, .item = ITEM_HORSESHOE,
             .hint = L"hint0", .sound = SND_TRAY, .bit = BIT_HORSESHOE_PLACED},
    cSparkleRow{.window = CMP_TZ_DROP_SPARKLE, .target = CMP_TZ_DROP, .at = kDropSpot},
    cFrameRow{.width = 500, .height = 430},
};

// ---------------------------------------------------------------- what the bits restore

// The horseshoe placed: the tray stands open in the room and in its
// close-up; until the horse is taken it lies there with its sparkle (the
// placing shows it when the opening has played). Taken: the tray is done.
constexpr cEffect kTrayOpen[] = {Show(kRoom, CMP_TRAY_OPEN), SceneStep(STEP_TRAY_OPEN).OnRestore()};
constexpr cEffect kHorseOffered[] = {Show(kRoom, CMP_HORSE_ON_TRAY), SceneStep(STEP_HORSE_OFFERED).OnRestore()};
// With the horse gone the tray spot is disabled too, so the finished close-up cannot be opened
// from the room again.
constexpr cEffect kHorseTaken[] = {Hide(kRoom, CMP_HORSE_ON_TRAY), Disable(kRoom, CMP_TRAY_SPOT)};
// With only the horseshoe placed, the first two rules hold and the horse is offered. With the
// horse taken as well, the first and third hold: the tray stays open but the horse is not shown
// again.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_HORSESHOE_PLACED), {}, kTrayOpen},
    {IsSet(BIT_HORSESHOE_PLACED), IsClear(BIT_HORSE_TAKEN), kHorseOffered},
    {IsSet(BIT_HORSE_TAKEN), {}, kHorseTaken},
};

// Five seconds after the victim's first view, at once on later visits.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_46_RADIO_LINE, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED, .journal = JOURNAL_ENTRY,
     .victimWait = 5.0f},
};

// Both rows need the horseshoe found and the horse not. The first also asks for the placed bit and
// points at the horse in the close-up; the second points at the drop spot.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_HORSE, .found = ITEM_HORSESHOE, .bitSet = BIT_HORSESHOE_PLACED, .menu = kRoom, .spot = kTraySpot,
     .free = true, .closeUp = kTray, .inside = kHorseSpot},
    {.notFound = ITEM_HORSE, .found = ITEM_HORSESHOE, .menu = kRoom, .spot = kTraySpot, .free = true, .closeUp = kTray,
     .inside = kDropSpot},
};

// The opened event is posted with a delay, so it can still be pending when the player leaves
// during the opening. Cancelling it keeps TrayOpened from running on an unloaded scene; the placed
// bit restores the open tray next time.
constexpr int kCancelOnUnload[] = {EV_SCENE_46_OPEN_TRAY_ZOOM, EV_SCENE_46_USE_ON_TRAY, EV_SCENE_46_TRAY_OPENED,
                                   EV_SCENE_46_TAKE_HORSE, EV_PLAY_REMARK};

constexpr cIdRange kOwnIds[] = {{116666, 116669}, {108942, 108942}};

constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_46_OPEN_TRAY_ZOOM, .menu = kTray, .minigame = 0},
};

constexpr cSceneValues kValues{
    .scene = LOCATION,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_45,
    .tracks = {SND_TRACK_RAZORS_EDGE, SND_TRACK_PUPPETEER, SND_TRACK_FALSE_CALM, -1, -1, -1},
    .ambience = SND_AMBIENCE_44_CRYPT,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = 12,
    .folder = L"data/scene46/",
    .mapQueryLine = 842,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

// The crypt's entrance cloud: the reference set with a smaller smoke from
// the first smoke picture, short-lived particles and a busier top layer.
cEntranceSparkleValues CryptEntrance() {
  cEntranceSparkleValues v = cEntranceSparkles::Compact(LOCATION);
  // A reference, so these changes go into v itself. Emitter 2 keeps the values of the compact set.
  cEntranceEmitter& smoke = v.emitters[0];
  smoke.area = {0.12f, 0.2f};
  smoke.rate = 14;
  smoke.burst = 10;
  v.emitters[1].rate = 17;
  v.emitters[3].rate = 4;
  v.emitters[4].rate = 15;
  return v;
}

// A flicker level: terms (f(k t) + a) w / d, f a sine or a cosine.
struct cTerm {
  bool sine;
  float k, a, w, d;
};
// At t = 0 these add up to about 0.84. All peaks together would give about 1.24, which is why
// Level caps the sum.
constexpr cTerm kRadioTerms[] = {
    {true, 23, 1, 0.25f, 1.8f}, {true, 8, 1, 0.35f, 1.6f}, {true, 7, 1, 0.1f, 2.4f},
    {false, 1.9f, 1, 0.2f, 1.5f}, {false, 2, 1, 0.15f, 1.7f}};
constexpr cTerm kRedTerms[] = {{true, 21, 1, 0.2f, 1.54f},    {true, 18, 1, 0.15f, 1.2f},
                               {true, 7, 1, 0.15f, 2.1f},     {false, 1.3f, 1, 0.25f, 1.5f},
                               {false, 1.5f, 1, 0.05f, 1.7f}, {false, 1, 0.15f, 0.15f, 1.2f}};
// Starts at about 0.68 and peaks below 0.98, so the cap in Level does not touch it. It drives the
// lamp pictures and, through Glow, the first candle group.
constexpr cTerm kLampTerms[] = {{true, 25, 1, 0.15f, 2}, {true, 10, 1, 0.25f, 2}, {true, 5, 1, 0.2f, 2},
                                {false, 1.5f, 1, 0.3f, 2}, {false, 1, 1, 0.05f, 2}, {false, 1, 0.15f, 0.05f, 2}};
constexpr cTerm kGlow2Terms[] = {{true, 20, 1, 0.05f, 2}, {true, 10, 1, 0.1f, 2}, {true, 8, 1, 0.3f, 2},
                                 {false, 7, 1, 0.3f, 2}, {false, 5, 1, 0.2f, 2}};
constexpr cTerm kGlow3Terms[] = {{true, 17.5f, 1, 0.15f, 2}, {true, 7.5f, 1, 0.25f, 2}, {true, 5, 1, 0.2f, 2},
                                 {false, 1.25f, 1, 0.3f, 2}, {false, 1, 0.5f, 0.05f, 2}, {false, 1, 0.15f, 0.05f, 2}};
// The weakest set: its sum starts at about 0.32 and cannot pass 0.63, so Glow's lower bound often
// holds this group at 0.45.
constexpr cTerm kGlow4Terms[] = {{true, 20, 0.75f, 0.15f, 2}, {true, 12, 1, 0.25f, 2}, {true, 7, 0.75f, 0.2f, 2},
                                 {false, 1.5f, 0.5f, 0.05f, 2}, {false, 1.1f, 0.125f, 0.05f, 2}};

// Adds the terms for time t and caps the sum at 1, full opacity. It depends on t alone, so two
// lights with the same terms flicker in step.
float Level(std::span<const cTerm> terms, float t) {
  float sum = 0.0f;
  for (const cTerm& term : terms) sum += ((term.sine ? std::sin(term.k * t) : std::cos(term.k * t)) + term.a) * term.w / term.d;
  return std::min(sum, 1.0f);
}
// Narrows a level to the candles' range, so that a glow neither goes out nor flares: 0.32 becomes
// 0.45, 0.68 stays, 0.95 becomes 0.8.
float Glow(float level) { return std::clamp(level, 0.45f, 0.8f); }

}  // namespace

// The two steps are reached from kRules when a saved state is restored; the other rows answer
// events during play. Opening the close-up and taking the horse have no row, as kCloseUps and the
// pickup row name those events.
const cHandlerRow cScene46::kHandlers[] = {
    OnStep(STEP_TRAY_OPEN, &cScene46::TrayOpenLook),
    OnStep(STEP_HORSE_OFFERED, &cScene46::HorseOfferedLook),
    On(EV_SCENE_46_USE_ON_TRAY, &cScene46::HorseshoePlaced),
    On(EV_SCENE_46_TRAY_OPENED, &cScene46::TrayOpened),
    On(EV_RADIO_LIGHT_ON, &cScene46::RadioLightOn),
    On(EV_IDLE_TICK, &cScene46::Idle),
};

// The entrance gets only its host scene here; BuildMenus replaces it with the full set before
// creating its sparkles. The first hint's condition is a lambda, so the hunt is checked when a
// hint is wanted and not once at construction.
cScene46::cScene46()
    : cSceneCartridge(kValues, kHandlers),
      victim(*this, cVictimPictures{.frameWidth = 520, .frameHeight = 390}),
      entrance(cEntranceSparkleValues{.hostScene = LOCATION}) {
  // The curiosities until their hunt is passed, then the tray.
  hints.Add([this] { return !HuntPassed(); }, kRoom, kEntranceSpot, eHintKind::Free);
  for (const cHintRow& row : kHints) hints.Add(row, LOCATION);
}

// ---------------------------------------------------------------- Load

void cScene46::BuildMenus() {
  victim.Build();
  Build(kRoomBack);
  entrance = cEntranceSparkles(CryptEntrance());
  entrance.CreateEntranceSparkles(kRoom, kEntranceSpot);
  Build(kRoomFront);
  BuildCandles();
  Build(kRoomLights);
  Build(kTrayBack);
  BuildTrayOpening();
  Build(kTrayFront);
}

void cScene46::BuildCandles() {
  int id = 0;
  for (const cCandle& c : kCandles) {
    // Built inside the loop because the ids and sizes depend on the candle. The flame's size comes
    // from flameF0.png whichever frame plays first: a flame scale of 0.6 gives 0.42 of its width
    // and 0.30 of its height.
    const cBuildRow rows[] = {
        cInMenuRow{kRoom},
        cFlipbookRow{.id = CMP_FLAME_FIRST + id, .frames = c.frames, .duration = 0.5f, .at = CentreAt(c.at.x, c.at.y),
                     .size = {cSize::eFrom::Picture, {0.7f * c.flame, 0.5f * c.flame}, L"flameF0.png"},
                     .flags = kLinear},
        cPictureRow{.id = CMP_GLOW_FIRST + id, .picture = L"candleLight.jpg",
                    .at = CentreAt(c.at.x, c.at.y - kGlowBelow), .size = Scaled(c.glow), .flags = kAdditive | kLinear},
    };
    Build(rows);
    if (cAnimatedWindow* flame = Flipbook(kRoom, CMP_FLAME_FIRST + id)) {
      flame->SetLoop(true);
      flame->SetAlpha(0.8f);
    }
    // Counted even when the flame could not be fetched, so that later candles keep the ids
    // FlickerLights expects.
    ++id;
  }
}

// The opening plays every frame of its strip and the third once more,
// backwards, once; it waits hidden until the horseshoe is placed.
void cScene46::BuildTrayOpening() {
  Vec2 corner;
  VirtualToWorld(&corner, 384, 254);
  if (cAnimatedWindowUV2* opening = AddAtlasStrip(kTray, 0, CMP_TZ_OPENING, Tex(L"z_anim.png"), corner, 0.5f)) {
    // Since the strip plays in reverse, the frame added last is the first one seen.
    opening->AddFrame(2, 1);
    opening->SetLoop(false);
    opening->SetReverse(true);
    opening->SetVisible(false);
  }
}

// The ripples take hold of finished meshes, so this has to come after BuildMenus. Two belong to
// the room and the third to the tray's close-up.
void cScene46::AfterBuild() {
  ripples[0].Setup(Mesh(kRoom, CMP_WEB_A), kWebACentre, 2048.0f, 3.0f, 0.05f, 1.0f, 1);
  ripples[1].Setup(Mesh(kRoom, CMP_WEB_B), kWebBCentre, 2048.0f, 3.0f, 0.05f, 1.0f, 1);
  ripples[2].Setup(Mesh(kTray, CMP_TZ_WATER), kTrayWaterCentre, 2048.0f, 3.0f, 0.05f, 1.0f, 1);
}

// ---------------------------------------------------------------- Activate

int cScene46::IntroTrack() const { return victimShownNow ? SND_TRACK_PRELUDE_TO_DANGER : -1; }

// Keeps FlickerLights off the radio light until RadioLightOn sets the flag again in the new visit.
void cScene46::ResetVisitState() { radioOn = false; }

// The victim's first view (the radio line waits for it); the entrance
// glitters and opens while the curiosities are not passed.
void cScene46::ActivateScene() {
  // Must come before PlaySceneMood: IntroTrack reads this flag, which would otherwise still hold
  // the last visit's answer.
  victimShownNow = victim.ShowOnce();
  PlaySceneMood();
  // Once the hunt is passed the entrance stays as built, disabled and without glitter.
  if (HuntPassed()) return;
  entrance.StartEntranceSparkles(kRoom);
  Component(kRoom, CMP_ENTRANCE)->SetEnabled(true);
}

bool cScene46::HuntPassed() const {
  return ScenePassed(SCENE_65);
}

// Restores the opened tray without the strip. The drop spot is disabled because the horseshoe
// already lies there.
void cScene46::TrayOpenLook() {
  Component(kTray, CMP_TZ_TRAY_OPEN)->SetVisible(true);
  Component(kTray, CMP_TZ_DROP)->SetEnabled(false);
}

// Shared by the restored visit and the end of the opening, so both offer the horse in the same
// way. It was built hidden and disabled, and both must be lifted before it can be seen and taken.
void cScene46::HorseOfferedLook() {
  Component(kTray, ITEM_HORSE)->SetVisible(true)->SetEnabled(true);
  PostSparkleOf(kTray, CMP_HORSE_SPARKLE);
}

// ---------------------------------------------------------------- the tray

// The kit took the horseshoe and set its bit: the tray opens on the horse.
void cScene46::HorseshoePlaced() {
  Component(kTray, CMP_TZ_HORSESHOE)->SetVisible(true);
  cAnimatedWindowUV2* opening = GridFlipbook(kTray, CMP_TZ_OPENING);
  opening->SetVisible(true);
  opening->Restart();
  // Timed by the strip's own duration, so the still picture replaces it just as it ends.
  Post(EV_SCENE_46_TRAY_OPENED).After(opening->GetDuration());
}

void cScene46::TrayOpened() {
  // The horseshoe and the strip go in the same call that shows the open tray, so no gap or overlap
  // is seen.
  for (int id : {CMP_TZ_HORSESHOE, CMP_TZ_OPENING}) Component(kTray, id)->SetVisible(false);
  Component(kTray, CMP_TZ_TRAY_OPEN)->SetVisible(true);
  HorseOfferedLook();
}

void cScene46::RadioLightOn() {
  // The flag lets FlickerLights drive the alpha, and the call below makes the light visible; it
  // needs both.
  radioOn = true;
  Component(kRoom, CMP_RADIO_LIGHT)->SetVisible(true);
}

// Quiet while the radio speaks or the victim's view is up.
void cScene46::Idle() {
  cGUIManager* gui = Gui();
  // Without a GUI manager there is nothing to check, and the tick is answered as usual.
  if (gui && (gui->IsMenuShown(kSpeechBar) || gui->IsMenuShown(MENU_VICTIM_VIEW))) return;
  AnswerIdleTick();
}

// ---------------------------------------------------------------- Update

void cScene46::UpdateScene(float t) {
  for (cVFXMeshRipple& r : ripples) r.Update();
  FlickerLights(t);
}

void cScene46::FlickerLights(float t) {
  if (radioOn) Component(kRoom, CMP_RADIO_LIGHT)->SetAlpha(Level(kRadioTerms, t));
  Component(kRoom, CMP_RED_LIGHT)->SetAlpha(Level(kRedTerms, t));
  // Uses the radio's terms, so the orange light pulses in step with the radio light once that is
  // on.
  Component(kRoom, CMP_ORANGE_LIGHT)->SetAlpha(Level(kRadioTerms, t));
  const float lamp = Level(kLampTerms, t);
  // Covers every id from the first light to the candles' light, so the ids in between must stay
  // room components meant to share the lamp's level.
  for (int id = CMP_LIGHT_FIRST; id <= CMP_CANDLES_LIGHT; ++id) Component(kRoom, id)->SetAlpha(lamp);
  const float glows[4] = {Glow(lamp), Glow(Level(kGlow2Terms, t)), Glow(Level(kGlow3Terms, t)),
                          Glow(Level(kGlow4Terms, t))};
  // The fourth candle is in group 4, so CMP_GLOW_FIRST + 3 takes glows[3]. Group 1 follows the
  // lamp level, kept within the glow range.
  for (size_t k = 0; k < std::size(kCandles); ++k)
    Component(kRoom, CMP_GLOW_FIRST + int(k))->SetAlpha(glows[kCandles[k].group - 1]);
}

REGISTER_CARTRIDGE(cScene46, cScene46::CART_SCENE_46)
