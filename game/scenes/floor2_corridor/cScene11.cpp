#include "game/scenes/floor2_corridor/cScene11.h"

#include <algorithm>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cEmitterP.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cMesh.h"
#include "engine/gui/cWindow.h"
#include "engine/sound/cSoundEngine.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/SceneStrips.h"
#include "game/state/SceneRegistry.h"

namespace {

enum : int {
  EV_GOTO_SCENE_10 = 110080,
  EV_GOTO_SCENE_13 = 110086,

  // The passage's own events: the block 108237 to 108250 and the radio check 108896.
  EV_SCENE_11_PUDDLE_CLICK = 108237,
  EV_SCENE_11_HIDE_MOP = 108238,
  EV_SCENE_11_EXIT_HOVER = 108243,
  EV_SCENE_11_EXIT_CLICK = 108244,
  EV_SCENE_11_USE_MOP = 108245,
  EV_SCENE_11_OPEN_SPRING_ZOOM = 108246,
  EV_SCENE_11_STAIRS_CLICK = 108247,
  EV_SCENE_11_SPRING_CLICK = 108248,
  EV_SCENE_11_HOOK_HELD = 108249,
  EV_SCENE_11_STAIRS_DOWN = 108250,
  EV_SCENE_11_RADIO_LINE = 108896,

  ITEM_MOP = 265,
  ITEM_MOSAIC_PART = 519,
  ITEM_HOOK = 4000,

  SND_SCENE_11_PUDDLE_LOOP = 208,
  SND_SCENE_11_MOP = 209,
  SND_SCENE_11_SPRING_BOUNCE = 210,
  SND_SCENE_11_HOOK_ON = 211,
  SND_SCENE_11_PULL_LOOP = 212,
  SND_SCENE_11_SPRING_BACK = 213,
  SND_SCENE_11_SPRING_DONE = 214,
  SND_AMBIENCE_15_PASS_THROUGH = 105014,

  RADIO_LINE_STAIRS = 10020,
  JOURNAL_ENTRY = 11,

  // Components of the passage.
  CMP_STAIRS = 2999,
  CMP_DUST = 2998,
  CMP_WET = 1,
  CMP_DRY = 1111,
  CMP_RADIO_LIGHT = 2,
  CMP_PUDDLE = 3333,
  CMP_PUDDLE_EDGE = 3,
  CMP_MOP = 5,
  CMP_EXIT_13 = 6,
  CMP_HOOK_SEEN = 777,
  CMP_SPRING_SEEN = 779,
  CMP_SPRING_SPOT = 8,
  CMP_RAISED_STAIRS = 10,
  CMP_LAMP = 1000,
  // Components of the close-up.
  CMP_SPRING = 1,
  CMP_SPRING_END = 2,
  CMP_HOOK = 3,
  CMP_SPRING_END_SPOT = 4,
  CMP_SPRING_LOW = 6,

