/*
 * Runs a lift cabin between floor 2 and floor 3, with its doors, floor lamps, shade, swinging lamp
 * and rain. A visit starts at one of the floors, picked from the previous scene or a saved bit.
 * Pulling the handle then starts a chain of posted events, many of them delayed, that ends in
 * RideArrived. Until that arrival atFloor3 still names the floor the cabin left, which is how the
 * direction is known. A descent may break off halfway and go on later through Stuck and
 * ResumeDescent. The delays depend on each other, so changing one duration means checking the
 * rest.
 */
#include "game/scenes/floor3_west/cScene9.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene9;

namespace {

constexpr int kCabin = MENU_SCENE_9;
constexpr int kFromFloor3 = 26;  // the scene before the lift when it stands at floor 3
constexpr int kResumed = 9;      // the scene before the lift when a saved game resumes in it

constexpr float kRide = 5.0f;        // seconds of a whole ride
// Positive on the way up and negated on the way down; a stopped descent asks for half of it, 1.25,
// in each of its two parts.
constexpr float kScroll = 2.5f;      // texture heights the shaft walls scroll in a whole ride
// StandAtFloor3 and Doors share this distance, so wings placed open at the start of a visit close
// exactly onto their loaded positions.
constexpr float kDoorTravel = 0.2f;  // how far a door wing slides
// Seconds a wing takes to slide. FDoors and RDoors also use it as the delay of the step that has
// to wait for the doors.
constexpr float kDoorTime = 3.0f;
// The lamp and its light both turn about this point, a little above the lamp, so that they swing
// as one.
constexpr Vec2 kLampPivot{-0.103f, 0.542f};
constexpr float kShakeInterval = 0.08f;
constexpr int kRainVolumeAtArrival = 50;

constexpr cRainLook kRain{.emitterId = CMP_RAIN, .dropsPerSecond = 150, .splashScale = 0.5f,
                          .firstSplashId = CMP_FIRST_SPLASH, .splashTime = 0.25f, .splashLife = 0.6f,
                          .dropAlpha = 0.25f, .splashAlpha = 0.25f};

// Shared by the pickup, its sparkle, its hint and the block below, so they move together. With
// these numbers the block runs from x -0.3607 to -0.2767 and from y -0.403 down to -0.487; y grows
// upwards.
constexpr Vec2 kKnob{-0.3187f, -0.445f};
constexpr Vec2 kHandle{0.4631f, 0.0812f};
// The knob lies in the interface's back zone: while it waits there, a click
// on it takes it instead of leaving.
constexpr Rect4f kKnobBlock{kKnob.x - 0.042f, kKnob.y + 0.042f, kKnob.x + 0.042f, kKnob.y - 0.042f};

// The floor beyond the doors, drawn in the shaft's layer; the rain follows it.
constexpr cBuildRow kShaftRows[] = {
    cMenuRow{kCabin, GROUP_SHAFT},
    cPictureRow{.id = CMP_BEHIND_DOORS, .picture = L"behindDoors.jpg", .at = At(-0.3849f, 0.3849f)},
};

constexpr const wchar_t* kHandleFrames[] = {L"handleF0.png", L"handleF1.png"};

constexpr cLightTarget kLamp[] = {{CMP_LAMP_LIGHT}};

// Each cInMenuRow switches the layer for the rows after it. The shakes move GROUP_CABIN alone, so
// the shaft walls and the exit spot, which are in GROUP_SHAFT, keep still while the cabin
// trembles.
constexpr cBuildRow kCabinRows[] = {
    cInMenuRow{kCabin, GROUP_SHAFT},
    cHotspotRow{.id = CMP_EXIT, .hit = {-0.1925f, 0.3368f, 0.1925f, -0.433f}, .click = EV_SCENE_9_EXIT_FORWARD,
                .hover = EV_CURSOR_NORTH},
    // The walls' texture wraps as it scrolls past the door gap.
    cPictureRow{.id = CMP_WALL_RIGHT, .picture = L"wall_80x_310y.jpg", .at = At(0.0722f, 0.2766f),
                .size = Pixels(80, 310), .flags = kWrap},
    cPictureRow{.id = CMP_WALL_LEFT, .picture = L"wall_80x_310y.jpg", .at = At(-0.1925f, 0.2766f),
                .size = Pixels(80, 310), .flags = kWrap},
    cInMenuRow{kCabin, GROUP_CABIN},
    cPictureRow{.id = CMP_DOOR_R_LEFT, .picture = L"door_r0.png", .at = At(-0.1925f, 0.3368f)},
    cPictureRow{.id = CMP_DOOR_R_RIGHT, .picture = L"door_r1.png", .at = At(0.0f, 0.3368f)},
    cPictureRow{.id = CMP_DOOR_F_LEFT, .picture = L"door_f0.png", .at = At(-0.1925f, 0.3368f)},
    cPictureRow{.id = CMP_DOOR_F_RIGHT, .picture = L"door_f1.png", .at = At(0.0f, 0.3368f)},
    cPictureRow{.id = CMP_CABIN_UPPER, .picture = L"back0.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_CABIN_LOWER, .picture = L"back1.png", .at = AtOrigin(512)},
    cPickupRow{.item = ITEM_RADIO_KNOB, .picture = L"radio_knob.png", .at = CentreAt(kKnob.x, kKnob.y)},
    cInMenuRow{kCabin, GROUP_SHAFT},
    cSparkleRow{.window = SPARKLE_RADIO_KNOB, .target = ITEM_RADIO_KNOB, .at = kKnob},
    cInMenuRow{kCabin, GROUP_CABIN},
    cPictureRow{.id = CMP_FLOOR2_LAMP, .picture = L"floorLight0.png", .at = CentreAt(-0.0631f, 0.4871f),
                .alpha = 0.0f},
    cPictureRow{.id = CMP_FLOOR3_LAMP, .picture = L"floorLight1.png", .at = CentreAt(0.0631f, 0.4871f),
                .alpha = 0.0f},
    cFlipbookRow{.id = CMP_HANDLE, .frames = kHandleFrames, .duration = 0.01f, .at = CentreAt(kHandle.x, kHandle.y),
                 .click = EV_SCENE_9_HANDLE_PULLED, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_HANDLE, .target = CMP_HANDLE, .at = kHandle, .period = 3.5f},
    cEmitterRow{.id = CMP_SPARKS, .picture = L"spark.png", .area = {0.04f, 0.03f}, .centre = {0.4631f, 0.1263f},
                .life = {0.2f, 0.2f}, .startSize = {0.015f, 0.015f}, .endSize = {0.005f, 0.005f},
                .speedMin = {-0.06f, -0.06f}, .speedMax = {0.06f, 0.06f}, .fade = {0.1f, 0.3f}, .rate = 3,
                .start = true},
    cPictureRow{.id = CMP_LAMP, .picture = L"lamp.png", .at = CentreAt(-0.1037f, 0.445f)},
    cPictureRow{.id = CMP_LAMP_LIGHT, .picture = L"light.png", .at = CentreAt(-0.1037f, 0.3518f),
                .size = Scaled(2.0f), .flags = kAdditive},
    cFlickerRow{.lights = kLamp},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"green_radio_light.png", .at = CentreAt(0.5533f, 0.2015f),
                .flags = kHidden},
    cPictureRow{.id = CMP_SHADE, .at = AtOrigin(), .size = Pixels(1024, 768), .flags = kNoHit, .alpha = 0.0f,
                .opacity = 0.85f, .colour = {0.0f, 0.0f, 0.0f}},
    // A burst at the handle's points when it is pulled.
    cEmitterRow{.id = CMP_HANDLE_SPARKS, .picture = L"spark.png", .life = {0.2f, 0.2f}, .startSize = {0.02f, 0.02f},
                .endSize = {0.005f, 0.005f}, .speedMin = {-0.06f, -0.06f}, .speedMax = {0.06f, 0.06f},
                .fade = {0.1f, 0.3f}, .burst = 3, .flags = kNormalBlend, .points = {L"emitter.txt", L"spark0"}},
};

// The knob's hint holds until the knob is found, the handle's until the first pull, when
// HandlePulled sets the bit for good.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_RADIO_KNOB, .menu = kCabin, .spot = kKnob},
    {.bitClear = BIT_HANDLE_PULLED, .menu = kCabin, .spot = kHandle},
};

