#include "game/scenes/floor2_corridor/cScene16.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/SceneFormulas.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"

namespace {

enum : int {
  EV_GOTO_SCENE_15 = 110090,
  EV_GOTO_SCENE_17 = 110094,
  EV_GOTO_SCENE_20 = 110100,
  EV_GOTO_SCENE_21 = 110102,

  // The hub's own events: 108728 to 108756, its radio line 108900 and the
  // intro's end 109081.
  EV_SCENE_16_OPEN_WC_ZOOM = 108728,
  EV_SCENE_16_OPEN_SAW_ZOOM = 108729,
  EV_SCENE_16_WC_USE = 108730,
  EV_SCENE_16_WC_DOOR_SHOWN = 108731,
  EV_SCENE_16_WC_DOOR_HOVER = 108733,
  EV_SCENE_16_WC_DOOR_CLICKED = 108734,
  EV_SCENE_16_CENTRAL_DOOR_HOVER = 108735,
  EV_SCENE_16_CENTRAL_DOOR_CLICKED = 108736,
  EV_SCENE_16_SAW_RUN = 108737,
  EV_SCENE_16_SAW_RETURN = 108738,
  EV_SCENE_16_SAW_STOPPED = 108739,
  EV_SCENE_16_SAW_CLICKED = 108741,
  EV_SCENE_16_INTRO_START = 108742,
  EV_SCENE_16_INTRO_VIDEO_OUT = 108743,
  EV_SCENE_16_SAW_SWING = 108744,
  EV_SCENE_16_SAW_SPIN = 108745,
  EV_SCENE_16_SAW_SWING_BACK = 108746,
  EV_SCENE_16_SAW_SWING_DONE = 108747,
  EV_SCENE_16_GLASS_USE = 108749,
  EV_SCENE_16_GLASS_CUT = 108750,
  EV_SCENE_16_GLASS_FALL = 108751,
  EV_SCENE_16_STOP_BUTTON = 108752,
  EV_SCENE_16_SAW_ZOOM_DONE = 108753,
  EV_SCENE_16_SAW_PARK = 108755,
  EV_SCENE_16_RADIO_LINE = 108900,
  EV_SCENE_16_INTRO_END = 109081,

  ITEM_TOILET_MAN = 4631,
  ITEM_GLASS_CUTTER = 502,

  SND_SWING = 408,
  SND_RUN = 409,
  SND_COVER = 410,
  SND_CUTTER = 411,
  SND_BUTTON = 412,
  SND_CENTRAL_DOOR = 413,
  SND_WC_USE = 414,
  SND_WC_DOOR = 415,
  SND_INTRO = 546,
  SND_AMBIENCE_20_SAW_TUNNEL = 105019,

  RADIO_LINE_INTRO = 10024,
  JOURNAL_ENTRY = 16,
  REMARK_AFTER_INTRO = 56,

  // Components of the room.
  CMP_LOWER = 1,
  CMP_UPPER = 2,
  CMP_WC_DOOR = 4,
  CMP_WC_SPOT = 5,
  CMP_WC_MAN = 7,
  CMP_CENTRAL_DOOR = 8,
  CMP_SAW_SHADOW = 9,
  CMP_PASSAGE = 10,
  CMP_BOX = 11,
  CMP_LIGHT = 14,
  CMP_DUST_TOP = 17,
  CMP_DUST_BOTTOM = 18,
  CMP_SPARKS_TOP = 19,
  CMP_SPARKS_BOTTOM = 20,
  CMP_LOWER_COPY = 111,
  CMP_UPPER_COPY = 222,
  CMP_LOWER_GLOW = 1111,
  CMP_UPPER_GLOW = 2222,
  CMP_VIDEO = 99990,
  // Components of the WC close-up.
  CMP_WC_SLOT = 1,
  CMP_WC_FIGURE = 3,
  // Components of the saw close-up.
  CMP_BUTTON = 1,
  CMP_BUTTON_GLOW = 2,
  CMP_COVER = 3,
  CMP_COVER_CUT = 4,
  CMP_PIECE = 6,
  CMP_CUTTER = 7,
  CMP_CUT_EDGE = 10,
  CMP_GLASS_DUST = 5555,
  CMP_BUTTON_SPARKLE = 3333,