  STEP_HOOK_PULLED = 1,
};

constexpr int kRoom = cScene11::MENU_SCENE_11;
constexpr int kZoom = cScene11::MENU_SCENE_11_SPRING_ZOOM;
constexpr int kMapQueryLine = 605;
constexpr int kGrid = 64;
constexpr float kSampleInterval = 0.02f;
constexpr float kRippleInterval = 0.08f;
constexpr float kStairsTime = 1.25f;

// ---------------------------------------------------------------- files

constexpr cSceneSound kSounds[] = {{208}, {209}, {210}, {211}, {212}, {213}, {214}};

constexpr cScenePicture kPictures[] = {
    {L"puzzleback.jpg"}, {L"spring0.png"},      {L"spring1.png"},       {L"hook.png"},
    {L"spring2.png"},    {L"over1.png"},        {L"over3.jpg"},         {L"back.jpg"},
    {L"stairanim.png", L"stairanim.xml"},       {L"dust1.dds"},         {L"puddlenew.png"},
    {L"puddleafter.png"}, {L"bubbleanim.png"},  {L"greenlight.png"},    {L"mopanim.png"},
    {L"over.png"},       {L"over2.png"},        {L"over4.png"},         {L"light.png"},
    {L"mosaicpart.png"}, {L"hook1.png"},        {L"mosaicpart_inv.png"},
};

// ---------------------------------------------------------------- the menus, in drawing order

constexpr cFrameLook kSpringFrame{.centerY = 330, .decorTopLeft = true, .decorBottomRight = true};

constexpr cBuildRow kZoomRows[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = 0, .picture = L"puzzleback.jpg", .at = OnPixel(512, 330)},
    cPictureRow{.id = CMP_SPRING, .picture = L"spring0.png", .at = CentreAt(0.0023f, 0.4052f), .size = Pixels(32, 109),
                .flags = kLinear},
    cPictureRow{.id = CMP_SPRING_END, .picture = L"spring1.png", .at = CentreAt(0.0008f, 0.3045f), .flags = kLinear},
    // The hook: its held event comes every frame the button is down on it (AfterBuild).
    cPictureRow{.id = CMP_HOOK, .picture = L"hook.png", .at = OnPixel(512, 330), .flags = kHidden | kDisabled | kLinear,
                .hover = EV_CURSOR_HAND},
    cPictureRow{.id = CMP_SPRING_LOW, .picture = L"spring2.png", .at = CentreAt(0.0008f, -0.1782f)},
    cHotspotRow{.id = CMP_SPRING_END_SPOT, .hit = {-0.097f, 0.4232f, 0.1015f, -0.2458f},
                .click = EV_SCENE_11_SPRING_CLICK, .hover = EV_CURSOR_GEARS, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 5, .target = CMP_SPRING_END_SPOT, .at = {0.0008f, 0.2969f}},
    cPictureRow{.id = 1000, .picture = L"over1.png", .at = CentreAt(0.0023f, 0.0819f)},
    cPictureRow{.id = 778, .picture = L"over3.jpg", .at = CentreAt(-0.0023f, 0.515f)},
    cFrameRow{.width = 274, .height = 522, .look = &kSpringFrame},
};

// The passage, up to the stairs and their dust (made by BuildMenus).
constexpr cBuildRow kRoomBack[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"back.jpg", .at = AtOrigin()},
};

// From the mop on: the bubbles and the puddle's meshes come before (BuildMenus).
constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenlight.png", .at = CentreAt(0.5525f, 0.1992f), .flags = kHidden},
    // Two hot spots over the puddle: the mop is used anywhere on it, the
    // front edge answers a click with nothing held.
    cHotspotRow{.id = CMP_PUDDLE, .hit = {-0.1376f, 0.0218f, 0.6728f, -0.3285f}, .click = EV_SCENE_11_USE_MOP,
                .channel = CHAN_HELD_ITEM},
    cHotspotRow{.id = CMP_PUDDLE_EDGE, .hit = {-0.0804f, -0.2473f, 0.6202f, -0.3466f},
                .click = EV_SCENE_11_PUDDLE_CLICK, .hover = EV_CURSOR_GEARS, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 4, .target = CMP_PUDDLE_EDGE, .at = {0.2774f, -0.2909f}},
};

constexpr cBuildRow kRoomTop[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = 7, .picture = L"over.png", .at = CentreAt(0.6548f, -0.118f)},
    cHotspotRow{.id = CMP_EXIT_13, .hit = {0.5014f, 0.2127f, 0.7675f, -0.309f}, .click = EV_SCENE_11_EXIT_CLICK,
                .hover = EV_SCENE_11_EXIT_HOVER},
    cPictureRow{.id = CMP_HOOK_SEEN, .picture = L"over2.png", .at = CentreAt(-0.2173f, 0.2368f), .flags = kHidden},
    cPictureRow{.id = CMP_SPRING_SEEN, .picture = L"over4.png", .at = At(-0.2654f, 0.3661f), .flags = kHidden},
    cHotspotRow{.id = CMP_SPRING_SPOT, .hit = {-0.2954f, 0.3285f, -0.1481f, 0.0233f},
                .click = EV_SCENE_11_OPEN_SPRING_ZOOM, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 9, .target = CMP_SPRING_SPOT, .at = {-0.2203f, 0.1782f}},
    // The raised stairs: a six-sided hit shape (AfterBuild).
    cHotspotRow{.id = CMP_RAISED_STAIRS, .click = EV_SCENE_11_STAIRS_CLICK, .hover = EV_CURSOR_ZOOM_FLIPPED},
    cSparkleRow{.window = 11, .target = CMP_RAISED_STAIRS, .at = {-0.4714f, 0.4668f}},
    cPictureRow{.id = CMP_LAMP, .picture = L"light.png", .at = CentreAt(0.3105f, 0.0308f), .flags = kAdditive,
                .opacity = 0.6f},
    cPickupRow{.item = ITEM_MOSAIC_PART, .picture = L"mosaicpart.png", .at = CentreAt(0.2624f, -0.0865f),
               .hit = {0.2203f, -0.0158f, 0.3045f, -0.1406f}},
    cSparkleRow{.window = 520, .target = ITEM_MOSAIC_PART, .at = {0.2639f, -0.0609f}, .period = 3.25f},
};