constexpr int kKeptOnUnload[] = {EV_SCENE_9_RADIO_CALL, EV_SCENE_9_EXIT_FORWARD, EV_SCENE_9_JOLT_TICK};

// Both ends of a range belong to it, so a single id is written as a range with equal ends.
constexpr cIdRange kOwnIds[] = {{110186, 110202}, {119201, 119205}, {108167, 108167}, {108185, 108185}};

// There is no fixed back target, because it depends on the floor: StandAtFloor2 and
// ArrivedAtFloor2 set one, StandAtFloor3 and RideUp clear it.
constexpr cSceneValues kValues{
    .scene = 9,
    .mapPage = 2,
    .mainMenu = kCabin,
    .backTarget = -1,
    .ambience = SND_AMBIENCE_08_LIFT,
    .moodAt = eMoodAt::AfterHintMode,
    .leaveSound = 3,
    .folder = L"data/scene9/",
    .hasTexts = false,
    .mapQueryLine = 1,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .hints = kHints,
    .ownIds = kOwnIds,
};

// The ride's shaking of the cabin's layer, most at half time; the jolt of
// the stuck ride is short and hard.
constexpr cShake kRideShake{.layer = GROUP_CABIN, .interval = kShakeInterval, .offset = 0.001f, .scale = 0.0035f,
                            .tickEvent = EV_SCENE_9_SHAKE_TICK};
