/*
 * Builds and runs location 82: constant tables describe the room, the door's close-up, the rules
 * and the hints, and the class adds what a table cannot express. BuildMenus turns the tables into
 * menus, AfterBuild decides whether the entrance glows, and ActivateScene starts the chains of
 * events that keep the lights moving by running themselves again. Progress is kept in bits: a
 * click sets a bit, and kRules turns it into component changes, live or when a later visit
 * restores the room. The door needs two clicks on one hot spot, the first to place the wheel and
 * the second to turn it.
 */
#include "game/scenes/bonus_first/cScene82.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene82;

namespace {

constexpr int kRoom = MENU_SCENE_82;
constexpr int kDoorZoom = MENU_SCENE_82_DOOR_ZOOM;

// Steps link a rule to a method: kWheelIn and kPincersDown raise them through SceneStep, and the
// OnStep rows in kHandlers pick the method that answers.
enum eStep : int { kStepWheelPlaced = 1, kStepDoorOpen, kStepPincersDown };

// The clouds drift by 510 texture widths over 100000 s; the light curve's
// twenty steps take one width's time.
constexpr float kCloudPeriod = 100000.0f / 510.0f;
// Percentages, not alphas: TableValue squeezes 0 to 100 into 0.5 to 1.0, so the entry 0 still
// leaves the lights at half strength.
constexpr int kLightCurve[20] = {50, 95, 100, 100, 100, 90, 86, 70, 20, 30, 45, 55, 75, 80, 30, 0, 5, 8, 10, 20};
constexpr int kBulbs = 5;
constexpr Vec2 kEntranceAt{0.0624f, -0.1015f};
constexpr Vec2 kEntranceHint{0.0639f, -0.0504f};
constexpr Vec2 kDoorHint{-0.6052f, -0.0368f};
constexpr Vec2 kPincersHint{0.2774f, -0.3691f};
constexpr Vec2 kMechanismHint{0.0263f, 0.0699f};
// Rectangles run left, top, right, bottom with y growing upwards. This one serves both the door's
// close-up and the exit to 86, which lie on the same spot; kDoorOpen disables the first and
// enables the second, so the two never compete for a click.
constexpr Rect4f kDoorHit{-0.6818f, 0.1f, -0.5601f, -0.1661f};
constexpr Rect4f kPincersBlock{0.1737f, -0.1496f, 0.3872f, -0.4312f};
constexpr float kYellowFadeIn = 1.2f;

// One place for each bulb, and kBulbs has to match the count: ActivateScene addresses the bulbs as
// CMP_BULB_1 + 0 to CMP_BULB_1 + 4, so their ids must also stay consecutive.
constexpr cPlace kBulbPlaces[] = {OnPixel(250, 210), OnPixel(390, 200), OnPixel(530, 195), OnPixel(670, 200),
    OnPixel(810, 210)};

constexpr auto kRoomA = JoinRows(
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_SKY, .picture = L"sky.jpg", .at = AtOrigin()},
    cPictureRow{.id = 101, .picture = L"moon.png", .at = OnPixel(820, 90)},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.png", .at = AtOrigin(), .flags = kWrap | kLinear},
    cPictureRow{.id = 103, .picture = L"tree_1.png", .at = AtPixel(0, 60)},
    cPictureRow{.id = 104, .picture = L"tree_2.png", .at = AtPixel(760, 40)},
    cPictureRow{.id = 105, .picture = L"tree_3.png", .at = AtPixel(880, 120)},
    cPictureRow{.id = 106, .picture = L"bg.png", .at = AtOrigin(256)},
    cPictureRow{.id = 139, .picture = L"red_scene.png", .at = AtPixel(0, 160)},
    cPictureRow{.id = CMP_RED_VALVE, .picture = L"red_valve.png", .at = CentreAt(-0.6112f, -0.0113f), .flags = kHidden},
    cPictureRow{.id = CMP_RED_DOOR_AJAR, .picture = L"red_door_ajar.png", .at = CentreAt(-0.621f, -0.033f),
                .flags = kHidden},
    cPictureRow{.id = CMP_YELLOW_SCENE, .picture = L"yellow_scene.png", .at = AtPixel(0, 160), .alpha = 0.0f},
    cPictureRow{.id = CMP_YELLOW_VALVE, .picture = L"yellow_valve.png", .at = CentreAt(-0.6112f, -0.0113f),
                .flags = kHidden, .alpha = 0.0f},
    cPictureRow{.id = CMP_YELLOW_DOOR_AJAR, .picture = L"yellow_door_ajar.png", .at = CentreAt(-0.621f, -0.033f),
                .flags = kHidden, .alpha = 0.0f},
    cPictureRow{.id = 113, .picture = L"carousel_top.png", .at = OnPixel(540, 120)},
    cPictureRow{.id = CMP_ROOF_GLOW, .picture = L"carousel_glow.png", .at = OnPixel(540, 130), .flags = kNoHit},
    cPictureRow{.id = CMP_RAIN_GLOW_2, .picture = L"rain_glow_2.png", .at = OnPixel(300, 300), .flags = kNoHit},
    cPictureRow{.id = CMP_RAIN_GLOW_1, .picture = L"rain_glow_1.png", .at = OnPixel(740, 300), .flags = kNoHit},
    cPictureRow{.id = CMP_LAMP_LIGHT, .picture = L"lamp_light.png", .at = OnPixel(930, 300), .flags = kNoHit},
    cPictureRow{.id = 119, .picture = L"garland_spine.png", .at = AtPixel(0, 180), .flags = kNoHit},
    cPickupRow{.item = ITEM_PINCERS, .picture = L"pincers_scene.png", .at = CentreAt(0.2751f, -0.3648f),
               .click = EV_SCENE_82_PINCERS_CLICKED, .hit = {0.2037f, -0.3255f, 0.3466f, -0.4042f},
               .takenBit = BIT_PINCERS_TAKEN},
    cSparkleRow{.window = SPARKLE_PINCERS, .target = ITEM_PINCERS, .at = {0.2954f, -0.3616f}},
    Rows<L"light_bulb_%d.png", 1>(cPictureRow{.id = CMP_BULB_1, .flags = kNoHit}, kBulbPlaces),
    cPictureRow{.id = 133, .picture = L"radio.png", .at = OnPixel(960, 640)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_light.png", .at = OnPixel(960, 630),
                .flags = kHidden | kAdditive}
);
constexpr cLightTarget kLamp[] = {{CMP_LAMP_LIGHT}};
// The second half of the room, kept apart from kRoomA so that the rain can be set up between them.
// Both exits start disabled: the one to 86 waits for kDoorOpen, the one to 95 for AfterBuild.
constexpr cBuildRow kRoomB[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = 118, .picture = L"vignette.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kNoHit},
    cHotspotRow{.id = CMP_DOOR, .hit = kDoorHit, .click = EV_SCENE_82_DOOR_CLICKED, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_DOOR, .target = CMP_DOOR, .at = {-0.6112f, -0.0113f}},
    cHotspotRow{.id = CMP_EXIT_86, .hit = kDoorHit, .click = EV_GOTO_SCENE_86, .hover = EV_CURSOR_NORTHWEST,
                .flags = kDisabled},
    cHotspotRow{.id = CMP_ENTRANCE_95, .hit = {-0.1f, 0.0985f, 0.2458f, -0.2774f}, .click = EV_GOTO_SCENE_95,
                .hover = EV_CURSOR_ZOOM, .flags = kDisabled},
    cScrollRow{.id = CMP_CLOUDS, .by = {510.0f, 0.0f}},
    cFlickerRow{.lights = kLamp, .lamp = {.base = 0.5f, .lastTerm = 1.0f, .extra = 0.3f}, .clock = eClock::Run,
                .every = 0.04f},
};

