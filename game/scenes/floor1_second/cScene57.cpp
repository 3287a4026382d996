/*
 * Shows a tunnel whose figure fades on the first visit, keeps a water drop falling, and leads
 * through a clip to location 55. BIT_FIGURE_SEEN tells the visits apart: kRules picks a step from
 * it, and both steps reach the radio call by their own way. The exit is a chain of events, from
 * ExitClicked through StartVideo and VideoDone to the relays in kHandlers. The drop is another
 * chain, in which four handlers take turns on one window. Handlers hand over by delayed posts, so
 * those delays must fit the lengths of the fades and moves.
 */
#include "game/scenes/floor1_second/cScene57.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene57;

namespace {

constexpr int kRoom = MENU_SCENE_57;
constexpr int STEP_FIRST_VISIT = 1;
constexpr int STEP_LATER_VISIT = 2;
constexpr Vec2 kDropTop{0.3075f, 0.2834f};
constexpr Vec2 kDropBottom{0.3075f, -0.2166f};

// The direction turns only the sideways speeds: -1 gives -0.075 and -0.05, while the upward ones
// stay 0.075 and 0.175. k picks both the component id and the name in emitter.txt; the rows are
// constexpr, so a k outside 0 to 2 does not compile.
constexpr cEmitterRow Dust(int k, float lifeLow, float lifeHigh, float direction) {
  constexpr const wchar_t* kNames[] = {L"emitter0", L"emitter1", L"emitter2"};
  return {.id = CMP_DUST_0 + k, .picture = L"dust.png", .life = {lifeLow, lifeHigh}, .startSize = {0.015f, 0.02f},
          .endSize = {0.025f, 0.05f}, .speedMin = {0.075f * direction, 0.075f},
          .speedMax = {0.05f * direction, 0.175f}, .fade = {0.1f, 0.8f}, .burstPeriod = 1.0f, .rate = 30,
          .flags = kNormalBlend, .points = {L"emitter.txt", kNames[k]}, .start = true};
}

// The figure stands twice in the same place, the second at half opacity, and FirstVisit fades the
// two at different speeds. The dust starts by itself, while the splash has no start flag and waits
// for DropSplash.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cHotspotRow{.id = CMP_EXIT, .hit = {-0.2218f, 0.2233f, 0.2188f, -0.1887f}, .click = EV_SCENE_57_EXIT_CLICKED,
                .hover = EV_CURSOR_NORTH},
    cPictureRow{.id = CMP_BACK_TOP, .picture = L"back0.jpg", .at = AtOrigin(), .flags = kLinear},
    cPictureRow{.id = CMP_BACK_BOTTOM, .picture = L"back1.jpg", .at = AtOrigin(512), .flags = kLinear},
    cPictureRow{.id = CMP_TUNNEL_LIGHT, .picture = L"tunnelLight0.jpg", .at = At(-0.3736f, 0.3691f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_FIGURE, .picture = L"halvick.png", .at = CentreAt(0.0068f, -0.0038f)},
    cPictureRow{.id = CMP_TUNNEL_LIGHT_2, .picture = L"tunnelLight1.jpg", .at = At(-0.1797f, 0.1752f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_FIGURE_2, .picture = L"halvick.png", .at = CentreAt(0.0068f, -0.0038f), .opacity = 0.5f},
    cPictureRow{.id = CMP_LAMP, .picture = L"lampLight.jpg", .at = At(-0.3841f, 0.4608f), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_DROP, .picture = L"drop.png", .at = CentreAt(kDropTop.x, kDropTop.y), .alpha = 0.0f},
    cEmitterRow{.id = CMP_SPLASH, .picture = L"rainCircle.png", .life = {0.75f, 1.0f}, .startSize = {0.001f, 0.025f},
                .endSize = {0.05f, 0.1f}, .fade = {0.1f, 0.8f}, .burstPeriod = 1.0f, .rate = 1, .burst = 1,
                .colour = {160.0f, 145.0f, 120.0f}, .alpha = 0.65f, .flags = kLinear,
                .points = {L"emitter.txt", L"emitter3"}},
    cPictureRow{.id = CMP_FOG_0, .picture = L"fog0.png", .at = AtOrigin(), .flags = kWrap | kLinear},
    cMeshRow{.id = CMP_FOG_1, .picture = L"fog1.png", .grid = 32, .at = At(-0.7706f, -0.0684f), .size = Scaled(2.0f),
             .flags = kLinear},
    cPictureRow{.id = CMP_FOG_2, .picture = L"fog2.png", .at = At(-0.7706f, -0.1436f), .size = Scaled(2.0f),
                .flags = kWrap | kLinear},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenRadioLight.png", .at = CentreAt(0.0639f, 0.4368f),
                .flags = kHidden},
    Dust(0, 0.75f, 1.0f, 1.0f),
    Dust(1, 0.5f, 0.75f, 1.0f),
    Dust(2, 0.5f, 0.75f, -1.0f),
};