// Ten times the ride's offset and almost three times its scale, for half a second. It has its own
// tick event, which is also listed in kKeptOnUnload.
constexpr cShake kJolt{.layer = GROUP_CABIN, .duration = 0.5f, .interval = kShakeInterval, .offset = 0.01f,
                       .scale = 0.01f, .tickEvent = EV_SCENE_9_JOLT_TICK};

}  // namespace

// A rain stop is simply passed on to RainOff, but a rain start needs a handler of its own, since
// RainStart must also decide about the sound.
const cHandlerRow cScene9::kHandlers[] = {
    On(EV_SCENE_9_HANDLE_PULLED, &cScene9::HandlePulled),
    On(EV_SCENE_9_RADIO_LIGHT_ON, &cScene9::RadioLight),
    On(EV_SCENE_9_RADIO_LIGHT_OFF, &cScene9::RadioLightOff),
    On(EV_SCENE_9_START_RIDE, &cScene9::StartRide),
    On(EV_SCENE_9_RIDE_ARRIVED, &cScene9::RideArrived),
    On(EV_SCENE_9_F_DOORS, &cScene9::FDoors),
    On(EV_SCENE_9_R_DOORS, &cScene9::RDoors),
    On(EV_SCENE_9_FLOOR_LIGHTS, &cScene9::FloorLights),
    On(EV_SCENE_9_ENABLE_EXIT, &cScene9::EnableExit),
    On(EV_SCENE_9_HANDLE_UP, &cScene9::HandleUp),
    On(EV_SCENE_9_DESCEND, &cScene9::Descend),
    Reveal(EV_SCENE_9_HANDLE_READY, kCabin, CMP_HANDLE, SPARKLE_HANDLE),
    On(EV_SCENE_9_SHADE_HOLD, &cScene9::ShadeHold),
    On(EV_SCENE_9_SHADE_OUT, &cScene9::ShadeOut),
    On(EV_SCENE_9_SHADE_IN, &cScene9::ShadeIn),
    On(EV_SCENE_9_SWING_LAMP, &cScene9::SwingLamp),
    On(EV_SCENE_9_RESUME_DESCENT, &cScene9::ResumeDescent),
    On(EV_SCENE_9_STUCK, &cScene9::Stuck),
    On(EV_SCENE_9_RADIO_CALL, &cScene9::RadioCall),
    Relay(EV_SCENE_9_EXIT_FORWARD, EV_GOTO_SCENE_26),
    On(EV_SCENE_9_RAIN_ON, &cScene9::RainOn),
    On(EV_SCENE_9_RAIN_OFF, &cScene9::RainOff),
    On(EV_RAIN_START, &cScene9::RainStart),
    Relay(EV_RAIN_STOP, EV_SCENE_9_RAIN_OFF),
};

