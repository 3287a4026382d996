/*
 * Runs a room with a falling drop, a flickering lamp and drifting fog, plus two close-ups: a sink
 * that holds a knife and an icebox that needs a snowflake and holds a jawbone. The constant tables
 * describe the menus, rules, hints and event ranges, and the constructor hands them to the base
 * class. Clicks set progress bits, and the rules turn those bits into shown, hidden, enabled or
 * disabled components. Effects run as chains of delayed events: a drop appears, falls under
 * UpdateScene, then leaves a ripple whose end is posted as another event. ActivateScene starts the
 * chains, and ResetVisitState clears the two falling flags.
 */
#include "game/scenes/bonus_first/cScene84.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene84;

namespace {

constexpr int kRoom = MENU_SCENE_84;
constexpr int kSink = MENU_SCENE_84_SINK_ZOOM;
constexpr int kIcebox = MENU_SCENE_84_ICEBOX_ZOOM;

// Links the SceneStep effect in kSnowflakeIn to the OnStep row in kHandlers; both have to name the
// same step.
enum eStep : int { kStepSnowflake = 1 };

// The drops: where they form, where they land, and the divisor of the fall.
struct cFall {
  Vec2 from;
  float to;
  // Scales the time of the fall, not its length: DropHeight reaches the landing height when 4.9 *
  // t * t equals the divisor. It must not be zero.
  float divisor;
};
// Lands after about 0.45 s, the square root of 1 / 4.9. The start is repeated in the CMP_DROP row
// and the landing point in the CMP_RIPPLE strip, so move them together.
constexpr cFall kDrop{{0.4195f, -0.1263f}, -0.4014f, 1.0f};
// The divisor of 0.1 makes this fall last about 0.14 s, the square root of 0.1 / 4.9.
constexpr cFall kTapDrop{{-0.0008f, 0.2774f}, 0.0804f, 0.1f};

// Each of these five spots is used twice, by a sparkle row and by a hint row, so a change moves
// both.
constexpr Vec2 kSinkSpot{-0.1752f, -0.0639f};
constexpr Vec2 kKnifeSpot{-0.0534f, -0.0624f};
constexpr Vec2 kIceboxSpot{0.4518f, 0.0925f};
constexpr Vec2 kDoorSpot{0.0173f, 0.0895f};
constexpr Vec2 kJawboneSpot{-0.1421f, -0.0053f};
// Corners in order around the door: top left, bottom left, bottom right, top right, with y growing
// upwards.
constexpr Vec2 kDoorQuad[] = {{-0.2729f, 0.3857f}, {-0.2248f, -0.2443f}, {0.1631f, -0.1481f}, {0.2007f, 0.3661f}};

constexpr cBuildRow kRoomA[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"back.jpg", .at = AtOrigin()},
    cPictureRow{.id = 1, .picture = L"lamp_bulb.png", .at = OnPixel(520, 60), .flags = kNoHit},
    cPictureRow{.id = CMP_LAMP, .picture = L"lamp_fluorescent.png", .at = OnPixel(520, 70), .flags = kNoHit},
    cPictureRow{.id = CMP_FOG, .picture = L"fog.png", .at = AtPixel(0, 400), .flags = kNoHit},
    cPictureRow{.id = 4, .picture = L"puddle.png", .at = OnPixel(791, 650), .flags = kNoHit},
    // Hidden until the snowflake is in its door, it takes clicks all along.
    cPictureRow{.id = CMP_ICEBOX, .picture = L"snowflake_scene.png", .at = CentreAt(0.4518f, 0.0925f),
                .flags = kHidden, .click = EV_SCENE_84_ICEBOX_CLICKED, .hover = EV_CURSOR_ZOOM,
                .hit = {0.3661f, 0.2729f, 0.5811f, -0.1541f}, .channel = CHAN_HELD_ITEM},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio-light.png", .at = OnPixel(120, 620), .flags = kNoHit},
    cPictureRow{.id = CMP_DROP, .picture = L"drop.png", .at = CentreAt(0.4195f, -0.1263f), .flags = kHidden | kNoHit},
};
// The ripple's 0.2 s is matched by the 0.201 s delay in UpdateDrop; change the two together.
constexpr cStripRow kRoomStrips[] = {
    {.menu = kRoom, .id = CMP_RIPPLE, .picture = L"ripple_anim.png", .at = CentreAt(0.4195f, -0.4014f),
     .duration = 0.2f, .hidden = true},
    {.menu = kRoom, .id = CMP_VENT, .picture = L"vent_anim.png", .at = OnPixel(180, 150), .duration = 0.72f,
     .loop = true, .playing = true},
};
// Goes on with the room menu that kRoomA made, so it has to be built after it. The hit box reads
// left, top, right, bottom, and since y grows upwards the top is the larger number.
constexpr cBuildRow kRoomB[] = {
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_SINK, .hit = {-0.4157f, 0.112f, 0.1195f, -0.2097f}, .click = EV_SCENE_84_SINK_CLICKED,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_SINK, .target = CMP_SINK, .at = kSinkSpot},
};

