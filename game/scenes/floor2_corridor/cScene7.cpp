#include "game/scenes/floor2_corridor/cScene7.h"

#include <string>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/SceneFormulas.h"
#include "game/state/SceneRegistry.h"

namespace {

enum : int {
  EV_GOTO_SCENE_5 = 110070,
  EV_GOTO_SCENE_8 = 110076,
  EV_GOTO_SCENE_9 = 110078,
  EV_GOTO_SCENE_10 = 110080,

  // The corridor's own events: 110247 to 110267, the intro's 119267 to
  // 119275 and its radio line 108177.
  EV_SCENE_7_OPEN_SCANNER = 110247,
  EV_SCENE_7_FIRE_BURST = 110249,
  EV_SCENE_7_FIRE_END = 110250,
  EV_SCENE_7_FIRE_LIT = 110251,
  EV_SCENE_7_PASSAGE_CLICKED = 110252,
  EV_SCENE_7_PASSAGE_ENABLE = 110253,
  EV_SCENE_7_SCANNER_USE = 110254,
  EV_SCENE_7_LASER_FULL = 110255,
  EV_SCENE_7_DOOR_OPENED = 110256,
  EV_SCENE_7_LASER_HALF = 110257,
  EV_SCENE_7_LASER_ON = 110258,
  EV_SCENE_7_EYE_ACCEPTED = 110259,
  EV_SCENE_7_RED_EYE_IN = 110260,
  EV_SCENE_7_RED_EYE_OUT = 110261,
  EV_SCENE_7_SCANNER_DOOR_CLICKED = 110262,
  EV_SCENE_7_DOOR10_HOVER = 110263,
  EV_SCENE_7_DOOR10_CLICKED = 110264,
  EV_SCENE_7_LASER_OFF = 110265,
  EV_SCENE_7_CLOSE_SCANNER = 110266,
  EV_SCENE_7_LASER_FADE = 110267,
  EV_SCENE_7_INTRO_FINISH = 119267,
  EV_SCENE_7_INTRO_HOLD = 119268,
  EV_SCENE_7_INTRO_START = 119269,
  EV_SCENE_7_INTRO_SEEN = 119270,
  EV_SCENE_7_INTRO_END = 119271,
  EV_SCENE_7_ZOOM_START = 119272,
  EV_SCENE_7_ZOOM_IN_STEP = 119273,
  EV_SCENE_7_ZOOM_IN_DONE = 119274,
  EV_SCENE_7_ZOOM_OUT_STEP = 119275,
  EV_SCENE_7_RADIO_LINE = 108177,

  ITEM_MECH_EYE = 270,

  SND_FIRE = 131,
  SND_SIDE_DOOR = 132,
  SND_SCANNER = 133,
  SND_DOOR_OPENS = 134,
  SND_INTRO = 191,
  SND_AMBIENCE_06_FIRE_TUNNEL = 105005,

  RADIO_LINE_INTRO = 10001,
  JOURNAL_ENTRY = 7,
  REMARK_AFTER_INTRO = 56,

  // Components of the room.
  CMP_SCANNER_DOOR = 1,
  CMP_PASSAGE = 2,
  CMP_VIDEO = 9999,
  CMP_INJECTORS = 12,
  CMP_LAMP_LIGHT = 13,
  CMP_DOOR_LIGHT = 14,
  CMP_OPEN_DOOR = 16,
  CMP_LIGHT = 18,
  CMP_FIRE_MIRROR = 19,
  CMP_FIRE = 20,
  CMP_FIRE_LIGHT = 21,
  CMP_GREEN_EYE = 22,
  CMP_SCANNER = 23,
  CMP_RED_EYE = 24,
  // Components of the close-up.
  CMP_ZOOM_GREEN_EYE = 11,
  CMP_LASER = 12,
  CMP_EYE_CHECK = 13,

