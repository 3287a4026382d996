/*
 * Runs a room with a locked cabinet, where the right key sets off a chain that moves a skeleton
 * and drops a cord to take. ClickLock starts the chain; KeyTurned and CordFalls follow on delays,
 * then the end event of one swing starts the next until CordSettles. Pictures built hidden are
 * shown by these steps, or by the lock's rule when a later visit finds it open. Apart from this,
 * UpdateScene drives two lights and the dust from one clock.
 */
#include "game/scenes/floor1_first/cScene48.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene48;

namespace {

constexpr int kRoom = MENU_SCENE_48;
constexpr int kZoom = MENU_SCENE_48_ZOOM;

// The lock and cord spots lie in the close-up, the cabinet spot in the room; kHints pairs them,
// one for each view.
constexpr Vec2 kLockSpot{0.0804f, -0.2338f};
constexpr Vec2 kCordSpot{-0.1857f, 0.1556f};
constexpr Vec2 kCabinetSpot{0.4864f, -0.0594f};
// The fixed point of the swings. It lies above the cord's centre (y 0.2759 against 0.1737), so the
// cord hangs and swings below it.
constexpr Vec2 kCordPivot{-0.1346f, 0.2759f};
// Used both as the length of the key's strip and as the delay of the step after it, so the
// skeleton starts when the key has finished. kSkeletonTime ties the skeleton to the cord's fall in
// the same way.
constexpr float kKeyTime = 1.25f;
constexpr float kSkeletonTime = 1.45f;
// The skeleton reaches for the cord and lets go; played backwards, it ends on frame 0.
constexpr int kSkeletonMoves[] = {0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 6, 6, 6, 7, 7, 7, 7, 7, 6, 6, 6, 7};
// Three of the six entries are frame 0, so the key rests in the lock for a while before frames 1
// to 3 turn it.
constexpr int kKeyTurns[] = {0, 0, 0, 1, 2, 3};
// The part of the close-up's picture that shows, in its pixels.
constexpr int kStepSkeletonDone = 1;
// The cord's swings to rest after it drops: from, to, seconds, the end.
struct cSwing {
  // Angles are in radians, as RotateAbout takes them: -2.5 is about -143 degrees.
  float from, to, seconds;
  int end;
};
// Each swing starts at the angle where the one before ended, or the cord would jump. They shrink
// from 0.15 to -0.1, 0.05 and 0, and together last 0.25 + 0.2 + 0.1 + 0.05 = 0.6 s. The last field
// is the event that leads on to the next swing.
constexpr cSwing kSwings[] = {{-2.5f, 0.15f, 0.25f, EV_SCENE_48_CORD_SWING_1},
                              {0.15f, -0.1f, 0.2f, EV_SCENE_48_CORD_SWING_2},
                              {-0.1f, 0.05f, 0.1f, EV_SCENE_48_CORD_SWING_3},
                              {0.05f, 0.0f, 0.05f, EV_SCENE_48_CORD_SETTLED}};

// A list of one frame, because CordFalls looks the cord up as a flipbook and restarts it.
constexpr const wchar_t* kCordFrames[] = {L"cord2.png"};

// The cabinet close-up, up to the key.
constexpr cBuildRow kZoomBack[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_BACK, .picture = L"zoomerback.jpg", .at = OnPixel(512, 330),
                .textureRect = {213, 0, 810, 512}},
    cSlotRow{.id = CMP_LOCK, .hit = {-0.1f, -0.0594f, 0.1691f, -0.3045f}, .click = EV_SCENE_48_LOCK_CLICK,
             .item = ITEM_CABINET_KEY, .hint = L"tip0", .sound = SND_KEY_TURNS,
             .bit = BIT_LOCK_OPEN, .use = eItemUse::Used, .actEmpty = true},
    cSparkleRow{.window = CMP_LOCK_SPARKLE, .target = CMP_LOCK, .at = {0.0789f, -0.2353f}},
};
// After the key and the skeleton: the cord, the fog.
constexpr cBuildRow kZoomFront[] = {
    cPickupRow{.item = ITEM_CORD, .frames = kCordFrames, .duration = 0.25f, .at = CentreAt(-0.1962f, 0.1737f),
               .flags = kHidden | kDisabled | kLinear, .click = EV_SCENE_48_TAKE_CORD,
               .hit = {-0.2323f, 0.1992f, -0.1391f, 0.1105f}, .takenBit = BIT_CORD_TAKEN, .clearMinigame = 0,
               .closeCloseUp = true},
    cSparkleRow{.window = CMP_CORD_SPARKLE, .target = CMP_CORD, .at = {-0.1887f, 0.1556f}, .postNow = false},
    cPictureRow{.id = CMP_OVER0, .picture = L"over0.png", .at = CentreAt(-0.115f, 0.3601f), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_FOG, .picture = L"zoomerfog.png", .at = CentreAt(-0.0053f, -0.1511f), .size = Scaled(2.33f),
                .flags = kLinear | kNoHit},
    cFrameRow{.width = 620, .height = 536},
};

