/*
 * Runs a room where a part put in a slot and a pressed button bring a ladder down, which opens the
 * way to the next scene. Constant tables describe the pictures, hit areas, rules, hints and timed
 * events, and the handlers add the movements. Control passes from one handler to the next by
 * posted events and tween ends: RemoteSlide, ButtonReady, PressButton, Impulse, ImpulseDone,
 * LowerLadder, LadderLanded, LadderSettle. BIT_LADDER_DOWN joins the two halves: LowerLadder sets
 * it, and ClimbLadder, KeyTaken, the rules and the hints read it. On a return the rules rebuild
 * the finished look without the animations, from the ladder position that AfterBuild stored.
 */
#include "game/scenes/floor3_west/cScene30.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene30;

namespace {

constexpr int kRoom = MENU_SCENE_30;
constexpr int kZoom = MENU_SCENE_30_REMOTE_ZOOM;

// Links the SceneStep effect in kLadderDown to its OnStep row in kHandlers. The number has no
// meaning outside this scene.
enum eStep : int { kStepLadderDown };

// Shared by the live fall in LowerLadder and the restored look in LadderDownLook, so both end at
// the same place. Negative y is down.
constexpr Vec2 kLadderDrop{0.0f, -0.51f};
// Used for both ends of the first delay's range, which leaves no chance in it; the later delays do
// vary.
constexpr float kDustFirstFall = 5.0f;
constexpr float kRoomLoopVolume = 0.3f;

constexpr Vec2 kRope{0.2315f, -0.3248f};
// Edges run left, top, right, bottom, and y grows upwards, so top is the larger number. The middle
// comes to about (-0.3188, -0.0617), which serves the sparkle and the hints, so they follow when
// this rectangle is moved.
constexpr Rect4f kRemoteSpotHit{-0.3939f, 0.006f, -0.2436f, -0.1293f};
constexpr Vec2 kRemoteSpot = MiddleOf(kRemoteSpotHit);
constexpr Rect4f kSlotHit{-0.0962f, 0.1293f, 0.0962f, 0.0331f};
constexpr Vec2 kKey{-0.1985f, 0.0812f};
constexpr Vec2 kSlot = MiddleOf(kSlotHit);
constexpr Vec2 kButton{0.0f, -0.0541f};
constexpr Vec2 kPage{-0.4702f, -0.415f};
// The page lies on the floor just right of the interface's guide button;
// the back zone lies over its lower part: the page answers over its own
// upper edge and a little of the floor above it.
constexpr Rect4f kPageHit{kPage.x - 0.042f, -0.33f, kPage.x + 0.042f, -0.385f};

constexpr cLightTarget kLamp[] = {{CMP_LAMP_GLOW}};

// The room, then the remote control's close-up.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cHotspotRow{.id = CMP_LADDER_SPOT, .hit = {0.1323f, 0.3518f, 0.3248f, -0.2646f}, .click = EV_SCENE_30_CLIMB_LADDER,
                .hover = EV_CURSOR_ZOOM},
    cPictureRow{.id = 10, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 11, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_RED_LIGHT, .picture = L"redLightSmall.png", .at = CentreAt(-0.2887f, -0.0241f),
                .flags = kHidden},
    cPictureRow{.id = CMP_KEY_IN_ROOM, .picture = L"keySmall.png", .at = CentreAt(-0.3939f, 0.1263f)},
    cPickupRow{.item = ITEM_ROPE, .picture = L"ropec.png", .at = CentreAt(kRope.x, kRope.y),
               .flags = kLinear, .click = EV_SCENE_30_TAKE_ROPE},
    cPictureRow{.id = CMP_REMOTE_IN_ROOM, .picture = L"remoteControlSmall.png", .at = CentreAt(-0.3187f, -0.0692f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LADDER, .picture = L"ladder.png", .at = At(0.1323f, 0.9532f),
                .colour = {180.0f / 255.0f, 180.0f / 255.0f, 180.0f / 255.0f}},
    cEmitterRow{.id = CMP_LADDER_DUST, .picture = L"dust.png", .area = {0.2f, 0.05f}, .centre = {0.2285f, 0.5172f},
                .life = {1.0f, 2.0f}, .startSize = {0.04f, 0.05f}, .endSize = {0.08f, 0.12f},
                .speedMin = {-0.003f, -0.1f}, .speedMax = {0.003f, -0.15f}, .fade = {0.1f, 0.3f}, .rate = 45,
                .colour = {98.0f, 93.0f, 81.0f}, .alpha = 0.85f, .flags = kNormalBlend},
    cPictureRow{.id = 17, .picture = L"ladder_fg.png", .at = CentreAt(0.2285f, 0.4812f)},
    cEmitterRow{.id = CMP_DRIFTING_DUST, .picture = L"dust.png", .life = {3.0f, 4.0f}, .startSize = {0.04f, 0.05f},
                .endSize = {0.15f, 0.2f}, .speedMin = {-0.003f, -0.01f}, .speedMax = {0.003f, -0.03f},
                .fade = {0.1f, 0.3f}, .rate = 5, .colour = {168.0f, 163.0f, 141.0f}, .flags = kNormalBlend,
                .points = {L"emitter.txt", L"emitter1"}, .start = true},
    cPictureRow{.id = CMP_DUST_STREAK, .picture = L"dustLong.png", .at = CentreAt(-0.1684f, 0.8119f),
                .size = Scaled(2.0f), .flags = kLinear, .alpha = 0.0f},
    cPictureRow{.id = CMP_GEAR_A, .picture = L"gear0.png", .at = CentreAt(0.433f, 0.2766f), .flags = kLinear},
    cPictureRow{.id = CMP_GEAR_B, .picture = L"gear1.png", .at = CentreAt(0.5082f, 0.2616f), .flags = kLinear},
    cPictureRow{.id = CMP_GEAR_C, .picture = L"gear2.png", .at = CentreAt(0.5683f, 0.3067f), .flags = kLinear},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenLightRadio.png", .at = CentreAt(-0.5443f, 0.1263f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_LAMP_GLOW, .picture = L"light.png", .at = CentreAt(-0.0932f, 0.3969f), .size = Scaled(2.0f),
                .flags = kLinear | kAdditive, .opacity = 0.25f},
    cFlickerRow{.lights = kLamp},
    cEmitterRow{.id = CMP_LANDING_DUST, .picture = L"dust.png", .life = {1.0f, 2.0f}, .startSize = {0.04f, 0.05f},
                .endSize = {0.06f, 0.08f}, .speedMin = {-0.003f, -0.03f}, .speedMax = {0.003f, -0.05f},
                .fade = {0.1f, 0.3f}, .burst = 45, .colour = {148.0f, 143.0f, 121.0f}, .alpha = 0.85f,
                .flags = kNormalBlend, .points = {L"emitter.txt", L"emitter0"}},
    // The ladder's sparkle, the remote control's spot and the page.
    cHotspotRow{.id = CMP_LADDER_ANCHOR, .hit = {0.2285f, 0.0812f, 0.2285f, 0.0812f}},
    cSparkleRow{.window = SPARKLE_LADDER, .target = CMP_LADDER_ANCHOR, .at = {0.2285f, 0.0812f}, .period = 3.0f},
    cHotspotRow{.id = CMP_REMOTE_SPOT, .hit = kRemoteSpotHit,
                .click = EV_SCENE_30_OPEN_REMOTE_ZOOM, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_REMOTE_SPOT, .target = CMP_REMOTE_SPOT, .at = kRemoteSpot, .period = 3.5f},
    cJournalPageRow{.id = CMP_PAGE, .picture = L"journal0.png", .at = CentreAt(kPage.x, kPage.y), .hit = kPageHit,
                    .glint = SPARKLE_PAGE, .glintAt = kPage, .glintAlpha = 1.0f, .glintScale = 1.0f,
                    .large = L"data/journal/scene30a.png",
                    .entry = JOURNAL_PAGE, .readKey = L"hint2"},

    cMenuRow{kZoom},
    cPictureRow{.id = 10, .picture = L"zm_bg.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_ZOOM_RED_LIGHT, .picture = L"zm_redLight.png", .at = CentreAt(0.1323f, 0.2766f),
                .flags = kHidden},
    cPictureRow{.id = CMP_REMOTE_PART, .picture = L"zm_remotePart.png", .at = CentreAt(kSlot.x, kSlot.y),
                .flags = kHidden},
    cPictureRow{.id = CMP_BUTTON, .picture = L"zm_buttonPressed.png", .at = CentreAt(kButton.x, kButton.y),
                .flags = kHidden | kDisabled, .click = EV_SCENE_30_PRESS_BUTTON, .hover = EV_CURSOR_HAND},
    cPictureRow{.id = 14, .picture = L"zm_fg0.png", .at = CentreAt(-0.2406f, -0.2406f)},
    cPictureRow{.id = 15, .picture = L"zm_fg1.png", .at = CentreAt(0.2406f, -0.2406f)},
    cPictureRow{.id = 16, .picture = L"zm_fg2.png", .at = CentreAt(0.2406f, 0.2105f)},
    cPictureRow{.id = CMP_IMPULSE, .picture = L"zm_impuls.png", .at = CentreAt(0.0f, -0.0241f), .flags = kHidden},
    cPickupRow{.item = ITEM_KEY, .picture = L"key.png", .at = CentreAt(kKey.x, kKey.y), .flags = kLinear,
               .click = EV_SCENE_30_TAKE_KEY, .takenBit = BIT_KEY_TAKEN},
    cSparkleRow{.window = SPARKLE_KEY, .target = ITEM_KEY, .at = kKey},
    cSlotRow{.id = CMP_SLOT, .hit = kSlotHit, .click = EV_SCENE_30_INSERT_REMOTE,
             .item = ITEM_REMOTE, .hint = L"hint1", .sound = SND_REMOTE_IN, .bit = BIT_REMOTE_IN, .mapLock = 0},
    cFrameRow{.width = 480, .height = 480},
};