  STEP_DOOR_OPEN = 1,
};

constexpr int kRoom = cScene7::MENU_SCENE_7;
constexpr int kZoom = cScene7::MENU_SCENE_7_SCANNER_ZOOM;
constexpr int kMapQueryLine = 411;

// ---------------------------------------------------------------- files

constexpr cSceneSound kSounds[] = {{SND_FIRE}, {SND_SIDE_DOOR}, {SND_SCANNER}, {SND_DOOR_OPENS}, {SND_INTRO}};

constexpr cScenePicture kPictures[] = {
    {L"back0.jpg"},     {L"back1.png"},       {L"injectors.png"},  {L"lampLight.png"},  {L"doorLight.png"},
    {L"doorOpened0.png"}, {L"doorOpened1.png"}, {L"radioGreenLight.png"}, {L"light.png"}, {L"fireMirror.png"},
    {L"fireF0.png"},    {L"fireF1.png"},      {L"fireF2.png"},     {L"fireF3.png"},     {L"fireF4.png"},
    {L"fireF5.png"},    {L"fireF6.png"},      {L"fireF7.png"},     {L"fireF8.png"},     {L"fireF9.png"},
    {L"fireF10.png"},   {L"fireF11.png"},     {L"fireF12.png"},    {L"fireF13.png"},    {L"fireF14.png"},
    {L"fireF15.png"},   {L"fireF16.png"},     {L"fireF17.png"},    {L"fireF18.png"},    {L"fireF19.png"},
    {L"fireF20.png"},   {L"fireF21.png"},     {L"fireF22.png"},    {L"fireF23.png"},    {L"fireF24.png"},
    {L"fireF25.png"},   {L"fireF26.png"},     {L"fireF27.png"},    {L"fireF28.png"},    {L"fireF29.png"},
    {L"fireF30.png"},   {L"fireF31.png"},     {L"fireF32.png"},    {L"fireF33.png"},    {L"fireF34.png"},
    {L"fireF35.png"},   {L"fireF36.png"},     {L"fireF37.png"},    {L"fireF38.png"},    {L"fireF39.png"},
    {L"fireLight.png"}, {L"greenEye.png"},    {L"zm_bg.jpg"},      {L"zm_greenEye.png"}, {L"zm_laser.png"},
    {L"zm_eyeCheck.png"}, {L"redEye.png"},    {L"zm_redEye.png"},  {L"farBack.png"},
};

// ---------------------------------------------------------------- the menus, in drawing order

// The side door to location 10, always open: lit and drawn open under the pointer.
constexpr cDoorRow kSideDoor{.id = 3, .hit = {0.315f, 0.0789f, 0.5796f, -0.342f}, .hover = EV_SCENE_7_DOOR10_HOVER,
                             .click = EV_SCENE_7_DOOR10_CLICKED, .pictures = {14, 15, -1}, .sound = SND_SIDE_DOOR,
                             .volume = 0.85f, .cursor = EV_CURSOR_NORTHEAST, .gotoEvent = EV_GOTO_SCENE_10};

// The room up to the far back; the clip's window comes next (BuildMenus).
constexpr cBuildRow kRoomBack[] = {
    cMenuRow{.menu = kRoom, .group = cScene7::kZoomLayer},
    cHotspotRow{.id = CMP_SCANNER_DOOR, .hit = {-0.53f, 0.1015f, -0.3285f, -0.3511f},
                .click = EV_SCENE_7_SCANNER_DOOR_CLICKED, .hover = EV_CURSOR_ZOOM},
    cHotspotRow{.id = CMP_PASSAGE, .hit = {-0.2233f, -0.0038f, 0.2548f, -0.3601f}, .click = EV_SCENE_7_PASSAGE_CLICKED,
                .hover = EV_CURSOR_NORTH},
    kSideDoor,
    cPictureRow{.id = 6, .picture = L"farBack.png", .at = At(-0.1827f, -0.0023f), .flags = kLinear},
};

// From the room's picture up to the fire (BuildMenus), then the rest.
constexpr cBuildRow kRoomMiddle[] = {
    cInMenuRow{.menu = kRoom, .group = cScene7::kZoomLayer},
    cPictureRow{.id = 10, .picture = L"back0.jpg", .at = AtOrigin(), .flags = kLinear},
    cPictureRow{.id = 11, .picture = L"back1.png", .at = AtOrigin(256), .flags = kLinear},
    cPictureRow{.id = CMP_INJECTORS, .picture = L"injectors.png", .at = At(-0.1947f, -0.0413f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_LIGHT, .picture = L"lampLight.png", .at = At(-0.3887f, 0.0669f), .flags = kLinear},
    cPictureRow{.id = CMP_DOOR_LIGHT, .picture = L"doorLight.png", .at = At(0.1992f, 0.2503f),
                .flags = kHidden | kLinear},
    cPictureRow{.id = 15, .picture = L"doorOpened0.png", .at = At(0.2699f, 0.2052f), .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_OPEN_DOOR, .picture = L"doorOpened1.png", .at = At(-0.6503f, 0.1872f),
                .flags = kHidden | kLinear},
    cPictureRow{.id = 17, .picture = L"radioGreenLight.png", .at = CentreAt(-0.0248f, 0.0203f),
                .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_LIGHT, .picture = L"light.png", .at = At(-0.7706f, 0.5781f), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_FIRE_MIRROR, .picture = L"fireMirror.png", .at = At(-0.1992f, -0.2594f),
                .flags = kHidden | kLinear},
};

constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{.menu = kRoom, .group = cScene7::kZoomLayer},
    cPictureRow{.id = CMP_FIRE_LIGHT, .picture = L"fireLight.png", .at = At(-0.4157f, 0.1451f),
                .flags = kAdditive | kLinear | kHidden},
    cPictureRow{.id = CMP_RED_EYE, .picture = L"redEye.png", .at = CentreAt(-0.6668f, 0.0038f),
                .flags = kAdditive | kLinear, .alpha = 0.0f},
    cPictureRow{.id = CMP_GREEN_EYE, .picture = L"greenEye.png", .at = CentreAt(-0.6683f, 0.0023f),
                .flags = kLinear | kHidden},
    cHotspotRow{.id = CMP_SCANNER, .hit = {-0.7239f, 0.0759f, -0.6187f, -0.0774f}, .click = EV_SCENE_7_OPEN_SCANNER,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 1023, .target = CMP_SCANNER, .at = {-0.6728f, -0.0173f}},

    // The scanner close-up: the eye goes in its slot.
    cMenuRow{kZoom},
    cPictureRow{.id = 10, .picture = L"zm_bg.jpg", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_ZOOM_GREEN_EYE, .picture = L"zm_greenEye.png", .at = At(-0.2022f, 0.3556f), .flags = kHidden},
    cPictureRow{.id = CMP_LASER, .picture = L"zm_laser.png", .at = At(-0.1466f, 0.2759f),
                .flags = kAdditive | kLinear | kHidden},
    cPictureRow{.id = CMP_EYE_CHECK, .picture = L"zm_eyeCheck.png", .at = At(-0.0368f, 0.3691f), .flags = kHidden},
    cSlotRow{.id = CMP_SCANNER, .hit = {-0.2248f, 0.3691f, 0.2308f, 0.0038f}, .click = EV_SCENE_7_SCANNER_USE,
             .item = ITEM_MECH_EYE, .hint = L"hint1", .sound = SND_SCANNER, .bit = cScene7::BIT_SCANNER_PASSED,
             .mapLock = 0},
    cSparkleRow{.window = 1023, .target = CMP_SCANNER, .at = {-0.0098f, 0.0534f}},
    cPictureRow{.id = CMP_RED_EYE, .picture = L"zm_redEye.png", .at = At(-0.1015f, 0.2714f),
                .flags = kAdditive | kLinear, .alpha = 0.0f},
    cFrameRow{.width = 520, .height = 520},
};

// ---------------------------------------------------------------- what the bits restore

constexpr cEffect kSwitchBoxDone[] = {Hide(kRoom, CMP_INJECTORS), Hide(kRoom, CMP_LAMP_LIGHT)};
// The scan shows the green eyes and opens the door as it goes; a later visit finds them so.
constexpr cEffect kScannerPassed[] = {Disable(kRoom, CMP_SCANNER), Show(kZoom, CMP_ZOOM_GREEN_EYE).OnRestore(),
                                      Show(kRoom, CMP_GREEN_EYE).OnRestore(), SceneStep(STEP_DOOR_OPEN).OnRestore()};

constexpr cBitRule kRules[] = {
    {IsSet(cScene7::kSwitchBoxBit, cScene7::kSwitchBoxRecord), {}, kSwitchBoxDone},
    {IsSet(cScene7::BIT_SCANNER_PASSED), {}, kScannerPassed},
};

// ---------------------------------------------------------------- timed sequences

// The first visit's intro, with the mouse blocked: held 21 s, seen at 35 s,
// given back at 39 s. Its fire burst, radio line and camera run beside it.
constexpr cStep kIntroSteps[] = {{EV_SCENE_7_INTRO_HOLD, 21.0f},
                                 {EV_SCENE_7_INTRO_SEEN, 14.0f},
                                 {EV_SCENE_7_INTRO_FINISH, 2.0f},
                                 {EV_SCENE_7_INTRO_END, 2.0f}};
constexpr int kIntroSide[] = {EV_SCENE_7_FIRE_BURST, EV_SCENE_7_FIRE_END};
constexpr cSequenceRow kIntro{.steps = kIntroSteps, .sideEvents = kIntroSide};

// The eye scanned: the laser sweeps, the green eyes light, the close-up closes.
constexpr cStep kScanSteps[] = {{EV_SCENE_7_LASER_ON, kByTween},
                                {EV_SCENE_7_LASER_HALF, 0.5f},
                                {EV_SCENE_7_LASER_FULL, 0.5f},
                                {EV_SCENE_7_EYE_ACCEPTED, 1.5f},
                                {EV_SCENE_7_CLOSE_SCANNER, 2.5f}};
constexpr int kScanSide[] = {EV_SCENE_7_LASER_FADE, EV_SCENE_7_LASER_OFF};
constexpr cSequenceRow kScan{.steps = kScanSteps, .lockInput = false, .sideEvents = kScanSide};

constexpr const cSequenceRow* kSequences[] = {&kIntro, &kScan};

// Every own event Unload cancels: the corridor's block and the intro's steps.
constexpr int kCancelOnUnload[] = {
    110247, 110248, 110249, 110250, 110251, 110252, 110253, 110254, 110255, 110256, 110257,
    110258, 110259, 110260, 110261, 110262, 110263, 110264, 110265, 110266, 110267, 119267,
    119268, 119269, 119270, 119271,
};

// ---------------------------------------------------------------- hints

constexpr cHintRow kHints[] = {
    {.found = ITEM_MECH_EYE, .notUsed = ITEM_MECH_EYE, .menu = kRoom, .spot = {-0.6668f, 0.0053f}, .closeUp = kZoom,
     .inside = {-0.0083f, 0.1706f}},
};

constexpr cIdRange kOwnIds[] = {{110246, 110267}, {119267, 119275}, {108177, 108177}};

constexpr cSceneValues kValues{
    .scene = 7,
    .location = 7,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_5,
    .ambience = SND_AMBIENCE_06_FIRE_TUNNEL,
    .moodAt = eMoodAt::AfterHintMode,
    .leaveSound = 3,
    .folder = L"data/scene7/",
    .textsBeforeSounds = true,
    .sourceName = "cScene7",
    .mapQueryLine = kMapQueryLine,
    .sounds = kSounds,
    .pictures = kPictures,
    .cancelOnUnload = kCancelOnUnload,
    .sparkle = {3.25f, 1, 0.95f, 0.875f},
    .frame = {.decorTopLeft = true, .decorBottomRight = true},
    .rules = kRules,
    .sequences = kSequences,
    .hints = kHints,
    .ownIds = kOwnIds,
};

cSpriteRenderEngine* Sprites() {
  cGUIManager* gui = cGUIManager::GetInstance();
  return gui ? gui->GetSpriteEngine() : nullptr;
}

}  // namespace