// ---------------------------------------------------------------- what the bits restore

constexpr int kBubbles[] = {2000, 2001, 2002, 2003, 2004, 2005, 2006};

// The wipe and the mop show the mopping as it happens; later visits start dry.
constexpr cEffect kMopped[] = {Hide(kRoom, CMP_WET).OnRestore(),         Show(kRoom, CMP_DRY),
                               Disable(kRoom, CMP_PUDDLE_EDGE),          Hide(kRoom, CMP_PUDDLE_EDGE).OnRestore(),
                               Hide(kRoom, CMP_PUDDLE).OnRestore(),      Disable(kRoom, CMP_PUDDLE).OnRestore(),
                               Hide(kRoom, 2000).OnRestore(),            Hide(kRoom, 2001).OnRestore(),
                               Hide(kRoom, 2002).OnRestore(),            Hide(kRoom, 2003).OnRestore(),
                               Hide(kRoom, 2004).OnRestore(),            Hide(kRoom, 2005).OnRestore(),
                               Hide(kRoom, 2006).OnRestore()};
constexpr cEffect kHookOn[] = {Hide(kZoom, CMP_SPRING_END), Show(kZoom, CMP_HOOK), Enable(kZoom, CMP_HOOK),
                               Show(kRoom, CMP_HOOK_SEEN), Disable(kZoom, CMP_SPRING_END_SPOT)};
constexpr cEffect kStretched[] = {Disable(kRoom, CMP_SPRING_SPOT), Show(kRoom, CMP_SPRING_SEEN),
                                  Disable(kRoom, CMP_RAISED_STAIRS), Hide(kZoom, CMP_SPRING_LOW),
                                  Disable(kZoom, CMP_HOOK), SceneStep(STEP_HOOK_PULLED)};

constexpr cBitRule kRules[] = {
    {IsSet(cScene11::BIT_MOPPED), {}, kMopped},
    {IsSet(cScene11::BIT_HOOK_ON), {}, kHookOn},
    {IsSet(cScene11::BIT_STRETCHED), {}, kStretched},
};

// ---------------------------------------------------------------- radio line and hints

// Played once the stairs are down, from Activate and after the stairs come.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_11_RADIO_LINE, .line = RADIO_LINE_STAIRS,
                                 .playedBit = cScene11::BIT_RADIO_STAIRS, .needBit = cScene11::BIT_STRETCHED,
                                 .onActivate = 0.0f}};

constexpr cHintRow kHints[] = {
    {.found = ITEM_MOP, .notUsed = ITEM_MOP, .menu = kRoom, .spot = {0.2924f, -0.2909f}},
    {.found = ITEM_HOOK, .notUsed = ITEM_HOOK, .menu = kRoom, .spot = {-0.2203f, 0.1782f}},
    {.found = ITEM_HOOK, .notUsed = ITEM_HOOK, .menu = kZoom, .spot = {-0.0008f, 0.3045f}},
    {.used = ITEM_HOOK, .bitClear = cScene11::BIT_STRETCHED, .menu = kRoom, .spot = {-0.2203f, 0.1782f}},
    {.used = ITEM_HOOK, .bitClear = cScene11::BIT_STRETCHED, .menu = kZoom, .spot = {-0.0023f, 0.1887f}},
    {.notFound = ITEM_MOSAIC_PART, .menu = kRoom, .spot = {0.2654f, -0.0744f}},
};

constexpr cIdRange kOwnIds[] = {{108237, 108250}, {108896, 108896}, {kZoom, kZoom}};

