#include "game/scenes/floor2_corridor/cScene16.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene16;

namespace {

constexpr int kRoom = cScene16::MENU_SCENE_16;
constexpr int kWcZoom = cScene16::MENU_SCENE_16_WC_ZOOM;
constexpr int kSawZoom = cScene16::MENU_SCENE_16_SAW_ZOOM;
constexpr int kMapQueryLine = 512;
constexpr float kEndless = 100000.0f;
constexpr Vec2 kGlassDustPoint{0.1150f, -0.0068f};

constexpr int kLowerBlades[] = {CMP_LOWER, CMP_LOWER_COPY, CMP_LOWER_GLOW};
constexpr int kUpperBlades[] = {CMP_UPPER, CMP_UPPER_COPY, CMP_UPPER_GLOW};
constexpr int kBladeParts[] = {CMP_LOWER, CMP_LOWER_COPY, CMP_LOWER_GLOW, CMP_UPPER, CMP_UPPER_COPY, CMP_UPPER_GLOW};

}  // namespace

const cScene16::cSawPose cScene16::kRest{{0.2368f, -0.5088f}, {0.2293f, 0.7081f}};
const cScene16::cSawPose cScene16::kRunEnd{{0.2368f, -0.2888f}, {0.2293f, 0.4781f}};
const cScene16::cSawPose cScene16::kSwingEnd{{0.2368f, -0.3588f}, {0.2293f, 0.5581f}};
const cScene16::cSawPose cScene16::kParked{{0.2368f, -0.5588f}, {0.2293f, 0.7781f}};