cScene7::cScene7() : cSceneCartridge(kValues) {}

// ---------------------------------------------------------------- Load

void cScene7::BuildMenus() {
  Build(kRoomBack);
  // The clip plays in a window at half its size; without it, a blank window.
  video.Open(textures, Path(L"anim.ogg").c_str(), L"cutscene0");
  if (cWindow* window = video.AddWindow(kRoom, CMP_VIDEO, kZoomLayer, 0.5f); window && video.IsOpen()) {
    window->SetPosition(Vec2(-0.1511f, -0.0579f));
    window->SetTextureFilter(kFilterLinear);
  }
  Build(kRoomMiddle);
  BuildFire();
  Build(kRoomFront);
}

// The fire of the injectors: it flares up, burns and dies down again over
// four seconds, standing on its first picture until it is restarted.
void cScene7::BuildFire() {
  cAnimatedWindow* fire = cGUIManager::GetInstance()->AddAnimatedWindow(kRoom);
  if (!fire) return;
  const Vec2 full = GetTextureWorldSize(Tex(L"fireF0.png"));
  fire->Create(kZoomLayer, CMP_FIRE, Vec2(-0.1767f, -0.0368f), Vec2(full.x * 0.9f, full.y * 0.9f), 4.0f, 0);
  auto add = [this, fire](int frame, int repeat) {
    fire->AddFrame(Tex((L"fireF" + std::to_wstring(frame) + L".png").c_str()), repeat);
  };
  add(39, 1);
  for (int i = 0; i <= 12; ++i) add(i, 1);
  for (int i = 13; i <= 38; ++i) add(i, 2);
  for (int i = 37; i >= 13; --i) add(i, 2);
  for (int i = 12; i >= 1; --i) add(i, 1);
  add(39, 1);
  fire->SetRenderStates(kRenderAdditive);
  fire->SetTextureFilter(kFilterLinear);
}