  STEP_GLASS_CUT = 1,
  STEP_SAW_STOPPED = 2,
};

constexpr int kRoom = cScene16::MENU_SCENE_16;
constexpr int kWcZoom = cScene16::MENU_SCENE_16_WC_ZOOM;
constexpr int kSawZoom = cScene16::MENU_SCENE_16_SAW_ZOOM;
constexpr int kMapQueryLine = 512;
constexpr float kEndless = 100000.0f;
constexpr Vec2 kGlassDustPoint{0.1150f, -0.0068f};

constexpr int kLowerBlades[] = {CMP_LOWER, CMP_LOWER_COPY, CMP_LOWER_GLOW};
constexpr int kUpperBlades[] = {CMP_UPPER, CMP_UPPER_COPY, CMP_UPPER_GLOW};
constexpr int kBladeParts[] = {CMP_LOWER, CMP_LOWER_COPY, CMP_LOWER_GLOW, CMP_UPPER, CMP_UPPER_COPY, CMP_UPPER_GLOW};

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

// ---------------------------------------------------------------- files

constexpr cSceneSound kSounds[] = {{SND_SWING},        {SND_RUN},    {SND_COVER},   {SND_CUTTER}, {SND_BUTTON},
                                   {SND_CENTRAL_DOOR}, {SND_WC_USE}, {SND_WC_DOOR}, {SND_INTRO}};

constexpr cScenePicture kPictures[] = {
    {L"back0.jpg"},         {L"sawlower.png"},     {L"sawupper.png"},     {L"sawlower_light.png"},
    {L"sawupper_light.png"}, {L"back1.png"},       {L"sawstate0.png"},    {L"sawstate1.png"},
    {L"sawstate2.png"},     {L"doorwc.png"},       {L"doorcentral.png"},  {L"zoomerbackwc.jpg"},
    {L"zoomerbacksaw.jpg"}, {L"toiletman0.png"},   {L"zoomerwcshadow.png"}, {L"wcmanin.png"},
    {L"glassparticle.png"}, {L"sawshadow.png"},    {L"light0.png"},       {L"light1.png"},
    {L"light2.png"},        {L"dust1.dds"},        {L"spark.png"},        {L"glass0.png"},
    {L"glass1.png"},        {L"glass2.png"},       {L"glass3.png"},       {L"border.png"},
    {L"sawbutton0.png"},    {L"sawbutton1.png"},   {L"cutter.png"},       {L"shadow.png"},
    {L"over0.png"},         {L"over1.png"},
};

}  // namespace

const cScene16::cSawPose cScene16::kRest{{0.2368f, -0.5088f}, {0.2293f, 0.7081f}};
const cScene16::cSawPose cScene16::kRunEnd{{0.2368f, -0.2888f}, {0.2293f, 0.4781f}};
const cScene16::cSawPose cScene16::kSwingEnd{{0.2368f, -0.3588f}, {0.2293f, 0.5581f}};
const cScene16::cSawPose cScene16::kParked{{0.2368f, -0.5588f}, {0.2293f, 0.7781f}};