constexpr cSceneValues kValues{
    .scene = 11,
    .location = 11,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_10,
    .ambience = SND_AMBIENCE_15_PASS_THROUGH,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .folder = L"data/scene11/",
    .sourceName = "cScene11",
    .mapQueryLine = kMapQueryLine,
    .sounds = kSounds,
    .pictures = kPictures,
    .radioLightMenu = kRoom,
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
constexpr cBubble kBubbleRows[] = {
    {2000, 3.0f, 64, {0.0098f, -0.3f}, 0, 25},     {2001, 3.2f, 48, {0.0774f, -0.312f}, 5, 25},
    {2002, 3.5f, 40, {0.1496f, -0.2879f}, 15, 15}, {2003, 3.8f, 64, {0.2518f, -0.3f}, 10, 20},
    {2004, 3.35f, 50, {0.2984f, -0.2804f}, 10, 20}, {2005, 3.25f, 55, {0.4112f, -0.2609f}, 5, 25},
    {2006, 3.5f, 42, {0.4954f, -0.303f}, 10, 15},
};
constexpr int kEmptyBubbleCell = 5;

float Height(int pixels) { return PixelsToWorldSize(0, pixels).y; }

}  // namespace

cScene11::cScene11() : cSceneCartridge(kValues) {}

// ---------------------------------------------------------------- Load

void cScene11::BuildMenus() {
  Build(kZoomRows);
  Build(kRoomBack);
  cGUIManager* gui = cGUIManager::GetInstance();
  if (!gui) return;

  // The stairs: every frame of their atlas, played backwards as they come down.
  Vec2 topLeft;
  SnapToPixel(&topLeft, -0.8833f, 0.7706f);
  if (cAnimatedWindowUV2* stairs = AddAtlasStrip(kRoom, 0, CMP_STAIRS, Tex(L"stairanim.png"), topLeft, kStairsTime)) {
    stairs->SetLoop(false);
    stairs->SetReverse(true);
    stairs->SetClipRect(Rect4f{-0.7706f, 0.5781f, -0.2624f, -0.3872f}, false);
    stairs->SetHoverEvent(EV_CURSOR_NORTH);
    stairs->SetClickEvent(EV_GOTO_SCENE_12);
    stairs->SetVisible(false);
    stairs->SetEnabled(false);
  }
  BuildDust();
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
    mop->SetCenter(Vec2(-0.0754f, -0.118f));
    mop->SetReverse(true);
    mop->SetLoop(false);
    mop->SetTextureFilter(kFilterLinear);
    mop->SetVisible(false);
  }
  Build(kRoomTop);
}

void cScene11::BuildDust() {
  cEmitterP* dust = cGUIManager::GetInstance()->AddEmitterP(kRoom);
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
    bubble->ClearFrames();
    if (b.leading > 0) bubble->AddFrame(kEmptyBubbleCell, b.leading);
    for (int cell = 0; cell < 5; ++cell) bubble->AddFrame(cell, 1);
    if (b.trailing > 0) bubble->AddFrame(kEmptyBubbleCell, b.trailing);
    bubble->SetSize(PixelsToWorldSize(b.size, b.size));
    bubble->SetCenter(b.centre);
    bubble->SetLoop(true);
  }
}

void cScene11::AfterBuild() {
  mopping = false;
  wetMesh = FindComponent(kRoom, CMP_WET) ? FindComponent(kRoom, CMP_WET)->AsMesh() : nullptr;
  dryMesh = FindComponent(kRoom, CMP_DRY) ? FindComponent(kRoom, CMP_DRY)->AsMesh() : nullptr;

  iGUIComponent* spring = Component(kZoom, CMP_SPRING);
  springRestPosition = *spring->GetPosition();
  springRestSize = *spring->GetSize();
  Component(kZoom, CMP_HOOK)->SetHeldEvent(EV_SCENE_11_HOOK_HELD);

  iGUIComponent* raised = Component(kRoom, CMP_RAISED_STAIRS);
  raised->SetHitQuad(Vec2(-0.7706f, 0.5766f), Vec2(-0.5826f, 0.3691f), Vec2(-0.5796f, 0.0624f),
                     Vec2(-0.3075f, 0.0639f), true);
  raised->AddHitPoint(Vec2(-0.306f, 0.3736f), true);
  raised->AddHitPoint(Vec2(-0.3466f, 0.5781f), true);

  // The lamp glows between half and full, for as long as the visit lasts.
  if (cGUITransform* glow = Component(kRoom, CMP_LAMP)->GetTransform()) glow->Fade(0.5f, 1.0f, 100000.0f, -1, 102);

  if (Bit(BIT_STRETCHED)) {  // the stairs came down on an earlier visit
    if (cAnimatedWindowUV2* stairs = Component(kRoom, CMP_STAIRS)->AsAnimatedWindowUV2()) {
      stairs->ClearFrames();
      stairs->AddFrame(0, 1);
      stairs->SetVisible(true);
      stairs->SetEnabled(true);
    }
  }
}