// The part in the slot: its pictures stand, and the button waits unseen.
constexpr cEffect kRemoteIn[] = {
    Show(kZoom, CMP_REMOTE_PART).OnRestore(),
    Show(kRoom, CMP_REMOTE_IN_ROOM),
    Enable(kZoom, CMP_BUTTON).OnRestore(),
};
// Fired: the button pressed for good, the red lights on, the ladder down.
constexpr cEffect kLadderDown[] = {
    Disable(kRoom, CMP_LADDER_ANCHOR).OnRestore(), Disable(kZoom, CMP_BUTTON), Show(kZoom, CMP_BUTTON),
    Show(kZoom, CMP_ZOOM_RED_LIGHT),               Show(kRoom, CMP_RED_LIGHT), SceneStep(kStepLadderDown).OnRestore(),
};
// Applied when the ladder is down and the key is taken. Until both are true the close-up still
// holds something to do, so its spot in the room must stay clickable.
constexpr cEffect kAllDone[] = {Disable(kRoom, CMP_REMOTE_SPOT)};
// The key has two pictures, a small one in the room and the pickup in the close-up. The pickup row
// looks after its own, so the bit has to hide the small one.
constexpr cEffect kKeyTaken[] = {Hide(kRoom, CMP_KEY_IN_ROOM)};

