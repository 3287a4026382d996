/*
 * Builds the rose garden room and its rose bed close-up from constant tables, and adds in code
 * only what needs timing. Planting the rose posts EV_SCENE_32_PLANT_ROSE; RosePlanted then starts
 * kPlanting, whose steps post the events that play the climb, release the fish and bring on the
 * radio line. BIT_ROSE_PLANTED and BIT_FISH_TAKEN, read through kRules, decide what a later visit
 * shows. The sway has two sources: the swings updated with the scene, and a timer whose ticks
 * reach Sway and which has to be stopped on unload.
 */
#include "game/scenes/floor3_fountain/cScene32.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene32;

namespace {

constexpr int kRoom = MENU_SCENE_32;
constexpr int kZoom = MENU_SCENE_32_ROSE_ZOOM;

constexpr int SND_AMBIENCE_32 = 105037;
constexpr int kFishSparkle = 1232;
// Shared by the climb strip, the patch, the fish pickup, its sparkle and its hint, so a change
// here moves them together.
constexpr Vec2 kFishCentre{0.0429f, -0.0188f};
constexpr Vec2 kRoseBed{0.0053f, -0.0053f};
// The middle of the planting slot's rectangle: halfway from -0.12 to 0.05 is -0.035, halfway from
// 0.25 to 0.03 is 0.14. The planted rose, the sparkle and the hint use it too.
constexpr Vec2 kPlantingSpot{-0.0353f, 0.1406f};

enum : int { STEP_FISH_SHOWN = 1 };

// A slow wave's rate per unit of its frequency (kEaseWave).
constexpr float kWaveRate = 2.66f;
// The ids follow from the Rows call in kRoomFront, which counts up from 14 over the four
// kLightPlaces; a lamp added there needs a target and a pulse row of its own.
constexpr cLightTarget kLamp0[] = {{14}}, kLamp1[] = {{15}}, kLamp2[] = {{16}}, kLamp3[] = {{17}};

constexpr cBuildRow kRoomRows[] = {
    cMenuRow{kRoom},
    cHotspotRow{.id = CMP_EXIT, .hit = {0.45f, 0.35f, 0.66f, -0.05f}, .click = EV_GOTO_SCENE_34,
                .hover = EV_CURSOR_NORTHEAST},
    cPictureRow{.id = 11, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 12, .picture = L"back1.jpg", .at = AtOrigin(512)},
};
constexpr cPlace kLightPlaces[] = {CentreAt(-0.55f, 0.30f), CentreAt(-0.25f, 0.33f), CentreAt(0.20f, 0.33f),
    CentreAt(0.55f, 0.30f)};
// The fish's climb: every frame of its atlas, then frame 10 again, played
// backwards; it shows frame 10 until it is played.
constexpr auto kRoomFront = JoinRows(
    cStripRow{.menu = kRoom, .id = CMP_FISH_ANIM, .picture = L"anim1.png", .at = CentreAt(kFishCentre),
              .duration = 1.5f, .hold = 10, .reverse = true, .waiting = true},
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_PATCH, .picture = L"overFish.jpg", .at = CentreAt(kFishCentre.x, kFishCentre.y),
                .flags = kHidden},
    cPickupRow{.item = ITEM_FISH, .picture = L"fish.png", .at = CentreAt(kFishCentre.x, kFishCentre.y),
               .flags = kHidden | kDisabled, .click = EV_SCENE_32_TAKE_FISH,
               .hit = {-0.02f, 0.03f, 0.11f, -0.07f}, .takenBit = BIT_FISH_TAKEN},
    cSparkleRow{.window = kFishSparkle, .target = ITEM_FISH, .at = kFishCentre, .postNow = false},
    Rows<L"light%d.jpg">(cPictureRow{.id = 14, .size = Scaled(2.0f), .flags = kAdditive | kLinear | kNoHit},
                         kLightPlaces),
    // Each lamp pulses between 0.25 and 0.75 at a rate of its own.
    cPulseRow{.lights = kLamp0, .rate = 0.5f * kWaveRate, .low = 0.25f, .range = 0.5f},
    cPulseRow{.lights = kLamp1, .rate = 1.0f * kWaveRate, .low = 0.25f, .range = 0.5f},
    cPulseRow{.lights = kLamp2, .rate = 0.3f * kWaveRate, .low = 0.25f, .range = 0.5f},
    cPulseRow{.lights = kLamp3, .rate = 0.6f * kWaveRate, .low = 0.25f, .range = 0.5f},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.60f, -0.25f),
                .flags = kHidden | kAdditive | kLinear | kNoHit},
    cPictureRow{.id = CMP_CAMOMILE, .picture = L"camomile0.png", .at = CentreAt(0.42f, -0.30f), .flags = kLinear | kNoHit},
    cPictureRow{.id = 20, .picture = L"camomile1.png", .at = CentreAt(0.48f, -0.30f), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_BRANCH_LEFT, .picture = L"branch0.png", .at = CentreAt(-0.54f, 0.45f), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_BRANCH_RIGHT, .picture = L"branch1.png", .at = CentreAt(0.36f, 0.45f), .flags = kLinear | kNoHit},
    cHotspotRow{.id = CMP_ROSE_BED, .hit = {-0.14f, 0.08f, 0.15f, -0.09f}, .click = EV_SCENE_32_OPEN_ROSE,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 1023, .target = CMP_ROSE_BED, .at = kRoseBed}
);
constexpr cBuildRow kZoomRows[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = 10, .picture = L"z_back.jpg", .at = OnPixel(512, 320), .textureRect = {0, 57, 512, 447}},
    cPictureRow{.id = CMP_ZOOM_ROSE, .picture = L"z_rose.png", .at = CentreAt(kPlantingSpot.x, kPlantingSpot.y),
                .flags = kHidden},
    cSlotRow{.id = CMP_ZOOM_SPOT, .hit = {-0.12f, 0.25f, 0.05f, 0.03f}, .click = EV_SCENE_32_PLANT_ROSE,
             .item = ITEM_STEEL_ROSE, .hint = L"hint0", .sound = SND_ROSE_PLANTED, .bit = BIT_ROSE_PLANTED},
    cSparkleRow{.window = 1012, .target = CMP_ZOOM_SPOT, .at = kPlantingSpot},
    cFrameRow{.width = 530, .height = 400},
};