cScene9::cScene9() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load

// The rain falls outside, between the floor seen beyond the doors and the cabin.
void cScene9::BuildMenus() {
  // These rows come first because they open the menu that the rain and the cabin's rows are then
  // added to.
  Build(kShaftRows);
  SetupSceneRain(rain, kCabin, kRain, Path(L"rain.txt"));
  Build(kCabinRows);
}

void cScene9::AfterBuild() {
  // Both walls use the same picture, so the left one is mirrored to face the right one.
  if (cGUITransform* mirror = Component(kCabin, CMP_WALL_LEFT)->GetTransform()) mirror->FlipHorizontal();
  const int doors[] = {CMP_DOOR_R_LEFT, CMP_DOOR_R_RIGHT, CMP_DOOR_F_LEFT, CMP_DOOR_F_RIGHT};
  // The wings are shut as built. StandAtFloor3 reckons the open places from these values, in the
  // same order of ids, with the left wings at even indices.
  for (int i = 0; i < 4; ++i) doorsAtLoad[i] = *Component(kCabin, doors[i])->GetPosition();
}

// ---------------------------------------------------------------- Activate

// A game resumed in the lift enters it from itself; the cabin then stands
// where it stood when the game was closed, which its record keeps.
bool cScene9::EnteredFromFloor3() const {
  // Without a profile, or without a record for a resumed game, the cabin counts as standing at
  // floor 2. The bit changes only on arrival during a ride, so a game closed on the way resumes at
  // the floor the cabin had left.
  cPlayerProfile* profile = Profile();
  if (!profile) return false;
  if (profile->prevLastScene == kResumed) {
    const cSceneState* record = profile->GetSceneState(9);
    return record && TestBit(record->bits, BIT_AT_FLOOR3);
  }
  return profile->prevLastScene == kFromFloor3;
}

// Unused places in the list of six are filled with -1.
std::array<int, 6> cScene9::MoodTracks() const {
  if (EnteredFromFloor3()) return {105052, 105053, 105056, -1, -1, -1};
  return {105051, 105052, 105053, 105054, -1, -1};
}

void cScene9::ResetVisitState() {
  rainSoundSuppressed = false;
  radioLightOn = false;
  lampJitter = false;
  // The first limit for y is above the range UpdateJitter draws from later, so the first creep on
  // that axis is the longest.
  jitterLimit = {0.0005f, 0.002f};
  jitterOffset = {0.0f, 0.0f};
}

void cScene9::ActivateScene() {
  // Rain is asked for at either floor, because a ride up ends with the doors opening onto it; at
  // floor 2 only its sound is stopped.
  RequestRain(kRainVolumeAtArrival);
  if (EnteredFromFloor3())
    StandAtFloor3();
  else
    StandAtFloor2();
}

void cScene9::StandAtFloor3() {
  atFloor3 = true;
  SetOwnBit(BIT_AT_FLOOR3);
  Component(kCabin, CMP_EXIT)->SetEnabled(true);
  Post(EV_CLEAR_BACK_TARGET);
  Component(kCabin, CMP_FLOOR3_LAMP)->SetAlpha(1.0f);
  const int doors[] = {CMP_DOOR_R_LEFT, CMP_DOOR_R_RIGHT, CMP_DOOR_F_LEFT, CMP_DOOR_F_RIGHT};
  for (int i = 0; i < 4; ++i) {
    // Even indices are left wings and go to the left by 0.2, odd ones to the right. Starting from
    // the loaded positions keeps the result the same however often this runs.
    const float side = i % 2 == 0 ? -kDoorTravel : kDoorTravel;
    Component(kCabin, doors[i])->SetPosition(Vec2(doorsAtLoad[i].x + side, doorsAtLoad[i].y));
  }
}