constexpr cBuildRow kSinkA[] = {
    cMenuRow{kSink},
    cPictureRow{.id = 10, .picture = L"sink-back.jpg", .at = OnPixel(512, 330), .textureRect = {170, 0, 853, 512}},
    cPictureRow{.id = 21, .picture = L"sink-vignette.png", .at = OnPixel(512, 330), .flags = kNoHit},
    cPictureRow{.id = CMP_SINK_GLOW, .picture = L"sink-glow.png", .at = OnPixel(512, 330), .flags = kNoHit},
    cFrameRow{.width = 713, .height = 532, .look = &kCornerFrame},
    cPickupRow{.item = ITEM_KNIFE, .picture = L"sink-knife.png", .at = CentreAt(-0.0669f, -0.0602f),
               .click = EV_SCENE_84_KNIFE_CLICKED, .hit = {-0.1827f, 0.0173f, 0.0489f, -0.1376f},
               .takenBit = BIT_KNIFE_TAKEN},
    cSparkleRow{.window = SPARKLE_KNIFE, .target = ITEM_KNIFE, .at = kKnifeSpot},
    cPictureRow{.id = CMP_TAP_DROP, .picture = L"sink-drop.png", .at = CentreAt(-0.0008f, 0.2774f),
                .flags = kHidden | kNoHit, .alpha = 0.0f},
};
// UpdateDrop ends this ripple after 0.41 s, just past the 0.4 s given here.
constexpr cStripRow kSinkStrips[] = {
    {.menu = kSink, .id = CMP_SINK_RIPPLE, .picture = L"sink_ripple_anim.png", .at = AtPixel(170, 74),
     .duration = 0.4f, .hidden = true},
};
constexpr cBuildRow kRoomC[] = {
    cInMenuRow{kRoom},
    cSparkleRow{.window = SPARKLE_ICEBOX, .target = CMP_ICEBOX, .at = kIceboxSpot},
};