// The rose planted: the bed and the spot take nothing more, the rose stands
// in the close-up; on a later visit the fish waits at the end of its climb.
constexpr cEffect kPlanted[] = {
    Disable(kRoom, CMP_ROSE_BED),
    Disable(kZoom, CMP_ZOOM_SPOT),
    Show(kZoom, CMP_ZOOM_ROSE),
    SceneStep(STEP_FISH_SHOWN).OnRestore(),
    Enable(kRoom, ITEM_FISH).OnRestore(),
    SparkleOf(kRoom, kFishSparkle).OnRestore(),
};
// The patch shares the climb strip's centre and comes after it in kRoomFront; no effect here hides
// the strip itself.
constexpr cEffect kFishTaken[] = {Show(kRoom, CMP_PATCH)};
constexpr cBitRule kRules[] = {
    {IsSet(BIT_ROSE_PLANTED), {}, kPlanted},
    {IsSet(BIT_FISH_TAKEN), {}, kFishTaken},
};

// After planting: the close-up closes, the fish climbs, then it can be taken
// and the radio speaks (once).
constexpr cStep kAfterPlanting[] = {
    {EV_CLOSE_CLOSEUP, 0.5f},
    {EV_SCENE_32_FISH_ANIM, 0.5f},
    {EV_SCENE_32_FISH_READY, 1.5f},
    {EV_SCENE_32_RADIO, 0.3f},
};
// Input stays open while the steps run; the fish cannot be taken too early because it is disabled
// until EV_SCENE_32_FISH_READY. The 1.5 before that event matches the duration set in FishClimbs,
// so change the two together.
constexpr cSequenceRow kPlanting{.steps = kAfterPlanting, .lockInput = false};
constexpr const cSequenceRow* kSequences[] = {&kPlanting};

// The line can start from the last step of kPlanting or on activation; needBit holds it back until
// the rose is planted, and playedBit stops a repeat.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_32_RADIO, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED, .needBit = BIT_ROSE_PLANTED,
     .onActivate = 0.5f},
};

constexpr cHintRow kHints[] = {
    {.notFound = ITEM_FISH, .bitSet = BIT_ROSE_PLANTED, .menu = kRoom, .spot = kFishCentre},
    {.found = ITEM_STEEL_ROSE, .notUsed = ITEM_STEEL_ROSE, .bitClear = BIT_ROSE_PLANTED, .menu = kRoom,
     .spot = kRoseBed, .free = true, .closeUp = kZoom, .inside = kPlantingSpot},
};

constexpr int kKeptOnUnload[] = {EV_SCENE_32_RADIO, MENU_SCENE_32_ROSE_ZOOM};

// Both ends belong to a range: the second one covers the single id 108931.
constexpr cIdRange kOwnIds[] = {{116526, 116533}, {108931, 108931}};

// Minigame 0 is the number that RosePlanted clears on the map.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_32_OPEN_ROSE, .menu = kZoom, .minigame = 0, .doneBits = {BIT_ROSE_PLANTED}},
};

constexpr cSceneValues kValues{
    .scene = 32,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_33,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_32,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 4,
    .folder = L"data/scene32/",
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {512, 512, 318, false, false, true, false, false, false},
    .rows = kRoomRows,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

struct cSwingLook {
  int id;
  Vec2 pivot;
  float low, high, speed;
  int envelope;
};
// Entry i drives swings[i], so the count must match that array. The pivot of id 20 lies below its
// picture's centre, -0.3586 against -0.30, so the flower swings about its foot.
constexpr cSwingLook kSwings[3] = {
    {20, {0.4819f, -0.3586f}, -0.025f, 0.015f, 2.2f, 10},
    {21, {-0.542f, 0.5781f}, -0.025f, 0.0f, 1.8f, 13},
    {22, {0.3586f, 0.5781f}, -0.015f, 0.01f, 1.3f, 10},
};

}  // namespace

