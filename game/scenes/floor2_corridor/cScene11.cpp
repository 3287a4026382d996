/*
 * Runs a passage room in which two independent puzzles each clear a way out: mopping a puddle
 * frees the exit to scene 13, and stretching a spring in a close-up brings down the stairs to
 * scene 12. The constant tables build the menus and say what each saved bit changes, while the
 * handlers and the per-frame update play the changes live. A pull starts from the hook's held
 * event, is advanced by the update while that event keeps coming, and ends by setting a bit and
 * closing the close-up, which starts the stairs. A wiped puddle works alike: the slot sets the
 * bit, then the update moves a drying front across two overlaid meshes. The meshes and the
 * spring's rest pose are captured after the build, so the build has to come first.
 */
#include "game/scenes/floor2_corridor/cScene11.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene11;

namespace {

// Steps of the bit rules.
enum : int { STEP_HOOK_PULLED = 1, STEP_STAIRS_STAND = 2, STEP_PUDDLE_LOOP = 3 };

constexpr int kRoom = MENU_SCENE_11;
constexpr int kZoom = MENU_SCENE_11_SPRING_ZOOM;
constexpr int kMapQueryLine = 605;
// Handed to both puddle meshes, so that one row and column index means the same place in each when
// WipePuddle cross-fades them.
constexpr int kGrid = 64;
constexpr float kSampleInterval = 0.02f;
constexpr float kRippleInterval = 0.08f;
constexpr float kStairsTime = 1.25f;

// ---------------------------------------------------------------- the menus, in drawing order

constexpr cFrameLook kSpringFrame{.centerY = 330, .decorTopLeft = true, .decorBottomRight = true};

// The bare spring end and the hook are both built here, the hook hidden and disabled; kHookOn
// swaps them once the slot has taken the hook.
constexpr cBuildRow kZoomRows[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_BACK, .picture = L"puzzleback.jpg", .at = OnPixel(512, 330)},
    cPictureRow{.id = CMP_SPRING, .picture = L"spring0.png", .at = CentreAt(0.0023f, 0.4052f), .size = Pixels(32, 109),
                .flags = kLinear},
    cPictureRow{.id = CMP_SPRING_END, .picture = L"spring1.png", .at = CentreAt(0.0008f, 0.3045f), .flags = kLinear},
    // The hook: its held event comes every frame the button is down on it (AfterBuild).
    cPictureRow{.id = CMP_HOOK, .picture = L"hook.png", .at = OnPixel(512, 330), .flags = kHidden | kDisabled | kLinear,
                .hover = EV_CURSOR_HAND},
    cPictureRow{.id = CMP_SPRING_LOW, .picture = L"spring2.png", .at = CentreAt(0.0008f, -0.1782f)},
    // The hook hangs on the spring's end; an empty hand makes it bounce.
    cSlotRow{.id = CMP_SPRING_END_SPOT, .hit = {-0.097f, 0.4232f, 0.1015f, -0.2458f},
             .click = EV_SCENE_11_SPRING_CLICK, .item = ITEM_HOOK, .sound = SND_SCENE_11_HOOK_ON, .bit = BIT_HOOK_ON,
             .use = eItemUse::Used, .actEmpty = true},
    cSparkleRow{.window = SPARKLE_SPRING_END, .target = CMP_SPRING_END_SPOT, .at = {0.0008f, 0.2969f}},
    cPictureRow{.id = CMP_ZOOM_OVER, .picture = L"over1.png", .at = CentreAt(0.0023f, 0.0819f)},
    cPictureRow{.id = CMP_ZOOM_TOP, .picture = L"over3.jpg", .at = CentreAt(-0.0023f, 0.515f)},
    cFrameRow{.width = 274, .height = 522, .look = &kSpringFrame},
};

// The passage, up to the stairs and their dust (made by BuildMenus).
constexpr cBuildRow kRoomBack[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin()},
};

// From the mop on: the bubbles and the puddle's meshes come before (BuildMenus).
constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenlight.png", .at = CentreAt(0.5525f, 0.1992f), .flags = kHidden},
    // Two hot spots over the puddle: the mop is used anywhere on it, the
    // front edge answers a click with nothing held.
    cSlotRow{.id = CMP_PUDDLE, .hit = {-0.1376f, 0.0218f, 0.6728f, -0.3285f}, .click = EV_SCENE_11_USE_MOP,
             .hover = -1, .item = ITEM_MOP, .sound = SND_SCENE_11_MOP, .bit = BIT_MOPPED, .mapLock = 0,
             .use = eItemUse::Used},
    cSlotRow{.id = CMP_PUDDLE_EDGE, .hit = {-0.0804f, -0.2473f, 0.6202f, -0.3466f}, .click = EV_SCENE_11_PUDDLE_CLICK,
             .hint = L"hint0", .keepEnabled = true},
    cSparkleRow{.window = SPARKLE_PUDDLE, .target = CMP_PUDDLE_EDGE, .at = {0.2774f, -0.2909f}},
};