// The jawbone's hotspot starts disabled and its sparkle is not posted at build time; the rule for
// BIT_ICEBOX_OPEN enables the first and OpenDoor posts the second. The door frames start hidden,
// while the light and the vapours start visible at zero alpha, so a fade alone brings them in.
constexpr cBuildRow kIceboxRows[] = {
    cMenuRow{kIcebox},
    cPictureRow{.id = 26, .picture = L"icebox-back.jpg", .at = OnPixel(512, 330), .textureRect = {54, 0, 457, 512}},
    cHotspotRow{.id = CMP_DOOR, .click = EV_SCENE_84_ICEBOX_DOOR_CLICKED, .hover = EV_CURSOR_GEARS,
                .channel = CHAN_HELD_ITEM, .polygon = kDoorQuad},
    cSparkleRow{.window = SPARKLE_DOOR, .target = CMP_DOOR, .at = kDoorSpot},
    cPictureRow{.id = 28, .picture = L"icebox-drop.png", .at = OnPixel(500, 150), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_SNOWFLAKE_IN, .picture = L"icebox-snowflake-in.png", .at = OnPixel(519, 322),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DOOR_1, .picture = L"icebox-door_1.png", .at = OnPixel(485, 348), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DOOR_2, .picture = L"icebox-door_2.png", .at = OnPixel(487, 354), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DOOR_OPEN, .picture = L"icebox-door_3.png", .at = OnPixel(488, 330),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DOOR_LIGHT, .picture = L"icebox-door_light.png", .at = OnPixel(491, 231), .flags = kNoHit,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_JAWBONE_MASK, .picture = L"icebox-jawbone-mask.png", .at = OnPixel(421, 388),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_VAPOR_1, .picture = L"icebox-vapor_1.png", .at = OnPixel(424, 329), .flags = kNoHit,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_VAPOR_2, .picture = L"icebox-vapor_2.png", .at = OnPixel(412, 323), .flags = kNoHit,
                .alpha = 0.0f},
    cPictureRow{.id = 482, .picture = L"icebox-vapor_3.png", .at = OnPixel(426, 329), .flags = kNoHit, .alpha = 0.0f},
    cPictureRow{.id = 483, .picture = L"icebox-vapor_4.png", .at = OnPixel(430, 333), .flags = kNoHit, .alpha = 0.0f},
    cPictureRow{.id = 484, .picture = L"icebox-vignette.png", .at = OnPixel(512, 329), .flags = kHidden | kNoHit},
    cFrameRow{.width = 433, .height = 532, .look = &kCornerFrame},
    cHotspotRow{.id = ITEM_JAWBONE, .hit = {-0.2022f, 0.0609f, -0.0895f, -0.0413f},
                .click = EV_SCENE_84_JAWBONE_CLICKED, .hover = EV_CURSOR_HAND, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_JAWBONE, .target = ITEM_JAWBONE, .at = kJawboneSpot, .postNow = false},
};

// With the knife gone the sink has nothing more to give, so its hotspot in the room goes dead.
constexpr cEffect kKnifeTaken[] = {Disable(kRoom, CMP_SINK)};
constexpr cEffect kSnowflakeIn[] = {Show(kRoom, CMP_ICEBOX), Show(kIcebox, CMP_SNOWFLAKE_IN),
                                    SceneStep(kStepSnowflake)};
// The open door is shown directly only on a restore; in play DoorFrame brings it in as the last of
// three pictures. Disabling the door matters because DoorClicked would otherwise run OpenDoor
// again on another click.
constexpr cEffect kIceboxOpen[] = {Show(kIcebox, CMP_DOOR_OPEN).OnRestore(), Disable(kIcebox, CMP_DOOR),
                                   Enable(kIcebox, ITEM_JAWBONE)};
// Disabling the icebox in the room stops the close-up from being opened again, and the mask
// picture stands for the jawbone being gone.
constexpr cEffect kJawboneTaken[] = {Disable(kRoom, CMP_ICEBOX), Show(kIcebox, CMP_JAWBONE_MASK),
                                     Disable(kIcebox, ITEM_JAWBONE)};
constexpr cBitRule kRules[] = {
    {IsSet(BIT_KNIFE_TAKEN), {}, kKnifeTaken},
    {IsSet(BIT_SNOWFLAKE_IN), {}, kSnowflakeIn},
    {IsSet(BIT_ICEBOX_OPEN), {}, kIceboxOpen},
    {IsSet(BIT_JAWBONE_TAKEN), {}, kJawboneTaken},
};

// The room points at the sink, then (the snowflake found) at the icebox;
// inside, at the knife, the door, the jawbone.
constexpr cHintRow kHints[] = {
    {.bitClear = BIT_KNIFE_TAKEN, .menu = kRoom, .spot = kSinkSpot, .free = true},
    {.found = ITEM_SNOWFLAKE, .bitClear = BIT_JAWBONE_TAKEN, .menu = kRoom, .spot = kIceboxSpot, .free = true},
    {.bitClear = BIT_KNIFE_TAKEN, .menu = kSink, .spot = kKnifeSpot},
    {.found = ITEM_SNOWFLAKE, .bitClear = BIT_ICEBOX_OPEN, .menu = kIcebox, .spot = kDoorSpot},
    {.found = ITEM_SNOWFLAKE, .bitClear = BIT_JAWBONE_TAKEN, .menu = kIcebox, .spot = kJawboneSpot},
};