const cHandlerRow cScene32::kHandlers[] = {
    On(EV_SCENE_32_PLANT_ROSE, &cScene32::RosePlanted),
    On(EV_SCENE_32_FISH_ANIM, &cScene32::FishClimbs),
    Reveal(EV_SCENE_32_FISH_READY, kRoom, ITEM_FISH, kFishSparkle),
    On(EV_SCENE_32_START_SWAY, &cScene32::StartSway),
    On(EV_SCENE_32_SWAY_TICK, &cScene32::Sway),
    OnStep(STEP_FISH_SHOWN, &cScene32::FishAtTop),
};

cScene32::cScene32() : cSceneCartridge(kValues, kHandlers) { hints.SetNothingLeftKind(eHintKind::Free); }

void cScene32::AfterBuild() {
  Build(kRoomFront);
  Build(kZoomRows);
}

void cScene32::ActivateScene() {
  for (size_t i = 0; i < swings.size(); ++i)
    swings[i].Start(Component(kRoom, kSwings[i].id), kSwings[i].pivot, kSwings[i].low, kSwings[i].high,
                    kSwings[i].speed, kSwings[i].envelope);
  // The -1 reaches the timer through StartSway, which passes on e.desc.
  Post(EV_SCENE_32_START_SWAY).Desc(-1);
}

void cScene32::UpdateScene(float /*t*/) {
  for (cVFXSwing& swing : swings) swing.Update();
}

void cScene32::UnloadScene() {
  // The timer posts on its own every frame; left running it would keep
  // broadcasting the tick to every later scene.
  swayTimer.Stop();
}

// ---------------------------------------------------------------- the rose and the fish

void cScene32::RosePlanted() {
  Record()->ClearMapMinigame(0);
  Start(kPlanting);
}

void cScene32::FishClimbs() {
  RestartSound(SND_FISH);
  auto* climb = static_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_FISH_ANIM));
  // FishAtTop uses the same window and leaves its duration at 0.0001, so the full length is set
  // again before the climb plays.
  climb->SetDuration(1.5f);
  climb->Restart();
}

// The climb shown at its end at once, silently.
void cScene32::FishAtTop() {
  // At 0.0001 s the restart runs out almost at once and leaves the fish at the end of its climb.
  // The pickup and its sparkle are enabled separately, by the effects in kPlanted.
  auto* climb = static_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_FISH_ANIM));
  climb->SetDuration(0.0001f);
  climb->Restart();
}

// ---------------------------------------------------------------- the sway

void cScene32::StartSway(const cEvent& e) {
  // The length of 100000 is repeated in the Ease calls of Sway; keep them equal.
  swayTimer.Start(100000.0f, 0.01f, EV_SCENE_32_SWAY_TICK, nullptr, e.desc, -1);
}

// Sways the pictures by shifting texture corners along one edge while the windows stay where they
// are. Corners 1 and 3 lie at v near 0, corners 0 and 2 at v = 1. The other edge is left alone, so
// the picture leans instead of sliding as a whole.
void cScene32::Sway() {
  const float progress = swayTimer.GetProgress();
  const float k = Ease(progress, kEaseWobble, 100000.0f);
  const float k2 = Ease(progress, kEaseWobbleSlow, 100000.0f);
  iGUIComponent* camomile = Component(kRoom, CMP_CAMOMILE);
  // At k = 0.5 corner 1 has u = 0.0225 and corner 3 has 1.0225: equal shifts keep the edge one
  // texture wide.
  camomile->SetTexCoord(1, Vec2(Lerp(0.01f, 0.035f, k), Lerp(0.0f, 0.005f, k)));
  camomile->SetTexCoord(3, Vec2(Lerp(1.01f, 1.035f, k), Lerp(0.0f, 0.005f, k)));
  iGUIComponent* branch = Component(kRoom, CMP_BRANCH_LEFT);
  branch->SetTexCoord(0, Vec2(Lerp(-0.025f, 0.0f, k), 1.0f));
  branch->SetTexCoord(2, Vec2(Lerp(0.975f, 1.0f, k), 1.0f));
  // The second branch mixes the two rates, as it always has.
  iGUIComponent* other = Component(kRoom, CMP_BRANCH_RIGHT);
  // With k2 = 0 and k = 1 the edge runs from -0.025 to 1.0, which is 1.025 wide, so this branch
  // also stretches a little.
  other->SetTexCoord(0, Vec2(Lerp(-0.025f, 0.0f, k2), 1.0f));
  other->SetTexCoord(2, Vec2(Lerp(0.975f, 1.0f, k), 1.0f));
}

REGISTER_CARTRIDGE(cScene32, cScene32::CART_SCENE_32)
