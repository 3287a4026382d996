#include "game/scenes/floor1_second/cScene53.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene53;

namespace {

constexpr int kRoom = MENU_SCENE_53;
constexpr int kZoom = MENU_SCENE_53_REDCROSS_ZOOM;
constexpr int kBlackout = MENU_SCENE_53_BLACKOUT;

constexpr float kFadeOutSeconds = 1.0f;
constexpr float kFadeInSeconds = 1.0f;
constexpr float kCompartmentAfter = 0.5f;
constexpr float kWaitingRemarkAfter = 35.0f;
constexpr float kStillWaitingRemarkAfter = 44.0f;
// While the door is shut the whole back zone is blocked.
constexpr Rect4f kWholeScreen{-2.0f, 2.0f, 2.0f, -2.0f};

// ---------------------------------------------------------------- the menus

// The first and the last ornament of the frame are left off.
constexpr cFrameLook kFrame{512, 512, 330, false, true, true, true, true, false};

constexpr Vec2 kLeftDoor{-0.5601f, 0.3285f};
constexpr Vec2 kFrontDoor{0.1646f, 0.0248f};
constexpr Vec2 kDustPolygon[] = {{0.1f, 0.4939f}, {-0.5119f, 0.2699f}, {0.1045f, -0.0639f}, {0.6698f, 0.2789f}};

constexpr cBuildRow kRows[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_BACK, .picture = L"zoom_back.png", .at = OnPixel(512, 330)},
    cSlotRow{.id = CMP_SOCKET, .hit = {-0.1451f, 0.2097f, 0.1586f, -0.0579f}, .click = EV_SCENE_53_SOCKET_CLICKED,
             .item = ITEM_REDCROSS, .hint = L"hint1", .sound = SND_CROSS_IN, .bit = BIT_CROSS_INSERTED,
             .use = eItemUse::Used},
    cSparkleRow{.window = CMP_SOCKET_SPARKLE, .target = CMP_SOCKET, .at = {-0.0053f, 0.0789f}},
    cPictureRow{.id = CMP_CROSS_IN, .picture = L"redcrossin.png", .at = CentreAt(-0.0038f, 0.0774f), .flags = kHidden},
    cPictureRow{.id = CMP_COMPARTMENT, .picture = L"zoom_open.png", .at = CentreAt(-0.0353f, 0.0925f),
                .flags = kHidden | kDisabled},
    cPickupRow{.item = ITEM_NEEDLE, .picture = L"vinylneedle.png", .at = CentreAt(0.0699f, -0.2067f),
               .flags = kHidden | kDisabled},
    cSparkleRow{.window = CMP_NEEDLE_SPARKLE, .target = ITEM_NEEDLE, .at = {0.0639f, -0.2037f}, .postNow = false},
    cPictureRow{.id = CMP_ZOOM_SHADOW, .picture = L"zoom_shadow.png", .at = OnPixel(512, 330)},
    cFrameRow{.width = 360, .height = 494},

    // Over the dark room: it takes the clicks meant for the room.
    cMenuRow{kBlackout},
    cHotspotRow{.id = CMP_BLOCKER, .hit = {-0.7706f, 0.5781f, 0.7675f, -0.339f}, .click = EV_SCENE_53_BLACKOUT_CLICKED},