// These events are posted with a delay by the scene's own methods, and their handlers touch menu
// components or start a fall. One still waiting when the scene unloads must not arrive later, so a
// new delayed effect of this kind belongs here too.
constexpr int kCancelOnUnload[] = {EV_SCENE_84_DROP_FALL,        EV_SCENE_84_RIPPLE_END,
                                   EV_SCENE_84_LAMP_FLICKER,     EV_SCENE_84_SINK_RIPPLE_END,
                                   EV_SCENE_84_SINK_DROP_FALL,   EV_SCENE_84_DOOR_FRAME,
                                   EV_SCENE_84_VAPOR_FADE};
// A drop forms every 2 to 8 s after the last one fell; the tap drips
// 0.7 s after each of its drops fell.
constexpr cRepeatRow kRepeats[] = {
    {.event = EV_SCENE_84_DROP_APPEAR, .first = {2.0f, 8.0f}, .every = {2.0f, 8.0f},
     .roundEnd = EV_SCENE_84_DROP_FALL, .onActivate = false},
    {.event = EV_SCENE_84_SINK_DROP_APPEAR, .first = {1.0f, 1.0f}, .every = {0.7f, 0.7f},
     .roundEnd = EV_SCENE_84_SINK_DROP_FALL, .onActivate = false},
};

// The last range names one id at both ends, so the ends count as part of a range. An event id
// added to the scene has to fall inside one of these.
constexpr cIdRange kOwnIds[] = {{EV_SCENE_84_DROP_APPEAR, EV_SCENE_84_DROP_FALL},
                                {EV_SCENE_84_RIPPLE_END, EV_SCENE_84_JAWBONE_CLICKED},
                                {EV_SCENE_84_RADIO_LINE, EV_SCENE_84_RADIO_LINE}};

// The icebox click is served by this row and has no entry in kHandlers, unlike the sink click.
// Minigame 0 is the one OpenDoor clears from the map.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_84_ICEBOX_CLICKED, .menu = kIcebox, .minigame = 0, .doneBits = {BIT_ICEBOX_OPEN}},
};

constexpr cSceneValues kValues{
    .scene = 84,
    .mapPage = 4,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_80,
    .tracks = {SND_TRACK_DAYS_GONE_BY, SND_TRACK_IDLE_MADNESS, -1, -1, -1, -1},
    .ambience = SND_AMBIENCE_CONFECTIONERS_SHOP,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .folder = L"data/ce/scene84/",
    .mapQueryLine = 452,
    .cancelOnUnload = kCancelOnUnload,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .rules = kRules,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

}  // namespace

// The knife needs no method here: its pickup row sets the bit, and the relay closes the close-up a
// second after the click. The radio line is also tried half a second after a reward closes,
// besides the try in ActivateScene.
const cHandlerRow cScene84::kHandlers[] = {
    On(EV_SCENE_84_DROP_APPEAR, &cScene84::DropAppear),
    On(EV_SCENE_84_DROP_FALL, &cScene84::DropFall),
    On(EV_SCENE_84_RIPPLE_END, &cScene84::RippleEnd),
    On(EV_SCENE_84_SINK_DROP_APPEAR, &cScene84::SinkDropAppear),
    On(EV_SCENE_84_SINK_DROP_FALL, &cScene84::SinkDropFall),
    On(EV_SCENE_84_SINK_RIPPLE_END, &cScene84::SinkRippleEnd),
    On(EV_SCENE_84_LAMP_FLICKER, &cScene84::LampFlicker),
    On(EV_SCENE_84_SINK_CLICKED, &cScene84::SinkClicked),
    RelayLater(EV_SCENE_84_KNIFE_CLICKED, EV_CLOSE_CLOSEUP, 1.0f),
    On(EV_SCENE_84_ICEBOX_DOOR_CLICKED, &cScene84::DoorClicked),
    On(EV_SCENE_84_DOOR_FRAME, &cScene84::DoorFrame),
    On(EV_SCENE_84_VAPOR_FADE, &cScene84::VaporFade),
    On(EV_SCENE_84_JAWBONE_CLICKED, &cScene84::JawboneTaken),
    On(EV_SCENE_84_RADIO_LINE, &cScene84::RadioLine),
    RelayLater(EV_REWARD_CLOSED, EV_SCENE_84_RADIO_LINE, 0.5f, 0),
    OnStep(kStepSnowflake, &cScene84::SnowflakeIn),
};