void cScene9::StandAtFloor2() {
  atFloor3 = false;
  SetOwnBit(BIT_AT_FLOOR3, false);
  Post(EV_STOP_RAIN_SOUND);
  Post(EV_SET_BACK_TARGET).Desc(EV_GOTO_SCENE_7);
  // The event carries a pointer, which stays valid until it is handled because the rectangle is a
  // constant with static storage. The cast only fits the parameter's type; a receiver must not
  // write through it.
  if (!Found(ITEM_RADIO_KNOB)) Post(EV_BLOCK_BACK_ZONE).Data(const_cast<Rect4f*>(&kKnobBlock));
  Component(kCabin, CMP_EXIT)->SetEnabled(false);
  Component(kCabin, CMP_FLOOR2_LAMP)->SetAlpha(1.0f);
  cAnimatedWindow* handle = Flipbook(kCabin, CMP_HANDLE);
  // The handle runs through its frames almost at once here, and a frame later HandleUp restores
  // the normal duration and leaves it at its end, set to play backwards for the next pull.
  handle->SetDuration(0.0001f);
  handle->Restart();
  Post(EV_SCENE_9_HANDLE_UP).AfterFrames(1);
}

// ---------------------------------------------------------------- Update

void cScene9::UpdateScene(float t) {
  rain.Update();
  if (lampJitter) UpdateJitter();
  if (radioLightOn) Component(kCabin, CMP_RADIO_LIGHT)->SetAlpha(RadioFlicker(t));
}

// The swinging lamp trembles: its offset creeps on, and on reaching a
// limit on an axis stays there while that axis takes a new limit.
void cScene9::UpdateJitter() {
  // With the starting limit of 0.0005, x gets there in about five updates. If the new limit is
  // lower than the offset, the next update pulls the offset down to it, and these small drops are
  // what make the lamp tremble. The steps are per update, not per second.
  jitterOffset.x += 0.0001f;
  jitterOffset.y += 0.0002f;
  if (jitterOffset.x > jitterLimit.x) {
    jitterOffset.x = jitterLimit.x;
    jitterLimit.x = RandomFloat(0.0005f, 0.001f);
  }
  if (jitterOffset.y > jitterLimit.y) {
    jitterOffset.y = jitterLimit.y;
    jitterLimit.y = RandomFloat(0.0005f, 0.001f);
  }
  Component(kCabin, CMP_LAMP)->SetOffset(jitterOffset, false);
  Component(kCabin, CMP_LAMP_LIGHT)->SetOffset(jitterOffset, false);
}

// ---------------------------------------------------------------- events

void cScene9::RadioLight() {
  // While this flag is set, UpdateScene gives the light a new flickering alpha on each update.
  radioLightOn = true;
  Component(kCabin, CMP_RADIO_LIGHT)->SetVisible(true);
}

void cScene9::RadioLightOff() {
  radioLightOn = false;
  Component(kCabin, CMP_RADIO_LIGHT)->SetVisible(false);
}

void cScene9::HandlePulled() {
  SetOwnBit(BIT_HANDLE_PULLED);
  cAnimatedWindow* handle = Flipbook(kCabin, CMP_HANDLE);
  // Disabled at once so that a second click can't start another ride on top of this one. It comes
  // back when the rear doors have opened at floor 3, or on arrival at floor 2.
  handle->SetEnabled(false);
  handle->Restart();
  Emitter(kCabin, CMP_HANDLE_SPARKS)->Simulate();
  Post(EV_SCENE_9_START_RIDE);
  RestartSound(SND_HANDLE);
}

// ---------------------------------------------------------------- the ride

bool cScene9::StopsHalfway() {
  // RideDown asks this to choose the sound and Descend asks again 4.5 s later to choose the
  // motion, so the two answers must agree. BIT_STUCK_DONE is therefore set only on arrival; a
  // stopped descent that never reaches floor 2 will stop again next time.
  return Bit(shared::kLadderRoomVisited) && !Bit(BIT_STUCK_DONE);
}

void cScene9::StartRide() {
  if (atFloor3)
    RideDown();
  else
    RideUp();
}