    cMenuRow{kRoom},
    cPictureRow{.id = CMP_DARK_ROOM, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_LEFT_OPENING, .picture = L"leftdoor_black.png", .at = At(kLeftDoor.x, kLeftDoor.y),
                .flags = kHidden},
    cPictureRow{.id = CMP_FRONT_OPENING, .picture = L"frontdoor_black.png", .at = CentreAt(kFrontDoor.x, kFrontDoor.y),
                .flags = kHidden},
    cPictureRow{.id = CMP_LIT_ROOM, .picture = L"back1.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_LEFT_DOOR_CLOSED, .picture = L"leftdoor_base.png", .at = At(kLeftDoor.x, kLeftDoor.y),
                .size = SizeOf(L"leftdoor.png")},
    cPictureRow{.id = CMP_LEFT_DOOR_OPEN, .picture = L"leftdoor.png", .at = At(kLeftDoor.x, kLeftDoor.y),
                .flags = kHidden},
    cPictureRow{.id = CMP_FRONT_DOOR_CLOSED, .picture = L"frontdoor_base.png",
                .at = CentreAt(kFrontDoor.x, kFrontDoor.y), .size = SizeOf(L"frontdoor.png")},
    cPictureRow{.id = CMP_FRONT_DOOR_OPEN, .picture = L"frontdoor.png", .at = CentreAt(kFrontDoor.x, kFrontDoor.y),
                .flags = kHidden | kDisabled, .click = EV_SCENE_53_FRONT_DOOR_CLICKED, .hover = EV_CURSOR_NORTH,
                .hit = {0.0278f, 0.2533f, 0.321f, -0.1857f}},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenlight.png", .at = CentreAt(0.1286f, 0.3526f),
                .flags = kHidden},
    cHotspotRow{.id = CMP_REDCROSS, .hit = {-0.548f, 0.3015f, -0.4262f, 0.0413f}, .click = EV_SCENE_53_REDCROSS_CLICKED,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = CMP_REDCROSS_SPARKLE, .target = CMP_REDCROSS, .at = {-0.4744f, 0.1752f}},
    cPictureRow{.id = CMP_LAMP_GLOW, .picture = L"light.png", .at = CentreAt(0.097f, 0.3526f), .flags = kAdditive},
    cPictureRow{.id = CMP_FLARE, .picture = L"light.png", .at = CentreAt(0.097f, 0.3526f), .flags = kAdditive,
                .alpha = 0.0f, .opacity = 0.7f},
    cEmitterRow{.id = CMP_SPARKS, .picture = L"spark.png", .area = {0.08f, 0.01f}, .centre = {0.097f, 0.4874f},
                .life = {0.5f, 0.9f}, .startSize = {0.003f, 0.005f}, .endSize = {0.001f, 0.002f},
                .speedMin = {-0.01f, -0.2f}, .speedMax = {0.01f, -0.13f}, .fade = {0.1f, 0.3f}, .rate = 22,
                .copies = 3, .flags = kLinear},
    cEmitterRow{.id = CMP_DUST, .picture = L"data/ui/vane_ho_microparticle.png", .area = {1.0f, 0.5f},
                .centre = {0.106f, 0.2879f}, .life = {1.0f, 2.0f}, .startSize = {0.0066f, 0.0099f},
                .endSize = {0.0072f, 0.0108f}, .speedMin = {0.0f, -0.005f}, .speedMax = {0.0f, -0.012f},
                .fade = {0.25f, 0.25f}, .rate = 256, .maxParticles = 768, .flags = kLinear, .polygon = kDustPolygon,
                .opacity = 0.35f, .start = true},
};

// ---------------------------------------------------------------- the rules

// The cross in its socket: the compartment stands open with the needle
// and the left door is open (shown half a second after the use in the
// visit that makes it).
constexpr cEffect kCrossInserted[] = {
    Show(kZoom, CMP_CROSS_IN),
    Show(kZoom, CMP_COMPARTMENT).OnRestore(),
    Show(kZoom, CMP_NEEDLE).OnRestore(),
    Enable(kZoom, CMP_NEEDLE).OnRestore(),
    Show(kRoom, CMP_LEFT_DOOR_OPEN).OnRestore(),
    Show(kRoom, CMP_LEFT_OPENING).OnRestore(),
    Hide(kRoom, CMP_LEFT_DOOR_CLOSED).OnRestore(),
};
// The needle is the room's only item: once it is taken the red cross
// answers no more.
constexpr cEffect kNeedleTaken[] = {Disable(kRoom, CMP_REDCROSS)};
constexpr cBitRule kRules[] = {{IsSet(BIT_CROSS_INSERTED), {}, kCrossInserted},
                               {IsSet(BIT_NEEDLE_TAKEN), {}, kNeedleTaken}};