// Keep the order: with the ladder down the first two rules both match, and both touch the button.
// The first enables it, the second disables it and leaves it showing as pressed. The other way
// round, a restored room would have a button that could be pressed again.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_REMOTE_IN), {}, kRemoteIn},
    {IsSet(BIT_REMOTE_IN), IsSet(BIT_LADDER_DOWN), kLadderDown},
    {IsSet(BIT_LADDER_DOWN), IsSet(BIT_KEY_TAKEN), kAllDone},
    {IsSet(BIT_KEY_TAKEN), {}, kKeyTaken},
};

// The button's chain: input stays locked from the press until the close-up closes.
constexpr cStep kFireSteps[] = {
    {EV_SCENE_30_IMPULSE, 0.5f},
    {EV_SCENE_30_IMPULSE_DONE, kByTween},
    {EV_CLOSE_CLOSEUP, 0.25f, 0},
};
// Lowering the ladder belongs to the chain but is no step of it: ImpulseDone posts it with a delay
// of its own, and it comes after the step that closes the close-up.
constexpr int kFireSideEvents[] = {EV_SCENE_30_LOWER_LADDER};
constexpr cSequenceRow kFire{.steps = kFireSteps, .sideEvents = kFireSideEvents};
constexpr const cSequenceRow* kSequences[] = {&kFire};

// Nothing points at the ladder or the page.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_ROPE, .menu = kRoom, .spot = kRope},
    {.notFound = ITEM_KEY, .menu = kRoom, .spot = kRemoteSpot, .closeUp = kZoom, .inside = kKey},
    {.found = ITEM_REMOTE, .notUsed = ITEM_REMOTE, .menu = kRoom, .spot = kRemoteSpot, .closeUp = kZoom,
     .inside = kSlot},
    {.bitSet = BIT_REMOTE_IN, .bitClear = BIT_LADDER_DOWN, .menu = kRoom, .spot = kRemoteSpot, .closeUp = kZoom,
     .inside = kButton},
};