// Built last, so these lie over the puddle, the mop and the stairs. Two of the pictures start
// hidden and are shown by the rules when the hook is hung and when the spring is stretched.
constexpr cBuildRow kRoomTop[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_FRONT, .picture = L"over.png", .at = CentreAt(0.6548f, -0.118f)},
    cHotspotRow{.id = CMP_EXIT_13, .hit = {0.5014f, 0.2127f, 0.7675f, -0.309f}, .click = EV_SCENE_11_EXIT_CLICK,
                .hover = EV_SCENE_11_EXIT_HOVER},
    cPictureRow{.id = CMP_HOOK_SEEN, .picture = L"over2.png", .at = CentreAt(-0.2173f, 0.2368f), .flags = kHidden},
    cPictureRow{.id = CMP_SPRING_SEEN, .picture = L"over4.png", .at = At(-0.2654f, 0.3661f), .flags = kHidden},
    cHotspotRow{.id = CMP_SPRING_SPOT, .hit = {-0.2954f, 0.3285f, -0.1481f, 0.0233f},
                .click = EV_SCENE_11_OPEN_SPRING_ZOOM, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_SPRING_SPOT, .target = CMP_SPRING_SPOT, .at = {-0.2203f, 0.1782f}},
    // The raised stairs: a six-sided hit shape (AfterBuild).
    cHotspotRow{.id = CMP_RAISED_STAIRS, .click = EV_SCENE_11_STAIRS_CLICK, .hover = EV_CURSOR_ZOOM_FLIPPED},
    cSparkleRow{.window = SPARKLE_STAIRS, .target = CMP_RAISED_STAIRS, .at = {-0.4714f, 0.4668f}},
    cPictureRow{.id = CMP_LAMP, .picture = L"light.png", .at = CentreAt(0.3105f, 0.0308f), .flags = kAdditive,
                .opacity = 0.6f},
    cPickupRow{.item = ITEM_MOSAIC_PART, .picture = L"mosaicpart.png", .at = CentreAt(0.2624f, -0.0865f),
               .hit = {0.2203f, -0.0158f, 0.3045f, -0.1406f}},
    cSparkleRow{.window = SPARKLE_MOSAIC_PART, .target = ITEM_MOSAIC_PART, .at = {0.2639f, -0.0609f}, .period = 3.25f,
                .alpha = 0.8f},
};

// ---------------------------------------------------------------- what the bits restore

constexpr int kBubbles[] = {CMP_BUBBLE_0,     CMP_BUBBLE_0 + 1, CMP_BUBBLE_0 + 2, CMP_BUBBLE_0 + 3,
                             CMP_BUBBLE_0 + 4, CMP_BUBBLE_0 + 5, CMP_BUBBLE_0 + 6};

// The wipe and the mop show the mopping as it happens; later visits start dry.
constexpr cEffect kMopped[] = {Hide(kRoom, CMP_WET).OnRestore(),         Show(kRoom, CMP_DRY),
                               Disable(kRoom, CMP_PUDDLE_EDGE),          Hide(kRoom, CMP_PUDDLE_EDGE).OnRestore(),
                               Hide(kRoom, CMP_PUDDLE).OnRestore(),      Disable(kRoom, CMP_PUDDLE).OnRestore(),
                               Hide(kRoom, CMP_BUBBLE_0 + 0).OnRestore(),            Hide(kRoom, CMP_BUBBLE_0 + 1).OnRestore(),
                               Hide(kRoom, CMP_BUBBLE_0 + 2).OnRestore(),            Hide(kRoom, CMP_BUBBLE_0 + 3).OnRestore(),
                               Hide(kRoom, CMP_BUBBLE_0 + 4).OnRestore(),            Hide(kRoom, CMP_BUBBLE_0 + 5).OnRestore(),
                               Hide(kRoom, CMP_BUBBLE_0 + 6).OnRestore()};
// Disabling the slot's spot leaves the hook as the thing to grab, so a click there no longer
// counts as an empty hand on the bare end.
constexpr cEffect kHookOn[] = {Hide(kZoom, CMP_SPRING_END), Show(kZoom, CMP_HOOK), Enable(kZoom, CMP_HOOK),
                               Show(kRoom, CMP_HOOK_SEEN), Disable(kZoom, CMP_SPRING_END_SPOT)};
// Disabling the hook ends its held events. The hook's new picture is needed both live and on a
// later visit, but the standing stairs only on restore, because live they come down through
// CloseUpClosed.
constexpr cEffect kStretched[] = {Disable(kRoom, CMP_SPRING_SPOT), Show(kRoom, CMP_SPRING_SEEN),
                                  Disable(kRoom, CMP_RAISED_STAIRS), Hide(kZoom, CMP_SPRING_LOW),
                                  Disable(kZoom, CMP_HOOK), SceneStep(STEP_HOOK_PULLED),
                                  SceneStep(STEP_STAIRS_STAND).OnRestore()};
// The puddle bubbles and gurgles until it is mopped.
constexpr cEffect kWet[] = {SceneStep(STEP_PUDDLE_LOOP).OnRestore()};