void cScene9::RideDown() {
  Component(kCabin, CMP_EXIT)->SetEnabled(false);
  // The rear doors close from 0.5 to 3.5 s and the front ones from 1.5 to 4.5 s; the end of the
  // front pair starts Descend.
  Post(EV_SCENE_9_F_DOORS).Desc(1).After(1.5f);
  Post(EV_SCENE_9_R_DOORS).Desc(1).After(0.5f);
  // A stop queued earlier could cut the rain off too soon, so it gives way to this one, which
  // comes while the doors are closing.
  Events().CancelQueued(EV_STOP_RAIN_SOUND);
  Post(EV_STOP_RAIN_SOUND).Desc(0).After(3.0f);
  RestartSound(StopsHalfway() ? SND_RIDE_DOWN_STOPPING : SND_RIDE_DOWN);
}

void cScene9::RideUp() {
  // Without a back target the player can't step back out while the cabin is moving.
  Post(EV_CLEAR_BACK_TARGET);
  ScrollWalls(kScroll, kRide, kEaseCubicInOut, EV_SCENE_9_RIDE_ARRIVED);
  Post(EV_SCENE_9_SHADE_IN);
  Post(EV_SCENE_9_SWING_LAMP);
  // The floor lamps change over at half time, 2.5 s into the ride.
  Post(EV_SCENE_9_FLOOR_LIGHTS).Desc(2).After(kRide / 2.0f);
  RestartSound(SND_RIDE_UP);
}

// Both walls scroll; the right one's end is the ride's.
void cScene9::ScrollWalls(float by, float seconds, int ease, int endEvent) {
  // Only one wall carries the end event, since both finish together and RideArrived must run once
  // per ride.
  if (cGUITransform* right = Component(kCabin, CMP_WALL_RIGHT)->GetTransform())
    right->ScrollTexCoords(Vec2(0.0f, by), seconds, endEvent, ease);
  if (cGUITransform* left = Component(kCabin, CMP_WALL_LEFT)->GetTransform())
    left->ScrollTexCoords(Vec2(0.0f, by), seconds, -1, ease);
}

void cScene9::Descend() {
  // Stays set until the next visit resets it, as the cabin leaves the rain behind and arrival at
  // floor 2 leaves the scene.
  rainSoundSuppressed = true;
  Post(EV_SCENE_9_SHADE_IN);
  if (!StopsHalfway()) {
    ScrollWalls(-kScroll, kRide, kEaseCubicInOut, EV_SCENE_9_RIDE_ARRIVED);
    Post(EV_SCENE_9_FLOOR_LIGHTS).Desc(1).After(kRide / 2.0f);
    Post(EV_SCENE_9_SWING_LAMP).Desc(1);
    return;
  }
  // Half the distance in half the time, and no end event: this part must not count as an arrival,
  // which is left to the scroll in ResumeDescent.
  ScrollWalls(-kScroll / 2.0f, kRide / 2.0f, kEaseCubicInOut, -1);
  Post(EV_SCENE_9_SWING_LAMP).Desc(0);
  Post(EV_SCENE_9_STUCK).After(2.0f);
}

// Halfway down the cabin jolts to a stop; the radio calls, and after a
// while it moves on.
void cScene9::Stuck() {
  // A small jerk of the walls, 2.5 / 30 or about 0.083 of a texture height.
  ScrollWalls(kScroll / 30.0f, 0.5f, kEaseGentleThereAndBack, -1);
  Post(EV_SCENE_9_SWING_LAMP).Desc(2);
  Post(EV_SCENE_9_RADIO_CALL).After(3.0f);
  PostRemarks({RandomInt(51, 53), 57, 64});
  Post(EV_SCENE_9_RESUME_DESCENT).After(15.0f);
}

void cScene9::RadioCall() { PostRadioLine(RADIO_LINE_STUCK, CMP_RADIO_LIGHT, kCabin); }

void cScene9::ResumeDescent() {
  SetOwnBitWithSound(BIT_RESUMED, SND_MOVING_ON);
  ScrollWalls(-kScroll / 2.0f, kRide / 2.0f, kEaseCubicInOut, EV_SCENE_9_RIDE_ARRIVED);
  Post(EV_SCENE_9_SWING_LAMP).Desc(0);
  // A quarter of the ride's time, 1.25 s, is the middle of this remaining 2.5 s half.
  Post(EV_SCENE_9_FLOOR_LIGHTS).Desc(1).After(kRide / 4.0f);
}