void cScene11::RuleStep(int step) {
  if (step != STEP_HOOK_PULLED) return;
  iGUIComponent* hook = Component(kZoom, CMP_HOOK);
  if (cWindow* w = hook->AsWindow()) w->SetTexture(Tex(L"hook1.png"));
  hook->SetTextureFilter(kFilterPoint);
}

// ---------------------------------------------------------------- Activate

void cScene11::ResetVisitState() { springState = SPRING_REST; }

void cScene11::ActivateScene() {
  GetMouseWorldPos(&previousPointer);
  currentPointer = previousPointer;
  pointerDirection = 0;
  pullStrength.SetSpeed(16.0f);
  if (!Bit(BIT_MOPPED)) {
    cSoundEngine& sound = cSoundEngine::GetInstance();
    sound.StopSound(SND_SCENE_11_PUDDLE_LOOP, 0.0f);
    sound.PlaySound(SND_SCENE_11_PUDDLE_LOOP, 1.0f, 0.0f, 0.0f, 0, true);
  }
}

// ---------------------------------------------------------------- Update

void cScene11::UpdateScene(float /*t*/) {
  if (!Bit(BIT_STRETCHED)) {
    SamplePointer();
    RunSpring();
  }
  if (mopping) WipePuddle();
}

void cScene11::SamplePointer() {
  samplingTimer.Update();
  if (samplingTimer.GetTime() <= kSampleInterval) return;
  samplingTimer.Reset();
  GetMouseWorldPos(&currentPointer);
  pointerTravel = Vec2Distance(&previousPointer, &currentPointer);
  if (currentPointer.y > previousPointer.y) pointerTravel = 0.0f;  // pulling up does not count
  previousPointer = currentPointer;
  pointerDirection = pointerTravel < 0.0001f ? -1 : 1;
}