constexpr cBitRule kRules[] = {
    {IsSet(BIT_MOPPED), {}, kMopped},
    {IsSet(BIT_HOOK_ON), {}, kHookOn},
    {IsSet(BIT_STRETCHED), {}, kStretched},
    {IsClear(BIT_MOPPED), {}, kWet},
};

// ---------------------------------------------------------------- radio line and hints

// Played once the stairs are down, from Activate and after the stairs come.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_11_RADIO_LINE, .line = RADIO_LINE_STAIRS,
                                 .playedBit = BIT_RADIO_STAIRS, .needBit = BIT_STRETCHED,
                                 .onActivate = 0.0f}};

// The hook appears in pairs, one row for the room and one for the close-up, so that a hint points
// at something in the menu on show. Once the hook is used, the pair with bitClear takes over until
// the pull is finished.
constexpr cHintRow kHints[] = {
    {.found = ITEM_MOP, .notUsed = ITEM_MOP, .menu = kRoom, .spot = {0.2924f, -0.2909f}},
    {.found = ITEM_HOOK, .notUsed = ITEM_HOOK, .menu = kRoom, .spot = {-0.2203f, 0.1782f}},
    {.found = ITEM_HOOK, .notUsed = ITEM_HOOK, .menu = kZoom, .spot = {-0.0008f, 0.3045f}},
    {.used = ITEM_HOOK, .bitClear = BIT_STRETCHED, .menu = kRoom, .spot = {-0.2203f, 0.1782f}},
    {.used = ITEM_HOOK, .bitClear = BIT_STRETCHED, .menu = kZoom, .spot = {-0.0023f, 0.1887f}},
    {.notFound = ITEM_MOSAIC_PART, .menu = kRoom, .spot = {0.2654f, -0.0744f}},
};

constexpr cIdRange kOwnIds[] = {{108237, 108250}, {108896, 108896}, {kZoom, kZoom}};

constexpr cSceneValues kValues{
    .scene = 11,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_10,
    .ambience = SND_AMBIENCE_15_PASS_THROUGH,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .folder = L"data/scene11/",
    .mapQueryLine = kMapQueryLine,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 1.0f},
    .frame = {.centerY = 330},
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

// The bubbles rising from the puddle: each plays the five bubble cells
// between pauses of the empty sixth cell, at its own pace.
struct cBubble {
  int id;
  float duration;
  int size;  // design pixels
  Vec2 centre;
  int leading, trailing;  // pauses, in cells
};
// The leading pauses differ so that the bubbles do not rise together. The second one, for example,
// waits 5 cells, plays 5 and waits 25, a cycle of 35 cells, while the first starts at once and has
// a cycle of 30.
constexpr cBubble kBubbleRows[] = {
    {CMP_BUBBLE_0 + 0, 3.0f, 64, {0.0098f, -0.3f}, 0, 25},     {CMP_BUBBLE_0 + 1, 3.2f, 48, {0.0774f, -0.312f}, 5, 25},
    {CMP_BUBBLE_0 + 2, 3.5f, 40, {0.1496f, -0.2879f}, 15, 15}, {CMP_BUBBLE_0 + 3, 3.8f, 64, {0.2518f, -0.3f}, 10, 20},
    {CMP_BUBBLE_0 + 4, 3.35f, 50, {0.2984f, -0.2804f}, 10, 20}, {CMP_BUBBLE_0 + 5, 3.25f, 55, {0.4112f, -0.2609f}, 5, 25},
    {CMP_BUBBLE_0 + 6, 3.5f, 42, {0.4954f, -0.303f}, 10, 15},
};
// Counted from zero, so it comes right after cells 0 to 4, which draw the bubble.
constexpr int kEmptyBubbleCell = 5;

// Converts a height in design pixels to world units; the width is passed as zero and dropped.
float Height(int pixels) { return PixelsToWorldSize(0, pixels).y; }

}  // namespace

// The OnStep rows are reached through SceneStep effects in the bit rules, not through posted
// events. The hide-mop and stairs-down events are ones this class posts to itself with a delay.
const cHandlerRow cScene11::kHandlers[] = {
    On(EV_SCENE_11_USE_MOP, &cScene11::MopUsed),
    On(EV_SCENE_11_HIDE_MOP, &cScene11::HideMop),
    On(EV_SCENE_11_EXIT_HOVER, &cScene11::ExitHover),
    On(EV_SCENE_11_EXIT_CLICK, &cScene11::ExitClicked),
    On(EV_SCENE_11_STAIRS_CLICK, &cScene11::StairsClicked),
    On(EV_SCENE_11_OPEN_SPRING_ZOOM, &cScene11::OpenSpringZoom),
    On(EV_SCENE_11_SPRING_CLICK, &cScene11::SpringEndClicked),
    On(EV_SCENE_11_HOOK_HELD, &cScene11::HookHeld),
    On(EV_CLOSE_CLOSEUP, &cScene11::CloseUpClosed),
    On(EV_SCENE_11_STAIRS_DOWN, &cScene11::StairsDown),
    OnStep(STEP_HOOK_PULLED, &cScene11::HookPulled),
    OnStep(STEP_STAIRS_STAND, &cScene11::StairsStand),
    OnStep(STEP_PUDDLE_LOOP, &cScene11::PuddleLoop),
};