// The mechanism's slot takes the pinion wheel and sets BIT_WHEEL_PLACED. It has keepEnabled
// because the same hot spot must still take the click that turns the wheel; WheelPlaced gives it
// the new click event.
constexpr cBuildRow kDoorRows[] = {
    cMenuRow{kDoorZoom},
    cPictureRow{.id = 126, .picture = L"door_bg.jpg", .at = OnPixel(512, 330), .textureRect = {171, 0, 853, 512}},
    cPictureRow{.id = CMP_DOOR_RACK, .picture = L"door_rack.png", .at = CentreAt(-0.05f, 0.07f), .flags = kLinear},
    cPictureRow{.id = CMP_DOOR_PINION_WHEEL, .picture = L"door_pinion_wheel.png", .at = CentreAt(0.0263f, 0.0699f),
                .flags = kHidden | kLinear},
    cPictureRow{.id = 127, .picture = L"door_mask.png", .at = OnPixel(512, 330), .flags = kNoHit},
    cPictureRow{.id = 130, .picture = L"door_vignette.png", .at = OnPixel(512, 330), .flags = kNoHit},
    cSlotRow{.id = CMP_MECHANISM, .hit = {-0.2924f, 0.1737f, 0.3255f, -0.0158f}, .click = EV_SCENE_82_MECHANISM_CLICKED,
             .item = ITEM_PINION_WHEEL, .hint = L"need_pinion_wheel", .sound = SND_WHEEL_PLACED,
             .bit = BIT_WHEEL_PLACED, .use = eItemUse::Used, .hintOnWrongItem = true, .keepEnabled = true},
    cSparkleRow{.window = SPARKLE_MECHANISM, .target = CMP_MECHANISM, .at = kMechanismHint},
    cFrameRow{.width = 711, .height = 532, .look = &kCornerFrame},
};