void cScene9::RideArrived() {
  for (int id : {CMP_LAMP, CMP_LAMP_LIGHT}) {
    iGUIComponent* lamp = Component(kCabin, id);
    // The swing and the tremble are separate, so both are undone: the rotation is stopped and the
    // offset set to zero. lampJitter has to be cleared too, or the next update would move the lamp
    // off again.
    if (cGUITransform* swing = lamp->GetTransform()) swing->StopAll();
    lamp->SetOffset(Vec2(0.0f, 0.0f), false);
  }
  lampJitter = false;
  if (atFloor3)
    ArrivedAtFloor2();
  else
    ArrivedAtFloor3();
}

// Down at floor 2 the game goes straight back to location 7.
void cScene9::ArrivedAtFloor2() {
  atFloor3 = false;
  SetOwnBit(BIT_AT_FLOOR3, false);
  Flipbook(kCabin, CMP_HANDLE)->SetReverse(true);
  PostSparkleOf(kCabin, SPARKLE_HANDLE);
  Post(EV_SET_BACK_TARGET).Desc(EV_GOTO_SCENE_7);
  Post(EV_GO_BACK);
  Component(kCabin, CMP_HANDLE)->SetEnabled(true);
  // BIT_RESUMED shows that the cabin has moved on from a stop, so from now on StopsHalfway is
  // false and descents run through.
  if (Bit(BIT_RESUMED)) SetOwnBit(BIT_STUCK_DONE);
}

void cScene9::ArrivedAtFloor3() {
  atFloor3 = true;
  SetOwnBit(BIT_AT_FLOOR3);
  Flipbook(kCabin, CMP_HANDLE)->SetReverse(false);
  // The front doors open from 0.5 to 3.5 s and the rear ones from 1.5 to 4.5 s. The exit already
  // works at 2.25 s, with the doors partly open, while the handle waits for the rear pair to
  // finish.
  Post(EV_SCENE_9_F_DOORS).Desc(0).After(0.5f);
  Post(EV_SCENE_9_R_DOORS).Desc(0).After(1.5f);
  Post(EV_SCENE_9_ENABLE_EXIT).After(2.25f);
  // A queued rain stop means that a shower is still under way, so its sound is brought back as the
  // doors open.
  if (Events().IsQueued(EV_RAIN_STOP))  // it rains
    Post(EV_PLAY_RAIN_SOUND).Desc(kRainVolumeAtArrival).After(2.0f);
}

// ---------------------------------------------------------------- doors, lights and handle

// A pair of wings slides shut or open over 3 s; `pair` 0 is the rear
// (door_r), 1 the front (door_f).
void cScene9::Doors(int pair, int close) {
  const int left = pair == 0 ? CMP_DOOR_R_LEFT : CMP_DOOR_F_LEFT;
  // Relies on the id of each right wing following directly after that of its left wing.
  for (int wing : {left, left + 1}) {
    iGUIComponent* door = Component(kCabin, wing);
    // The move starts from where the wing is now, so closing and opening must alternate. To close,
    // the left wing's outward -0.2 becomes +0.2 and the right wing's +0.2 becomes -0.2; two
    // closings in a row would push the wings past each other.
    const Vec2 from = *door->GetPosition();
    const float outward = wing == left ? -kDoorTravel : kDoorTravel;
    const float by = close == 1 ? -outward : outward;
    if (cGUITransform* move = door->GetTransform())
      move->MoveTo(from, Vec2(from.x + by, from.y), kDoorTime, -1, kEaseCubicInOut);
  }
}

void cScene9::FDoors(const cEvent& e) {
  Doors(1, e.desc);
  // The descent may begin only when the front doors, the later pair to close, are shut.
  if (e.desc == 1) Post(EV_SCENE_9_DESCEND).After(kDoorTime);
}

void cScene9::RDoors(const cEvent& e) {
  Doors(0, e.desc);
  // At floor 3 the handle is shown as ready only once the rear doors stand open, so a new ride
  // can't begin while they are still sliding.
  if (e.desc != 1) Post(EV_SCENE_9_HANDLE_READY).After(kDoorTime);
}