cScene11::cScene11() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load

void cScene11::BuildMenus() {
  // The order of the calls is the drawing order. kRoomBack opens the room menu before stairs,
  // dust, meshes and bubbles are added to it by hand, and the later tables carry on in that same
  // menu.
  Build(kZoomRows);
  Build(kRoomBack);
  cGUIManager* gui = Gui();
  if (!gui) return;

  // The stairs: every frame of their atlas, played backwards as they come down.
  Vec2 topLeft;
  SnapToPixel(&topLeft, -0.8833f, 0.7706f);
  if (cAnimatedWindowUV2* stairs = AddAtlasStrip(kRoom, 0, CMP_STAIRS, Tex(L"stairanim.png"), topLeft, kStairsTime)) {
    stairs->SetLoop(false);
    // Played in reverse, the strip ends on cell 0, which is therefore the picture of the stairs
    // fully down; StairsStand relies on this.
    stairs->SetReverse(true);
    stairs->SetClipRect(Rect4f{-0.7706f, 0.5781f, -0.2624f, -0.3872f}, false);
    stairs->SetHoverEvent(EV_CURSOR_NORTH);
    stairs->SetClickEvent(EV_GOTO_SCENE_12);
    // The way to scene 12 is set up here but cannot be used yet. CloseUpClosed makes the stairs
    // visible, and StairsDown enables them when they have landed.
    stairs->SetVisible(false);
    stairs->SetEnabled(false);
  }
  BuildDust();
  // The wet mesh is added first and the dry one over it, with the same centre and grid, so that
  // their cells can be faded against each other.
  for (int id : {CMP_WET, CMP_DRY}) {
    cMesh* mesh = gui->AddMesh(kRoom);
    if (!mesh) continue;
    cTexture* texture = Tex(id == CMP_WET ? L"puddlenew.png" : L"puddleafter.png");
    mesh->Create(0, id, texture, Vec2(0.0f, 0.0f), GetTextureWorldSize(texture), kGrid);
    mesh->SetCenter(Vec2(0.5992f, -0.315f));
    if (id == CMP_DRY) mesh->SetVisible(false);
  }
  BuildBubbles();
  Build(kRoomFront);
  if (cAnimatedWindowUV2* mop = AddGridStrip(kRoom, 0, CMP_MOP, Tex(L"mopanim.png"), 4, 128, 512, Vec2(0.0f, 0.0f), 1.25f)) {
    // This is also where the sweep starts, since StartMopping reads the centre back as the
    // beginning of its move.
    mop->SetCenter(Vec2(-0.0754f, -0.118f));
    mop->SetReverse(true);
    mop->SetLoop(false);
    mop->SetTextureFilter(kFilterLinear);
    mop->SetVisible(false);
  }
  Build(kRoomTop);
}

// The dust is built stopped. It runs only while the stairs come down, from CloseUpClosed to
// StairsDown.
void cScene11::BuildDust() {
  cEmitterP* dust = Gui()->AddEmitterP(kRoom);
  if (!dust) return;
  dust->Create(0, CMP_DUST, Tex(L"dust1.dds"), Vec2(2.0f, 2.5f), Vec2(0.07f, 0.09f), Vec2(0.11f, 0.12f),
               Vec2(-0.005f, -0.15f), Vec2(0.005f, -0.05f), Vec2(0.1f, 0.3f), 0.0f, 150, 0, 0, Vec2(148, 148),
               Vec2(143, 143), Vec2(121, 121), 256);
  dust->LoadPoints(Path(L"emitter.txt").c_str(), L"emitter0", L"<end>");
  dust->SetRenderStates(kRenderBlend);
  dust->SetTextureFilter(kFilterPoint);
  dust->SetAlpha(0.24f);
  dust->Stop();
}

void cScene11::BuildBubbles() {
  for (const cBubble& b : kBubbleRows) {
    cAnimatedWindowUV2* bubble =
        AddGridStrip(kRoom, 0, b.id, Tex(L"bubbleanim.png"), 5, 64, 64, Vec2(0.0f, 0.0f), b.duration);
    if (!bubble) continue;
    // The strip's own frames are dropped so that pauses can be put round the five cells. The third
    // bubble gets 15 empty frames, cells 0 to 4, then 15 empty frames again.
    bubble->ClearFrames();
    // A pause of zero adds no frame at all, as with the first bubble, which has no leading pause.
    if (b.leading > 0) bubble->AddFrame(kEmptyBubbleCell, b.leading);
    for (int cell = 0; cell < 5; ++cell) bubble->AddFrame(cell, 1);
    if (b.trailing > 0) bubble->AddFrame(kEmptyBubbleCell, b.trailing);
    // Sized before it is centred, so that the centre is set for the final size.
    bubble->SetSize(PixelsToWorldSize(b.size, b.size));
    bubble->SetCenter(b.centre);
    bubble->SetLoop(true);
  }
}