constexpr Vec2 kDust0[] = {{-0.2f, 0.3f}, {0.05f, 0.3f}, {0.1f, -0.3f}, {-0.25f, -0.3f}};
constexpr Vec2 kDust1[] = {{0.1f, 0.4f}, {0.35f, 0.4f}, {0.4f, -0.2f}, {0.15f, -0.2f}};
// Six corners, since the lower edge steps up from about -0.36 to -0.315 towards the right.
constexpr Vec2 kCabinet[] = {{0.3045f, 0.1872f}, {0.339f, -0.3601f}, {0.5736f, -0.3616f},
                             {0.6022f, -0.315f}, {0.6924f, -0.315f}, {0.6563f, 0.2143f}};

constexpr cEmitterRow Dust(int id, std::span<const Vec2> polygon) {
  return FloatingDust(id, polygon, {.area = {0.5f, 0.7f}, .centre = {0.0f, 0.05f}, .opacity = 0.3f});
}

// The curtain hangs from its top and sways, more the lower the row.
constexpr cMeshWaveRow kCurtainSway{
    .id = CMP_CURTAIN,
    .x = {.amplitude = -0.02f, .rate = 2.0f, .perRow = 0.03f, .lift = 1.0f},
    .z = {.amplitude = 0.024f, .rate = 4.0f, .perRow = 0.15f, .bias = -0.05f},
};

// The clouds' picture scrolls, so it carries kWrap to repeat past its edge. The opened cabinet and
// the hanging cord start hidden; KeyTurned shows them during the chain, kLockOpen on a later
// visit.
constexpr cBuildRow kRoomRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.jpg", .at = AtOrigin(), .flags = kLinear | kWrap},
    cScrollRow{.id = CMP_CLOUDS, .by = {510.0f, 0.0f}},
    cPictureRow{.id = CMP_BACK_LEFT, .picture = L"back0.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_RIGHT, .picture = L"back1.jpg", .at = AtOrigin(256)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.7555f, -0.2293f),
                .flags = kHidden},
    cPickupRow{.item = ITEM_GEMINI, .picture = L"geminiScene.png", .at = CentreAt(-0.2563f, 0.0459f)},
    cSparkleRow{.window = CMP_GEMINI_SPARKLE, .target = ITEM_GEMINI, .at = {-0.2548f, 0.0338f}},
    cPictureRow{.id = CMP_OPENED, .picture = L"opened.png", .at = CentreAt(0.4864f, -0.0849f), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_HANGING_CORD, .picture = L"cord3.png", .at = CentreAt(0.4834f, 0.0519f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_LIGHT_0, .picture = L"light0.png", .at = CentreAt(0.2894f, 0.2624f), .flags = kNoHit},
    cPictureRow{.id = CMP_LIGHT_1, .picture = L"light1.png", .at = CentreAt(-0.103f, 0.0248f), .size = Scaled(2.632f),
                .flags = kLinear | kNoHit},
    Dust(CMP_DUST_0, kDust0),
    Dust(CMP_DUST_1, kDust1),
    cMeshRow{.id = CMP_CURTAIN, .picture = L"curtain.png", .grid = 32, .at = At(-0.1646f, 0.5781f), .flags = kLinear},
    kCurtainSway,
    cHotspotRow{.id = CMP_CABINET, .click = EV_SCENE_48_OPEN_ZOOM, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM,
                .polygon = kCabinet},
    cSparkleRow{.window = CMP_CABINET_SPARKLE, .target = CMP_CABINET, .at = {0.4864f, -0.0549f}},
    cHotspotRow{.id = CMP_TIP, .hit = {0.0038f, 0.1f, 0.2609f, -0.0218f}, .click = EV_SCENE_48_TIP,
                .hover = EV_CURSOR_ZOOM},
};