cScene84::cScene84() : cSceneCartridge(kValues, kHandlers) {}

// Free fall from y0 towards y1, scaled by the distance, so the landing time depends on d alone.
// For the room's drop the distance is 0.2751; at 0.1 s it has covered 0.049 of that and stands at
// about -0.1398. The result runs on below y1 for later times, so the caller has to check for the
// landing.
float cScene84::DropHeight(float y0, float y1, float d, float t) { return y0 - (9.8f * t * t / 2.0f) * ((y0 - y1) / d); }

// ---------------------------------------------------------------- Load and Activate

void cScene84::BuildMenus() {
  // The rows come in parts because the animated strips go through BuildAtlasStrip instead of
  // Build. The first part of a menu creates it, and the strips and later parts add to it, so the
  // order of these calls matters.
  Build(kRoomA);
  for (const cStripRow& strip : kRoomStrips) BuildAtlasStrip(strip, Tex(strip.picture));
  Build(kRoomB);
  Build(kSinkA);
  for (const cStripRow& strip : kSinkStrips) BuildAtlasStrip(strip, Tex(strip.picture));
  Build(kRoomC);
  Build(kIceboxRows);
}

void cScene84::ResetVisitState() {
  // A flag left set would make UpdateDrop carry on an old fall with an old timer instead of
  // waiting for a new drop.
  dropFalling = false;
  sinkDropFalling = false;
}

void cScene84::ActivateScene() {
  // Both repeats have onActivate off, so nothing drips until they are started here.
  StartRepeat(EV_SCENE_84_DROP_APPEAR);
  StartRepeat(EV_SCENE_84_SINK_DROP_APPEAR);
  Post(EV_SCENE_84_LAMP_FLICKER).After(RandomFloat(2.0f, 5.0f));
  // Covers a player who comes back with the knife already taken; RadioLine does nothing while the
  // knife is still in the sink.
  Post(EV_SCENE_84_RADIO_LINE).Desc(0).After(0.5f);
}

// ---------------------------------------------------------------- the drops, the lamp, the fog

void cScene84::DropAppear() {
  iGUIComponent* drop = Component(kRoom, CMP_DROP);
  // The last fall left the hidden picture just above its landing height, so it is put back before
  // it shows.
  drop->SetCenter(kDrop.from);
  // Alpha goes to zero before the picture is made visible, so it cannot flash up at full strength
  // ahead of the fade.
  drop->SetAlpha(0.0f)->SetVisible(true);
  FadeFromTo(drop, 0.0f, 1.0f, 0.25f);
  // The fall starts 0.05 s before the fade-in ends, so the drop is still gaining strength as it
  // lets go.
  Post(EV_SCENE_84_DROP_FALL).After(0.2f);
}

void cScene84::DropFall() {
  // Only marks the fall as begun; UpdateDrop moves the drop on the following updates, counting
  // from this timer reset.
  dropFalling = true;
  dropTimer.Reset();
}

void cScene84::RippleEnd() {
  cAnimatedWindowUV2* ripple = GridFlipbook(kRoom, CMP_RIPPLE);
  // Undoes what UpdateDrop set at the landing, so that the looping strip does not play on until
  // the next drop.
  ripple->SetVisible(false);
  ripple->SetLoop(false);
  ripple->Finish();
}

void cScene84::SinkDropAppear() {
  iGUIComponent* drop = Component(kSink, CMP_TAP_DROP);
  drop->SetCenter(kTapDrop.from);
  drop->SetAlpha(0.0f)->SetVisible(true);
  FadeFromTo(drop, 0.0f, 1.0f, 0.1f);
  // Fade, fall and ripple take about 0.08 + 0.14 + 0.41 s. The ripple is over some 0.55 s after
  // the fall begins, inside the 0.7 s wait for the next drop.
  Post(EV_SCENE_84_SINK_DROP_FALL).After(0.08f);
}

void cScene84::SinkDropFall() {
  sinkDropFalling = true;
  sinkDropTimer.Reset();
}