void cScene11::AfterBuild() {
  mopping = false;
  // Kept for WipePuddle, which touches every cell on each frame of the wipe. Either pointer may be
  // null, and its users check for that.
  wetMesh = FindComponent(kRoom, CMP_WET) ? FindComponent(kRoom, CMP_WET)->AsMesh() : nullptr;
  dryMesh = FindComponent(kRoom, CMP_DRY) ? FindComponent(kRoom, CMP_DRY)->AsMesh() : nullptr;

  iGUIComponent* spring = Component(kZoom, CMP_SPRING);
  // The unstretched pose has to be read before anything moves the spring, because
  // SetSpringExtension works out each pose from it.
  springRestPosition = *spring->GetPosition();
  springRestSize = *spring->GetSize();
  // This event has two uses: the first one starts a pull in HookHeld, and its presence in each
  // later frame tells RunSpring that the button is still down on the hook.
  Component(kZoom, CMP_HOOK)->SetHeldEvent(EV_SCENE_11_HOOK_HELD);

  iGUIComponent* raised = Component(kRoom, CMP_RAISED_STAIRS);
  // The corners go round the outline in order, down the left side, along the bottom and up the
  // right; the two points added below close the shape, and another order would make its edges
  // cross.
  raised->SetHitQuad(Vec2(-0.7706f, 0.5766f), Vec2(-0.5826f, 0.3691f), Vec2(-0.5796f, 0.0624f),
                     Vec2(-0.3075f, 0.0639f), true);
  raised->AddHitPoint(Vec2(-0.306f, 0.3736f), true);
  raised->AddHitPoint(Vec2(-0.3466f, 0.5781f), true);

  // The lamp glows between half and full, for as long as the visit lasts.
  if (cGUITransform* glow = Component(kRoom, CMP_LAMP)->GetTransform()) glow->Fade(0.5f, 1.0f, 100000.0f, -1, kEaseWobble);

}

// The stairs came down on an earlier visit.
void cScene11::StairsStand() {
  // No playback is needed here: the strip is cut down to the single frame on which the descent
  // ends. The stairs are enabled at once, because no stairs-down event follows on this path.
  if (cAnimatedWindowUV2* stairs = Component(kRoom, CMP_STAIRS)->AsAnimatedWindowUV2()) {
    stairs->ClearFrames();
    stairs->AddFrame(0, 1);
    stairs->SetVisible(true);
    stairs->SetEnabled(true);
  }
}

void cScene11::PuddleLoop() {
  cSoundEngine& sound = Sound();
  // Stopped before it is played so that two copies of the loop never overlap.
  sound.StopSound(SND_SCENE_11_PUDDLE_LOOP, 0.0f);
  sound.PlaySound(SND_SCENE_11_PUDDLE_LOOP, 1.0f, 0.0f, 0.0f, 0, true);
}

// Runs both at the moment the pull succeeds and when a later visit restores the bit, so it may
// depend on nothing that the pull itself has left behind.
void cScene11::HookPulled() {
  iGUIComponent* hook = Component(kZoom, CMP_HOOK);
  if (cWindow* w = hook->AsWindow()) w->SetTexture(Tex(L"hook1.png"));
  hook->SetTextureFilter(kFilterPoint);
}

// ---------------------------------------------------------------- Activate

void cScene11::ResetVisitState() { springState = SPRING_REST; }

void cScene11::ActivateScene() {
  // Both samples start at the same point, so the first measured travel does not include a jump
  // from where the pointer was on an earlier visit.
  GetMouseWorldPos(&previousPointer);
  currentPointer = previousPointer;
  pointerDirection = 0;
  // At this speed the strength climbs from 0 to 1 in 1/16 of a second, about 0.06, and falls as
  // fast, so the pull answers the hand almost at once but without a jolt.
  pullStrength.SetSpeed(16.0f);
}

// ---------------------------------------------------------------- Update

void cScene11::UpdateScene(float /*t*/) {
  // The pointer is sampled first so that the spring uses this frame's direction. Once the bit is
  // set neither runs, which freezes the spring in its stretched pose.
  if (!Bit(BIT_STRETCHED)) {
    SamplePointer();
    RunSpring();
  }
  if (mopping) WipePuddle();
}

void cScene11::SamplePointer() {
  samplingTimer.Update();
  // Between samples the last direction stands, so a frame too short to show any movement is not
  // taken for a pause.
  if (samplingTimer.GetTime() <= kSampleInterval) return;
  samplingTimer.Reset();
  GetMouseWorldPos(&currentPointer);
  // The full distance counts, sideways movement included, as long as the pointer has not risen. A
  // move from y 0.20 to 0.19 gives 0.01 and direction 1; a move up to 0.21, or none at all, gives
  // 0 and direction -1.
  pointerTravel = Vec2Distance(&previousPointer, &currentPointer);
  if (currentPointer.y > previousPointer.y) pointerTravel = 0.0f;  // pulling up does not count
  previousPointer = currentPointer;
  pointerDirection = pointerTravel < 0.0001f ? -1 : 1;
}