namespace {

// ---------------------------------------------------------------- the saw close-up

constexpr cBuildRow kSawZoomRows[] = {
    cMenuRow{kSawZoom},
    cPictureRow{.id = CMP_SAW_BACK, .picture = L"zoomerbacksaw.jpg", .at = OnPixel(512, 330),
                .textureRect = {0, 64, 512, 448}},
    cPictureRow{.id = CMP_BUTTON, .picture = L"sawbutton0.png", .at = CentreAt(0.0023f, -0.0023f),
                .flags = kDisabled, .click = EV_SCENE_16_STOP_BUTTON, .hover = EV_CURSOR_FINGER},
    cSparkleRow{.window = CMP_BUTTON_SPARKLE, .target = CMP_BUTTON, .at = {0.0023f, -0.0008f}, .postNow = false},
    cPictureRow{.id = CMP_BUTTON_GLOW, .picture = L"sawbutton1.png", .at = CentreAt(0.0038f, -0.0023f),
                .flags = kAdditive},
    cPictureRow{.id = CMP_COVER, .picture = L"glass0.png", .at = CentreAt(0.0023f, 0.0774f)},
    cSparkleRow{.window = SPARKLE_COVER, .target = CMP_COVER, .at = {0.0023f, 0.0774f}},
    cPictureRow{.id = CMP_COVER_CUT, .picture = L"glass1.png", .at = CentreAt(0.0053f, 0.0759f), .alpha = 0.0f},
    cPictureRow{.id = CMP_BORDER, .picture = L"border.png", .at = CentreAt(0.0218f, 0.0774f)},
    cPictureRow{.id = CMP_CUT_EDGE, .picture = L"glass3.png", .at = CentreAt(-0.0023f, 0.0729f), .flags = kLinear,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_PIECE, .picture = L"glass2.png", .at = CentreAt(-0.0023f, 0.0729f), .flags = kLinear,
                .alpha = 0.0f},
    // Glass dust along the cutter's path; the scene moves and steps it itself.
    cEmitterRow{.id = CMP_GLASS_DUST, .picture = L"glassparticle.png", .area = {0.005f, 0.005f},
                .centre = kGlassDustPoint, .life = {1.5f, 2.0f}, .startSize = {0.0025f, 0.0035f},
                .endSize = {0.001f, 0.002f}, .speedMin = {-0.01f, -0.3f}, .speedMax = {0.01f, -0.2f},
                .fade = {0.1f, 0.1f}, .rate = 130, .maxParticles = 1024, .flags = kLinear | kNormalBlend},
    cPictureRow{.id = CMP_CUTTER, .picture = L"cutter.png", .at = CentreAt(0.1872f, -0.0519f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_SAW_SHADE, .picture = L"shadow.png", .at = OnPixel(512, 330), .size = Scaled(2.0f), .flags = kLinear},
    cPictureRow{.id = CMP_OVER_TOP, .picture = L"over0.png", .at = At(-0.3962f, -0.2188f), .flags = kNoHit},
    cPictureRow{.id = CMP_OVER_BOTTOM, .picture = L"over1.png", .at = CentreAt(0.0038f, 0.4368f), .flags = kNoHit},
    // The cutter goes on the glass cover; with nothing held it only rings.
    cSlotRow{.id = CMP_COVER_SLOT, .hit = {-0.2082f, 0.2293f, 0.1992f, -0.0699f}, .click = EV_SCENE_16_GLASS_USE,
             .item = ITEM_GLASS_CUTTER, .hint = L"tip2", .bit = BIT_GLASS_CUT, .use = eItemUse::Used,
             .actEmpty = true},
    cFrameRow{.width = 530, .height = 400},
};

// ---------------------------------------------------------------- the WC close-up

constexpr cBuildRow kWcZoomRows[] = {
    cMenuRow{kWcZoom},
    cPictureRow{.id = CMP_WC_BACK, .picture = L"zoomerbackwc.jpg", .at = OnPixel(512, 330),
                .textureRect = {0, 59, 512, 452}},
    // A round hit area (AfterBuild) where the figure goes.
    cSlotRow{.id = CMP_WC_SLOT, .hit = {-0.1797f, 0.2895f, 0.2203f, -0.1105f}, .click = EV_SCENE_16_WC_USE,
             .item = ITEM_TOILET_MAN, .hint = L"tip0", .bit = BIT_WC_USED, .mapLock = 0, .use = eItemUse::Used},
    cSparkleRow{.window = SPARKLE_WC_SLOT, .target = CMP_WC_SLOT, .at = {0.0203f, 0.1120f}},
    cPictureRow{.id = CMP_WC_FIGURE, .picture = L"toiletman0.png", .at = CentreAt(0.0263f, 0.0789f),
                .flags = kHidden},
    cPictureRow{.id = CMP_WC_SHADOW, .picture = L"zoomerwcshadow.png", .at = OnPixel(512, 330), .size = Scaled(2.0f),
                .flags = kLinear},
    cFrameRow{.width = 530, .height = 410},
};

// ---------------------------------------------------------------- the room, in drawing order

constexpr cEmitterRow DustRow(int id, Vec2 centre, Vec2 speedMin, Vec2 speedMax) {
  return {.id = id, .picture = L"dust1.dds", .area = {0.34f, 0.02f}, .centre = centre, .life = {2.0f, 2.5f},
          .startSize = {0.04f, 0.045f}, .endSize = {0.045f, 0.5f}, .speedMin = speedMin, .speedMax = speedMax,
          .fade = {0.1f, 0.4f}, .rate = 70, .colour = {148.0f, 143.0f, 121.0f}, .maxParticles = 1024,
          .alpha = 0.4f, .flags = kNormalBlend | kLinear};
}
constexpr cEmitterRow SparkRow(int id, Vec2 centre, Vec2 speedMin, Vec2 speedMax) {
  return {.id = id, .picture = L"spark.png", .area = {0.005f, 0.005f}, .centre = centre, .life = {0.25f, 0.4f},
          .startSize = {0.004f, 0.005f}, .endSize = {0.0015f, 0.0025f}, .speedMin = speedMin, .speedMax = speedMax,
          .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f, .rate = 80, .burst = 10, .copies = 4, .maxParticles = 1024,
          .flags = kLinear};
}

constexpr Vec2 kLowerRest{0.2368f, -0.5088f};
constexpr Vec2 kUpperRest{0.2293f, 0.7081f};

// The back picture; the clip's window comes next (BuildMenus).
constexpr cBuildRow kRoomBack[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back0.jpg", .at = AtOrigin()},
};

constexpr cBuildRow kRoomSaw[] = {
    cInMenuRow{kRoom},
    DustRow(CMP_DUST_TOP, {0.2353f, 0.4157f}, {-0.01f, -0.15f}, {0.0f, -0.1f}),
    DustRow(CMP_DUST_BOTTOM, {0.2428f, -0.2428f}, {-0.01f, 0.08f}, {0.0f, 0.12f}),
    cPictureRow{.id = CMP_LOWER, .picture = L"sawlower.png", .at = CentreAt(kLowerRest.x, kLowerRest.y),
                .flags = kLinear},
    cPictureRow{.id = CMP_LOWER_COPY, .picture = L"sawlower.png", .at = CentreAt(kLowerRest.x, kLowerRest.y),
                .size = Scaled(1.05f), .flags = kLinear, .alpha = 0.0f},
    cPictureRow{.id = CMP_LOWER_GLOW, .picture = L"sawlower_light.png", .at = CentreAt(kLowerRest.x, kLowerRest.y),
                .size = SizeOf(L"sawlower.png"), .alpha = 0.0f},
    cPictureRow{.id = CMP_UPPER, .picture = L"sawupper.png", .at = CentreAt(kUpperRest.x, kUpperRest.y),
                .flags = kLinear},
    cPictureRow{.id = CMP_UPPER_COPY, .picture = L"sawupper.png", .at = CentreAt(kUpperRest.x, kUpperRest.y),
                .size = Scaled(1.05f), .flags = kLinear, .alpha = 0.0f},
    cPictureRow{.id = CMP_UPPER_GLOW, .picture = L"sawupper_light.png", .at = CentreAt(kUpperRest.x, kUpperRest.y),
                .flags = kLinear, .alpha = 0.0f},
    SparkRow(CMP_SPARKS_TOP, {0.2233f, 0.5003f}, {-0.3f, -0.4f}, {0.3f, -0.35f}),
    SparkRow(CMP_SPARKS_BOTTOM, {0.2398f, -0.2828f}, {-0.3f, 0.3f}, {0.3f, 0.35f}),
    cPictureRow{.id = CMP_FRONT, .picture = L"back1.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_WC_DOOR, .picture = L"doorwc.png", .at = CentreAt(-0.2308f, 0.0008f),
                .flags = kHidden | kDisabled, .click = EV_SCENE_16_WC_DOOR_CLICKED, .hover = EV_SCENE_16_WC_DOOR_HOVER},
    cHotspotRow{.id = CMP_WC_SPOT, .hit = {-0.3165f, 0.3195f, -0.1496f, -0.2714f}, .click = EV_SCENE_16_OPEN_WC_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_WC, .target = CMP_WC_SPOT, .at = {-0.2413f, 0.1752f}},
    cPictureRow{.id = CMP_WC_MAN, .picture = L"wcmanin.png", .at = CentreAt(-0.2398f, 0.1737f), .flags = kHidden},
    cPictureRow{.id = CMP_CENTRAL_DOOR, .picture = L"doorcentral.png", .at = CentreAt(-0.5796f, -0.0203f),
                .flags = kHidden, .click = EV_SCENE_16_CENTRAL_DOOR_CLICKED, .hover = EV_SCENE_16_CENTRAL_DOOR_HOVER},
    cPictureRow{.id = CMP_SAW_SHADOW, .picture = L"sawshadow.png", .at = CentreAt(0.2669f, 0.1075f),
                .size = Scaled(2.1f), .flags = kLinear, .alpha = 0.1f},
    cHotspotRow{.id = CMP_PASSAGE, .hit = {-0.0263f, 0.2248f, 0.5811f, -0.1872f}, .click = EV_SCENE_16_SAW_CLICKED,
                .hover = EV_CURSOR_NORTH},
    cPictureRow{.id = CMP_BOX, .picture = L"sawstate0.png", .at = CentreAt(0.6322f, 0.1015f),
                .click = EV_SCENE_16_OPEN_SAW_ZOOM, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_BOX, .target = CMP_BOX, .at = {0.6262f, 0.1015f}},
    cPictureRow{.id = CMP_LIGHT_LEFT, .picture = L"light0.png", .at = CentreAt(-0.3616f, 0.2969f), .size = Scaled(2.125f),
                .flags = kLinear},
    cPictureRow{.id = CMP_LIGHT, .picture = L"light1.png", .at = CentreAt(0.5390f, 0.3045f), .size = Scaled(1.433f),
                .flags = kLinear},
    cPictureRow{.id = CMP_LIGHT_OVER, .picture = L"light2.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear},
};

// ---------------------------------------------------------------- what the bits restore

// The cover cut: the button usable under the opened glass.
constexpr cEffect kGlassCut[] = {Disable(kSawZoom, CMP_COVER_SLOT), SceneStep(STEP_GLASS_CUT).OnRestore()};
// The saw stopped: the blades gone, the box and the button done with.
constexpr cEffect kSawStopped[] = {SceneStep(STEP_SAW_STOPPED).OnRestore()};

// The intro on the first visit (Load marks it seen when its clip is missing).
constexpr cEffect kIntroDue[] = {Posts(EV_SCENE_16_INTRO_START).OnRestore()};
constexpr cEffect kIntroSeen[] = {SceneStep(STEP_INTRO_SEEN).OnRestore()};
// From the visit after the figure went in, the door is at rest until hovered.
constexpr cEffect kWcUsed[] = {SceneStep(STEP_WC_SETTLE).OnRestore()};

constexpr cBitRule kRules[] = {
    {IsClear(BIT_INTRO_DONE), {}, kIntroDue},
    {IsSet(BIT_INTRO_DONE), {}, kIntroSeen},
    {IsSet(BIT_WC_USED), {}, kWcUsed},
    {IsSet(BIT_GLASS_CUT), {}, kGlassCut},
    {IsSet(BIT_SAW_STOPPED), {}, kSawStopped},
};

// The intro, with the mouse off: two swings of the saw at 4.25 s and
// 24.7 s, the mouse back at 27 s; the clip fades out at 27.775 s.
constexpr cStep kIntroSteps[] = {{EV_SCENE_16_SAW_SWING, 4.25f, 0},
                                 {EV_SCENE_16_SAW_SWING, 20.45f, 0},
                                 {EV_SCENE_16_INTRO_END, 2.3f, 0}};
constexpr int kIntroSide[] = {EV_SCENE_16_INTRO_VIDEO_OUT};
constexpr cSequenceRow kIntro{.steps = kIntroSteps, .sideEvents = kIntroSide};
constexpr const cSequenceRow* kSequences[] = {&kIntro};

// The intro's line, on the pass after the intro starts: the intro itself comes once.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_16_RADIO_LINE, .line = RADIO_LINE_INTRO, .journal = JOURNAL_ENTRY}};

// Leaving cancels every own event but the intro's line.
constexpr int kKeptOnUnload[] = {MENU_SCENE_16_WC_ZOOM, MENU_SCENE_16_SAW_ZOOM, EV_SCENE_16_RADIO_LINE};

// ---------------------------------------------------------------- hints

constexpr cHintRow kHints[] = {
    {.found = ITEM_TOILET_MAN, .notUsed = ITEM_TOILET_MAN, .menu = kRoom, .spot = {-0.2413f, 0.1767f}, .free = true,
     .closeUp = kWcZoom, .inside = {0.0188f, 0.0955f}},
    {.found = ITEM_GLASS_CUTTER, .notUsed = ITEM_GLASS_CUTTER, .menu = kRoom, .spot = {0.6247f, 0.1000f},
     .free = true, .closeUp = kSawZoom, .inside = {-0.0023f, 0.0834f}},
};

constexpr cIdRange kOwnIds[] = {{108728, 108756}, {108900, 108900}, {109081, 109081}, {103251, 103252}};

constexpr cSceneValues kValues{
    .scene = 16,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_15,
    .ambience = SND_AMBIENCE_20_SAW_TUNNEL,
    .moodAt = eMoodAt::AfterHintMode,
    .leaveSound = 3,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene16/",
    .mapQueryLine = kMapQueryLine,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .frame = {.firstComponentId = 112000, .centerY = 330, .decorTopLeft = true, .decorBottomRight = true},
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

// ---------------------------------------------------------------- the blade motions

// One motion of the blades: both groups move between two poses (the lower
// one possibly quicker), the blades and their larger copies spin in
// opposite senses, the glows, copies and shadow fade, and one tween's end
// starts the next motion.
struct cScene16::cMotion {
  const cSawPose* from;  // null: the blades do not move
  const cSawPose* to;
  float duration;
  float lowerShare;  // of the duration, for the lower group
  float turnFrom;    // in half turns: 2 is one full turn
  float turnTo;
  int turnEase;
  bool fadesIn;   // the run's glow; else the return's dimming
  bool fades;
  bool fadesOut;  // everything but the blades to nothing (the park)
  int endEvent;
  bool endsOnLowerTurn;  // else the upper blade's move
};

namespace {

constexpr int kEaseMove = kEaseQuadInOut;
constexpr int kEaseFast = kEaseQuadInThenLinear;
constexpr int kEaseSlow = kEaseLinearThenQuadOut;

// How far the shadow, the copies and the glows fade on a run, on the way
// back and on the park.
struct cFade {
  int id;
  float run, back, park;
};
constexpr cFade kFades[] = {{CMP_SAW_SHADOW, 1.0f, 0.1f, 0.0f},  {CMP_LOWER_COPY, 0.25f, 0.0f, 0.0f},
                            {CMP_UPPER_COPY, 0.25f, 0.0f, 0.0f}, {CMP_LOWER_GLOW, 1.0f, 0.1f, 0.0f},
                            {CMP_UPPER_GLOW, 1.0f, 0.1f, 0.0f}};

}  // namespace

// The blades' motions: a run across the passage and back, the intro's
// swing, spin and swing back, and the park out of the way.
const cScene16::cMotion cScene16::kRun{&kRest, &kRunEnd, 2.0f, 1.0f, 2.0f, 6.0f, kEaseFast, true, true, false,
                                       EV_SCENE_16_SAW_RETURN, false};
const cScene16::cMotion cScene16::kReturn{&kRunEnd, &kRest, 3.0f, 0.9f, 6.0f, 10.0f, kEaseSlow, false, true, false,
                                          EV_SCENE_16_SAW_STOPPED, false};
const cScene16::cMotion cScene16::kSwing{&kRest, &kSwingEnd, 2.25f, 1.0f, 2.0f, 6.0f, kEaseFast, true, true, false,
                                         EV_SCENE_16_SAW_SPIN, false};
const cScene16::cMotion cScene16::kSpin{nullptr, nullptr, 3.0f, 1.0f, 2.0f, 6.0f, 0, false, false, false,
                                        EV_SCENE_16_SAW_SWING_BACK, true};
const cScene16::cMotion cScene16::kSwingBack{&kSwingEnd, &kRest, 3.0f, 0.9f, 6.0f, 10.0f, kEaseSlow, false, true,
                                             false, EV_SCENE_16_SAW_SWING_DONE, false};
const cScene16::cMotion cScene16::kPark{&kRest, &kParked, 2.25f, 1.0f, 2.0f, 4.0f, kEaseFast, false, true, true, -1,
                                        false};

const cHandlerRow cScene16::kHandlers[] = {
    On(EV_SCENE_16_OPEN_WC_ZOOM, &cScene16::OpenWcZoom),
    On(EV_SCENE_16_WC_USE, &cScene16::FigureIn),
    On(EV_SCENE_16_WC_DOOR_SHOWN, &cScene16::ShowWcDoor),
    On(EV_SCENE_16_WC_DOOR_HOVER, &cScene16::HoverWcDoor),
    On(EV_SCENE_16_WC_DOOR_CLICKED, &cScene16::ClickWcDoor),
    On(EV_SCENE_16_CENTRAL_DOOR_HOVER, &cScene16::HoverCentralDoor),
    On(EV_SCENE_16_CENTRAL_DOOR_CLICKED, &cScene16::ClickCentralDoor),
    On(EV_SCENE_16_INTRO_START, &cScene16::StartIntro),
    OnDesc(EV_RADIO_LINE_ENDED, RADIO_LINE_INTRO, &cScene16::IntroLineEnded),
    On(EV_SCENE_16_INTRO_END, &cScene16::EndIntro),
    On(EV_SCENE_16_INTRO_VIDEO_OUT, &cScene16::FadeClipOut),
    On(EV_SCENE_16_SAW_CLICKED, &cScene16::ClickPassage),
    On(EV_SCENE_16_SAW_RUN, &cScene16::RunSaw),
    On(EV_SCENE_16_SAW_RETURN, &cScene16::ReturnSaw),
    On(EV_SCENE_16_SAW_STOPPED, &cScene16::SawStopped),
    On(EV_SCENE_16_SAW_SWING, &cScene16::SwingSaw),
    On(EV_SCENE_16_SAW_SPIN, &cScene16::SpinSaw),
    On(EV_SCENE_16_SAW_SWING_BACK, &cScene16::SwingSawBack),
    On(EV_SCENE_16_SAW_SWING_DONE, &cScene16::SwingDone),
    On(EV_SCENE_16_SAW_PARK, &cScene16::ParkSaw),
    On(EV_SCENE_16_OPEN_SAW_ZOOM, &cScene16::OpenSawZoom),
    On(EV_SCENE_16_GLASS_USE, &cScene16::UseCover),
    On(EV_SCENE_16_GLASS_CUT, &cScene16::GlassCut),
    On(EV_SCENE_16_GLASS_FALL, &cScene16::GlassFall),
    On(EV_SCENE_16_STOP_BUTTON, &cScene16::PressStop),
    On(EV_SCENE_16_SAW_ZOOM_DONE, &cScene16::SawZoomDone),
    OnStep(STEP_GLASS_CUT, &cScene16::GlassCutLook),
    OnStep(STEP_SAW_STOPPED, &cScene16::SawStoppedLook),
    OnStep(STEP_INTRO_SEEN, &cScene16::HideClip),
    OnStep(STEP_WC_SETTLE, &cScene16::SettleWcDoor),
};

// ---------------------------------------------------------------- Load

cScene16::cScene16() : cSceneCartridge(kValues, kHandlers) {}

void cScene16::BuildMenus() {
  Build(kSawZoomRows);
  Build(kWcZoomRows);
  Build(kRoomBack);
  BuildVideo();
  Build(kRoomSaw);
}

// The clip plays in a window of the room at its full size; without it, a blank window.
void cScene16::BuildVideo() {
  video.Open(textures, Path(L"anim.ogg").c_str(), L"cutscene0");
  if (cWindow* window = video.AddWindow(kRoom, CMP_VIDEO, 0, 1.0f); window && video.IsOpen()) {
    window->SetCenter(Vec2(0.2639f, -0.1842f));
    window->SetAlpha(0.0f);
  }
}

void cScene16::AfterBuild() {
  SetHitShapes();
  // The blades start a whole turn round, so that a run's turns go on from there.
  for (int id : {int(CMP_LOWER), int(CMP_UPPER_COPY)}) Component(kRoom, id)->SetRotation(2.0f * kPi);
  for (int id : {int(CMP_LOWER_COPY), int(CMP_UPPER)}) Component(kRoom, id)->SetRotation(-2.0f * kPi);
  // The button glows on and off for good.
  if (cGUITransform* glow = Component(kSawZoom, CMP_BUTTON_GLOW)->GetTransform())
    glow->Fade(0.0f, 1.0f, kEndless, -1, kEaseWaveTen);
  // Without its clip the intro is skipped as a whole.
  if (!video.IsOpen()) SetOwnBit(BIT_INTRO_DONE);
  introDue = !Bit(BIT_INTRO_DONE);
}

// The hit areas the rows cannot say: the button's rectangle, the WC slot's
// circle, the central door's quad; and the doors' held events.
void cScene16::SetHitShapes() {
  Component(kSawZoom, CMP_BUTTON)->SetClipRect(Rect4f{-0.0368f, 0.0338f, 0.0413f, -0.0383f}, false);
  iGUIComponent* slot = Component(kWcZoom, CMP_WC_SLOT);
  slot->DisableClip();
  slot->SetHitCircle(Vec2(0.0203f, 0.0895f), 0.2f, false);
  iGUIComponent* wcDoor = Component(kRoom, CMP_WC_DOOR);
  wcDoor->SetClipRect(Rect4f{-0.3165f, 0.3195f, -0.1496f, -0.2714f}, false);
  wcDoor->SetHeldEvent(EV_SCENE_16_WC_DOOR_HOVER);
  iGUIComponent* central = Component(kRoom, CMP_CENTRAL_DOOR);
  central->SetHitQuad(Vec2(-0.7089f, 0.4683f), Vec2(-0.7315f, -0.3270f), Vec2(-0.4668f, -0.3902f),
                      Vec2(-0.4714f, 0.3751f), true);
  central->SetHeldEvent(EV_SCENE_16_CENTRAL_DOOR_HOVER);
}

// ---------------------------------------------------------------- what the bits restore

// The cover cut: the button usable under the opened glass.
void cScene16::GlassCutLook() {
  if (cWindow* box = Component(kRoom, CMP_BOX)->AsWindow()) box->SetTexture(Tex(L"sawstate1.png"));
  Component(kSawZoom, CMP_COVER)->SetVisible(false)->SetEnabled(false)->SetAlpha(0.0f);
  for (int id : {int(CMP_COVER_CUT), int(CMP_CUT_EDGE)}) Component(kSawZoom, id)->SetAlpha(1.0f);
  Component(kSawZoom, CMP_BUTTON)->SetEnabled(true);
}

// The saw stopped: the blades gone, the box and the button done with.
void cScene16::SawStoppedLook() {
  if (cWindow* box = Component(kRoom, CMP_BOX)->AsWindow()) box->SetTexture(Tex(L"sawstate2.png"));
  Component(kRoom, CMP_BOX)->SetEnabled(false);
  for (int id : {int(CMP_BUTTON), int(CMP_BUTTON_GLOW)})
    Component(kSawZoom, id)->SetVisible(false)->SetEnabled(false)->SetAlpha(0.0f);
  for (int id : kBladeParts) Component(kRoom, id)->SetVisible(false)->SetEnabled(false)->SetAlpha(0.0f);
}

void cScene16::HideClip() { Component(kRoom, CMP_VIDEO)->SetVisible(false); }

void cScene16::SettleWcDoor() {
  SetOwnBit(BIT_WC_SETTLED);
  iGUIComponent* door = Component(kRoom, CMP_WC_DOOR);
  door->SetVisible(false)->SetEnabled(true);
  if (cPlayerProfile* profile = Profile()) profile->StoreObjectState(door);
}

// ---------------------------------------------------------------- Activate and Update

// The mood's intro track only while the intro is due.
int cScene16::IntroTrack() const { return introDue ? int(SND_TRACK_PALPITATION) : -1; }

void cScene16::ResetVisitState() { cutterRunning = false; }

void cScene16::UpdateScene(float /*t*/) {
  video.Update();
  if (cutterRunning) UpdateCutterParticles();
  cEventManager& events = Events();
  // Both doors post the same direction cursor: while either is hovered neither rests.
  const bool pointing = events.WasPostedThisFrame(EV_CURSOR_NORTHWEST);
  if (Bit(BIT_WC_SETTLED) && !pointing && !events.WasPostedThisFrame(EV_SCENE_16_WC_DOOR_HOVER)) {
    Component(kRoom, CMP_WC_DOOR)->SetVisible(false);
    Component(kRoom, CMP_WC_MAN)->SetVisible(true);
  }
  if (!pointing && !events.WasPostedThisFrame(EV_SCENE_16_CENTRAL_DOOR_HOVER))
    Component(kRoom, CMP_CENTRAL_DOOR)->SetVisible(false);
  UpdateLight();
}

// The glass dust follows the cutter round the cover while it turns.
void cScene16::UpdateCutterParticles() {
  float x = kGlassDustPoint.x, y = kGlassDustPoint.y;
  Component(kSawZoom, CMP_CUTTER)->RotatePoint(&x, &y, false);
  cEmitter* dust = Emitter(kSawZoom, CMP_GLASS_DUST);
  dust->SetCenter(Vec2(x, y));
  dust->Simulate();
}

// The lamp's flicker with a low base, sampled 25 times a second.
void cScene16::UpdateLight() {
  lightClock.Update();
  lightStep.Update();
  if (lightStep.GetTime() < 0.04f) return;
  lightStep.Reset();
  Component(kRoom, CMP_LIGHT)->SetAlpha(LampFlicker(lightClock.GetTime(), {.base = 0.25f, .lastTerm = 1.0f}));
}

// ---------------------------------------------------------------- the WC and the doors

void cScene16::OpenWcZoom() { OpenCloseUp(kWcZoom); }

// The figure is in (the slot took it): the WC door shows, opens and leads on.
void cScene16::FigureIn() {
  Component(kWcZoom, CMP_WC_FIGURE)->SetVisible(true);
  cPlayerProfile* profile = Profile();
  auto store = [profile](iGUIComponent* c) {
    if (profile) profile->StoreObjectState(c);
  };
  Component(kRoom, CMP_WC_SPOT)->SetEnabled(false);
  store(Component(kRoom, CMP_WC_SPOT));
  Component(kRoom, CMP_WC_MAN)->SetVisible(true)->SetEnabled(true);
  store(Component(kRoom, CMP_WC_MAN));
  iGUIComponent* wcDoor = Component(kRoom, CMP_WC_DOOR);
  wcDoor->SetVisible(true)->SetEnabled(true);
  store(wcDoor);
  wcDoor->SetVisible(false)->SetEnabled(false);
  Post(EV_CLOSE_CLOSEUP).Desc(0).After(0.75f);
  Post(EV_SCENE_16_WC_DOOR_SHOWN).Desc(0).After(1.25f);
  RestartSound(SND_WC_USE);
}

void cScene16::ShowWcDoor() {
  Component(kRoom, CMP_WC_MAN)->SetVisible(false);
  Component(kRoom, CMP_WC_DOOR)->SetVisible(true)->SetEnabled(true);
  RestartSound(SND_WC_DOOR);
}

void cScene16::HoverWcDoor() {
  Post(EV_CURSOR_NORTHWEST);
  if (!Bit(BIT_WC_SETTLED)) return;
  iGUIComponent* wcDoor = Component(kRoom, CMP_WC_DOOR);
  if (!wcDoor->IsVisible()) RestartSound(SND_WC_DOOR);
  wcDoor->SetVisible(true);
  Component(kRoom, CMP_WC_MAN)->SetVisible(false);
}

void cScene16::ClickWcDoor() {
  Post(EV_CURSOR_NORTHWEST);
  Post(EV_GOTO_SCENE_20);
}

void cScene16::HoverCentralDoor() {
  iGUIComponent* central = Component(kRoom, CMP_CENTRAL_DOOR);
  if (!central->IsVisible()) RestartSound(SND_CENTRAL_DOOR);
  Post(EV_CURSOR_NORTHWEST);
  central->SetVisible(true);
}

void cScene16::ClickCentralDoor() {
  Post(EV_CURSOR_NORTHWEST);
  Post(EV_GOTO_SCENE_21);
}

// ---------------------------------------------------------------- the intro

// The clip plays; the sequence swings the saw twice and gives the mouse back.
void cScene16::StartIntro() {
  Events().CancelQueued(EV_SCENE_16_INTRO_VIDEO_OUT);
  Post(EV_SCENE_16_RADIO_LINE).NextPass();
  Start(kIntro);
  RestartSound(SND_INTRO);
  Post(EV_SCENE_16_INTRO_VIDEO_OUT).Desc(0).After(27.775f);
  if (video.IsOpen()) {
    Component(kRoom, CMP_VIDEO)->SetAlpha(1.0f);
    video.Play();
  }
}

void cScene16::IntroLineEnded() { PostRemark(REMARK_AFTER_INTRO, 6.0f); }
void cScene16::EndIntro() { SetOwnBit(BIT_INTRO_DONE); }

void cScene16::FadeClipOut() {
  if (!video.IsOpen()) return;
  if (cGUITransform* fade = Component(kRoom, CMP_VIDEO)->GetTransform()) fade->Fade(1.0f, 0.0f, 1.0f, -1, 0);
}

// ---------------------------------------------------------------- the saw

void cScene16::Move(const cMotion& m) {
  const float lowerTime = m.duration * m.lowerShare;
  auto tween = [this](int id) { return Component(kRoom, id)->GetTransform(); };
  if (m.from) {
    auto move = [&](const int (&group)[3], Vec2 from, Vec2 to, float seconds) {
      for (int id : group)
        if (cGUITransform* t = tween(id))
          t->MoveTo(from, to, seconds, id == CMP_UPPER && !m.endsOnLowerTurn ? m.endEvent : -1, kEaseMove, true);
    };
    move(kLowerBlades, m.from->lower, m.to->lower, lowerTime);
    move(kUpperBlades, m.from->upper, m.to->upper, m.duration);
  }
  // The blade and the other side's copy turn one way, the other two the other way.
  const float from = m.turnFrom * kPi, to = m.turnTo * kPi;
  for (auto [id, sense, seconds] : {std::tuple{int(CMP_LOWER), 1.0f, lowerTime},
                                    std::tuple{int(CMP_UPPER_COPY), 1.0f, m.duration},
                                    std::tuple{int(CMP_LOWER_COPY), -1.0f, lowerTime},
                                    std::tuple{int(CMP_UPPER), -1.0f, m.duration}}) {
    const int end = id == CMP_LOWER && m.endsOnLowerTurn ? m.endEvent : -1;
    if (cGUITransform* t = tween(id)) t->RotateTo(sense * from, sense * to, seconds, end, m.turnEase);
  }
  if (!m.fades) return;
  for (const cFade& f : kFades) {
    iGUIComponent* part = Component(kRoom, f.id);
    const float target = m.fadesOut ? f.park : m.fadesIn ? f.run : f.back;
    if (cGUITransform* t = part->GetTransform()) t->Fade(part->GetAlpha(), target, m.duration - 1.0f, -1, kEaseMove);
  }
}

void cScene16::StartSawSparks() {
  for (int id : {int(CMP_DUST_TOP), int(CMP_DUST_BOTTOM), int(CMP_SPARKS_TOP), int(CMP_SPARKS_BOTTOM)})
    Emitter(kRoom, id)->Start();
  for (int id : {int(CMP_SPARKS_TOP), int(CMP_SPARKS_BOTTOM)}) {
    iGUIComponent* sparks = Component(kRoom, id);
    sparks->SetAlpha(1.0f);
    if (cGUITransform* t = sparks->PeekTransform()) t->StopAll();  // an earlier return's fade-out ends
  }
}

void cScene16::FadeOutSparks() {
  Emitter(kRoom, CMP_DUST_TOP)->Stop();
  Emitter(kRoom, CMP_DUST_BOTTOM)->Stop();
  for (int id : {int(CMP_SPARKS_TOP), int(CMP_SPARKS_BOTTOM)})
    if (cGUITransform* t = Component(kRoom, id)->GetTransform()) t->Fade(1.0f, 0.0f, 3.0f, -1, 0);
}

void cScene16::StopSparks() {
  Emitter(kRoom, CMP_SPARKS_TOP)->Stop();
  Emitter(kRoom, CMP_SPARKS_BOTTOM)->Stop();
}

void cScene16::ClickPassage() { Post(Bit(BIT_SAW_STOPPED) ? int(EV_GOTO_SCENE_17) : int(EV_SCENE_16_SAW_RUN)); }

void cScene16::RunSaw() {
  if (cGUITransform* t = Component(kRoom, CMP_LOWER)->PeekTransform(); t && t->IsBusy()) {
    ShowMessage(L"tip1");  // the blades are moving already
    return;
  }
  RestartSound(SND_RUN);
  StartSawSparks();
  Move(kRun);
  Component(kRoom, CMP_PASSAGE)->SetHoverEvent(EV_CURSOR_ZOOM);
}

void cScene16::ReturnSaw() {
  Move(kReturn);
  FadeOutSparks();
}

void cScene16::SawStopped() {
  Component(kRoom, CMP_PASSAGE)->SetHoverEvent(EV_CURSOR_NORTH);
  StopSparks();
}

void cScene16::SwingSaw() {
  RestartSound(SND_SWING);
  StartSawSparks();
  Move(kSwing);
}

void cScene16::SpinSaw() { Move(kSpin); }

void cScene16::SwingSawBack() {
  Move(kSwingBack);
  FadeOutSparks();
}

void cScene16::SwingDone() { StopSparks(); }
void cScene16::ParkSaw() { Move(kPark); }

// ---------------------------------------------------------------- the glass cover and the stop button

void cScene16::OpenSawZoom() {
  OpenCloseUp(kSawZoom);
  if (Component(kSawZoom, CMP_BUTTON)->IsEnabled()) PostSparkleOf(kSawZoom, CMP_BUTTON_SPARKLE);
}

// The cover's slot: with nothing held the glass only rings; the cutter
// (the slot took it) turns round the cover and cuts it.
void cScene16::UseCover(const cEvent& e) {
  if (e.item < 0) {
    RestartSound(SND_COVER);
    return;
  }
  if (cWindow* box = Component(kRoom, CMP_BOX)->AsWindow()) box->SetTexture(Tex(L"sawstate1.png"));
  iGUIComponent* cutter = Component(kSawZoom, CMP_CUTTER);
  cutter->SetVisible(true);
  Component(kSawZoom, CMP_COVER)->SetEnabled(false);
  KeepState(kSawZoom, CMP_COVER, false, false, 0.0f);
  if (cGUITransform* t = cutter->GetTransform())
    t->RotateAbout(Vec2(-0.0008f, 0.0729f), 0.0f, 2.0f * kPi, 3.0f, EV_SCENE_16_GLASS_CUT, 0);
  if (cGUITransform* t = Component(kSawZoom, CMP_CUT_EDGE)->GetTransform()) t->Fade(0.0f, 1.0f, 4.0f, -1, kEaseCubicIn);
  for (int c : {int(CMP_COVER_CUT), int(CMP_CUT_EDGE), int(CMP_BUTTON)}) KeepState(kSawZoom, c, true, true, 1.0f);
  cutterRunning = true;
  RestartSound(SND_CUTTER);
}

void cScene16::GlassCut() {
  cutterRunning = false;
  iGUIComponent* piece = Component(kSawZoom, CMP_PIECE);
  Component(kSawZoom, CMP_COVER)->SetAlpha(0.0f);
  Component(kSawZoom, CMP_COVER_CUT)->SetAlpha(1.0f);
  piece->SetAlpha(1.0f);
  Vec2 centre;
  piece->GetCenter(&centre);
  const Vec2 nudge = PixelsToWorldSize(-8, -8);
  if (cGUITransform* t = piece->GetTransform())
    t->MoveTo(centre, Vec2(centre.x + nudge.x, centre.y + nudge.y), 0.1f, EV_SCENE_16_GLASS_FALL, 0, true);
  if (cGUITransform* t = Component(kSawZoom, CMP_CUTTER)->GetTransform()) t->Fade(1.0f, 0.0f, 0.25f, -1, 0);
  EnableWithSparkle(kSawZoom, CMP_BUTTON, CMP_BUTTON_SPARKLE);
}

// The cut piece drops out of view, tumbling.
void cScene16::GlassFall() {
  iGUIComponent* piece = Component(kSawZoom, CMP_PIECE);
  Vec2 centre;
  piece->GetCenter(&centre);
  const Vec2 drop = PixelsToWorldSize(0, -900);
  if (cGUITransform* t = piece->GetTransform()) {
    t->MoveTo(centre, Vec2(centre.x + drop.x, centre.y + drop.y), 1.0f, -1, 0, true);
    t->RotateTo(0.0f, 5.0f, 2.0f, -1, 0);
  }
}

void cScene16::PressStop() {
  Record()->ClearMapLock(1);
  RestartSound(SND_BUTTON);
  if (cWindow* box = Component(kRoom, CMP_BOX)->AsWindow()) box->SetTexture(Tex(L"sawstate2.png"));
  SetOwnBit(BIT_SAW_STOPPED);
  for (int c : {int(CMP_BUTTON), int(CMP_BUTTON_GLOW)}) {
    Component(kSawZoom, c)->SetEnabled(false)->SetVisible(false);
    KeepState(kSawZoom, c, false, false, 0.0f);
  }
  Post(EV_SCENE_16_SAW_ZOOM_DONE).Desc(0).After(0.5f);
  iGUIComponent* box = Component(kRoom, CMP_BOX);
  box->SetEnabled(false);
  if (cPlayerProfile* profile = Profile()) profile->StoreObjectState(box);
  for (int c : kBladeParts) KeepState(kRoom, c, false, false, 0.0f);
}

void cScene16::SawZoomDone() {
  Post(EV_CLOSE_CLOSEUP);
  ParkSaw();  // at once, not through the queue
}

// ---------------------------------------------------------------- Unload

void cScene16::UnloadScene() { video.Close(); }

REGISTER_CARTRIDGE(cScene16, cScene16::CART_SCENE_16)