// None of these is marked OnRestore, so they serve the moment the wheel goes in as well as a later
// visit. A player who leaves between placing and turning the wheel finds it in place and ready to
// turn.
constexpr cEffect kWheelIn[] = {Show(kRoom, CMP_RED_VALVE), Show(kRoom, CMP_YELLOW_VALVE),
                                Show(kDoorZoom, CMP_DOOR_PINION_WHEEL), SceneStep(kStepWheelPlaced)};
// The ajar doors are shown here just for a restored visit. In the visit that opens the door,
// DoorOpen shows them 2.1 s after the click, once the close-up is on its way out; showing them
// here at once would run ahead of the animation.
constexpr cEffect kDoorOpen[] = {Disable(kRoom, CMP_DOOR),          Disable(kDoorZoom, CMP_MECHANISM),
                                 Enable(kRoom, CMP_EXIT_86),         Hide(kRoom, CMP_RED_VALVE),
                                 Hide(kRoom, CMP_YELLOW_VALVE),      Show(kRoom, CMP_RED_DOOR_AJAR).OnRestore(),
                                 Show(kRoom, CMP_YELLOW_DOOR_AJAR).OnRestore()};
constexpr cEffect kPincersDown[] = {SceneStep(kStepPincersDown).OnRestore()};
// The door's rule stands after the wheel's on purpose. With both bits set, kWheelIn shows the two
// valves and kDoorOpen hides them again; the other way round they would end up drawn over the open
// door.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_WHEEL_PLACED), {}, kWheelIn},
    {IsSet(BIT_DOOR_OPEN), {}, kDoorOpen},
    {IsClear(BIT_PINCERS_TAKEN), {}, kPincersDown},
};

// The door and mechanism hints last until BIT_DOOR_OPEN, not BIT_WHEEL_PLACED, so they still lead
// the player to the second click that turns the wheel.
constexpr cHintRow kHints[] = {
    {.found = ITEM_PINION_WHEEL, .bitClear = BIT_DOOR_OPEN, .menu = kRoom, .spot = kDoorHint, .free = true},
    {.bitClear = BIT_PINCERS_TAKEN, .menu = kRoom, .spot = kPincersHint},
    {.found = ITEM_PINION_WHEEL, .bitClear = BIT_DOOR_OPEN, .menu = kDoorZoom, .spot = kMechanismHint},
};

// Light step, bulb flicker and glow drift keep themselves going. If one outlived the visit, the
// next ActivateScene would start a second chain beside it and the two would fight over the same
// alpha.
constexpr int kCancelOnUnload[] = {EV_SCENE_82_LIGHT_STEP, EV_SCENE_82_BULB_FLICKER, EV_SCENE_82_GLOW_DRIFT,
                                   EV_SCENE_82_DOOR_CLICKED, EV_SCENE_82_MECHANISM_CLICKED,
                                   EV_SCENE_82_WHEEL_CLICKED, EV_SCENE_82_PINCERS_CLICKED, EV_SCENE_82_DOOR_OPEN};

constexpr cIdRange kOwnIds[] = {{EV_SCENE_82_LIGHT_STEP, EV_SCENE_82_WHEEL_CLICKED},
                                {EV_SCENE_82_PINCERS_CLICKED, EV_SCENE_82_DOOR_OPEN},
                                {EV_SCENE_82_RADIO_LINE, EV_SCENE_82_RADIO_LINE}};