// Exceptions to cancelOwnIds in kValues: these ids lie outside the clean-up of the scene's own
// events on unload.
constexpr int kKeptOnUnload[] = {EV_SCENE_30_TAKE_KEY, kZoom, EV_SCENE_30_INSERT_REMOTE, EV_SCENE_30_PRESS_BUTTON,
                                 EV_SCENE_30_IMPULSE_DONE, EV_SCENE_30_IMPULSE, EV_SCENE_30_DUST_RESET};
// The dust streak falls 5 s into the visit, then 20.5 to 25.5 s after each fall.
constexpr cRepeatRow kRepeats[] = {{.event = EV_SCENE_30_DUST_RESET, .first = {kDustFirstFall, kDustFirstFall},
                                    .every = {20.5f, 25.5f}, .roundEnd = EV_SCENE_30_DUST_FALL}};

// Both ends of a range count, as the single id {kZoom, kZoom} shows. 110211 falls between the
// first two ranges and is not covered; a new event id needs a range that includes it.
constexpr cIdRange kOwnIds[] = {{110203, 110210}, {110212, 110219}, {kZoom, kZoom}};

// A patch around the rope at (0.2315, -0.3248), cut out of the back zone. Without it a click meant
// for the rope could leave for the garden instead.
constexpr Rect4f kRopeZone[] = {{0.0413f, -0.2293f, 0.4232f, -0.4127f}};