void cScene11::RunSpring() {
  if (springState == SPRING_RETURNING) {
    pullTimer.SetSpeed(1.0f);
    pullTimer.Update();
    const float time = pullTimer.GetTime();
    const float a = 1.0f - time * 1.05f / kPullDuration;
    if (time * 1.05f >= kPullDuration) springState = SPRING_REST;
    const float eased = Ease(a, 104, kPullDuration);
    SetSpringExtension(eased * 0.65f);
    iGUIComponent* hook = Component(kZoom, CMP_HOOK);
    Vec2 pivot;
    hook->GetCenter(&pivot);
    pivot.y += Height(80);
    hook->SetRotationAbout(Lerp(-0.05f, 0.05f, Ease(a, 109, kPullDuration)) * eased, pivot);
  }
  if (springState == SPRING_PULLING) {
    if (pointerDirection == -1) {
      pullStrength.UpdateDown();
      if (pullStrength.GetTime() < 0.0f) pullStrength.SetTime(0.0f);
    } else {
      pullStrength.Update();
      if (pullStrength.GetTime() > 1.0f) pullStrength.SetTime(1.0f);
    }
    const float strength = pullStrength.GetTime();
    cSoundEngine& sound = cSoundEngine::GetInstance();
    if (sound.IsSoundPlaying(SND_SCENE_11_PULL_LOOP)) sound.SetSoundVolume(SND_SCENE_11_PULL_LOOP, strength);
    pullTimer.SetSpeed(strength);
    pullTimer.UpdateDown();
    float progress = 1.0f - pullTimer.GetTime() / kPullDuration;
    const bool complete = pullTimer.GetTime() <= 0.0f;
    if (complete) {
      PullComplete();
      progress = 1.0f;
    }
    float extension = Ease(progress, 104, kPullDuration) * 0.675f;
    // Let go, or the pointer off the hook, before the pull is done: it springs back.
    if (!complete && !cEventManager::GetInstance().WasPostedThisFrame(EV_SCENE_11_HOOK_HELD)) {
      sound.StopSound(SND_SCENE_11_PULL_LOOP, 0.0f);
      sound.StopSound(SND_SCENE_11_SPRING_BACK, 0.0f);
      sound.PlaySound(SND_SCENE_11_SPRING_BACK, 1.0f, 0.0f, 0.0f, 0, false);
      ShowMessage(L"hint4");
      springState = SPRING_RETURNING;
    }
    if (complete) extension = Ease(progress, 104, kPullDuration) * 0.65f;
    SetSpringExtension(extension);
  }
  if (springState == SPRING_BOUNCE) {
    bounceTimer.UpdateDown();
    float a = 1.0f - bounceTimer.GetTime() / kBounceDuration;
    if (bounceTimer.GetTime() < 0.0f) {
      springState = SPRING_REST;
      a = 1.0f;
    }
    SetSpringExtension(Ease(a, 127, kBounceDuration) * 0.2f);
  }
}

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
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.StopSound(SND_SCENE_11_PULL_LOOP, 0.0f);
  sound.StopSound(SND_SCENE_11_SPRING_DONE, 0.0f);
  sound.PlaySound(SND_SCENE_11_SPRING_DONE, 1.0f, 0.0f, 0.0f, 0, false);
  SetOwnBit(BIT_STRETCHED);  // its rule takes the spring's hot spots and shows the stretched spring
  Post(EV_CLOSE_CLOSEUP).Desc(0).After(0.3f);
  Record()->ClearMapMinigame(0);
  // The spring state stays "pulling": with the bit set the spring no longer runs.
}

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
    const float x = float(column) / float(grid);
    // Dry behind the mop's front, fully wet 8 % of the width ahead of it.
    const float a = x <= p + 0.001f ? 0.0f : std::min((x - p) / 0.08f, 1.0f);
    for (int row = 0; row < grid; ++row) {
      wetMesh->SetCellAlpha(row, column, a);
      dryMesh->SetCellAlpha(row, column, 1.0f - a);
    }
    if (!ripple) continue;
    for (int row = 0; row < grid; ++row) {
      const D3DXVECTOR3 wet = wetMesh->GetVertex(row, column);
      wetMesh->SetVertex(row, column, wet.x, wet.y, RandomFloat(-0.025f, 0.025f) * (1.0f - a));
      const D3DXVECTOR3 dry = dryMesh->GetVertex(row, column);
      dryMesh->SetVertex(row, column, dry.x, dry.y, RandomFloat(-0.025f, 0.025f) * a);
    }
  }
  if (ripple) rippleTimer.Reset();
}

// ---------------------------------------------------------------- OnEvent

void cScene11::HandleEvent(int id, void* /*extraData*/, int /*extraDesc*/) {
  cSoundEngine& sound = cSoundEngine::GetInstance();
  switch (id) {
    case EV_SCENE_11_PUDDLE_CLICK:
      if (CheckHeldItem(ITEM_MOP) == eHeldItem::Nothing) ShowMessage(L"hint0");
      return;
    case EV_SCENE_11_USE_MOP:
      UseMop();
      return;
    case EV_SCENE_11_HIDE_MOP: {
      iGUIComponent* mop = Component(kRoom, CMP_MOP);
      if (cGUITransform* fade = mop->GetTransform()) fade->Fade(mop->GetAlpha(), 0.0f, 0.25f, -1, 0);
      return;
    }
    case EV_SCENE_11_EXIT_HOVER:
      Post(Bit(BIT_MOPPED) ? EV_CURSOR_NORTHEAST : EV_CURSOR_ZOOM);
      return;
    case EV_SCENE_11_EXIT_CLICK:
      if (Bit(BIT_MOPPED))
        Post(EV_GOTO_SCENE_13);
      else
        ShowMessage(L"hint1");
      return;
    case EV_SCENE_11_STAIRS_CLICK:
      ShowMessage(L"hint2");
      return;
    case EV_SCENE_11_OPEN_SPRING_ZOOM:
      OpenCloseUp(kZoom);
      Record()->SetMapMinigame(0);
      if (sound.IsSoundPlaying(SND_SCENE_11_PUDDLE_LOOP)) sound.SetSoundVolume(SND_SCENE_11_PUDDLE_LOOP, 0.25f);
      if (springState == SPRING_REST) SetSpringExtension(0.0f);
      EntryRemark(BIT_SPRING_SEEN, 0.5f);  // one chance in two, on the first opening only
      Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.25f);
      return;
    case EV_SCENE_11_SPRING_CLICK:
      SpringEndClicked();
      return;
    case EV_SCENE_11_HOOK_HELD:
      if (springState == SPRING_REST) {
        pullTimer.Reset();
        pullTimer.SetTime(kPullDuration);
        springState = SPRING_PULLING;
        sound.StopSound(SND_SCENE_11_PULL_LOOP, 0.0f);
        sound.PlaySound(SND_SCENE_11_PULL_LOOP, 1.0f, 0.0f, 0.0f, 0, true);
      }
      Post(EV_CURSOR_HAND_STATIC);
      return;
    case EV_CLOSE_CLOSEUP:
      if (Bit(BIT_STRETCHED)) {
        // Every close after the pull brings the stairs down again.
        Emitter(kRoom, CMP_DUST)->Start();
        if (cAnimatedWindowUV2* stairs = Component(kRoom, CMP_STAIRS)->AsAnimatedWindowUV2()) {
          stairs->SetVisible(true);
          stairs->Restart();
          Post(EV_SCENE_11_STAIRS_DOWN).Desc(0).After(stairs->GetDuration());
        }
        Post(EV_SCENE_11_RADIO_LINE).After(1.75f);
      }
      if (sound.IsSoundPlaying(SND_SCENE_11_PUDDLE_LOOP)) sound.SetSoundVolume(SND_SCENE_11_PUDDLE_LOOP, 1.0f);
      return;
    case EV_SCENE_11_STAIRS_DOWN:
      Component(kRoom, CMP_STAIRS)->SetEnabled(true);
      Emitter(kRoom, CMP_DUST)->Stop();
      return;
    default:
      return;
  }
}