// The lamp flickers; the tunnel lights breathe within 0.5 .. 0.7; the
// second sways; the fog drifts.
constexpr cLightTarget kLamp[] = {{CMP_LAMP, 1.0f, kRoom}};
constexpr cLightTarget kLight1[] = {{CMP_TUNNEL_LIGHT, 1.0f, kRoom}};
constexpr cLightTarget kLight2[] = {{CMP_TUNNEL_LIGHT_2, 1.0f, kRoom}};
// Kept apart from kRows because these rows act on windows that must already exist; AfterBuild adds
// them to the same menu.
constexpr cBuildRow kLife[] = {
    cInMenuRow{kRoom},
    cFlickerRow{.lights = kLamp},
    cPulseRow{.lights = kLight1, .low = 0.35f, .range = 0.65f, .min = 0.5f, .max = 0.7f},
    cPulseRow{.lights = kLight2, .low = 0.15f, .range = 1.5f, .min = 0.5f, .max = 0.7f},
    cSwingRow{.id = CMP_TUNNEL_LIGHT_2, .pivot = {0.0113f, -0.0083f}, .from = 0.075f, .to = -0.075f},
    cScrollRow{.id = CMP_FOG_0, .by = {-3500.0f, 0.0f}},
    cScrollRow{.id = CMP_FOG_2, .by = {-5500.0f, 0.0f}},
};

// These and the later visit's effects are for restoring only: ActivateScene sets BIT_FIGURE_SEEN
// in the middle of the first visit, and effects applied live would then hide the figure before its
// fade and take the later step as well.
constexpr cEffect kFirstVisit[] = {SceneStep(STEP_FIRST_VISIT).OnRestore()};
constexpr cEffect kLaterVisit[] = {Hide(kRoom, CMP_FIGURE).OnRestore(), Hide(kRoom, CMP_FIGURE_2).OnRestore(),
                                   SceneStep(STEP_LATER_VISIT).OnRestore()};
constexpr cBitRule kRules[] = {{IsClear(BIT_FIGURE_SEEN), {}, kFirstVisit},
                               {IsSet(BIT_FIGURE_SEEN), {}, kLaterVisit}};

constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_57_RADIO_CALL, .line = RADIO_CALL, .playedBit = BIT_RADIO_PLAYED}};

constexpr int kKeptOnUnload[] = {MENU_SCENE_57_FADE, EV_SCENE_57_RADIO_CALL, EV_SCENE_57_DROP_APPEAR};
// A drop forms, falls, fades and splashes, and forms again 3 to 5 s later.
constexpr cRepeatRow kRepeats[] = {{.event = EV_SCENE_57_DROP_APPEAR, .first = {3.0f, 5.0f}, .every = {3.0f, 5.0f},
                                    .roundEnd = EV_SCENE_57_DROP_SPLASH}};

constexpr cIdRange kOwnIds[] = {{116557, 116558}, {116564, 116568}, {109073, 109074}, {108952, 108952},
                                {103284, 103284}};

constexpr cSceneValues kValues{
    .scene = 57,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_58,
    .ambience = SND_AMBIENCE_58_SEWER2,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/scene57/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .rows = kRows,
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
};

}  // namespace

// The end of the way out needs no method: the veil closes in 1.5 s and posts BLACK, LEAVE follows
// a second later and becomes the change to scene 55, 2.5 s after VideoDone.
const cHandlerRow cScene57::kHandlers[] = {
    OnStep(STEP_FIRST_VISIT, &cScene57::FirstVisit),
    RelayStep(STEP_LATER_VISIT, EV_SCENE_57_RADIO_CALL, 0.5f),
    On(EV_SCENE_57_EXIT_CLICKED, &cScene57::ExitClicked),
    On(EV_SCENE_57_START_VIDEO, &cScene57::StartVideo),
    On(EV_SCENE_57_VIDEO_DONE, &cScene57::VideoDone),
    RelayLater(EV_SCENE_57_BLACK, EV_SCENE_57_LEAVE, 1.0f, 0),
    Relay(EV_SCENE_57_LEAVE, EV_GOTO_SCENE_55),
    On(EV_SCENE_57_DROP_APPEAR, &cScene57::DropAppear),
    On(EV_SCENE_57_DROP_FALL, &cScene57::DropFall),
    On(EV_SCENE_57_DROP_FADE, &cScene57::DropFade),
    On(EV_SCENE_57_DROP_SPLASH, &cScene57::DropSplash),
};

cScene57::cScene57() : cSceneCartridge(kValues, kHandlers) {
  // Nothing to point at: a free answer with nothing to show.
  hints.SetNothingLeftKind(eHintKind::Free);
}