void cScene7::RuleStep(int step) {
  if (step != STEP_DOOR_OPEN) return;
  Component(kRoom, CMP_SCANNER_DOOR)->SetHoverEvent(EV_CURSOR_NORTHWEST);
  Component(kRoom, CMP_OPEN_DOOR)->SetVisible(true);
}

// ---------------------------------------------------------------- Activate

void cScene7::AfterBuild() { introDue = !Bit(BIT_INTRO_DONE); }

// The mood's intro track only while the intro has not been seen.
int cScene7::IntroTrack() const { return introDue ? int(SND_TRACK_PALPITATION) : -1; }

void cScene7::ResetVisitState() {
  fireFlicker = false;
  lampFlicker = !BitOf(kSwitchBoxRecord, kSwitchBoxBit);
}

void cScene7::ActivateScene() {
  if (!Bit(BIT_INTRO_DONE))
    Post(EV_SCENE_7_INTRO_START);
  else
    Component(kRoom, CMP_VIDEO)->SetVisible(false);
  if (!Bit(BIT_SCANNER_PASSED)) Post(EV_SCENE_7_RED_EYE_IN);
}

// ---------------------------------------------------------------- Update

void cScene7::UpdateScene(float t) {
  if (fireFlicker) {
    fireValue = LampFlicker(t, {.base = 0.0f});
    Component(kRoom, CMP_FIRE_MIRROR)->SetAlpha(fireValue);
    Component(kRoom, CMP_FIRE_LIGHT)->SetAlpha(fireValue);
  }
  lampValue = LampFlicker(t);
  if (lampFlicker) Component(kRoom, CMP_LAMP_LIGHT)->SetAlpha(lampValue);
  Component(kRoom, CMP_LIGHT)->SetAlpha(lampValue);
  Component(kRoom, CMP_DOOR_LIGHT)->SetAlpha(lampValue);
  video.Update();
}