constexpr cRainLook kRain{.emitterId = CMP_RAIN, .dropsPerSecond = 320, .splashScale = 0.75f,
                          .firstSplashId = CMP_SPLASHES, .splashTime = 0.25f, .splashLife = 0.6f,
                          .dropAlpha = 0.45f, .splashAlpha = 0.55f};

// The hints are not named here, because the constructor adds them itself: the entrance's hint has
// to come first and depends on another scene's result, which the bits in a cHintRow do not cover.
constexpr cSceneValues kValues{
    .scene = 82,
    .mapPage = 4,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_80,
    .tracks = {SND_TRACK_DAYS_GONE_BY, SND_TRACK_IDLE_MADNESS, -1, -1, -1, -1},
    .ambience = SND_AMBIENCE_CAROUSEL,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 6,
    .folder = L"data/ce/scene82/",
    .mapQueryLine = 637,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .rules = kRules,
    .ownIds = kOwnIds,
};

// The component must exist, as it is dereferenced here. The transform may be null, which is why
// the callers test the result and skip the animation.
cGUITransform* Tween(iGUIComponent* c) { return c->GetTransform(); }

}  // namespace

const cHandlerRow cScene82::kHandlers[] = {
    On(EV_SCENE_82_LIGHT_STEP, &cScene82::LightStep),
    On(EV_SCENE_82_BULB_FLICKER, &cScene82::BulbFlicker),
    On(EV_SCENE_82_GLOW_DRIFT, &cScene82::GlowDrift),
    On(EV_SCENE_82_DOOR_CLICKED, &cScene82::DoorClicked),
    On(EV_SCENE_82_WHEEL_CLICKED, &cScene82::WheelClicked),
    On(EV_SCENE_82_DOOR_OPEN, &cScene82::DoorOpen),
    On(EV_SCENE_82_RADIO_LINE, &cScene82::RadioLine),
    On(EV_IDLE_TICK, &cScene82::IdleTick),
    OnStep(kStepWheelPlaced, &cScene82::WheelPlaced),
    OnStep(kStepPincersDown, &cScene82::BlockPincers),
};

cScene82::cScene82() : cSceneCartridge(kValues, kHandlers), entrance(cEntranceSparkleValues{.hostScene = 82}) {
  // The entrance first while its game is not passed, then the door (free:
  // it opens a close-up), then the pincers; inside, the mechanism.
  hints.Add([this] { return !HOPassed(); }, kRoom, kEntranceHint, eHintKind::Free);
  // Added in table order, behind the entrance's hint. The lambda above holds this, so the hint
  // list must not outlive the scene.
  for (const cHintRow& row : kHints) hints.Add(row, 82);
}

// Wraps the index both ways, so a negative step is valid: -1 becomes 19. Step 0 gives 50 / 100 / 2
// + 0.5 = 0.75, step 2 gives 1.0 and step 15 gives 0.5.
float cScene82::TableValue(int i) { return float(kLightCurve[((i % 20) + 20) % 20]) / 100.0f / 2.0f + 0.5f; }
// About 196.1 s / 20 = 9.8 s a step.
float cScene82::StepSeconds() { return kCloudPeriod / 20.0f; }

bool cScene82::HOPassed() const {
  return ScenePassed(HO_SCENE_95);
}

// ---------------------------------------------------------------- Load

namespace {

// The stall's glow: the reference set with a smaller, denser cloud of
// smoke 16 pixels above the spot, brighter micro particles and the sparks in
// a narrower cloud.
cEntranceSparkleValues StallEntrance() {
  // Emitter 0 is treated as the smoke, 1 as the micro particles and those from 2 on as the sparks,
  // so this depends on the order in which Standard fills the list.
  cEntranceSparkleValues v = cEntranceSparkles::Standard(82);
  cEntranceEmitter& smoke = v.emitters[0];
  smoke.area = {0.12f, 0.2f};
  smoke.offset = {0.0f, PixelsToWorldSize(0, 16).y};
  smoke.startSize = PixelsToWorldSize(20, 20);
  smoke.endSize = PixelsToWorldSize(128, 256);
  smoke.rate = 12;
  smoke.burst = 8;
  cEntranceEmitter& micro = v.emitters[1];
  micro.area = {0.15f, 0.25f};
  micro.life = {0.1f, 0.15f};
  micro.rate = 120;
  micro.alpha = 0.95f;
  // Indexed by k - 2, so emitters 2, 3 and 4 get 5, 10 and 4. A sixth emitter would read past the
  // end; extend this table together with the set.
  constexpr int kSparkRates[] = {5, 10, 4};
  for (size_t k = 2; k < v.emitters.size(); ++k) {
    v.emitters[k].area = {0.18f, 0.25f};
    v.emitters[k].rate = kSparkRates[k - 2];
  }
  return v;
}

}  // namespace