// The lock opened: the cabinet stands open with the cord hanging in it, and
// the cord lies ready in the close-up (the key's chain shows them as it
// goes; a later visit finds them so).
constexpr cEffect kLockOpen[] = {
    Show(kRoom, CMP_OPENED).OnRestore(), Show(kRoom, CMP_HANGING_CORD).OnRestore(),
    Show(kZoom, CMP_CORD).OnRestore(),   Enable(kZoom, CMP_CORD).OnRestore(),
    Show(kZoom, CMP_OVER0).OnRestore(),     SceneStep(kStepSkeletonDone).OnRestore(),
};
// The cord taken: the cabinet has nothing more to offer.
constexpr cEffect kCordTaken[] = {Disable(kRoom, CMP_CABINET), Hide(kRoom, CMP_HANGING_CORD)};
// With both bits set, the first rule shows the hanging cord and the second hides it, so the rule
// for the taken cord has to stand last.
constexpr cBitRule kRules[] = {{IsSet(BIT_LOCK_OPEN), {}, kLockOpen}, {IsSet(BIT_CORD_TAKEN), {}, kCordTaken}};

// The key turns, the skeleton moves, the cord drops and swings to rest.
constexpr cStep kKeySteps[] = {
    {EV_SCENE_48_KEY_TURNED, kKeyTime, 0}, {EV_SCENE_48_CORD_FALLS, kSkeletonTime, 0},
    {EV_SCENE_48_CORD_SWING_1, kByTween},  {EV_SCENE_48_CORD_SWING_2, kByTween},
    {EV_SCENE_48_CORD_SWING_3, kByTween},
};
// Kept apart from the steps: the chain's last step is the third swing event, and this one ends the
// swing which that step starts.
constexpr int kKeySideEvents[] = {EV_SCENE_48_CORD_SETTLED};
// Input stays open while the chain runs, so the player can act before the cord has come to rest.
constexpr cSequenceRow kKeySequence{.steps = kKeySteps, .lockInput = false, .sideEvents = kKeySideEvents};
constexpr const cSequenceRow* kSequences[] = {&kKeySequence};

// The line needs the lock open. CordSettles asks for it at the end of the chain, and onActivate
// gives it another chance after arrival.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_48_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .needBit = BIT_LOCK_OPEN, .onActivate = 0.5f}};

// The key's hint holds while the key is found but not used, the cord's from the open lock until
// the cord is found. Both point at the cabinet in the room, and at different spots once the
// close-up is open.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_GEMINI, .menu = kRoom, .spot = {-0.2609f, 0.0519f}},
    {.found = ITEM_CABINET_KEY, .notUsed = ITEM_CABINET_KEY, .menu = kRoom, .spot = kCabinetSpot, .free = true,
     .closeUp = kZoom, .inside = kLockSpot},
    {.notFound = ITEM_CORD, .bitSet = BIT_LOCK_OPEN, .menu = kRoom, .spot = kCabinetSpot, .free = true,
     .closeUp = kZoom, .inside = kCordSpot},
};

constexpr int kCancelled[] = {EV_SCENE_48_OPEN_ZOOM, EV_SCENE_48_LOCK_CLICK, EV_SCENE_48_TIP};

// The close-up's menu id stands among the event ids here, again as a range with equal ends.
constexpr cIdRange kOwnIds[] = {{EV_SCENE_48_OPEN_ZOOM, EV_SCENE_48_CORD_SETTLED},
                                {EV_SCENE_48_TAKE_CORD, EV_SCENE_48_TAKE_CORD},
                                {EV_SCENE_48_RADIO_CHECK, EV_SCENE_48_RADIO_CHECK},
                                {kZoom, kZoom}};