// The states are tested one after another, with the return placed above the pull, so a spring let
// go in this frame begins its way back in the next.
void cScene11::RunSpring() {
  if (springState == SPRING_RETURNING) {
    // The pull has left its own strength as the timer's speed, possibly 0, which would stop the
    // return from ever advancing.
    pullTimer.SetSpeed(1.0f);
    pullTimer.Update();
    const float time = pullTimer.GetTime();
    // The pull counted this timer down, and the return counts it up from there, so a short pull
    // has a short way back. Let go at 40 % the timer stands at 0.6 of the duration, a starts at 1
    // - 0.63 = 0.37, and rest is reached at 1/1.05, about 0.95 of the duration.
    const float a = 1.0f - time * 1.05f / kPullDuration;
    if (time * 1.05f >= kPullDuration) springState = SPRING_REST;
    const float eased = Ease(a, kEaseQuadInOut, kPullDuration);
    SetSpringExtension(eased * 0.65f);
    iGUIComponent* hook = Component(kZoom, CMP_HOOK);
    Vec2 pivot;
    // Read after the extension is set, because that call moves the hook. The swing turns about a
    // point 80 design pixels above the hook's centre and is scaled by the easing, so it dies away
    // as the spring shortens.
    hook->GetCenter(&pivot);
    pivot.y += Height(80);
    hook->SetRotationAbout(Lerp(-0.05f, 0.05f, Ease(a, kEaseWaveFast, kPullDuration)) * eased, pivot);
  }
  if (springState == SPRING_PULLING) {
    if (pointerDirection == -1) {
      pullStrength.UpdateDown();
      // The strength is kept within 0 to 1 because it serves both as the loop's volume and as the
      // speed of the pull.
      if (pullStrength.GetTime() < 0.0f) pullStrength.SetTime(0.0f);
    } else {
      pullStrength.Update();
      if (pullStrength.GetTime() > 1.0f) pullStrength.SetTime(1.0f);
    }
    const float strength = pullStrength.GetTime();
    cSoundEngine& sound = Sound();
    if (sound.IsSoundPlaying(SND_SCENE_11_PULL_LOOP)) sound.SetSoundVolume(SND_SCENE_11_PULL_LOOP, strength);
    // The pull goes forward only as fast as the hand moves. With the pointer held still the
    // strength sinks to 0 and the spring stops where it is, but it does not go back while the
    // button stays down on the hook.
    pullTimer.SetSpeed(strength);
    pullTimer.UpdateDown();
    float progress = 1.0f - pullTimer.GetTime() / kPullDuration;
    const bool complete = pullTimer.GetTime() <= 0.0f;
    if (complete) {
      PullComplete();
      // The timer may have run past zero, which would put the progress above 1.
      progress = 1.0f;
    }
    // During the pull the spring is drawn slightly beyond its final 0.65, so on completion it
    // settles back by 0.025, about 6 design pixels at its lower end.
    float extension = Ease(progress, kEaseQuadInOut, kPullDuration) * 0.675f;
    // Let go, or the pointer off the hook, before the pull is done: it springs back.
    if (!complete && !Events().WasPostedThisFrame(EV_SCENE_11_HOOK_HELD)) {
      sound.StopSound(SND_SCENE_11_PULL_LOOP, 0.0f);
      sound.StopSound(SND_SCENE_11_SPRING_BACK, 0.0f);
      sound.PlaySound(SND_SCENE_11_SPRING_BACK, 1.0f, 0.0f, 0.0f, 0, false);
      ShowMessage(L"hint4");
      // The extension below is still applied in this frame, so the return starts from the pose
      // last shown.
      springState = SPRING_RETURNING;
    }
    if (complete) extension = Ease(progress, kEaseQuadInOut, kPullDuration) * 0.65f;
    SetSpringExtension(extension);
  }
  if (springState == SPRING_BOUNCE) {
    bounceTimer.UpdateDown();
    // The timer runs down from the bounce duration, so a climbs from 0 to 1. The peak factor of
    // 0.2 moves the spring's lower end by about 49 design pixels.
    float a = 1.0f - bounceTimer.GetTime() / kBounceDuration;
    if (bounceTimer.GetTime() < 0.0f) {
      springState = SPRING_REST;
      a = 1.0f;
    }
    SetSpringExtension(Ease(a, kEaseRootThereAndBack, kBounceDuration) * 0.2f);
  }
}

// Poses the whole spring for an extension between 0 and 1, always from the rest pose, so repeated
// calls do not add up. The top sinks by 122 design pixels times r while the height grows by 124
// times r. At 0.65 that is 79 and 81, and the lower end, with the hook, drops by about 160.
void cScene11::SetSpringExtension(float r) {
  r = std::clamp(r, 0.0f, 1.0f);
  iGUIComponent* spring = Component(kZoom, CMP_SPRING);
  const Vec2 size(springRestSize.x, springRestSize.y + r * Height(124));
  const Vec2 topLeft(springRestPosition.x, springRestPosition.y - r * Height(122));
  spring->SetSize(size);
  spring->SetPosition(topLeft);
  // The end and the hook hang from the spring's lower-left corner.
  const Vec2 lowerLeft(topLeft.x, topLeft.y - size.y);
  Component(kZoom, CMP_SPRING_END)->SetPosition(lowerLeft);
  iGUIComponent* hook = Component(kZoom, CMP_HOOK);
  hook->SetPosition(lowerLeft);
  // The hook stays grabbable all the way down: its hit reaches 200 px below its top.
  hook->SetClipRect(Rect4f{-0.0594f, 0.4172f, 0.0579f, lowerLeft.y - Height(200)}, true);
}