void cScene82::BuildMenus() {
  // The order places the rain's components after the scenery and before the vignette and the hot
  // spots.
  Build(kRoomA);
  SetupSceneRain(rain, kRoom, kRain, Path(L"rain.txt"));
  Build(kRoomB);
  Build(kDoorRows);
}

// The entrance glows, the carousel turns yellow and the entrance takes
// clicks while the archery stall's game is not passed.
void cScene82::AfterBuild() {
  // Replaces the plain object made by the constructor, so it has to come before
  // CreateEntranceSparkles, which works on the new values.
  entrance = cEntranceSparkles(StallEntrance());
  entrance.CreateEntranceSparkles(kRoom, kEntranceAt);
  // Once the game is passed the glow is created but not started, the yellow pictures keep alpha 0
  // and the entrance stays disabled, so the room remains red.
  if (HOPassed()) {
    Record()->ClearMapHO(0);
    return;
  }
  entrance.StartEntranceSparkles(kRoom);
  // Alpha and visibility are separate. The yellow valve and the ajar door fade in here even while
  // hidden, and appear in yellow later when a rule or DoorOpen makes them visible.
  for (int id : {CMP_YELLOW_SCENE, CMP_YELLOW_DOOR_AJAR, CMP_YELLOW_VALVE})
    if (cGUITransform* fade = Tween(Component(kRoom, id))) fade->Fade(0.0f, 1.0f, kYellowFadeIn, -1);
  Component(kRoom, CMP_ENTRANCE_95)->SetEnabled(true);
}

// ---------------------------------------------------------------- Activate

void cScene82::ActivateScene() {
  // Sets the curve's first value, 0.75, at once. The first LightStep fades from the same value, so
  // the light does not jump when it arrives.
  for (int id : {CMP_SKY, CMP_RAIN_GLOW_1, CMP_RAIN_GLOW_2}) Component(kRoom, id)->SetAlpha(TableValue(0));
  Post(EV_SCENE_82_LIGHT_STEP).Desc(0);
  rain.Start();
  // Each bulb gets its own random start and carries its id in Desc, so the five chains run
  // independently and out of step.
  for (int b = 0; b < kBulbs; ++b) Post(EV_SCENE_82_BULB_FLICKER).Desc(CMP_BULB_1 + b).After(RandomFloat(1.0f, 4.0f));
  Post(EV_SCENE_82_GLOW_DRIFT).After(RandomFloat(1.0f, 4.0f));
  Post(EV_SCENE_82_RADIO_LINE).Desc(0).After(0.5f);
}

// A click on the pincers must not count as a click on the back zone.
void cScene82::BlockPincers() { Post(EV_BLOCK_BACK_ZONE).Data(&kPincersBlock); }

void cScene82::UpdateScene(float /*t*/) { rain.Update(); }

void cScene82::IdleTick() { AnswerIdleTick(); }

// Lifts the block that BlockPincers may have set, which would otherwise stay on the back zone
// after the room is gone.
void cScene82::UnloadScene() { Post(EV_CLEAR_BACK_ZONE_BLOCKS); }

// ---------------------------------------------------------------- the room's light

void cScene82::LightStep(const cEvent& e) {
  // A step outside 0 to 19 restarts the curve at 0. The last step leads back to the first: 19
  // fades from 0.6 to 0.75.
  const int i = e.desc >= 0 && e.desc < 20 ? e.desc : 0;
  const int next = (i + 1) % 20;
  for (int id : {CMP_SKY, CMP_RAIN_GLOW_1, CMP_RAIN_GLOW_2})
    if (cGUITransform* fade = Tween(Component(kRoom, id))) fade->Fade(TableValue(i), TableValue(next), StepSeconds(), -1);
  // The delay equals the fade's length, so each fade starts at the value where the one before it
  // ended. Changing one without the other would make the sky jump or pause.
  Post(EV_SCENE_82_LIGHT_STEP).Desc(next).After(StepSeconds());
}