void cScene84::SinkRippleEnd() {
  cAnimatedWindowUV2* ripple = GridFlipbook(kSink, CMP_SINK_RIPPLE);
  ripple->SetVisible(false);
  ripple->SetLoop(false);
  ripple->Finish();
}

void cScene84::LampFlicker() {
  // The lamp dips deeper than its glow on the sink, but both share one duration so that they
  // recover together.
  const float a = RandomFloat(0.2f, 0.8f);
  const float b = RandomFloat(0.6f, 0.8f);
  const float d = RandomFloat(0.2f, 0.3f);
  FadeFromTo(Component(kRoom, CMP_LAMP), a, 1.0f, d);
  FadeFromTo(Component(kSink, CMP_SINK_GLOW), b, 1.0f, d);
  // True about 30 times in 100: then the lamp stays steady for 2 to 5 s. Otherwise the next dip
  // follows within 0.25 s, which can be before the present fade has run out.
  const bool rest = RandomFloat(0.0f, 100.0f) > 70.0f;
  Post(EV_SCENE_84_LAMP_FLICKER).After(rest ? RandomFloat(2.0f, 5.0f) : RandomFloat(0.1f, 0.25f));
}

// A falling drop: moved down until it lands, then its ripple and its sound.
void cScene84::UpdateDrop(bool& falling, cTimer& timer, int menu, int drop, int ripple) {
  if (!falling) return;
  timer.Update();
  // Any id other than CMP_DROP gets the tap's path, so a third drop would need its own case here.
  const cFall& fall = drop == CMP_DROP ? kDrop : kTapDrop;
  const float y = DropHeight(fall.from.y, fall.to, fall.divisor, timer.GetTime());
  // The test is made before the move, so a long frame that carries y past the landing height ends
  // the fall without drawing the drop below it.
  if (y > fall.to) {
    Component(menu, drop)->SetCenter({fall.from.x, y});
    return;
  }
  // Clears the caller's own flag through the reference, so the landing is handled once per fall.
  falling = false;
  Component(menu, drop)->SetVisible(false);
  cAnimatedWindowUV2* rings = GridFlipbook(menu, ripple);
  rings->SetVisible(true);
  // The end event comes slightly later than the strip's own duration; looping keeps the rings
  // moving over that gap.
  rings->SetLoop(true);
  rings->Restart();
  const bool tap = drop == CMP_TAP_DROP;
  Post(tap ? EV_SCENE_84_SINK_RIPPLE_END : EV_SCENE_84_RIPPLE_END).After(tap ? 0.41f : 0.201f);
  // The tap drips on while its close-up is closed, and is then heard at 0.15 of full volume.
  // Without a Gui the sink counts as not shown.
  const bool sinkShown = Gui() && Gui()->IsMenuShown(kSink);
  RestartSound(tap ? SND_TAP_DROP : SND_DROP, tap && !sinkShown ? 0.15f : 1.0f);
}

void cScene84::UpdateFog() {
  fogClock.Update();
  fogStep.Update();
  // Sets the alpha at most 25 times a second. The step timer is reset for this, while fogClock
  // runs on so that the waves keep their phase.
  if (fogStep.GetTime() < 0.04f) return;
  fogStep.Reset();
  const float t = fogClock.GetTime();
  // Two waves with periods of about 5.2 and 7.3 s, each brought into 0 to 1, are multiplied and
  // added to 0.7. The sum can reach 1.7, so it is capped: at time 0 it is 0.7 + 0.25 = 0.95, and
  // any product above 0.3 gives full fog.
  const float alpha = 0.7f + (std::sin(6.0f * t / 5.0f) + 1.0f) / 2.0f * (std::sin(6.0f * t / 7.0f) + 1.0f) / 2.0f;
  Component(kRoom, CMP_FOG)->SetAlpha(std::min(alpha, 1.0f));
}

void cScene84::UpdateScene(float /*t*/) {
  // Neither drop depends on which menu is open, so both keep falling while a close-up is shown.
  UpdateDrop(dropFalling, dropTimer, kRoom, CMP_DROP, CMP_RIPPLE);
  UpdateDrop(sinkDropFalling, sinkDropTimer, kSink, CMP_TAP_DROP, CMP_SINK_RIPPLE);
  UpdateFog();
}