void cScene11::PullComplete() {
  cSoundEngine& sound = Sound();
  sound.StopSound(SND_SCENE_11_PULL_LOOP, 0.0f);
  sound.StopSound(SND_SCENE_11_SPRING_DONE, 0.0f);
  sound.PlaySound(SND_SCENE_11_SPRING_DONE, 1.0f, 0.0f, 0.0f, 0, false);
  SetOwnBit(BIT_STRETCHED);  // its rule takes the spring's hot spots and shows the stretched spring
  // The bit has to be set before this close arrives, since CloseUpClosed looks at it to decide
  // whether the stairs come down. The delay leaves the stretched spring in view for a moment.
  Post(EV_CLOSE_CLOSEUP).Desc(0).After(0.3f);
  Record()->ClearMapMinigame(0);
  // The spring state stays "pulling": with the bit set the spring no longer runs.
}

// Moves the drying front from left to right by p, the elapsed share of the mop's time. The flag is
// cleared before the mesh check, so a missing mesh cannot keep the wipe running.
void cScene11::WipePuddle() {
  rippleTimer.Update();
  mopTimer.Update();
  float p = mopTimer.GetTime() / kMopDuration;
  if (p >= 1.0f) {
    p = 1.0f;
    mopping = false;  // this last pass still runs
  }
  if (!wetMesh || !dryMesh) return;
  const bool ripple = rippleTimer.GetTime() > kRippleInterval;
  const int grid = wetMesh->GetGridSize();
  for (int column = 0; column < grid; ++column) {
    // With 64 columns and p at 0.5, column 32 is dry, column 34 at x 0.531 has a wet alpha of
    // 0.39, and column 38 is still fully wet.
    const float x = float(column) / float(grid);
    // Dry behind the mop's front, fully wet 8 % of the width ahead of it.
    const float a = x <= p + 0.001f ? 0.0f : std::min((x - p) / 0.08f, 1.0f);
    for (int row = 0; row < grid; ++row) {
      wetMesh->SetCellAlpha(row, column, a);
      dryMesh->SetCellAlpha(row, column, 1.0f - a);
    }
    // The alphas change every frame, but the vertices only once per ripple interval, which keeps
    // the surface from flickering.
    if (!ripple) continue;
    for (int row = 0; row < grid; ++row) {
      const D3DXVECTOR3 wet = wetMesh->GetVertex(row, column);
      // The depth is replaced, not added to, so the noise cannot drift. Each mesh shakes more the
      // more transparent it is: at a = 0.39 the wet one by up to 0.015 and the dry one by up to
      // 0.01. The ripple is thus seen only in the band at the front, and fully opaque parts lie
      // flat.
      wetMesh->SetVertex(row, column, wet.x, wet.y, RandomFloat(-0.025f, 0.025f) * (1.0f - a));
      const D3DXVECTOR3 dry = dryMesh->GetVertex(row, column);
      dryMesh->SetVertex(row, column, dry.x, dry.y, RandomFloat(-0.025f, 0.025f) * a);
    }
  }
  if (ripple) rippleTimer.Reset();
}

// ---------------------------------------------------------------- OnEvent

void cScene11::HideMop() {
  iGUIComponent* mop = Component(kRoom, CMP_MOP);
  // Starts from the present alpha so that there is no jump. The event comes 1 second into the
  // sweep and the fade takes 0.25, so the mop vanishes just as its 1.25 second move ends.
  if (cGUITransform* fade = mop->GetTransform()) fade->Fade(mop->GetAlpha(), 0.0f, 0.25f, -1, 0);
}

// Tests the same bit as ExitClicked, so the cursor promises a way out only when a click really
// leads there.
void cScene11::ExitHover() { Post(Bit(BIT_MOPPED) ? EV_CURSOR_NORTHEAST : EV_CURSOR_ZOOM); }

void cScene11::ExitClicked() {
  if (Bit(BIT_MOPPED))
    Post(EV_GOTO_SCENE_13);
  else
    ShowMessage(L"hint1");
}

void cScene11::StairsClicked() { ShowMessage(L"hint2"); }

void cScene11::OpenSpringZoom() {
  OpenCloseUp(kZoom);
  Record()->SetMapMinigame(0);
  // Lowered while the close-up is open; CloseUpClosed brings it back to full.
  PuddleVolume(0.25f);
  // Only at rest, so that a return or bounce still under way is not cut short.
  if (springState == SPRING_REST) SetSpringExtension(0.0f);
  EntryRemark(BIT_SPRING_SEEN, 0.5f);  // one chance in two, on the first opening only
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.25f);
}