// A bulb dips and recovers, then rests a while.
void cScene82::BulbFlicker(const cEvent& e) {
  // The id comes from the event and is used to look up a component, so anything that is not a bulb
  // is dropped, and its chain ends with it.
  if (e.desc < CMP_BULB_1 || e.desc >= CMP_BULB_1 + kBulbs) return;
  const float v = RandomFloat(0.6f, 0.9f);
  const float t = RandomFloat(0.2f, 0.3f);
  const float p = RandomFloat(5.1f, 10.3f);
  // Starts at v, so the bulb drops at once and climbs back to full in 0.2 to 0.3 s. With the rest
  // p added, the next dip follows after 5.3 to 10.6 s.
  if (cGUITransform* fade = Tween(Component(kRoom, e.desc))) fade->Fade(v, 1.0f, t, -1);
  Post(EV_SCENE_82_BULB_FLICKER).Desc(e.desc).After(t + p);
}

void cScene82::GlowDrift() {
  const float v = RandomFloat(0.0f, 1.0f);
  const float t = RandomFloat(1.0f, 2.0f);
  iGUIComponent* glow = Component(kRoom, CMP_ROOF_GLOW);
  // Starts from the current alpha to avoid a jump. The last argument names this handler's own
  // event, so the end of one fade starts the next; the other fades pass -1 and need a separate
  // Post.
  if (cGUITransform* fade = Tween(glow)) fade->Fade(glow->GetAlpha(), v, t, EV_SCENE_82_GLOW_DRIFT);
}

// ---------------------------------------------------------------- the door

void cScene82::DoorClicked() { OpenCloseUp(kDoorZoom); }

// The wheel sits on the rack: the mechanism's next click turns it.
void cScene82::WheelPlaced() {
  Component(kDoorZoom, CMP_MECHANISM)->SetClickEvent(EV_SCENE_82_WHEEL_CLICKED)->SetHoverEvent(EV_CURSOR_HAND);
}

void cScene82::WheelClicked() {
  Record()->ClearMapLock(0);
  // Setting the bit brings in kDoorOpen, which disables the mechanism, so a second click cannot
  // start the turn again.
  SetOwnBitWithSound(BIT_DOOR_OPEN, SND_WHEEL_TURNS);
  iGUIComponent* wheel = Component(kDoorZoom, CMP_DOOR_PINION_WHEEL);
  Vec2 c;
  wheel->GetCenter(&c);
  // Turns the wheel by -88 degrees, about -1.536 radians, around its own centre.
  if (cGUITransform* turn = Tween(wheel)) turn->RotateAbout(c, 0.0f, -88.0f * std::numbers::pi_v<float> / 180.0f, 1.3f, -1, kEaseGentleInOut);
  iGUIComponent* rack = Component(kDoorZoom, CMP_DOOR_RACK);
  rack->GetCenter(&c);
  // The rack moves from x = -0.05 to 0.01353, about 0.064 to the right, at an unchanged height.
  // Time and easing match the wheel's turn so that the two seem to mesh; change them together.
  if (cGUITransform* slide = Tween(rack)) slide->MoveTo(c, {0.01353f, c.y}, 1.3f, -1, kEaseGentleInOut, 0.0f);
  // The movement ends at 1.3 s, which leaves 0.6 s to look at it. The door opens 0.2 s after the
  // close-up is told to close, so the change happens in view of the room.
  Post(EV_CLOSE_CLOSEUP).After(1.9f);
  Post(EV_SCENE_82_DOOR_OPEN).After(2.1f);
}

void cScene82::DoorOpen() {
  // Both colours are shown without asking which is lit: the yellow door has alpha 0 unless
  // AfterBuild faded it in.
  Component(kRoom, CMP_RED_DOOR_AJAR)->SetVisible(true);
  Component(kRoom, CMP_YELLOW_DOOR_AJAR)->SetVisible(true);
}

// The first visit after the archery stall's game is passed plays a line.
void cScene82::RadioLine() {
  if (HOPassed()) PlayRadioLineOnce(BIT_RADIO_PLAYED, RADIO_LINE);
}

REGISTER_CARTRIDGE(cScene82, cScene82::CART_SCENE_82)