void cScene11::SpringEndClicked() {
  switch (CheckHeldItem(ITEM_HOOK)) {
    case eHeldItem::Accepted:
      RestartSound(SND_SCENE_11_HOOK_ON);
      SetOwnBit(BIT_HOOK_ON);  // the hook hangs on the spring (its rule)
      Post(EV_HELD_ITEM_USED);
      if (springState == SPRING_REST) SetSpringExtension(0.0f);
      return;
    case eHeldItem::Other:
      return;  // the interface puts it back
    case eHeldItem::Nothing:
      if (Bit(BIT_HOOK_ON)) return;
      RestartSound(SND_SCENE_11_SPRING_BOUNCE);
      if (springState == SPRING_REST) {
        bounceTimer.Reset();
        bounceTimer.SetTime(kBounceDuration);
        springState = SPRING_BOUNCE;
      }
      ShowMessage(L"hint3");
      return;
  }
}

void cScene11::UseMop() {
  if (CheckHeldItem(ITEM_MOP) != eHeldItem::Accepted) return;
  cSoundEngine::GetInstance().StopSound(SND_SCENE_11_PUDDLE_LOOP, 0.5f);
  RestartSound(SND_SCENE_11_MOP);
  SetOwnBit(BIT_MOPPED);
  Post(EV_HELD_ITEM_USED);
  StartMopping();
  Record()->ClearMapLock(0);
}

void cScene11::StartMopping() {
  mopping = true;
  mopTimer.Reset();
  if (dryMesh) dryMesh->SetVisible(true);
  if (cAnimatedWindowUV2* mop = Component(kRoom, CMP_MOP)->AsAnimatedWindowUV2()) {
    mop->SetVisible(true);
    mop->Restart();
    mop->SetAlpha(0.0f);
    if (cGUITransform* t = mop->GetTransform()) {
      Vec2 from;
      mop->GetCenter(&from);
      const Vec2 sweep = PixelsToWorldSize(450, 24);
      t->Fade(0.0f, 1.0f, 0.25f, -1, 0);
      t->RotateTo(-0.09f, 0.09f, 10.0f, -1, 129);
      t->MoveTo(from, Vec2(from.x + sweep.x, from.y + sweep.y), 1.25f, -1, 0, true, 0.02f);
    }
  }
  Post(EV_SCENE_11_HIDE_MOP).Desc(0).After(1.0f);
  for (int id : kBubbles) {
    iGUIComponent* bubble = Component(kRoom, id);
    if (cGUITransform* fade = bubble->GetTransform()) fade->Fade(1.0f, 0.0f, 0.25f, -1, 0);
    if (cAnimatedWindowUV2* book = bubble->AsAnimatedWindowUV2()) book->SetLoop(false);
  }
}

REGISTER_CARTRIDGE(cScene11, cScene11::CART_SCENE_11)