// The blackout: the door slams, the lights go out half a second later and
// the radio calls once it is dark. The lights come back when the call ends.
// The blocker group, not a locked input, keeps the player from the room,
// so that the speech bar still answers.
constexpr cStep kSlamSteps[] = {{EV_SCENE_53_DOOR_SLAM, 0.0f},
                                {EV_SCENE_53_LIGHTS_OUT, 0.5f},
                                {EV_SCENE_53_DARK, kFadeOutSeconds},
                                {EV_SCENE_53_RADIO_CALL, 0.0f}};
constexpr cSequenceRow kSlam{.steps = kSlamSteps, .lockInput = false};
constexpr cStep kLightsBackSteps[] = {{EV_SCENE_53_RADIO_DONE, 0.0f},
                                      {EV_SCENE_53_LIGHTS_ON, 0.5f},
                                      {EV_SCENE_53_DOORS_REOPEN, 1.5f}};
constexpr cSequenceRow kLightsBack{.steps = kLightsBackSteps, .lockInput = false};
constexpr const cSequenceRow* kSequences[] = {&kSlam, &kLightsBack};

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_53_RADIO_CALL, .line = RADIO_CALL, .playedBit = BIT_BLACKOUT_RUN, .journal = 53,
     .lowerMusic = true},
};

constexpr cHintRow kHints[] = {
    {.found = ITEM_REDCROSS, .notUsed = ITEM_REDCROSS, .bitClear = BIT_CROSS_INSERTED, .menu = kRoom,
     .spot = {-0.4864f, 0.1691f}, .free = true, .closeUp = kZoom, .inside = {-0.0053f, 0.0714f}},
    {.notFound = ITEM_NEEDLE, .bitSet = BIT_CROSS_INSERTED, .menu = kRoom, .spot = {-0.4664f, 0.1691f}, .free = true,
     .closeUp = kZoom, .inside = {0.0654f, -0.2052f}},
};

constexpr int kCancelOnUnload[] = {EV_SCENE_53_COMPARTMENT_OPEN};

constexpr cIdRange kOwnIds[] = {{108916, 108916}, {108920, 108926}, {108223, 108223},
                                {108233, 108235}, {103217, 103218}};

constexpr cSceneValues kValues{
    .scene = 53,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_49,
    .ambience = SND_AMBIENCE_52_TRAP,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene53/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = kFrame,
    .rows = kRows,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

// The room's pictures that fade with the lights (the flare only going out).
constexpr int kFaded[] = {CMP_DUST,           CMP_LAMP_GLOW,        CMP_LIT_ROOM,          CMP_LEFT_DOOR_OPEN,
                          CMP_LEFT_DOOR_CLOSED, CMP_FRONT_DOOR_OPEN, CMP_FRONT_DOOR_CLOSED};

}  // namespace

const cHandlerRow cScene53::kHandlers[] = {
    On(EV_SCENE_53_FRONT_DOOR_CLICKED, &cScene53::FrontDoorClicked),
    On(EV_SCENE_53_DOOR_SLAM, &cScene53::DoorSlam),
    On(EV_SCENE_53_LIGHTS_OUT, &cScene53::LightsOut),
    On(EV_SCENE_53_RADIO_CALL, &cScene53::RadioCalled),
    On(EV_RADIO_LINE_ENDED, &cScene53::RadioEnded),
    On(EV_SCENE_53_LIGHTS_ON, &cScene53::LightsOn),
    On(EV_SCENE_53_DOORS_REOPEN, &cScene53::DoorsReopen),
    On(EV_SCENE_53_BLACKOUT_CLICKED, &cScene53::BlackoutClicked),
    On(EV_SCENE_53_REDCROSS_CLICKED, &cScene53::RedCrossClicked),
    On(EV_SCENE_53_SOCKET_CLICKED, &cScene53::CrossInserted),
    On(EV_SCENE_53_COMPARTMENT_OPEN, &cScene53::CompartmentOpen),
    On(EV_TAKE_ITEM, &cScene53::NeedleTaken),
};