// ---------------------------------------------------------------- the sink and the icebox

void cScene84::SinkClicked() { OpenCloseUp(kSink); }

// The door takes the snowflake, then opens with the next click.
void cScene84::DoorClicked() {
  if (Bit(BIT_SNOWFLAKE_IN)) {
    OpenDoor();
    return;
  }
  // Any result but Accepted, be it a wrong item or none, only brings the message and leaves the
  // bit and the held item alone.
  if (CheckHeldItem(ITEM_SNOWFLAKE) != eHeldItem::Accepted) {
    ShowMessage(L"need_snowflake");
    return;
  }
  // Setting the bit does the visible work: its rule shows the snowflake in both menus and runs
  // SnowflakeIn.
  SetOwnBitWithSound(BIT_SNOWFLAKE_IN, SND_SNOWFLAKE_IN);
  Post(EV_HELD_ITEM_USED);
}

// The door no longer wants an item but a plain click, so its cursor changes from the gears to the
// hand.
void cScene84::SnowflakeIn() { Component(kIcebox, CMP_DOOR)->SetHoverEvent(EV_CURSOR_HAND); }

void cScene84::OpenDoor() {
  RestartSound(SND_DOOR_OPENS);
  Record()->ClearMapMinigame(0);
  // The rule for this bit disables the door at once, before the first frame is due, so a quick
  // second click cannot start the opening again.
  SetOwnBit(BIT_ICEBOX_OPEN);
  const int frames[] = {CMP_DOOR_1, CMP_DOOR_2, CMP_DOOR_OPEN};
  // The frames arrive at 0.1, 0.2 and 0.3 s, each with its component id in the event's desc.
  for (int i = 0; i < 3; ++i) Post(EV_SCENE_84_DOOR_FRAME).Desc(frames[i]).After(0.1f * float(i + 1));
  PostSparkleOf(kIcebox, SPARKLE_JAWBONE);
}

void cScene84::DoorFrame(const cEvent& e) {
  // Relies on the three door ids being in ascending order with CMP_DOOR_2 between the other two.
  if (e.desc < CMP_DOOR_1 || e.desc > CMP_DOOR_OPEN) return;
  Component(kIcebox, e.desc)->SetVisible(true);
  // Earlier frames stay visible; light and vapour wait for the last one.
  if (e.desc != CMP_DOOR_OPEN) return;
  FadeFromTo(Component(kIcebox, CMP_DOOR_LIGHT), 0.0f, 1.0f, 0.1f);
  FadeFromTo(Component(kIcebox, CMP_VAPOR_1), 0.0f, 1.0f, 1.0f);
  FadeFromTo(Component(kIcebox, CMP_VAPOR_2), 0.0f, 1.0f, 1.5f);
  // The slower vapour needs 1.5 s to come in, so both hang at full strength for at least 0.3 s.
  // VaporFade starts from alpha 1 and would make them jump if it came sooner.
  Post(EV_SCENE_84_VAPOR_FADE).After(1.8f);
}

void cScene84::VaporFade() {
  // The vapours leave at the pace they came, the second 0.5 s after the first; the door light
  // stays on.
  FadeFromTo(Component(kIcebox, CMP_VAPOR_1), 1.0f, 0.0f, 1.0f);
  FadeFromTo(Component(kIcebox, CMP_VAPOR_2), 1.0f, 0.0f, 1.5f);
}

void cScene84::JawboneTaken(const cEvent& e) {
  // The rule for this bit disables the hotspot, so the jawbone cannot be taken twice during the
  // second before the close-up closes.
  SetOwnBit(BIT_JAWBONE_TAKEN);
  // Passes on the click's data and desc unchanged to the event that takes the item.
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  Post(EV_CLOSE_CLOSEUP).After(1.0f);
}

// ---------------------------------------------------------------- the radio line

void cScene84::RadioLine() {
  // The knife has to be taken first; BIT_RADIO_PLAYED then keeps later visits and rewards from
  // repeating the line.
  if (Bit(BIT_KNIFE_TAKEN)) PlayRadioLineOnce(BIT_RADIO_PLAYED, RADIO_LINE);
}

REGISTER_CARTRIDGE(cScene84, cScene84::CART_SCENE_84)