// The tables above reach the base class through this one struct, so a new table has to be named
// here to take effect. The way back is backTarget; the way on is not a value but a decision in
// ClimbLadder, since it depends on the ladder.
constexpr cSceneValues kValues{
    .scene = 30,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_29,
    .backZoneBlocks = kRopeZone,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_13_CLOCKTOWER1,
    .moodAt = eMoodAt::First,
    .leaveSound = 0,
    .folder = L"data/scene30/",
    .mapQueryLine = 1,
    .bitOnLoad = BIT_VISITED,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .radioLightEvent = EV_SCENE_30_RADIO_LIGHT_ON,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rows = kRows,
    .rules = kRules,
    .sequences = kSequences,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

// The slot's click event leads to RemoteSlide, while taking the item, its sound and its bit are
// described in the slot row. The ladder appears twice on purpose: LowerLadder is the live path
// with movement and dust, LadderDownLook the step that the restore rule asks for.
const cHandlerRow cScene30::kHandlers[] = {
    On(EV_SCENE_30_LOWER_LADDER, &cScene30::LowerLadder),
    On(EV_SCENE_30_LADDER_LANDED, &cScene30::LadderLanded),
    On(EV_SCENE_30_LADDER_SETTLE, &cScene30::LadderSettle),
    On(EV_SCENE_30_CLIMB_LADDER, &cScene30::ClimbLadder),
    On(EV_SCENE_30_OPEN_REMOTE_ZOOM, &cScene30::OpenRemoteZoom),
    On(EV_SCENE_30_INSERT_REMOTE, &cScene30::RemoteSlide),
    On(EV_SCENE_30_BUTTON_READY, &cScene30::ButtonReady),
    On(EV_SCENE_30_PRESS_BUTTON, &cScene30::PressButton),
    On(EV_SCENE_30_IMPULSE, &cScene30::Impulse),
    On(EV_SCENE_30_IMPULSE_DONE, &cScene30::ImpulseDone),
    On(EV_SCENE_30_DUST_RESET, &cScene30::DustReset),
    On(EV_SCENE_30_DUST_FALL, &cScene30::DustFall),
    On(EV_SCENE_30_TAKE_KEY, &cScene30::KeyTaken),
    On(EV_CLOSE_CLOSEUP, &cScene30::CloseUpClosed),
    OnStep(kStepLadderDown, &cScene30::LadderDownLook),
};

cScene30::cScene30() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load

// The drifting dust hangs a little above its points.
void cScene30::AfterBuild() {
  Component(kRoom, CMP_DRIFTING_DUST)->SetOffset(Vec2(0.0f, 0.05f), false);
  // Fixed base for LadderDownLook, so it must be read here, while the ladder still hangs where its
  // row put it.
  ladderAtLoad = *Component(kRoom, CMP_LADDER)->GetPosition();
  // DustReset returns to this state before a fall. It has to be saved before the first fall moves
  // the streak away.
  Component(kRoom, CMP_DUST_STREAK)->SaveState();
}

// ---------------------------------------------------------------- Activate

void cScene30::ActivateScene() {
  cSoundEngine& sound = Sound();
  // Stopped first, so that a loop still sounding from an earlier activation does not play on under
  // the new one.
  sound.StopSound(SND_ROOM_LOOP, 0.0f);
  sound.PlaySound(SND_ROOM_LOOP, kRoomLoopVolume, 0.0f, 0.0f, 0, true);
}

// The ladder rule's own step: the ladder at its lowered place, the spot an exit.
void cScene30::LadderIsDown() {
  // Only the cursor changes. The click event stays EV_SCENE_30_CLIMB_LADDER before and after, and
  // ClimbLadder decides by the bit what it means. Both the live fall and the restored look come
  // through here.
  Component(kRoom, CMP_LADDER_SPOT)->SetHoverEvent(EV_CURSOR_NORTH);
}

// ---------------------------------------------------------------- Update

void cScene30::UpdateScene(float t) {
  // The angle is worked out from the time and not added up frame by frame, so uneven frames cause
  // no drift. At t = 10 the three gears stand at 4.5, 1.0 and 2.5.
  Component(kRoom, CMP_GEAR_A)->SetRotation(0.45f * t);
  Component(kRoom, CMP_GEAR_B)->SetRotation(0.1f * t);
  Component(kRoom, CMP_GEAR_C)->SetRotation(0.25f * t);
}

// ---------------------------------------------------------------- the remote control

void cScene30::OpenRemoteZoom() { OpenCloseUp(kZoom); }

// Taken once the ladder is down, the key leaves nothing to do in the close-up.
void cScene30::KeyTaken() {
  // Before the ladder is down the close-up stays open, as its slot and button are still needed.
  // The button's chain closes it even with the key left inside; the key is then taken on a later
  // opening, and this line closes that one.
  if (Bit(BIT_LADDER_DOWN)) Post(EV_CLOSE_CLOSEUP);
}

// The part slides up into the slot from below.
void cScene30::RemoteSlide() {
  iGUIComponent* part = Component(kZoom, CMP_REMOTE_PART);
  // The place the row gave the part is the end of the slide; the start is worked out from it by a
  // shift of 0.075 in y. Moving the slot rectangle therefore moves the whole slide.
  const Vec2 p = *part->GetPosition();
  const Vec2 below(p.x, p.y + 0.075f);
  // Set before the part becomes visible, or it could show for a moment in its final place. The
  // button is enabled by the end event of the move, one second later, so it can't be pressed while
  // the part is still sliding.
  part->SetPosition(below);
  part->SetVisible(true);
  if (cGUITransform* move = part->GetTransform()) move->MoveTo(below, p, 1.0f, EV_SCENE_30_BUTTON_READY, kEaseCubicInOut);
  Component(kRoom, CMP_REMOTE_IN_ROOM)->SetVisible(true);
}

// The button takes clicks, still unseen until it is pressed.
void cScene30::ButtonReady() { Component(kZoom, CMP_BUTTON)->SetEnabled(true); }

// Starts the chain. With the press at 0 s, Impulse comes at 0.5, ImpulseDone at 1.0, the close-up
// closes at 1.25, the ladder starts at 1.75, lands at 3.75 and settles from 4.15 to 4.35.
void cScene30::PressButton() {
  // Disabled before the chain starts, so a second click can't start it again. The picture shows
  // the pressed state, which is why it becomes visible only now.
  Component(kZoom, CMP_BUTTON)->SetEnabled(false)->SetVisible(true);
  Start(kFire);
  RestartSound(SND_BUTTON);
}

// The impulse flashes up and fades as it runs up the wire.
void cScene30::Impulse() {
  iGUIComponent* impulse = Component(kZoom, CMP_IMPULSE);
  impulse->SetVisible(true)->SetAlpha(0.0f);
  const Vec2 p = *impulse->GetPosition();
  if (cGUITransform* tween = impulse->GetTransform()) {
    // Fade and move run side by side for the same half second, and the curve brings the alpha back
    // to 0 at the end. Only the move carries an end event; with one on both, ImpulseDone would run
    // twice.
    tween->Fade(0.0f, 1.0f, 0.5f, -1, kEaseFourthRootThereAndBack);
    tween->MoveTo(p, Vec2(p.x, p.y - 0.13f), 0.5f, EV_SCENE_30_IMPULSE_DONE, 0);
  }
}

// The red lights come on here, ahead of BIT_LADDER_DOWN, which LowerLadder sets later. The ladder
// rule shows the same two lights, so a restored room matches.
void cScene30::ImpulseDone() {
  Component(kZoom, CMP_IMPULSE)->SetVisible(false);
  Component(kZoom, CMP_ZOOM_RED_LIGHT)->SetVisible(true);
  Component(kRoom, CMP_RED_LIGHT)->SetVisible(true);
  // Longer than the 0.25 s after which the chain closes the close-up, so the room is in view again
  // when the ladder begins to move.
  Post(EV_SCENE_30_LOWER_LADDER).After(0.75f);
}

// Every close gives the mouse back, as the button's chain took it.
void cScene30::CloseUpClosed() {
  if (IsInputLocked()) return;  // the chain's own end lifts its lock
  Screen().FullInput();
  Screen().RestorePointer();
}

// ---------------------------------------------------------------- the ladder

void cScene30::MoveLadder(Vec2 by, float seconds, int ease, int endEvent) {
  // Moves from wherever the ladder is now, so calls one after another add up. LadderDownLook does
  // the opposite and sets a place outright. An endEvent of -1 posts nothing.
  iGUIComponent* ladder = Component(kRoom, CMP_LADDER);
  const Vec2 p = *ladder->GetPosition();
  if (cGUITransform* move = ladder->GetTransform())
    move->MoveTo(p, Vec2(p.x + by.x, p.y + by.y), seconds, endEvent, ease);
}

void cScene30::LadderDownLook() {
  // Counted from the position at load and not from the current one, so running this twice can't
  // lower the ladder twice. A load y of 0.9532 gives 0.4432.
  Component(kRoom, CMP_LADDER)->SetPosition(Vec2(ladderAtLoad.x + kLadderDrop.x, ladderAtLoad.y + kLadderDrop.y));
  LadderIsDown();
}

void cScene30::LowerLadder() {
  // Set when the fall begins, not when it ends. Leaving during the two seconds still finds the
  // ladder down on return, and ClimbLadder already lets the player up while it falls.
  SetOwnBit(BIT_LADDER_DOWN);
  LadderIsDown();
  Emitter(kRoom, CMP_LADDER_DUST)->Start();
  MoveLadder(kLadderDrop, 2.0f, kEaseCubicIn, EV_SCENE_30_LADDER_LANDED);
}

// Ease 125 goes up and back: the ladder bounces and ends where it landed.
void cScene30::LadderLanded() {
  Emitter(kRoom, CMP_LADDER_DUST)->Stop();
  Emitter(kRoom, CMP_LANDING_DUST)->Simulate();
  // The ladder was built darkened to 180/255 while it hung out of reach; full white removes the
  // tint.
  Component(kRoom, CMP_LADDER)->SetColor(1.0f, 1.0f, 1.0f);
  MoveLadder({0.0f, 0.05f}, 0.4f, kEaseGentleThereAndBack, EV_SCENE_30_LADDER_SETTLE);
}

// Half the height and half the time of the first bounce. The end event is -1, so the ladder's
// chain of events stops here.
void cScene30::LadderSettle() { MoveLadder({0.0f, 0.025f}, 0.2f, kEaseGentleThereAndBack, -1); }

void cScene30::ClimbLadder() {
  if (Bit(BIT_LADDER_DOWN))
    Post(EV_GOTO_SCENE_31);
  else
    ShowMessage(L"hint0");
}

// ---------------------------------------------------------------- the dust streak

void cScene30::DustReset() {
  // A fall leaves the streak 2.0 lower, so without this the next one would start where the last
  // one ended. The repeat waits at least 20.5 s and a fall takes 8 s, so a streak is not pulled
  // back in mid-fall.
  Component(kRoom, CMP_DUST_STREAK)->RestoreState();
  Post(EV_SCENE_30_DUST_FALL);
}

// Alpha rises from 0 and returns to 0 over the same 8 s as the move, so the streak neither pops in
// at the top nor stays visible at the bottom.
void cScene30::DustFall() {
  iGUIComponent* streak = Component(kRoom, CMP_DUST_STREAK);
  streak->SetVisible(true)->SetAlpha(0.0f);
  const Vec2 p = *streak->GetPosition();
  if (cGUITransform* tween = streak->GetTransform()) {
    tween->MoveTo(p, Vec2(p.x, p.y - 2.0f), 8.0f, -1, 0);
    tween->Fade(0.0f, 1.0f, 8.0f, -1, kEaseThereAndBack);
  }
}

REGISTER_CARTRIDGE(cScene30, cScene30::CART_SCENE_30)
