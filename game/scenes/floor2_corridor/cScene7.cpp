#include "game/scenes/floor2_corridor/cScene7.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene7;

namespace {

constexpr int kRoom = cScene7::MENU_SCENE_7;
constexpr int kZoom = cScene7::MENU_SCENE_7_SCANNER_ZOOM;
constexpr int kMapQueryLine = 411;

// ---------------------------------------------------------------- the menus, in drawing order

// The side door to location 10, always open: lit and drawn open under the pointer.
constexpr cDoorRow kSideDoor{.id = CMP_SIDE_DOOR, .hit = {0.315f, 0.0789f, 0.5796f, -0.342f}, .hover = EV_SCENE_7_DOOR10_HOVER,
                             .click = EV_SCENE_7_DOOR10_CLICKED, .pictures = {CMP_DOOR_LIGHT, CMP_SIDE_DOOR_OPEN, -1}, .sound = SND_SIDE_DOOR,
                             .volume = 0.85f, .cursor = EV_CURSOR_NORTHEAST, .gotoEvent = EV_GOTO_SCENE_10};

// The room up to the far back; the clip's window comes next (BuildMenus).
constexpr cBuildRow kRoomBack[] = {
    cMenuRow{.menu = kRoom, .group = cScene7::kZoomLayer},
    cHotspotRow{.id = CMP_SCANNER_DOOR, .hit = {-0.53f, 0.1015f, -0.3285f, -0.3511f},
                .click = EV_SCENE_7_SCANNER_DOOR_CLICKED, .hover = EV_CURSOR_ZOOM},
    cHotspotRow{.id = CMP_PASSAGE, .hit = {-0.2233f, -0.0038f, 0.2548f, -0.3601f}, .click = EV_SCENE_7_PASSAGE_CLICKED,
                .hover = EV_CURSOR_NORTH},
    kSideDoor,
    cPictureRow{.id = CMP_FAR_BACK, .picture = L"farBack.png", .at = At(-0.1827f, -0.0023f), .flags = kLinear},
};

// From the room's picture up to the fire (BuildMenus), then the rest.
constexpr cBuildRow kRoomMiddle[] = {
    cInMenuRow{.menu = kRoom, .group = cScene7::kZoomLayer},
    cPictureRow{.id = CMP_BACK, .picture = L"back0.jpg", .at = AtOrigin(), .flags = kLinear},
    cPictureRow{.id = CMP_FRONT, .picture = L"back1.png", .at = AtOrigin(256), .flags = kLinear},
    cPictureRow{.id = CMP_INJECTORS, .picture = L"injectors.png", .at = At(-0.1947f, -0.0413f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_LIGHT, .picture = L"lampLight.png", .at = At(-0.3887f, 0.0669f), .flags = kLinear},
    cPictureRow{.id = CMP_DOOR_LIGHT, .picture = L"doorLight.png", .at = At(0.1992f, 0.2503f),
                .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_SIDE_DOOR_OPEN, .picture = L"doorOpened0.png", .at = At(0.2699f, 0.2052f), .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_OPEN_DOOR, .picture = L"doorOpened1.png", .at = At(-0.6503f, 0.1872f),
                .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.0248f, 0.0203f),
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
    cSparkleRow{.window = SPARKLE_SCANNER, .target = CMP_SCANNER, .at = {-0.6728f, -0.0173f}},

    // The scanner close-up: the eye goes in its slot.
    cMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_BACK, .picture = L"zm_bg.jpg", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_ZOOM_GREEN_EYE, .picture = L"zm_greenEye.png", .at = At(-0.2022f, 0.3556f), .flags = kHidden},
    cPictureRow{.id = CMP_LASER, .picture = L"zm_laser.png", .at = At(-0.1466f, 0.2759f),
                .flags = kAdditive | kLinear | kHidden},
    cPictureRow{.id = CMP_EYE_CHECK, .picture = L"zm_eyeCheck.png", .at = At(-0.0368f, 0.3691f), .flags = kHidden},
    cSlotRow{.id = CMP_SCANNER, .hit = {-0.2248f, 0.3691f, 0.2308f, 0.0038f}, .click = EV_SCENE_7_SCANNER_USE,
             .item = ITEM_MECH_EYE, .hint = L"hint1", .sound = SND_SCANNER, .bit = cScene7::BIT_SCANNER_PASSED,
             .mapLock = 0},
    cSparkleRow{.window = SPARKLE_SCANNER, .target = CMP_SCANNER, .at = {-0.0098f, 0.0534f}},
    cPictureRow{.id = CMP_RED_EYE, .picture = L"zm_redEye.png", .at = At(-0.1015f, 0.2714f),
                .flags = kAdditive | kLinear, .alpha = 0.0f},
    cFrameRow{.width = 520, .height = 520},
};

// ---------------------------------------------------------------- what the bits restore

constexpr cEffect kSwitchBoxDone[] = {Hide(kRoom, CMP_INJECTORS), Hide(kRoom, CMP_LAMP_LIGHT)};
// The scan shows the green eyes and opens the door as it goes; a later visit finds them so.
constexpr cEffect kScannerPassed[] = {Disable(kRoom, CMP_SCANNER), Show(kZoom, CMP_ZOOM_GREEN_EYE).OnRestore(),
                                      Show(kRoom, CMP_GREEN_EYE).OnRestore(), SceneStep(STEP_DOOR_OPEN).OnRestore()};

// The intro plays on the first visit only; a later visit has no clip window.
constexpr cEffect kIntroDue[] = {Posts(EV_SCENE_7_INTRO_START).OnRestore()};
constexpr cEffect kIntroSeen[] = {SceneStep(STEP_INTRO_SEEN).OnRestore()};
// The red eyes pulse until the eye is scanned.
constexpr cEffect kScannerWaiting[] = {Posts(EV_SCENE_7_RED_EYE_IN).OnRestore()};

constexpr cBitRule kRules[] = {
    {IsSet(shared::kSwitchBoxDone), {}, kSwitchBoxDone},
    {IsSet(BIT_SCANNER_PASSED), {}, kScannerPassed},
    {IsClear(BIT_INTRO_DONE), {}, kIntroDue},
    {IsSet(BIT_INTRO_DONE), {}, kIntroSeen},
    {IsClear(BIT_SCANNER_PASSED), {}, kScannerWaiting},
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

// The intro's line, 2.4 s into the intro: the intro itself comes once.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_7_RADIO_LINE, .line = RADIO_LINE_INTRO, .journal = JOURNAL_ENTRY}};

// Leaving cancels every own event but the intro's line and the scanner's
// zoom steps.
constexpr int kKeptOnUnload[] = {EV_SCENE_7_RADIO_LINE, MENU_SCENE_7_SCANNER_ZOOM, EV_SCENE_7_ZOOM_START,
                                 EV_SCENE_7_ZOOM_IN_STEP, EV_SCENE_7_ZOOM_IN_DONE, EV_SCENE_7_ZOOM_OUT_STEP};

// ---------------------------------------------------------------- hints

constexpr cHintRow kHints[] = {
    {.found = ITEM_MECH_EYE, .notUsed = ITEM_MECH_EYE, .menu = kRoom, .spot = {-0.6668f, 0.0053f}, .closeUp = kZoom,
     .inside = {-0.0083f, 0.1706f}},
};

constexpr cIdRange kOwnIds[] = {{110246, 110267}, {119267, 119275}, {108177, 108177}};

constexpr cSceneValues kValues{
    .scene = 7,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_5,
    .ambience = SND_AMBIENCE_06_FIRE_TUNNEL,
    .moodAt = eMoodAt::AfterHintMode,
    .leaveSound = 3,
    .folder = L"data/scene7/",
    .textsBeforeSounds = true,
    .mapQueryLine = kMapQueryLine,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .sparkle = {3.25f, 1, 0.95f, 0.875f},
    .frame = {.decorTopLeft = true, .decorBottomRight = true},
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

const cHandlerRow cScene7::kHandlers[] = {
    On(EV_SCENE_7_SCANNER_DOOR_CLICKED, &cScene7::ScannerDoorClicked),
    On(EV_SCENE_7_DOOR_OPENED, &cScene7::OpenDoor),
    On(EV_SCENE_7_OPEN_SCANNER, &cScene7::OpenScanner),
    On(EV_SCENE_7_RED_EYE_IN, &cScene7::RedEyeIn),
    On(EV_SCENE_7_RED_EYE_OUT, &cScene7::RedEyeOut),
    On(EV_SCENE_7_PASSAGE_CLICKED, &cScene7::PassageClicked),
    On(EV_SCENE_7_FIRE_BURST, &cScene7::FireBurst),
    On(EV_SCENE_7_FIRE_LIT, &cScene7::FireLit),
    On(EV_SCENE_7_FIRE_END, &cScene7::FireEnd),
    On(EV_SCENE_7_PASSAGE_ENABLE, &cScene7::EnablePassage),
    On(EV_SCENE_7_LASER_ON, &cScene7::LaserOn),
    On(EV_SCENE_7_LASER_HALF, &cScene7::LaserHalf),
    On(EV_SCENE_7_LASER_FULL, &cScene7::LaserFull),
    On(EV_SCENE_7_EYE_ACCEPTED, &cScene7::EyeAccepted),
    On(EV_SCENE_7_LASER_FADE, &cScene7::LaserFade),
    On(EV_SCENE_7_LASER_OFF, &cScene7::LaserOff),
    On(EV_SCENE_7_CLOSE_SCANNER, &cScene7::CloseScanner),
    On(EV_CLOSE_CLOSEUP, &cScene7::ScannerClosed),
    On(EV_SCENE_7_INTRO_START, &cScene7::StartIntro),
    On(EV_SCENE_7_ZOOM_START, &cScene7::StartZoom),
    On(EV_SCENE_7_ZOOM_IN_STEP, &cScene7::ZoomIn),
    On(EV_SCENE_7_ZOOM_IN_DONE, &cScene7::ZoomedIn),
    On(EV_SCENE_7_ZOOM_OUT_STEP, &cScene7::ZoomOut),
    OnDesc(EV_RADIO_LINE_ENDED, RADIO_LINE_INTRO, &cScene7::IntroLineEnded),
    On(EV_SCENE_7_INTRO_SEEN, &cScene7::IntroSeen),
    On(EV_SCENE_7_INTRO_END, &cScene7::IntroEnd),
    OnStep(STEP_DOOR_OPEN, &cScene7::OpenDoor),
    OnStep(STEP_INTRO_SEEN, &cScene7::HideClip),
};

cScene7::cScene7() : cSceneCartridge(kValues, kHandlers) {}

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
  cAnimatedWindow* fire = Gui()->AddAnimatedWindow(kRoom);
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

// ---------------------------------------------------------------- Activate

void cScene7::AfterBuild() { introDue = !Bit(BIT_INTRO_DONE); }

// The mood's intro track only while the intro has not been seen.
int cScene7::IntroTrack() const { return introDue ? int(SND_TRACK_PALPITATION) : -1; }

void cScene7::ResetVisitState() {
  fireFlicker = false;
  lampFlicker = !Bit(shared::kSwitchBoxDone);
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

// ---------------------------------------------------------------- the doors

void cScene7::ScannerDoorClicked() {
  if (Bit(BIT_SCANNER_PASSED))
    Post(EV_GOTO_SCENE_8);
  else
    ShowMessage(L"hint2");
}

void cScene7::OpenDoor() {
  Component(kRoom, CMP_SCANNER_DOOR)->SetHoverEvent(EV_CURSOR_NORTHWEST);
  Component(kRoom, CMP_OPEN_DOOR)->SetVisible(true);
}

void cScene7::OpenScanner() { OpenCloseUp(kZoom); }

// The red eyes of the room and the close-up fade in and out, paced by the room's.

void cScene7::RedEyeIn() {
  for (int menu : {kZoom, kRoom}) {
    if (cGUITransform* fade = Component(menu, CMP_RED_EYE)->GetTransform())
      fade->Fade(0.0f, 0.5f, 0.5f, menu == kRoom ? EV_SCENE_7_RED_EYE_OUT : -1, 0);
  }
}

void cScene7::RedEyeOut() {
  for (int menu : {kZoom, kRoom}) {
    iGUIComponent* eye = Component(menu, CMP_RED_EYE);
    if (cGUITransform* fade = eye->GetTransform())
      fade->Fade(eye->GetAlpha(), 0.0f, 0.5f, menu == kRoom ? EV_SCENE_7_RED_EYE_IN : -1, 0);
  }
}

// ---------------------------------------------------------------- the fire

void cScene7::PassageClicked() {
  if (Bit(shared::kSwitchBoxDone)) {
    Post(EV_GOTO_SCENE_9);
    return;
  }
  // Until the fire has died down, a second click does nothing.
  Component(kRoom, CMP_PASSAGE)->SetEnabled(false);
  Post(EV_SCENE_7_FIRE_BURST);
  ShowMessage(L"hint0");
}

void cScene7::FireBurst() {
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
}

void cScene7::FireLit() { fireFlicker = true; }

void cScene7::FireEnd() {
  fireFlicker = false;
  for (int c : {CMP_FIRE_MIRROR, CMP_FIRE_LIGHT}) {
    iGUIComponent* part = Component(kRoom, c);
    if (cGUITransform* fade = part->GetTransform())
      fade->Fade(part->GetAlpha(), 0.0f, 0.15f, c == CMP_FIRE_LIGHT ? EV_SCENE_7_PASSAGE_ENABLE : -1, 0);
  }
}

void cScene7::EnablePassage() { Component(kRoom, CMP_PASSAGE)->SetEnabled(true); }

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

void cScene7::LaserOn() {
  iGUIComponent* laser = Component(kZoom, CMP_LASER);
  laser->SetVisible(true)->SetAlpha(0.0f);
  if (cGUITransform* beam = laser->GetTransform()) beam->Fade(0.0f, 1.0f, 0.25f, -1, kEaseThereAndBack);
}

void cScene7::LaserHalf() {
  if (cGUITransform* beam = Component(kZoom, CMP_LASER)->GetTransform()) beam->Fade(0.0f, 0.5f, 0.5f, -1, 0);
}

void cScene7::LaserFull() {
  iGUIComponent* laser = Component(kZoom, CMP_LASER);
  if (cGUITransform* beam = laser->GetTransform()) beam->Fade(laser->GetAlpha(), 1.0f, 1.5f, -1, 0);
}

void cScene7::EyeAccepted() {
  for (auto [menu, c] : {std::pair{kZoom, int(CMP_ZOOM_GREEN_EYE)}, std::pair{kRoom, int(CMP_GREEN_EYE)}}) {
    iGUIComponent* eye = Component(menu, c);
    eye->SetVisible(true)->SetAlpha(0.0f);
    if (cGUITransform* fade = eye->GetTransform()) fade->Fade(0.0f, 1.0f, 0.5f, -1, 0);
  }
  Post(EV_SCENE_7_LASER_FADE).After(1.0f);
}

void cScene7::LaserFade() {
  iGUIComponent* laser = Component(kZoom, CMP_LASER);
  if (cGUITransform* beam = laser->GetTransform()) beam->Fade(laser->GetAlpha(), 0.0f, 0.25f, -1, kEaseThereAndBack);
  Post(EV_SCENE_7_LASER_OFF).After(0.25f);
}

void cScene7::LaserOff() {
  iGUIComponent* laser = Component(kZoom, CMP_LASER);
  if (cGUITransform* beam = laser->GetTransform()) beam->Fade(laser->GetAlpha(), 0.0f, 0.25f, -1, 0);
}

void cScene7::CloseScanner() {
  if (cGUIManager* gui = Gui(); gui && gui->IsMenuShown(kZoom)) Post(EV_CLOSE_CLOSEUP);
}

// Closed during the scan or after it: the scan stops where it is, the door
// opens. Closed before the eye went in: nothing changes.
void cScene7::ScannerClosed() {
  if (!Bit(BIT_SCANNER_PASSED)) return;
  if (cGUITransform* t = Component(kRoom, CMP_RED_EYE)->PeekTransform()) t->StopAll();
  if (cGUITransform* t = Component(kZoom, CMP_LASER)->PeekTransform()) t->StopAll();
  for (int step : {EV_SCENE_7_LASER_HALF, EV_SCENE_7_LASER_ON, EV_SCENE_7_LASER_FULL, EV_SCENE_7_EYE_ACCEPTED,
                   EV_SCENE_7_LASER_FADE, EV_SCENE_7_CLOSE_SCANNER, EV_SCENE_7_LASER_OFF})
    Events().CancelQueued(step);
  Component(kRoom, CMP_GREEN_EYE)->SetVisible(true);
  Post(EV_SCENE_7_DOOR_OPENED).After(0.5f);
  RestartSound(SND_DOOR_OPENS);
}

// ---------------------------------------------------------------- the intro

void cScene7::StartIntro() {
  if (!video.IsOpen()) {
    // Without its clip the intro is skipped as a whole.
    SetOwnBit(BIT_INTRO_DONE);
    zoomTimer.Stop();
    Component(kRoom, CMP_VIDEO)->SetAlpha(0.0f);
    return;
  }
  RestartSound(SND_INTRO);
  Post(EV_SCENE_7_RADIO_LINE).Desc(0).After(2.4f);
  Start(kIntro);  // the mouse is blocked and the cursor dimmed until its end
  Post(EV_SCENE_7_FIRE_BURST).After(19.5f);
  Component(kRoom, CMP_VIDEO)->SetAlpha(1.0f);
  video.Play();
  Post(EV_SCENE_7_ZOOM_START);
}

void cScene7::StartZoom() {
  zoomTimer.Start(0.5f, 0.0f, EV_SCENE_7_ZOOM_IN_STEP, nullptr, -1, EV_SCENE_7_ZOOM_IN_DONE);
}
void cScene7::ZoomIn() { Zoom(1.0f, 0.72f, 0.0f, 0.055f); }
void cScene7::ZoomedIn() { zoomTimer.Start(18.0f, 0.0f, EV_SCENE_7_ZOOM_OUT_STEP, nullptr, -1, -1); }
void cScene7::ZoomOut() { Zoom(0.72f, 1.0f, 0.055f, 0.0f); }

void cScene7::IntroLineEnded() { PostRemark(REMARK_AFTER_INTRO); }
void cScene7::IntroSeen() { SetOwnBit(BIT_INTRO_DONE); }
void cScene7::HideClip() { Component(kRoom, CMP_VIDEO)->SetVisible(false); }

// The clip fades out; the sequence's end gives the mouse back.
void cScene7::IntroEnd() {
  if (cGUITransform* fade = Component(kRoom, CMP_VIDEO)->GetTransform()) fade->Fade(1.0f, 0.0f, 1.0f, -1, 0);
}

// The camera moves closer on the room's layer and back, by the zoom timer's progress.
void cScene7::Zoom(float scaleFrom, float scaleTo, float yFrom, float yTo) {
  const float e = Ease(zoomTimer.GetProgress(), kEaseProgress, 1.0f);
  Screen().SetDrawRange(kZoomLayer, kZoomLayer, Lerp(scaleFrom, scaleTo, e), Vec2(0.0f, Lerp(yFrom, yTo, e)));
}

// ---------------------------------------------------------------- Unload

// A visit cut short mid-zoom leaves no layer scaled behind it (the kit gives the draw range back).
void cScene7::UnloadScene() {
  video.Close();
  zoomTimer.Stop();
}

REGISTER_CARTRIDGE(cScene7, cScene7::CART_SCENE_7)