namespace {

// ---------------------------------------------------------------- the saw close-up

constexpr cBuildRow kSawZoomRows[] = {
    cMenuRow{kSawZoom},
    cPictureRow{.id = 0, .picture = L"zoomerbacksaw.jpg", .at = OnPixel(512, 330)},
    cPictureRow{.id = CMP_BUTTON, .picture = L"sawbutton0.png", .at = CentreAt(0.0023f, -0.0023f),
                .flags = kDisabled, .click = EV_SCENE_16_STOP_BUTTON, .hover = EV_CURSOR_FINGER},
    cSparkleRow{.window = CMP_BUTTON_SPARKLE, .target = CMP_BUTTON, .at = {0.0023f, -0.0008f}, .postNow = false},
    cPictureRow{.id = CMP_BUTTON_GLOW, .picture = L"sawbutton1.png", .at = CentreAt(0.0038f, -0.0023f),
                .flags = kAdditive},
    cPictureRow{.id = CMP_COVER, .picture = L"glass0.png", .at = CentreAt(0.0023f, 0.0774f),
                .click = EV_SCENE_16_GLASS_USE, .hover = EV_CURSOR_GEARS},
    cSparkleRow{.window = 2222, .target = CMP_COVER, .at = {0.0023f, 0.0774f}},
    cPictureRow{.id = CMP_COVER_CUT, .picture = L"glass1.png", .at = CentreAt(0.0053f, 0.0759f), .alpha = 0.0f},
    cPictureRow{.id = 5, .picture = L"border.png", .at = CentreAt(0.0218f, 0.0774f)},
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
    cPictureRow{.id = 8, .picture = L"shadow.png", .at = OnPixel(512, 330), .size = Scaled(2.0f), .flags = kLinear},
    cPictureRow{.id = 9, .picture = L"over0.png", .at = At(-0.3962f, -0.2188f), .flags = kNoHit},
    cPictureRow{.id = 11, .picture = L"over1.png", .at = CentreAt(0.0038f, 0.4368f), .flags = kNoHit},
    cFrameRow{.width = 530, .height = 400},
};

// ---------------------------------------------------------------- the WC close-up

constexpr cBuildRow kWcZoomRows[] = {
    cMenuRow{kWcZoom},
    cPictureRow{.id = 0, .picture = L"zoomerbackwc.jpg", .at = OnPixel(512, 330)},
    // A round hit area (AfterBuild) where the figure goes.
    cHotspotRow{.id = CMP_WC_SLOT, .hit = {-0.1797f, 0.2895f, 0.2203f, -0.1105f}, .click = EV_SCENE_16_WC_USE,
                .hover = EV_CURSOR_GEARS, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 2, .target = CMP_WC_SLOT, .at = {0.0203f, 0.1120f}},
    cPictureRow{.id = CMP_WC_FIGURE, .picture = L"toiletman0.png", .at = CentreAt(0.0263f, 0.0789f),
                .flags = kHidden},
    cPictureRow{.id = 4, .picture = L"zoomerwcshadow.png", .at = OnPixel(512, 330), .size = Scaled(2.0f),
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
    cPictureRow{.id = 0, .picture = L"back0.jpg", .at = AtOrigin()},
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
    cPictureRow{.id = 3, .picture = L"back1.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_WC_DOOR, .picture = L"doorwc.png", .at = CentreAt(-0.2308f, 0.0008f),
                .flags = kHidden | kDisabled, .click = EV_SCENE_16_WC_DOOR_CLICKED, .hover = EV_SCENE_16_WC_DOOR_HOVER},
    cHotspotRow{.id = CMP_WC_SPOT, .hit = {-0.3165f, 0.3195f, -0.1496f, -0.2714f}, .click = EV_SCENE_16_OPEN_WC_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 6, .target = CMP_WC_SPOT, .at = {-0.2413f, 0.1752f}},
    cPictureRow{.id = CMP_WC_MAN, .picture = L"wcmanin.png", .at = CentreAt(-0.2398f, 0.1737f), .flags = kHidden},
    cPictureRow{.id = CMP_CENTRAL_DOOR, .picture = L"doorcentral.png", .at = CentreAt(-0.5796f, -0.0203f),
                .flags = kHidden, .click = EV_SCENE_16_CENTRAL_DOOR_CLICKED, .hover = EV_SCENE_16_CENTRAL_DOOR_HOVER},
    cPictureRow{.id = CMP_SAW_SHADOW, .picture = L"sawshadow.png", .at = CentreAt(0.2669f, 0.1075f),
                .size = Scaled(2.1f), .flags = kLinear, .alpha = 0.1f},
    cHotspotRow{.id = CMP_PASSAGE, .hit = {-0.0263f, 0.2248f, 0.5811f, -0.1872f}, .click = EV_SCENE_16_SAW_CLICKED,
                .hover = EV_CURSOR_NORTH},
    cPictureRow{.id = CMP_BOX, .picture = L"sawstate0.png", .at = CentreAt(0.6322f, 0.1015f),
                .click = EV_SCENE_16_OPEN_SAW_ZOOM, .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = 12, .target = CMP_BOX, .at = {0.6262f, 0.1015f}},
    cPictureRow{.id = 13, .picture = L"light0.png", .at = CentreAt(-0.3616f, 0.2969f), .size = Scaled(2.125f),
                .flags = kLinear},
    cPictureRow{.id = CMP_LIGHT, .picture = L"light1.png", .at = CentreAt(0.5390f, 0.3045f), .size = Scaled(1.433f),
                .flags = kLinear},
    cPictureRow{.id = 15, .picture = L"light2.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear},
};

// ---------------------------------------------------------------- what the bits restore

// The cover cut: the button usable under the opened glass.
constexpr cEffect kGlassCut[] = {SceneStep(STEP_GLASS_CUT).OnRestore()};
// The saw stopped: the blades gone, the box and the button done with.
constexpr cEffect kSawStopped[] = {SceneStep(STEP_SAW_STOPPED).OnRestore()};

constexpr cBitRule kRules[] = {
    {IsSet(cScene16::BIT_GLASS_CUT), {}, kGlassCut},
    {IsSet(cScene16::BIT_SAW_STOPPED), {}, kSawStopped},
};

// Every own event Unload cancels: the hub's block and the intro's end.
constexpr int kCancelOnUnload[] = {108728, 108729, 108730, 108731, 108732, 108733, 108734, 108735, 108736, 108737,
                                   108738, 108739, 108740, 108741, 108742, 108743, 108744, 108745, 108746, 108747,
                                   108748, 108749, 108750, 108751, 108752, 108753, 108754, 108755, 108756, 109081};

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
    .location = 16,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_15,
    .ambience = SND_AMBIENCE_20_SAW_TUNNEL,
    .moodAt = eMoodAt::AfterHintMode,
    .leaveSound = 3,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene16/",
    .sourceName = "cScene16",
    .mapQueryLine = kMapQueryLine,
    .sounds = kSounds,
    .pictures = kPictures,
    .cancelOnUnload = kCancelOnUnload,
    .sparkle = {4.0f, 1, 1.0f, 1.0f},
    .frame = {.firstComponentId = 112000, .centerY = 330, .decorTopLeft = true, .decorBottomRight = true},
    .rules = kRules,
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

constexpr int kEaseMove = 104;
constexpr int kEaseFast = 132;
constexpr int kEaseSlow = 131;

}  // namespace

// ---------------------------------------------------------------- Load

cScene16::cScene16() : cSceneCartridge(kValues) {}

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
  static constexpr int kSawBack[4] = {0, 64, 512, 448};
  static constexpr int kWcBack[4] = {0, 59, 512, 452};
  SetTextureRect(Component(kSawZoom, 0), kSawBack);
  SetTextureRect(Component(kWcZoom, 0), kWcBack);
  // The hit areas the rows cannot say: the cover's and the button's
  // rectangles, the WC slot's circle, the central door's quad.
  Component(kSawZoom, CMP_COVER)->SetClipRect(Rect4f{-0.2082f, 0.2293f, 0.1992f, -0.0699f}, false);
  Component(kSawZoom, CMP_COVER)->SetInputChannel(CHAN_HELD_ITEM);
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
  // The blades start a whole turn round, so that a run's turns go on from there.
  for (int id : {int(CMP_LOWER), int(CMP_UPPER_COPY)}) Component(kRoom, id)->SetRotation(2.0f * kPi);
  for (int id : {int(CMP_LOWER_COPY), int(CMP_UPPER)}) Component(kRoom, id)->SetRotation(-2.0f * kPi);
  // The button glows on and off for good.
  if (cGUITransform* glow = Component(kSawZoom, CMP_BUTTON_GLOW)->GetTransform())
    glow->Fade(0.0f, 1.0f, kEndless, -1, 129);
  introDue = !Bit(BIT_INTRO_DONE) && video.IsOpen();
}

void cScene16::RuleStep(int step) {
  cWindow* box = Component(kRoom, CMP_BOX)->AsWindow();
  switch (step) {
    case STEP_GLASS_CUT:
      if (box) box->SetTexture(Tex(L"sawstate1.png"));
      Component(kSawZoom, CMP_COVER)->SetVisible(false)->SetEnabled(false)->SetAlpha(0.0f);
      for (int id : {int(CMP_COVER_CUT), int(CMP_CUT_EDGE)}) Component(kSawZoom, id)->SetAlpha(1.0f);
      Component(kSawZoom, CMP_BUTTON)->SetEnabled(true);
      return;
    case STEP_SAW_STOPPED:
      if (box) box->SetTexture(Tex(L"sawstate2.png"));
      Component(kRoom, CMP_BOX)->SetEnabled(false);
      for (int id : {int(CMP_BUTTON), int(CMP_BUTTON_GLOW)})
        Component(kSawZoom, id)->SetVisible(false)->SetEnabled(false)->SetAlpha(0.0f);
      for (int id : kBladeParts) Component(kRoom, id)->SetVisible(false)->SetEnabled(false)->SetAlpha(0.0f);
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------- Activate

// The mood's intro track only while the intro is due.
int cScene16::IntroTrack() const { return introDue ? int(SND_TRACK_PALPITATION) : -1; }

void cScene16::ResetVisitState() { cutterRunning = false; }

void cScene16::ActivateScene() {
  if (!video.IsOpen()) SetOwnBit(BIT_INTRO_DONE);  // without its clip the intro is skipped as a whole
  if (!Bit(BIT_INTRO_DONE))
    Post(EV_SCENE_16_INTRO_START);
  else
    Component(kRoom, CMP_VIDEO)->SetVisible(false);
  if (Bit(BIT_WC_USED)) {
    // From the visit after the figure went in, the door is at rest until hovered.
    SetOwnBit(BIT_WC_SETTLED);
    iGUIComponent* door = Component(kRoom, CMP_WC_DOOR);
    door->SetVisible(false)->SetEnabled(true);
    if (cPlayerProfile* profile = Profile()) profile->StoreObjectState(door);
  }
}

// ---------------------------------------------------------------- Update

void cScene16::UpdateScene(float /*t*/) {
  video.Update();
  if (cutterRunning) UpdateCutterParticles();
  cEventManager& events = cEventManager::GetInstance();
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

// ---------------------------------------------------------------- OnEvent

void cScene16::HandleEvent(int id, void* extraData, int extraDesc) {
  if (HandleIntro(id, extraDesc) || HandleDoors(id, extraData) || HandleSaw(id)) return;
  HandleGlass(id);
}

bool cScene16::HandleDoors(int id, void* /*extraData*/) {
  iGUIComponent* wcDoor = Component(kRoom, CMP_WC_DOOR);
  iGUIComponent* central = Component(kRoom, CMP_CENTRAL_DOOR);
  switch (id) {
    case EV_SCENE_16_OPEN_WC_ZOOM:
      OpenCloseUp(kWcZoom);
      return true;
    case EV_SCENE_16_WC_USE: {
      const eHeldItem held = CheckHeldItem(ITEM_TOILET_MAN);
      if (held == eHeldItem::Nothing) ShowMessage(L"tip0");
      if (held != eHeldItem::Accepted) return true;  // another item: the interface gives it back
      Record()->ClearMapLock(0);
      SetOwnBit(BIT_WC_USED);
      Post(EV_HELD_ITEM_USED);
      Component(kWcZoom, CMP_WC_FIGURE)->SetVisible(true);
      Component(kWcZoom, CMP_WC_SLOT)->SetEnabled(false);
      cPlayerProfile* profile = Profile();
      auto store = [profile](iGUIComponent* c) {
        if (profile) profile->StoreObjectState(c);
      };
      Component(kRoom, CMP_WC_SPOT)->SetEnabled(false);
      store(Component(kRoom, CMP_WC_SPOT));
      Component(kRoom, CMP_WC_MAN)->SetVisible(true)->SetEnabled(true);
      store(Component(kRoom, CMP_WC_MAN));
      wcDoor->SetVisible(true)->SetEnabled(true);
      store(wcDoor);
      wcDoor->SetVisible(false)->SetEnabled(false);
      Post(EV_CLOSE_CLOSEUP).Desc(0).After(0.75f);
      Post(EV_SCENE_16_WC_DOOR_SHOWN).Desc(0).After(1.25f);
      RestartSound(SND_WC_USE);
      return true;
    }
    case EV_SCENE_16_WC_DOOR_SHOWN:
      Component(kRoom, CMP_WC_MAN)->SetVisible(false);
      wcDoor->SetVisible(true)->SetEnabled(true);
      RestartSound(SND_WC_DOOR);
      return true;
    case EV_SCENE_16_WC_DOOR_HOVER:
      Post(EV_CURSOR_NORTHWEST);
      if (!Bit(BIT_WC_SETTLED)) return true;
      if (!wcDoor->IsVisible()) RestartSound(SND_WC_DOOR);
      wcDoor->SetVisible(true);
      Component(kRoom, CMP_WC_MAN)->SetVisible(false);
      return true;
    case EV_SCENE_16_WC_DOOR_CLICKED:
      Post(EV_CURSOR_NORTHWEST);
      Post(EV_GOTO_SCENE_20);
      return true;
    case EV_SCENE_16_CENTRAL_DOOR_HOVER:
      if (!central->IsVisible()) RestartSound(SND_CENTRAL_DOOR);
      Post(EV_CURSOR_NORTHWEST);
      central->SetVisible(true);
      return true;
    case EV_SCENE_16_CENTRAL_DOOR_CLICKED:
      Post(EV_CURSOR_NORTHWEST);
      Post(EV_GOTO_SCENE_21);
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- the intro

bool cScene16::HandleIntro(int id, int extraDesc) {
  switch (id) {
    case EV_SCENE_16_INTRO_START:
      cEventManager::GetInstance().CancelQueued(EV_SCENE_16_INTRO_VIDEO_OUT);
      Post(EV_SCENE_16_RADIO_LINE).NextPass();
      LockInput();  // the mouse is off and the cursor dimmed until the intro's end
      RestartSound(SND_INTRO);
      Post(EV_SCENE_16_INTRO_VIDEO_OUT).Desc(0).After(27.775f);
      Post(EV_SCENE_16_SAW_SWING).Desc(0).After(4.25f);
      Post(EV_SCENE_16_SAW_SWING).Desc(0).After(24.7f);
      Post(EV_SCENE_16_INTRO_END).Desc(0).After(27.0f);
      if (video.IsOpen()) {
        Component(kRoom, CMP_VIDEO)->SetAlpha(1.0f);
        video.Play();
      }
      return true;
    case EV_SCENE_16_RADIO_LINE:
      PostRadioLine(RADIO_LINE_INTRO, -1, -1, JOURNAL_ENTRY);
      return true;
    case EV_RADIO_LINE_ENDED:
      if (extraDesc == RADIO_LINE_INTRO) PostRemark(REMARK_AFTER_INTRO, 6.0f);
      return true;
    case EV_SCENE_16_INTRO_END:
      UnlockInput();
      SetOwnBit(BIT_INTRO_DONE);
      return true;
    case EV_SCENE_16_INTRO_VIDEO_OUT:
      if (video.IsOpen())
        if (cGUITransform* fade = Component(kRoom, CMP_VIDEO)->GetTransform()) fade->Fade(1.0f, 0.0f, 1.0f, -1, 0);
      return true;
    default:
      return false;
  }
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
  struct cFade {
    int id;
    float run, back, park;
  };
  static constexpr cFade kFades[] = {{CMP_SAW_SHADOW, 1.0f, 0.1f, 0.0f},  {CMP_LOWER_COPY, 0.25f, 0.0f, 0.0f},
                                     {CMP_UPPER_COPY, 0.25f, 0.0f, 0.0f}, {CMP_LOWER_GLOW, 1.0f, 0.1f, 0.0f},
                                     {CMP_UPPER_GLOW, 1.0f, 0.1f, 0.0f}};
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

bool cScene16::HandleSaw(int id) {
  static const cMotion kRun{&kRest, &kRunEnd, 2.0f, 1.0f, 2.0f, 6.0f, kEaseFast, true, true, false,
                            EV_SCENE_16_SAW_RETURN, false};
  static const cMotion kReturn{&kRunEnd, &kRest, 3.0f, 0.9f, 6.0f, 10.0f, kEaseSlow, false, true, false,
                               EV_SCENE_16_SAW_STOPPED, false};
  static const cMotion kSwing{&kRest, &kSwingEnd, 2.25f, 1.0f, 2.0f, 6.0f, kEaseFast, true, true, false,
                              EV_SCENE_16_SAW_SPIN, false};
  static const cMotion kSpin{nullptr, nullptr, 3.0f, 1.0f, 2.0f, 6.0f, 0, false, false, false,
                             EV_SCENE_16_SAW_SWING_BACK, true};
  static const cMotion kSwingBack{&kSwingEnd, &kRest, 3.0f, 0.9f, 6.0f, 10.0f, kEaseSlow, false, true, false,
                                  EV_SCENE_16_SAW_SWING_DONE, false};
  static const cMotion kPark{&kRest, &kParked, 2.25f, 1.0f, 2.0f, 4.0f, kEaseFast, false, true, true, -1, false};
  switch (id) {
    case EV_SCENE_16_SAW_CLICKED:
      Post(Bit(BIT_SAW_STOPPED) ? int(EV_GOTO_SCENE_17) : int(EV_SCENE_16_SAW_RUN));
      return true;
    case EV_SCENE_16_SAW_RUN:
      if (cGUITransform* t = Component(kRoom, CMP_LOWER)->PeekTransform(); t && t->IsBusy()) {
        ShowMessage(L"tip1");  // the blades are moving already
        return true;
      }
      RestartSound(SND_RUN);
      StartSawSparks();
      Move(kRun);
      Component(kRoom, CMP_PASSAGE)->SetHoverEvent(EV_CURSOR_ZOOM);
      return true;
    case EV_SCENE_16_SAW_RETURN:
      Move(kReturn);
      FadeOutSparks();
      return true;
    case EV_SCENE_16_SAW_STOPPED:
      Component(kRoom, CMP_PASSAGE)->SetHoverEvent(EV_CURSOR_NORTH);
      Emitter(kRoom, CMP_SPARKS_TOP)->Stop();
      Emitter(kRoom, CMP_SPARKS_BOTTOM)->Stop();
      return true;
    case EV_SCENE_16_SAW_SWING:
      RestartSound(SND_SWING);
      StartSawSparks();
      Move(kSwing);
      return true;
    case EV_SCENE_16_SAW_SPIN:
      Move(kSpin);
      return true;
    case EV_SCENE_16_SAW_SWING_BACK:
      Move(kSwingBack);
      FadeOutSparks();
      return true;
    case EV_SCENE_16_SAW_SWING_DONE:
      Emitter(kRoom, CMP_SPARKS_TOP)->Stop();
      Emitter(kRoom, CMP_SPARKS_BOTTOM)->Stop();
      return true;
    case EV_SCENE_16_SAW_PARK:
      Move(kPark);
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- the glass cover and the stop button

bool cScene16::HandleGlass(int id) {
  cPlayerProfile* profile = Profile();
  auto keep = [profile](int menu, int component, bool visible, bool enabled, float alpha) {
    if (profile) profile->SetObjectState(menu, component, visible, enabled, alpha);
  };
  iGUIComponent* cutter = Component(kSawZoom, CMP_CUTTER);
  iGUIComponent* piece = Component(kSawZoom, CMP_PIECE);
  switch (id) {
    case EV_SCENE_16_OPEN_SAW_ZOOM:
      OpenCloseUp(kSawZoom);
      if (Component(kSawZoom, CMP_BUTTON)->IsEnabled()) PostSparkleOf(kSawZoom, CMP_BUTTON_SPARKLE);
      return true;
    case EV_SCENE_16_GLASS_USE: {
      const eHeldItem held = CheckHeldItem(ITEM_GLASS_CUTTER);
      if (held == eHeldItem::Nothing) {
        RestartSound(SND_COVER);
        ShowMessage(L"tip2");
      }
      if (held != eHeldItem::Accepted) return true;
      SetOwnBit(BIT_GLASS_CUT);  // the rule's restore is for later visits: here the cutter cuts
      Post(EV_HELD_ITEM_USED);
      if (cWindow* box = Component(kRoom, CMP_BOX)->AsWindow()) box->SetTexture(Tex(L"sawstate1.png"));
      cutter->SetVisible(true);
      Component(kSawZoom, CMP_COVER)->SetEnabled(false);
      keep(kSawZoom, CMP_COVER, false, false, 0.0f);
      if (cGUITransform* t = cutter->GetTransform()) t->RotateAbout(Vec2(-0.0008f, 0.0729f), 0.0f, 2.0f * kPi, 3.0f, EV_SCENE_16_GLASS_CUT, 0);
      if (cGUITransform* t = Component(kSawZoom, CMP_CUT_EDGE)->GetTransform()) t->Fade(0.0f, 1.0f, 4.0f, -1, 121);
      for (int c : {int(CMP_COVER_CUT), int(CMP_CUT_EDGE), int(CMP_BUTTON)}) keep(kSawZoom, c, true, true, 1.0f);
      cutterRunning = true;
      RestartSound(SND_CUTTER);
      return true;
    }
    case EV_SCENE_16_GLASS_CUT: {
      cutterRunning = false;
      Component(kSawZoom, CMP_COVER)->SetAlpha(0.0f);
      Component(kSawZoom, CMP_COVER_CUT)->SetAlpha(1.0f);
      piece->SetAlpha(1.0f);
      Vec2 centre;
      piece->GetCenter(&centre);
      const Vec2 nudge = PixelsToWorldSize(-8, -8);
      if (cGUITransform* t = piece->GetTransform())
        t->MoveTo(centre, Vec2(centre.x + nudge.x, centre.y + nudge.y), 0.1f, EV_SCENE_16_GLASS_FALL, 0, true);
      if (cGUITransform* t = cutter->GetTransform()) t->Fade(1.0f, 0.0f, 0.25f, -1, 0);
      Component(kSawZoom, CMP_BUTTON)->SetEnabled(true);
      PostSparkleOf(kSawZoom, CMP_BUTTON_SPARKLE);
      return true;
    }
    case EV_SCENE_16_GLASS_FALL: {
      // The cut piece drops out of view, tumbling.
      Vec2 centre;
      piece->GetCenter(&centre);
      const Vec2 drop = PixelsToWorldSize(0, -900);
      if (cGUITransform* t = piece->GetTransform()) {
        t->MoveTo(centre, Vec2(centre.x + drop.x, centre.y + drop.y), 1.0f, -1, 0, true);
        t->RotateTo(0.0f, 5.0f, 2.0f, -1, 0);
      }
      return true;
    }
    case EV_SCENE_16_STOP_BUTTON: {
      Record()->ClearMapLock(1);
      RestartSound(SND_BUTTON);
      if (cWindow* box = Component(kRoom, CMP_BOX)->AsWindow()) box->SetTexture(Tex(L"sawstate2.png"));
      SetOwnBit(BIT_SAW_STOPPED);
      for (int c : {int(CMP_BUTTON), int(CMP_BUTTON_GLOW)}) {
        Component(kSawZoom, c)->SetEnabled(false)->SetVisible(false);
        keep(kSawZoom, c, false, false, 0.0f);
      }
      Post(EV_SCENE_16_SAW_ZOOM_DONE).Desc(0).After(0.5f);
      iGUIComponent* box = Component(kRoom, CMP_BOX);
      box->SetEnabled(false);
      if (profile) profile->StoreObjectState(box);
      for (int c : kBladeParts) keep(kRoom, c, false, false, 0.0f);
      return true;
    }
    case EV_SCENE_16_SAW_ZOOM_DONE:
      Post(EV_CLOSE_CLOSEUP);
      HandleSaw(EV_SCENE_16_SAW_PARK);  // at once, not through the queue
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- Unload

void cScene16::UnloadScene() { video.Close(); }

REGISTER_CARTRIDGE(cScene16, cScene16::CART_SCENE_16)