cScene53::cScene53() : cSceneCartridge(kValues, kHandlers) {}

float cScene53::FadeCurve(float x) {
  const float wave = x * (std::cos(40.0f * x) + 1.0f) / 2.0f * x * (std::sin(60.0f * x) + 1.0f) / 2.0f;
  float a = x * x + std::pow(wave, 1.25f);
  if (x < 0.2f) a += (x / 0.2f * 0.5f) * (x / 0.2f * 0.5f);
  return std::min(a, 1.0f);
}

// ---------------------------------------------------------------- Activate

// Every visit starts lit, whatever the last one was left in.
void cScene53::ResetVisitState() {
  light = eLight::Lit;
  waitingForLine = false;
}

void cScene53::ActivateScene() { SetDoorsOpen(); }

void cScene53::SetDoorsOpen() {
  Component(kRoom, CMP_FRONT_DOOR_OPEN)->SetVisible(true)->SetEnabled(true);
  Component(kRoom, CMP_FRONT_DOOR_CLOSED)->SetVisible(false);
  Component(kRoom, CMP_FRONT_OPENING)->SetVisible(true);
}

void cScene53::SetDoorsClosed() {
  Component(kRoom, CMP_FRONT_DOOR_OPEN)->SetVisible(false)->SetEnabled(false);
  Component(kRoom, CMP_FRONT_DOOR_CLOSED)->SetVisible(true)->SetAlpha(1.0f);
  Component(kRoom, CMP_FRONT_OPENING)->SetVisible(false);
}

// ---------------------------------------------------------------- Update

void cScene53::UpdateScene(float t) {
  switch (light) {
    case eLight::Lit: {
      const float flicker = LampFlicker(t);
      Component(kRoom, CMP_DUST)->SetAlpha(flicker);
      Component(kRoom, CMP_LAMP_GLOW)->SetAlpha(flicker);
      break;
    }
    case eLight::GoingOut: {
      blackoutTimer.UpdateDown();
      float x = blackoutTimer.GetTime() / kFadeOutSeconds;
      if (x <= 0.0f) {
        x = 0.0f;
        light = eLight::Dark;
      }
      FadeLights(x, true);
      break;
    }
    case eLight::ComingBack: {
      blackoutTimer.Update();
      float x = blackoutTimer.GetTime() / kFadeInSeconds;
      if (x > 1.0f) {
        x = 1.0f;
        light = eLight::Lit;
      }
      FadeLights(x, false);
      break;
    }
    case eLight::Dark:
      break;
  }
}

// Going out the flare fades with the room and sparks fall from the lamp;
// coming back it flares once, brightest half-way.
void cScene53::FadeLights(float x, bool goingOut) {
  const float a = FadeCurve(x);
  for (int id : kFaded) Component(kRoom, id)->SetAlpha(a);
  if (!goingOut) {
    Component(kRoom, CMP_FLARE)->SetAlpha(std::sin(kPi * a));
    return;
  }
  Component(kRoom, CMP_FLARE)->SetAlpha(a);
  cEmitter* sparks = Emitter(kRoom, CMP_SPARKS);
  sparks->Simulate();
  sparks->SetAlpha(std::min(1.0f, 1.85f * a + 0.2f));
}

// ---------------------------------------------------------------- the blackout

void cScene53::FrontDoorClicked() {
  if (Bit(BIT_BLACKOUT_RUN)) {
    Post(EV_GOTO_SCENE_19);
    return;
  }
  Start(kSlam);
}