void cScene11::PuddleVolume(float volume) {
  cSoundEngine& sound = Sound();
  // Once the puddle is mopped the loop is silent and this does nothing, so callers need not check
  // the bit.
  if (sound.IsSoundPlaying(SND_SCENE_11_PUDDLE_LOOP)) sound.SetSoundVolume(SND_SCENE_11_PUDDLE_LOOP, volume);
}

void cScene11::HookHeld() {
  // The event comes every frame, but only a spring at rest starts a pull. During a return or a
  // bounce it just keeps the cursor, and a button still held when the spring reaches rest begins a
  // new pull.
  if (springState == SPRING_REST) {
    pullTimer.Reset();
    // A full timer means no progress, since the pull counts it down to zero.
    pullTimer.SetTime(kPullDuration);
    springState = SPRING_PULLING;
    cSoundEngine& sound = Sound();
    sound.StopSound(SND_SCENE_11_PULL_LOOP, 0.0f);
    sound.PlaySound(SND_SCENE_11_PULL_LOOP, 1.0f, 0.0f, 0.0f, 0, true);
  }
  Post(EV_CURSOR_HAND_STATIC);
}

// Every close after the pull brings the stairs down again.
void cScene11::CloseUpClosed() {
  if (Bit(BIT_STRETCHED)) {
    Emitter(kRoom, CMP_DUST)->Start();
    if (cAnimatedWindowUV2* stairs = Component(kRoom, CMP_STAIRS)->AsAnimatedWindowUV2()) {
      stairs->SetVisible(true);
      stairs->Restart();
      // The stairs can be clicked only after the strip has played out, when StairsDown enables
      // them and stops the dust.
      Post(EV_SCENE_11_STAIRS_DOWN).Desc(0).After(stairs->GetDuration());
    }
    // The stairs take 1.25 seconds, so the line comes half a second after they have landed.
    Post(EV_SCENE_11_RADIO_LINE).After(1.75f);
  }
  PuddleVolume(1.0f);
}

void cScene11::StairsDown() {
  Component(kRoom, CMP_STAIRS)->SetEnabled(true);
  Emitter(kRoom, CMP_DUST)->Stop();
}

// The slot took the hook (it hangs on the spring by its rule), or an empty
// hand made the bare end bounce.
void cScene11::SpringEndClicked(const cEvent& e) {
  if (e.item == ITEM_HOOK) {
    // The hook has just replaced the bare end and has to hang in the right place, unless a bounce
    // is running, which positions it anyway.
    if (springState == SPRING_REST) SetSpringExtension(0.0f);
    return;
  }
  if (Bit(BIT_HOOK_ON)) return;
  // Every click with an empty hand is heard and gets the message, but a bounce already under way
  // is not started afresh.
  RestartSound(SND_SCENE_11_SPRING_BOUNCE);
  if (springState == SPRING_REST) {
    bounceTimer.Reset();
    bounceTimer.SetTime(kBounceDuration);
    springState = SPRING_BOUNCE;
  }
  ShowMessage(L"hint3");
}

// The slot took the mop (its bit, the map's lock, the use): the wipe.
void cScene11::MopUsed() {
  Sound().StopSound(SND_SCENE_11_PUDDLE_LOOP, 0.5f);
  StartMopping();
}

void cScene11::StartMopping() {
  mopping = true;
  // Puts the front back at the left edge; WipePuddle then works from this timer alone.
  mopTimer.Reset();
  if (dryMesh) dryMesh->SetVisible(true);
  if (cAnimatedWindowUV2* mop = Component(kRoom, CMP_MOP)->AsAnimatedWindowUV2()) {
    mop->SetVisible(true);
    mop->Restart();
    // Set at once so that the mop is not seen at full strength before its fade begins.
    mop->SetAlpha(0.0f);
    if (cGUITransform* t = mop->GetTransform()) {
      Vec2 from;
      // The sweep runs 450 design pixels to the right and 24 up from where the mop stands now.
      // Fade, rocking and move run side by side, and HideMop ends what is seen of them.
      mop->GetCenter(&from);
      const Vec2 sweep = PixelsToWorldSize(450, 24);
      t->Fade(0.0f, 1.0f, 0.25f, -1, 0);
      t->RotateTo(-0.09f, 0.09f, 10.0f, -1, kEaseWaveTen);
      t->MoveTo(from, Vec2(from.x + sweep.x, from.y + sweep.y), 1.25f, -1, 0, true, 0.02f);
    }
  }
  Post(EV_SCENE_11_HIDE_MOP).Desc(0).After(1.0f);
  for (int id : kBubbles) {
    iGUIComponent* bubble = Component(kRoom, id);
    if (cGUITransform* fade = bubble->GetTransform()) fade->Fade(1.0f, 0.0f, 0.25f, -1, 0);
    // Taken out of the loop so that each bubble stops after its current run instead of playing on
    // unseen.
    if (cAnimatedWindowUV2* book = bubble->AsAnimatedWindowUV2()) book->SetLoop(false);
  }
}

REGISTER_CARTRIDGE(cScene11, cScene11::CART_SCENE_11)