// The lights' rows, the clip's window over the tunnel, the black veil and
// the fog's ripple.
void cScene57::AfterBuild() {
  Build(kLife);
  // The clip is opened before it is given a window, and that window stays hidden until StartVideo.
  // The veil is built after it, as it has to cover it.
  clip.Open();
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  if (cWindow* window = clip.AddWindow(kRoom, CMP_CLIP, 0, origin, PixelsToWorldSize(1024, 1024)))
    window->SetVisible(false);
  black.Build();
  fogRipple.Setup(Mesh(kRoom, CMP_FOG_1), Vec2(0.0849f, -0.3977f), 2048.0f, 3.0f, 0.05f, 1.0f, 1);
  // Keeps the drop as built, at kDropTop with alpha 0. DropSplash goes back to this after each
  // fall, so it has to be saved before the first one.
  Component(kRoom, CMP_DROP)->SaveState();
}

void cScene57::ActivateScene() {
  PostRemark(REMARK_ENTRY, 0.1f);
  SetOwnBit(BIT_FIGURE_SEEN);
}

void cScene57::UpdateScene(float /*t*/) { fogRipple.Update(); }

// The figure fades away while the call waits a little longer.
void cScene57::FirstVisit() {
  // The copy is gone after 1 s, the figure itself after 2 s. The figure's quadratic ease starts
  // slowly: when the call comes at 1.25 s, 0.625 squared or 0.39 of the fade is done and its alpha
  // is still about 0.61.
  if (cGUITransform* fade = Component(kRoom, CMP_FIGURE_2)->GetTransform()) fade->Fade(1.0f, 0.0f, 1.0f, -1);
  if (cGUITransform* fade = Component(kRoom, CMP_FIGURE)->GetTransform())
    fade->Fade(1.0f, 0.0f, 2.0f, -1, kEaseQuadIn);
  Post(EV_SCENE_57_RADIO_CALL).After(1.25f);
}

// ---------------------------------------------------------------- the way out

// The exit is taken once a visit, with or without the clip.
void cScene57::ExitClicked() {
  for (int k = 0; k < 3; ++k) Component(kRoom, CMP_DUST_0 + k)->SetVisible(false);
  Component(kRoom, CMP_EXIT)->SetEnabled(false);
  Post(EV_SCENE_57_START_VIDEO);
}

// A radio line still talking is stopped 1.5 s into the clip; its end (at
// once without a clip) fades to black.
void cScene57::StartVideo() {
  SetOwnBit(BIT_EXIT_STARTED);
  Screen().SetInputRect(Rect4f{-1.0f, 1.0f, 1.0f, -1.0f});
  Sound().StopMood();
  // The cues go in before Play: without a clip the end comes at once, and an end cue added later
  // would miss it, leaving the player in the tunnel.
  clip.Cue(1.5f, EV_STOP_RADIO_LINE);
  clip.CueEnd(EV_SCENE_57_VIDEO_DONE);
  if (clip.IsOpen()) {
    RestartSound(SND_EXIT_CLIP);
    iGUIComponent* window = Component(kRoom, CMP_CLIP);
    window->SetAlpha(0.0f)->SetVisible(true);
    if (cGUITransform* fade = window->GetTransform()) fade->Fade(0.0f, 1.0f, 0.3f, -1);
  }
  // Called without a clip too, as the end cue that leads to VideoDone depends on it.
  clip.Play();
}

void cScene57::VideoDone() {
  black.Start(1.5f, EV_SCENE_57_BLACK);
  // Stops the line also when the cue at 1.5 s was not reached.
  Post(EV_STOP_RADIO_LINE);
}

// ---------------------------------------------------------------- the drop

void cScene57::DropAppear() {
  // One round by its delays: formed at 0.5 s, falling until 1.5 s, fading from 1.45 s, splash at
  // 1.7 s. With the 3 to 5 s counted from the splash, drops form 4.7 to 6.7 s apart.
  iGUIComponent* drop = Component(kRoom, CMP_DROP);
  if (cGUITransform* fade = drop->GetTransform()) fade->Fade(drop->GetAlpha(), 1.0f, 0.5f, -1);
  Post(EV_SCENE_57_DROP_FALL).After(0.5f);
}

void cScene57::DropFall() {
  if (cGUITransform* fall = Component(kRoom, CMP_DROP)->GetTransform())
    fall->MoveTo(kDropTop, kDropBottom, 1.0f, -1, kEaseQuadIn, true);
  // Posted 0.05 s before the landing, so the drop begins to fade while it still moves.
  Post(EV_SCENE_57_DROP_FADE).After(0.95f);
}

void cScene57::DropFade() {
  iGUIComponent* drop = Component(kRoom, CMP_DROP);
  if (cGUITransform* fade = drop->GetTransform()) fade->Fade(drop->GetAlpha(), 0.0f, 0.25f, -1);
  Post(EV_SCENE_57_DROP_SPLASH).After(0.25f);
}

void cScene57::DropSplash() {
  // Back to kDropTop and alpha 0; without this the next round would form the drop at the bottom,
  // where the fall left it.
  Component(kRoom, CMP_DROP)->RestoreState();
  Emitter(kRoom, CMP_SPLASH)->Simulate();
}

REGISTER_CARTRIDGE(cScene57, cScene57::CART_SCENE_57)