void cScene9::FloorLights(const cEvent& e) {
  // 1 stands for floor 2 and any other value for floor 3; RideUp sends 2.
  const bool floor2 = e.desc == 1;
  Component(kCabin, CMP_FLOOR3_LAMP)->SetAlpha(floor2 ? 0.0f : 1.0f);
  Component(kCabin, CMP_FLOOR2_LAMP)->SetAlpha(floor2 ? 1.0f : 0.0f);
}

void cScene9::EnableExit() { Component(kCabin, CMP_EXIT)->SetEnabled(true); }

void cScene9::HandleUp() {
  cAnimatedWindow* handle = Flipbook(kCabin, CMP_HANDLE);
  handle->SetDuration(0.01f);
  handle->SetProgress(1.0f);
  handle->SetReverse(true);
}

// ---------------------------------------------------------------- shade, lamp and shake

void cScene9::ShadeIn() {
  iGUIComponent* shade = Component(kCabin, CMP_SHADE);
  shade->SetAlpha(0.0f);
  // The shade takes three steps: up to 0.5 in 0.5 s, on to 0.85 in 2 s, and back to nothing in 2
  // s. That makes 4.5 s, so it has cleared before a whole ride of 5 s ends.
  if (cGUITransform* fade = shade->GetTransform()) fade->Fade(0.0f, 0.5f, 0.5f, -1, 0);
  Post(EV_SCENE_9_SHADE_HOLD).After(0.5f);
}

void cScene9::ShadeHold() {
  // Despite the name the shade goes on darkening here, and the end of this fade triggers ShadeOut.
  if (cGUITransform* fade = Component(kCabin, CMP_SHADE)->GetTransform())
    fade->Fade(0.5f, 0.85f, 2.0f, EV_SCENE_9_SHADE_OUT, kEaseCubicInOut);
}

void cScene9::ShadeOut() {
  iGUIComponent* shade = Component(kCabin, CMP_SHADE);
  if (cGUITransform* fade = shade->GetTransform()) fade->Fade(shade->GetAlpha(), 0.0f, 2.0f, -1, 0);
}

// Kind 0: the first or last half of a stopped ride; 2: the jolt; any other
// a whole ride.
void cScene9::SwingLamp(const cEvent& e) {
  const int kind = e.desc;
  // Gives 2.5 s for kind 0, 0.5 s for the jolt and 5 s for the rest. RideUp posts the event
  // without a kind of its own, while a whole descent sends 1.
  const float duration = kind == 0 ? kRide / 2.0f : (kind == 2 ? 0.5f : kRide);
  for (int id : {CMP_LAMP, CMP_LAMP_LIGHT})
    if (cGUITransform* swing = Component(kCabin, id)->GetTransform())
      swing->RotateAbout(kLampPivot, 0.015f, -0.015f, duration, -1, kEaseWobble7);
  // Stays on after the swing itself has ended, so the lamp also trembles while the cabin is stuck;
  // RideArrived turns it off.
  lampJitter = true;
  if (kind == 2) {
    Screen().Shake(kJolt);
    return;
  }
  // The shared constant has no duration, so a copy is given the one that belongs to this part of
  // the ride.
  cShake ride = kRideShake;
  ride.duration = duration;
  Screen().Shake(ride);
}

// ---------------------------------------------------------------- rain

// While the cabin rides down, a rain start does not bring the sound back.
void cScene9::RainStart(const cEvent& e) {
  const int desc = e.desc;
  Post(EV_SCENE_9_RAIN_ON);
  // A sound start may already be waiting, such as the one ArrivedAtFloor3 posts 2 s ahead. It is
  // dropped so that the volume of this rain start is the one that counts.
  Events().CancelQueued(EV_PLAY_RAIN_SOUND);
  if (!rainSoundSuppressed) Post(EV_PLAY_RAIN_SOUND).Desc(desc);
}

void cScene9::RainOn() { rain.Start(); }

void cScene9::RainOff() { rain.Stop(); }

REGISTER_CARTRIDGE(cScene9, cScene9::CART_SCENE_9)