// AfterVisited leaves the mood to the base, so this class makes no call for it.
constexpr cSceneValues kValues{
    .scene = 48,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_47,
    .ambience = SND_AMBIENCE_36_SERVANTS_ROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .folder = L"data/scene48/",
    .mapQueryLine = 565,
    .cancelOnUnload = kCancelled,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = kCornerFrame,
    .rows = kRoomRows,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

const cHandlerRow cScene48::kHandlers[] = {
    On(EV_SCENE_48_OPEN_ZOOM, &cScene48::OpenCabinet),
    On(EV_SCENE_48_TIP, &cScene48::ShowTip),
    On(EV_SCENE_48_LOCK_CLICK, &cScene48::ClickLock),
    On(EV_SCENE_48_KEY_TURNED, &cScene48::KeyTurned),
    On(EV_SCENE_48_CORD_FALLS, &cScene48::CordFalls),
    On(EV_SCENE_48_CORD_SWING_1, &cScene48::SwingBack),
    On(EV_SCENE_48_CORD_SWING_2, &cScene48::SwingOnce),
    On(EV_SCENE_48_CORD_SWING_3, &cScene48::CordSettles),
    OnStep(kStepSkeletonDone, &cScene48::SkeletonAtRest),
};

cScene48::cScene48() : cSceneCartridge(kValues, kHandlers) {}

void cScene48::BuildMenus() {
  // The key and the skeleton are added between the two row lists, which puts them over the back
  // picture and under the cord, the fog and the frame.
  Build(kZoomBack);
  if (cAnimatedWindowUV2* key = AddGridStrip(kZoom, 0, CMP_KEY, Tex(L"key_anim.png"), 4, 64, 64,
                                             Vec2(0.0203f, -0.1932f), kKeyTime)) {
    // Clearing first leaves just the entries of kKeyTurns in the strip, not its four frames in
    // plain order.
    key->ClearFrames();
    for (int frame : kKeyTurns) key->AddFrame(frame, 1);
    key->ShowFrame(0);
    // Without looping the key stays turned on frame 3 instead of starting over.
    key->SetLoop(false);
    key->SetVisible(false);
  }
  if (cAnimatedWindowUV2* skeleton = AddAtlasStrip(kZoom, 0, CMP_SKELETON, Tex(L"skeleton_anim.png"),
                                                   Vec2(-0.7706f, 0.4668f), kSkeletonTime)) {
    skeleton->SetLoop(false);
    // Played backwards, the 23 entries of kSkeletonMoves begin with frame 7 and end on frame 0,
    // the pose that SkeletonAtRest restores.
    skeleton->SetReverse(true);
    // Keeps the skeleton inside the cabinet's opening; its strip is placed at x -0.7706, well left
    // of the clip's edge at -0.4443.
    skeleton->SetClipRect(Rect4f{-0.4443f, 0.4548f, 0.4383f, -0.2879f}, false);
    // It waits hidden for the key (an open lock's rule stands it at its end).
    skeleton->ClearFrames();
    // An index given several times in a row holds that pose, which makes the hand linger at the
    // cord.
    for (int frame : kSkeletonMoves) skeleton->AddFrame(frame, 1);
    skeleton->SetVisible(false);
  }
  // These rows name no menu of their own and belong to the close-up, so they are built before
  // kRoomRows turns to the room's menu.
  Build(kZoomFront);
  Build(kRoomRows);
}

// A later visit finds the skeleton still at the end of its move.
void cScene48::SkeletonAtRest() {
  // Reached through the scene step in kLockOpen, on restore. The list shrinks to the single end
  // frame, so nothing is left to play.
  cAnimatedWindowUV2* skeleton = GridFlipbook(kZoom, CMP_SKELETON);
  skeleton->ClearFrames();
  skeleton->AddFrame(0, 1);
  skeleton->SetVisible(true);
}

// The two lights pulse, the second twice as deep; the dust follows the second.
void cScene48::UpdateScene(float /*t*/) {
  lightClock.Update();
  // One cycle takes 2 pi on the clock, about 6.3 s.
  const float s = std::sin(lightClock.GetTime());
  // For s of -1, 0 and 1 this gives 0.35, 0.675 and 1, so the first light does not go out.
  const float a = std::clamp(0.35f + 0.65f * (s + 1.0f) / 2.0f, 0.0f, 1.0f);
  // For s of -1 and 0 this gives 0.025 and 0.675; at 1 it would be 1.325, which the clamp cuts to
  // 1. The second light therefore stays full from s = 0.5 up, a third of the cycle.
  const float b = std::clamp(0.35f + 0.65f * (2.0f * s + 1.0f) / 2.0f, 0.0f, 1.0f);
  Component(kRoom, CMP_LIGHT_0)->SetAlpha(a);
  Component(kRoom, CMP_LIGHT_1)->SetAlpha(b);
  // The dust keeps a floor of its own: it moves between about 0.66 and 1 while b goes from 0.025
  // to 1.
  for (int dust : {CMP_DUST_0, CMP_DUST_1}) Emitter(kRoom, dust)->SetAlpha(0.65f + 0.35f * b);
}

void cScene48::OpenCabinet() {
  OpenCloseUp(kZoom);
  // An enabled cord means the lock is open and the cord has dropped. Its sparkle is not posted
  // when built, so it is asked for on opening.
  if (Component(kZoom, CMP_CORD)->IsEnabled()) PostSparkleOf(kZoom, CMP_CORD_SPARKLE);
  // The cord's row clears the same number, 0, when the cord is taken.
  Record()->SetMapMinigame(0);
}

void cScene48::ShowTip() { ShowMessage(L"tip1"); }

void cScene48::Play(int id) {
  cAnimatedWindowUV2* strip = GridFlipbook(kZoom, id);
  strip->SetVisible(true);
  // Restart and the immediate Update put the strip on its first frame now, before it is next
  // drawn.
  strip->Restart();
  strip->Update();
}

// An empty hand rattles the lock; the key starts the chain.
void cScene48::ClickLock(const cEvent& e) {
  // The slot has actEmpty set, so a click without an item arrives here too, with a negative item.
  if (e.item < 0) {
    RestartSound(SND_LOCK_REFUSES);
    return;
  }
  // The slot's row sets BIT_LOCK_OPEN for the key, but the effects of that bit wait for a restore,
  // so what the player sees now comes from this chain.
  Play(CMP_KEY);
  Start(kKeySequence);
}

void cScene48::KeyTurned() {
  Play(CMP_SKELETON);
  // The room changes behind the close-up, so it is already right when the player goes back.
  Component(kRoom, CMP_OPENED)->SetVisible(true);
  Component(kRoom, CMP_HANGING_CORD)->SetVisible(true);
}

void cScene48::SwingCord(float from, float to, float seconds, int endEvent) {
  if (cGUITransform* swing = Component(kZoom, CMP_CORD)->GetTransform()) {
    // The chain hangs on endEvent: the swing steps have no delay of their own and wait for this
    // event to come.
    swing->RotateAbout(kCordPivot, from, to, seconds, endEvent, kEaseLinear);
    // Applies the starting angle at once; otherwise the cord could show for a moment where it last
    // stood.
    swing->Update();
  }
}

void cScene48::CordFalls() {
  Component(kZoom, CMP_OVER0)->SetVisible(true);
  cAnimatedWindow* cord = Flipbook(kZoom, CMP_CORD);
  cord->SetVisible(true);
  // The cord can be taken from here on, while it is still swinging.
  cord->SetEnabled(true);
  cord->Restart();
  // The first swing lasts 0.25 s, the same as the cord's flipbook, so both end together.
  SwingCord(kSwings[0].from, kSwings[0].to, kSwings[0].seconds, kSwings[0].end);
  PostRemarks({RandomInt(51, 53), 64});
}

void cScene48::SwingBack() { SwingCord(kSwings[1].from, kSwings[1].to, kSwings[1].seconds, kSwings[1].end); }

void cScene48::SwingOnce() { SwingCord(kSwings[2].from, kSwings[2].to, kSwings[2].seconds, kSwings[2].end); }

// The last swing; the cord glints, and the radio line may follow.
void cScene48::CordSettles() {
  SwingCord(kSwings[3].from, kSwings[3].to, kSwings[3].seconds, kSwings[3].end);
  PostSparkleOf(kZoom, CMP_CORD_SPARKLE);
  // The 0.3 s outlast the final swing of 0.05 s, so the check comes when the cord hangs still.
  Post(EV_SCENE_48_RADIO_CHECK).Desc(0).After(0.3f);
}

REGISTER_CARTRIDGE(cScene48, cScene48::CART_SCENE_48)