void cScene53::DoorSlam() {
  RestartSound(SND_DOOR_SLAM);
  Post(EV_BLOCK_BACK_ZONE).Data(&kWholeScreen);
  SetDoorsClosed();
}

void cScene53::LightsOut() {
  light = eLight::GoingOut;
  blackoutTimer.Reset();
  blackoutTimer.SetTime(kFadeOutSeconds);
  if (cGUIManager* gui = Gui()) gui->ShowMenuBelow(kBlackout, MENU_UI_PANEL, false, false);
  PostRemarks({REMARK_DARK_A, REMARK_DARK_B});
  PostRemark(REMARK_WAITING, kWaitingRemarkAfter);
  PostRemark(REMARK_STILL_WAITING, kStillWaitingRemarkAfter);
}

// The kit played the call (or found it played before: then the dark
// has nothing to wait for).
void cScene53::RadioCalled(const cEvent& e) {
  if (e.played) {
    waitingForLine = true;
    return;
  }
  if (light != eLight::Lit) Start(kLightsBack);
}

// The call has ended, or was stopped: the waiting remarks go and the
// lights follow (the kit brings the music back).
void cScene53::RadioEnded() {
  if (!waitingForLine) return;
  waitingForLine = false;
  Events().CancelQueued(EV_PLAY_REMARK);
  Start(kLightsBack);
}

void cScene53::LightsOn() {
  RestartSound(SND_LIGHTS_ON);
  light = eLight::ComingBack;
  blackoutTimer.Reset();
  if (cGUIManager* gui = Gui()) gui->HideMenu(kBlackout);
}

void cScene53::DoorsReopen() {
  SetDoorsOpen();
  Post(EV_CLEAR_BACK_ZONE_BLOCKS);
}

// A click into the dark room while the call speaks tells the player to
// listen; a click on the speech bar itself is the bar's.
void cScene53::BlackoutClicked() {
  cGUIManager* gui = Gui();
  if (!gui || !gui->IsMenuShown(MENU_SPEECH_BAR)) return;
  const Vec2 p = PointerInWorld();
  iGUIComponent* bar = FindComponent(MENU_SPEECH_BAR, CMP_SPEECH_BAR_BODY);
  if (bar && bar->HitTest(p.x, p.y)) return;
  ShowMessage(L"hint0");
}

// ---------------------------------------------------------------- the red cross

void cScene53::RedCrossClicked() {
  if (!Bit(BIT_CROSS_INSERTED)) Record()->SetMapMinigame(0);
  OpenCloseUp(kZoom);  // an item in hand stays in hand
  PostSparkleOf(kZoom, CMP_NEEDLE_SPARKLE);
}

// The kit took the cross (its bit shows it in the socket).
void cScene53::CrossInserted(const cEvent& e) {
  if (e.item != ITEM_REDCROSS) return;
  Record()->ClearMapMinigame(0);
  Post(EV_SCENE_53_COMPARTMENT_OPEN).After(kCompartmentAfter);
}

void cScene53::CompartmentOpen() {
  Component(kZoom, CMP_COMPARTMENT)->SetVisible(true);
  Component(kZoom, CMP_NEEDLE)->SetVisible(true)->SetEnabled(true);
  Component(kRoom, CMP_LEFT_DOOR_OPEN)->SetVisible(true);
  Component(kRoom, CMP_LEFT_OPENING)->SetVisible(true);
  Component(kRoom, CMP_LEFT_DOOR_CLOSED)->SetVisible(false);
  PostSparkleOf(kZoom, CMP_NEEDLE_SPARKLE);
}

void cScene53::NeedleTaken() {
  SetOwnBit(BIT_NEEDLE_TAKEN);
  Post(EV_CLOSE_CLOSEUP);
}

REGISTER_CARTRIDGE(cScene53, cScene53::CART_SCENE_53)