// ---------------------------------------------------------------- OnEvent

void cScene7::HandleEvent(int id, void* /*extraData*/, int extraDesc) {
  if (HandleIntro(id, extraDesc) || HandleScan(id) || HandleFire(id)) return;
  switch (id) {
    case EV_SCENE_7_SCANNER_DOOR_CLICKED:
      if (Bit(BIT_SCANNER_PASSED))
        Post(EV_GOTO_SCENE_8);
      else
        ShowMessage(L"hint2");
      return;
    case EV_SCENE_7_DOOR_OPENED:
      RuleStep(STEP_DOOR_OPEN);
      return;
    case EV_SCENE_7_RED_EYE_IN:
      for (int menu : {kZoom, kRoom}) {
        if (cGUITransform* fade = Component(menu, CMP_RED_EYE)->GetTransform())
          fade->Fade(0.0f, 0.5f, 0.5f, menu == kRoom ? EV_SCENE_7_RED_EYE_OUT : -1, 0);
      }
      return;
    case EV_SCENE_7_RED_EYE_OUT:
      for (int menu : {kZoom, kRoom}) {
        iGUIComponent* eye = Component(menu, CMP_RED_EYE);
        if (cGUITransform* fade = eye->GetTransform())
          fade->Fade(eye->GetAlpha(), 0.0f, 0.5f, menu == kRoom ? EV_SCENE_7_RED_EYE_IN : -1, 0);
      }
      return;
    case EV_SCENE_7_OPEN_SCANNER:
      OpenCloseUp(kZoom);
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------- the fire

bool cScene7::HandleFire(int id) {
  switch (id) {
    case EV_SCENE_7_PASSAGE_CLICKED:
      if (BitOf(kSwitchBoxRecord, kSwitchBoxBit)) {
        Post(EV_GOTO_SCENE_9);
        return true;
      }
      // Until the fire has died down, a second click does nothing.
      Component(kRoom, CMP_PASSAGE)->SetEnabled(false);
      Post(EV_SCENE_7_FIRE_BURST);
      ShowMessage(L"hint0");
      return true;
    case EV_SCENE_7_FIRE_BURST: {
      RestartSound(SND_FIRE);
      cAnimatedWindow* fire = Flipbook(kRoom, CMP_FIRE);
      fire->Restart();
      iGUIComponent* mirror = Component(kRoom, CMP_FIRE_MIRROR);
      mirror->SetVisible(true)->SetAlpha(0.0f);
      if (cGUITransform* fade = mirror->GetTransform()) fade->Fade(0.0f, 1.0f, 0.15f, -1, 0);
      iGUIComponent* light = Component(kRoom, CMP_FIRE_LIGHT);
      light->SetVisible(true)->SetAlpha(0.0f);
      if (cGUITransform* fade = light->GetTransform()) fade->Fade(0.0f, 1.0f, 0.25f, EV_SCENE_7_FIRE_LIT, 0);
      Post(EV_SCENE_7_FIRE_END).After(fire->GetDuration());
      return true;
    }
    case EV_SCENE_7_FIRE_LIT:
      fireFlicker = true;
      return true;
    case EV_SCENE_7_FIRE_END:
      fireFlicker = false;
      for (int c : {CMP_FIRE_MIRROR, CMP_FIRE_LIGHT}) {
        iGUIComponent* part = Component(kRoom, c);
        if (cGUITransform* fade = part->GetTransform())
          fade->Fade(part->GetAlpha(), 0.0f, 0.15f, c == CMP_FIRE_LIGHT ? EV_SCENE_7_PASSAGE_ENABLE : -1, 0);
      }
      return true;
    case EV_SCENE_7_PASSAGE_ENABLE:
      Component(kRoom, CMP_PASSAGE)->SetEnabled(true);
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- the scanner

void cScene7::OnSlotUsed(const cSlotRow& /*slot*/, iGUIComponent* /*target*/) {
  // The eye is in: the red eyes stop pulsing and fade, then the laser scans.
  Component(kZoom, CMP_EYE_CHECK)->SetVisible(true);
  Start(kScan);
  for (int menu : {kZoom, kRoom}) {
    iGUIComponent* eye = Component(menu, CMP_RED_EYE);
    if (cGUITransform* fade = eye->GetTransform()) {
      fade->StopAll();
      fade->Fade(eye->GetAlpha(), 0.0f, 0.5f, menu == kRoom ? EV_SCENE_7_LASER_ON : -1, 0);
    }
  }
}

bool cScene7::HandleScan(int id) {
  iGUIComponent* laser = Component(kZoom, CMP_LASER);
  cGUITransform* beam = laser->GetTransform();
  switch (id) {
    case EV_SCENE_7_LASER_ON:
      laser->SetVisible(true)->SetAlpha(0.0f);
      if (beam) beam->Fade(0.0f, 1.0f, 0.25f, -1, 106);
      return true;
    case EV_SCENE_7_LASER_HALF:
      if (beam) beam->Fade(0.0f, 0.5f, 0.5f, -1, 0);
      return true;
    case EV_SCENE_7_LASER_FULL:
      if (beam) beam->Fade(laser->GetAlpha(), 1.0f, 1.5f, -1, 0);
      return true;
    case EV_SCENE_7_EYE_ACCEPTED:
      for (auto [menu, c] : {std::pair{kZoom, int(CMP_ZOOM_GREEN_EYE)}, std::pair{kRoom, int(CMP_GREEN_EYE)}}) {
        iGUIComponent* eye = Component(menu, c);
        eye->SetVisible(true)->SetAlpha(0.0f);
        if (cGUITransform* fade = eye->GetTransform()) fade->Fade(0.0f, 1.0f, 0.5f, -1, 0);
      }
      Post(EV_SCENE_7_LASER_FADE).After(1.0f);
      return true;
    case EV_SCENE_7_LASER_FADE:
      if (beam) beam->Fade(laser->GetAlpha(), 0.0f, 0.25f, -1, 106);
      Post(EV_SCENE_7_LASER_OFF).After(0.25f);
      return true;
    case EV_SCENE_7_LASER_OFF:
      if (beam) beam->Fade(laser->GetAlpha(), 0.0f, 0.25f, -1, 0);
      return true;
    case EV_SCENE_7_CLOSE_SCANNER:
      if (cGUIManager* gui = cGUIManager::GetInstance(); gui && gui->IsMenuShown(kZoom)) Post(EV_CLOSE_CLOSEUP);
      return true;
    case EV_CLOSE_CLOSEUP: {
      if (!Bit(BIT_SCANNER_PASSED)) return true;  // closed before the eye: nothing changes
      // Closed during the scan or after it: the scan stops where it is, the door opens.
      if (cGUITransform* t = Component(kRoom, CMP_RED_EYE)->PeekTransform()) t->StopAll();
      if (cGUITransform* t = laser->PeekTransform()) t->StopAll();
      for (int step : {EV_SCENE_7_LASER_HALF, EV_SCENE_7_LASER_ON, EV_SCENE_7_LASER_FULL, EV_SCENE_7_EYE_ACCEPTED,
                       EV_SCENE_7_LASER_FADE, EV_SCENE_7_CLOSE_SCANNER, EV_SCENE_7_LASER_OFF})
        cEventManager::GetInstance().CancelQueued(step);
      Component(kRoom, CMP_GREEN_EYE)->SetVisible(true);
      Post(EV_SCENE_7_DOOR_OPENED).After(0.5f);
      RestartSound(SND_DOOR_OPENS);
      return true;
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------- the intro

bool cScene7::HandleIntro(int id, int extraDesc) {
  switch (id) {
    case EV_SCENE_7_INTRO_START:
      if (!video.IsOpen()) {
        // Without its clip the intro is skipped as a whole.
        SetOwnBit(BIT_INTRO_DONE);
        zoomTimer.Stop();
        Component(kRoom, CMP_VIDEO)->SetAlpha(0.0f);
        return true;
      }
      RestartSound(SND_INTRO);
      Post(EV_SCENE_7_RADIO_LINE).Desc(0).After(2.4f);
      Start(kIntro);  // the mouse is blocked and the cursor dimmed until its end
      Post(EV_SCENE_7_FIRE_BURST).After(19.5f);
      Component(kRoom, CMP_VIDEO)->SetAlpha(1.0f);
      video.Play();
      Post(EV_SCENE_7_ZOOM_START);
      return true;
    case EV_SCENE_7_ZOOM_START:
      zoomTimer.Start(0.5f, 0.0f, EV_SCENE_7_ZOOM_IN_STEP, nullptr, -1, EV_SCENE_7_ZOOM_IN_DONE);
      return true;
    case EV_SCENE_7_ZOOM_IN_STEP:
      Zoom(1.0f, 0.72f, 0.0f, 0.055f);
      return true;
    case EV_SCENE_7_ZOOM_IN_DONE:
      zoomTimer.Start(18.0f, 0.0f, EV_SCENE_7_ZOOM_OUT_STEP, nullptr, -1, -1);
      return true;
    case EV_SCENE_7_ZOOM_OUT_STEP:
      Zoom(0.72f, 1.0f, 0.055f, 0.0f);
      return true;
    case EV_SCENE_7_RADIO_LINE:
      PostRadioLine(RADIO_LINE_INTRO, -1, -1, JOURNAL_ENTRY);
      return true;
    case EV_RADIO_LINE_ENDED:
      if (extraDesc == RADIO_LINE_INTRO) PostRemark(REMARK_AFTER_INTRO);
      return true;
    case EV_SCENE_7_INTRO_SEEN:
      SetOwnBit(BIT_INTRO_DONE);
      return true;
    case EV_SCENE_7_INTRO_END: {
      iGUIComponent* window = Component(kRoom, CMP_VIDEO);
      if (cGUITransform* fade = window->GetTransform()) fade->Fade(1.0f, 0.0f, 1.0f, -1, 0);
      return true;  // the sequence's end gives the mouse back
    }
    case EV_SCENE_7_INTRO_HOLD:
    case EV_SCENE_7_INTRO_FINISH:
      return true;  // steps of the sequence
    default:
      return false;
  }
}

// The camera moves closer on the room's layer and back, by the zoom timer's progress.
void cScene7::Zoom(float scaleFrom, float scaleTo, float yFrom, float yTo) {
  const float e = Ease(zoomTimer.GetProgress(), 100, 1.0f);  // curve 100 is the progress itself
  if (cSpriteRenderEngine* sprites = Sprites())
    sprites->SetDrawRange(kZoomLayer, kZoomLayer, Lerp(scaleFrom, scaleTo, e), Vec2(0.0f, Lerp(yFrom, yTo, e)));
}

// ---------------------------------------------------------------- Unload

void cScene7::UnloadScene() {
  video.Close();
  zoomTimer.Stop();
  // A visit cut short mid-zoom leaves no layer scaled behind it.
  if (cSpriteRenderEngine* sprites = Sprites()) sprites->SetDrawRange(-100, -100, 1.0f, Vec2(0.0f, 0.0f));
}

REGISTER_CARTRIDGE(cScene7, cScene7::CART_SCENE_7)
